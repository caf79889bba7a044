// A KMZ archive within every bound, read by a process that cannot have the memory its objects
// take (its address space limited, as on a machine with little free): the archive is refused
// by its name like any other, and the program goes on. Read in a child process, so that a
// reader that ends the process ends only the child.
#include "overlays/Kml.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/support/TestSupport.h"

using quorl::test::TempDir;

namespace {

// The process's address space in bytes ("VmSize").
std::uint64_t AddressSpace()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0)
            return std::stoull(line.substr(7)) * 1024;
    return 0;
}

// An archive of the shortest point placemarks, some 30 MB of document keeping some 35 MB.
bool WriteArchive(const std::string& folder, const std::string& archive)
{
    {
        std::ofstream out(folder + "doc.kml", std::ios::binary);
        out << "<?xml version=\"1.0\"?><kml><Document>";
        const std::string placemark = "<Placemark><Point><coordinates>0,0</coordinates></Point></Placemark>";
        std::string block;
        for (int i = 0; i < 1000; ++i)
            block += placemark;
        for (int i = 0; i < 450; ++i)
            out << block;
        out << "</Document></kml>";
        if (!out)
            return false;
    }
    const std::string command = "python3 -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[2],'w',zipfile.ZIP_DEFLATED); "
                                "z.write(sys.argv[1],'doc.kml'); z.close()\" '" +
                                folder + "doc.kml' '" + archive + "'";
    return std::system(command.c_str()) == 0;
}

}  // namespace

TEST(KmlUnderAMemoryLimit, AnArchiveWhoseObjectsCannotBeHadIsRefusedAndTheProgramGoesOn)
{
    TempDir dir;
    const std::string archive = dir.folder() + "Cables.kmz";
    ASSERT_TRUE(WriteArchive(dir.folder(), archive));

    // Read first without a limit: the archive is sound.
    {
        CKML kml;
        ASSERT_TRUE(kml.Read(archive));
        ASSERT_EQ(kml.points.size(), 450000u);
    }

    // Address space beyond what the process has, from less than the objects take to more than
    // the reading needs: the archive is read whole or refused for its memory, never the end of
    // the process.
    for (const std::uint64_t headroomMiB : {8, 16, 32, 48, 64, 96, 128}) {
        SCOPED_TRACE(std::to_string(headroomMiB) + " MiB");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) [&]() noexcept {
            // As in the program, an exception that escapes the reader ends the process.
            const std::uint64_t most = AddressSpace() + (headroomMiB << 20);
            const rlimit limit{most, most};
            if (::setrlimit(RLIMIT_AS, &limit) != 0)
                ::_exit(2);
            CKML kml;
            const bool read = kml.Read(archive);
            const std::string said =
                "The KMZ archive \"" + archive + "\" is not shown: these entries cannot be read:\nThe entry \"doc.kml\" "
                "needs more memory than the program can have.";
            const std::string whole = "The KMZ archive \"" + archive +
                                      "\" is not shown: reading it needs more memory than the program can have.";
            const bool refused = !read && !kml.HasObjects() && kml.pastBound && (kml.refusals == said || kml.refusals == whole);
            const bool whole_read = read && kml.points.size() == 450000 && kml.refusals.empty();
            if (!refused && !whole_read)
                std::fprintf(stderr, "read %d, %zu points, said: %s\n", read ? 1 : 0, kml.points.size(), kml.refusals.c_str());
            ::_exit(refused || whole_read ? 0 : 1);
        }();
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_FALSE(WIFSIGNALED(status)) << "the reader ended the program with signal " << WTERMSIG(status);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the archive was neither read whole nor refused for its memory";
    }
}
