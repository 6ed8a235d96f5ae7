#include "Form1.h"

#include "desktop/DefaultFont.h"
#include "FormAccessible.h"
#include "ListBox.h"
#include "MultiLineTextBox.h"
#include "OptionGroup.h"
#include "ReadableColour.h"
#include "desktop/StayOnTop.h"
#include "desktop/WindowCentring.h"
#include "textbox/TextBox.h"
#include "Twips.h"
#include "TwoLineCaption.h"
#include "delay/DelayRequest.h"
#include "delay/NumberReading.h"
#include "lookup/CategoryTables.h"
#include "lookup/EntryDetail.h"
#include "lookup/ListUpdate.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace {

template <typename Control>
Control *makeControl(QWidget *parent, const QString &name)
{
    auto *control = new Control(parent);
    control->setObjectName(name);
    return control;
}

template <typename Control>
Control *makeControl(QWidget *parent, const QString &name, const QString &caption)
{
    auto *control = makeControl<Control>(parent, name);
    control->setText(caption);
    return control;
}

TextBox *makeTextBox(QWidget *parent, const QString &name, const QString &accessibleName)
{
    auto *box = makeControl<TextBox>(parent, name);
    box->setAlignment(Qt::AlignCenter);
    box->setAccessibleName(accessibleName);
    return box;
}

MultiLineTextBox *makeMultiLineTextBox(QWidget *parent, const QString &name, const QString &accessibleName)
{
    auto *box = makeControl<MultiLineTextBox>(parent, name);
    box->setAccessibleName(accessibleName);
    return box;
}

// A screen reader reads the figure as the label's name, and what it counts as its description.
// The label's style sheet (its colours and border) cuts it off from the window's font when the
// application's fonts change, so it holds that font itself.
QLabel *makeCountLabel(QWidget *parent, const QString &name, const QString &description)
{
    auto *label = makeControl<QLabel>(parent, name);
    label->setFont(parent->font());
    label->setAlignment(Qt::AlignCenter);
    label->setAccessibleDescription(description);
    return label;
}

// Each size read by Qt's own PNG reader: a reader left to detect the format, as QIcon::addFile
// leaves it, first loads every image format plugin (GIF, ICO, JPEG, SVG with Qt SVG) to ask
// each whether it reads PNG, which costs the start-up several milliseconds.
QIcon applicationIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64}) {
        QImageReader png(u":/icons/tessovar-%1.png"_s.arg(size), "png");
        png.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(png.read()));
    }
    return icon;
}

// Blue text in the two multi-line boxes, red figures in the count labels, each on the colour of a
// text box's background.
const QColor textBoxBlue(0, 0, 255);
const QColor countRed(255, 0, 0);

} // namespace

Form1::Form1(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    InstallFormAccessible();
    setObjectName(u"Form1"_s);
    setWindowTitle(u"Tessovar"_s);
    setWindowIcon(applicationIcon());
    // The fixed layout is made for this font: held by the window, every control takes it from
    // here, whatever font the desktop gives the application later.
    setFont(DefaultFont());
    // The frame depends on the window being of fixed size; asked now, the window manager answers
    // while the controls are made.
    setFixedSize(Twips(screen()).size(6990, 6270));
    frameExtents.ask();
    createControls();
    placeControls();
    connectEvents();
    applyColours();
    Form_Load();
}

// Blue text, red figures and black lines where they read about as well as on white; elsewhere
// the nearest shades of the same hues that read on the palette's base, and lines that stand out
// from it: black where it does, else the palette's own text colour, which a dark palette sets
// apart from its base.
void Form1::applyColours()
{
    const QColor base = palette().color(QPalette::Base);
    for (MultiLineTextBox *box : {Text2, Text4}) {
        QPalette blueText = box->palette();
        blueText.setColor(QPalette::Text, ReadableOn(textBoxBlue, base));
        box->setPalette(blueText);
    }
    const QColor line = ContrastRatio(Qt::black, base) >= VisibleLineContrast
        ? QColor(Qt::black)
        : NearestShadeReaching(palette().color(QPalette::Text), base, VisibleLineContrast);
    const QString style = u"QLabel { color: %1; background-color: palette(base); border: 1px solid %2; }"_s.arg(
        ReadableOn(countRed, base).name(), line.name());
    for (QLabel *label : Label4)
        label->setStyleSheet(style);
}

