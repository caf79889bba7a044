#pragma once
// For tests of the library's imports: the host's lists as a start reads them, the GPX and KML
// loads and the shape import as their dialogs' OK runs them, small GPX and KML files, and a
// scratch drive with the files to import in a folder of their own.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "libs/tessaly/Boundary.h"
#include "libs/tessaly/CsvImport.h"
#include "libs/tessaly/ExchangeImport.h"
#include "libs/tessaly/LibraryDatabase.h"
#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/ShapeFileImport.h"
#include "libs/tessaly/TakenNameAnswers.h"
#include "libs/tessaly/TessalyTestDrive.h"
#include "libs/tessaly/Waypoint.h"
#include "foundation/TextHelpers.h"
#include "tests/support/TestSupport.h"

namespace tessaly::test {

// The host's lists as a start reads them: the databases the settings name.
struct Lists {
    CWaypointList waypoints;
    CRouteList routes;
    CBoundaryList boundaries;
    Lists()
    {
        waypoints.LoadSettings();
        waypoints.ReadDatabase();
        routes.LoadSettings();
        routes.ReadDatabase();
        boundaries.LoadSettings();
        boundaries.ReadDatabase();
    }
    ~Lists() { boundaries.RemoveAll(); }
};

inline bool LoadGpx(const std::string& path)
{
    Lists lists;
    CGPX gpx;
    GpxLoadSession session(&gpx, &lists.waypoints, &lists.routes);
    session.Start();
    return session.Load(path) && session.Ok();
}

inline bool LoadKml(const std::string& path)
{
    Lists lists;
    CKML kml;
    KmlLoadSession session(&kml, &lists.waypoints, &lists.routes, &lists.boundaries);
    session.Start();
    return session.Load(path) && session.Ok();
}

inline bool ImportShape(const std::string& path)
{
    Lists lists;
    ImportShapeOptions options;
    options.path = path;
    bool notWritten = false;
    return !ImportShapeObjects(options, lists.waypoints, lists.routes, lists.boundaries, &notWritten).empty() &&
           !notWritten;
}

// The list opened as the host opens a database: emptied, named and read.
template <class List>
void OpenDatabase(List& list, const std::string& name)
{
    list.RemoveAll();
    list.m_databaseName = name;
    list.ReadDatabase();
}

// A CSV import of `kind` as its dialog's Import runs it, with the first column the names and
// the next two the latitude and longitude in degrees, into the database `database` opened
// first; what it reported.
inline CsvImportOutcome ImportCsvOutcome(CsvImportKind kind, const std::string& path, const std::string& database)
{
    Lists lists;
    CsvImportTable table(kind);
    table.LoadTable(path);
    table.AssignRole(0, 0);
    table.AssignRole(1, table.RoleIndex("Lat Deg"));
    table.AssignRole(2, table.RoleIndex("Lon Deg"));
    switch (kind) {
    case CsvImportKind::Route: OpenDatabase(lists.routes, database); return ImportRouteFromTable(table, lists.routes);
    case CsvImportKind::Waypoints:
        OpenDatabase(lists.waypoints, database);
        return ImportWaypointsFromTable(table, lists.waypoints);
    case CsvImportKind::Boundary:
        OpenDatabase(lists.boundaries, database);
        return ImportBoundaryFromTable(table, lists.boundaries);
    }
    return {};
}

// The same; whether it reported the import done.
inline bool ImportCsv(CsvImportKind kind, const std::string& path, const std::string& database)
{
    return ImportCsvOutcome(kind, path, database).done;
}

// A CSV file of `rows` rows "P<n>,<latitude>,<longitude>", every latitude moved by `shift`
// degrees.
inline std::string Csv(int rows, double shift)
{
    std::string text;
    for (int i = 1; i <= rows; ++i)
        text += "P" + std::to_string(i) + "," + std::to_string(50 + 0.01 * i + shift) + "," +
                std::to_string(-1 - 0.02 * i) + "\n";
    return text;
}

// Every file of `folders`, the library's three data folders when none are named, by path, with
// its bytes.
inline std::map<std::string, std::string> FilesOfFolders(std::vector<std::string> folders = {})
{
    if (folders.empty())
        folders = {GetWaypointsFolder(), GetRoutesFolder(), GetBoundariesFolder()};
    std::map<std::string, std::string> files;
    for (const std::string& folder : folders)
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file())
                files[entry.path().string()] = quorl::test::ReadFileBytes(entry.path());
    return files;
}

