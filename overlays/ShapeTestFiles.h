#pragma once
// Shape files written with shapelib for the shape-file and import tests.

#include <shapefil.h>

#include <string>
#include <vector>

#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

namespace shape_test {

// The waypoint, route and boundary databases saved in the test's own folder for the life of
// the object, so that an import never writes into the working folder.
struct ScopedDatabaseFolders {
    explicit ScopedDatabaseFolders(const std::string& folder)
    {
        SetWaypointDatabaseFolder(folder);
        SetRouteDatabaseFolder(folder);
        SetBoundaryFolder(folder);
    }
    ~ScopedDatabaseFolders()
    {
        SetWaypointDatabaseFolder("");
        SetRouteDatabaseFolder("");
        SetBoundaryFolder("");
    }
    ScopedDatabaseFolders(const ScopedDatabaseFolders&) = delete;
    ScopedDatabaseFolders& operator=(const ScopedDatabaseFolders&) = delete;
};

struct Part {
    std::vector<double> x, y;
};

struct Record {
    int type = SHPT_ARC;
    std::vector<Part> parts;
};

// Writes "<base>.shp/.shx" of one shape type, and "<base>.dbf" with the given field names
// (a character field each) and one row per record. True when shapelib wrote them.
inline bool WriteShapeFile(const std::string& base, int type, const std::vector<Record>& records,
                           const std::vector<std::string>& fields = {"NAME"})
{
    SHPHandle shp = SHPCreate(base.c_str(), type);
    if (!shp)
        return false;
    for (const Record& r : records) {
        std::vector<int> starts;
        std::vector<double> x, y;
        for (const Part& p : r.parts) {
            starts.push_back(static_cast<int>(x.size()));
            x.insert(x.end(), p.x.begin(), p.x.end());
            y.insert(y.end(), p.y.begin(), p.y.end());
        }
        SHPObject* o = SHPCreateObject(r.type, -1, static_cast<int>(starts.size()), starts.data(), nullptr,
                                       static_cast<int>(x.size()), x.data(), y.data(), nullptr, nullptr);
        SHPWriteObject(shp, -1, o);
        SHPDestroyObject(o);
    }
    SHPClose(shp);
    DBFHandle dbf = DBFCreate(base.c_str());
    if (!dbf)
        return false;
    for (const std::string& f : fields)
        DBFAddField(dbf, f.c_str(), FTString, 20, 0);
    for (int i = 0; i < static_cast<int>(records.size()); ++i)
        for (int k = 0; k < static_cast<int>(fields.size()); ++k)
            DBFWriteStringAttribute(dbf, i, k, ("row " + std::to_string(i)).c_str());
    DBFClose(dbf);
    return true;
}

}  // namespace shape_test
