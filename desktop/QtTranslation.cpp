#include "QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

using namespace Qt::Literals::StringLiterals;

// Windows has no system copy of Qt's translations: the program carries them.
static QString TranslationsFolder()
{
#ifdef Q_OS_WIN
    return u":/translations"_s;
#else
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
}

bool InstallQtTranslation()
{
    static QTranslator translator;
    if (translator.isEmpty() && translator.load(u"qt_zh_CN"_s, TranslationsFolder()))
        QCoreApplication::installTranslator(&translator);
    return !translator.isEmpty();
}
