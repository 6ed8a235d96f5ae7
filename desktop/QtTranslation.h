#pragma once

// Puts the texts Qt itself shows into Chinese, whatever the system's locale, since the whole
// window is Chinese: the edit menus of the text boxes, the menus of the scroll bars, and the
// names of the actions that screen readers are told. It installs Qt's translations for zh_CN
// (qt_zh_CN in Qt's translations folder) in the application, once however often it is
// called, and says whether they are in place. Where they are not installed, Qt's texts stay
// in English and nothing else changes.
bool InstallQtTranslation();
