#pragma once
// The program's main window: a frame titled "Quorl" around a tabbed MDI area that holds the
// chart windows. It answers the identify question of a second start with the identify
// message's own number.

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

    QMdiArea* MdiArea() const { return mdiArea_; }
    platform::qt::MessageMap& Messages() const { return *messages_; }

    // UWM_QUORL_IDENTIFY_WINDOW: ignores both parameters and answers with the message's number.
    std::intptr_t OnIdentifyWindow(const platform::RegisteredMessage& message);

private:
    QMdiArea* mdiArea_;
    platform::qt::MessageMap* messages_;
    std::unique_ptr<CChartCatalogue> catalogue_;
};
