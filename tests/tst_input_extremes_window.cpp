// Whatever a user pastes reaches the rules whole, and the window shows exactly what they make
// of it: a megabyte of mixed text in each input box, and routine names holding line ends,
// NUL and other characters a listing would otherwise break or lose at.

#include "CopiedText.h"
#include "ExpectedDelayTexts.h"
#include "MixedText.h"
#include "Paste.h"
#include "WindowFixture.h"

using namespace Qt::Literals::StringLiterals;
using namespace ExpectedDelayTexts;

class InputExtremesWindow : public QObject
{
    Q_OBJECT

private slots:
    // The pasted text starts with the digits 11983043 and a CJK ideograph, so both delay boxes
    // read a delay beyond every routine; no instruction's name holds the megabyte.
    void megabytePastes_data()
    {
        QTest::addColumn<QByteArray>("box");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("listing");
        QTest::newRow("Text1") << QByteArray("Text1") << u"DELAYUS(46);"_s << evenListing;
        QTest::newRow("Text5") << QByteArray("Text5") << QString() << outOfRangeBoth;
        QTest::newRow("Text7") << QByteArray("Text7") << u"DELAYUS(46);"_s << evenListing; // with the paste's name
        QTest::newRow("Text8") << QByteArray("Text8") << QString() << outOfRange16;
    }

    void megabytePastes()
    {
        QFETCH(QByteArray, box);
        QFETCH(QString, call);
        QFETCH(QString, listing);
        const QString pasted = MixedText(1 << 20);
        QVERIFY(pasted.startsWith(u"11983043抣"_s));
        WindowFixture w;
        w.typeInto("Text5", u"100"_s); // a delay for a pasted name to go with
        w.typeInto("Text1", u"djnz"_s); // a query whose rows the paste into Text1 must clear
        const QStringList names{u"DJNZ Rn,rel"_s, u"DJNZ direCt,rel"_s};
        const QStringList indexes{u"113"_s, u"114"_s};
        QCOMPARE(w.rows("List1"), names);

        PasteInto(w.textBox(box.constData()), pasted);
        QCOMPARE(w.textBox(box.constData())->text(), pasted);

        QCOMPARE(w.rows("List1"), box == "Text1" ? QStringList() : names);
        QCOMPARE(w.rows("List2"), box == "Text1" ? QStringList() : indexes);
        if (box == "Text7") { // the name as written: the paste with its Latin letters in upper case
            call.replace(u"DELAYUS"_s, pasted.toUpper());
            listing.replace(u"DELAYUS"_s, pasted.toUpper());
        }
        QCOMPARE(w.textBox("Text6")->text(), call);
        QCOMPARE(w.multiLine("Text4")->text(), listing);
    }

    // Pasted as part of a name, each shows in the listing's lines without breaking one, and
    // both the listing and whatever part of it is copied come out as generated.
    void oddCharactersInTheName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written"); // as the listing writes it, in upper case
        QTest::addColumn<int>("lines");       // the listing's 13, and one more for each CR LF of the name
        QTest::newRow("LF") << u"de\nlay"_s << u"DE\nLAY"_s << 13;
        QTest::newRow("CR") << u"de\rlay"_s << u"DE\rLAY"_s << 13;
        QTest::newRow("CR LF") << u"de\r\nlay"_s << u"DE\r\nLAY"_s << 20;
        QTest::newRow("NUL") << u"de"_s + QChar(0) + u"lay"_s << u"DE"_s + QChar(0) + u"LAY"_s << 13;
        QTest::newRow("paragraph separator") << u"de\u2029lay"_s << u"DE\u2029LAY"_s << 13;
        QTest::newRow("frame mark") << u"de\uFDD0lay"_s << u"DE\uFDD0LAY"_s << 13;
        QTest::newRow("blanks and Chinese") << u" 延时 us "_s << u" 延时 US "_s << 13;
    }

    void oddCharactersInTheName()
    {
        QFETCH(QString, name);
        QFETCH(QString, written);
        WindowFixture w;
        w.typeInto("Text5", u"100"_s);
        PasteInto(w.textBox("Text7"), name);
        QCOMPARE(w.textBox("Text7")->text(), name);

        const QString expected = QString(evenListing).replace(u"DELAYUS"_s, written);
        QCOMPARE(w.textBox("Text6")->text(), written + u"(46);"_s);
        MultiLineTextBox *listing = w.multiLine("Text4");
        QCOMPARE(listing->text(), expected);
        QTEST(listing->document()->blockCount(), "lines");
        QCOMPARE(CopiedText(listing, 0, EndPosition(listing)), expected);
    }
};

QTEST_MAIN(InputExtremesWindow)
#include "tst_input_extremes_window.moc"
