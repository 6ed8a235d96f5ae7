// The window as the program shows it, telling on standard output each Change of the query box
// Text1 with the box's text then, one line each: the Wine test of Chinese input reads from it
// how many changes an input method's composition and commit made, which nothing on the screen
// shows. A console program, so that Wine hands it the output of whoever starts it.

#include "ui/Form1.h"
#include "textbox/TextBox.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Form1 form;
    TextBox *query = form.findChild<TextBox *>(QStringLiteral("Text1"));
    if (!query)
        qFatal("the window has no Text1");
    QObject::connect(query, &TextBox::Change, query, [query] {
        std::printf("Change %s\n", query->text().toUtf8().constData());
        std::fflush(stdout);
    });
    form.show();
    return app.exec();
}
