#pragma once
// A list box in the dark colours of the dialogs (dark grey, white text), following the mode.
#include "controls/ColourLook.h"

#include <QListWidget>

class CColourListBox : public QListWidget {
    Q_OBJECT
public:
    explicit CColourListBox(QWidget* parent = nullptr);

    std::uint32_t BackgroundColour() const { return look_.Colours().background; }
    std::uint32_t TextColour() const { return look_.Colours().text; }

private:
    ColourLook look_;
};
