/*
 * Checks the evaluation of the earth's field from the coefficient file up to the declination. The
 * numerical tests load the shared IGRF-13 file directly and compare with reference values; the
 * tests of file choice, settings and damage set up a data folder on a temporary drive and go
 * through Initialise. Further tests feed the parser and the coefficient functions with whole, cut
 * and made-up text. Since a CMagVar keeps the results of its last evaluation in its members, a
 * test must copy what it wants to compare before it calls GetVariation again.
 */
#include "instruments/MagVar.h"

#include <cfloat>
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

#include <gtest/gtest.h>

#include "instruments/MagneticSynthesis.h"
#include "instruments/MagneticTestSupport.h"

namespace {

using namespace instruments_test;

// The reference and the expected values are in degrees, while GetVariation takes and returns
// radians.
constexpr double kRad = std::numbers::pi / 180.0;
constexpr double kDeg = 180.0 / std::numbers::pi;

// One line of the reference table, with angles in degrees and intensities in nT. The members are
// not in column order: the year and the day of year come last in both, but reading goes by the
// order of the extractions below.
struct ReferencePoint {
    double decimalYear, lat, lon, heightKm, declination, inclination, h, f;
    int year, dayOfYear;
};

// The shared reference: GeographicLib's MagneticField over the same IGRF-13 coefficients.
std::vector<ReferencePoint> ReadReference()
{
    std::vector<ReferencePoint> points;
    std::ifstream in(SharedIgrf("declination-reference.csv"));
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        // With blanks for commas the stream extraction can split the columns by itself.
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream fields(line);
        // A line that lacks a column or holds a bad number is dropped without a message; the count
        // of 340 that the caller demands brings such a loss to light.
        ReferencePoint p{};
        if (fields >> p.decimalYear >> p.lat >> p.lon >> p.heightKm >> p.declination >> p.inclination >> p.h >> p.f >>
            p.year >> p.dayOfYear)
            points.push_back(p);
    }
    return points;
}

// Uses EXPECT and not ASSERT, because a fatal assertion can stand only in a function returning
// void. After a failed load the caller therefore goes on with an object without models, whose
// GetVariation returns 0.
CMagVar LoadedIgrf13()
{
    CMagVar magVar;
    EXPECT_EQ(magVar.LoadModelFile(SharedIgrf("IGRF13.COF").string()), 1) << magVar.GetLoadError();
    return magVar;
}

// Over all 340 points, and separately over those after the last model's latest year (2025),
// which the secular variation of the 2020 model extrapolates.
void ExpectReferenceAgreement(bool extrapolatedOnly)
{
    const auto points = ReadReference();
    ASSERT_EQ(points.size(), 340u);
    CMagVar magVar = LoadedIgrf13();
    int checked = 0;
    for (const ReferencePoint& p : points) {
        if (extrapolatedOnly && p.decimalYear < 2025.0)
            continue;
        ++checked;
        // This call also fills the members compared below, so it has to come before them.
        const double d = magVar.GetVariation(p.dayOfYear, p.year, p.lat * kRad, p.lon * kRad, p.heightKm);
        SCOPED_TRACE(testing::Message() << p.year << " day " << p.dayOfYear << " at " << p.lat << ", " << p.lon);
        // Ends the check at the first undefined declination, before DBL_MAX is converted to
        // degrees.
        ASSERT_NE(d, DBL_MAX);
        // The reference prints 7 decimals of a degree and 3 of a nT; the differences are its
        // rounding.
        EXPECT_NEAR(d * kDeg, p.declination, 1e-7);
        EXPECT_NEAR(magVar.m_inclination * kDeg, p.inclination, 1e-7);
        EXPECT_NEAR(magVar.m_horizontalIntensity, p.h, 1e-3);
        EXPECT_NEAR(magVar.m_totalIntensity, p.f, 1e-3);
    }
    // Guards against a test that passes because its filter skipped too much: 40 of the 340 points
    // lie at 2025.0 or later.
    EXPECT_EQ(checked, extrapolatedOnly ? 40 : 340);
}

TEST(MagVar, AgreesWithTheReferenceEverywhere) { ExpectReferenceAgreement(false); }

TEST(MagVar, ExtrapolatesBeyondTheLastModelWithItsSecularVariation) { ExpectReferenceAgreement(true); }

