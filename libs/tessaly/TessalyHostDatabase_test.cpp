// A host of the library with a small database of its own: two waypoints, a route of two points
// and a boundary of three marks, written as files into a fresh drive. Every exported function
// is called through the loaded library on that database, its windows answered as a user would,
// and what it did is checked: the files it wrote, the list it changed, the value it returned.

#include <gtest/gtest.h>

#include <QLineEdit>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <unistd.h>
#include <filesystem>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "libs/tessaly/Boundary.h"
#include "libs/tessaly/ExchangeImport.h"
#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/TessalyHostUser.h"
#include "libs/tessaly/TessalyTestDrive.h"
#include "libs/tessaly/Waypoint.h"
#include "overlays/Kml.h"
#include "routes/BoundaryFile.h"
#include "routes/BoundaryList.h"
#include "routes/RouteFile.h"
#include "routes/RouteList.h"
#include "routes/WaypointFile.h"
#include "routes/WaypointList.h"
#include "tests/support/LibraryHost.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using quorl::test::ReadFileBytes;
using namespace tessaly_host;

// Degrees to radians. The lists and the .WAY files hold radians, while the route, boundary, CSV
// and GPX texts here hold degrees: 50.76 degrees is about 0.885929 radians.
constexpr double kRad = std::numbers::pi / 180.0;

// Writes a file of the host, its folder made first.
void Put(const fs::path& path, const std::string& bytes)
{
    // The ASSERT below is allowed because this function returns void. A failed write ends this
    // function and marks the test as failed, but the caller goes on.
    fs::create_directories(path.parent_path());
    ASSERT_TRUE(quorl::test::WriteFileBytes(path, bytes)) << path;
}

// Every file under a folder with its bytes, by path relative to the folder.
std::map<std::string, std::string> FilesUnder(const fs::path& folder)
{
    // Keys are relative paths such as "MyData/Waypoints/Harbour.WPL", so they do not depend on
    // where the temporary drive lies. Folders are left out: a call that makes an empty folder
    // shows no effect.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = ReadFileBytes(entry.path());
    return files;
}

// The library's message boxes while a call runs. A host without a screen (as here, offscreen)
// gets each box written to its error stream, answered with the choice that does nothing.
class MessageCapture {
public:
    // Works on file descriptor 2 rather than on a stream object, so text the library writes to the
    // error stream of the process is caught whichever way it is written. The duplicate of the old
    // descriptor is what Stop puts back.
    MessageCapture() : file_(std::tmpfile()), saved_(::dup(2))
    {
        // Sends text buffered earlier to the old error stream; otherwise it would land in the
        // capture as if the call had said it.
        std::fflush(stderr);
        ::dup2(::fileno(file_), 2);
    }
    // Restores the error stream when the scope is left without a call of Stop. After an explicit
    // Stop it does nothing more.
    ~MessageCapture() { Stop(); }
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;
    std::string Stop()
    {
        // -1 marks a finished capture: a second call returns the text already read and does not
        // touch the closed file.
        if (saved_ < 0)
            return text_;
        // What is still buffered must reach the temporary file before descriptor 2 points back at
        // the real error stream.
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
        // The duplicated descriptor shares its file position with the temporary file, which
        // therefore stands at the end of what was written; reading has to start from the
        // beginning.
        std::rewind(file_);
        char buffer[4096];
        // Reads in blocks until fread returns 0, so a text longer than the buffer comes whole and
        // its bytes are kept as they are.
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;) text_.append(buffer, n);
        std::fclose(file_);
        return text_;
    }

private:
    // The temporary file, removed by the system when it is closed in Stop.
    std::FILE* file_;
    // The original error stream while the capture runs, -1 afterwards.
    int saved_;
    std::string text_;
};

// What a call did: the files it wrote (with their bytes) and removed, the windows the user saw,
// the boxes it showed, the value it returned.
struct Effect {
    // Files that are new or whose bytes changed, by path relative to the drive. A file rewritten
    // with the same bytes is not here.
    std::map<std::string, std::string> written;
    std::set<std::string> removed;
    std::vector<Seen> seen;
    // Everything that came over the error stream during the call, message boxes included, as one
    // text.
    std::string boxes;
    // The value the case's call returned; some cases code more than a plain true or false in it.
    int result = 0;

    // Whether the call showed a message box of this text.
    bool Said(const std::string& text) const { return boxes.find("[message] " + text) != std::string::npos; }

    // The bytes of the one file written whose path ends so; "" (and a failure) when none.
    std::string Written(const std::string& ending) const
    {
        // Takes the first match in path order, so an ending should be long enough to fit one file.
        // The length test comes first because the position handed to compare would otherwise wrap
        // around below zero.
        for (const auto& [path, bytes] : written)
            if (path.size() >= ending.size() && path.compare(path.size() - ending.size(), ending.size(), ending) == 0)
                return bytes;
        // Recorded as a failure without ending the check: the empty string returned lets a find or
        // substr on the result run on and fail in its own right.
        ADD_FAILURE() << "not written: " << ending;
        return {};
    }
    // Needs the full relative path, unlike Written, which takes an ending. It adds no failure of
    // its own and so suits checks that a file was left alone.
    bool Wrote(const std::string& path) const { return written.count(path) != 0; }
    // Whether a window the user saw showed all these texts.
    bool Showed(std::initializer_list<const char*> texts) const
    {
        // The texts must be together in one window. Two windows that show half of them each do not
        // count.
        for (const Seen& window : seen) {
            bool all = true;
            for (const char* text : texts) all = all && window.texts.find(text) != std::string::npos;
            if (all) return true;
        }
        return false;
    }
};

// The library, loaded once for the whole program as a host does, with the members the host
// uses to build and read back its lists.
struct Tessaly {
    // Opened when the object is made and kept for as long as it lives, so the function addresses
    // handed out by Get stay valid.
    quorl::test::LoadedLibrary library{TESSALY_LIBRARY_PATH};
    template <typename Fn>
    Fn Get(const char* symbol) const { return library.Get<Fn>(symbol); }
};

Tessaly& Library()
{
    // Made at the first use and then shared. The lists, the GPX files and the cases must all work
    // through this one loaded library, whose members build and destroy their objects.
    static Tessaly loaded;
    return loaded;
}

// Declared without a body, so a HostList of a type without a specialization below fails to compile
// instead of looking up a wrong symbol at run time.
template <typename List>
struct Members;
template <>
struct Members<tessaly::CWaypointList> {
    // Mangled C++ names: C1 is the complete constructor and D1 the complete destructor, and the
    // numbers are the lengths of the names that follow, 13 for CWaypointList. The compiler does
    // not check these strings, so renaming a member or changing its parameters means changing them
    // as well.
    static constexpr const char* construct = "_ZN7tessaly13CWaypointListC1Ev";
    static constexpr const char* destroy = "_ZN7tessaly13CWaypointListD1Ev";
    static constexpr const char* read = "_ZN7tessaly13CWaypointList12ReadDatabaseEv";
    static constexpr const char* removeAll = "_ZN7tessaly13CWaypointList9RemoveAllEv";
};
template <>
struct Members<tessaly::CRouteList> {
    // The same four members for routes; the length before the class name is 10 here.
    static constexpr const char* construct = "_ZN7tessaly10CRouteListC1Ev";
    static constexpr const char* destroy = "_ZN7tessaly10CRouteListD1Ev";
    static constexpr const char* read = "_ZN7tessaly10CRouteList12ReadDatabaseEv";
    static constexpr const char* removeAll = "_ZN7tessaly10CRouteList9RemoveAllEv";
};
template <>
struct Members<tessaly::CBoundaryList> {
    // The same four members for boundaries, again with a class name of 13 letters.
    static constexpr const char* construct = "_ZN7tessaly13CBoundaryListC1Ev";
    static constexpr const char* destroy = "_ZN7tessaly13CBoundaryListD1Ev";
    static constexpr const char* read = "_ZN7tessaly13CBoundaryList12ReadDatabaseEv";
    static constexpr const char* removeAll = "_ZN7tessaly13CBoundaryList9RemoveAllEv";
};

// A list object of the host, built, read and destroyed by the library's own members.
template <typename List>
class HostList {
public:
    // Runs the library's constructor on the raw storage, so the object is set up by the library
    // and not by code linked into this program.
    HostList() { Call(Members<List>::construct); }
    ~HostList()
    {
        // The contents are removed while the object is still alive; the destructor follows by
        // hand, since the compiler sees plain bytes in the storage and would call none.
        Call(Members<List>::removeAll);
        Call(Members<List>::destroy);
    }
    // A copy would duplicate the bytes of the list without its constructor, and both copies would
    // then empty and destroy the same contents.
    HostList(const HostList&) = delete;
    HostList& operator=(const HostList&) = delete;
    List* operator->() { return list(); }
    // Views the storage as the list it holds. Reading members such as m_databaseName this way
    // relies on the header and the library agreeing on the layout of the class.
    List* list() { return reinterpret_cast<List*>(storage_); }
    // Opens the database of that name, as the host does at its start.
    void Open(const std::string& name)
    {
        // The name has to be set first, because ReadDatabase takes no argument and finds its file
        // by it. The result is dropped; RunCases compares the names read instead.
        list()->m_databaseName = name;
        Library().Get<bool (*)(List*)>(Members<List>::read)(list());
    }

private:
    // A member function without parameters is called as a plain function that takes the object's
    // address, which is how the calling convention used with these mangled names passes it.
    void Call(const char* symbol) { Library().Get<void (*)(List*)>(symbol)(list()); }
    // Sized and aligned for the class as the header declares it, so the library's constructor has
    // room for its object.
    alignas(List) unsigned char storage_[sizeof(List)];
};

// A GPX overlay file the host has read through the library's file list.
class HostGpx {
public:
    // The same scheme as HostList, with constructor and destructor named in place because a single
    // type needs them.
    HostGpx() { Library().Get<void (*)(tessaly::CGPXFileList*)>("_ZN7tessaly12CGPXFileListC1Ev")(list()); }
    ~HostGpx() { Library().Get<void (*)(tessaly::CGPXFileList*)>("_ZN7tessaly12CGPXFileListD1Ev")(list()); }
    HostGpx(const HostGpx&) = delete;
    HostGpx& operator=(const HostGpx&) = delete;
    tessaly::CGPXFileList* list() { return reinterpret_cast<tessaly::CGPXFileList*>(storage_); }
    bool Add(const std::string& path)
    {
        // The long symbol spells out std::string in its current library form, so the test and the
        // library must be built with the same standard library string type.
        return Library().Get<bool (*)(tessaly::CGPXFileList*, const std::string&)>(
            "_ZN7tessaly12CGPXFileList7AddFileERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE")(list(), path);
    }
    // The file at index 0. Cases test the result for null to find out whether a file was read. The
    // pointer comes from the list, so the list has to outlive its use.
    CGPX* First() { return Library().Get<CGPX* (*)(const tessaly::CGPXFileList*, int)>("_ZNK7tessaly12CGPXFileList5GetAtEi")(list(), 0); }

private:
    alignas(tessaly::CGPXFileList) unsigned char storage_[sizeof(tessaly::CGPXFileList)];
};

