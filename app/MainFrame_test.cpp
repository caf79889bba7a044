#include "app/MainFrame.h"
#include "foundation/RegisteredMessages.h"

#include <QMdiArea>
#include <QPixmap>
#include <gtest/gtest.h>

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
