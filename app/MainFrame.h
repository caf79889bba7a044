#pragma once
// The program's main window: a frame titled "Quorl" around a tabbed MDI area that holds the
// chart windows, with dockable panes around it. It answers the identify question of a second
// start with the identify message's own number, and asks its panes' docking rule before a tab
// group keeps a pane dropped onto it. It owns the magnetic variation and the compass deviation
// card, which every heading display converts through, and lends them to the vessel dialogs.

#include "instruments/DeviationTable.h"
#include "instruments/MagVar.h"
#include "platform/qt/MessagePosting.h"

#include <QMainWindow>

#include <memory>

class CChartCatalogue;

class QMdiArea;

class CMainFrame : public QMainWindow {
public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Start-up: loads the chart catalogue and opens the last chart (else the catalogue's first)
    // in a chart window.
    void OpenStartCharts();
    CChartCatalogue* GetChartCatalogue() const { return catalogue_.get(); }

    CMagVar* GetMagVar() { return &magVar_; }
    CMagHdgDevnGraph* GetDeviationTable() { return &deviationTable_; }

    QMdiArea* MdiArea() const { return mdiArea_; }
    platform::qt::MessageMap& Messages() const { return *messages_; }

    // UWM_QUORL_IDENTIFY_WINDOW: ignores both parameters and answers with the message's number.
    std::intptr_t OnIdentifyWindow(const platform::RegisteredMessage& message);

protected:
    // Every dock widget the frame gets (its own panes and the outside libraries') is held to the
    // panes' docking rule (KeepPaneDockingRule).
    bool event(QEvent* event) override;

private:
    QMdiArea* mdiArea_;
    platform::qt::MessageMap* messages_;
    std::unique_ptr<CChartCatalogue> catalogue_;
    CMagVar magVar_;
    CMagHdgDevnGraph deviationTable_;
};