std::string Mark(const char* name, double latitude, double longitude)
{
    // Degrees with six decimals, the line form shared here by route and boundary files:
    // Mark("Nab", 50.67, -0.95) gives "Nab, 50.670000, -0.950000" and a line end.
    return std::string(name) + ", " + std::to_string(latitude) + ", " + std::to_string(longitude) + "\r\n";
}

// The host's waypoint file: shown, its name, latitude and longitude in radians.
std::string WaypointFile(const char* name, double latitude, double longitude)
{
    char text[160];
    // Seventeen significant digits are enough for a double to be read back exactly, so the radians
    // do not drift through the file. snprintf cuts at the buffer's end; the short names used here
    // fit.
    std::snprintf(text, sizeof text, "Display = 1\r\nName = %s\r\nLatitude = %.17g\r\nLongitude = %.17g\r\n", name,
                  latitude * kRad, longitude * kRad);
    return text;
}

// The host's drive and its database: waypoints "Harbour" (Cowes, Nab), routes "Coast" (the
// route "Passage" from Start to Nab), boundaries "Areas" (the boundary "Wind" of three marks).
struct HostDatabase : TessalyTestDrive {
    // The drive belongs to the base class and so exists before these members are initialised from
    // it. It is also destroyed after them, which leaves the lists a valid drive until they are
    // gone.
    fs::path data = drive.path() / "MyData";
    fs::path waypointFolder = data / "Waypoints";
    fs::path routeFolder = data / "Routes";
    fs::path boundaryFolder = data / "Boundaries";
    // Constructed empty before the body runs. The files they read do not exist yet, so they are
    // opened at the end of the constructor.
    HostList<tessaly::CWaypointList> waypoints;
    HostList<tessaly::CRouteList> routes;
    HostList<tessaly::CBoundaryList> boundaries;

    HostDatabase()
    {
        // The folder where the CSV exports are looked for, as in "MyOutput/Harbour.CSV". Put makes
        // the other folders on its way, but writes nothing here.
        fs::create_directories(drive.path() / "MyOutput");
        Put(waypointFolder / "Cowes.WAY", WaypointFile("Cowes", 50.76, -1.3));
        Put(waypointFolder / "Nab.WAY", WaypointFile("Nab", 50.67, -0.95));
        // Titles of .WAY files, one to a line. The order fixes the indexes the cases use: Cowes is
        // 0 and Nab is 1.
        Put(waypointFolder / "Harbour.WPL", "Cowes\nNab\n");
        Put(routeFolder / "Passage.RTA", Mark("Start", 50.76, -1.3) + Mark("Nab", 50.67, -0.95));
        // A route database lists full paths, while the waypoint and boundary databases list
        // titles, so its expected contents are built with the path of the temporary drive.
        Put(routeFolder / "Coast.RFL", (routeFolder / "Passage.RTA").string() + "\n");
        Put(boundaryFolder / "Wind.BDA",
                       Mark("BM1", 50.6, -1.28) + Mark("BM2", 50.6, -1.2) + Mark("BM3", 50.8, -1.2));
        Put(boundaryFolder / "Areas.BDL", "Wind\n");
        // Opened after the files are written, since opening reads them. The names given are the
        // file titles without folder or extension.
        waypoints.Open("Harbour");
        routes.Open("Coast");
        boundaries.Open("Areas");
    }

    // The absolute path, in the form the route databases and the file dialogs' answers use.
    std::string Path(const fs::path& relative) const { return (drive.path() / relative).string(); }
    std::vector<std::string> WaypointNames()
    {
        // Collects the names shown to the user, which may differ from the file titles: after an
        // edit, Nab.WAY can hold the name "Nab Tower".
        std::vector<std::string> names;
        for (int i = 0; i < waypoints->GetSize(); ++i) names.push_back(waypoints->GetAt(i)->m_name);
        return names;
    }
    std::vector<std::string> RouteNames()
    {
        std::vector<std::string> names;
        for (int i = 0; i < routes->GetSize(); ++i) names.push_back(routes->GetAt(i)->m_name);
        return names;
    }
    std::vector<std::string> BoundaryTitles()
    {
        std::vector<std::string> names;
        // Boundaries are compared by file title, because that is what their database lists and
        // what new ones such as "BOUNDARY1" are numbered by.
        for (int i = 0; i < boundaries->GetSize(); ++i) names.push_back(boundaries->GetAt(i)->m_fileTitle);
        return names;
    }
    // The host's settings file of that name, as the library wrote it.
    std::string Settings(const char* file) const
    {
        return ReadFileBytes(drive.path() / "MySettings" / TESSALY_HOST_NAME / file);
    }
};

using Strings = std::vector<std::string>;

// One export: what the host prepares beyond the database, the user's answers, the call (its
// value returned as an int) and the checks of what it did.
struct Case {
    // The exported name exactly as the library has it. It finds the function and also identifies
    // the case in the coverage test.
    const char* symbol;
    // May be empty for an export that opens no window to answer. It runs before the first look at
    // the drive, so the files it prepares do not count as written by the call.
    std::function<std::deque<Answer>(HostDatabase&)> answers;
    // Receives the function's address untyped and casts it to the signature it knows. Files it
    // prepares itself fall inside the observed span and do count as written.
    std::function<int(HostDatabase&, void*)> call;
    // Runs after the windows and the capture are gone, with the lists still as the call left them.
    std::function<void(HostDatabase&, const Effect&)> check;
};

// Turns the looked-up address into a function pointer. Nothing compares the type with the symbol,
// so the parameters spelled in a case must follow its mangled name: a wrong count or type would
// corrupt the call.
template <typename Fn>
Fn As(void* f)
{
    return reinterpret_cast<Fn>(f);
}

// Runs each case on a fresh database and checks it; returns the symbols run.
std::set<std::string> RunCases(const std::vector<Case>& cases)
{
    HostApplication();
    std::set<std::string> run;
    for (const Case& c : cases) {
        // Adds the symbol to the failures below, which would otherwise show only a line shared by
        // many cases.
        SCOPED_TRACE(c.symbol);
        // Built anew for each case, so what one export changes or deletes cannot reach the next.
        HostDatabase db;
        // Confirms the starting state. If the library failed to read the prepared files, the case
        // says so here and not through a puzzling difference later.
        EXPECT_EQ(db.WaypointNames(), (Strings{"Cowes", "Nab"}));
        EXPECT_EQ(db.RouteNames(), Strings{"Passage"});
        EXPECT_EQ(db.BoundaryTitles(), Strings{"Wind"});
        void* function = Library().Get<void*>(c.symbol);
        // Without an address there is nothing to call, so the checks are skipped and the symbol
        // stays out of the returned set.
        if (!function)
            continue;
        // The host's files for the case are there before the call.
        std::deque<Answer> answers = c.answers ? c.answers(db) : std::deque<Answer>{};
        // Covers the whole drive and not just the databases, so settings and exported files are
        // seen as effects too.
        const auto before = FilesUnder(db.drive.path());
        Effect effect;
        {
            // The user and the capture live in a block of their own, so neither is still at work
            // when the drive is compared.
            HostUser user(std::move(answers));
            MessageCapture boxes;
            effect.result = c.call(db, function);
            // Handles events the call left queued while the user can still answer and the boxes
            // are still captured.
            QCoreApplication::processEvents();
            effect.boxes = boxes.Stop();
            effect.seen = user.seen();
            // A leftover answer means that an expected window did not open, even when the result
            // happens to look right.
            EXPECT_EQ(user.unused(), 0u) << "answers never asked for";
        }
        // A cancelled window is one no answer was meant for. Its title and texts are printed,
        // since offscreen nobody sees it.
        for (const Seen& window : effect.seen)
            EXPECT_FALSE(window.cancelled) << "unexpected window \"" << window.title << "\":\n" << window.texts;
        const auto after = FilesUnder(db.drive.path());
        // New files and files with other bytes both count. The comparison is by content, so saving
        // a database unchanged passes as untouched.
        for (const auto& [path, bytes] : after)
            if (auto old = before.find(path); old == before.end() || old->second != bytes) effect.written[path] = bytes;
        // Files that were there before and are gone now.
        for (const auto& [path, bytes] : before)
            if (!after.count(path)) effect.removed.insert(path);
        c.check(db, effect);
        run.insert(c.symbol);
    }
    return run;
}

// Relative to the drive, in the form of the keys of Effect, so they can be given to Wrote, Written
// and the set of removed files.
const std::string kWaypointDb = "MyData/Waypoints/Harbour.WPL";
const std::string kRouteDb = "MyData/Routes/Coast.RFL";
const std::string kBoundaryDb = "MyData/Boundaries/Areas.BDL";

// A CSV file of two marks with a header naming its columns: chosen in the import dialog, its
// first line marked as the header from the table's menu (which assigns the columns by their
// names), and imported with the dialog's import button.
std::deque<Answer> CsvImportAnswers(HostDatabase& db, const char* importButton)
{
    // Degrees and minutes with a hemisphere letter: "50 41.4 N" is 50.69 degrees, "001 03.0 W" is
    // -1.05, "50 43.2 N" is 50.72 and "001 06.6 W" is -1.11. The cases compare with these values
    // in radians.
    const fs::path csv = db.drive.path() / "Marks.csv";
    Put(csv, "Name,Latitude,Longitude\r\nBembridge,50 41.4 N,001 03.0 W\r\nSeaview,50 43.2 N,001 06.6 W\r\n");
    // The answers follow the order in which the windows come up. The header line must be marked
    // before the import, because that step tells the dialog which column is which. The three
    // imports differ only in the button that ends them.
    return {Press("Import", "Select File"), File(csv.string()), RightClick("", "7101"),
            Menu("First Line is the Header"), Press("", importButton)};
}

