// Reading a typed number, rounding it half to even, and the millisecond path through
// single precision.

#include "delay/NumberReading.h"

#include <QTest>

#include <clocale>
#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

// Checks the three steps that turn typed text into whole microseconds: ReadLeadingNumber gives a
// double, RoundToInt32 gives an integer or no value, and MillisToMicros goes from milliseconds to
// microseconds with the same kind of optional result. Each _data slot fills a table, and the slot
// of the same name runs once per row. The tests share no data, but one changes the locale of the
// process and has to put it back.
class NumberReading : public QObject
{
    Q_OBJECT

private slots:
    void readLeadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        // Text without a number reads as 0, so a caller cannot tell it from a typed 0.
        QTest::newRow("empty") << QString() << 0.0;
        QTest::newRow("integer") << u"100"_s << 100.0;
        QTest::newRow("leading blanks") << u"   42"_s << 42.0;
        QTest::newRow("plus sign") << u"+7"_s << 7.0;
        QTest::newRow("minus sign") << u"-6"_s << -6.0;
        QTest::newRow("fraction") << u"100.5"_s << 100.5;
        QTest::newRow("no whole digits") << u".5"_s << 0.5;
        QTest::newRow("point without fraction") << u"5."_s << 5.0;
        // Reading ends at the first character that cannot continue the number, and what was read
        // so far counts.
        QTest::newRow("stops at junk") << u"12abc"_s << 12.0;
        QTest::newRow("stops at second point") << u"1.2.3"_s << 1.2;
        QTest::newRow("comma is no decimal point") << u"1,5"_s << 1.0;
        // The C library's strtod would read 2000 here, and 31 from "0x1F" below; this reader stops
        // at the letter in both.
        QTest::newRow("no exponent") << u"2e3"_s << 2.0;
        QTest::newRow("no blank inside") << u"1 000"_s << 1.0;
        QTest::newRow("no hexadecimal") << u"0x1F"_s << 0.0;
        QTest::newRow("letters first") << u"abc"_s << 0.0;
        QTest::newRow("sign alone") << u"-"_s << 0.0;
        QTest::newRow("sign after blank") << u"- 5"_s << 0.0;
        QTest::newRow("point alone") << u"."_s << 0.0;
        QTest::newRow("blank after sign") << u"+ 1"_s << 0.0;
        QTest::newRow("tab is no blank") << u"\t5"_s << 0.0;
        QTest::newRow("full-width digits are no digits") << u"\uFF11\uFF12"_s << 0.0;
        QTest::newRow("leading zeros") << u"007"_s << 7.0;
        // This is 1 followed by 400 zeros, beyond the largest double of about 1.8e308. It reads as
        // infinity, which RoundToInt32 turns down.
        QTest::newRow("beyond a double") << u"1"_s + QString(400, u'0') << std::numeric_limits<double>::infinity();
        QTest::newRow("below a double") << u"-1"_s + QString(400, u'0') << -std::numeric_limits<double>::infinity();
        QTest::newRow("too small for a double") << u"0."_s + QString(400, u'0') + u"1"_s << 0.0;
        QTest::newRow("long fraction") << u"1."_s + QString(1000, u'5') << 1.5555555555555556;
    }

    void readLeadingNumber()
    {
        QFETCH(QString, text);
        QTEST(ReadLeadingNumber(text), "value");
    }

    // The full stop is the decimal point under any locale.
    void readingIgnoresTheLocale()
    {
        // A null locale asks for the current one without changing it. The name is copied because
        // later setlocale calls may overwrite the returned string.
        const std::string previous = std::setlocale(LC_ALL, nullptr);
        // A German locale, whose decimal separator is the comma, by its name on glibc or on Windows.
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "German_Germany.1252"))
            QSKIP("no German locale on this machine");
        const double value = ReadLeadingNumber(u"2.5"_s);
        // Restored before the comparison, since a failing QCOMPARE leaves the function at once and
        // later tests would run under the German locale.
        std::setlocale(LC_ALL, previous.c_str());
        QCOMPARE(value, 2.5);
    }

    void roundToInt32_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<int>("rounded");
        QTest::newRow("2.5") << 2.5 << true << 2;
        QTest::newRow("3.5") << 3.5 << true << 4;
        QTest::newRow("-2.5") << -2.5 << true << -2;
        QTest::newRow("-3.5") << -3.5 << true << -4;
        QTest::newRow("0.5") << 0.5 << true << 0;
        QTest::newRow("100.5") << 100.5 << true << 100;
        QTest::newRow("101.5") << 101.5 << true << 102;
        QTest::newRow("0.4999") << 0.4999 << true << 0;
        QTest::newRow("2.5000001") << 2.5000001 << true << 3;
        QTest::newRow("-0.6") << -0.6 << true << -1;
        QTest::newRow("largest") << 2147483647.4 << true << 2147483647;
        // The tie lies between 2147483647, which is odd, and 2147483648. The even one wins and no
        // longer fits, so there is no value.
        QTest::newRow("largest half rounds up out") << 2147483647.5 << false << 0;
        // The even neighbour here is the smallest int itself, so the result fits although the
        // input lies below the range.
        QTest::newRow("smallest half rounds to even") << -2147483648.5 << true << int(-2147483648LL);
        QTest::newRow("below") << -2147483649.0 << false << 0;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << false << 0;
    }

    void roundToInt32()
    {
        QFETCH(double, value);
        QFETCH(bool, fits);
        const auto rounded = RoundToInt32(value);
        // A mismatch ends the test here, so the value is read below only when there is one. In
        // rows that do not fit, the "rounded" column is not used.
        QCOMPARE(rounded.has_value(), fits);
        if (fits)
            QTEST(*rounded, "rounded");
    }

    void millisToMicros_data()
    {
        QTest::addColumn<QString>("millis");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<int>("micros");
        QTest::newRow("1") << u"1"_s << true << 1000;
        QTest::newRow("0.5") << u"0.5"_s << true << 500;
        // Through single precision: 1.0025 is 1.00250005722 as a float, 2.0005 is 2.00049996376.
        QTest::newRow("1.0025") << u"1.0025"_s << true << 1003;
        QTest::newRow("2.0005") << u"2.0005"_s << true << 2000;
        // As a float this is about 0.00050000002375, so the product is about 0.50000002375, just
        // over the half, and rounds to 1. Rounding the product to single precision too would make
        // it exactly 0.5, which goes to 0.
        QTest::newRow("0.0005") << u"0.0005"_s << true << 1;
        QTest::newRow("0.0004") << u"0.0004"_s << true << 0;
        QTest::newRow("-1") << u"-1"_s << true << -1000;
        // The product 2147483000 is within the int limit of 2147483647; one millisecond more gives
        // 2147484000, which is not.
        QTest::newRow("2147483") << u"2147483"_s << true << 2147483000;
        QTest::newRow("past 32 bits") << u"2147484"_s << false << 0;
        // 1e50 is past the largest float, about 3.4e38, so it fails already in single precision,
        // although a double holds it.
        QTest::newRow("beyond a float") << u"1"_s + QString(50, u'0') << false << 0;
    }

    void millisToMicros()
    {
        QFETCH(QString, millis);
        QFETCH(bool, fits);
        // The text goes through the real reader, so these rows cover the whole path from typed
        // text to microseconds.
        const auto micros = MillisToMicros(ReadLeadingNumber(millis));
        QCOMPARE(micros.has_value(), fits);
        if (fits)
            QTEST(*micros, "micros");
    }
};

// This macro creates a QCoreApplication only, so the test runs without a display.
QTEST_GUILESS_MAIN(NumberReading)
#include "tst_number_reading.moc"
