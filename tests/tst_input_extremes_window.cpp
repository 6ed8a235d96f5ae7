// Whatever a user pastes reaches the rules whole, and the window shows exactly what they make
// of it: a megabyte of mixed text in each input box, and routine names holding line ends,
// NUL and other characters a listing would otherwise break or lose at.

#include "CopiedText.h"
#include "MixedText.h"
#include "Paste.h"
#include "WindowFixture.h"
#include "delay/DelayRequest.h"
#include "delay/NumberReading.h"
#include "lookup/Listing.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The texts the rules make of what the window's delay boxes hold, or nothing.
std::optional<DelayTexts> expectedDelayTexts(const WindowFixture &w)
{
    const bool micros = w.option("Option1_0")->isChecked();
    const double number = ReadLeadingNumber(w.textBox(micros ? "Text5" : "Text8")->text());
    return DelayTextsFor(micros ? RoundToInt32(number) : MillisToMicros(number),
                         RoutineName(w.textBox("Text7")->text()), micros);
}

} // namespace

class InputExtremesWindow : public QObject
{
    Q_OBJECT

private slots:
    void megabytePastes_data()
    {
        QTest::addColumn<QByteArray>("box");
        for (const char *box : {"Text1", "Text5", "Text7", "Text8"})
            QTest::newRow(box) << QByteArray(box);
    }

    void megabytePastes()
    {
        QFETCH(QByteArray, box);
        const QString pasted = MixedText(1 << 20);
        WindowFixture w;
        w.typeInto("Text5", u"100"_s); // a delay for a pasted name to go with
        const QString callBefore = w.textBox("Text6")->text();
        const QString listingBefore = w.multiLine("Text4")->text();

        PasteInto(w.textBox(box.constData()), pasted);
        QCOMPARE(w.textBox(box.constData())->text(), pasted);

        if (box == "Text1") {
            QStringList names;
            for (const ListedEntry &entry : MatchingEntries(LookupCategory::Instructions, pasted))
                names << entry.name;
            QCOMPARE(w.rows("List1"), names);
            QCOMPARE(w.rows("List2").size(), names.size());
            return;
        }
        const std::optional<DelayTexts> expected = expectedDelayTexts(w);
        QCOMPARE(w.textBox("Text6")->text(), expected ? expected->callText : callBefore);
        QCOMPARE(w.multiLine("Text4")->text(), expected ? expected->listing : listingBefore);
    }

    // Pasted as part of a name, each shows in the listing's lines without breaking one, and
    // both the listing and whatever part of it is copied come out as generated.
    void oddCharactersInTheName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("LF") << u"de\nlay"_s;
        QTest::newRow("CR") << u"de\rlay"_s;
        QTest::newRow("CR LF") << u"de\r\nlay"_s;
        QTest::newRow("NUL") << u"de"_s + QChar(0) + u"lay"_s;
        QTest::newRow("paragraph separator") << u"de\u2029lay"_s;
        QTest::newRow("frame mark") << u"de\uFDD0lay"_s;
        QTest::newRow("blanks and Chinese") << u" 延时 us "_s;
    }

    void oddCharactersInTheName()
    {
        QFETCH(QString, name);
        WindowFixture w;
        w.typeInto("Text5", u"100"_s);
        PasteInto(w.textBox("Text7"), name);
        QCOMPARE(w.textBox("Text7")->text(), name);

        const DelayTexts expected = GenerateDelay8Even(100, name.toUpper());
        QCOMPARE(w.textBox("Text6")->text(), expected.callText);
        MultiLineTextBox *listing = w.multiLine("Text4");
        QCOMPARE(listing->text(), expected.listing);
        QCOMPARE(listing->document()->blockCount(), int(expected.listing.count(u"\r\n"_s)) + 1);
        QCOMPARE(CopiedText(listing, 0, EndPosition(listing)), expected.listing);
    }
};

QTEST_MAIN(InputExtremesWindow)
#include "tst_input_extremes_window.moc"
