#pragma once
// What the "Merge Routes" dialog lists and does, without widgets: the route files of the
// routes folder (titles sorted ignoring case) offered as the base route and the route to
// append, each route loaded from the title its box shows, their point counts, when "Merge" is
// offered, and the merge, which appends the points and rewrites the base route's files.

#include <memory>
#include <string>
#include <vector>

#include "libs/tessaly/Route.h"

namespace tessaly {

class RouteMerging {
public:
    static constexpr int kTemplateId = 412;

    // Lists the folder and loads both routes from the first title.
    RouteMerging();

    const std::vector<std::string>& Titles() const { return m_titles; }
    int BaseSelection() const { return m_baseSelection; }
    int AppendSelection() const { return m_appendSelection; }
    void SelectBase(int index);
    void SelectAppend(int index);

    const CRoute& Base() const { return *m_base; }
    const CRoute& ToAppend() const { return *m_append; }
    // "%d" of the point counts.
    std::string BaseCount() const { return std::to_string(m_base->GetSize()); }
    std::string AppendCount() const { return std::to_string(m_append->GetSize()); }

    // Offered only for two different routes and a route to append with points.
    bool MergeVisible() const;
    // Appends every point of the route to append to the base route, renames the default point
    // names by their new positions, recalculates and writes the base route. False (nothing
    // done) when the merge is not offered.
    bool Merge();

private:
    static std::unique_ptr<CRoute> Load(const std::string& title);

    std::vector<std::string> m_titles;
    int m_baseSelection = -1;
    int m_appendSelection = -1;
    std::unique_ptr<CRoute> m_base;
    std::unique_ptr<CRoute> m_append;
};

}  // namespace tessaly