// Untouched: the database's own files are as the host wrote them.
void ExpectDatabaseUntouched(const Effect& effect)
{
    // The three database files and the one route and one boundary file. The .WAY files are not in
    // this list, so a case that cares about them checks them itself.
    for (const std::string& path : {kWaypointDb, kRouteDb, kBoundaryDb, std::string("MyData/Routes/Passage.RTA"),
                                    std::string("MyData/Boundaries/Wind.BDA")}) {
        // Both ways of losing the old contents are tested: overwriting the file and removing it.
        EXPECT_FALSE(effect.Wrote(path)) << path;
        EXPECT_FALSE(effect.removed.count(path)) << path;
    }
}

// A Keelora file of the program, as the user has it from the program's export.
std::string KeeloraWaypoints(const fs::path& path)
{
    ::CWaypointList list;
    // The list and waypoints here are the program's global classes, reached with a leading ::, not
    // the library's classes of the same names in namespace tessaly. The import therefore has to
    // read a file the library did not write.
    for (auto [name, latitude] : {std::pair{"North", 50.9}, std::pair{"South", 50.1}}) {
        ::CWaypoint waypoint;
        waypoint.name = name;
        // Longitude comes first and latitude second, both in radians. The cases' own texts put
        // latitude first, so this is easily turned round.
        waypoint.position = {-1.0 * kRad, latitude * kRad};
        list.Add(waypoint);
    }
    Put(path, ::CWaypointFile::DatabaseBytes(list));
    return path.string();
}

std::string KeeloraRoutes(const fs::path& path)
{
    ::CRouteList list;
    ::CRoute route;
    // Differs from the title "Fleet" of its file, which lets the case see that the route takes its
    // name from the contents and the database takes its name from the file.
    route.name = "Solent Run";
    for (auto [latitude, longitude] : {std::pair{50.7, -1.3}, std::pair{50.75, -1.0}}) {
        ::CWaypoint waypoint;
        waypoint.name = "P";
        // The loop names latitude first, but the position takes longitude first.
        waypoint.position = {longitude * kRad, latitude * kRad};
        route.AppendPoint(waypoint);
    }
    list.Add(route);
    CRouteFile writer;
    EXPECT_EQ(writer.WriteDatabase(path.string(), list), 1);
    return path.string();
}

std::string KeeloraBoundaries(const fs::path& path)
{
    ::CBoundaryList list;
    // Two boundaries with the same three corners, so only their names tell them apart and the
    // import must list both.
    for (const char* name : {"North Zone", "South Zone"}) {
        ::CBoundary boundary;
        boundary.name = name;
        for (auto [x, y] : {std::pair{-1.3, 50.6}, {-1.2, 50.6}, {-1.2, 50.7}}) {
            BoundaryMarkDef mark;
            // x is the longitude and y the latitude, turned from degrees into radians.
            mark.position = {x * kRad, y * kRad};
            boundary.AddMark(mark);
        }
        list.Add(boundary);
    }
    Put(path, ::CBoundaryFile::DatabaseBytes(list));
    return path.string();
}

// One waypoint and one route of two points, so loading it has to fill a waypoint database
// (Yarmouth) and a route database (Out). Both positions are given in degrees.
const char* const kGpx =
    "<?xml version=\"1.0\"?><gpx version=\"1.1\" creator=\"host\">"
    "<wpt lat=\"50.700000000\" lon=\"-1.300000000\"><name>Yarmouth</name></wpt>"
    "<rte><name>Out</name><rtept lat=\"50.7\" lon=\"-1.3\"><name>C</name></rtept>"
    "<rtept lat=\"50.6\" lon=\"-1.4\"><name>D</name></rtept></rte></gpx>";

}  // namespace