void Form1::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        applyColours();
    QWidget::changeEvent(event);
}

// Controls are created in the order of their tab stops.
void Form1::createControls()
{
    Text1 = makeTextBox(this, u"Text1"_s, u"输入指令"_s);
    Label1 = makeControl<QLabel>(this, u"Label1"_s, u"输入指令"_s);
    List1 = makeControl<ListBox>(this, u"List1"_s);
    List1->setAccessibleName(u"搜索到的指令"_s);
    Label2 = makeControl<QLabel>(this, u"Label2"_s, u"搜索到的指令"_s);
    List2 = makeControl<ListBox>(this, u"List2"_s);
    List2->setVisible(false);
    Text2 = makeMultiLineTextBox(this, u"Text2"_s, u"指令说明"_s);
    const std::array<QString, 5> label3Captions {u"指令说明"_s, u"字 节 数"_s, u"执行周期"_s, u"调用函数"_s,
                                                  u"延时函数名"_s};
    for (int i = 0; i < 3; ++i)
        Label3[i] = makeControl<QLabel>(this, u"Label3_%1"_s.arg(i), label3Captions[i]);
    Label4[0] = makeCountLabel(this, u"Label4_0"_s, u"字节数"_s);
    Label4[1] = makeCountLabel(this, u"Label4_1"_s, u"执行周期"_s);
    Check1 = makeControl<QCheckBox>(this, u"Check1"_s, u"置于顶层"_s);
    if (!CanStayOnTop(QGuiApplication::platformName())) {
        Check1->setEnabled(false);
        Check1->setToolTip(u"在 Wayland 桌面上，程序无法让自己的窗口保持在其他窗口之上"_s);
    }
    Check2 = makeControl<QCheckBox>(this, u"Check2"_s, u"显示所有的指令"_s);
    Text3 = makeTextBox(this, u"Text3"_s, u"指令名称"_s);
    Text4 = makeMultiLineTextBox(this, u"Text4"_s, u"延时程序"_s);
    Label5 = new TwoLineCaption(u"精确延时"_s, this);
    Label5->setObjectName(u"Label5"_s);
    Text5 = makeTextBox(this, u"Text5"_s, u"精确延时 us"_s);
    Option1[0] = makeControl<QRadioButton>(this, u"Option1_0"_s, u"us"_s);
    Option1[1] = makeControl<QRadioButton>(this, u"Option1_1"_s, u"ms"_s);
    Text6 = makeTextBox(this, u"Text6"_s, u"调用函数"_s);
    Label3[3] = makeControl<QLabel>(this, u"Label3_3"_s, label3Captions[3]);
    Text7 = makeTextBox(this, u"Text7"_s, u"延时函数名"_s);
    Text7->setText(u"DELAYUS"_s);
    Label3[4] = makeControl<QLabel>(this, u"Label3_4"_s, label3Captions[4]);
    Text8 = makeTextBox(this, u"Text8"_s, u"精确延时 ms"_s);
    Picture1 = makeControl<QWidget>(this, u"Picture1"_s);
    Option2[0] = makeControl<QRadioButton>(Picture1, u"Option2_0"_s, u"汇编指令"_s);
    Option2[1] = makeControl<QRadioButton>(Picture1, u"Option2_1"_s, u"C51关键字"_s);
    Option2[2] = makeControl<QRadioButton>(Picture1, u"Option2_2"_s, u"AT89C51特殊功能寄存器"_s);

    unitGroup = new QButtonGroup(this);
    for (int i = 0; i < int(Option1.size()); ++i)
        unitGroup->addButton(Option1[i], i);
    categoryGroup = new QButtonGroup(this);
    for (int i = 0; i < int(Option2.size()); ++i)
        categoryGroup->addButton(Option2[i], i);
}

