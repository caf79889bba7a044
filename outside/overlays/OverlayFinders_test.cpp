/*
 * Checks the finders' place lists, the two settings dialogs and the finder dialog without running
 * any of them modally. Lists are filled by hand, and dialogs are driven through their accessors
 * and a direct accept(). Settings are then checked by building fresh lists that read them back, so
 * a value that only stayed in memory would fail. Each test gets its own fixture, and with it its
 * own settings drive and box recorder.
 */
#include "outside/overlays/OverlayFinderDialogs.h"
#include "outside/overlays/OverlayFinders.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <cstring>
#include <QLineEdit>
#include <QListWidget>

#include "controls/TestSettingsDrive.h"
#include "overlays/WindFarms.h"
#include "overlays/Wrecks.h"
#include "outside/notifex/RecordingSink.h"

namespace {

struct OverlayFindersTest : ::testing::Test, TestSettingsDrive {
    notifex::RecordingSink sink;
};

// Covers wrecks and wind farms, each with one entry that tests an edge: a wreck with neither name
// nor year, and a farm with no turbines.
TEST_F(OverlayFindersTest, FindersOfferTheMatchingPlaces)
{
    CWreckList wrecks;
    const std::pair<const char*, int> records[] = {{"Mary Rose", 1545}, {"Royal George", 1782}, {"", 0}};
    for (const auto& [name, year] : records) {
        auto* w = new WreckDef;
        w->name = name;
        w->year = static_cast<std::int16_t>(year);
        // Longitude then latitude in radians, the order WreckPlaces hands on as x and y.
        w->data.SetPosition(-0.02, 0.88);
        wrecks.AddResult(w);
    }
    // The unnamed wreck counts too, since an empty filter drops no record.
    EXPECT_EQ(overlaylists::WreckPlaces(wrecks, "").size(), 3u);
    const auto rose = overlaylists::WreckPlaces(wrecks, "rose");
    ASSERT_EQ(rose.size(), 1u);
    EXPECT_EQ(rose[0].text, "Mary Rose (1545)");
    EXPECT_DOUBLE_EQ(rose[0].position.x, -0.02);
    // The digits appear in no name, so this match can only come from the year added to the text.
    EXPECT_EQ(overlaylists::WreckPlaces(wrecks, "1782").size(), 1u);
    wrecks.RemoveAll();

    CTurbineList turbines(CTurbineList::NoLoad{});
    for (const char* farm : {"Rampion", "Navitus", "Empty"}) {
        auto t = std::make_unique<CTurbine>();
        t->name = farm;
        // "Empty" stays without a turbine and so has no position, which is why two of the three
        // farms are expected below.
        if (std::string(farm) != "Empty") {
            auto turbine = std::make_unique<TurbineDef>();
            turbine->position = {-0.3, 0.88};
            t->push_back(std::move(turbine));
        }
        turbines.push_back(std::move(t));
    }
    EXPECT_EQ(overlaylists::WindFarmPlaces(turbines, "").size(), 2u);
    // Upper case against "Rampion" shows that case is ignored.
    EXPECT_EQ(overlaylists::WindFarmPlaces(turbines, "RAMP").size(), 1u);
}

// The four boxes get a mixed pattern, so two swapped switches would show up in the values read
// back.
TEST_F(OverlayFindersTest, WindFarmSettingsAreReadBackAsWritten)
{
    CTurbineList turbines(CTurbineList::NoLoad{});
    CWindFarmBoundaryList boundaries(CWindFarmBoundaryList::NoLoad{});
    {
        CWindFarmSettingsDlg dialog(turbines, boundaries);
        const bool values[4] = {false, true, true, false};
        for (int i = 0; i < 4; ++i) dialog.Box(i)->setChecked(values[i]);
        // The dialog has no box for the colour or the selected boundary. They are set on the lists
        // to show that accept() writes these values along with the switches.
        turbines.colour = 0x123456;
        boundaries.selectedBoundary = 3;
        dialog.accept();
    }
    // NoLoad followed by an explicit ReadSettings() makes the settings file the only source of the
    // values checked.
    CTurbineList t(CTurbineList::NoLoad{});
    t.ReadSettings();
    EXPECT_FALSE(t.showTurbines);
    EXPECT_TRUE(t.showLabels);
    EXPECT_EQ(t.colour, 0x123456u);
    CWindFarmBoundaryList b(CWindFarmBoundaryList::NoLoad{});
    b.ReadSettings();
    EXPECT_TRUE(b.showBoundaries);
    EXPECT_FALSE(b.showLabels);
    EXPECT_EQ(b.selectedBoundary, 3);
    // A recorded box would mean that something was reported to the user while saving or reading.
    EXPECT_TRUE(sink.boxes.empty());
}

// A structure whose block holds the position as this layer keeps it.
OffshoreStructureDef Structure(const char* name, double lon, double lat)
{
    OffshoreStructureDef s;
    s.texts[0] = name;
    const double values[2] = {lon, lat};
    for (int i = 0; i < 2; ++i) {
        std::uint64_t bits;
        std::memcpy(&bits, &values[i], 8);
        // Lowest byte first, the reverse of the loop in StructurePosition: b = 0 stores bits 0 to
        // 7, and b = 7 stores bits 56 to 63.
        for (int b = 0; b < 8; ++b) s.block[static_cast<std::size_t>(8 * i + b)] = static_cast<unsigned char>(bits >> (8 * b));
    }
    return s;
}

// Two of the four structures have positions that must be refused, one for being zero in both
// values and one because 7.0 is beyond pi.
TEST_F(OverlayFindersTest, StructuresAreFoundAtTheirPositionAndTheirSwitchesKept)
{
    COffshoreStructures structures;
    structures.push_back(Structure("Brent Alpha", 0.0297, 1.0624));
    structures.push_back(Structure("Nowhere", 0.0, 0.0));     // no position
    structures.push_back(Structure("Broken", 7.0, 0.5));      // not a longitude
    structures.push_back(Structure("Forties Bravo", 0.017, 1.0));
    const auto all = overlaylists::StructurePlaces(structures, "");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_DOUBLE_EQ(all[0].position.x, 0.0297);
    EXPECT_DOUBLE_EQ(all[0].position.y, 1.0624);
    EXPECT_EQ(overlaylists::StructurePlaces(structures, "bravo").size(), 1u);

    {
        COffshoreSettingsDlg dialog(structures);
        dialog.Box(0)->setChecked(false);
        dialog.Box(2)->setChecked(true);
        // The groups have no boxes in the dialog, so they are changed in the list itself before
        // accept() writes everything.
        structures.group2[5] = true;
        structures.group1[3] = false;  // on by default without a settings file
        dialog.accept();
    }
    // Constructing the list is enough to read the settings just written.
    COffshoreStructures again;
    EXPECT_FALSE(again.flagA);
    EXPECT_TRUE(again.flagC);
    EXPECT_TRUE(again.group2[5]);
    EXPECT_FALSE(again.group1[3]);
}

// The source here is a plain case-sensitive search, so the test covers the dialog's own work:
// refilling the list and mapping the chosen row to a position.
TEST_F(OverlayFindersTest, TheFinderFiltersAndGivesTheChosenPosition)
{
    const std::vector<overlaylists::Place> all = {{"Rampion", {-0.3, 0.88}}, {"Navitus Bay", {-1.7, 0.88}}};
    COverlayFinderDlg dialog("Find", [&all](const std::string& text) {
        std::vector<overlaylists::Place> shown;
        for (const auto& p : all)
            if (text.empty() || p.text.find(text) != std::string::npos) shown.push_back(p);
        return shown;
    });
    EXPECT_EQ(dialog.List()->count(), 2);
    // Changing the text refills the list at once, with no further call.
    dialog.FilterEdit()->setText(QStringLiteral("Bay"));
    ASSERT_EQ(dialog.List()->count(), 1);
    tagXY position;
    // No row was selected by the test, so the dialog must itself make the remaining one current.
    // Its position is Navitus Bay's, although that was the second row before filtering.
    ASSERT_TRUE(dialog.Chosen(position));
    EXPECT_DOUBLE_EQ(position.x, -1.7);
    // With no rows left there is nothing to choose, and Chosen() must say so.
    dialog.FilterEdit()->setText(QStringLiteral("none"));
    EXPECT_FALSE(dialog.Chosen(position));
}

}  // namespace