// The files of the database `name`: its list of each kind and the object files they name, by
// path, with their bytes.
inline std::map<std::string, std::string> DatabaseFiles(const std::string& name)
{
    std::map<std::string, std::string> files;
    const auto take = [&](const std::string& folder, const char* extension, auto objectFiles) {
        const std::string list = folder + name + "." + extension;
        std::vector<std::string> lines;
        if (!std::filesystem::exists(list) || !ReadListFile(list, lines))
            return;
        files[list] = quorl::test::ReadFileBytes(list);
        std::set<std::string> named;
        for (const std::string& line : lines)
            for (const std::string& file : objectFiles(std::filesystem::path(line).stem().string()))
                named.insert(file);
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            for (const std::string& file : named)
                if (EqualsNoCase(entry.path().filename().string(), file))
                    files[entry.path().string()] = quorl::test::ReadFileBytes(entry.path());
    };
    take(GetWaypointsFolder(), "WPL", [](const std::string& title) { return std::vector<std::string>{title + ".WAY"}; });
    take(GetRoutesFolder(), "RFL",
         [](const std::string& title) { return std::vector<std::string>{title + ".RTA", title + ".INI"}; });
    take(GetBoundariesFolder(), "BDL",
         [](const std::string& title) { return std::vector<std::string>{title + ".BDA", title + ".INI"}; });
    return files;
}

// The databases `from` renamed `to` (each list file of the three kinds), as a user keeps what
// an import made under a name of their own.
inline void RenameDatabases(const std::string& from, const std::string& to)
{
    for (const auto& [folder, extension] : {std::pair<std::string, const char*>{GetWaypointsFolder(), "WPL"},
                                            {GetRoutesFolder(), "RFL"},
                                            {GetBoundariesFolder(), "BDL"}})
        if (std::filesystem::exists(folder + from + "." + extension))
            std::filesystem::rename(folder + from + "." + extension, folder + to + "." + extension);
}

// A GPX file of `waypoints` waypoints "Wpt00<n>" and `routes` routes "Leg<n>" of three points,
// every latitude moved by `shift` degrees.
inline std::string Gpx(int waypoints, int routes, double shift)
{
    std::string text = R"(<?xml version="1.0"?><gpx version="1.1" creator="test">)";
    for (int i = 1; i <= waypoints; ++i)
        text += "<wpt lat=\"" + std::to_string(50 + 0.01 * i + shift) + "\" lon=\"-1.5\"><name>Wpt00" +
                std::to_string(i) + "</name></wpt>";
    for (int r = 1; r <= routes; ++r) {
        text += "<rte><name>Leg" + std::to_string(r) + "</name>";
        for (int p = 0; p < 3; ++p)
            text += "<rtept lat=\"" + std::to_string(50.5 + 0.1 * p + shift) + "\" lon=\"-" + std::to_string(r) +
                    "\"><name>P" + std::to_string(p) + "</name></rtept>";
        text += "</rte>";
    }
    return text + "</gpx>";
}

// A KML file of one line string "Line" of `points` points.
inline std::string Kml(int points, double shift)
{
    std::string text = R"(<?xml version="1.0"?><kml xmlns="http://www.opengis.net/kml/2.2"><Document>)"
                       R"(<Placemark><name>Line</name><LineString><coordinates>)";
    for (int p = 0; p < points; ++p)
        text += "-" + std::to_string(1 + 0.1 * p) + "," + std::to_string(50 + 0.05 * p + shift) + " ";
    return text + "</coordinates></LineString></Placemark></Document></kml>";
}


// A scratch drive with the lists' folders made, and a folder of its own for the files imported.
struct ImportTest : ::testing::Test {
    TessalyTestDrive drive;
    quorl::test::TempDir source;
    void SetUp() override
    {
        for (const std::string& folder : {GetWaypointsFolder(), GetRoutesFolder(), GetBoundariesFolder()})
            std::filesystem::create_directories(folder);
    }
    // `bytes` written as the file `name` of the source folder (its folders made); its path.
    std::string Source(const std::string& name, const std::string& bytes)
    {
        const std::string path = source.folder() + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        EXPECT_TRUE(quorl::test::WriteFileBytes(path, bytes));
        return path;
    }
};

}  // namespace tessaly::test