// Compares the annual changes of one evaluation with the difference of two evaluations a year
// apart. Both dates lie beyond 2025, so the 2020 model serves both; with a change of model in
// between, the two ways could give different results.
TEST(MagVar, AnnualChangesAreTheFieldAYearLaterMinusNow)
{
    CMagVar magVar = LoadedIgrf13();
    const double lat = 50.8 * kRad, lon = -1.3 * kRad;
    magVar.GetVariation(100, 2026, lat, lon, 0.0);
    // Copied now, since the evaluation for 2027 overwrites the members.
    const double d = magVar.m_declination, h = magVar.m_horizontalIntensity, z = magVar.m_z;
    const double dChange = magVar.m_annualChange[CMagVar::kDeclinationChange];
    const double hChange = magVar.m_annualChange[CMagVar::kHorizontalChange];
    const double zChange = magVar.m_annualChange[CMagVar::kVerticalChange];
    // 2026 and 2027 are common years: a year later is day 100 of 2027.
    magVar.GetVariation(100, 2027, lat, lon, 0.0);
    EXPECT_NEAR(dChange, magVar.m_declination - d, 1e-12);
    EXPECT_NEAR(hChange, magVar.m_horizontalIntensity - h, 1e-9);
    EXPECT_NEAR(zChange, magVar.m_z - z, 1e-9);
    // The Solent's variation moves east by roughly a fifth of a degree a year.
    EXPECT_GT(dChange * kDeg, 0.1);
    EXPECT_LT(dChange * kDeg, 0.3);
}

TEST(MagVar, DeclinationIsUndefinedAtTheGeographicPoles)
{
    CMagVar magVar = LoadedIgrf13();
    // At both poles only the declination and its annual change lose their meaning; the intensities
    // and the inclination must still be computed.
    for (const double lat : {std::numbers::pi / 2, -std::numbers::pi / 2}) {
        EXPECT_EQ(magVar.GetVariation(1, 2024, lat, 0.3, 0.0), DBL_MAX);
        EXPECT_EQ(magVar.m_declination, DBL_MAX);
        EXPECT_EQ(magVar.m_annualChange[CMagVar::kDeclinationChange], DBL_MAX);
        // The field itself is there: steep, with a horizontal part of some thousand nT.
        EXPECT_GT(std::fabs(magVar.m_inclination * kDeg), 60.0);
        EXPECT_GT(magVar.m_horizontalIntensity, 500.0);
        EXPECT_TRUE(std::isfinite(magVar.m_y));
    }
    // A few metres away the direction of north exists again.
    EXPECT_NE(magVar.GetVariation(1, 2024, 89.9999 * kRad, 0.3, 0.0), DBL_MAX);
}

TEST(MagVar, OutsideTheEarthNothingIsComputed)
{
    CMagVar magVar = LoadedIgrf13();
    // 2.0 radians lies beyond the pole at 1.5708, NaN fails the test for a finite number, and
    // DBL_MAX is finite but far out of range.
    for (const double lat : {2.0, std::nan(""), DBL_MAX}) {
        EXPECT_EQ(magVar.GetVariation(1, 2024, lat, 0.0, 0.0), DBL_MAX);
        EXPECT_EQ(magVar.m_horizontalIntensity, DBL_MAX);
    }
}

// Checks the limits below which an angle counts as undefined. In the second case F is 0.000066 nT,
// so neither angle is defined; in the third only H is too small and the inclination remains. For
// the field 1e-9 nT west of due south a plain atan2 would give about -pi; the expected value is
// +pi, so rounding noise does not turn the sign of a southward declination.
TEST(MagneticElements, UndefinedAnglesFollowTheIntensities)
{
    struct Case {
        MagneticVector field;
        double declination;  // DBL_MAX: undefined
        bool inclinationDefined;
    } const cases[] = {
        {{0.0, 0.0, 0.0}, DBL_MAX, false},
        {{0.00003, 0.00003, 0.00005}, DBL_MAX, false},  // F below 0.0001 nT
        {{0.0, 0.00005, 40000.0}, DBL_MAX, true},       // H below 0.0001 nT: straight down
        {{-20000.0, 0.0, 1000.0}, std::numbers::pi, true},  // due south
        {{20000.0, 20000.0, 0.0}, std::numbers::pi / 4, true},
        {{20000.0, -20000.0, 0.0}, -std::numbers::pi / 4, true},
        {{-20000.0, -1e-9, 0.0}, std::numbers::pi, true},  // within 0.0001 nT of due south
        {{-20000.0, -100.0, 0.0}, std::atan2(-100.0, -20000.0), true},  // just west of south
    };
    for (const Case& c : cases) {
        const MagneticElements e = DeriveMagneticElements(c.field);
        SCOPED_TRACE(testing::Message() << c.field.x << " " << c.field.y << " " << c.field.z);
        if (c.declination == DBL_MAX)
            EXPECT_EQ(e.declination, DBL_MAX);
        else
            EXPECT_NEAR(e.declination, c.declination, 1e-9);
        EXPECT_EQ(e.inclination != DBL_MAX, c.inclinationDefined);
    }
}

