#pragma once
// The colour-aware look shared by the dialog, page, sheet and list bases: the colours of
// WindowColours.h in the widget's palette, taken again whenever the display mode changes.
#include "controls/WindowColours.h"

#include <QMetaObject>
#include <cstdint>

class QWidget;

enum class ColourLookKind {
    kWindow,  // background and static text (dialogs, pages, sheets); edits keep their own
    kList,    // the items' background and text as well (list boxes)
};

class ColourLook {
public:
    // Applies the day look (night flag false) at once and follows every later mode change
    // for as long as the widget lives.
    ColourLook(QWidget* widget, ColourLookKind kind);
    ~ColourLook();
    ColourLook(const ColourLook&) = delete;
    ColourLook& operator=(const ColourLook&) = delete;

    bool IsNight() const { return night_; }
    // Chooses the night colours (black, light grey text) or the day ones, and applies them.
    void SetNight(bool night);

    // The colours as the current display mode shows them.
    WindowColours Colours() const;

    // Puts the colours into the widget's palette again.
    void Apply() const;

private:
    QWidget* widget_;
    ColourLookKind kind_;
    bool night_ = false;
    QMetaObject::Connection modeChanges_;
};
