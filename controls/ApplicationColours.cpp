/*
 * Switches the application between its day palette and darker versions of it. The day palette is
 * saved once, and each dimmed palette is computed from that saved copy, so going from dusk to
 * night does not darken twice. Each switch sets CurrentDisplayMode, then the palette, then emits
 * DisplayModeChanged.
 */
#include "controls/ApplicationColours.h"

#include "foundation/DisplayMode.h"
#include "platform/qt/Gdi.h"

#include <QApplication>
#include <QPalette>
#include <optional>

namespace {

// Empty until SaveSystemColours runs; restoring does not clear it.
std::optional<QPalette>& SavedPalette()
{
    static std::optional<QPalette> saved;
    return saved;
}

// Alpha is passed through unscaled, so translucent colours keep their opacity.
QColor ScaleQColor(const QColor& colour, double factor)
{
    return QColor(ScaleColourChannel(colour.red(), factor), ScaleColourChannel(colour.green(), factor),
                  ScaleColourChannel(colour.blue(), factor), colour.alpha());
}

QPalette DimmedPalette(const QPalette& day, int mode)
{
    const double factor = DisplayModeFactorOf(mode);
    QPalette dimmed = day;
    if (factor >= 1.0)
        return dimmed;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        const auto g = static_cast<QPalette::ColorGroup>(group);
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = static_cast<QPalette::ColorRole>(role);
            if (r == QPalette::NoRole)
                continue;
            // Changing only the colour of a copied brush keeps its style, such as a pattern.
            QBrush brush = day.brush(g, r);
            brush.setColor(ScaleQColor(brush.color(), factor));
            dimmed.setBrush(g, r, brush);
        }
    }
    return dimmed;
}

}  // namespace

DisplayModeNotifier& DisplayModeNotifier::Instance()
{
    static DisplayModeNotifier notifier;
    return notifier;
}

// Call this only while the day palette is active: a dimmed one saved here would become the base
// for later dimming and restoring.
void SaveSystemColours()
{
    SavedPalette() = QApplication::palette();
}

void SetDimmedSystemColours(int mode)
{
    // Day and unknown modes leave mode and palette untouched and emit nothing.
    if (mode != kDisplayModeDusk && mode != kDisplayModeNight)
        return;
    if (!SavedPalette())
        SaveSystemColours();
    // The mode changes before the palette does: widgets repaint on the palette change and must
    // already see the new mode.
    CurrentDisplayMode = mode;
    QApplication::setPalette(DimmedPalette(*SavedPalette(), mode));
    emit DisplayModeNotifier::Instance().DisplayModeChanged(mode);
}

void RestoreSystemColours()
{
    CurrentDisplayMode = kDisplayModeDay;
    if (SavedPalette())
        QApplication::setPalette(*SavedPalette());
    // Emitted even when no palette was saved.
    emit DisplayModeNotifier::Instance().DisplayModeChanged(kDisplayModeDay);
}

void SwitchDisplayMode(int mode)
{
    if (mode == kDisplayModeDay)
        RestoreSystemColours();
    else
        SetDimmedSystemColours(mode);
}

QColor DisplayModeQColor(std::uint32_t colour)
{
    return platform::qt::ToQColor(GetDisplayModeColour(colour));
}
