/*
 * Checks CDatum from selection to converted coordinates, with a real grid and ellipsoid attached
 * so that side effects on them show too. Tests pick a datum through SelectDatum, LoadSettings or a
 * user file, then compare its public fields or the results of TransformGeog and the grid functions
 * with known values. The fixture gives each test an empty drive, so a test that needs user files,
 * settings or shift grids writes them or names their path before the call that reads them. Angles
 * passed to conversions are radians; tables and expected values are mostly degrees.
 */
#include "geodesy/Datum.h"
#include "geodesy/Ntv2Thread.h"

#include "geodesy/GeodesyConstants.h"
#include "geodesy/testdata/ReferenceTable.h"

#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <stop_token>

namespace {

using geodesy::kDegree;
using geodesy::test::ReadReferenceTable;
using quorl::test::ScopedEnv;
using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

// A datum as the main frame holds one: a display grid with its own ellipsoid attached, on a
// drive of its own so that settings and data folders start empty.
class DatumTest : public testing::Test {
protected:
    // Member order matters: C++ builds these top down and destroys them bottom up. The directory
    // exists before its path is put in the environment, and the datum goes before the grid and
    // ellipsoid it points to.
    TempDir drive;
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    ScopedEnv e{"QUORL_DRIVE_E", nullptr};
    CSpheroid toSpheroid;
    CGrid toGrid;
    std::unique_ptr<CDatum> datum;

