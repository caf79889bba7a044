// A GPX file within every bound whose content needs more memory than the process can have: the
// reader refuses it, naming the file, as it refuses any other, and the program goes on. Each
// file is read in a child process whose address space is held to a little more than it has
// when it begins to read.
#include "overlays/Gpx.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "controls/TestSettingsDrive.h"

namespace {

// The process's address space now, in bytes (0 when it cannot be told).
std::uint64_t AddressSpaceBytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0)
            return std::strtoull(line.c_str() + 7, nullptr, 10) * 1024;
    return 0;
}

// What the child tells its parent by its exit status.
enum Outcome { kRefusedForMemory = 0, kRead = 1, kOtherError = 2, kNoLimit = 3, kEscaped = 4 };

class GpxUnderAddressSpaceLimit : public ::testing::Test, protected TestSettingsDrive {};

}  // namespace

TEST_F(GpxUnderAddressSpaceLimit, AFileWhoseContentCannotBeHadIsRefusedByNameAndTheProgramGoesOn)
{
    struct Case {
        const char* what;
        const char* head;
        const char* unit;
        std::size_t count;
        const char* tail;
    } cases[] = {
        {"a track log", "<gpx><trk><trkseg>\n", "<trkpt lat=\"50.1234567\" lon=\"-1.1234567\"/>\n", 1'000'000,
         "</trkseg></trk></gpx>\n"},
        {"waypoints", "<gpx>\n", "<wpt lat=\"50.1234567\" lon=\"-1.1234567\"><name>A mark of a long name</name></wpt>\n",
         500'000, "</gpx>\n"},
        {"routes of a point each", "<gpx>\n", "<rte><name>A route of a long name</name><rtept lat=\"1\" lon=\"2\"/></rte>\n",
         500'000, "</gpx>\n"},
    };
    constexpr std::uint64_t kRoom = std::uint64_t{48} << 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = drive.folder() + "Large.gpx";
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << c.head;
            for (std::size_t i = 0; i < c.count; ++i)
                out << c.unit;
            out << c.tail;
            ASSERT_TRUE(out.good());
        }
        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // An exception that leaves the reader ends the program in its command handler.
            int outcome = kEscaped;
            try {
                CGPX gpx;
                const std::uint64_t now = AddressSpaceBytes();
                const rlimit limit{now + kRoom, now + kRoom};
                if (now == 0 || setrlimit(RLIMIT_AS, &limit) != 0)
                    _exit(kNoLimit);
                if (gpx.Read(path))
                    outcome = kRead;
                else
                    outcome = gpx.GetError().rfind(path + ": there is not memory enough to read it", 0) == 0
                                  ? kRefusedForMemory
                                  : kOtherError;
            } catch (...) {
            }
            _exit(outcome);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), kRefusedForMemory);
    }
}
