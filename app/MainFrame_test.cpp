#include "app/MainFrame.h"
#include "foundation/RegisteredMessages.h"
#include "outside/notifex/RecordingSink.h"
#include "tests/support/TestSupport.h"

#include <QMdiArea>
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
