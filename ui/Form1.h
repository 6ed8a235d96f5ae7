#pragma once
// The program's one window: the 8051 look-up on the left and top, the delay routine
// generator on the right. Its event handlers read the controls, call the rules and write
// the controls; the controls are the whole state of the look-up and of the generator.

#include "desktop/FrameExtents.h"
#include "delay/DelayUnit.h"
#include "lookup/LookupCategory.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QRadioButton;
class ListBox;
class MultiLineTextBox;
class TextBox;
struct ListUpdate;

class Form1 : public QWidget
{
    Q_OBJECT

public:
    explicit Form1(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void createControls();
    void placeControls();
    void connectEvents();
    void applyColours();

    void Form_Load();
    void Check1_Click();
    void Check2_Click();
    void List1_Click();
    void Option1_Click(int index);
    void Option2_Click(int index);
    void Text1_Change();
    void Text1_KeyDown(int key, Qt::KeyboardModifiers shift);
    void Text5_GotFocus();
    void Text7_Change();
    void Text8_GotFocus();

    // The look-up.
    std::optional<LookupCategory> activeCategory() const;
    void RefreshSearch();
    void ShowAllEntries();
    void ShowEntryDetail();
    void showListing(const ListUpdate &update);

    // The delay routine generator. Each refresh reads the request, the delay and the routine
    // name, from the boxes and hands it straight to the rules; as no event reads it later, the
    // window keeps no copy of it.
    void RefreshFromMicros();
    void RefreshFromMillis();
    void refreshDelay(std::optional<std::int32_t> micros, bool eightBitAllowed);

    FrameExtents frameExtents {this};

    TextBox *Text1 = nullptr;
    MultiLineTextBox *Text2 = nullptr;
    TextBox *Text3 = nullptr;
    MultiLineTextBox *Text4 = nullptr;
    TextBox *Text5 = nullptr;
    TextBox *Text6 = nullptr;
    TextBox *Text7 = nullptr;
    TextBox *Text8 = nullptr;
    ListBox *List1 = nullptr;
    ListBox *List2 = nullptr;
    QCheckBox *Check1 = nullptr;
    QCheckBox *Check2 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    std::array<QLabel *, 5> Label3 {};
    std::array<QLabel *, 2> Label4 {};
    QLabel *Label5 = nullptr;
    QWidget *Picture1 = nullptr;
    std::array<QRadioButton *, 2> Option1 {};
    std::array<QRadioButton *, 3> Option2 {};
    QButtonGroup *unitGroup = nullptr;
    QButtonGroup *categoryGroup = nullptr;
};
