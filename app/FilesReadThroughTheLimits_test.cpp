// Every file the program reads from its folders as it starts on the demo data and closes goes
// through the one reader that checks its size first (foundation/FileReadLimit.h). The kernel
// says which files were read (inotify on every folder of the drive, of the chart folders and
// of the home folder, where the profile is); the reader says which it opened; a file read
// past the reader fails the test by name, so that a reader added later cannot leave the
// limits behind unnoticed.
#include "app/AppTestSupport.h"
#include "app/Profile.h"
#include "app/QuorlApp.h"
#include "foundation/DataFolders.h"
#include "foundation/FileReadLimit.h"
#include "outside/notifex/RecordingSink.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>


namespace fs = std::filesystem;

namespace {

std::string Canonical(const std::string& path)
{
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(path, error);
    return (error ? fs::path(path) : canonical).lexically_normal().string();
}

// The files the one reader opened.
std::mutex gOpenedLock;
std::set<std::string> gOpened;
void NoteOpened(const std::string& path)
{
    const std::string canonical = Canonical(path);
    std::lock_guard<std::mutex> lock(gOpenedLock);
    gOpened.insert(canonical);
}

// The files the kernel saw read below a folder, folders made meanwhile included.
class FilesRead {
public:
    explicit FilesRead(const std::vector<fs::path>& roots) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        for (const fs::path& root : roots)
            Watch(root);
    }
    ~FilesRead() { ::close(fd_); }

    bool Valid() const { return fd_ >= 0; }
    bool overflowed = false;

    // Takes in what the kernel has queued.
    std::set<std::string> Take()
    {
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;) {
            const ssize_t got = ::read(fd_, buffer, sizeof buffer);
            if (got <= 0)
                break;
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                if (event->mask & IN_Q_OVERFLOW)
                    overflowed = true;
                const auto folder = folders_.find(event->wd);
                if (folder == folders_.end() || event->len == 0)
                    continue;
                const fs::path path = folder->second / event->name;
                if ((event->mask & IN_CREATE) && (event->mask & IN_ISDIR))
                    Watch(path);
                else if ((event->mask & IN_ACCESS) && !(event->mask & IN_ISDIR))
                    read_.insert(Canonical(path.string()));
            }
        }
        return read_;
    }

private:
    void Watch(const fs::path& folder)
    {
        AddWatch(folder);
        std::error_code error;
        for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
            if (it->is_directory(error))
                AddWatch(it->path());
    }

    void AddWatch(const fs::path& folder)
    {
        const int wd = ::inotify_add_watch(fd_, folder.c_str(), IN_ACCESS | IN_CREATE | IN_ONLYDIR);
        if (wd >= 0)
            folders_[wd] = folder;
    }

    int fd_;
    std::map<int, fs::path> folders_;
    std::set<std::string> read_;
};

}  // namespace

TEST(FilesReadThroughTheLimits, TheDemoStartAndCloseReadEveryFileThroughTheOneReader)
{
    DemoDrive drive;
    ASSERT_TRUE(drive.Install());
    // A home of the test's own, with a profile from an earlier run for the start to read.
    quorl::test::TempDir home;
    const quorl::test::ScopedEnv homeEnv{"HOME", home.path().c_str()};
    const quorl::test::ScopedEnv configEnv{"XDG_CONFIG_HOME", nullptr};
    for (const std::string& file : ProfileFiles(QString::fromStdString(home.folder() + ".config"))) {
        fs::create_directories(fs::path(file).parent_path());
        ASSERT_TRUE(quorl::test::WriteFileBytes(file, "[Recent%20File%20List]\nFile1=/charts/Solent.tif\n"));
    }

    FilesRead kernel({drive.path(), home.path(), GetMyChartsFolder(), GetChartsFolder()});
    ASSERT_TRUE(kernel.Valid());
    const ReadObserver previous = SetReadObserver(&NoteOpened);
    {
        notifex::RecordingSink sink;
        sink.Script({notifex::kYes});
        CQuorlApp quorl(QString::fromStdString(drive.runtime().string()));
        ASSERT_TRUE(quorl.InitInstance(StartConfiguration::Simulation));
        ASSERT_NE(quorl.MainFrame(), nullptr);
        kernel.Take();
        EXPECT_TRUE(quorl.MainFrame()->ShutDown());
    }
    SetReadObserver(previous);

    const std::set<std::string> read = kernel.Take();
    EXPECT_FALSE(kernel.overflowed);
    EXPECT_FALSE(read.empty());
    std::string outside;
    for (const std::string& path : read)
        if (!gOpened.contains(path))
            outside += "  " + path + "\n";
    EXPECT_TRUE(outside.empty()) << "read past the one reader:\n" << outside;
    std::printf("[ files ] %zu read, %zu through the one reader\n", read.size(), gOpened.size());
}
