#pragma once
// For tests that use the program as a new user does on the demo data: a drive C: of their own
// holding the demo's chart where tools/install-demo.sh puts it, a window profile of their own,
// recorded message boxes, no serial ports, the UDP input on the loopback, and the main frame
// started in the simulation configuration (the built-in tides) and shown.
#include "app/AppTestSupport.h"
#include "app/CommandRules.h"
#include "app/MainFrame.h"
#include "chartview/QuorlView.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/DelimitedText.h"
#include "foundation/ProgramOptions.h"
#include "foundation/RegisteredMessages.h"
#include "instruments/ReceiveBuffer.h"
#include "platform/qt/MessagePosting.h"
#include "instruments/InputTestSupport.h"
#include "outside/notifex/RecordingSink.h"
#include "platform/qt/Text1252.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSettings>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct DemoFrame {
    TestSettingsDrive settings;
    QSettings profile{platform::qt::FromFileName((settings.drive.path() / "profile.ini").string()), QSettings::IniFormat};
    notifex::RecordingSink sink;
    input_test::FakeSerialSystem serial;
    ProgramOptionsDef savedOptions = ProgramOptions;
    std::unique_ptr<CMainFrame> frame;

    // chartSet: "MILFORD" or "SOLENT".
    explicit DemoFrame(const std::string& chartSet = "MILFORD")
    {
        ProgramOptions = ProgramOptionsDef{};
        ProgramOptions.CheckComPortsAtStart = false;
        EXPECT_TRUE(SaveProgramOptions());
        EXPECT_TRUE(UseLoopbackUdpPort(0));
        const std::filesystem::path chart =
            settings.drive.path() / "MyCharts" / "Charts" / chartSet / (chartSet + "-0.GTX");
        std::filesystem::create_directories(chart.parent_path());
        std::filesystem::copy_file(std::string(QUORL_SOURCE_DIR) + "/tools/demo-chart/" + chartSet + "-0.GTX", chart);
        CQuorlView::UseForChartWindows();  // as the program's start does
        frame = std::make_unique<CMainFrame>(nullptr, &profile);
        frame->SetSerialSystem(&serial);
        EXPECT_EQ(frame->StartUp(StartConfiguration::Simulation), 1);
        sink.boxes.clear();
    }
    ~DemoFrame()
    {
        frame->StopEverything();
        frame.reset();
        ProgramOptions = savedOptions;
    }
    CMainFrame& operator*() { return *frame; }
    CMainFrame* operator->() { return frame.get(); }
};

// The menu item of a command (a tool bar may hold a button of the same number).
inline QAction* MenuItemOf(CMainFrame& frame, int command)
{
    for (QAction* action : frame.findChildren<QAction*>(QStringLiteral("ID_%1").arg(command)))
        if (qobject_cast<QMenu*>(action->parent())) return action;
    for (QAction* action : frame.findChildren<QAction*>())
        if (qobject_cast<QMenu*>(action->parent()) && action->data().toInt() == command) return action;
    return nullptr;
}

// Every command item of the frame's menus, each menu opened (its items updated) as the user
// opens it.
inline std::vector<QAction*> MenuCommandItems(CMainFrame& frame)
{
    std::vector<QAction*> items;
    std::function<void(QMenu*)> collect = [&](QMenu* menu) {
        emit menu->aboutToShow();
        for (QAction* action : menu->actions()) {
            if (action->menu())
                collect(action->menu());
            else if (!action->isSeparator())
                items.push_back(action);
        }
    };
    for (QAction* top : frame.menuBar()->actions())
        if (top->menu()) collect(top->menu());
    return items;
}

// Chooses a command as the user does: its menus open (and update their items), then the item
// is chosen when it is enabled. False when there is no such item or it is disabled.
inline bool ChooseMenuCommand(CMainFrame& frame, int command)
{
    QAction* item = MenuItemOf(frame, command);
    if (!item) return false;
    std::vector<QMenu*> chain;
    for (auto* menu = qobject_cast<QMenu*>(item->parent()); menu; menu = qobject_cast<QMenu*>(menu->parent()))
        chain.insert(chain.begin(), menu);
    for (QMenu* menu : chain) emit menu->aboutToShow();
    if (!item->isEnabled()) return false;
    item->trigger();
    return true;
}

// A double click as the mouse gives it: press, release, double click, release.
inline void DoubleClick(QWidget* widget, const QPoint& at)
{
    const QPointF local(at), global(widget->mapToGlobal(at));
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, local, global, Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

// Makes tide port `index` current as the user does: a double click on its row of the Tide
// Listing (Tide menu), then the listing closed. False when the listing or the row was not there.
inline bool ChooseTidePortInListing(CMainFrame& frame, int index)
{
    bool chosen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("Ports"));
        if (QTableWidgetItem* item = table ? table->item(index, 0) : nullptr) {
            table->scrollToItem(item);
            DoubleClick(table->viewport(), table->visualItemRect(item).center());
            chosen = true;
        }
        dialog->reject();
    });
    return ChooseMenuCommand(frame, menurules::kTideListing) && chosen;
}

// NMEA sentence bodies (without checksum) arriving from the network input, as the demo feed
// sends them, then the frame's once-a-second clock.
inline void ReceiveSentences(CMainFrame& frame, const std::vector<std::string>& bodies)
{
    constexpr std::uint16_t kNetworkInput = 3;
    auto buffer = std::make_shared<CReceiveBuffer>();
    for (std::string body : bodies) {
        AppendNmeaChecksum(body);
        buffer->Write(body);
    }
    platform::qt::SendRegisteredMessage(&frame, UM_RECEIVE_DATA, kNetworkInput, 0, std::any(ReceiveBufferPtr(buffer)));
    frame.OnTimer(CMainFrame::kClockTimer);
}
