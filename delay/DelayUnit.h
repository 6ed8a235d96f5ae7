#pragma once

// The unit of a delay request: the index of the selected unit button.
enum class DelayUnit { Micros = 0, Millis = 1 };
