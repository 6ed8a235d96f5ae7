#pragma once

// Which reference table the look-up works on: the index of the selected category button.
enum class LookupCategory { Instructions = 0, Keywords = 1, Registers = 2 };
