#pragma once

#include <QString>

// About `utf8Bytes` bytes of UTF-8 (a few more at most) of what a careless paste brings: runs
// of digits, Latin letters, Chinese characters, blanks and commas, always the same for a size.
// It begins with digits, so that a delay box reads a number from it.
QString MixedText(qsizetype utf8Bytes);
