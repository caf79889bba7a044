// A host of the library: loads libduzoduzoz.so with dlopen, as a host application does, checks
// that it exports exactly its declared functions and classes, and loads a catalogue written by
// the ARCS set generator through the exported LoadChartCatalogue.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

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