    // The ellipsoid is attached to the grid before the grid is handed to the datum, because
    // selecting a datum writes its target ellipsoid through that link. The NTv2 path names a file
    // that is not there, and the fixed epoch keeps results independent of the day the tests run.
    // Settings are not loaded here; tests that need them call LoadSettings themselves.
    void SetUp() override
    {
        toGrid.SetSpheroid(&toSpheroid);
        datum = std::make_unique<CDatum>();
        datum->SetGrid(&toGrid);
        datum->SetNtv2FileForTests(drive.path().string() + "/none.gsb");
        datum->SetHelmertEpochForTests(2026.5);
    }
};

TEST_F(DatumTest, MissingSettingsSelectTheUkooaRow)
{
    datum->LoadSettings();
    EXPECT_EQ(datum->GetDatumType(), HelmertTable);
    EXPECT_EQ(datum->m_TableIndex, 2u);
    EXPECT_EQ(datum->m_Description, "UKOOA Recommended");
    EXPECT_EQ(datum->m_FromDatum, "WGS 1984");
    EXPECT_EQ(datum->m_ToDatum, "E.D. 50");
    EXPECT_EQ(datum->m_Helmert.dX, 89.5);
    EXPECT_EQ(datum->m_Helmert.dY, 93.8);
    EXPECT_EQ(datum->m_Helmert.dZ, 123.1);
    EXPECT_EQ(datum->m_Helmert.rZ, 0.156);
    EXPECT_EQ(datum->m_Helmert.scale, -1.2);
    // The fixture's own ellipsoid is read here, not a copy in the datum, which shows that the
    // selection reached it through the grid.
    EXPECT_EQ(toSpheroid.GetName(), "International Spheroid");
}

TEST_F(DatumTest, SelectionOutsideATableAndTheExchangedSides)
{
    // Row numbers start at 0, so an index just past a table must be refused. Norway, for example,
    // accepts 2 in another test and refuses 3 here.
    EXPECT_FALSE(datum->SelectDatum(HelmertTable, 58, 1));
    EXPECT_FALSE(datum->SelectDatum(DatumToDatum, 8, 1));
    EXPECT_FALSE(datum->SelectDatum(Norway, 3, 1));
    EXPECT_FALSE(datum->SelectDatum(12, 0, 1));
    // False here means that there is no transformation to apply, not that the choice was ignored:
    // the description still changes.
    EXPECT_FALSE(datum->SelectDatum(GeographicalsOnly, 0, 1));
    EXPECT_EQ(datum->m_Description, "Geographicals Only");

    // Direction -1 exchanges the two sides, so OSGB36 with its Airy ellipsoid becomes the source
    // and WGS 1984 lands in the attached ellipsoid. The parameters must fit that same direction.
    ASSERT_TRUE(datum->SelectDatum(HelmertTable, 5, -1));
    EXPECT_EQ(datum->m_FromDatum, "OSGB36");
    EXPECT_EQ(datum->m_ToDatum, "ETRS89/WGS84");
    EXPECT_EQ(datum->m_FromSpheroid.GetName(), "Airy 1830");
    EXPECT_EQ(toSpheroid.GetName(), "WGS 1984");
    EXPECT_EQ(datum->m_Helmert.dX, 446.448);
    EXPECT_EQ(datum->m_Helmert.scale, -20.4894);
}

// A reversal touches names, parameters, both ellipsoids and the grid labels. Copies of all of
// these are taken first, since the datum changes the originals in place.
TEST_F(DatumTest, ReversingTwiceRestoresEverything)
{
    for (auto [type, index] : {std::pair{HelmertTable, 5u}, {HelmertTable, 22u}, {DatumToDatum, 0u}, {Norway, 0u}}) {
        ASSERT_TRUE(datum->SelectDatum(type, index, 1));
        const HelmertBlock before = datum->m_Helmert;
        const CSpheroid fromBefore = datum->m_FromSpheroid, toBefore = toSpheroid;
        const std::string fromDatum = datum->m_FromDatum, toDatum = datum->m_ToDatum;
        const std::string gridLabel = toGrid.m_GridLabel, zoneLabel = toGrid.m_ZoneLabel;
        datum->ReverseDirection();
        // Checked after a single reversal, so that a ReverseDirection that did nothing could not
        // pass the round trip.
        EXPECT_EQ(datum->m_FromDatum, toDatum);
        datum->ReverseDirection();
        SCOPED_TRACE(testing::Message() << "type " << type << " row " << index);
        EXPECT_EQ(datum->m_FromDatum, fromDatum);
        EXPECT_EQ(datum->m_ToDatum, toDatum);
        // Compares the bits of seven doubles from dX onwards, which relies on them lying next to
        // each other in the block. Unlike ==, it also tells -0.0 from 0.0, so a zero parameter
        // must come back with its original sign.
        EXPECT_EQ(std::memcmp(&datum->m_Helmert.dX, &before.dX, 7 * sizeof(double)), 0);
        EXPECT_TRUE(datum->m_FromSpheroid.IsSameAs(fromBefore));
        EXPECT_TRUE(toSpheroid.IsSameAs(toBefore));
        EXPECT_EQ(datum->m_FromSpheroid.GetName(), fromBefore.GetName());
        EXPECT_EQ(toSpheroid.m_epsgCode, toBefore.m_epsgCode);
        EXPECT_EQ(toGrid.m_GridLabel, gridLabel);
        EXPECT_EQ(toGrid.m_ZoneLabel, zoneLabel);
    }
}

TEST_F(DatumTest, HelmertRowFiveThroughTheDatum)
{
    ASSERT_TRUE(datum->SelectDatum(HelmertTable, 5, 1));
    double lat, lon, h;
    // The change is small but real: 52.658° becomes 52.657592°, about 45 m south. The tolerance of
    // 5e-7° is roughly 5 cm on the ground.
    ASSERT_TRUE(datum->TransformGeog(52.658 * kDegree, 1.717 * kDegree, 0, lat, lon, &h, 1));
    EXPECT_NEAR(lat / kDegree, 52.657592, 5e-7);
    EXPECT_NEAR(lon / kDegree, 1.718870, 5e-7);
    EXPECT_NEAR(h, -44.69, 0.02);
    double backLat, backLon;
    // The height from the forward step is passed back in, because a Helmert transformation works
    // on three-dimensional positions and starting from height 0 would be a different point.
    ASSERT_TRUE(datum->TransformGeog(lat, lon, h, backLat, backLon, nullptr, -1));
    EXPECT_NEAR(backLat / kDegree, 52.658, 1e-6);  // sign-reversed, not exact: a few cm
}

// Every datum type gives a defined grid point: the transformation, then the to grid. Where
// the transformation has no result the point is (0, 0) and the call says so.
TEST_F(DatumTest, GridConversionsAreDefinedForEveryType)
{
    // A user shift file and a user grid-to-grid file in the Global data folder.
    const std::string global = GetGlobalDataFolder();
    // Builds a user file as seven text lines followed directly by the raw bytes of the numeric
    // block. The fifth line is blank, the second line of the first ellipsoid's name, while the
    // other ellipsoid fills both of its lines.
    auto userFile = [&](const std::string& name, const void* block, std::size_t size) {
        std::string bytes = "WGS 1984\nE.D. 50\nTest file\nWGS 1984\n\nInternational Spheroid\n(Hayford 1910)\n";
        bytes.append(static_cast<const char*>(block), size);
        WriteFileBytes(global + name, bytes);
    };
    const double shift[3] = {3.6, -1.8, 10};  // arc-seconds, arc-seconds, metres
    userFile("Shift.GSF", shift, sizeof shift);
    // Elements that are not listed are zero, and the whole array of 23 doubles, 184 bytes, is
    // written.
    double affine[23] = {100, -200, 0, 0, 0};
    userFile("Affine.GRD", affine, sizeof affine);

    const double lat = 55.5 * kDegree, lon = 3.2 * kDegree;
    struct Case {
        int type;
        unsigned index;
        // Kept apart from whether selection succeeds: Nadcon, CanadaNtv2 and Ostn can be selected
        // here, yet give no result without their grid files.
        bool hasResult;
    } cases[] = {
        {GridToGrid, 0, true},  {HelmertTable, 2, true}, {Norway, 0, true},  {Norway, 1, true},
        {Nadcon, 0, false},     {CanadaNtv2, 0, false},  {DatumToDatum, 6, true}, {UserShift, 0, true},
        {UserGridToGrid, 0, true}, {Ostn, 0, false},     {GeographicalsOnly, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " row " << c.index);
        const bool selected = datum->SelectDatum(c.type, c.index, 1);
        EXPECT_EQ(selected, c.type != GeographicalsOnly);
        if (c.type == Ostn)
            toGrid.SelectGrid(31, 0, 0);  // its national grid without the OSTN15 files
        // Starts at values no conversion should leave behind, so the (0, 0) expected on failure
        // proves that the call wrote the point.
        tagXY point{123, 456};
        EXPECT_EQ(datum->GeogToGrid(point, lat, lon), c.hasResult);
        // Argument order differs between the two calls: this one takes longitude first, GeogToGrid
        // latitude first. Returned geographic points follow the same pattern, with longitude in x
        // and latitude in y.
        const tagXY byValue = GetGridFromGeog(lon, lat, datum.get());
        EXPECT_EQ(byValue, point);
        if (!c.hasResult) {
            EXPECT_EQ(point, (tagXY{0, 0}));
            EXPECT_EQ(GetGeogFromGrid(500000, 6000000, datum.get()), (tagXY{0, 0}));
            continue;
        }
        EXPECT_GT(point.x, 100000);
        EXPECT_GT(point.y, 6000000);
        const tagXY back = GetGeogFromGrid(point.x, point.y, datum.get());
        // The sign-reversed Helmert reverse is a few centimetres off the exact inverse.
        EXPECT_NEAR(back.y, lat, 1e-8);
        // The tolerance is in radians; 1e-8 is about 6 cm along a meridian.
        EXPECT_NEAR(back.x, lon, 1e-8);
    }
}

// The set is chosen per point from its latitude, while the selected row stays as it was. At 60°N
// the result must therefore equal Helmert row 42 even though row 2 of the Norway table is
// selected.
TEST_F(DatumTest, NorwaySetsFollowTheLatitudeWithoutReselecting)
{
    ASSERT_TRUE(datum->SelectDatum(Norway, 2, 1));
    const std::string before = datum->m_Description;
    double lat, lon, h, rowLat, rowLon;
    ASSERT_TRUE(datum->TransformGeog(60 * kDegree, 5 * kDegree, 0, lat, lon, &h, 1));
    EXPECT_EQ(datum->m_TableIndex, 2u);  // nothing changed under the caller
    EXPECT_EQ(datum->m_Description, before);
    // South of 62°N the southern set (Helmert row 42) applies.
    CDatum helmert;
    CSpheroid s;
    // This datum has no grid, only a target ellipsoid, which is enough for TransformGeog.
    helmert.SetToSpheroid(&s);
    helmert.SetHelmertEpochForTests(2026.5);
    ASSERT_TRUE(helmert.SelectDatum(HelmertTable, 42, 1));
    ASSERT_TRUE(helmert.TransformGeog(60 * kDegree, 5 * kDegree, 0, rowLat, rowLon, nullptr, 1));
    EXPECT_NEAR(lat, rowLat, 1e-12);
    EXPECT_NEAR(lon, rowLon, 1e-12);
}

TEST_F(DatumTest, CanadianNtv2ThroughTheDatumMatchesCs2cs)
{
    // The path must be set before LoadSettings, which starts the loader that reads it. A French
    // grid serves for the Canadian type, as the NTv2 format is the same.
    datum->SetNtv2FileForTests("/usr/share/proj/ntf_r93.gsb");
    datum->LoadSettings();  // starts the loader; the conversion waits for it
    ASSERT_TRUE(datum->SelectDatum(CanadaNtv2, 0, 1));
    const auto rows = ReadReferenceTable("datum_ntv2_ntf_r93.txt");
    for (std::size_t i = 0; i < 10; ++i) {
        // Columns hold longitude before latitude: 0 and 1 are the input, 2 and 3 the result for
        // direction -1, 4 and 5 the result for +1. The tolerance of 1e-9° is about 0.1 mm.
        const auto& r = rows[i];
        double lat, lon;
        // +1 goes from NAD83 to NAD27: the inverse shift.
        ASSERT_TRUE(datum->TransformGeog(r[1] * kDegree, r[0] * kDegree, 0, lat, lon, nullptr, 1));
        EXPECT_NEAR(lat / kDegree, r[5], 1e-9);
        EXPECT_NEAR(lon / kDegree, r[4], 1e-9);
        ASSERT_TRUE(datum->TransformGeog(r[1] * kDegree, r[0] * kDegree, 0, lat, lon, nullptr, -1));
        EXPECT_NEAR(lat / kDegree, r[3], 1e-9);
        EXPECT_NEAR(lon / kDegree, r[2], 1e-9);
    }
}

namespace {

// Loaders held at their start until they are asked to stop (at most a minute).
std::atomic<int> g_loadersStarted{0}, g_loadersStopped{0};
std::mutex g_holdMutex;
// The _any variant is needed because std::condition_variable has no wait that takes a stop token.
std::condition_variable_any g_hold;

void HoldLoaderUntilStopped(std::stop_token stop)
{
    ++g_loadersStarted;
    std::unique_lock lock(g_holdMutex);
    // The predicate stays false and nothing notifies, so the wait ends through a stop request or
    // the time limit. Only the first is counted as stopped, which turns a forgotten request into a
    // failed count instead of a hang.
    g_hold.wait_for(lock, stop, std::chrono::seconds(60), [] { return false; });
    if (stop.stop_requested())
        ++g_loadersStopped;
}

}  // namespace

TEST_F(DatumTest, ASecondLoadSettingsStopsTheEarlierLoaderAndDestroyingStopsTheLast)
{
    // The hook must be in place before the first LoadSettings, or that loader would run unheld.
    // The counters are globals and start again from zero.
    CNTv2Thread::SetStartHookForTests(HoldLoaderUntilStopped);
    g_loadersStarted = 0;
    g_loadersStopped = 0;
    // Hides the fixture member of the same name within this test.
    auto d = std::make_unique<CDatum>();
    d->SetNtv2FileForTests("/usr/share/proj/CHENYX06.gsb");
    d->LoadSettings();
    d->LoadSettings();
    // The first loader was stopped and joined before the second one started.
    EXPECT_EQ(g_loadersStopped, 1);
    // The second loader is still held at its start, so no grid can have arrived yet.
    EXPECT_TRUE(d->m_NTv2.IsEmpty());
    d.reset();
    // The counts are read after destruction because the second loader may not have reached the
    // hook earlier. Destruction waits for the thread, so both totals are final here.
    EXPECT_EQ(g_loadersStarted, 2);
    EXPECT_EQ(g_loadersStopped, 2);
    // The hook is shared by all loaders; left in place, it would hold those of later tests for up
    // to a minute.
    CNTv2Thread::SetStartHookForTests(nullptr);
}

TEST_F(DatumTest, UserFilesThatCannotBeUsedAreRefused)
{
    const std::string global = GetGlobalDataFolder();
    unsigned char block[HelmertBlock::kSize] = {};
    const double dX = 12.5;
    // dX occupies the first eight bytes of the stored block; the remaining parameters stay zero.
    std::memcpy(block, &dX, 8);
    std::string good = "A\nB\nDescribed\nWGS 1984\n\nInternational Spheroid\n(Hayford 1910)\n";
    WriteFileBytes(global + "Good.DMF", good + std::string(reinterpret_cast<char*>(block), sizeof block));
    // A bare title is looked up in the Global folder with its extension added; the loop below
    // passes a full path instead.
    ASSERT_TRUE(datum->LoadDmfFile("Good"));
    EXPECT_EQ(datum->m_Helmert.dX, 12.5);
    EXPECT_EQ(datum->m_FromDatum, "A");
    EXPECT_EQ(toSpheroid.GetName(), "International Spheroid");

    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"short block", good + std::string(100, '\0')},
        {"unknown ellipsoid", "A\nB\nC\nNo Such Ellipsoid\n\nInternational Spheroid\n(Hayford 1910)\n" + std::string(144, '\0')},
        {"lines only", "A\nB\n"},
    };
    for (const Case& c : cases) {
        WriteFileBytes(global + "Bad.DMF", c.bytes);
        EXPECT_FALSE(datum->LoadDmfFile(global + "Bad.DMF")) << c.what;
        EXPECT_EQ(datum->m_FileTitle, "Bad");
        EXPECT_EQ(datum->m_Description, "Bad") << c.what;  // the title stands in
        // The good file left 12.5 here, so zero after the first bad file shows that a refused load
        // clears old parameters rather than keeping them under a new title.
        EXPECT_EQ(datum->m_Helmert.dX, 0) << c.what;
        EXPECT_EQ(datum->m_FromSpheroid.GetName(), "WGS 1984");
        EXPECT_EQ(toSpheroid.GetName(), "International Spheroid");
        EXPECT_TRUE(datum->m_FromSpheroid.IsValid());
    }
    EXPECT_FALSE(datum->LoadDmfFile(""));
}

