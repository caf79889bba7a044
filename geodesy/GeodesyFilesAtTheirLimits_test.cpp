// Each kind of geodesy file (a user datum, grid or ellipsoid file, a NADCON or NTv2 shift
// grid) at 2 GiB and just under its limit: the one at 2 GiB is refused once by its name and
// kind without being read and is left as it was; the one just under is read and used.
#include "app/FileStateForTests.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/DataFolders.h"
#include "foundation/FileReadLimit.h"
#include "geodesy/Datum.h"
#include "geodesy/GeodesyFileLimits.h"
#include "geodesy/Grid.h"
#include "geodesy/Nadcon.h"
#include "geodesy/Ntv2ShiftGrid.h"
#include "geodesy/Spheroid.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

using quorl::test::ScopedEnv;
using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

namespace {

// Shifts the value out lowest byte first, so the bytes come out the same on a machine of either
// byte order: the 32-bit integer 11 gives 0B 00 00 00. Only types of four or eight bytes compile,
// because std::bit_cast needs an unsigned type of the same size.
template <typename T>
std::string LittleEndian(T value)
{
    using Bits = std::conditional_t<sizeof(T) == 8, std::uint64_t, std::uint32_t>;
    const auto bits = std::bit_cast<Bits>(value);
    std::string bytes;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bytes += static_cast<char>((bits >> (8 * i)) & 0xFF);
    return bytes;
}

// A user grid: four label lines, family and variant, then seven parameters.
std::string Prj()
{
    // The fourth label line is empty but its line break must stay, since the binary part follows
    // it directly. Two 32-bit integers and seven doubles make 8 + 56 = 64 bytes.
    std::string bytes = "Harbour Grid\nLocal\nWGS 1984\n\n" + LittleEndian<std::int32_t>(1) + LittleEndian<std::int32_t>(0);
    for (double v : {0.87, -0.07, 100000.0, 50000.0, 0.9999, 0.0, 0.0})
        bytes += LittleEndian(v);
    return bytes;
}

// A NADCON grid of 24 by 5 nodes over 30-31N 100-94.25W, the same shift at each.
std::string NadconGrid(float shift)
{
    // With 24 columns a row takes 4 + 24 * 4 = 100 bytes, just the length of this header, so
    // header and rows are records of one size. The whole grid is 100 + 5 * 100 = 600 bytes.
    std::string b(100, '\0');
    const std::int32_t nc = 24, nr = 5, nz = 1;
    // The far edges follow from the node counts: -100 + 23 * 0.25 = -94.25 and 30 + 4 * 0.25 = 31.
    const float xMin = -100, dx = 0.25f, yMin = 30, dy = 0.25f, angle = 0;
    std::memcpy(&b[64], &nc, 4), std::memcpy(&b[68], &nr, 4), std::memcpy(&b[72], &nz, 4);
    std::memcpy(&b[76], &xMin, 4), std::memcpy(&b[80], &dx, 4), std::memcpy(&b[84], &yMin, 4);
    std::memcpy(&b[88], &dy, 4), std::memcpy(&b[92], &angle, 4);
    for (int r = 0; r < nr; ++r) {
        // Four bytes precede the shifts of each row; without them every later node would be read
        // from the wrong place.
        b.append(4, '\0');
        for (int c = 0; c < nc; ++c)
            b += LittleEndian(shift);
    }
    return b;
}

// An NTv2 file of one sub-grid over 40-41N 60-61W at one-degree spacing.
std::string Ntv2()
{
    std::string b;
    // Each record is 16 bytes: a key filled with spaces to eight, then a value filled with zero
    // bytes to eight. A 32-bit count therefore has four zero bytes after it, while a double or a
    // padded text already fills its half.
    const auto record = [&b](const char* key, const std::string& value) {
        std::string r(key);
        r.resize(8, ' ');
        std::string v = value;
        v.resize(8, '\0');
        b += r + v;
    };
    const auto text = [](const char* t) {
        std::string v(t);
        v.resize(8, ' ');
        return v;
    };
    // Both counts must agree with the records written below: eleven from NUM_OREC to MINOR_T, and
    // eleven from SUB_NAME to GS_COUNT.
    record("NUM_OREC", LittleEndian<std::int32_t>(11));
    record("NUM_SREC", LittleEndian<std::int32_t>(11));
    record("NUM_FILE", LittleEndian<std::int32_t>(1));
    record("GS_TYPE", text("SECONDS"));
    record("VERSION", text("NTv2.0"));
    record("SYSTEM_F", text("NAD27"));
    record("SYSTEM_T", text("NAD83"));
    record("MAJOR_F", LittleEndian(6378206.4));
    record("MINOR_F", LittleEndian(6356583.8));
    record("MAJOR_T", LittleEndian(6378137.0));
    record("MINOR_T", LittleEndian(6356752.314));
    record("SUB_NAME", text("HARBOUR"));
    record("PARENT", text("NONE"));
    record("CREATED", text(""));
    record("UPDATED", text(""));
    // Limits are in seconds, as GS_TYPE says, and longitude counts positive to the west: 144000 /
    // 3600 = 40 N and 216000 / 3600 = 60 W. One step of 3600 each way gives 2 by 2 nodes, hence
    // the GS_COUNT of 4.
    record("S_LAT", LittleEndian(144000.0));
    record("N_LAT", LittleEndian(147600.0));
    record("E_LONG", LittleEndian(216000.0));
    record("W_LONG", LittleEndian(219600.0));
    record("LAT_INC", LittleEndian(3600.0));
    record("LONG_INC", LittleEndian(3600.0));
    record("GS_COUNT", LittleEndian<std::int32_t>(4));
    // A node is four floats: the latitude shift, the longitude shift and the accuracies of the
    // two.
    for (int n = 0; n < 4; ++n)
        for (float v : {1.0f, 2.0f, 0.0f, 0.0f})
            b += LittleEndian(v);
    b.append("END     ", 8);
    b.append(8, '\0');
    return b;
}

}  // namespace

