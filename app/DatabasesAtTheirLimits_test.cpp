// The waypoint, route and boundary databases at their limits: the program's own writer fills
// each to just under its limit with real records, a real start reads it whole, and one record
// more, added as the keyboard's Add command adds it, is refused at the write: said once by the
// database's name, kind and figures, with no other box, the file left as it was and the list
// as the start read it.
#include "app/BoxesAtInputs.h"
#include "app/FileStateForTests.h"
#include "app/ObjectCommands.h"
#include "app/QuorlApp.h"
#include "app/StartDriveForTests.h"
#include "foundation/DataFolders.h"
#include "routes/DatabaseLimits.h"
#include "routes/FullDatabasesForTests.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace routes::fulldatabases;

// Bytes under the limit the filled database keeps: fewer than any record the Add commands make
// (the smallest, a boundary without marks, takes 32 and its name).
constexpr std::size_t kSpare = 16;

struct FullDatabase {
    const char* kind;
    std::uint64_t limit;
    // Fills the list of the kind, names it as the Open command does and writes it with the
    // program's writer; the records written (0 when it could not be written) and the path.
    std::function<std::size_t(std::string& path)> write;
    // The list the start read holds the records written, the last one whole.
    std::function<void(CMainFrame&, std::size_t)> read;
    // The list's count.
    std::function<int(CMainFrame&)> count;
    // Adds one record through the keyboard's Add command: its result.
    std::function<bool(CMainFrame&)> addOne;
};

// The list is named in its settings as the Open command names it, and its database written
// where the start looks for it.
template <class List, class File, class Fill>
std::size_t WriteFull(const std::string& folder, const char* name, const char* extension, std::uint64_t limit,
                      std::string& path, Fill fill)
{
    List list;
    const std::size_t records = fill(list, limit, kSpare);
    list.SetFileName(name);
    path = folder + name + "." + extension;
    const int written = File().WriteDatabase(path, list);
    EXPECT_EQ(written, 1);
    return written == 1 ? records : 0;
}

}  // namespace

TEST(DatabasesAtTheirLimits, EachFilledJustUnderItsLimitIsReadWholeAtTheStartAndOneRecordMoreIsRefusedAtTheWrite)
{
    const FullDatabase databases[] = {
        {"waypoint database", routes::kMostWaypointDatabaseBytes,
         [](std::string& path) {
             return WriteFull<CWaypointList, CWaypointFile>(GetWaypointsFolder(), "Survey", "WPT",
                                                           routes::kMostWaypointDatabaseBytes, path,
                                                           [](CWaypointList& list, std::uint64_t limit,
                                                              std::size_t spare) {
                                                               return FillWaypoints(list, limit, spare);
                                                           });
         },
         [](CMainFrame& frame, std::size_t records) {
             const CWaypointList& list = *frame.GetWaypointList();
             ASSERT_EQ(static_cast<std::size_t>(list.GetCount()), records);
             EXPECT_EQ(list.GetAt(list.GetCount())->name, SurveyMark(records - 1).name);
             EXPECT_EQ(list.GetAt(list.GetCount())->position, SurveyMark(records - 1).position);
         },
         [](CMainFrame& frame) { return frame.GetWaypointList()->GetCount(); },
         [](CMainFrame& frame) {
             return objcommands::AddWaypointByKeyboard(*frame.GetWaypointList(),
                                                       [](CWaypoint&, int*) { return 1; }, {}, false);
         }},
        {"route database", routes::kMostRouteDatabaseBytes,
         [](std::string& path) {
             return WriteFull<CRouteList, CRouteFile>(GetRoutesFolder(), "Track", "RTE", routes::kMostRouteDatabaseBytes, path,
                                          [](CRouteList& list, std::uint64_t limit, std::size_t spare) {
                                              return FillRoutes(list, limit, spare);
                                          });
         },
         [](CMainFrame& frame, std::size_t records) {
             const CRouteList& list = *frame.GetRouteList();
             std::size_t points = 0;
             for (int i = 1; i <= list.GetCount(); ++i)
                 points += static_cast<std::size_t>(list.GetAt(i)->GetPointCount());
             ASSERT_EQ(points, records);
             const CRoute& last = *list.GetAt(list.GetCount());
             EXPECT_EQ(last.GetPointAt(last.GetPointCount())->waypoint.name, TrackFix(records - 1).name);
         },
         [](CMainFrame& frame) { return frame.GetRouteList()->GetCount(); },
         [](CMainFrame& frame) {
             return objcommands::AddRouteByKeyboard(*frame.GetRouteList(), [](CRoute&, int) { return 1; }, {});
         }},
        {"boundary database", routes::kMostBoundaryDatabaseBytes,
         [](std::string& path) {
             return WriteFull<CBoundaryList, CBoundaryFile>(GetBoundariesFolder(), "Coast", "BDY",
                                                           routes::kMostBoundaryDatabaseBytes, path,
                                             [](CBoundaryList& list, std::uint64_t limit, std::size_t spare) {
                                                 return FillBoundaries(list, limit, spare);
                                             });
         },
         [](CMainFrame& frame, std::size_t records) {
             const CBoundaryList& list = *frame.GetBoundaryList();
             std::size_t marks = 0;
             for (int i = 1; i <= list.GetCount(); ++i)
                 marks += static_cast<std::size_t>(list.GetAt(i)->GetMarkCount());
             ASSERT_EQ(marks, records);
             const CBoundary& last = *list.GetAt(list.GetCount());
             EXPECT_EQ(last.GetMark(last.GetMarkCount())->name, CoastMark(records - 1).name);
         },
         [](CMainFrame& frame) { return frame.GetBoundaryList()->GetCount(); },
         [](CMainFrame& frame) {
             return objcommands::AddBoundaryByKeyboard(*frame.GetBoundaryList(),
                                                       [](CBoundary&) { return 1; }, {});
         }},
    };
    for (const FullDatabase& database : databases) {
        SCOPED_TRACE(database.kind);
        StartDrive drive;
        ASSERT_TRUE(drive.Prepare());
        std::string path;
        const std::size_t records = database.write(path);
        ASSERT_GT(records, 0u);
        ASSERT_EQ(std::filesystem::file_size(path), database.limit - kSpare);
        const FileState before = FileState::Of(path);

        BoxesAtInputs sink;
        CQuorlApp quorl(QString::fromStdString(drive.runtime.path().string()));
        sink.frame = [&quorl] { return quorl.MainFrame(); };
        ASSERT_TRUE(quorl.InitInstance());
        CMainFrame& frame = *quorl.MainFrame();
        database.read(frame, records);
        EXPECT_EQ(sink.boxes.size(), 0u) << sink.All();

        const int count = database.count(frame);
        EXPECT_FALSE(database.addOne(frame));
        EXPECT_EQ(database.count(frame), count);
        EXPECT_TRUE(FileState::Of(path) == before);
        const std::string refusal = std::string("The ") + database.kind + " \"" + path + "\" would hold ";
        EXPECT_EQ(sink.Beginning(refusal), 1) << sink.All();
        EXPECT_EQ(sink.boxes.size(), 1u) << sink.All();
        if (!sink.boxes.empty())
            EXPECT_NE(sink.boxes.back().text.find("more than a " + std::string(database.kind) + " may hold"),
                      std::string::npos);

        sink.Script({notifex::kYes});
        EXPECT_TRUE(frame.ShutDown());
        sink.frame = nullptr;
        EXPECT_TRUE(FileState::Of(path) == before);
    }
}
