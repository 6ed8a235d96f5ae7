// The logging rules the program fixes at start, against a rules file planted where Qt looks for
// one (QtProject/qtlogging.ini in a settings folder: on Windows C:\ProgramData, which any local
// user can write; here the user's own), each check in a new process that reads the file as it
// starts.
#include "FreshProcess.h"
#include "desktop/LoggingRules.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Switches on what the program must never log (the input methods' and the text's debugging,
// informational messages) and off what it must (warnings, errors).
const char plantedRules[] = "[Rules]\n"
                            "*.debug=true\n"
                            "*.info=true\n"
                            "*.warning=false\n"
                            "*.critical=false\n";

// The categories checked: Qt's own for input methods and text input, the one of qDebug() and
// qWarning(), and one no rule names.
const char *const categories[] = {"qt.qpa.input.methods", "qt.text.input", "default", "tessovar.unnamed"};

struct Levels
{
    bool debug, info, warning, critical;
    bool operator==(const Levels &) const = default;
};

Levels levelsOf(const char *name)
{
    const QLoggingCategory category(name);
    return {category.isDebugEnabled(), category.isInfoEnabled(), category.isWarningEnabled(),
            category.isCriticalEnabled()};
}

char *toString(const Levels &levels)
{
    return qstrdup(QStringLiteral("debug %1, info %2, warning %3, critical %4")
                       .arg(levels.debug).arg(levels.info).arg(levels.warning).arg(levels.critical)
                       .toUtf8().constData());
}

} // namespace

class LoggingRules : public QObject
{
    Q_OBJECT

    QTemporaryDir home;

    // Plants the rules file in a folder that a new process of this test reads it from, and runs
    // the current test function there; the file is removed afterwards.
    void runWithPlantedFile()
    {
#ifdef Q_OS_WIN
        const QString folder = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation).constLast();
#else
        QVERIFY(home.isValid());
        const QString folder = home.path();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));
        const auto restoreHome = qScopeGuard([] { qunsetenv("XDG_CONFIG_HOME"); });
#endif
        QVERIFY(QDir(folder).mkpath(QStringLiteral("QtProject")));
        QFile file(folder + QStringLiteral("/QtProject/qtlogging.ini"));
        QVERIFY(!file.exists());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(plantedRules);
        file.close();
        const auto removeFile = qScopeGuard([&file] {
            file.remove();
            QDir(QFileInfo(file).absolutePath()).rmdir(QStringLiteral("."));
        });
        RunAloneInFreshProcess(QTest::currentTestFunction());
    }

private slots:
    void plantedFileChangesNothing()
    {
        if (!InFreshProcess())
            return runWithPlantedFile();
        // The file is read: without the program's rules it decides.
        for (const char *name : categories)
            QCOMPARE(levelsOf(name), (Levels{true, true, false, false}));
        FixLoggingRules();
        for (const char *name : categories)
            QCOMPARE(levelsOf(name), (Levels{false, false, true, true}));
    }

    // Whoever starts the program can still ask for more, as the environment comes after the
    // program's rules.
    void environmentStillDecides()
    {
        if (!InFreshProcess()) {
            qputenv("QT_LOGGING_RULES", "qt.qpa.input.methods.debug=true");
            const auto restore = qScopeGuard([] { qunsetenv("QT_LOGGING_RULES"); });
            return runWithPlantedFile();
        }
        FixLoggingRules();
        QCOMPARE(levelsOf("qt.qpa.input.methods"), (Levels{true, false, true, true}));
        QCOMPARE(levelsOf("qt.text.input"), (Levels{false, false, true, true}));
    }
};

QTEST_GUILESS_MAIN(LoggingRules)
#include "tst_logging_rules.moc"