TEST(GeodesyFilesAtTheirLimits, EachKindAtTwoGiBIsRefusedByNameUnreadAndJustUnderItsLimitIsRead)
{
    TestSettingsDrive settings;  // drive C: alone
    const quorl::test::TempDir& drive = settings.drive;
    const std::string global = GetGlobalDataFolder();
    const std::string grids = drive.path().string() + "/grids/";
    std::filesystem::create_directories(grids);
    // The other half of the NADCON pair stays small and whole through the loop, so only the .las
    // file is ever at a limit.
    ASSERT_TRUE(WriteFileBytes(grids + "HARBOUR.los", NadconGrid(2.0f)));

    const std::uint64_t twoGiB = std::uint64_t{2} << 30;
    // The kind must repeat the words of the matching FileKind, because the refusal is checked
    // against them.
    struct Kind {
        const char* kind;
        std::uint64_t limit;
        std::string path;
        std::string bytes;                 // of the file just under the limit, a hole after them
        std::function<bool()> read;        // the reader's whole work, true when it used the file
    } kinds[] = {
        {"datum file", geodesy::kMaxDatumFileBytes, global + "Harbour.DMF",
         "A\nB\nHarbour\nWGS 1984\n\nInternational Spheroid\n(Hayford 1910)\n" + std::string(HelmertBlock::kSize, '\0'),
         [] {
             // The ellipsoid and grid are only lent by pointer, so they are declared before the
             // datum and outlive it.
             CSpheroid toSpheroid;
             CGrid toGrid;
             toGrid.SetSpheroid(&toSpheroid);
             CDatum datum;
             datum.SetGrid(&toGrid);
             return datum.LoadDmfFile("Harbour");
         }},
        {"grid file", geodesy::kMaxUserGridFileBytes, global + "Harbour.PRJ", Prj(),
         [] {
             CSpheroid spheroid;
             CGrid grid;
             grid.SetSpheroid(&spheroid);
             return grid.ReadPrjFile("Harbour") && grid.m_GridLabel == "Harbour Grid";
         }},
        {"ellipsoid file", geodesy::kMaxEllipsoidFileBytes, global + "Harbour.SPD",
         "Harbour\nLocal\n" + LittleEndian(6378000.0) + LittleEndian(6356700.0) + LittleEndian(299.5),
         [] {
             // Checking the name as well as the return value shows that the file's own text
             // reached the object.
             CSpheroid spheroid;
             return spheroid.ReadSpdFile("Harbour") && spheroid.GetName() == "Harbour";
         }},
        {"NADCON grid file", geodesy::kMaxNadconGridBytes, grids + "HARBOUR.las", NadconGrid(1.0f),
         [&grids] {
             // The position 30.5 N 99 W lies inside the grid built above, so a load that got its
             // extent wrong fails here.
             NadconAreaDef area;
             return LoadNadconArea("HARBOUR", area, grids) && area.Contains(30.5, -99);
         }},
        {"NTv2 grid file", geodesy::kMaxNtv2GridBytes, grids + "harbour.gsb", Ntv2(),
         [&grids] {
             const auto file = Ntv2File::Load(grids + "harbour.gsb");
             return file && file->subGrids.size() == 1;
         }},
    };
    for (const Kind& kind : kinds) {
        // For the datum file the sizes are 2147483648 and 8191. The first is one more than a
        // signed 32-bit integer holds, and it exceeds even the largest limit, 512 MiB.
        for (const std::uint64_t size : {twoGiB, kind.limit - 1}) {
            SCOPED_TRACE(std::string(kind.kind) + " of " + std::to_string(size) + " bytes");
            // The oversized file needs no content, as it must be refused on its size alone; the
            // other starts with real data so that its reader can use it.
            ASSERT_TRUE(WriteFileBytes(kind.path, size > kind.limit ? std::string() : kind.bytes));
            // Lengthening by truncate leaves a hole that reads as zeros, so the test need not
            // write gigabytes.
            ASSERT_EQ(::truncate(kind.path.c_str(), static_cast<off_t>(size)), 0);
            // Taken after the resize and before the read, so that any difference found later comes
            // from the reader.
            const FileState before = FileState::Of(kind.path);
            const WatchedRead watched = WatchRead(kind.read);
            if (size > kind.limit)
                ExpectRefusedUnread(watched, kind.path, kind.kind, before, "2 GiB");
            else
                ExpectReadThroughTheReader(watched, kind.path);
        }
        std::filesystem::remove(kind.path);
    }
}
