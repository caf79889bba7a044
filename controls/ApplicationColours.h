#pragma once
// Day, dusk and night for the whole application. The Windows design dimmed the desktop's system
// colours; here the application's own palette takes their place, so the desktop is never
// touched. Changing the palette sends every widget an ApplicationPaletteChange event, and the
// program's colour-aware windows take their own colours for the new mode on it.
#include <QColor>
#include <QObject>
#include <cstdint>

// Tells whoever draws in the mode's colours that the mode changed. The colour-aware windows,
// menus and controls connect to it themselves; chart views and panes connect to redraw.
class DisplayModeNotifier : public QObject {
    Q_OBJECT
public:
    static DisplayModeNotifier& Instance();

signals:
    // After the mode and the application palette have changed.
    void DisplayModeChanged(int mode);
};

// Records the application palette as the day colours. Called once at start, before any
// dimming; the first dimming records it too when nobody did, so the day colours are never lost.
void SaveSystemColours();

// Enters dusk (1) or night (2): the mode goes to day and the saved palette back, then the mode
// is set and every colour of the saved palette is scaled by the mode's factor. Each switch
// starts from the saved day colours, so dusk then night never compounds. Any other value does
// nothing and leaves the mode as it was.
void SetDimmedSystemColours(int mode);

// Back to day: the mode goes to 0 and the saved palette is restored. The day command calls it,
// and the main window when it closes.
void RestoreSystemColours();

// The day, dusk and night commands in one call: day restores the saved colours, dusk (1) and
// night (2) dim them; any other value does nothing.
void SwitchDisplayMode(int mode);

// A Windows colour value as the current display mode shows it, ready to paint with.
QColor DisplayModeQColor(std::uint32_t colour);
