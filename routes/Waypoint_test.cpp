/*
 * Pins down how single waypoints copy, compare and limit their values, and how a waypoint list
 * numbers, activates and names them. Each test builds its own list through the two helpers, so the
 * tests share no state. The list tests rest on two rules: a waypoint's index equals its 1-based
 * place, and the active index follows the waypoint when others are removed or moved.
 */
#include <gtest/gtest.h>

#include "routes/Waypoint.h"
#include "routes/WaypointList.h"

namespace {

// Longitude comes before latitude, matching x and y of the position.
CWaypoint Named(const std::string& name, double lon = 0.1, double lat = 0.2)
{
    CWaypoint w;
    w.name = name;
    w.position = {lon, lat};
    return w;
}

void Fill(CWaypointList& list, std::initializer_list<const char*> names)
{
    // A failed ASSERT leaves only this helper, which must return void for that; the calling test
    // carries on.
    for (const char* n : names)
        ASSERT_EQ(list.Add(Named(n)), 1);
}

// A new waypoint and a cleared record start differently: label mode 1 against 3, arrival radius 0
// against 0.5. Neither can stand in for the other.
TEST(Waypoint, DefaultsAndRecordDefaultsDiffer)
{
    const CWaypoint w;
    EXPECT_EQ(w.labelMode, 1);
    EXPECT_EQ(w.symbol, 8);
    EXPECT_EQ(w.arrivalRadius, 0.0);
    EXPECT_FALSE(w.HasPosition());
    WptRecordDef r;
    r.name = "x";
    ClearWaypointRecord(r);
    EXPECT_EQ(r.labelMode, 3);
    EXPECT_EQ(r.arrivalRadius, 0.5);
    EXPECT_EQ(r.index, -1);
    EXPECT_TRUE(r.name.empty());
}

TEST(Waypoint, CopyKeepsFlashStateAndSetActiveRestartsIt)
{
    CWaypoint a = Named("A");
    // Source and target start with opposite flash states, so a copied state would show.
    a.flashOn = true;
    CWaypoint b;
    b.flashOn = false;
    b = a;
    EXPECT_EQ(b.name, "A");
    EXPECT_FALSE(b.flashOn);
    a.SetActive(true);
    EXPECT_TRUE(a.active);
    EXPECT_FALSE(a.flashOn);
}

TEST(Waypoint, SymbolLimits)
{
    CWaypoint w;
    // -1 to 31 are kept, -1 included; anything else turns into 6.
    for (auto [in, out] : {std::pair{-1, -1}, {0, 0}, {31, 31}, {32, 6}, {-2, 6}, {1000, 6}}) {
        w.SetSymbol(in);
        EXPECT_EQ(w.symbol, out) << in;
    }
}

TEST(Waypoint, CompareNameAndPosition)
{
    const CWaypoint a = Named("A", 0.1, 0.2);
    EXPECT_EQ(a.Compare(Named("A", 0.1, 0.2), 3), 3);
    EXPECT_EQ(a.Compare(Named("a", 0.1, 0.2), 3), 2);
    EXPECT_EQ(a.Compare(Named("A", 0.1, 0.2000001), 3), 1);
    EXPECT_EQ(a.Compare(Named("A", 0.1, 0.2), 2), 2);
}

TEST(CompareWaypointNames, Table)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // Digits after a two-character prefix compare as a number, so "WP2" comes before "WP10". "WPA"
    // and "WPB" give 0, so 0 does not mean that the names are the same.
    for (const Case& c : {Case{"WP2", "WP10", -1}, {"WP10", "WP2", 1}, {"WPA", "WPB", 0}, {"12", "A1", -1},
                          {"A1", "12", 1}, {"9", "10", -1}, {"Buoy", "anchor", 1}, {"wp3", "WP2", 1},
                          // Names shorter than two characters and empty names compare whole.
                          {"A", "A", 0}, {"", "", 0}, {"", "A", -1}, {"A", "AB", -1}}) {
        EXPECT_EQ(CompareWaypointNames(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    }
}

TEST(WaypointList, OneBasedAccessAndRenumberingOnRemoval)
{
    CWaypointList list;
    Fill(list, {"A", "B", "C"});
    EXPECT_EQ(list.GetAt(0), nullptr);
    EXPECT_EQ(list.GetAt(4), nullptr);
    EXPECT_EQ(list.RemoveAt(0), 0);
    EXPECT_EQ(list.RemoveAt(4), 0);
    ASSERT_EQ(list.RemoveAt(1), 1);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(1)->name, "B");
    EXPECT_EQ(list.GetAt(1)->index, 1);
    EXPECT_EQ(list.GetAt(2)->index, 2);
    EXPECT_EQ(list.SetAt(Named("Z"), 3), 0);
    // Replacing a waypoint gives the new one the index of its place.
    EXPECT_EQ(list.SetAt(Named("Z"), 2), 1);
    EXPECT_EQ(list.GetAt(2)->name, "Z");
    EXPECT_EQ(list.GetAt(2)->index, 2);
}

TEST(WaypointList, ActiveIndexFollowsItsWaypoint)
{
    CWaypointList list;
    Fill(list, {"A", "B", "C", "D"});
    // "C" starts at place 3, drops to 2 when "A" goes, and stays there when "D" behind it goes.
    list.SetActiveWaypoint(3);
    ASSERT_EQ(list.GetActiveWaypoint()->name, "C");
    list.RemoveAt(1);  // an earlier waypoint goes
    ASSERT_NE(list.GetActiveWaypoint(), nullptr);
    EXPECT_EQ(list.GetActiveWaypoint()->name, "C");
    EXPECT_EQ(list.activeIndex, 2);
    list.RemoveAt(3);  // a later one goes
    EXPECT_EQ(list.GetActiveWaypoint()->name, "C");
    list.Move(2, 1);  // reordered
    EXPECT_EQ(list.activeIndex, 1);
    EXPECT_EQ(list.GetActiveWaypoint()->name, "C");
    list.Move(1, 2);
    EXPECT_EQ(list.GetActiveWaypoint()->name, "C");
    // Removing the active waypoint does not pass the activation to a neighbour.
    list.RemoveAt(list.activeIndex);  // the active one goes
    EXPECT_EQ(list.activeIndex, -1);
    EXPECT_EQ(list.GetActiveWaypoint(), nullptr);
    for (int i = 1; i <= list.GetCount(); ++i)
        EXPECT_FALSE(list.GetAt(i)->active);
}

TEST(WaypointList, SetActiveBeyondTheListActivatesNothing)
{
    CWaypointList list;
    Fill(list, {"A", "B", "C"});
    list.SetActiveWaypoint(2);
    // The old waypoint is deactivated although the new place does not exist. The index still
    // stores 5, so test the returned pointer, not the index, to learn whether anything is active.
    list.SetActiveWaypoint(5);
    EXPECT_FALSE(list.GetAt(2)->active);
    EXPECT_EQ(list.activeIndex, 5);
    EXPECT_EQ(list.GetActiveWaypoint(), nullptr);
}

TEST(WaypointList, RemoveLast)
{
    CWaypointList list;
    EXPECT_EQ(list.RemoveLast(1), 0);
    Fill(list, {"A", "B", "C"});
    list.SetActiveWaypoint(3);
    EXPECT_EQ(list.RemoveLast(1), 1);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.activeIndex, -1);
    // Asking for more than is left empties the list. The result is 1 for success, not the number
    // removed.
    EXPECT_EQ(list.RemoveLast(5), 1);
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(WaypointList, DefaultNames)
{
    std::string name;
    CWaypointList empty;
    empty.MakeDefaultWaypointName(name);
    EXPECT_EQ(name, "WP1");
    CWaypointList gaps;
    Fill(gaps, {"WP1", "WP3"});
    gaps.MakeDefaultWaypointName(name);
    // Count plus one would give "WP3", which is taken, so the name is "WP4"; the gap at 2 is not
    // filled.
    EXPECT_EQ(name, "WP4");
    CWaypointList others;
    Fill(others, {"A", "B"});
    others.MakeDefaultWaypointName(name);
    EXPECT_EQ(name, "WP3");
}

TEST(WaypointList, RenumberDefaultNames)
{
    CWaypointList list;
    Fill(list, {"WPX", "WP7", "Buoy 3", "X", "WP12a"});
    list.RenumberDefaultNames();
    // Only names with a digit right after "WP" get their place as number: "WP7" at place 2 becomes
    // "WP2", and "WP12a" at 5 loses its suffix.
    const char* expected[] = {"WPX", "WP2", "Buoy 3", "X", "WP5"};
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(list.GetAt(i)->name, expected[i - 1]);
}

}  // namespace