TEST_F(DatumTest, UserFilesAreFoundInAnyLetterCaseAndAFailedOpenSaysSo)
{
    const std::string global = GetGlobalDataFolder();
    unsigned char block[HelmertBlock::kSize] = {};
    const double dX = -7.25;
    std::memcpy(block, &dX, 8);
    const std::string lines = "A\nB\nLower case\nWGS 1984\n\nInternational Spheroid\n(Hayford 1910)\n";
    // The extension is written in lower case although the code names it .DMF, which matters on a
    // case-sensitive file system.
    WriteFileBytes(global + "harbour.dmf", lines + std::string(reinterpret_cast<char*>(block), sizeof block));
    ASSERT_TRUE(datum->LoadDmfFile("harbour"));
    EXPECT_EQ(datum->m_Helmert.dX, -7.25);
    EXPECT_EQ(datum->m_Description, "Lower case");
    EXPECT_TRUE(datum->GetFileError().empty());
    // Chosen from the listing, which shows it whatever its letter case.
    datum->m_Helmert = {};
    // The parameters were cleared just above, so -7.25 can only come from reading the file again.
    ASSERT_TRUE(datum->SelectDatum(UserDatumModel, 0, 1));
    EXPECT_EQ(datum->m_Helmert.dX, -7.25);

    EXPECT_FALSE(datum->LoadDmfFile("Missing"));
    EXPECT_NE(datum->GetFileError().find("Cannot open the datum file"), std::string::npos) << datum->GetFileError();
    EXPECT_NE(datum->GetFileError().find("Missing.DMF"), std::string::npos);
}

