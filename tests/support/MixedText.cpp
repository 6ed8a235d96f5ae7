/*
 * Appends runs of 1 to 12 characters of one kind, drawn from a generator with a fixed seed, until
 * the byte count is reached.
 */
#include "MixedText.h"

#include <random>

QString MixedText(qsizetype utf8Bytes)
{
    std::mt19937 random(8051);
    auto pick = [&random](int first, int last) { return int(random() % unsigned(last - first + 1)) + first; };

    QString text;
    qsizetype bytes = 0;
    // Kind 0 comes first; the size is checked between runs only, so 12 Chinese characters may
    // overshoot it by 35 bytes.
    for (int kind = 0; bytes < utf8Bytes; kind = pick(0, 4)) {
        for (int n = pick(1, 12); n > 0; --n) {
            switch (kind) {
            case 0: text += QChar(pick(u'0', u'9')); bytes += 1; break;
            case 1: text += QChar(pick(0, 1) ? pick(u'a', u'z') : pick(u'A', u'Z')); bytes += 1; break;
            case 2: text += QChar(pick(0x4E00, 0x9FA5)); bytes += 3; break; // CJK unified ideographs
            case 3: text += u' '; bytes += 1; break;
            case 4: text += u','; bytes += 1; break;
            }
        }
    }
    return text;
}
