/*
 * Builds the window, waits until it is active, and then hands out its controls by object name. The
 * lookups all go through control(), which ends the program when a name is missing, so tests use
 * the pointers without a check. Typing and clicking are sent as key and mouse events, so a test
 * drives the window by the same route as a user.
 */
#pragma once
// A fresh main window, shown and active, with its controls found by name, and Qt's own texts
// in Chinese as the program shows them.

#include "ui/Form1.h"
#include "ui/ListBox.h"
#include "ui/MultiLineTextBox.h"
#include "desktop/QtTranslation.h"
#include "textbox/TextBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <memory>

struct WindowFixture {
    WindowFixture()
    {
        InstallQtTranslation();
        form = std::make_unique<Form1>();
        form->show();
        form->activateWindow();
        // QVERIFY would merely return from the constructor and let the test go on without the
        // focus it needs.
        if (!QTest::qWaitForWindowActive(form.get()))
            qFatal("the window did not become active");
    }

    template <typename Control>
    Control *control(const char *name) const
    {
        auto *found = form->findChild<Control *>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    TextBox *textBox(const char *name) const { return control<TextBox>(name); }
    MultiLineTextBox *multiLine(const char *name) const { return control<MultiLineTextBox>(name); }
    ListBox *list(const char *name) const { return control<ListBox>(name); }
    QCheckBox *checkBox(const char *name) const { return control<QCheckBox>(name); }
    QRadioButton *option(const char *name) const { return control<QRadioButton>(name); }
    QLabel *label(const char *name) const { return control<QLabel>(name); }

    QStringList rows(const char *listName) const
    {
        QStringList texts;
        const ListBox *box = list(listName);
        for (int i = 0; i < box->count(); ++i)
            texts << box->item(i)->text();
        return texts;
    }

    // Replaces the text of a box as a user would: focus it, select everything, type.
    void typeInto(const char *name, const QString &text) const
    {
        TextBox *box = textBox(name);
        box->setFocus(Qt::MouseFocusReason);
        // With everything selected the first key replaces the old text. An empty text sends no key
        // at all, hence the Delete.
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            QTest::keyClicks(box, text);
    }

    void click(QAbstractButton *button) const
    {
        // A radio button or check box reacts on its indicator and caption only, and the centre of
        // a wide one may lie beyond them.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    std::unique_ptr<Form1> form;
};
