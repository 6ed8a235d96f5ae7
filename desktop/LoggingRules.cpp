#include "LoggingRules.h"

#include <QLoggingCategory>

void FixLoggingRules()
{
    // Each level for every category: the last matching rule decides, and these come after the
    // rules of any file.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n"
                                                    "*.info=false\n"
                                                    "*.warning=true\n"
                                                    "*.critical=true"));
}
