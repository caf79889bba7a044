// Waypoints > Export Database To GPS over a real serial device: a socat pseudo-terminal pair,
// the GPS's port closed before the command, opened for the upload and closed again after.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "app/ObjectCommands.h"
#include "controls/TestSettingsDrive.h"
#include "instruments/ComArray.h"
#include "instruments/ComPort.h"
#include "instruments/Gps.h"
#include "instruments/InputTestSupport.h"
#include "instruments/ReceiverUpload.h"
#include "instruments/qt/InputQtTestSupport.h"
#include "outside/notifex/RecordingSink.h"
#include "platform/Messages.h"
#include "routes/ActivationTestFakes.h"
#include "routes/WaypointList.h"

namespace {

// Exports waypoints through a pair of linked pseudo-terminals: the program's serial port is one
// end and the test reads the other as the GPS would. Each test writes the port's settings file,
// opens the port array from it, builds a waypoint list and runs the export command. The bytes
// heard at the far end, the returned result and the recorded message boxes then show what
// happened. The settings file must be written before OpenPorts, and the far end is opened before
// the export.
class QuietFrame : public platform::MessagePort {
public:
    // No window exists here to receive the readers' messages, so each is dropped and reported as
    // posted.
    bool Post(platform::RegisteredMessage) override { return true; }
};

// Everything the far end heard within the time given.
std::string ReadAll(int fd, int waitMs)
{
    std::string heard;
    char bytes[512];
    // Counts polls of 20 ms, not time on a clock: 1000 gives 50 polls and so at most 50 reads of
    // 512 bytes. A poll that finds data returns early but still counts as 20, so the loop can end
    // before waitMs has passed.
    for (int waited = 0; waited < waitMs; waited += 20) {
        pollfd p{fd, POLLIN, 0};
        // Zero is a poll that timed out and a negative value a failed one; both use up a turn and
        // the wait goes on.
        if (::poll(&p, 1, 20) <= 0) continue;
        const ssize_t n = ::read(fd, bytes, sizeof bytes);
        if (n > 0) heard.append(bytes, static_cast<std::size_t>(n));
    }
    return heard;
}

TEST(GpsExportPty, ClosedGpsPortIsOpenedForTheUploadAndClosedAfter)
{
    TestSettingsDrive drive;
    quorl::test::TempDir ptys;
    const std::string program = ptys.folder() + "program", receiver = ptys.folder() + "receiver";
    input_test::SocatPair cable(program, receiver);
    // The test needs the external socat program to make the pair, so a machine without it skips
    // the test.
    if (!cable.Running())
        GTEST_SKIP() << "socat is not available";
    input_test::WritePortFile(4, program, 4800, false);
    QuietFrame frame;
    input_test::PtyOnlySerialSystem system;
    CComArray ports;
    ports.OpenPorts(&frame, &system, true);
    ports.StartReaders();
    ComDef* port = ports.FindPort(4);
    ASSERT_NE(port, nullptr);
    // The port is known to the array but closed, which is the state the upload has to start from
    // and return to.
    ASSERT_FALSE(port->IsOpen());
    // O_NOCTTY keeps the pseudo-terminal from becoming the test process's controlling terminal.
    const int fd = ::open(receiver.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);

    notifex::RecordingSink sink;
    CWaypointList list;
    list.name = "WDB1";
    list.Add(activation_test::At("NAB", 50.6678, -1.0951));
    list.Add(activation_test::At("Bembridge", 50.6934, -1.0527));
    CGps gps;
    gps.m_portNo = 4;
    gps.m_outputMode = upload::kStandard;
    EXPECT_EQ(objcommands::ExportWaypointsToGps(list, ports, gps), upload::kDone);
    const std::string heard = ReadAll(fd, 1000);
    EXPECT_NE(heard.find("NAB"), std::string::npos) << heard;
    EXPECT_NE(heard.find("Bembridge"), std::string::npos) << heard;
    // The waypoints must go out in list order.
    EXPECT_LT(heard.find("NAB"), heard.find("Bembridge"));
    EXPECT_TRUE(sink.boxes.empty());
    EXPECT_FALSE(port->m_status);

    // Another port number: nothing goes anywhere and the failure is said once.
    gps.m_portNo = 9;
    EXPECT_EQ(objcommands::ExportWaypointsToGps(list, ports, gps), upload::kNoPort);
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].text, "There is a communications problem with the GPS.\nPlease check your interface cable "
                                  "and port settings, before trying again.");
    // The far end is still open, so a stray upload to the first port would be heard in these ten
    // polls.
    EXPECT_TRUE(ReadAll(fd, 200).empty());
    ::close(fd);
    ports.RemoveAll();
}

// Waypoints > Add Waypoint > By Mouse adds the waypoint that follows the mouse until a click
// places it; an upload made while it follows sends the placed waypoints and not it.
TEST(GpsExportPty, TheWaypointFollowingTheMouseIsNotSent)
{
    TestSettingsDrive drive;
    quorl::test::TempDir ptys;
    const std::string program = ptys.folder() + "program", receiver = ptys.folder() + "receiver";
    input_test::SocatPair cable(program, receiver);
    ASSERT_TRUE(cable.Running()) << "socat is not available";
    input_test::WritePortFile(4, program, 4800, false);
    QuietFrame frame;
    input_test::PtyOnlySerialSystem system;
    CComArray ports;
    ports.OpenPorts(&frame, &system, true);
    ports.StartReaders();
    const int fd = ::open(receiver.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);

    notifex::RecordingSink sink;
    CWaypointList list;
    list.name = "WDB1";
    list.Add(activation_test::At("NAB", 50.6678, -1.0951));
    list.Add(activation_test::At("Bembridge", 50.6934, -1.0527));
    ASSERT_TRUE(objcommands::AddWaypointForMouse(list));
    // GetAt counts from 1, so after two added waypoints the follower is number 3. Its name is
    // chosen by the command, so it is read back for the search below.
    const std::string follower = list.GetAt(3)->name;
    // Gives the follower an ordinary position, so that it cannot be left out merely for lacking
    // one.
    list.GetAt(3)->position = activation_test::At("", 50.7, -1.2).position;  // where the mouse rests
    CGps gps;
    gps.m_portNo = 4;
    gps.m_outputMode = upload::kStandard;
    EXPECT_EQ(objcommands::ExportWaypointsToGps(list, ports, gps), upload::kDone);
    const std::string heard = ReadAll(fd, 1000);
    EXPECT_NE(heard.find("NAB"), std::string::npos) << heard;
    EXPECT_NE(heard.find("Bembridge"), std::string::npos) << heard;
    EXPECT_EQ(heard.find(follower), std::string::npos) << heard;
    // Leaving it out of the upload must not take it out of the list: two placed waypoints and the
    // follower make 3.
    EXPECT_EQ(list.GetCount(), 3) << "the follower stays on the chart";
    ::close(fd);
    ports.RemoveAll();
}

}  // namespace
