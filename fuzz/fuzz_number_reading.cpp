// Reading a typed number and turning it into whole microseconds, on any input.
//
// - Any text reads as a number that is not NaN; that number, and any 8 bytes taken as a
//   double (NaN, infinities and subnormals included), round half to even into a 32-bit
//   integer exactly as the FPU's nearbyint does in its default mode, or are turned away
//   when that integer does not fit; the millisecond path does the same after its single
//   precision step.
// - The decimal text of any 32-bit integer, after any number of blanks and a plus sign for
//   a positive one, reads back as that integer whatever follows a character that cannot
//   continue a number.
// - A text reads as the same number once such a character and anything after it are appended.
//
// Input: the whole input is the first text; its first 4 bytes are the integer and its
// first 8 bytes the double; the part after the first byte 0xFF is what gets appended.

#include "FuzzInput.h"
#include "Property.h"
#include "delay/NumberReading.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>

namespace {

// Characters after which no number goes on: ASCII and full-width punctuation, letters,
// control characters and a full-width digit, which is no digit to the reader.
constexpr char16_t stoppers[] = {u',', u'x', u'_', u'/', u'\0', u'\t', u'\r', u'\n', u'中', u'\u3000', u'\uFF11'};

bool fitsInt32(double value)
{
    return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

void checkRounding(double value)
{
    const std::optional<std::int32_t> micros = RoundToInt32(value);
    const double nearest = std::nearbyint(value);
    PROPERTY(micros.has_value() == fitsInt32(nearest));
    PROPERTY(!micros || double(*micros) == nearest);

    // 4e6 ms is far beyond 2^31 us, and every double below it converts to a float safely.
    const std::optional<std::int32_t> fromMillis = MillisToMicros(value);
    if (!(std::fabs(value) < 4e6)) {
        PROPERTY(!fromMillis);
        return;
    }
    // A float's 24 significant bits times 1000 fit a double's 53: the product is exact.
    const double product = std::nearbyint(double(static_cast<float>(value)) * 1000.0);
    PROPERTY(fromMillis.has_value() == fitsInt32(product));
    PROPERTY(!fromMillis || double(*fromMillis) == product);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QStringList parts = TextsOf(data, size);
    const QString whole = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const char16_t stopper = stoppers[size > 0 ? data[size - 1] % std::size(stoppers) : 0];

    const double read = ReadLeadingNumber(whole);
    PROPERTY(!std::isnan(read));
    checkRounding(read);

    if (size >= sizeof(double)) {
        double raw;
        std::memcpy(&raw, data, sizeof raw);
        checkRounding(raw);
    }

    if (size >= sizeof(std::int32_t)) {
        std::int32_t integer;
        std::memcpy(&integer, data, sizeof integer);
        QString text = QString(data[4 % size] % 4, u' ');
        if (integer >= 0 && data[5 % size] % 2)
            text += u'+';
        text += QString::number(integer) + QChar(stopper) + parts.last();
        PROPERTY(ReadLeadingNumber(text) == double(integer));
        PROPERTY(RoundToInt32(ReadLeadingNumber(text)) == integer);
    }

    const QString head = parts.first();
    const QString appended = head + QChar(stopper) + parts.mid(1).join(QChar(u'\uFFFD'));
    const double headRead = ReadLeadingNumber(head);
    const double appendedRead = ReadLeadingNumber(appended);
    PROPERTY(headRead == appendedRead && std::signbit(headRead) == std::signbit(appendedRead));
    return 0;
}
