/*
 * Loads and installs Qt's own Chinese texts.
 */
#include "QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

using namespace Qt::Literals::StringLiterals;

bool InstallQtTranslation()
{
    static QTranslator translator;
    // A failed load leaves the translator empty, so a later call tries again.
    if (translator.isEmpty() && translator.load(u"qt_zh_CN"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
    return !translator.isEmpty();
}
