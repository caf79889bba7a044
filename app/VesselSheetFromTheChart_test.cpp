// The vessel's property sheet opened from a chart window (a right click on the vessel, "Vessel
// Properties") keeps what its OK accepts as the Vessel menu's does: the next start shows it,
// and a file that cannot be written is said once, by its name and the system's reason.
#include "app/ChildFrame.h"
#include "app/DialogFieldsForTests.h"
#include "app/FrameChartViewLinks.h"
#include "app/MainFrame.h"
#include "app/PlacedChartFrameTest.h"
#include "app/SentenceDispatch.h"
#include "chartview/ContextMenus.h"
#include "chartview/QuorlView.h"
#include "foundation/ConfigFile.h"
#include "instruments/Gps.h"
#include "instruments/Target.h"
#include "instruments/Vessel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using dialog_test::Fields;

class VesselSheetFromTheChartTest : public PlacedChartFrameTest {
protected:
    void SetUp() override
    {
        PlacedChartFrameTest::SetUp();
        // The vessel's menu answered with its first item, "Vessel Properties".
        CQuorlView::SetContextMenuRunner([](const CContextMenu& menu, QWidget*) { return menu.Has(1) ? 1 : 0; });
    }
    void TearDown() override
    {
        CQuorlView::SetContextMenuRunner(nullptr);
        PlacedChartFrameTest::TearDown();
    }
    // A frame started as the program starts, shown with the chart's window and the vessel at
    // its point (200, 200).
    std::unique_ptr<CMainFrame> Started()
    {
        auto frame = MakeFrame();
        // As the application connects its frame to the chart windows.
        ConnectFrameChartViewLinks(*frame);
        frame->resize(1000, 800);
        frame->show();
        EXPECT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
        if (!frame->GetActiveChartFrame())
            frame->OpenStartCharts();
        QCoreApplication::processEvents();
        frame->GetVessel()->active = true;
        // The chart kept still under the vessel; what the start read is kept for the check.
        startRecentres_ = frame->GetVessel()->recentreVesselOnScreen;
        frame->GetVessel()->recentreVesselOnScreen = false;
        CQuorlView& view = *frame->GetActiveChartFrame()->GetQuorlView();
        tagXY at{};
        EXPECT_TRUE(view.PositionAt(kVessel, at, true));
        frame->GetGps()->SetFix(at.y, at.x, 0.0, 1, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0);
        frame->GetSentenceDispatch()->ProcessNewPosition();
        QCoreApplication::processEvents();
        return frame;
    }
    // A right click on the vessel, its sheet answered by `answer`; false when it did not open.
    static bool OnTheVessel(CMainFrame& frame, const std::function<void(QDialog&)>& answer)
    {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // The vessel's sheet, not a window another menu item opens.
            if (!dialog || dialog->windowTitle() != QStringLiteral("Vessel Properties")) {
                if (dialog) dialog->reject();
                return;
            }
            shown = true;
            answer(*dialog);
        });
        QWidget& view = *frame.GetActiveChartFrame()->GetQuorlView();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(kVessel), view.mapToGlobal(QPointF(kVessel)),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &press);
        return shown;
    }
    static constexpr QPoint kVessel{200, 200};
    bool startRecentres_ = false;
};

}  // namespace

TEST_F(VesselSheetFromTheChartTest, WhatOkAcceptsIsWhatTheNextStartShowsAndAFailedSaveIsSaidByItsFile)
{
    const std::string vesselFile = CConfigFile().MakeFilePath(CTarget::kSettingsName);
    Fields before, shown;
    {
        auto frame = Started();
        // First with a folder where the vessel's file goes.
        std::filesystem::create_directories(vesselFile);
        sink.boxes.clear();
        ASSERT_TRUE(OnTheVessel(*frame, [](QDialog& dialog) { dialog.accept(); }));
        std::filesystem::remove_all(vesselFile);
        std::string all;
        for (const notifex::Box& box : sink.boxes) all += box.text + "\n";
        ASSERT_EQ(sink.boxes.size(), 1u) << all;
        EXPECT_EQ(all.rfind("The vessel settings could not be saved:", 0), 0u) << all;
        EXPECT_NE(all.find("\"" + vesselFile + "\": a folder stands where the file goes."), std::string::npos) << all;

        // Then written: every field changed.
        sink.boxes.clear();
        ASSERT_TRUE(OnTheVessel(*frame, [&](QDialog& dialog) {
            before = dialog_test::FieldsOf(dialog);
            dialog_test::ChangeEveryField(dialog);
            shown = dialog_test::FieldsOf(dialog);
            dialog.accept();
        }));
        EXPECT_TRUE(sink.boxes.empty());
        frame->StopEverything();
    }
    ASSERT_FALSE(shown.empty());
    for (const auto& [name, value] : shown) EXPECT_NE(before[name], value) << name;
    // The vessel is switched on at every start in GPS mode, whatever its file holds.
    shown.erase("QCheckBox Active");

    auto next = Started();
    Fields read;
    ASSERT_TRUE(OnTheVessel(*next, [&](QDialog& dialog) {
        read = dialog_test::FieldsOf(dialog);
        dialog.reject();
    }));
    read.erase("QCheckBox Active");
    read["QCheckBox Recentre Vessel On Screen"] = startRecentres_ ? "ticked" : "unticked";
    EXPECT_EQ(read, shown) << "read:\n" << dialog_test::Listed(read) << "shown:\n" << dialog_test::Listed(shown);
    next->StopEverything();
}
