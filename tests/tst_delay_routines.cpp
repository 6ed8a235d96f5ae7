// The generated routines character for character, their counts, and the requests that
// no routine can honour.

#include "ExpectedDelayTexts.h"
#include "delay/DelayRequest.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace ExpectedDelayTexts;

// Checks the text generator directly, without a window. The routines are first generated one by
// one, then come the bare counts, the choice DelayTextsFor makes between the routines, and a sweep
// across the limits. Two kinds of refusal are kept apart: an empty optional means that the outputs
// stay as they are, while texts with an empty call mean that the delay is out of range.
class DelayRoutines : public QObject
{
    Q_OBJECT

private slots:
    void wholeListings()
    {
        // An odd delay takes the plain loop, with count (101 - 7) / 2 = 47; an even one takes the
        // loop with the NOP, with (100 - 8) / 2 = 46.
        const DelayTexts odd = GenerateDelay8Odd(101, u"DELAYUS"_s);
        QCOMPARE(odd.callText, u"DELAYUS(47);"_s);
        QCOMPARE(odd.listing, oddListing);
        // The length is pinned apart from the text, so an edit made alike to the generator and the
        // expected listing still shows. The even listing is 9 characters longer: the indented NOP
        // and its CR LF.
        QCOMPARE(odd.listing.size(), 212);
        const DelayTexts even = GenerateDelay8Even(100, u"DELAYUS"_s);
        QCOMPARE(even.callText, u"DELAYUS(46);"_s);
        QCOMPARE(even.listing, evenListing);
        QCOMPARE(even.listing.size(), 221);
        const DelayTexts loop16 = GenerateDelay16(1000, u"DELAYUS"_s);
        // 494 is 256 + 238, so 1 in the high byte and 238 in the low one.
        QCOMPARE(loop16.callText, u"DELAYUS(494);"_s);
        QCOMPARE(loop16.listing, listing16);
        QCOMPARE(loop16.listing.size(), 304);
    }

    // The name goes into every place verbatim, whatever it holds.
    void theNameStandsVerbatim()
    {
        const QString name = u"MY DELAY?"_s;
        const DelayTexts texts = GenerateDelay16(600, name);
        QCOMPARE(texts.callText, name + u"(294);"_s);
        // replace() changes the string it is called on, so it works on a copy of the constant. The
        // name stands seven times in the listing.
        QCOMPARE(texts.listing, QString(listing16).replace(u"DELAYUS"_s, name));
    }

    void counts_data()
    {
        QTest::addColumn<int>("micros");
        QTest::addColumn<qint64>("odd");
        QTest::addColumn<qint64>("even");
        QTest::addColumn<qint64>("loop16");
        // Halves go down, not towards zero: the even count for 1 is (1 - 8) / 2 = -3.5 and so -4,
        // where C++ integer division would give -3.
        QTest::newRow("1") << 1 << qint64(-3) << qint64(-4) << qint64(-3);
        QTest::newRow("-5") << -5 << qint64(-6) << qint64(-7) << qint64(-6);
        QTest::newRow("9") << 9 << qint64(1) << qint64(0) << qint64(256 - 258);
        QTest::newRow("519") << 519 << qint64(256) << qint64(255) << qint64(253);
        QTest::newRow("1038") << 1038 << qint64(515) << qint64(515) << qint64(513);
        QTest::newRow("1039") << 1039 << qint64(516) << qint64(515) << qint64(512);
        // Taking 7 or 8 from this value leaves the 32-bit range, so the row fails if a count is
        // worked out in 32 bits. The LL is there because 2147483648 does not fit an int before the
        // minus is applied.
        QTest::newRow("most negative")
            << int(-2147483648LL) << qint64(-1073741828) << qint64(-1073741828) << qint64(256LL * -4169872 + 211);
    }

    void counts()
    {
        QFETCH(int, micros);
        // QTEST fetches the column by the type of its first argument, so the count must be a
        // qint64 like the column.
        QTEST(qint64(Count8Odd(micros)), "odd");
        QTEST(qint64(Count8Even(micros)), "even");
        QTEST(qint64(Count16(micros)), "loop16");
    }

