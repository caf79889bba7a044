// A host of the library: loads libduzoduzoz.so with dlopen, as a host application does, checks
// that it exports exactly its declared functions and classes, and loads a catalogue written by
// the ARCS set generator through the exported LoadChartCatalogue. A file the library refuses
// for its size while it loads is handed to the host, which says it as it says its own.

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <sstream>
#include <string>

#include "foundation/FileReadLimit.h"
#include "libs/duzoduzoz/ArcsCatalogue.h"
#include "tests/support/LibraryHost.h"
#include "tests/support/TestSupport.h"

using quorl::test::ReadFileBytes;

namespace {

using Library = quorl::test::LoadedLibrary;
using quorl::test::ListLines;


constexpr const char* kLoadChartCatalogue =
    "_Z18LoadChartCatalogueRSt6vectorISt10unique_ptrIN9duzoduzoz15ARCS_CatListDefESt14default_deleteIS2_EESaIS5_EE";
constexpr const char* kArcsErrorMessage = "_Z16ARCSErrorMessageiPN9duzoduzoz10CArcsChartE";
constexpr const char* kSetReadRefusalSink =
    "_ZN9duzoduzoz18SetReadRefusalSinkEPFvRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEE";

// The host's own way of saying a refusal: here, kept for the test (from any thread).
std::mutex gHostSaidLock;
std::vector<std::string> gHostSaid;
void HostSays(const std::string& text)
{
    std::lock_guard<std::mutex> lock(gHostSaidLock);
    gHostSaid.push_back(text);
}

// What the process writes to its standard error while it lives.
class StandardErrorCaught {
public:
    explicit StandardErrorCaught(const std::string& file)
        : file_(file), saved_(::dup(2))
    {
        std::fflush(stderr);
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ::dup2(fd, 2);
        ::close(fd);
    }
    ~StandardErrorCaught() { Release(); }
    std::string Release()
    {
        if (saved_ >= 0) {
            std::fflush(stderr);
            ::dup2(saved_, 2);
            ::close(saved_);
            saved_ = -1;
        }
        return ReadFileBytes(file_);
    }

private:
    std::string file_;
    int saved_;
};

std::vector<std::string> Split(const std::string& line, char by)
{
    std::vector<std::string> parts;
    std::istringstream in(line);
    for (std::string part; std::getline(in, part, by);) parts.push_back(part);
    return parts;
}

}  // namespace

TEST(DuzoduzozHost, ExportsExactlyTheDeclaredSymbols)
{
    if (!quorl::test::ExpectExportsExactly(DUZODUZOZ_LIBRARY_PATH, std::filesystem::path(QUORL_SOURCE_DIR) / "libs/duzoduzoz/exports.txt"))
        GTEST_SKIP() << "nm (binutils) is not installed";
}

