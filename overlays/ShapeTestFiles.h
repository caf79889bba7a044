#pragma once
// Shape files written with shapelib for the shape-file and import tests.

#include <shapefil.h>

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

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

// Writes "<base>.shp/.shx/.dbf" whose records may each have a type of its own (a point record
// beside a line, as some tools write them); the file's type is the first record's. Shapelib
// writes one type per file, so each record is written alone and the records are joined.
inline bool WriteMixedShapeFile(const std::string& base, const std::vector<Record>& records)
{
    const auto bigEndian = [](std::string& bytes, std::size_t at, std::size_t value) {
        for (int k = 0; k < 4; ++k)
            bytes[at + static_cast<std::size_t>(k)] = static_cast<char>((value >> (24 - 8 * k)) & 0xFF);
    };
    std::string shp, shx;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string single = base + "_record" + std::to_string(i);
        if (!WriteShapeFile(single, records[i].type, {records[i]}))
            return false;
        const std::string bytes = quorl::test::ReadFileBytes(single + ".shp");
        for (const char* extension : {".shp", ".shx", ".dbf"})
            std::remove((single + extension).c_str());
        if (i == 0) {
            shp = bytes.substr(0, 100);
            shx = bytes.substr(0, 100);
        }
        std::string record = bytes.substr(100);
        bigEndian(record, 0, i + 1);
        shx.append(8, '\0');
        bigEndian(shx, shx.size() - 8, shp.size() / 2);
        bigEndian(shx, shx.size() - 4, (record.size() - 8) / 2);
        shp += record;
    }
    if (shp.empty())
        return false;
    bigEndian(shp, 24, shp.size() / 2);
    bigEndian(shx, 24, shx.size() / 2);
    DBFHandle dbf = DBFCreate(base.c_str());
    if (!dbf)
        return false;
    DBFAddField(dbf, "NAME", FTString, 20, 0);
    for (int i = 0; i < static_cast<int>(records.size()); ++i)
        DBFWriteStringAttribute(dbf, i, 0, ("row " + std::to_string(i)).c_str());
    DBFClose(dbf);
    return quorl::test::WriteFileBytes(base + ".shp", shp) && quorl::test::WriteFileBytes(base + ".shx", shx);
}

// "<base>.shp" of `count` point, line and polygon records each, so that one import changes the
// waypoint, route and boundary databases; the path of the ".shp" file.
inline std::string WriteEveryKindShapeFile(const std::string& base, int count)
{
    std::vector<Record> records;
    for (int k = 0; k < count; ++k) {
        const double x = -1.0 - k;
        records.push_back(Record{SHPT_MULTIPOINT, {Part{{x, x - 0.5}, {50.0, 50.5}}}});
        records.push_back(Record{SHPT_ARC, {Part{{x, x - 0.5, x - 1}, {51.0, 51.5, 51.0}}}});
        records.push_back(Record{SHPT_POLYGON, {Part{{x, x - 0.2, x - 0.2, x}, {52.0, 52.0, 52.2, 52.0}}}});
    }
    return WriteMixedShapeFile(base, records) ? base + ".shp" : std::string();
}

}  // namespace shape_test