namespace {

// The waypoint database's exports.
std::vector<Case> WaypointCases()
{
    // Lists, waypoints and windows pass through these calls as void pointers, because object
    // pointers are passed alike here whatever they point to. The number and order of arguments and
    // the bool, int and double types must still follow the symbol.
    return {
        {"_ZN7tessaly19NewWaypointDatabaseEPNS_13CWaypointListE",
         [](HostDatabase&) {
             return std::deque<Answer>{Name("Waypoint Database File", "Moorings")};
         },
         [](HostDatabase& db, void* f) { return int(As<bool (*)(void*)>(f)(db.waypoints.list())); },
         [](HostDatabase& db, const Effect& effect) {
             // A new database: the list is its own, empty; the one open before stays on disk.
             EXPECT_EQ(effect.result, 1);
             EXPECT_TRUE(effect.Showed({"WDB1"}));  // the name proposed
             EXPECT_EQ(db.waypoints->m_databaseName, "Moorings");
             EXPECT_EQ(db.waypoints->GetSize(), 0);
             ExpectDatabaseUntouched(effect);
         }},
        {"_ZN7tessaly20OpenWaypointDatabaseEPNS_13CWaypointListE",
         [](HostDatabase& db) {
             // Lists Nab, whose .WAY file the fixture already wrote, so one waypoint file serves
             // two databases.
             Put(db.waypointFolder / "Moorings.WPL", "Nab\n");
             return std::deque<Answer>{Pick("Select Waypoint Database to Open", {"Moorings"})};
         },
         [](HostDatabase& db, void* f) { return int(As<bool (*)(void*)>(f)(db.waypoints.list())); },
         [](HostDatabase& db, const Effect& effect) {
             EXPECT_EQ(effect.result, 1);
             // The window must offer the database that is open now as well as the new one.
             EXPECT_TRUE(effect.Showed({"Harbour", "Moorings"}));
             EXPECT_EQ(db.waypoints->m_databaseName, "Moorings");
             EXPECT_EQ(db.WaypointNames(), Strings{"Nab"});
             // The first line is 17 characters: 7 for "Name = ", 8 for the name and 2 for the line
             // end. The settings after it are left open.
             EXPECT_EQ(effect.Written("Waypoint_List.INI").substr(0, 17), "Name = Moorings\r\n");
         }},
        {"_ZN7tessaly21CloseWaypointDataBaseEPNS_13CWaypointListE", {},
         [](HostDatabase& db, void* f) { return int(As<bool (*)(void*)>(f)(db.waypoints.list())); },
         [](HostDatabase& db, const Effect& effect) {
             EXPECT_EQ(effect.result, 1);
             EXPECT_EQ(db.waypoints->GetSize(), 0);
             EXPECT_EQ(db.waypoints->m_databaseName, "");
             ExpectDatabaseUntouched(effect);  // closed, not deleted
         }},
        {"_ZN7tessaly22SaveWaypointDatabaseAsEPNS_13CWaypointListE", {},
         [](HostDatabase& db, void* f) { return int(As<bool (*)(void*)>(f)(db.waypoints.list())); },
         [](HostDatabase& db, const Effect& effect) {
             // No window is answered in this case, so the export finds the name itself: WDB1, free
             // because the folder holds only Harbour.
             EXPECT_EQ(effect.result, 1);
             EXPECT_EQ(effect.Written("MyData/Waypoints/WDB1.WPL"), "Cowes\nNab\n");
             // The list goes over to the copy, so later saves go there and not into Harbour.
             EXPECT_EQ(db.waypoints->m_databaseName, "WDB1");
             ExpectDatabaseUntouched(effect);
         }},
        {"_ZN7tessaly22DeleteWaypointDatabaseEv",
         [](HostDatabase&) {
             return std::deque<Answer>{Pick("Select Waypoint Database to Delete", {"Harbour"})};
         },
         [](HostDatabase&, void* f) { return int(As<bool (*)()>(f)()); },
         [](HostDatabase&, const Effect& effect) {
             // Asked first; the box nobody can answer here keeps the file.
             EXPECT_EQ(effect.result, 0);
             EXPECT_TRUE(effect.Said("Are you sure you want to DELETE Harbour?"));
             ExpectDatabaseUntouched(effect);
         }},
        {"_ZN7tessaly11ExportToCSVEPNS_13CWaypointListE",
         {},
         [](HostDatabase& db, void* f) { return int(As<bool (*)(void*)>(f)(db.waypoints.list())); },
         [](HostDatabase&, const Effect& effect) {
             EXPECT_EQ(effect.result, 1);
             EXPECT_TRUE(effect.Said("CSV Data\n\nWritten to Harbour.CSV"));
             // Positions come out in degrees with six decimals although the list holds radians.
             // The file takes the database's title.
             EXPECT_EQ(effect.Written("MyOutput/Harbour.CSV"),
                       "Cowes, 50.760000, -1.300000\r\nNab, 50.670000, -0.950000\r\n");
         }},
        {"_ZN7tessaly19ReadWaypointWPTFileEv",
         [](HostDatabase& db) {
             // Marks.wpt is written while the answers are built, before the first look at the
             // drive, so it does not appear among the written files.
             return std::deque<Answer>{File(KeeloraWaypoints(db.drive.path() / "Marks.wpt"))};
         },
         [](HostDatabase&, void* f) { return (As<void (*)()>(f)(), 0); },
         [](HostDatabase& db, const Effect& effect) {
             EXPECT_TRUE(effect.Said("2 Waypoints found in Marks.wpt"));
             // The new database is named after the imported file, and its waypoints get .WAY files
             // of their own.
             EXPECT_EQ(effect.Written("MyData/Waypoints/Marks.WPL"), "North\nSouth\n");
             EXPECT_NE(effect.Written("MyData/Waypoints/North.WAY").find("Name = North\r\n"), std::string::npos);
             EXPECT_EQ(db.WaypointNames(), (Strings{"Cowes", "Nab"}));  // the host's list is its own
         }},
        {"_ZN7tessaly16EditWaypointListEPNS_13CWaypointListEP6CDatum",
         [](HostDatabase&) { return std::deque<Answer>{Press("", "Exit")}; },
         [](HostDatabase& db, void* f) { return (As<void (*)(void*, void*)>(f)(db.waypoints.list(), nullptr), 0); },
         [](HostDatabase& db, const Effect& effect) {
             EXPECT_TRUE(effect.Showed({"Cowes", "Nab"}));
             EXPECT_EQ(db.WaypointNames(), (Strings{"Cowes", "Nab"}));
             ExpectDatabaseUntouched(effect);
         }},
        {"_ZN7tessaly12EditWaypointEPNS_9CWaypointEbbP6CDatumPi",
         [](HostDatabase&) {
             return std::deque<Answer>{Do("", [](QWidget* w) {
                 // The name field is found by the text it holds and not by an identifier, so no
                 // other field may hold exactly "Nab".
                 for (auto* edit : w->findChildren<QLineEdit*>())
                     if (edit->text() == QStringLiteral("Nab")) edit->setText(QStringLiteral("Nab Tower"));
                 PressButton(w, QStringLiteral("Ok"));
             })};
         },
         [](HostDatabase& db, void* f) {
             int size = 2;
             return int(As<bool (*)(void*, bool, bool, void*, int*)>(f)(db.waypoints->GetAt(1), false, false, nullptr,
                                                                         &size));
         },
         [](HostDatabase& db, const Effect& effect) {
             EXPECT_EQ(effect.result, 1);
             EXPECT_EQ(db.waypoints->GetAt(1)->m_name, "Nab Tower");
             // The new name goes into the old file: Nab.WAY keeps its title, so databases that
             // list "Nab" still find it.
             EXPECT_NE(effect.Written("MyData/Waypoints/Nab.WAY").find("Name = Nab Tower\r\n"), std::string::npos);
         }},
        {"_ZN7tessaly14SelectWaypointEPNS_13CWaypointListEP6CDatum",
         [](HostDatabase& db) {
             // Lies in the folder but in no database, so it can be offered only if the window
             // looks at the folder and not just at the open list.
             Put(db.waypointFolder / "Bembridge.WAY", WaypointFile("Bembridge", 50.69, -1.05));
             return std::deque<Answer>{Pick("Select Waypoint", {"Bembridge"})};
         },
         [](HostDatabase& db, void* f) { return int(As<bool (*)(void*, void*)>(f)(db.waypoints.list(), nullptr)); },
         [](HostDatabase& db, const Effect& effect) {
             // A waypoint of the folder joins the open database.
             EXPECT_EQ(effect.result, 1);
             EXPECT_TRUE(effect.Showed({"Bembridge", "Cowes", "Nab"}));
             EXPECT_EQ(db.WaypointNames(), (Strings{"Cowes", "Nab", "Bembridge"}));
             // Added at the end and written at once, with no separate save by the host.
             EXPECT_EQ(effect.Written(kWaypointDb), "Cowes\nNab\nBembridge\n");
         }},
        {"_ZN7tessaly16ActivateWaypointEP7QWidgetPNS_13CWaypointListEPNS_10CRouteListE",
         [](HostDatabase&) { return std::deque<Answer>{Pick("Activate Waypoint", {"Nab"})}; },
         [](HostDatabase& db, void* f) {
             return int(As<bool (*)(void*, void*, void*)>(f)(nullptr, db.waypoints.list(), db.routes.list()));
         },
         [](HostDatabase& db, const Effect& effect) {
             EXPECT_EQ(effect.result, 1);
             // The index in the list, 1 for Nab, and not a name or a file title. It is saved with
             // the settings straight away.
             EXPECT_EQ(db.waypoints->m_activeWaypoint, 1);
             EXPECT_NE(effect.Written("Waypoint_List.INI").find("Active Waypoint = 1\r\n"), std::string::npos);
         }},
        {"_ZN7tessaly21ActivateRouteWaypointEP7QWidgetPNS_13CWaypointListEPNS_10CRouteListE",
         [](HostDatabase& db) {
             // A route's points can be offered only once a route is active; by default the index
             // is -1. It is set here because this runs before the call.
             db.routes->m_activeRoute = 0;
             return std::deque<Answer>{Pick("Activate", {"Nab"})};
         },
         [](HostDatabase& db, void* f) {
             return int(As<bool (*)(void*, void*, void*)>(f)(nullptr, db.waypoints.list(), db.routes.list()));
         },
         [](HostDatabase& db, const Effect& effect) {
             EXPECT_EQ(effect.result, 1);
             EXPECT_TRUE(effect.Showed({"Start", "Nab"}));  // the route's points
             // The choice is stored in the route itself, as the index of the point among the
             // route's points; Nab is its second.
             EXPECT_EQ(db.routes->GetAt(0)->m_activeWaypoint, 1);
         }},
        {"_ZN7tessaly15LoadSolentMarksEPNS_13CWaypointListE",
         [](HostDatabase&) { return std::deque<Answer>{Press("Solent Marks", "Cancel")}; },
         [](HostDatabase& db, void* f) { return int(As<bool (*)(void*)>(f)(db.waypoints.list())); },
         [](HostDatabase& db, const Effect& effect) {
             EXPECT_EQ(effect.result, 0);
             // Opening the dialog empties the list first, so finding both names shows that Cancel
             // read Harbour back.
             EXPECT_EQ(db.WaypointNames(), (Strings{"Cowes", "Nab"}));
             EXPECT_EQ(db.waypoints->m_databaseName, "Harbour");
             ExpectDatabaseUntouched(effect);
         }},
        {"_ZN7tessaly25ExtractWaypointsFromRouteEPNS_13CWaypointListEP6CDatum",
         [](HostDatabase&) {
             // The route's first point taken into the waypoint database.
             return std::deque<Answer>{PickIn("Extract Waypoints", "1071", {"Start"}, "Add"),
                                       Press("Extract Waypoints", "OK")};
         },
         [](HostDatabase& db, void* f) { return int(As<bool (*)(void*, void*)>(f)(db.waypoints.list(), nullptr)); },
         [](HostDatabase& db, const Effect& effect) {
             EXPECT_EQ(effect.result, 1);
             EXPECT_TRUE(effect.Showed({"Harbour", "Passage", "Start", "Nab"}));
             ASSERT_EQ(db.WaypointNames(), (Strings{"Cowes", "Nab", "Start"}));
             // The position is the route point's 50.76 degrees in radians. Index 2 is the place
             // after the two waypoints already there.
             EXPECT_NEAR(db.waypoints->GetAt(2)->m_latitude, 50.76 * kRad, 1e-9);
             EXPECT_EQ(effect.Written(kWaypointDb), "Cowes\nNab\nStart\n");
             // Start was only a point inside a route file before; as a waypoint it needs a .WAY
             // file of its own, or the database's new line would lead nowhere.
             EXPECT_NE(effect.Written("MyData/Waypoints/Start.WAY").find("Name = Start\r\n"), std::string::npos);
         }},
        {"_ZN7tessaly15ImportWaypointsEPNS_13CWaypointListE",
         [](HostDatabase& db) { return CsvImportAnswers(db, "Import Waypoints"); },
         [](HostDatabase& db, void* f) { return int(As<bool (*)(void*)>(f)(db.waypoints.list())); },
         [](HostDatabase& db, const Effect& effect) {
             // Added to the open database, whose own waypoints keep their names.
             EXPECT_EQ(effect.result, 1);
             EXPECT_TRUE(effect.Said("2 Waypoints Imported")) << effect.boxes;
             ASSERT_EQ(db.WaypointNames(), (Strings{"Cowes", "Nab", "Bembridge", "Seaview"}));
             // 43.2 minutes is 0.72 of a degree, so this is 50.72 degrees in radians.
             EXPECT_NEAR(db.waypoints->GetAt(3)->m_latitude, (50 + 43.2 / 60) * kRad, 1e-9);
             // West becomes negative: 1 degree 6.6 minutes is -1.11 degrees.
             EXPECT_NEAR(db.waypoints->GetAt(3)->m_longitude, -(1 + 6.6 / 60) * kRad, 1e-9);
             EXPECT_EQ(effect.Written(kWaypointDb), "Cowes\nNab\nBembridge\nSeaview\n");
             // The waypoints that were already listed keep their files byte for byte.
             EXPECT_FALSE(effect.Wrote("MyData/Waypoints/Cowes.WAY"));
         }},
        {"_ZN7tessaly22SetPositionFromDegreesERdS0_dd", {},
         [](HostDatabase& db, void* f) {
             tessaly::CWaypoint* nab = db.waypoints->GetAt(1);
             // The two results are passed longitude first, but the two degree values that follow
             // are latitude first. Swapping either pair would still compile, as all four are
             // doubles.
             return int(As<bool (*)(double&, double&, double, double)>(f)(nab->m_longitude, nab->m_latitude, 50.5, -1.25));
         },
         [](HostDatabase& db, const Effect& effect) {
             EXPECT_EQ(effect.result, 1);
             // A much narrower tolerance than in the imports, because the value passes through no
             // text with rounded decimals.
             EXPECT_NEAR(db.waypoints->GetAt(1)->m_latitude, 50.5 * kRad, 1e-12);
             EXPECT_NEAR(db.waypoints->GetAt(1)->m_longitude, -1.25 * kRad, 1e-12);
         }},
    };
}

// A Dolphin plotter's PLN file: a header naming the route and counting its points, then one
// record per point (number, name, latitude and longitude as 32-bit floats, course type).
std::string PlnFile(const char* title, const std::vector<std::tuple<const char*, float, float>>& points)
{
    // The header starts with the title, padded with zero bytes, and holds the number of points in
    // the byte at 208. Two points give a file of 236 + 2 * 230 = 696 bytes.
    std::string bytes(236, '\0');
    bytes.replace(0, std::strlen(title), title);
    // A single byte holds the count, which is ample for the few points used here.
    bytes[208] = static_cast<char>(points.size());
    std::uint16_t number = 0;
    for (const auto& [name, latitude, longitude] : points) {
        // In each record the number is at 0, the name at 2, latitude at 32, longitude at 36 and
        // the course type at 40. A name may therefore take at most 30 bytes before it runs into
        // the latitude.
        std::string record(230, '\0');
        // Points are numbered from 1, so the number is raised before it is stored.
        ++number;
        std::memcpy(&record[0], &number, 2);
        record.replace(2, std::strlen(name), name);
        // Copied as the four bytes of a float in the machine's own byte order. The value in the
        // file is in degrees.
        std::memcpy(&record[32], &latitude, 4);
        std::memcpy(&record[36], &longitude, 4);
        record[40] = 1;  // rhumb line
        bytes += record;
    }
    return bytes;
}

// The route database's exports.
std::vector<Case> RouteCases()
{
    using RouteListCall = bool (*)(void*);
    // Shared by the exports that take the route list alone and return whether they did something.
    const auto onRoutes = [](HostDatabase& db, void* f) { return int(As<RouteListCall>(f)(db.routes.list())); };
    return {
        {"_ZN7tessaly16NewRouteDatabaseEPNS_10CRouteListE",
         [](HostDatabase&) { return std::deque<Answer>{Name("Route File", "Moorings")}; }, onRoutes,
         [](HostDatabase& db, const Effect& effect) {
             EXPECT_EQ(effect.result, 1);
             EXPECT_EQ(db.routes->m_databaseName, "Moorings");
             EXPECT_EQ(db.routes->GetSize(), 0);
             // The whole settings file is compared: the new database is recorded at once, and no
             // route is active in it.
             EXPECT_EQ(effect.Written("Route_List.INI"), "Name = Moorings\r\nActive Route = -1\r\n");
             ExpectDatabaseUntouched(effect);
         }},
        {"_ZN7tessaly12NewRouteFileEPNS_10CRouteListE",
         [](HostDatabase&) { return std::deque<Answer>{Name("Route File", "")}; }, onRoutes,
         [](HostDatabase& db, const Effect& effect) {
             // The first free name after the folder's one route file.
             EXPECT_EQ(effect.result, 1);
             ASSERT_EQ(db.routes->GetSize(), 2);
             EXPECT_EQ(db.routes->GetAt(1)->m_filePath, db.Path("MyData/Routes/RT2.RTA"));
             // The full new contents: the old route stays on the first line and the new file
             // follows.
             EXPECT_EQ(effect.Written(kRouteDb),
                       db.Path("MyData/Routes/Passage.RTA") + "\n" + db.Path("MyData/Routes/RT2.RTA") + "\n");
         }},
        {"_ZN7tessaly18OpenRoutesDatabaseEPNS_10CRouteListE",
         [](HostDatabase& db) {
             Put(db.routeFolder / "Second.RTA", Mark("Hurst", 50.7, -1.55) + Mark("Needles", 50.66, -1.59));
             // A database of another name whose one line is the full path of the route file
             // written just above.
             Put(db.routeFolder / "West.RFL", db.Path("MyData/Routes/Second.RTA") + "\n");
             return std::deque<Answer>{Pick("Select Route Database to Open", {"West"})};
         },
         onRoutes,
         [](HostDatabase& db, const Effect& effect) {
             EXPECT_EQ(effect.result, 1);
             EXPECT_EQ(db.routes->m_databaseName, "West");
             ASSERT_EQ(db.routes->GetSize(), 1);
             // The second point shows that the route file was read along with the list of paths.
             EXPECT_EQ(db.routes->GetAt(0)->GetAt(1).Name, "Needles");
             EXPECT_EQ(effect.Written("Route_List.INI"), "Name = West\r\nActive Route = -1\r\n");
         }},
        {"_ZN7tessaly16AddRouteDatabaseEPNS_10CRouteListE",
         [](HostDatabase& db) {
             // A route file that no database lists, picked here by its file name with the
             // extension.
             Put(db.routeFolder / "Second.RTA", Mark("Hurst", 50.7, -1.55) + Mark("Needles", 50.66, -1.59));
             return std::deque<Answer>{Pick("Select Route Database to Open", {"Second.RTA"})};
         },
         onRoutes,
         [](HostDatabase& db, const Effect& effect) {
             EXPECT_EQ(effect.result, 1);
             EXPECT_EQ(db.routes->GetSize(), 2);
             // Joined to Coast at its end; Passage keeps its place and its index.
             EXPECT_EQ(effect.Written(kRouteDb),
                       db.Path("MyData/Routes/Passage.RTA") + "\n" + db.Path("MyData/Routes/Second.RTA") + "\n");
         }},
        {"_ZN7tessaly19CloseRoutesDatabaseEPNS_10CRouteListE", {}, onRoutes,
         [](HostDatabase& db, const Effect& effect) {
             EXPECT_EQ(effect.result, 1);
             EXPECT_EQ(db.routes->GetSize(), 0);
             // An empty name is written rather than the old one kept, so the closed database is
             // not opened again from the settings.
             EXPECT_EQ(effect.Written("Route_List.INI"), "Name = \r\nActive Route = -1\r\n");
             ExpectDatabaseUntouched(effect);
         }},
        {"_ZN7tessaly11RemoveRouteEPNS_10CRouteListEPSt6vectorIjSaIjEE",
         {},
         [](HostDatabase& db, void* f) {
             // Indexes into the list, 0 being Passage. The vector is passed by address and must
             // live until the call returns.
             std::vector<unsigned int> chosen{0};
             return (As<void (*)(void*, void*)>(f)(db.routes.list(), &chosen), 0);
         },
         [](HostDatabase& db, const Effect& effect) {
             // Asked whether to delete it for good or only unlist it; unanswered, it is skipped.
             EXPECT_TRUE(effect.Said("Delete Route Passage\n\n\nYes - Permanently"));
             EXPECT_EQ(db.RouteNames(), Strings{"Passage"});
             ExpectDatabaseUntouched(effect);
         }},
        {"_ZN7tessaly11ExportToCSVEPNS_6CRouteE",
         {},
         [](HostDatabase& db, void* f) { return int(As<bool (*)(void*)>(f)(db.routes->GetAt(0))); },
         [](HostDatabase&, const Effect& effect) {
             EXPECT_EQ(effect.result, 1);
             EXPECT_TRUE(effect.Said("CSV Data\n\nWritten to Passage.CSV"));
             // The points' positions, as a route's CSV export holds them.
             EXPECT_EQ(effect.Written("MyOutput/Passage.CSV"), "50.760000000, -1.300000000\r\n50.670000000, -0.950000000\r\n");
         }},
        {"_ZN7tessaly11LoadRTEFileEPNS_10CRouteListE",
         [](HostDatabase& db) { return std::deque<Answer>{File(KeeloraRoutes(db.drive.path() / "Fleet.rte"))}; },
         onRoutes,
         [](HostDatabase& db, const Effect& effect) {
             EXPECT_EQ(effect.result, 1);
             // The list leaves Coast for a database named after the chosen file, which is created
             // for the routes read.
             EXPECT_EQ(db.routes->m_databaseName, "Fleet");
             EXPECT_EQ(db.RouteNames(), Strings{"Solent Run"});
             // Only that there is something in it: its lines are paths of route files whose titles
             // are not fixed here.
             EXPECT_FALSE(effect.Written("MyData/Routes/Fleet.RFL").empty());
         }},
        {"_ZN7tessaly11LoadRTZFileEPNS_10CRouteListE",
         [](HostDatabase& db) {
             const fs::path rtz = db.drive.path() / "Needles.rtz";
             Put(rtz, "<route><routeInfo routeName=\"Needles\"/><waypoints>"
                                 "<waypoint name=\"Hurst\"><position lat=\"50.7\" lon=\"-1.55\"/></waypoint>"
                                 "<waypoint name=\"Bridge\"><position lat=\"50.66\" lon=\"-1.61\"/></waypoint>"
                                 "</waypoints></route>");
             // Three steps in the order of the windows: the dialog opens the file chooser, the
             // file is chosen, and only OK passes the route on to the list.
             return std::deque<Answer>{Press("Load RTZ", "Load"), File(rtz.string()), Press("Load RTZ", "OK")};
         },
         onRoutes,
         [](HostDatabase& db, const Effect& effect) {
             EXPECT_EQ(effect.result, 1);
             EXPECT_EQ(db.RouteNames(), Strings{"Needles"});
             // The path of the file just loaded is stored in a settings file of its own.
             EXPECT_NE(effect.Written("RTZFile.INI").find(db.Path("Needles.rtz")), std::string::npos);
         }},
        {"_ZN7tessaly11LoadPLNFileEPNS_10CRouteListE",
         [](HostDatabase& db) {
             const fs::path pln = db.drive.path() / "Dover.PLN";
             // The header title and the file title differ on purpose: the first becomes the
             // route's name, the second the name of the database and of the route file.
             Put(pln, PlnFile("Solent to Dover", {{"Nab", 50.67f, -0.95f}, {"Dover", 51.1f, 1.33f}}));
             return std::deque<Answer>{Press("Load PLN File", "Load"), File(pln.string()), Press("Load PLN File", "OK")};
         },
         onRoutes,
         [](HostDatabase& db, const Effect& effect) {
             EXPECT_EQ(effect.result, 1);
             EXPECT_EQ(db.routes->m_databaseName, "Dover");
             EXPECT_EQ(db.RouteNames(), Strings{"Solent to Dover"});
             const std::string points = effect.Written("MyData/Routes/Dover.RTA");
             EXPECT_NE(points.find("Dover, 51.09999"), std::string::npos) << points;  // a 32-bit float
             ExpectDatabaseUntouched(effect);
         }},
        {"_ZN7tessaly10MergeRouteEPNS_10CRouteListE",
         [](HostDatabase& db) {
             // Another route file of the folder appended to the database's route.
             Put(db.routeFolder / "Second.RTA", Mark("Hurst", 50.7, -1.55) + Mark("Needles", 50.66, -1.59));
             return std::deque<Answer>{Do("Merge Routes", [](QWidget* w) {
                 // The two boxes are the target and the route to append, in that order. Swapped,
                 // the result would be another route in another file.
                 for (auto [box, title] : {std::pair{"7227", "Passage"}, {"7228", "Second"}}) {
                     auto* combo = w->findChild<QComboBox*>(QString::fromLatin1(box));
                     // Matches the beginning of an entry, so text after the title does no harm. If
                     // no entry fits, findText gives -1, which leaves the box without a choice.
                     combo->setCurrentIndex(combo->findText(QString::fromLatin1(title), Qt::MatchStartsWith));
                 }
                 PressButton(w, QStringLiteral("Merge"));
             })};
         },
         onRoutes,
         [](HostDatabase& db, const Effect& effect) {
             EXPECT_EQ(effect.result, 1);
             ASSERT_EQ(db.routes->GetSize(), 1);
             const tessaly::CRoute* merged = db.routes->GetAt(0);
             // Two points of Passage and then two of Second, so index 3 is the last point of the
             // appended route.
             ASSERT_EQ(merged->GetSize(), 4);
             EXPECT_EQ(merged->GetAt(3).Name, "Needles");
             const std::string points = effect.Written("MyData/Routes/Passage.RTA");
             // Four line ends are four points, which shows that the merged route was saved and not
             // just changed in memory.
             EXPECT_EQ(std::count(points.begin(), points.end(), '\n'), 4) << points;
             // The appended route is read and left as it was.
             EXPECT_FALSE(effect.Wrote("MyData/Routes/Second.RTA"));
         }},
        {"_ZN7tessaly9EditRouteEPNS_6CRouteEP6CDatumP7CMagVarP16CMagHdgDevnGraphP6CNP159P13CTidalDiamond",
         [](HostDatabase&) { return std::deque<Answer>{Press("", "Cancel")}; },
         [](HostDatabase& db, void* f) {
             // The five helper objects after the route are null, so the editor has to open and
             // show the points without datum, magnetic or tidal data.
             return (As<void (*)(void*, void*, void*, void*, void*, void*)>(f)(db.routes->GetAt(0), nullptr, nullptr,
                                                                              nullptr, nullptr, nullptr),
                     0);
         },
         [](HostDatabase& db, const Effect& effect) {
             EXPECT_TRUE(effect.Showed({"Start", "Nab"}));
             // Cancel leaves the route with the two points it came with.
             EXPECT_EQ(db.routes->GetAt(0)->GetSize(), 2);
             ExpectDatabaseUntouched(effect);
         }},
        {"_ZN7tessaly13EditRouteListEPNS_10CRouteListEP6CDatumP7CMagVarP16CMagHdgDevnGraphP6CNP159P13CTidalDiamond",
         [](HostDatabase&) { return std::deque<Answer>{Press("", "Exit")}; },
         [](HostDatabase& db, void* f) {
             return (As<void (*)(void*, void*, void*, void*, void*, void*)>(f)(db.routes.list(), nullptr, nullptr,
                                                                              nullptr, nullptr, nullptr),
                     0);
         },
         [](HostDatabase& db, const Effect& effect) {
             // The list window shows the route by name, and leaving it with Exit saves nothing.
             EXPECT_TRUE(effect.Showed({"Passage"}));
             EXPECT_EQ(db.RouteNames(), Strings{"Passage"});
             ExpectDatabaseUntouched(effect);
         }},
        {"_ZN7tessaly13ActivateRouteEP7QWidgetPNS_10CRouteListEPNS_13CWaypointListE",
         [](HostDatabase&) { return std::deque<Answer>{Pick("Activate Route", {"Passage"})}; },
         [](HostDatabase& db, void* f) {
             return int(As<bool (*)(void*, void*, void*)>(f)(nullptr, db.routes.list(), db.waypoints.list()));
         },
         [](HostDatabase& db, const Effect& effect) {
             EXPECT_EQ(effect.result, 1);
             EXPECT_EQ(db.routes->m_activeRoute, 0);
             // The active route is stored as its index together with the name of the database,
             // because an index means nothing without its list.
             EXPECT_EQ(effect.Written("Route_List.INI"), "Name = Coast\r\nActive Route = 0\r\n");
         }},
        {"_ZN7tessaly19AddWaypointsToRouteEPNS_6CRouteE",
         [](HostDatabase& db) {
             // This export receives a route and no waypoint list, so it learns from the host's
             // settings which waypoint database to offer. Without this file Harbour would not be
             // named to it.
             Put(db.drive.path() / "MySettings" / TESSALY_HOST_NAME / "Waypoint_List.INI",
                            "Name = Harbour\r\nActive Waypoint = -1\r\nSymbol Size = 2\r\n");
             // The waypoint is moved across with the arrow button first; only Ok puts it into the
             // route.
             return std::deque<Answer>{Pick("Create Route From Waypoint Database", {"Cowes"}, ">>"),
                                       Press("Create Route From Waypoint Database", "Ok")};
         },
         [](HostDatabase& db, void* f) { return As<int (*)(void*)>(f)(db.routes->GetAt(0)); },
         [](HostDatabase& db, const Effect& effect) {
             const tessaly::CRoute* route = db.routes->GetAt(0);
             ASSERT_EQ(route->GetSize(), 3);
             // Index 2, after Start and Nab: chosen waypoints are added behind the points the
             // route already has.
             EXPECT_EQ(route->GetAt(2).Name, "Cowes");
             EXPECT_NE(effect.Written("MyData/Routes/Passage.RTA").find("Cowes"), std::string::npos);
         }},
        {"_ZN7tessaly18ImportRouteFromCSVEPNS_10CRouteListE",
         [](HostDatabase& db) { return CsvImportAnswers(db, "Import Route"); }, onRoutes,
         [](HostDatabase& db, const Effect& effect) {
             // A route of the rows joins the open database.
             EXPECT_EQ(effect.result, 1);
             ASSERT_EQ(db.routes->GetSize(), 2);
             const tessaly::CRoute* route = db.routes->GetAt(1);
             ASSERT_EQ(route->GetSize(), 2);
             EXPECT_EQ(route->GetAt(1).Name, "Seaview");
             // 41.4 minutes is 0.69 of a degree, so the first row lies at 50.69 degrees.
             EXPECT_NEAR(route->GetAt(0).Latitude, (50 + 41.4 / 60) * kRad, 1e-9);
             const std::string database = effect.Written(kRouteDb);
             // The first line must still be the old route. For the new one only the line count is
             // checked, so its file title is left open.
             EXPECT_EQ(database.substr(0, database.find('\n') + 1), db.Path("MyData/Routes/Passage.RTA") + "\n");
             EXPECT_EQ(std::count(database.begin(), database.end(), '\n'), 2) << database;
         }},
    };
}

// The boundary database's exports.
std::vector<Case> BoundaryCases()
{
    // Shared by the exports that take the boundary list alone and return whether they did
    // something.
    const auto onBoundaries = [](HostDatabase& db, void* f) { return int(As<bool (*)(void*)>(f)(db.boundaries.list())); };
    return {
        {"_ZN7tessaly19NewBoundaryDatabaseEPNS_13CBoundaryListE",
         [](HostDatabase&) { return std::deque<Answer>{Name("Boundary Database File", "Zones")}; }, onBoundaries,
         [](HostDatabase& db, const Effect& effect) {
             EXPECT_EQ(effect.result, 1);
             EXPECT_EQ(db.boundaries->m_databaseName, "Zones");
             EXPECT_EQ(db.boundaries->GetSize(), 0);
             ExpectDatabaseUntouched(effect);
         }},
        {"_ZN7tessaly20OpenBoundaryDatabaseEPNS_13CBoundaryListE",
         [](HostDatabase& db) {
             Put(db.boundaryFolder / "Farm.BDA", Mark("F1", 50.5, -1.1) + Mark("F2", 50.5, -1.0));
             // Lists a new boundary before the fixture's own, so the order read back shows that
             // the file was followed line by line.
             Put(db.boundaryFolder / "Zones.BDL", "Farm\nWind\n");
             return std::deque<Answer>{Pick("Select Boundary Database to Open", {"Zones"})};
         },
         onBoundaries,
         [](HostDatabase& db, const Effect& effect) {
             EXPECT_EQ(effect.result, 1);
             EXPECT_EQ(db.boundaries->m_databaseName, "Zones");
             // Both titles come in the order of the file, replacing the list of Areas.
             EXPECT_EQ(db.BoundaryTitles(), (Strings{"Farm", "Wind"}));
         }},
        {"_ZN7tessaly21CloseBoundaryDatabaseEPNS_13CBoundaryListE", {}, onBoundaries,
         [](HostDatabase& db, const Effect& effect) {
             EXPECT_EQ(effect.result, 1);
             EXPECT_EQ(db.boundaries->GetSize(), 0);
             // Both the contents and the name are cleared; a name left behind would let an empty
             // list pass for Areas.
             EXPECT_EQ(db.boundaries->m_databaseName, "");
             ExpectDatabaseUntouched(effect);
         }},
        {"_ZN7tessaly22SaveBoundaryDatabaseAsEPKcPNS_13CBoundaryListE", {},
         [](HostDatabase& db, void* f) { return int(As<bool (*)(const char*, void*)>(f)("Harbour", db.boundaries.list())); },
         [](HostDatabase& db, const Effect& effect) {
             // The new name comes as an argument, so no window opens and no answer is prepared.
             EXPECT_EQ(effect.result, 1);
             EXPECT_EQ(effect.Written("MyData/Boundaries/Harbour.BDL"), "Wind\n");
             // As with waypoints, the list goes over to the new database and the old file stays.
             EXPECT_EQ(db.boundaries->m_databaseName, "Harbour");
             ExpectDatabaseUntouched(effect);
         }},
        {"_ZN7tessaly19ReadDatabaseBDYFileEv",
         [](HostDatabase& db) {
             return std::deque<Answer>{File(KeeloraBoundaries(db.drive.path() / "Zones.bdy"))};
         },
         [](HostDatabase&, void* f) { return (As<void (*)()>(f)(), 0); },
         [](HostDatabase& db, const Effect& effect) {
             EXPECT_TRUE(effect.Said("2 Boundaries found in Zones.bdy"));
             const std::string database = effect.Written("MyData/Boundaries/Zones.BDL");
             // Two boundaries in the file give two lines; the titles chosen for them are not fixed
             // here.
             EXPECT_EQ(std::count(database.begin(), database.end(), '\n'), 2) << database;
             EXPECT_EQ(db.BoundaryTitles(), Strings{"Wind"});  // the host's list is its own
         }},
        {"_ZN7tessaly18AddBoundaryByMouseEPNS_13CBoundaryListE", {},
         [](HostDatabase& db, void* f) { return (As<void (*)(void*)>(f)(db.boundaries.list()), 0); },
         [](HostDatabase& db, const Effect& effect) {
             // The folder holds only Wind.BDA, so the first number is still free. The new boundary
             // goes to the end.
             EXPECT_EQ(db.BoundaryTitles(), (Strings{"Wind", "BOUNDARY1"}));
             // The new boundary becomes the current one, index 1.
             EXPECT_EQ(db.boundaries->m_currentBoundary, 1);
             EXPECT_EQ(effect.Written(kBoundaryDb), "Wind\nBOUNDARY1\n");
         }},
        {"_ZN7tessaly14AppendBoundaryEPNS_13CBoundaryListE",
         [](HostDatabase& db) {
             // A boundary file that the open database does not list, which makes it one the window
             // can offer.
             Put(db.boundaryFolder / "Farm.BDA", Mark("F1", 50.5, -1.1) + Mark("F2", 50.5, -1.0));
             return std::deque<Answer>{Pick("Select Boundary files to append", {"Farm"})};
         },
         onBoundaries,
         [](HostDatabase& db, const Effect& effect) {
             EXPECT_EQ(effect.result, 1);
             EXPECT_FALSE(effect.Showed({"Wind"}));  // listed already: not offered
             EXPECT_EQ(db.BoundaryTitles(), (Strings{"Wind", "Farm"}));
             EXPECT_EQ(effect.Written(kBoundaryDb), "Wind\nFarm\n");
         }},
        {"_ZN7tessaly14SaveBoundaryAsEPNS_13CBoundaryListE",
         [](HostDatabase&) { return std::deque<Answer>{Name("Save Boundary Database As", "Harbour")}; }, onBoundaries,
         [](HostDatabase& db, const Effect& effect) {
             EXPECT_EQ(effect.result, 1);
             EXPECT_EQ(effect.Written("MyData/Boundaries/Harbour.BDL"), "Wind\n");
             EXPECT_EQ(db.boundaries->m_databaseName, "Harbour");
             // The first 16 characters are the first line: 7 for "Name = ", 7 for Harbour and 2
             // for the line end.
             EXPECT_EQ(effect.Written("Boundary_List.INI").substr(0, 16), "Name = Harbour\r\n");
             ExpectDatabaseUntouched(effect);
         }},
        {"_ZN7tessaly26BoundaryListFilesAvailableEv", {},
         [](HostDatabase& db, void* f) {
             // Two calls are coded in one number: 2 for true with the database present, plus 1 if
             // it is still true after the removal. The expected 2 therefore means true and then
             // false; 3 would mean that the second call missed the change.
             const bool withAreas = As<bool (*)()>(f)();
             fs::remove(db.boundaryFolder / "Areas.BDL");
             return int(withAreas) * 2 + int(As<bool (*)()>(f)());
         },
         [](HostDatabase&, const Effect& effect) { EXPECT_EQ(effect.result, 2); }},
        {"_ZN7tessaly18DeleteBoundaryListEPNS_13CBoundaryListE",
         [](HostDatabase&) {
             return std::deque<Answer>{Pick("Select Boundary files to delete", {"Areas"})};
         },
         onBoundaries,
         [](HostDatabase& db, const Effect& effect) {
             // Asked first; the box nobody can answer here keeps the database and its list.
             EXPECT_EQ(effect.result, 0);
             EXPECT_TRUE(effect.Said("Are you sure you want to delete Areas"));
             // Unanswered, the question leaves the list in memory as well as the file.
             EXPECT_EQ(db.BoundaryTitles(), Strings{"Wind"});
             ExpectDatabaseUntouched(effect);
         }},
        {"_ZN7tessaly19MakeNewBoundaryNameB5cxx11Ev", {},
         [](HostDatabase& db, void* f) {
             // Takes the first number, so the next free name is BOUNDARY2.
             Put(db.boundaryFolder / "BOUNDARY1.BDA", Mark("B", 50.5, -1.1));
             // Compared inside the call, because the case can pass back only an int. The return
             // type must be spelled as std::string here: a class returned by value is handed over
             // differently from a pointer or a bool.
             return int(As<std::string (*)()>(f)() == "BOUNDARY2");
         },
         [](HostDatabase&, const Effect& effect) { EXPECT_EQ(effect.result, 1); }},
        {"_ZN7tessaly16EditBoundaryListEPNS_13CBoundaryListEb",
         [](HostDatabase&) { return std::deque<Answer>{Press("", "Exit")}; },
         [](HostDatabase& db, void* f) { return (As<void (*)(void*, bool)>(f)(db.boundaries.list(), false), 0); },
         [](HostDatabase& db, const Effect& effect) {
             EXPECT_TRUE(effect.Showed({"Wind"}));
             EXPECT_EQ(db.BoundaryTitles(), Strings{"Wind"});
             ExpectDatabaseUntouched(effect);
         }},
        {"_ZN7tessaly12EditBoundaryEPNS_9CBoundaryEb",
         [](HostDatabase&) {
             // Renamed on its sheet.
             return std::deque<Answer>{Do("Boundary", [](QWidget* w) {
                 // As with the waypoint, the field is found by its present text, so no identifier
                 // is needed.
                 for (auto* edit : w->findChildren<QLineEdit*>())
                     if (edit->text() == QStringLiteral("Wind")) edit->setText(QStringLiteral("Wind Farm"));
                 PressButton(w, QStringLiteral("Ok"));
             })};
         },
         [](HostDatabase& db, void* f) { return int(As<bool (*)(void*, bool)>(f)(db.boundaries->GetAt(0), false)); },
         [](HostDatabase& db, const Effect& effect) {
             EXPECT_EQ(effect.result, 1);
             // The sheet must show the names of the boundary's marks along with its own name.
             EXPECT_TRUE(effect.Showed({"BM1", "BM2", "BM3"}));
             EXPECT_EQ(db.boundaries->GetAt(0)->m_name, "Wind Farm");
             EXPECT_EQ(db.boundaries->GetAt(0)->GetSize(), 3);
             // The name is kept in an .INI file beside the marks. The file title stays Wind, so
             // the database's line still fits.
             EXPECT_NE(effect.Written("MyData/Boundaries/Wind.INI").find("Wind Farm"), std::string::npos);
         }},
        {"_ZN7tessaly11AddBoundaryEPNS_13CBoundaryListEb",
         [](HostDatabase&) { return std::deque<Answer>{Press("", "Cancel")}; },
         [](HostDatabase& db, void* f) { return int(As<bool (*)(void*, bool)>(f)(db.boundaries.list(), false)); },
         [](HostDatabase& db, const Effect& effect) {
             EXPECT_EQ(effect.result, 0);
             // Cancel must not leave a half-made boundary in the list.
             EXPECT_EQ(db.BoundaryTitles(), Strings{"Wind"});
             ExpectDatabaseUntouched(effect);
         }},
        {"_ZN7tessaly16EditBoundaryMarkEPNS_6WptDefE",
         [](HostDatabase&) { return std::deque<Answer>{Press("Boundary Mark Position", "OK")}; },
         [](HostDatabase& db, void* f) {
             // A copy of BM2, at 50.6 north and 1.2 west, so the call cannot change the boundary
             // in the list.
             tessaly::WptDef mark = db.boundaries->GetAt(0)->GetAt(1);
             const bool ok = As<bool (*)(void*)>(f)(&mark);
             // Nothing typed: the mark keeps its place.
             return int(ok && std::abs(mark.Latitude - 50.6 * kRad) < 1e-9 && std::abs(mark.Longitude + 1.2 * kRad) < 1e-9);
         },
         [](HostDatabase&, const Effect& effect) {
             EXPECT_EQ(effect.result, 1);
             // The whole degrees of the latitude must appear, whatever style the rest of the
             // position is shown in.
             EXPECT_TRUE(effect.Showed({"Boundary Mark Position", "50"}));
         }},
        {"_ZN7tessaly14ImportBoundaryEPNS_13CBoundaryListE",
         [](HostDatabase& db) { return CsvImportAnswers(db, "Import Boundaries"); }, onBoundaries,
         [](HostDatabase& db, const Effect& effect) {
             // A boundary of the rows joins the open database.
             EXPECT_EQ(effect.result, 1);
             ASSERT_EQ(db.boundaries->GetSize(), 2);
             // The two rows become the marks of a single boundary, not two boundaries.
             EXPECT_EQ(db.boundaries->GetAt(1)->GetSize(), 2);
             const std::string database = effect.Written(kBoundaryDb);
             // The old boundary keeps the first line; the title of the new one is left open.
             EXPECT_EQ(database.substr(0, 5), "Wind\n");
             EXPECT_EQ(std::count(database.begin(), database.end(), '\n'), 2) << database;
         }},
    };
}

// The exchange files: GPX, KML, OLEX and shape files, in and out.
std::vector<Case> ExchangeCases()
{
    // Shared by the exports that take the waypoint, route and boundary lists, in that order.
    const auto onAll = [](HostDatabase& db, void* f) {
        return int(As<bool (*)(void*, void*, void*)>(f)(db.waypoints.list(), db.routes.list(), db.boundaries.list()));
    };
    using OpenGpx = bool (*)(std::string, CGPX*, void*, void*);
    // Named once because two cases need it: the open case tests it, and the close case calls it to
    // have something to close. As constexpr it can be used in the lambda without a capture.
    constexpr const char* kOpenGpx =
        "_ZN7tessaly7OpenGPXENSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEP4CGPXPNS_13CWaypointListEPNS_10CRouteListE";
    return {
        {"_ZN7tessaly13ExportGPXFileEPNS_13CWaypointListEPNS_10CRouteListEPNS_13CBoundaryListE",
         [](HostDatabase&) {
             return std::deque<Answer>{Do("Export Data to GPX and KML",
                                          [](QWidget* w) {
                                              // Types the file name, then presses GPX. The window
                                              // stays open after writing, so the next answer has
                                              // to leave it with Exit.
                                              w->findChild<QLineEdit*>(QStringLiteral("7317"))->setText(QStringLiteral("Trip"));
                                              PressButton(w, QStringLiteral("GPX"));
                                          }),
                                       Press("Export Data to GPX and KML", "Exit")};
         },
         onAll,
         [](HostDatabase&, const Effect& effect) {
             // The three lists must be on offer in one and the same window.
             EXPECT_TRUE(effect.Showed({"Export Waypoint From Harbour", "Passage", "Wind"}));
             EXPECT_TRUE(effect.Said("GPX File Trip\nWritten to\n"));
             const std::string gpx = effect.Written("Trip.GPX");
             // Degrees with nine decimals, as read back: the radians of the database do not show.
             EXPECT_NE(gpx.find("<wpt lat=\"50.760000000\" lon=\"-1.300000000\">"), std::string::npos) << gpx;
             EXPECT_NE(gpx.find("<wpt lat=\"50.670000000\" lon=\"-0.950000000\">"), std::string::npos) << gpx;
             // Route points are written in the same form as waypoints, nine decimals in degrees.
             EXPECT_NE(gpx.find("<rtept lat=\"50.670000000\" lon=\"-0.950000000\">"), std::string::npos) << gpx;
             EXPECT_NE(gpx.find("<name>Cowes</name>"), std::string::npos);
             EXPECT_NE(gpx.find("<name>Passage</name>"), std::string::npos);
             EXPECT_NE(gpx.find("<name>Wind</name>"), std::string::npos);
         }},
        {"_ZN7tessaly14ExportOLEXFileEPNS_13CWaypointListEPNS_10CRouteListEPNS_13CBoundaryListE",
         [](HostDatabase&) {
             return std::deque<Answer>{Press("OLEX Exporter", "OLEX"), Press("", "Exit")};
         },
         onAll,
         [](HostDatabase&, const Effect& effect) {
             // The file name is fixed by the export and not typed by the user. Only the two bytes
             // that begin a gzip file are checked; the contents are not unpacked.
             const std::string gz = effect.Written("OlexPlot.TXT.gz");
             ASSERT_GE(gz.size(), 2u);
             EXPECT_EQ(gz.substr(0, 2), "\x1f\x8b");  // gzip
             EXPECT_TRUE(effect.Said("OLEX File OlexPlot.TXT.gz\nWritten to\n"));
             EXPECT_TRUE(effect.Showed({"Passage", "Wind"}));
         }},
        {"_ZN7tessaly15ImportShapeFileEPNS_13CWaypointListEPNS_10CRouteListEPNS_13CBoundaryListE",
         [](HostDatabase&) { return std::deque<Answer>{Press("Import Shape File", "Exit")}; }, onAll,
         [](HostDatabase& db, const Effect& effect) {
             // Leaving the window without choosing a file adds nothing to the lists.
             EXPECT_EQ(db.WaypointNames(), (Strings{"Cowes", "Nab"}));
             EXPECT_EQ(db.RouteNames(), Strings{"Passage"});
             ExpectDatabaseUntouched(effect);
         }},
        {kOpenGpx, {},
         [](HostDatabase& db, void* f) {
             // Put inside the call, so Solent.gpx itself counts as written; the checks look at
             // other paths and are not disturbed by it.
             Put(db.drive.path() / "Solent.gpx", kGpx);
             HostGpx files;
             // -1 tells a file that could not be read apart from an export that returned false.
             if (!files.Add(db.Path("Solent.gpx"))) return -1;
             return int(As<OpenGpx>(f)(db.Path("Solent.gpx"), files.First(), db.waypoints.list(), db.routes.list()));
         },
         [](HostDatabase& db, const Effect& effect) {
             // The file's data become databases named after it; the host's own stay on disk.
             EXPECT_EQ(effect.result, 1);
             EXPECT_EQ(db.waypoints->m_databaseName, "Solent");
             EXPECT_EQ(db.WaypointNames(), Strings{"Yarmouth"});
             EXPECT_EQ(db.routes->m_databaseName, "Solent");
             EXPECT_EQ(db.RouteNames(), Strings{"Out"});
             ExpectDatabaseUntouched(effect);
         }},
        {"_ZN7tessaly8CloseGPXEP4CGPXPNS_13CWaypointListEPNS_10CRouteListE", {},
         [](HostDatabase& db, void* f) {
             Put(db.drive.path() / "Solent.gpx", kGpx);
             HostGpx files;
             if (!files.Add(db.Path("Solent.gpx"))) return -1;
             // Opens the file's databases first, since closing needs something to close. The
             // result is not kept; the empty lists checked below are what counts.
             As<OpenGpx>(Library().Get<void*>(kOpenGpx))(db.Path("Solent.gpx"), files.First(), db.waypoints.list(),
                                                         db.routes.list());
             return int(As<bool (*)(CGPX*, void*, void*)>(f)(files.First(), db.waypoints.list(), db.routes.list()));
         },
         [](HostDatabase& db, const Effect&) {
             // Both lists are emptied and lose their names. The host's earlier databases are not
             // opened again.
             EXPECT_EQ(db.waypoints->GetSize(), 0);
             EXPECT_EQ(db.waypoints->m_databaseName, "");
             EXPECT_EQ(db.routes->GetSize(), 0);
             EXPECT_EQ(db.routes->m_databaseName, "");
         }},
        {"_ZN7tessaly11LoadGpxDataEP4CGPXPNS_13CWaypointListEPNS_10CRouteListE",
         [](HostDatabase& db) {
             Put(db.drive.path() / "Solent.gpx", kGpx);
             // Load opens the file chooser; OK then turns what was read into databases.
             return std::deque<Answer>{Press("Load GPX Data", "Load"), File(db.Path("Solent.gpx")),
                                       Press("Load GPX Data", "OK")};
         },
         [](HostDatabase& db, void* f) {
             HostGpx files;
             // The export needs a GPX object to fill. A file without waypoints or routes supplies
             // one, so whatever is found afterwards came from Solent.gpx.
             Put(db.drive.path() / "Empty.gpx", "<?xml version=\"1.0\"?><gpx version=\"1.1\"></gpx>");
             files.Add(db.Path("Empty.gpx"));
             CGPX* gpx = files.First();
             // -1 when the empty file gave no object, which keeps this apart from a refusal by the
             // export.
             return gpx ? int(As<bool (*)(CGPX*, void*, void*)>(f)(gpx, db.waypoints.list(), db.routes.list())) : -1;
         },
         [](HostDatabase& db, const Effect& effect) {
             EXPECT_EQ(effect.result, 1);
             EXPECT_EQ(db.WaypointNames(), Strings{"Yarmouth"});
             // The databases are written to disk under the title of the GPX file, leaving Harbour
             // and Coast as they were.
             EXPECT_EQ(effect.Written("MyData/Waypoints/Solent.WPL"), "Yarmouth\n");
             EXPECT_FALSE(effect.Written("MyData/Routes/Solent.RFL").empty());
             ExpectDatabaseUntouched(effect);
         }},
        {"_ZN7tessaly7GPXLoadEPNS_12CGPXFileListE",
         [](HostDatabase& db) {
             Put(db.drive.path() / "Solent.gpx", kGpx);
             return std::deque<Answer>{Press("", "Select File"), File(db.Path("Solent.gpx")), Press("", "OK")};
         },
         [](HostDatabase& db, void* f) {
             HostGpx files;
             // Ten is added when a file is listed: 11 is true with a file, 1 is true without one
             // and 10 is false although a file was listed.
             const int result = int(As<bool (*)(void*)>(f)(files.list()));
             // The file chosen is read and listed.
             return files.First() ? result + 10 : result;
         },
         [](HostDatabase&, const Effect& effect) {
             EXPECT_EQ(effect.result, 11);
         }},
        {"_ZN7tessaly7KMLLoadEP12CKMLFileList",
         [](HostDatabase& db) {
             // KML gives longitude before latitude. The two points make one line and there are no
             // place marks.
             Put(db.drive.path() / "Line.kml",
                            "<kml><Document><Placemark><name>channel</name><LineString><coordinates>"
                            "-1.3,50.7 -1.2,50.75</coordinates></LineString></Placemark></Document></kml>");
             return std::deque<Answer>{Press("", "Select File"), File(db.Path("Line.kml")), Press("", "OK")};
         },
         [](HostDatabase&, void* f) {
             // The program's own class, built directly by this code, unlike the GPX list, which
             // the library constructs.
             CKMLFileList files;
             const int result = int(As<bool (*)(void*)>(f)(&files));
             // Ten is added for exactly one file with exactly one line, so the expected 11 also
             // shows that the contents were read.
             return files.size() == 1 && files.front()->lines.size() == 1 ? result + 10 : result;
         },
         [](HostDatabase&, const Effect& effect) {
             EXPECT_EQ(effect.result, 11);
         }},
        {"_ZN7tessaly11LoadKMLDataEP4CKMLPNS_13CWaypointListEPNS_10CRouteListEPNS_13CBoundaryListE",
         [](HostDatabase& db) {
             Put(db.drive.path() / "Line.kml",
                            "<kml><Document><Placemark><name>channel</name><LineString><coordinates>"
                            "-1.3,50.7 -1.2,50.75</coordinates></LineString></Placemark></Document></kml>");
             return std::deque<Answer>{Press("Load  KML/KMZ Data", "Load"), File(db.Path("Line.kml")),
                                       Press("Load  KML/KMZ Data", "OK")};
         },
         [](HostDatabase& db, void* f) {
             // Starts empty and is filled through the dialog; it outlives the call, which returns
             // before it goes out of scope.
             CKML kml;
             return int(As<bool (*)(void*, void*, void*, void*)>(f)(&kml, db.waypoints.list(), db.routes.list(),
                                                                    db.boundaries.list()));
         },
         [](HostDatabase& db, const Effect& effect) {
             // The line becomes a route database of its own, named after the file.
             EXPECT_EQ(effect.result, 1);
             EXPECT_EQ(db.routes->m_databaseName, "Line");
             // The route takes its name from the placemark and the database takes its name from
             // the file.
             EXPECT_EQ(db.RouteNames(), Strings{"channel"});
             EXPECT_FALSE(effect.Written("MyData/Routes/Line.RFL").empty());
             ExpectDatabaseUntouched(effect);
         }},
        {"TessalyLibraryVersion", {}, [](HostDatabase&, void* f) { return int(std::string(As<const char* (*)()>(f)()) == "1.0.0.0"); },
         [](HostDatabase&, const Effect& effect) { EXPECT_EQ(effect.result, 1); }},
    };
}

}  // namespace