TEST(DuzoduzozHost, LoadsAGeneratedCatalogueThroughTheLoadedLibrary)
{
    quorl::test::TempDir drive;
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    quorl::test::ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    quorl::test::ScopedEnv e{"QUORL_DRIVE_E", nullptr};
    const std::filesystem::path root = drive.path() / "MyCharts" / "ArcsCharts";
    ASSERT_EQ(std::system(("'" ARCS_TESTSET_PATH "' '" + root.string() + "' 40 5").c_str()), 0);

    Library library(DUZODUZOZ_LIBRARY_PATH);
    ASSERT_TRUE(library.IsLoaded()) << dlerror();
    const auto load = library.Get<void (*)(duzoduzoz::ArcsCatalogueArray&)>(kLoadChartCatalogue);
    const auto message = library.Get<int (*)(int, void*)>(kArcsErrorMessage);
    ASSERT_TRUE(load && message);
    EXPECT_EQ(message(-1, nullptr), 1);  // shows nothing

    duzoduzoz::ArcsCatalogueArray catalogue;
    load(catalogue);
    const std::vector<std::string> expected = [&] {
        std::vector<std::string> lines;
        std::istringstream in(ReadFileBytes(root / "EXPECTED.TXT"));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }();
    ASSERT_EQ(expected.size(), 40u);
    ASSERT_EQ(catalogue.size(), expected.size());
    int complete = 0, withoutOutline = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i]);
        const std::vector<std::string> want = Split(expected[i], '|');
        ASSERT_EQ(want.size(), 9u);
        const duzoduzoz::ARCS_CatListDef& got = *catalogue[i];
        std::string number = got.ChartNumber;
        number.erase(number.find_last_not_of(' ') + 1);
        EXPECT_EQ(number, want[0]);
        EXPECT_STREQ(got.ChartDate, want[1].c_str());
        EXPECT_STREQ(got.Text100, want[2].c_str());
        EXPECT_EQ(got.NoOutline, std::stoi(want[3]));
        if (!got.NoOutline) {
            EXPECT_NEAR(got.MinLongitude, std::stod(want[4]), 1e-6);
            EXPECT_NEAR(got.MinLatitude, std::stod(want[5]), 1e-6);
            EXPECT_NEAR(got.MaxLongitude, std::stod(want[6]), 1e-6);
            EXPECT_NEAR(got.MaxLatitude, std::stod(want[7]), 1e-6);
        }
        EXPECT_EQ(got.FileSetComplete, std::stoi(want[8]));
        complete += got.FileSetComplete;
        withoutOutline += got.NoOutline;
    }
    // The generated set mixes every case the load tells apart.
    EXPECT_GT(complete, 0);
    EXPECT_LT(complete, 40);
    EXPECT_GT(withoutOutline, 0);
    EXPECT_GT(catalogue[1]->MaxLongitude, 180.0);  // the outline across the date line
}

// A chart's header at 2 GiB in the set: the library refuses it unread and hands the refusal to
// the host, whose reader says it as its own (to the host's sink); nothing goes to the standard
// error, and the rest of the catalogue loads.
TEST(DuzoduzozHost, AChartHeaderRefusedDuringACatalogueLoadIsHandedToTheHostWhichSaysIt)
{
    quorl::test::TempDir drive;
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    quorl::test::ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    quorl::test::ScopedEnv e{"QUORL_DRIVE_E", nullptr};
    const std::filesystem::path root = drive.path() / "MyCharts" / "ArcsCharts";
    ASSERT_EQ(std::system(("'" ARCS_TESTSET_PATH "' '" + root.string() + "' 8 5").c_str()), 0);
    std::filesystem::path header;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.path().extension() == ".HDR" && (header.empty() || entry.path() < header)) header = entry.path();
    ASSERT_FALSE(header.empty());
    ASSERT_EQ(::truncate(header.c_str(), off_t{2} << 30), 0);

    Library library(DUZODUZOZ_LIBRARY_PATH);
    ASSERT_TRUE(library.IsLoaded()) << dlerror();
    const auto load = library.Get<void (*)(duzoduzoz::ArcsCatalogueArray&)>(kLoadChartCatalogue);
    const auto handRefusals = library.Get<ReadRefusalSink (*)(ReadRefusalSink)>(kSetReadRefusalSink);
    ASSERT_TRUE(load && handRefusals);
    const ReadRefusalSink hostSink = SetReadRefusalSink(&HostSays);
    const ReadRefusalSink libraryBefore = handRefusals(&SayReadRefusal);

    duzoduzoz::ArcsCatalogueArray catalogue;
    StandardErrorCaught standardError(drive.folder() + "stderr.txt");
    load(catalogue);
    const std::string error = standardError.Release();
    handRefusals(libraryBefore);
    SetReadRefusalSink(hostSink);

    EXPECT_EQ(catalogue.size(), 8u);
    EXPECT_EQ(error.find("ARCS chart header"), std::string::npos) << error;
    std::lock_guard<std::mutex> lock(gHostSaidLock);
    ASSERT_EQ(gHostSaid.size(), 1u);
    EXPECT_EQ(gHostSaid[0].rfind("The ARCS chart header \"", 0), 0u) << gHostSaid[0];
    EXPECT_NE(gHostSaid[0].find(header.filename().string() + "\" holds 2 GiB"), std::string::npos) << gHostSaid[0];
}
