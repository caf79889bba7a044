#pragma once
// The dockable pane "Navigation Console": the live navigation values in a two-column property
// grid, one group per source and a last group of alarms, with a tool bar whose one button
// opens the console options. The values and the rules for what is shown live in
// CConsoleValues; this pane shows them in the grid after every update.
#include "app/ConsoleValues.h"
#include "controls/DockablePane.h"

#include <QFont>
#include <QToolBar>
#include <array>
#include <cstdint>

class QSettings;
namespace panes {
class CPropertyGrid;
}

// The pane's tool bar: one button, the console options (command 152).
class CPropertiesToolBar : public QToolBar {
    Q_OBJECT
public:
    static constexpr int kConsoleOptionsCommand = 152;
    explicit CPropertiesToolBar(QWidget* parent = nullptr);
    QAction* OptionsAction() const { return options_; }

private:
    QAction* options_;
};

class CConsolePane : public CMyDockablePane {
    Q_OBJECT
public:
    static constexpr std::uint32_t kPaneId = 32856;  // the View menu's "Navigation Console"

    explicit CConsolePane(QWidget* parent = nullptr);

    // Creates the pane in the main window with its sources; reads "Console Options" and
    // builds the grid. False, and nothing built, when the pane could not be created.
    bool Create(QMainWindow* parent, std::uint32_t paneId, const ConsoleSources& sources,
                QSettings* profile = nullptr);

    void SetProgramMode(int mode);
    // The options dialog; on OK the options are written, the font set and the options applied.
    void OnConsoleOptions();
    // Takes options as the dialog's OK does (without the dialog): writes "Console Options"
    // (false when that failed; the options still apply for the run), sets the font and hides
    // what they hide.
    bool TakeOptions(const ConsoleOptionsDef& options);
    // Switches the grid's night colours (dusk and night on, day off).
    void SetNightMode(bool night);

    // The row updaters; each shows its result at once.
    void UpdateGps();
    void UpdateGpsDop();
    void UpdateVesselSogCog();
    void UpdateGyro();
    void UpdateEchoSounder();
    void UpdateTidalStream();
    void UpdateCursor(const ConsoleCursorDef* cursor);
    void UpdateActiveWaypoint();
    void UpdateTender();
    void UpdateAisTarget(const CAisTarget* target);
    void UpdateAlarms();

    // The once-a-second refresh after a processed position: the device rows, then the alarms,
    // the tidal stream and the active waypoint; the tender in "Vessel + Tender" mode; last the
    // selected AIS target (null: none selected).
    void OnNewPosition(const CAisTarget* selectedTarget = nullptr);

    panes::CPropertyGrid* Grid() const { return grid_; }
    CPropertiesToolBar* ToolBar() const { return toolBar_; }
    const CConsoleValues& Values() const { return values_; }
    const QFont& ListFont() const { return listFont_; }
    // The width the pane opens with: the widest name beside the widest value its rows show
    // at the console's font, so that no row is cut short.
    int PreferredWidth() const;

signals:
    // The alarm group's button ended the guidance: the charts, the rolling road and whatever
    // else shows the target follow.
    void TargetEnded();

protected:
    bool event(QEvent* event) override;

private:
    void InitPropList();
    void SetPropListFont();
    // The name column as wide as the widest row name at the console's font.
    int NameColumnWidth() const;
    void FitNameColumn();
    // Widens the pane, docked or floating, when its names and values no longer fit it.
    void KeepRowsWhole();
    // Shows the values' grid: texts, captions, colours, visibility and new refresh signals.
    void ShowValues();
    void OnButtonPressed(int data);

    panes::CPropertyGrid* grid_ = nullptr;
    CPropertiesToolBar* toolBar_ = nullptr;
    QFont listFont_;
    CConsoleValues values_;
    std::array<std::uint32_t, kConsoleGroupCount> shownSignals_{};
    int widthNeeded_ = 0;  // the width the rows needed when last shown
};