TEST(TessalyHostDatabase, WaypointExportsWorkOnTheHostsDatabase)
{
    // The returned set of symbols is not needed here; coverage is compared in a test of its own.
    RunCases(WaypointCases());
}

TEST(TessalyHostDatabase, RouteExportsWorkOnTheHostsDatabase)
{
    // The first case runs on a fresh drive just like the others, so the order of the cases in the
    // table does not matter.
    RunCases(RouteCases());
}

TEST(TessalyHostDatabase, BoundaryExportsWorkOnTheHostsDatabase)
{
    // Failures carry the mangled symbol of their case, which is how to find the entry in the
    // table.
    RunCases(BoundaryCases());
}

TEST(TessalyHostDatabase, ExchangeExportsWorkOnTheHostsDatabase)
{
    // These cases work on several lists at once, so their checks look at more than one database.
    RunCases(ExchangeCases());
}

// Every exported function of the library has its case above.
TEST(TessalyHostDatabase, EveryExportedFunctionHasACase)
{
    // The tables are built for their symbols alone; no export is called and no drive is made.
    std::set<std::string> covered;
    for (const auto& cases : {WaypointCases(), RouteCases(), BoundaryCases(), ExchangeCases()})
        for (const Case& c : cases) covered.insert(c.symbol);
    // Read from the library file itself, so an export added later turns up here without a list to
    // maintain.
    const std::set<std::string> exported = ExportedFunctions(TESSALY_LIBRARY_PATH);
    // Names the symbols without a case one by one, which reads better than the difference of two
    // large sets.
    for (const std::string& symbol : exported)
        EXPECT_TRUE(covered.count(symbol)) << "exported function without a case: " << symbol;
    // Works in the other direction too: a case whose symbol is no longer exported also fails.
    EXPECT_EQ(exported, covered);
}
