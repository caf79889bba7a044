/*
 * Keeps a button's colour set in one struct and pushes it to the base button whenever the set
 * changes. Construction selects blue first, so green, which leaves the second colour alone, has
 * one to inherit.
 */
#include "libs/tessaly/qt/LibraryColourControls.h"

namespace tessaly {

CColourButton::CColourButton(QWidget* parent) : ::CColourButton(parent)
{
    SetBlueColours();
}

CColourButton::CColourButton(const QString& caption, QWidget* parent) : ::CColourButton(caption, parent)
{
    SetBlueColours();
}

void CColourButton::SetBlueColours()
{
    colours_.first = 0xCC7B00;
    colours_.highlightedFace = 0xCC7B00;
    colours_.second = 0x800000;
    colours_.highlightedFace = 0x800000;
    colours_.third = 0xFFFFFF;
    colours_.fourth = 0xFF0000;
    colours_.fifth = 0xFFFFFF;
    colours_.normalFace = 0xCC7B00;
    colours_.pressedFace = 0xCC7B00;
    colours_.text = 0xFFFFFF;
    Apply();
}

void CColourButton::SetGreenColours()
{
    colours_.first = 0x008000;
    colours_.third = 0xFFFFFF;
    colours_.fourth = 0x00FF00;
    colours_.fifth = 0x000000;
    colours_.normalFace = 0x008000;
    colours_.pressedFace = 0x008000;
    colours_.highlightedFace = 0x008000;
    colours_.text = 0xFFFFFF;
    Apply();
}

void CColourButton::Apply()
{
    // The same text colour serves the normal and highlighted faces. The latched face comes from
    // the second colour, so a green button still latches in 0x800000.
    SetColours(colours_.normalFace, colours_.text, colours_.highlightedFace, colours_.text);
    SetPressedBackground(colours_.pressedFace);
    SetLatchedBackground(colours_.second);
    update();
}

CColourDialogEx::CColourDialogEx(int templateId, QWidget*) : ::CColourDialogEx(nullptr, templateId) {}

}  // namespace tessaly
