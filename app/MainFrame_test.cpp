#include "app/MainFrame.h"
#include "controls/DockablePane.h"
#include "foundation/RegisteredMessages.h"
#include "outside/notifex/RecordingSink.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QMdiArea>
#include <QSettings>
#include <QPixmap>
#include <gtest/gtest.h>

#include <filesystem>

TEST(MainFrame, StartsOffscreenAndGrabsToAnImageOfItsSize)
{
    CMainFrame frame;
    frame.resize(800, 600);
    frame.show();
    EXPECT_EQ(frame.windowTitle(), "Quorl");
    ASSERT_NE(frame.MdiArea(), nullptr);
    EXPECT_EQ(frame.MdiArea()->viewMode(), QMdiArea::TabbedView);
    EXPECT_TRUE(frame.MdiArea()->subWindowList().isEmpty());

    const QImage image = frame.grab().toImage();
    EXPECT_EQ(image.size() / image.devicePixelRatio(), QSize(800, 600));
    EXPECT_FALSE(image.isNull());
}

TEST(MainFrame, AnswersTheIdentifyQuestionWithTheMessagesOwnNumber)
{
    CMainFrame frame;
    EXPECT_EQ(platform::qt::SendRegisteredMessage(&frame, UWM_QUORL_IDENTIFY_WINDOW),
              std::intptr_t(UWM_QUORL_IDENTIFY_WINDOW));
}

// The frame loads the magnetic variation and the deviation card of the data folder when it is
// made, and says so when the coefficient file is damaged.
TEST(MainFrame, LoadsTheMagneticVariationAndTheDeviationCard)
{
    quorl::test::TempDir drive;
    quorl::test::ScopedEnv c("QUORL_DRIVE_C", drive.path().c_str());
    quorl::test::ScopedEnv d("QUORL_DRIVE_D", nullptr);
    quorl::test::ScopedEnv e("QUORL_DRIVE_E", nullptr);
    const std::filesystem::path folder = drive.path() / "MyData" / "Magnetic Variation";
    std::filesystem::create_directories(folder);
    const std::string coefficients = quorl::test::ReadFileBytes(quorl::test::SharedDataPath("igrf/IGRF13.COF"));
    ASSERT_TRUE(quorl::test::WriteFileBytes(folder / "IGRF13.COF", coefficients));
    ASSERT_TRUE(quorl::test::WriteFileBytes(folder / "DEVN.DAT", "1.5\r\n2.5\r\n"));
    {
        notifex::RecordingSink sink;
        CMainFrame frame;
        EXPECT_TRUE(frame.GetMagVar()->HasModels());
        EXPECT_EQ(frame.GetMagVar()->m_modelName, "IGRF13");
        EXPECT_EQ(frame.GetDeviationTable()->m_deviation[1], 2.5);
        EXPECT_EQ(frame.GetDeviationTable()->m_deviation[36], 1.5);
        EXPECT_TRUE(sink.boxes.empty());
    }
    ASSERT_TRUE(quorl::test::WriteFileBytes(folder / "IGRF13.COF", coefficients.substr(0, 1000)));
    notifex::RecordingSink sink;
    CMainFrame frame;
    EXPECT_FALSE(frame.GetMagVar()->HasModels());
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_NE(sink.boxes[0].text.find("IGRF13.COF"), std::string::npos) << sink.boxes[0].text;
}

namespace {

// A pane that takes no other pane into its tab group, whatever it is.
class SolitaryPane : public CMyDockablePane {
public:
    bool CanAcceptPane(const QWidget*) const override { return false; }
};

QDockWidget* OutsidePane(CMainFrame& frame, const QString& title)
{
    auto* pane = new QDockWidget(title, &frame);
    pane->setObjectName(title);
    frame.addDockWidget(Qt::RightDockWidgetArea, pane);
    return pane;
}

}  // namespace

TEST(MainFrame, ATabGroupKeepsOnlyPanesItsDockablePanesAccept)
{
    quorl::test::TempDir dir;
    QSettings profile(QString::fromStdString((dir.path() / "profile.ini").string()), QSettings::IniFormat);
    CMainFrame frame;
    frame.show();
    auto* console = new CMyDockablePane;
    ASSERT_TRUE(console->CreatePane(&frame, 301, QStringLiteral("Console"), &profile));
    auto* solitary = new SolitaryPane;
    ASSERT_TRUE(solitary->CreatePane(&frame, 302, QStringLiteral("Solitary"), &profile));
    console->show();
    solitary->show();
    QDockWidget* ais = OutsidePane(frame, QStringLiteral("AIS"));
    QDockWidget* tides = OutsidePane(frame, QStringLiteral("Tides"));
    QCoreApplication::processEvents();

    // Dropped onto a docked pane of the program that accepts it: the group keeps it.
    frame.tabifyDockWidget(console, ais);
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.tabifiedDockWidgets(ais), QList<QDockWidget*>{console});

    // Dropped onto a pane that refuses: the frame takes it out of the group again, and it
    // stays docked and shown in the same area.
    frame.tabifyDockWidget(solitary, tides);
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame.tabifiedDockWidgets(tides).isEmpty());
    EXPECT_TRUE(frame.tabifiedDockWidgets(solitary).isEmpty());
    EXPECT_EQ(frame.dockWidgetArea(tides), Qt::RightDockWidgetArea);
    EXPECT_FALSE(tides->isFloating());
    EXPECT_TRUE(tides->isVisible());

    // The frame's own docking asks first and changes nothing when refused.
    EXPECT_FALSE(DockPaneOnto(&frame, solitary, tides));
    EXPECT_TRUE(frame.tabifiedDockWidgets(tides).isEmpty());
    // A pane of the program floating on its own takes no other pane.
    console->setFloating(true);
    EXPECT_FALSE(DockPaneOnto(&frame, console, tides));
    EXPECT_TRUE(frame.tabifiedDockWidgets(tides).isEmpty());
}