TEST_F(DatumTest, NadconThroughTheDatumNamesItsArea)
{
    // A flat grid pair: 1" north and 2" west everywhere, 30-31°N 100-94.25°W.
    const std::string folder = drive.path().string() + "/nadcon/";
    std::filesystem::create_directories(folder);
    for (bool las : {true, false}) {
        // The header is padded to one full record: 4 leading bytes plus 24 columns of 4 bytes make
        // 100. Each row below has the same length.
        std::string b(100, '\0');
        const std::int32_t nc = 24, nr = 5, nz = 1;
        // The last column lies at -100 + 23 × 0.25 = -94.25 and the last row at 30 + 4 × 0.25 =
        // 31. Longitude shifts count positive westwards, so the 2 in the .los file lowers an
        // east-positive longitude.
        const float xMin = -100, dx = 0.25f, yMin = 30, dy = 0.25f, angle = 0, v = las ? 1.0f : 2.0f;
        std::memcpy(&b[64], &nc, 4), std::memcpy(&b[68], &nr, 4), std::memcpy(&b[72], &nz, 4);
        std::memcpy(&b[76], &xMin, 4), std::memcpy(&b[80], &dx, 4), std::memcpy(&b[84], &yMin, 4);
        std::memcpy(&b[88], &dy, 4), std::memcpy(&b[92], &angle, 4);
        for (int r = 0; r < nr; ++r) {
            b.append(4, '\0');
            for (int col = 0; col < nc; ++col)
                b.append(reinterpret_cast<const char*>(&v), 4);
        }
        WriteFileBytes(folder + (las ? "CONUS.las" : "CONUS.los"), b);
    }
    datum->SetNadconFolder(folder);
    ASSERT_TRUE(datum->SelectDatum(Nadcon, 0, 1));
    double lat, lon;
    ASSERT_TRUE(datum->TransformGeog(30.5 * kDegree, -99 * kDegree, 0, lat, lon, nullptr, 1));
    EXPECT_NEAR(lat / kDegree, 30.5 + 1.0 / 3600, 1e-10);
    EXPECT_NEAR(lon / kDegree, -99 - 2.0 / 3600, 1e-10);
    EXPECT_EQ(datum->m_Description, "  (CONUS)");
    ASSERT_TRUE(datum->TransformGeog(lat, lon, 0, lat, lon, nullptr, -1));
    EXPECT_NEAR(lat / kDegree, 30.5, 1e-9);
    EXPECT_NEAR(lon / kDegree, -99, 1e-9);
    // 45°N is beyond the grid's 31°N edge. The failed call also replaces the area name from the
    // earlier success, so the description follows the latest point.
    EXPECT_FALSE(datum->TransformGeog(45 * kDegree, -99 * kDegree, 0, lat, lon, nullptr, 1));
    EXPECT_EQ(datum->m_Description, " (Out Of Limits)");
    EXPECT_EQ(datum->m_Nadcon1.description, "Not Selected");
}

