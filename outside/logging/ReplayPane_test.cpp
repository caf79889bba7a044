/*
 * Runs the pane from end to end: the recorder writes a real file, the pane's own timer plays it
 * through the event loop, and a message map on the receiver collects the payloads for comparison.
 */
#include "outside/logging/ReplayPane.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "foundation/DelimitedText.h"
#include "foundation/RegisteredMessages.h"
#include "platform/qt/MessagePosting.h"
#include "recorders/RawLog.h"
#include "tests/support/TestSupport.h"

namespace {

// A raw log written by the recorder is posted back line by line, in the same order.
TEST(ReplayPane, PostsTheLoggedSentencesInOrder)
{
    quorl::test::TempDir dir;
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", dir.path().c_str()};
    CRawLog log;
    log.SetFolder(dir.folder());
    log.SetLogging(true);
    std::vector<std::string> sent;
    for (int i = 0; i < 25; ++i) {
        std::string line = "$HEHDT," + std::to_string(i) + ".0,T";
        AppendNmeaChecksum(line);
        // Drops the last two characters, leaving the form in which the replay is expected to
        // return the line.
        line.resize(line.size() - 2);
        ASSERT_TRUE(log.WriteLine(line));
        sent.push_back(line);
    }

    QObject receiver;
    std::vector<std::string> received;
    auto* map = new platform::qt::MessageMap(&receiver);
    map->On(UM_REPLAY, [&](const platform::RegisteredMessage& m) -> std::intptr_t {
        // The pointer form of any_cast gives null for another payload type instead of throwing.
        // The $GPZDA lines are left out because the test did not send them.
        if (const auto* line = std::any_cast<std::string>(&m.payload); line && !line->starts_with("$GPZDA,"))
            received.push_back(*line);
        return 0;
    });
    // Declared after the receiver, so it is destroyed first, as the pane requires.
    CReplayPane pane(&receiver);
    EXPECT_FALSE(pane.LoadFile(dir.folder() + "missing.LOG"));
    ASSERT_TRUE(pane.LoadFile(log.GetFilePath()));
    pane.Play();
    EXPECT_TRUE(pane.GetSlowReplay());
    // All lines share one time tag, so they are due at once; wait for their arrival.
    QElapsedTimer waited;
    waited.start();
    // Ends at 25 lines or after ten seconds, so a lost line fails the comparison below instead of
    // hanging the test.
    while (received.size() < sent.size() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(received, sent);
    EXPECT_TRUE(pane.Player().AtEnd());
    pane.Restart();
    EXPECT_EQ(pane.Player().Position(), 0u);
    EXPECT_FALSE(pane.GetSlowReplay());
}

}  // namespace