    // The variant chosen for a request, and its count as the call text prints it.
    void delayTextsFor_data()
    {
        QTest::addColumn<int>("micros");
        QTest::addColumn<bool>("eightBit");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("listing");
        const struct {
            int micros;
            const char *call;
            const QString &listing;
        } micros[] = {
            {9, "DELAYUS(1);", oddListing},          {10, "DELAYUS(1);", evenListing},
            {100, "DELAYUS(46);", evenListing},      {101, "DELAYUS(47);", oddListing},
            {517, "DELAYUS(255);", oddListing},      {518, "DELAYUS(255);", evenListing},
            {524, "DELAYUS(256);", listing16},       {525, "DELAYUS(256);", listing16},
            {526, "DELAYUS(257);", listing16},       {600, "DELAYUS(294);", listing16},
            {1038, "DELAYUS(513);", listing16},      {1039, "DELAYUS(512);", listing16},
            {131844, "DELAYUS(65535);", listing16},  {131845, "DELAYUS(65535);", listing16},
            {8, "", outOfRangeBoth},                 {7, "", outOfRangeBoth},
            {1, "", outOfRangeBoth},                 {-6, "", outOfRangeBoth},
            {519, "", outOfRangeBoth},               {523, "", outOfRangeBoth},
            {131846, "", outOfRangeBoth},            {132000, "", outOfRangeBoth},
            {int(-2147483648LL), "", outOfRangeBoth}, {2147483647, "", outOfRangeBoth},
        };
        // These rows all allow the 8-bit loops. Count 255 ends at 518 and count 256 starts at 524,
        // so 519 to 523 are refused. 1039 gets 512 and 1038 gets 513, because a low byte of 0 runs
        // the extra MOV in the listing and makes 512 one cycle longer than 513.
        for (const auto &row : micros)
            QTest::addRow("%d us", row.micros) << row.micros << true << QString::fromLatin1(row.call) << row.listing;
        // Without the 8-bit loops every delay takes the 16-bit routine.
        QTest::newRow("16-bit 1 us") << 1 << false << QString() << outOfRange16;
        // An 8-bit loop could carry this one, with count (500 - 8) / 2 = 246, but here it is ruled
        // out.
        QTest::newRow("16-bit 500 us") << 500 << false << QString() << outOfRange16;
        QTest::newRow("16-bit 523 us") << 523 << false << QString() << outOfRange16;
        QTest::newRow("16-bit 524 us") << 524 << false << u"DELAYUS(256);"_s << listing16;
        QTest::newRow("16-bit 131846 us") << 131846 << false << QString() << outOfRange16;
    }

    void delayTextsFor()
    {
        QFETCH(int, micros);
        QFETCH(bool, eightBit);
        const auto texts = DelayTextsFor(micros, u"DELAYUS"_s, eightBit);
        // Leaves the test when there are no texts, before the lines below read through the
        // optional.
        QVERIFY(texts);
        QTEST(texts->callText, "call");
        QTEST(texts->listing, "listing");
    }

    void theOutputsStayFor_data()
    {
        QTest::addColumn<std::optional<std::int32_t>>("micros");
        QTest::addColumn<QString>("name");
        QTest::newRow("0 us") << std::optional<std::int32_t>(0) << u"DELAYUS"_s;
        QTest::newRow("empty name") << std::optional<std::int32_t>(100) << QString();
        // The missing name decides before the range does: with a name, the same delay gets an
        // out-of-range text.
        QTest::newRow("empty name, out of 32 bits") << std::optional<std::int32_t>() << QString();
    }

    void theOutputsStayFor()
    {
        QFETCH(std::optional<std::int32_t>, micros);
        QFETCH(QString, name);
        QVERIFY(!DelayTextsFor(micros, name, true));
        QVERIFY(!DelayTextsFor(micros, name, false));
    }

    void aRequestBeyond32BitsIsOutOfRange()
    {
        // A delay without a value stands for a number that does not fit 32 bits. Unlike 0 it does
        // get texts, a refusal with an empty call.
        QCOMPARE(DelayTextsFor(std::nullopt, u"DELAYUS"_s, true)->listing, outOfRangeBoth);
        QCOMPARE(DelayTextsFor(std::nullopt, u"DELAYUS"_s, false)->listing, outOfRange16);
        QCOMPARE(DelayTextsFor(std::nullopt, u"DELAYUS"_s, false)->callText, QString());
    }

    // Every request the routines can honour gets one, and no other: the 8-bit loops carry
    // 1 to 255, the 16-bit routine 256 to 65535.
    void theHonouredRangesAreWhole()
    {
        for (int us = -1000; us <= 140000; ++us) {
            // 0 yields no texts, so there would be nothing to read through the optional below.
            if (us == 0)
                continue;
            const auto texts = DelayTextsFor(us, u"D"_s, true);
            const bool expected = (us >= 9 && us <= 518) || (us >= 524 && us <= 131845);
            // The call must be empty exactly when the delay is not expected to be served. Equal
            // values mean either a refusal inside the ranges or a routine outside them.
            QVERIFY2(texts->callText.isEmpty() != expected, qPrintable(QString::number(us)));
        }
    }
};

// Nothing here needs a widget, so a core application is enough and the test runs without a
// display.
QTEST_GUILESS_MAIN(DelayRoutines)
#include "tst_delay_routines.moc"
