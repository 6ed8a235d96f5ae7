#pragma once
// The keystroke benchmarks, registered with Google Benchmark by the runner's main.

// A keystroke through the window: the event, the rules, and the repaint on the X server.
void RegisterWindowBenchmarks();

// The rules that a keystroke runs, without any widget.
void RegisterRulesBenchmarks();
