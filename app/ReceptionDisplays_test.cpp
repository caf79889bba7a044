// What received data and the AIS library's safety-message window change on screen: the chart
// outlines give way to the chart's notices, and a sent safety message goes out and shows.
#include "app/AisTestSentences.h"
#include "app/CommandRules.h"
#include "app/DemoFrameTestSupport.h"
#include "app/FrameChartViewLinks.h"
#include "app/FrameStartTest.h"
#include "charts/qt/ChartLayers.h"
#include "outside/aislib/SafetyMessagePane.h"
#include "platform/qt/MessagePosting.h"
#include "tests/support/EventWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QPainter>

namespace {

// Counts the passes that draw the chart's notices, drawing them as before.
class ChartNoticeCounter {
public:
    // The hook already in place is kept before Connect installs the counting one, which calls it
    // on each pass; taken afterwards, it would be the counter's own.
    ChartNoticeCounter() : before_(ChartLayers().Hook(ChartLayer::ChartNotices))
    {
        ChartLayers().Connect(ChartLayer::ChartNotices, [this](ChartLayerPass& pass) {
            ++drawn;
            return before_ ? before_(pass) : 1;
        });
    }
    // The installed hook captures this, so it must be gone before the counter is; the earlier hook
    // goes back, or the layer is left without one.
    ~ChartNoticeCounter()
    {
        if (before_)
            ChartLayers().Connect(ChartLayer::ChartNotices, before_);
        else
            ChartLayers().Disconnect(ChartLayer::ChartNotices);
    }
    int drawn = 0;

private:
    ChartLayerHook before_;
};

// Draws into an off-screen picture of the view's size, so the layers have been drawn when this
// returns and the counter can be read at once.
void Paint(CQuorlView& view)
{
    QImage picture(view.size(), QImage::Format_RGB32);
    QPainter painter(&picture);
    view.DrawLayers(painter);
}

}  // namespace

TEST(ReceptionDisplays, ReceivedDataSwitchesTheChartOutlinesOffSoThatTheChartsNoticesShow)
{
    DemoFrame frame("SOLENT");
    ConnectFrameChartViewLinks(*frame);  // as the program's start does
    auto* view = qobject_cast<CQuorlView*>(frame->GetLastChartView());
    ASSERT_NE(view, nullptr);
    QAction* button = frame->FindCommand(menurules::kChartBoundaries);
    ASSERT_NE(button, nullptr);
    // The skipper switched the outlines on in harbour.
    if (button->isChecked())
        button->trigger();
    // The button is unchecked here whichever way it started, so this trigger always switches the
    // outlines on.
    button->trigger();
    ASSERT_EQ(frame->GetChartBoundary()->m_showRaster, 1);
    ASSERT_TRUE(button->isChecked());

    ChartNoticeCounter notices;
    Paint(*view);
    EXPECT_EQ(notices.drawn, 0) << "the chart's notices are drawn only without the outlines";

    ReceiveSentences(*frame, {"$GPRMC,120000.00,A,5042.000,N,00130.000,W,5.0,90.0,010126,,,A"});
    EXPECT_EQ(frame->GetChartBoundary()->m_showRaster, 0);
    EXPECT_FALSE(button->isChecked());
    Paint(*view);
    // The first paint left the count at 0, so 1 means that this second paint alone drew the
    // notices, and drew them once.
    EXPECT_EQ(notices.drawn, 1);
}

class SafetyMessageSendTest : public FrameStartTest {};

TEST_F(SafetyMessageSendTest, APostedSafetyMessageGoesToTheLastAisPortAndShowsInThePane)
{
    auto transponder = serial.Add("/dev/fake-ais");
    transponder->anyRate = true;
    input_test::WritePortFile(1, "/dev/fake-ais", 38400, true);
    auto frame = MakeFrame();
    ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);

    // The transponder is heard on its port.
    transponder->Send(AisPositionSentence(235000001, 50.7, -1.5) + "\r\n");
    // The message posted below names no port, so the frame must have noted port 1 as the last AIS
    // port before it is posted.
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->GetLastAisPort() == 1; }));

    SafetyMessageDef message;
    message.reserved = true;
    message.messageType = 14;
    message.sourceMmsi = 235000002;
    message.text = "VESSEL AGROUND OFF HURST";
    message.sentence = "!AIBBM,1,1,0,0,14,@4PD<8@8D1@D5B4D,0*00\r\n";
    ASSERT_TRUE(platform::qt::PostRegisteredMessage(frame.get(), UM_SEND_MESSAGE, 0, 0, std::any(message)));

    // The message is posted, not sent, so it is handled only once events are processed. Each poll
    // takes the lock afresh and releases it on return, leaving the port free to add to fromPort in
    // between.
    ASSERT_TRUE(ProcessEventsUntil([&] {
        std::lock_guard lock(transponder->lock);
        return transponder->fromPort.find(message.sentence) != std::string::npos;
    }));
    auto* pane = frame->findChild<CSafetyMessagePane*>();
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->isVisible());
    EXPECT_NE(pane->Text().toStdString().find("VESSEL AGROUND OFF HURST"), std::string::npos)
        << pane->Text().toStdString();
    frame->StopEverything();
}
