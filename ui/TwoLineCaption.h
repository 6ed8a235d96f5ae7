#pragma once
// A caption of Chinese characters that stands as two lines in a box too narrow for one: the first
// half of its text over the second, each line's glyphs centred half an em above or below the
// middle of the box, so that the pair takes two ems whatever room the face leaves above and
// below its ideographs.

#include <QLabel>

class TwoLineCaption : public QLabel
{
    Q_OBJECT

public:
    TwoLineCaption(const QString &caption, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};
