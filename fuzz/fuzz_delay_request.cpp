// The delay generator driven through the window with any request and any routine name:
// empty, huge, with blanks, CR, LF, NUL or any other character.
//
// Each input starts from 100 us with the name DELAYUS, selects a unit, types the request
// into that unit's box and then the name into Text7. What the window then shows is one of:
// - the outputs as they were before the name, when the name is empty or the request is 0 us;
// - no call and the one out-of-range line, when no routine can carry the request;
// - the call NAME(N); with N in the routine's range (and exactly the request for the 8-bit
//   loops), and a listing of 12, 13 or 17 lines as the variant has, which is the listing for
//   a one-character name with the name put in its seven places, on lines 3 to 6 and the last.
// Whatever it shows copies back character for character, also in two pieces.
//
// Input: byte 0 picks the unit (bit 0) and how many times the name repeats (bits 1 to 4);
// the rest is the request, a byte 0xFF, then the name; the last byte picks where to cut
// the copy in two.

#include "CopiedText.h"
#include "ExpectedDelayTexts.h"
#include "FuzzInput.h"
#include "FuzzedWindow.h"
#include "Property.h"
#include "delay/DelayRequest.h"
#include "delay/NumberReading.h"

#include <cstdint>

using namespace Qt::Literals::StringLiterals;

namespace {

// A name that no fixed part of a listing holds.
const QString placeholder = u"\uE000"_s;

bool carried(std::optional<std::int32_t> micros, bool eightBitAllowed)
{
    if (!micros)
        return false;
    return (*micros >= 524 && *micros <= 131845) || (eightBitAllowed && *micros >= 9 && *micros <= 518);
}

// Lines 3 to 6 and the last hold the name: the segment, PUBLIC, RSEG, the label, the prototype.
void checkListing(const QString &listing, const QString &name, std::int32_t micros, bool eightBitAllowed)
{
    const QString model = DelayTextsFor(micros, placeholder, eightBitAllowed)->listing;
    const QStringList lines = model.split(u"\r\n"_s);
    const bool eightBit = eightBitAllowed && micros <= 518;
    PROPERTY(lines.size() == (!eightBit ? 17 : micros % 2 != 0 ? 12 : 13));
    PROPERTY(model.count(placeholder) == 7);
    for (qsizetype i = 0; i < lines.size(); ++i)
        PROPERTY(lines[i].contains(placeholder) == ((i >= 2 && i <= 5) || i == lines.size() - 1));
    PROPERTY(listing == QString(model).replace(placeholder, name));
}

void checkCall(const QString &call, const QString &name, std::int32_t micros, bool eightBitAllowed)
{
    PROPERTY(call.startsWith(name + u'(') && call.endsWith(u");"_s));
    const QString digits = call.mid(name.size() + 1, call.size() - name.size() - 3);
    bool isNumber = false;
    const qint64 count = digits.toLongLong(&isNumber);
    PROPERTY(isNumber && QString::number(count) == digits);
    if (eightBitAllowed && micros <= 518)
        PROPERTY(count >= 1 && count <= 255 && 2 * count + (micros % 2 != 0 ? 7 : 8) == micros);
    else
        PROPERTY(count >= 256 && count <= 65535);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const bool millis = data[0] & 1;
    const QStringList parts = TextsOf(data + 1, size - 1);
    const QString request = parts.first();
    const QString typedName = parts.size() > 1 ? parts[1].repeated(1 + (data[0] >> 1) % 16) : QString();

    WindowFixture &w = FuzzedWindow();
    TextBox *microsBox = w.textBox("Text5");
    TextBox *millisBox = w.textBox("Text8");
    TextBox *call = w.textBox("Text6");
    MultiLineTextBox *listing = w.multiLine("Text4");

    w.option("Option1_0")->setChecked(true);
    millisBox->setText(QString());
    w.textBox("Text7")->setText(u"DELAYUS"_s);
    microsBox->setText(QString());
    microsBox->setText(u"100"_s);
    PROPERTY(call->text() == u"DELAYUS(46);"_s);

    w.option(millis ? "Option1_1" : "Option1_0")->setChecked(true);
    (millis ? millisBox : microsBox)->setText(request);
    const QString callBefore = call->text();
    const QString listingBefore = listing->text();
    w.textBox("Text7")->setText(typedName);

    const QString name = RoutineName(typedName);
    const double number = ReadLeadingNumber(request);
    const std::optional<std::int32_t> micros = millis ? MillisToMicros(number) : RoundToInt32(number);
    const bool eightBitAllowed = !millis;
    if (name.isEmpty() || micros == 0) {
        PROPERTY(call->text() == callBefore && listing->text() == listingBefore);
    } else if (!carried(micros, eightBitAllowed)) {
        PROPERTY(call->text().isEmpty());
        PROPERTY(listing->text()
                 == (eightBitAllowed ? ExpectedDelayTexts::outOfRangeBoth : ExpectedDelayTexts::outOfRange16));
    } else {
        checkCall(call->text(), name, *micros, eightBitAllowed);
        checkListing(listing->text(), name, *micros, eightBitAllowed);
    }

    const QString shown = listing->text();
    const int end = EndPosition(listing);
    const int cut = data[size - 1] * (end + 1) / 256;
    PROPERTY(CopiedText(listing, 0, end) == shown);
    PROPERTY(CopiedText(listing, 0, cut) + CopiedText(listing, cut, end) == shown);
    return 0;
}
