#pragma once
// What the "Merge Routes" dialog shows and does, without widgets: the base route of the open
// route database, the database and route to append (any route database of the routes folder,
// the open one included), the numbers of points, when "Merge" is offered, and the merge.

#include <string>
#include <vector>

#include "routes/RouteList.h"

class MergeRoutesDialogModel {
public:
    static constexpr int kTemplateId = 412;

    // Opens as the dialog does: the base route is the active route (the first without one),
    // the database to append from the first route database found in the folder, read into a
    // list of the dialog's own (the program's settings are not touched).
    explicit MergeRoutesDialogModel(CRouteList& program);

    const std::string& BaseDatabase() const { return program_.name; }
    std::string DatabasePath() const { return program_.GetDatabasePath(); }
    std::vector<std::string> BaseRoutes() const { return RouteNames(program_); }
    int BaseSelection() const { return base_; }
    void SelectBase(int index);

    const std::vector<std::string>& Databases() const { return databases_; }
    int DatabaseSelection() const { return database_; }
    // Reads the chosen database and chooses its first route.
    void SelectDatabase(int index);

    std::vector<std::string> AppendRoutes() const { return RouteNames(source_); }
    int AppendSelection() const { return append_; }
    void SelectAppend(int index);

    // The number of points of each chosen route ("%d"); empty without a route.
    std::string BasePointCount() const { return PointCount(program_, base_); }
    std::string AppendPointCount() const { return PointCount(source_, append_); }

    // Hidden for a route appended to itself and for a route to append without points.
    bool MergeVisible() const;
    // Appends the chosen route to the base route and saves the open database: the result of
    // that save, 0 when nothing was merged.
    int Merge();

    const CRouteList& Source() const { return source_; }

private:
    static std::vector<std::string> RouteNames(const CRouteList& list);
    static std::string PointCount(const CRouteList& list, int selection);

    CRouteList& program_;
    CRouteList source_;
    std::vector<std::string> databases_;
    int base_ = -1;
    int database_ = -1;
    int append_ = -1;
};