TEST_F(DatumTest, TimeDependentHelmertWithAFixedEpochIgnoresToday)
{
    ASSERT_TRUE(datum->SelectDatum(HelmertTable, 2, 1));
    // Fields are changed directly after selection, and TransformGeog must pick them up without
    // reselecting. useFixedEpoch is not set here, so the first half relies on the value that
    // selection left.
    datum->m_Helmert.timeDependent = 1;
    datum->m_Helmert.rates[0] = 0.1;
    datum->m_Helmert.referenceEpoch = 2000;
    datum->m_Helmert.fixedEpoch = 2010;
    double lat1, lon1, lat2, lon2;
    datum->SetHelmertEpochForTests(2020);
    ASSERT_TRUE(datum->TransformGeog(0.9, 0.05, 0, lat1, lon1, nullptr, 1));
    datum->SetHelmertEpochForTests(2030);
    ASSERT_TRUE(datum->TransformGeog(0.9, 0.05, 0, lat2, lon2, nullptr, 1));
    EXPECT_EQ(lat1, lat2);
    // Now the current epoch counts: the rate acts over 30 years, 2000 to 2030, instead of the 10
    // years to 2010, and the longitude moves.
    datum->m_Helmert.useFixedEpoch = 0;
    ASSERT_TRUE(datum->TransformGeog(0.9, 0.05, 0, lat2, lon2, nullptr, 1));
    EXPECT_NE(lon1, lon2);
}

TEST_F(DatumTest, TheDatumGroupRoundTrips)
{
    ASSERT_TRUE(datum->SelectDatum(DatumToDatum, 3, -1));
    ASSERT_TRUE(datum->SaveDatumSettings());
    // A second datum with its own grid and ellipsoid, so that every value checked below must have
    // come through the saved settings.
    CDatum loaded;
    CSpheroid s;
    CGrid g;
    g.SetSpheroid(&s);
    loaded.SetGrid(&g);
    loaded.SetNtv2FileForTests(drive.path().string() + "/none.gsb");
    loaded.LoadSettings();
    EXPECT_EQ(loaded.GetDatumType(), DatumToDatum);
    EXPECT_EQ(loaded.m_TableIndex, 3u);
    EXPECT_EQ(loaded.m_Direction, -1);
    EXPECT_EQ(loaded.m_FromDatum, "Medgaz ED50");
    EXPECT_EQ(loaded.m_Helmert.dZ, -450.168);
}

}  // namespace