void Form1::placeControls()
{
    const Twips twips(screen());
    twips.place(Text1, 810, 75, 3255, 300);
    twips.place(Label1, 75, 150, 720, 180);
    twips.place(List1, 30, 1110, 2250, 5100);
    twips.place(Label2, 75, 855, 1080, 180);
    twips.place(List2, 210, 1200, 540, 2220);
    twips.place(Text2, 2340, 1080, 4605, 870);
    twips.place(Label3[0], 2655, 855, 720, 180);
    twips.place(Label3[1], 2355, 1980, 720, 180);
    twips.place(Label3[2], 2370, 2250, 720, 180);
    twips.place(Label4[0], 3135, 1965, 570, 225);
    twips.place(Label4[1], 3135, 2220, 570, 225);
    twips.place(Check1, 4110, 795, 1080, 240);
    twips.place(Check2, 5460, 810, 1560, 210);
    twips.place(Text3, 4095, 75, 2880, 300);
    twips.place(Text4, 2310, 2835, 4635, 3375);
    // Two lines of the 9-point (180-twip) font take 360 twips and a pixel for rounding, at any dpi:
    // 345 twips, 23 pixels at 96 dpi, would cut a row of a face whose ideographs fill their em.
    // The box reaches 15 twips further up and down, where nothing else stands.
    twips.place(Label5, 3780, 2010, 375, 375);
    twips.place(Text5, 4185, 2025, 810, 270);
    twips.place(Option1[0], 5055, 2100, 480, 180);
    twips.place(Option1[1], 6525, 2070, 480, 180);
    twips.place(Text6, 3105, 2550, 2220, 240);
    twips.place(Label3[3], 2340, 2580, 720, 180);
    twips.place(Text7, 5460, 2520, 1380, 255);
    twips.place(Label3[4], 5685, 2325, 900, 180);
    twips.place(Text8, 5685, 2010, 810, 270);
    twips.place(Picture1, 810, 390, 6180, 285);
    twips.place(Option2[0], 45, 60, 1035, 180);
    twips.place(Option2[1], 1095, 60, 1155, 180);
    twips.place(Option2[2], 2250, 60, 2295, 180);
}

void Form1::connectEvents()
{
    MakeSelectedButtonTheTabStop(unitGroup);
    MakeSelectedButtonTheTabStop(categoryGroup);
    connect(Text1, &TextBox::Change, this, &Form1::Text1_Change);
    connect(Text1, &TextBox::KeyDown, this, &Form1::Text1_KeyDown);
    connect(List1, &ListBox::Click, this, &Form1::List1_Click);
    connect(Check1, &QCheckBox::toggled, this, &Form1::Check1_Click);
    connect(Check2, &QCheckBox::toggled, this, &Form1::Check2_Click);
    connect(categoryGroup, &QButtonGroup::idToggled, this, [this](int index, bool selected) {
        if (selected)
            Option2_Click(index);
    });
    connect(unitGroup, &QButtonGroup::idToggled, this, [this](int index, bool selected) {
        if (selected)
            Option1_Click(index);
    });
    connect(Text5, &TextBox::Change, this, &Form1::RefreshFromMicros);
    connect(Text5, &TextBox::GotFocus, this, &Form1::Text5_GotFocus);
    connect(Text7, &TextBox::Change, this, &Form1::Text7_Change);
    connect(Text8, &TextBox::Change, this, &Form1::RefreshFromMillis);
    connect(Text8, &TextBox::GotFocus, this, &Form1::Text8_GotFocus);
}