// Each case fills a folder and names the file that must win. The first two hold the same files
// copied in opposite order, so the order of arrival must not matter. The model name keeps the
// spelling found on the drive, hence "igrf13" in the fourth case.
TEST(MagVar, TheNewestCoefficientFileOfTheDataFolderIsRead)
{
    // IGRF13 and the stand-in IGRF12 (the 2015 field frozen) differ by 1.5 degrees at
    // Greenwich in 2023.
    struct Case {
        std::vector<std::pair<std::string, std::string>> files;  // shared file, name in the folder
        std::string model;
        double declination;
    } const cases[] = {
        {{{"IGRF12.COF", "IGRF12.COF"}, {"IGRF13.COF", "IGRF13.COF"}}, "IGRF13", 0.674726},
        {{{"IGRF13.COF", "IGRF13.COF"}, {"IGRF12.COF", "IGRF12.COF"}}, "IGRF13", 0.674726},
        {{{"IGRF12.COF", "IGRF12.COF"}}, "IGRF12", -0.847822},
        {{{"IGRF12.COF", "IGRF12.COF"}, {"IGRF13.COF", "igrf13.cof"}}, "igrf13", 0.674726},
        // Only "IGRF*.COF" counts; equal numbers keep the first in name order.
        {{{"IGRF12.COF", "IGRF12.COF"}, {"IGRF13.COF", "WMM2020.COF"}, {"IGRF13.COF", "IGRF13.TXT"}},
         "IGRF12", -0.847822},
        {{{"IGRF12.COF", "IGRF12A.COF"}, {"IGRF13.COF", "IGRF12B.COF"}}, "IGRF12A", -0.847822},
    };
    for (const Case& c : cases) {
        // Every case needs a folder of its own: the third expects IGRF12 and would find the IGRF13
        // of the case before it.
        MagneticDataDrive drive;
        for (const auto& [from, name] : c.files)
            drive.Copy(SharedIgrf(from), name);
        CMagVar magVar;
        SCOPED_TRACE(c.model);
        ASSERT_EQ(magVar.Initialise(), 1);
        EXPECT_EQ(magVar.m_modelName, c.model);
        // The declination proves that the coefficients came from the named file, and not just the
        // name.
        EXPECT_NEAR(magVar.GetVariation(1, 2023, 51.4779 * kRad, -0.0015 * kRad, 0.0) * kDeg, c.declination, 1e-6);
        EXPECT_EQ(magVar.Initialise(), 1);  // loaded once
    }
}

// Goes through the states of one object: no file, an empty file, a good file, and the file removed
// again. Neither a missing nor an empty file counts as an error to report.
TEST(MagVar, WithoutACoefficientFileTheVariationKeepsItsLastValue)
{
    MagneticDataDrive drive;
    CMagVar magVar;
    EXPECT_EQ(magVar.Initialise(), 0);
    EXPECT_FALSE(magVar.HasModels());
    EXPECT_TRUE(magVar.GetLoadError().empty());
    EXPECT_TRUE(std::filesystem::is_directory(drive.Folder()));  // created
    EXPECT_EQ(magVar.GetVariation(1, 2024, 0.9, 0.0, 0.0), 0.0);

    drive.Put("IGRF13.COF", "");
    // The first attempt left no models, so Initialise looks into the folder again.
    EXPECT_EQ(magVar.Initialise(), 0);
    EXPECT_TRUE(magVar.GetLoadError().empty());

    drive.Copy(SharedIgrf("IGRF13.COF"), "IGRF13.COF");
    ASSERT_EQ(magVar.Initialise(), 1);
    const double solent = magVar.GetVariation(1, 2024, 50.8 * kRad, -1.3 * kRad, 0.0);
    EXPECT_NE(solent, 0.0);
    std::filesystem::remove(drive.Folder() + "IGRF13.COF");
    // LoadModel is called directly because Initialise would return 1 at once for the models still
    // held. It frees them before it searches, so none remain.
    EXPECT_EQ(magVar.LoadModel(), 0);
    // The position is on the other side of the earth, yet the result is the one for the Solent:
    // without models the position is not even looked at.
    EXPECT_EQ(magVar.GetVariation(1, 2024, -40.0 * kRad, 170.0 * kRad, 0.0), solent);
}

