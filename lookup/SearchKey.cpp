/*
 * Shifts only a to z by code value, so "mov a, b" becomes "MOVAB".
 */
#include "SearchKey.h"

QString SearchKey(const QString &text)
{
    QString key;
    key.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u' ' || u == u',')
            continue;
        key.append(u >= u'a' && u <= u'z' ? QChar(u - u'a' + u'A') : c);
    }
    return key;
}
