/*
 * Works out a widget's colours from the night flag and the global CurrentDisplayMode and writes
 * them into its palette. Apply() runs from the constructor, from SetNight() and on each mode
 * change, and computes the colours afresh every time.
 */
#include "controls/ColourLook.h"

#include "controls/ApplicationColours.h"
#include "platform/qt/Gdi.h"

#include <QPalette>
#include <QWidget>

ColourLook::ColourLook(QWidget* widget, ColourLookKind kind) : widget_(widget), kind_(kind)
{
    // A child widget does not fill its own background by default, so the Window colour would not
    // show without this.
    widget_->setAutoFillBackground(true);
    Apply();
    // The mode sent with the signal is ignored: Colours() reads CurrentDisplayMode, which must
    // therefore be set before the signal goes out.
    modeChanges_ = QObject::connect(&DisplayModeNotifier::Instance(), &DisplayModeNotifier::DisplayModeChanged,
                                    widget_, [this](int) { Apply(); });
}

ColourLook::~ColourLook()
{
    // The look goes before its widget's QObject part does: no mode change may reach it after.
    QObject::disconnect(modeChanges_);
}

void ColourLook::SetNight(bool night)
{
    night_ = night;
    Apply();
}

WindowColours ColourLook::Colours() const
{
    return ColourWindowColours(night_, CurrentDisplayMode);
}

void ColourLook::Apply() const
{
    const WindowColours colours = Colours();
    const QColor background = platform::qt::ToQColor(colours.background);
    const QColor text = platform::qt::ToQColor(colours.text);
    // Starting from the widget's present palette keeps the roles that are not set below.
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    if (kind_ == ColourLookKind::kList) {
        palette.setColor(QPalette::Base, background);
        palette.setColor(QPalette::AlternateBase, background);
        palette.setColor(QPalette::Text, text);
    }
    widget_->setPalette(palette);
    widget_->update();
}