// Runs first without a settings file, then with one that stops after the second value, so the
// third falls back to its default of 0.
TEST(MagVar, SettingsGiveTheThreeValuesWithTheirDefaults)
{
    MagneticDataDrive drive;
    drive.Copy(SharedIgrf("IGRF13.COF"), "IGRF13.COF");
    {
        CMagVar magVar;
        ASSERT_EQ(magVar.Initialise(), 1);
        // The built-in default and 56 * kRad differ by about 2e-14, so an exact comparison would
        // fail.
        EXPECT_NEAR(magVar.m_value1, 56.0 * kRad, 1e-13);
        EXPECT_NEAR(magVar.m_value2, 3.0 * kRad, 1e-13);
        EXPECT_EQ(magVar.m_value3, 0.0);
    }
    drive.Write(CMagVar::kSettingsName, "Value 1 = 0.5\r\nValue 2 = 0.25\r\n");
    // A new object is needed, since one that has its models does not read the settings again.
    CMagVar magVar;
    ASSERT_EQ(magVar.Initialise(), 1);
    EXPECT_EQ(magVar.m_value1, 0.5);
    EXPECT_EQ(magVar.m_value2, 0.25);
    EXPECT_EQ(magVar.m_value3, 0.0);
}

// Damages one place of a good file at a time and expects no models at all, with the line named in
// the message. Models that could still be read elsewhere in the file are dropped as well.
TEST(MagVar, ADamagedCoefficientFileIsRefusedWithTheLine)
{
    const std::string good = quorl::test::ReadFileBytes(SharedIgrf("IGRF13.COF"));
    // The cases cut at fixed byte positions, and substr throws when its start lies past the end. A
    // line takes 82 bytes: 80 characters and the two of the line ending.
    ASSERT_GT(good.size(), 82u * 200);
    // Line 3 (n 1, m 1 of IGRF1900) starts at byte 2 * 82.
    const std::size_t line3 = 2 * 82;
    struct Case {
        std::string text;
        std::string where;
    } const cases[] = {
        {good.substr(0, line3 + 82 * 10), "line 13"},                                   // cut short
        {good.substr(0, line3) + "  1  0" + good.substr(line3 + 6), "line 3"},           // order
        {good.substr(0, line3 + 10) + "x" + good.substr(line3 + 11), "line 3"},          // not a number
        {good.substr(0, 21) + "14" + good.substr(23), "line 1"},                         // degree 14
        {good.substr(0, 15) + "x" + good.substr(16), "line 1"},                          // epoch
    };
    for (const Case& c : cases) {
        CMagVar magVar;
        EXPECT_EQ(ReadMagneticModels(c.text).models.empty(), true);
        MagneticDataDrive drive;
        drive.Put("IGRF13.COF", c.text);
        EXPECT_EQ(magVar.Initialise(), 0);
        EXPECT_FALSE(magVar.HasModels());
        // LoadModelFile puts the path before the parser's message, so the line is searched for
        // inside the text.
        EXPECT_NE(magVar.GetLoadError().find(c.where), std::string::npos) << magVar.GetLoadError();
    }
}

TEST(MagneticModel, TheFileIsReadModelByModel)
{
    const MagneticModelFile file = ReadMagneticModels(quorl::test::ReadFileBytes(SharedIgrf("IGRF13.COF")));
    ASSERT_TRUE(file.error.empty()) << file.error;
    // One model every five years from 1900 to 2020: 120 / 5 + 1 = 25.
    ASSERT_EQ(file.models.size(), 25u);
    EXPECT_EQ(file.models.front().name, "IGRF1900");
    EXPECT_EQ(file.models.front().mainDegree, 10);
    const MagneticModel& last = file.models.back();
    EXPECT_EQ(last.name, "IGRF2020");
    EXPECT_EQ(last.epoch, 2020.0);
    EXPECT_EQ(last.mainDegree, 13);
    EXPECT_EQ(last.secularDegree, 8);
    EXPECT_EQ(last.earliestYear, 2020.0);
    EXPECT_EQ(last.latestYear, 2025.0);
    EXPECT_EQ(last.highestAltitude, 600.0);
    // Exact comparison is right here: the file's decimal text and the literal round to the same
    // double.
    EXPECT_EQ(last.mainField.g[MagneticCoefficientIndex(1, 0)], -29404.8);
    EXPECT_EQ(last.secularVariation.g[MagneticCoefficientIndex(1, 0)], 5.7);
}

