#pragma once
// The program's waypoint database: an ordered list of owned waypoints addressed by 1-based
// index (an index outside 1..count addresses nothing), its database name, the active
// waypoint and the symbol size of all its symbols.

#include <memory>
#include <string>
#include <vector>

#include "routes/ListDepartures.h"
#include "routes/Waypoint.h"

class CWaypointList {
public:
    CWaypointList() = default;
    virtual ~CWaypointList() = default;
    CWaypointList(const CWaypointList&) = delete;
    CWaypointList& operator=(const CWaypointList&) = delete;

    int GetCount() const { return count; }
    CWaypoint* GetAt(int i) const;
    // Appends a copy; its index becomes the new count. 1, or -1 when memory runs out.
    int Add(const CWaypoint& waypoint);
    // Room for `more` items beyond the count (a reader that knows how many follow); false when
    // memory runs out (nothing changed).
    bool Reserve(int more);
    // Assigns item i and sets its index to i. 0 outside 1..count.
    int SetAt(const CWaypoint& waypoint, int i);
    // Removes and deletes item i; the later items move down and are renumbered. 0 outside
    // 1..count. The active index follows its waypoint: it drops by one when an earlier
    // waypoint goes, and becomes -1 when the active waypoint itself goes.
    int RemoveAt(int i);
    // Deletes the last n items; 0 for an empty list.
    int RemoveLast(int n);
    void RemoveAll();
    // Moves item `from` to position `to` (both 1-based), renumbering every item; the active
    // index follows its waypoint. 0 when either index is outside the list.
    int Move(int from, int to);

    CWaypoint* GetActiveWaypoint() const;
    // Deactivates the waypoint at the current active index, stores i and activates item i
    // when it exists; -1 deactivates.
    void SetActiveWaypoint(int i);

    // The waypoint the chart's add-by-mouse tool keeps under the mouse until the next click
    // places it: shown with the others, never saved. A save while the tool runs, or a program
    // closed before the tool ends, must not store it where the mouse happened to rest. Null
    // for none; it stops being the follower when it leaves the list.
    void SetFollower(const CWaypoint* waypoint) { follower_ = waypoint; }
    const CWaypoint* GetFollower() const { return follower_; }
    // The waypoints a save or export writes, in order: every one but the follower.
    std::vector<const CWaypoint*> Stored() const;

    // "WP<n>" from count + 1 upward, the first no waypoint has (case-sensitive).
    void MakeDefaultWaypointName(std::string& out) const;
    // Renames "WP<digit>..." at position p to "WP<p>".
    void RenumberDefaultNames();

    // "Waypoint File": "File Name", "Symbol Size". True when the settings file was opened.
    bool ReadSettings();
    [[nodiscard]] bool WriteSettings() const;
    void SetFileName(const std::string& fileName);
    // With a path: the text import or export of that file. Without: the binary database
    // "<folder><name>.WPT"; nothing and 0 without a name. Results of CWaypointFile.
    int Read(const char* path = nullptr);
    [[nodiscard]] int Write(const char* path = nullptr) const;
    // Writes "<output folder><name>.CSV" (the name made a safe file-name component) and
    // gives its path: 1, 0 for an empty list (nothing written), -11 when the file cannot be
    // written. The message boxes that report it are the user interface's
    // (ExportWaypointsToCSV, routes/qt).
    [[nodiscard]] int ExportToCSV(std::string* path = nullptr) const;
    // "<folder><name>.WPT", empty without a name.
    std::string GetDatabasePath() const;

    // The handler told of every object before it leaves the list (ListDepartures.h): by the
    // removals above and by ReplaceAll. Empty for none.
    void SetDepartureHandler(DepartureHandler handler) { departureHandler_ = std::move(handler); }
    // The items of `fresh` (a database read or built aside) take the place of every item; the
    // active and edited indices become -1. The name stays: the caller sets it.
    void ReplaceAll(CWaypointList&& fresh);

    bool display = true;
    int activeIndex = -1;
    int editIndex = -1;
    int count = 0;
    std::string name;
    SYMBOL_SIZE symbolSize = 2;

    // The items, to read: they are added and removed only through the operations above, so that
    // every item freed is named to the departure handler first.
    const std::vector<std::unique_ptr<CWaypoint>>& Items() const { return items; }

private:
    // Forgets the follower once it is no longer one of the items.
    void ForgetGoneFollower();

    std::vector<std::unique_ptr<CWaypoint>> items;
    DepartureHandler departureHandler_;
    const CWaypoint* follower_ = nullptr;
};

// "WDB<n>": the first free title of the ".WPT" files of the waypoints folder.
void MakeWaypointDatabaseName(std::string& out);
void SetWaypointDatabaseFolder(const std::string& folder);
std::string GetWaypointDatabaseFolder();

// The program's one waypoint database.
CWaypointList& GetWaypointList();

