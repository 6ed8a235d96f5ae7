// Which of Qt's font engines draws the window's fonts on Windows: FreeType, as where the
// captions were measured to fit, also with the user's own QT_QPA_PLATFORM options; a platform
// named on the command line stands as named. The platform is chosen once, before the
// application object is made, so each case starts this program again with its own environment
// and arguments; that process chooses as main() does and prints the engine and the face that
// draw the window's Latin and Chinese text.

#include "desktop/DefaultFont.h"
#include "desktop/PlatformChoice.h"

#include <QApplication>
#include <QProcess>
#include <QRawFont>
#include <QTest>
#include <QtGui/private/qfontengine_p.h>
#include <QtGui/private/qrawfont_p.h>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

static const char reportVariable[] = "TESSOVAR_REPORT_FONT_ENGINE";

static QString EngineName(const QRawFont &font)
{
    switch (QRawFontPrivate::get(font)->fontEngine->type()) {
    case QFontEngine::Freetype:
        return u"FreeType"_s;
    case QFontEngine::Win:
        return u"GDI"_s;
    case QFontEngine::DirectWrite:
        return u"DirectWrite"_s;
    default:
        return u"another"_s;
    }
}

static int ReportFontEngine(int argc, char *argv[])
{
    DrawTextWithFreeTypeOnWindows(argc, argv);
    QApplication app(argc, argv);
    const QFont font = DefaultFont();
    for (auto system : {QFontDatabase::Latin, QFontDatabase::SimplifiedChinese}) {
        const QRawFont raw = QRawFont::fromFont(font, system);
        std::printf("%s: %s\n", qPrintable(EngineName(raw)), qPrintable(raw.familyName()));
    }
    return 0;
}

class WindowsFontEngine : public QObject
{
    Q_OBJECT

private slots:
    void engineDrawingTheWindow_data()
    {
        QTest::addColumn<QString>("platform"); // QT_QPA_PLATFORM, unset when empty
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("engine");
        QTest::newRow("no platform named") << QString() << QStringList() << u"FreeType"_s;
        QTest::newRow("QT_QPA_PLATFORM=windows") << u"windows"_s << QStringList() << u"FreeType"_s;
        QTest::newRow("QT_QPA_PLATFORM=windows:darkmode=2") << u"windows:darkmode=2"_s << QStringList() << u"FreeType"_s;
        QTest::newRow("-platform windows") << QString() << QStringList {u"-platform"_s, u"windows"_s} << u"GDI"_s;
    }

    void engineDrawingTheWindow()
    {
        QFETCH(QString, platform);
        QFETCH(QStringList, arguments);
        QFETCH(QString, engine);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(u"QT_QPA_PLATFORM"_s);
        if (!platform.isEmpty())
            environment.insert(u"QT_QPA_PLATFORM"_s, platform);
        environment.insert(QString::fromLatin1(reportVariable), u"1"_s);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QCoreApplication::applicationFilePath(), arguments);
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        const QString report = QString::fromLocal8Bit(process.readAllStandardOutput()).remove(u'\r');
        QCOMPARE(report, u"%1: DejaVu Sans\n%1: AR PL UMing CN\n"_s.arg(engine));
    }
};

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet(reportVariable))
        return ReportFontEngine(argc, argv);
    QCoreApplication app(argc, argv);
    WindowsFontEngine test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windows_font_engine.moc"