void Form1::Form_Load()
{
    CentreOnPrimaryScreen(this, frameExtents);
    Option1[int(DelayUnit::Micros)]->setChecked(true);
    Option2[int(LookupCategory::Instructions)]->setChecked(true);
    Text1->setFocus();
}

void Form1::Check1_Click()
{
    SetStayOnTop(this, Check1->isChecked());
}

// ---- The look-up ----

void Form1::Text1_Change()
{
    RefreshSearch();
}

void Form1::Text1_KeyDown(int key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_Down && List1->count() > 0)
        List1->setFocus(Qt::OtherFocusReason);
}

void Form1::Check2_Click()
{
    if (Check2->isChecked())
        ShowAllEntries();
    else
        RefreshSearch();
}

// The category switch.
void Form1::Option2_Click(int index)
{
    const auto category = LookupCategory(index);
    LoadCategoryTable(category);
    showListing(CategorySwitchUpdate(category, Text1->text(), Check2->isChecked()));
    RefreshSearch();
}

void Form1::List1_Click()
{
    ShowEntryDetail();
}

std::optional<LookupCategory> Form1::activeCategory() const
{
    const int index = categoryGroup->checkedId();
    if (index < 0)
        return std::nullopt;
    return LookupCategory(index);
}

void Form1::RefreshSearch()
{
    Text2->setText(QString());
    if (const auto category = activeCategory())
        showListing(SearchUpdate(*category, Text1->text()));
}

void Form1::ShowAllEntries()
{
    if (const auto category = activeCategory())
        showListing(ShowAllUpdate(*category));
}

void Form1::ShowEntryDetail()
{
    const auto category = activeCategory();
    const int row = List1->currentRow();
    if (!category || row < 0)
        return;
    List2->setCurrentRow(row);
    const QString listedName = List1->item(row)->text();
    const auto detail = DescribeListedRow(*category, listedName, List2->item(row)->text());
    if (!detail)
        return;
    Text3->setText(listedName);
    Text2->setText(detail->text);
    Label4[0]->setText(detail->byteCount);
    Label4[1]->setText(detail->cycleCount);
}

// Selecting the first row shows its detail at once; unchecking show-all runs its Click event,
// which, after a search, lists the same matches once more.
void Form1::showListing(const ListUpdate &update)
{
    if (update.rows) {
        List1->clearRows();
        List2->clearRows();
        List1->addItems(update.rows->names);
        List2->addItems(update.rows->indices);
    }
    if (update.selectFirstRow)
        List1->setCurrentRow(0);
    if (update.uncheckShowAll)
        Check2->setChecked(false);
}

// ---- The delay routine generator ----

void Form1::Option1_Click(int index)
{
    if (index == int(DelayUnit::Micros))
        RefreshFromMicros();
    else
        RefreshFromMillis();
}

void Form1::Text5_GotFocus()
{
    Option1[int(DelayUnit::Micros)]->setChecked(true);
}

void Form1::Text8_GotFocus()
{
    Option1[int(DelayUnit::Millis)]->setChecked(true);
}

void Form1::Text7_Change()
{
    if (Option1[int(DelayUnit::Micros)]->isChecked())
        RefreshFromMicros();
    else if (Option1[int(DelayUnit::Millis)]->isChecked())
        RefreshFromMillis();
}

void Form1::RefreshFromMicros()
{
    refreshDelay(RoundToInt32(ReadLeadingNumber(Text5->text())), Option1[int(DelayUnit::Micros)]->isChecked());
}

void Form1::RefreshFromMillis()
{
    refreshDelay(MillisToMicros(ReadLeadingNumber(Text8->text())), false);
}

// Both refreshes end here: the 16-bit routine alone serves a millisecond request.
void Form1::refreshDelay(std::optional<std::int32_t> micros, bool eightBitAllowed)
{
    const auto texts = DelayTextsFor(micros, RoutineName(Text7->text()), eightBitAllowed);
    if (!texts)
        return;
    Text6->setText(texts->callText);
    Text4->setText(texts->listing);
}
