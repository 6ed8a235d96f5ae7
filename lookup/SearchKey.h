#pragma once

#include <QString>

// The form in which a query and a name are compared: a to z put into upper case,
// every blank and every comma removed. Nothing else changes.
QString SearchKey(const QString &text);
