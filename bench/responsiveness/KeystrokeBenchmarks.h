#pragma once
// The keystroke benchmarks, registered with Google Benchmark by the runner's main.

// A keystroke through the window: the event, the rules, and the repaint on the X server.
void RegisterWindowBenchmarks();

// The rules that a keystroke runs, without any widget.
void RegisterRulesBenchmarks();

// A keystroke in the single-line box on a short and on a very long line, with and without a
// screen reader listening.
void RegisterLongLineBenchmarks();

// Runs what the last event set going (posted events, delayed layouts, the repaint of what
// changed and its flush), then makes a round trip to the X server, which has drawn the frame by
// the time it answers.
void Settle();