TEST(MagneticModel, CoefficientsBetweenAndAfterModels)
{
    // 2000: degree 1 without secular variation; 2005: degree 2, the last model, also without.
    const std::string text = MakeCof({
        {"TEST2000", 2000.0, 1, 0, {{1, 0, -30000.0, 0.0, 0.0, 0.0}, {1, 1, -2000.0, 5000.0, 0.0, 0.0}}},
        {"TEST2005", 2005.0, 2, 0, {{1, 0, -29000.0, 0.0, 0.0, 0.0}, {2, 2, 1000.0, -500.0, 0.0, 0.0}}},
    });
    // The line in front lacks the form of a header, so the parser must pass over it.
    const MagneticModelFile file = ReadMagneticModels("junk between models\r\n" + text);
    ASSERT_TRUE(file.error.empty()) << file.error;
    ASSERT_EQ(file.models.size(), 2u);

    // Shared by all cases, so a term that a call failed to write would show the value of the case
    // before.
    MagneticCoefficients c;
    struct Case {
        double date;
        int model;
        double g10, g11, g22;
    } const cases[] = {
        {2002.5, 0, -29500.0, -1000.0, 500.0},  // halfway; missing terms count as 0
        {1998.0, 0, -30400.0, -2800.0, -400.0}, // before the first: the line continues
        {2005.0, 1, -29000.0, 0.0, 1000.0},
        {2012.0, 1, -29000.0, 0.0, 1000.0},     // after the last model: its field holds
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.date);
        EXPECT_EQ(SelectMagneticModel(file.models, k.date), k.model);
        MagneticCoefficientsAt(file.models, k.model, k.date, c);
        // The first model has degree 1 only; interpolating towards the second raises the result to
        // degree 2.
        EXPECT_EQ(c.degree, 2);
        EXPECT_NEAR(c.g[MagneticCoefficientIndex(1, 0)], k.g10, 1e-9);
        EXPECT_NEAR(c.g[MagneticCoefficientIndex(1, 1)], k.g11, 1e-9);
        EXPECT_NEAR(c.g[MagneticCoefficientIndex(2, 2)], k.g22, 1e-9);
    }
    // An empty list gives -1, an index that MagneticCoefficientsAt accepts and answers with degree
    // 0.
    EXPECT_EQ(SelectMagneticModel({}, 2000.0), -1);
}

// The other tests read the shared copy; equal bytes make their results hold for the shipped file
// too.
TEST(MagVar, TheShippedCoefficientFileIsTheSharedOne)
{
    EXPECT_EQ(quorl::test::ReadFileBytes(std::filesystem::path(QUORL_SOURCE_DIR) / "tools/igrf/IGRF13.COF"),
              quorl::test::ReadFileBytes(SharedIgrf("IGRF13.COF")));
}

}  // namespace

namespace {

// A file cut anywhere (a copy that stopped early) gives whole models only, or a refusal.
TEST(MagneticModel, ACutFileNeverGivesAHalfModel)
{
    const std::string whole = quorl::test::ReadFileBytes(SharedIgrf("IGRF13.COF"));
    const MagneticModelFile full = ReadMagneticModels(whole);
    ASSERT_EQ(full.models.size(), 25u);
    // 97 and the line length of 82 have no common factor, so successive cuts move through all
    // columns of a line. The first cut, at 0, gives an empty text: no models and no error.
    for (std::size_t cut = 0; cut < whole.size(); cut += 97) {
        const MagneticModelFile file = ReadMagneticModels(std::string_view(whole).substr(0, cut));
        SCOPED_TRACE(cut);
        if (!file.error.empty()) {
            EXPECT_TRUE(file.models.empty());
            continue;
        }
        // Only a cut after a model's last numbers reads; every model read is whole and exact.
        for (std::size_t i = 0; i < file.models.size(); ++i) {
            EXPECT_EQ(file.models[i].mainField.g, full.models[i].mainField.g);
            EXPECT_EQ(file.models[i].mainField.h, full.models[i].mainField.h);
            EXPECT_EQ(file.models[i].secularVariation.h, full.models[i].secularVariation.h);
        }
        // The first model has degree 10: 65 coefficient lines and a header, 66 lines or 5412
        // bytes. The cut at 5335 falls into its last line and is refused. The next, at 5432,
        // leaves the model whole and 20 characters of the following header, which are too short to
        // count as one.
        EXPECT_EQ(file.models.empty(), cut < 82u * 66);
    }
}

}  // namespace
