// The floor of start-up: the least a Qt Widgets program can do to show a window like
// Tessovar's. One window of the same size, title and style, holding one line of Chinese text
// in the same font, and nothing else. On Windows it draws with the font engine the program
// draws with.

#include "ui/CompactStyle.h"
#include "desktop/DefaultFont.h"
#include "desktop/PlatformChoice.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char *argv[])
{
    DrawTextWithFreeTypeOnWindows(argc, argv);
    QApplication app(argc, argv);
    QApplication::setStyle(new CompactStyle);
    QApplication::setFont(DefaultFont());
    QWidget window;
    window.setWindowTitle(u"Tessovar"_s);
    const Twips twips(window.screen());
    window.setFixedSize(twips.size(6990, 6270));
    QLabel line(u"搜索到的指令"_s, &window);
    twips.place(&line, 75, 855, 1080, 180);
    window.show();
    return app.exec();
}
