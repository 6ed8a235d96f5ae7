#pragma once
// Lines of the generated texts as a user reads them, for the tests to compare against.

#include <QString>

namespace ExpectedDelayTexts {

inline const QString header8 = QStringLiteral(";In A51 File: 延时范围9us - 518us");
inline const QString header16 = QStringLiteral(";In A51 File: 延时范围526us - 131844us");
inline const QString outOfRangeBoth = QStringLiteral(";超出延时范围: 9us - 518us, 524us - 131845us");
inline const QString outOfRange16 = QStringLiteral(";超出延时范围: 524us - 131845us");

} // namespace ExpectedDelayTexts
