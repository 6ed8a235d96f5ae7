#pragma once
// For checks of what a process holds before anything in it has run: the test function runs
// again, alone, in a new process of this test program, and passes when it passes there.
//
//     if (!InFreshProcess())
//         return RunAloneInFreshProcess(QTest::currentTestFunction());
//     ... the checks, in the new process ...

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

inline bool InFreshProcess()
{
    return qEnvironmentVariableIsSet("TESSOVAR_FRESH_PROCESS");
}

inline void RunAloneInFreshProcess(const char *testFunction)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TESSOVAR_FRESH_PROCESS"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(testFunction)});
    QVERIFY(process.waitForFinished(-1));
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
             process.readAll().constData());
}
