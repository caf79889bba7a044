#pragma once
// The program's route database: an ordered list of owned routes addressed by 1-based index,
// its database name, the active route, the route edited with the mouse and the symbol size of
// the route points.

#include <memory>
#include <string>
#include <vector>

#include "routes/ListDepartures.h"
#include "routes/Route.h"

class CRouteList {
public:
    CRouteList() = default;
    virtual ~CRouteList() = default;
    CRouteList(const CRouteList&) = delete;
    CRouteList& operator=(const CRouteList&) = delete;

    int GetCount() const { return count; }
    CRoute* GetAt(int i) const;
    // Appends a copy. 1; -1 when memory runs out (nothing appended).
    int Add(const CRoute& route);
    // Appends a route the caller made (the file readers), without copying it. 1.
    int Append(std::unique_ptr<CRoute> route);
    // Copies `route` into route i, which stays in the list (and stays the route followed);
    // only its old points are announced, as they go.
    int SetAt(const CRoute& route, int i);
    // Removes and deletes route i. The active and edited indices follow their routes (one
    // less when an earlier route goes, -1 when their own route goes).
    int RemoveAt(int i);
    int RemoveLast(int n);
    void RemoveAll();

    void SetActiveRoute(int i) { activeIndex = i; }
    void SetEditRoute(int i) { editIndex = i; }
    int GetEditRoute() const { return editIndex; }
    // "R<n>" from count + 1 upward, the first no route has.
    void MakeDefaultRouteName(std::string& out) const;
    void RebuildAllPens();

    // "Route File": "File Name", "Symbol Size".
    bool ReadSettings();
    [[nodiscard]] bool WriteSettings() const;
    void SetFileName(const std::string& fileName);
    // With a path: the text import or export; without: "<folder><name>.RTE"; 0 without a name.
    int Read(const char* path = nullptr);
    [[nodiscard]] int Write(const char* path = nullptr) const;
    std::string GetDatabasePath() const;

    // The handler told of every object before it leaves the list (ListDepartures.h): by the
    // removals above and by ReplaceAll, and of every point before it leaves one of the list's
    // routes (each route the list takes in is given the handler). Empty for none.
    void SetDepartureHandler(DepartureHandler handler) { departureHandler_ = std::move(handler); }
    // The items of `fresh` (a database read or built aside) take the place of every item; the
    // active and edited indices become -1. The name stays: the caller sets it.
    void ReplaceAll(CRouteList&& fresh);

    bool display = true;
    int activeIndex = -1;
    int editIndex = -1;
    int count = 0;
    std::string name;
    SYMBOL_SIZE symbolSize = 0;

    // The items, to read: they are added and removed only through the operations above, so that
    // every item freed is named to the departure handler first.
    const std::vector<std::unique_ptr<CRoute>>& Items() const { return items; }

private:
    std::vector<std::unique_ptr<CRoute>> items;
    DepartureHandler departureHandler_;
};

// "RDB<n>": the first free title of the ".RTE" files of the routes folder.
void MakeRouteDatabaseName(std::string& out);
void SetRouteDatabaseFolder(const std::string& folder);
std::string GetRouteDatabaseFolder();

// The program's one route database.
CRouteList& GetRouteList();
