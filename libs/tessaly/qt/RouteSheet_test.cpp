// The route sheet's pages, the EditRoute and EditRouteList exports and the route waypoint
// dialog, on routes of a test drive.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrinter>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <filesystem>
#include <functional>

#include "controls/ColourPickerComboBox.h"
#include "controls/ColourPropertySheet.h"
#include "controls/EditAngle.h"
#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "foundation/DateTime.h"
#include "foundation/Units.h"
#include "libs/tessaly/RouteDialogsTestRoutes.h"
#include "libs/tessaly/RouteEditing.h"
#include "libs/tessaly/TessalyScripted.h"
#include "libs/tessaly/TessalyTestDrive.h"
#include "libs/tessaly/qt/LibraryEditControls.h"
#include "libs/tessaly/qt/RouteListDlg.h"
#include "libs/tessaly/qt/RouteSheet.h"
#include "libs/tessaly/qt/RouteWaypointDlg.h"
#include "routes/PassagePlan.h"
#include "tides/NP159.h"
#include "tides/TidalDiamond.h"
#include "tests/support/FileSizeLimit.h"
#include "tides/TideTestSupport.h"

using quorl::test::ReadFileBytes;
using quorl::test::WriteFileBytes;

namespace {

// The action is queued before the modal call, whose own event loop then runs it, so a test calls
// this first and EditRoute or EditRouteList after it. The action has to close the dialog itself,
// since the modal call returns only then. When no visible window of the wanted type is found, the
// test is marked as failed.
template <typename Dialog>
void WhenShown(std::function<void(Dialog&)> act)
{
    // The lambda takes a copy of act because this function has returned, and its parameter is
    // gone, by the time the timer fires.
    QTimer::singleShot(0, [act] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = dynamic_cast<Dialog*>(widget); dialog && dialog->isVisible()) {
                act(*dialog);
                return;
            }
        }
        ADD_FAILURE() << "no dialog shown";
    });
}

// Reads the file into a fresh object, so a check on the result proves what was written to disk,
// not what the page still holds in memory.
tessaly::CRoute OpenRoute(const std::string& path)
{
    tessaly::CRoute route;
    route.Open(path);
    return route;
}

// The "Passage Plan" settings as the numbers they hold.
std::vector<double> PlanSettings()
{
    // The values carry no names here, so the order of the reads is the contract: one integer, the
    // tide mode, then four doubles, which are speed, set, drift and start time. If the file can't
    // be opened the vector stays empty, which is why callers assert a size of 5 before they index
    // it.
    CConfigFile file;
    std::vector<double> values;
    if (file.OpenForRead("Passage Plan")) {
        values.push_back(file.ReadInt(-1));
        for (int i = 0; i < 4; ++i)
            values.push_back(file.ReadDouble(-1));
    }
    return values;
}

// Writes the "Passage Plan" settings: tide mode, speed, set, drift and start time.
bool WritePlanSettings(int mode, double speed, double set, double drift, double start)
{
    // Fills the program's own settings type and lets it write, so the tests don't repeat the
    // file's layout. Speed and drift are in knots, set is in radians and the departure is in
    // seconds since the epoch.
    PassagePlanSettings settings;
    settings.tideMode = mode;
    settings.speedKnots = speed;
    settings.setRadians = set;
    settings.driftKnots = drift;
    settings.departure = start;
    return settings.Write();
}

}  // namespace

TEST(TessalyEditRoute, SheetWithoutSettingsOpensWithTheDefaultsAndStoresThem)
{
    TessalyTestDrive drive;
    tessaly::CRoute route = OpenRoute(WriteTestRoute("Passage", {"A", "B", "C"}));
    // Taken before the sheet opens, because a plan without settings starts at the current time.
    // The stored start may not be earlier than this, with one second of slack for a clock value
    // cut to whole seconds.
    const double before = GetUtcSeconds();
    WhenShown<CColourPropertySheet>([](CColourPropertySheet& sheet) {
        EXPECT_EQ(sheet.windowTitle(), "Passage");
        ASSERT_EQ(sheet.GetPageCount(), 4);
        EXPECT_EQ(sheet.GetPage(0)->TemplateId(), 8605);
        EXPECT_EQ(sheet.GetPage(1)->TemplateId(), 8606);
        EXPECT_EQ(sheet.GetPage(2)->TemplateId(), 272);
        EXPECT_EQ(sheet.GetPage(3)->TemplateId(), 8604);
        sheet.SetActivePage(1);
        auto* plan = dynamic_cast<tessaly::CRoutePassagePlanningPP*>(sheet.GetPage(1));
        ASSERT_NE(plan, nullptr);
        EXPECT_TRUE(plan->TidesBox()->isHidden());  // no diamonds: still water only
        // Three points give five rows, one for each point and one for each of the two legs between
        // them: 2 * 3 - 1 = 5.
        EXPECT_EQ(plan->Table()->GetItemCount(), 5);
        EXPECT_NE(plan->TotalTime()->text(), "n/a");
        sheet.SetActivePage(2);
        auto* best = dynamic_cast<tessaly::CBestDepartureTimeSelectPP*>(sheet.GetPage(2));
        ASSERT_NE(best, nullptr);
        // With neither tide tables nor diamonds there is nothing to compare, so the page shows its
        // note and leaves the list empty.
        EXPECT_FALSE(best->Note()->isHidden());
        EXPECT_EQ(best->List()->GetItemCount(), 0);
        // Rejecting the sheet ends the modal loop. The settings checked below are stored all the
        // same, so they don't depend on an accepted sheet.
        sheet.reject();
    });
    tessaly::EditRoute(&route, nullptr, nullptr, nullptr, nullptr, nullptr);
    const std::vector<double> stored = PlanSettings();
    ASSERT_EQ(stored.size(), 5u);
    EXPECT_EQ(stored[0], 0.0);
    EXPECT_EQ(stored[1], 5.0);
    EXPECT_EQ(stored[2], 0.0);
    EXPECT_EQ(stored[3], 0.0);
    EXPECT_GE(stored[4], before - 1.0);
}

TEST(TessalyEditRoute, AStartTimeInThePastOpensAtNow)
{
    TessalyTestDrive drive;
    // The start, 1000 seconds after the epoch, is long past and has to be replaced by the current
    // time. The other values differ from the defaults, so finding 7.5 and 1.5 afterwards shows
    // that only the start was reset.
    ASSERT_TRUE(WritePlanSettings(1, 7.5, 1.0, 1.5, 1000.0));
    tessaly::CRoute route = OpenRoute(WriteTestRoute("Passage", {"A", "B"}));
    const double before = GetUtcSeconds();
    WhenShown<CColourPropertySheet>([](CColourPropertySheet& sheet) { sheet.reject(); });
    tessaly::EditRoute(&route, nullptr, nullptr, nullptr, nullptr, nullptr);
    const std::vector<double> stored = PlanSettings();
    ASSERT_EQ(stored.size(), 5u);
    EXPECT_EQ(stored[1], 7.5);
    EXPECT_EQ(stored[3], 1.5);
    EXPECT_GE(stored[4], before - 1.0);
}

// The departure pickers say UTC and hold it; with the only diamond unlinked from its standard
// port no leg knows its stream, and the best-departure page says so and offers the planned
// departure.
TEST(TessalyEditRoute, ThePickersHoldUniversalTimeAndUnknownStreamsAreSaid)
{
    TessalyTestDrive drive;
    tidetest::ScopedTimeZone london("Europe/London");
    // British Summer Time is one hour ahead of UTC in July, so a picker that held local time would
    // show 16 and one that holds UTC shows 15. In winter the two would agree and the check would
    // prove nothing.
    tidetest::ScopedProgramClock clock(tidetest::Utc(2027, 7, 2, 15, 0));  // 16:00 BST
    // A start of 0 counts as past, so the sheet opens at the program clock's 15:00 set above.
    ASSERT_TRUE(WritePlanSettings(2, 5.0, 0.0, 0.0, 0.0));
    CNP159 tides;
    tides.SetUpYear(2027);
    CTidalDiamond diamonds;
    diamonds.LoadBuiltInDiamonds();
    tessaly::CRoute route = OpenRoute(WriteTestRoute("Passage", {"A", "B", "C"}));
    // The flag catches a sheet that never ran its event loop. The queued action would then not run
    // at all, and none of its checks could fail.
    bool shown = false;
    WhenShown<CColourPropertySheet>([&](CColourPropertySheet& sheet) {
        shown = true;
        sheet.SetActivePage(1);
        auto* time = sheet.GetPage(1)->findChild<QDateTimeEdit*>(QStringLiteral("7107"));
        ASSERT_NE(time, nullptr);
        EXPECT_EQ(time->time().hour(), 15);
        sheet.SetActivePage(2);
        auto* best = dynamic_cast<tessaly::CBestDepartureTimeSelectPP*>(sheet.GetPage(2));
        ASSERT_NE(best, nullptr);
        EXPECT_EQ(best->List()->GetItemCount(), 25);
        // Rows 0 to 24 put the planned departure in the middle, at row 12. In still water no
        // departure is quicker than another, so the planned one stays selected.
        EXPECT_EQ(best->BestRow(), 12);
        EXPECT_FALSE(best->StreamNote()->isHidden());
        EXPECT_EQ(best->StreamNote()->text().toStdString(),
                  "No tidal stream is known on any leg: every passage is timed in still water.");
        // Compares just the last two characters of the cell, because the text before the star
        // depends on the calculated passage.
        EXPECT_EQ(best->List()->GetItemText(0, 5).substr(best->List()->GetItemText(0, 5).size() - 2), " *");
        sheet.reject();
    });
    tessaly::EditRoute(&route, nullptr, nullptr, nullptr, &tides, &diamonds);
    EXPECT_TRUE(shown);
}

TEST(TessalyRouteLegsPage, AddRemoveAndLeavingThePageReachTheFiles)
{
    TessalyTestDrive drive;
    TessalyScripted user;
    const std::string path = WriteTestRoute("Legs", {"A", "B", "C"});
    tessaly::CRoute route = OpenRoute(path);
    // The page is built without a sheet around it, so the test calls the activation and focus
    // handlers itself, in the order a user would cause them.
    tessaly::CRouteWaypointsPP page(&route, nullptr, nullptr, nullptr);
    EXPECT_EQ(page.Table()->GetItemCount(), 3);
    // Replacing editPoint keeps the waypoint dialog from opening and blocking the test. The
    // suggested name counts the points: three exist, so the new one is "Wpt 4".
    page.editPoint = [](tessaly::RouteDef& point, CDatum*) {
        EXPECT_EQ(point.Name, "Wpt 4");
        tessaly::SetPositionFromDegrees(point.Longitude, point.Latitude, 50.4, -0.5);
        return true;
    };
    page.OnAdd();
    EXPECT_EQ(page.Table()->GetItemCount(), 4);
    // The file is read again straight after the change, so adding a point has to save at once and
    // not wait until the page is left.
    EXPECT_EQ(OpenRoute(path).GetSize(), 4);

    // Remove asks first; No keeps the point.
    page.Table()->ClearSelection();
    page.Table()->SelectItem(1, true);
    // The answers are used in order: the first OnRemove gets No and leaves four points, the second
    // gets Yes and leaves three.
    user.boxes.Script({notifex::kNo, notifex::kYes});
    page.OnRemove();
    EXPECT_EQ(route.GetSize(), 4);
    page.Table()->SelectItem(1, true);
    page.OnRemove();
    EXPECT_EQ(route.GetSize(), 3);
    ASSERT_EQ(user.boxes.boxes.size(), 2u);
    EXPECT_EQ(user.boxes.boxes[0].text, "Are you sure you want to remove B");
    // With B gone the added point is the third, and its automatic name has followed: it was added
    // as "Wpt 4" and is read back as "Wpt 3".
    EXPECT_EQ(OpenRoute(path).GetAt(2).Name, "Wpt 3");

    // An empty name is refused with a message and the field goes back to the route's current name.
    // The later rename is stored by OnKillActive, under the same file path.
    page.NameField()->setText("");
    page.OnNameLeft();
    EXPECT_EQ(page.NameField()->text(), "Legs");
    ASSERT_EQ(user.boxes.boxes.size(), 3u);
    EXPECT_EQ(user.boxes.boxes[2].text, "You must specify a route name");
    page.NameField()->setText("Renamed");
    EXPECT_TRUE(page.OnKillActive());
    EXPECT_EQ(OpenRoute(path).m_name, "Renamed");
}

TEST(TessalyRoutePositionListPage, LayoutChangesAreStoredAndThePictureHasItsSize)
{
    TessalyTestDrive drive;
    std::vector<std::string> names;
    for (int i = 0; i < 20; ++i)
        names.push_back("P" + std::to_string(i));
    tessaly::CRoute route = OpenRoute(WriteTestRoute("Twenty", names));
    tessaly::CRoutePositionListPP page(&route);
    EXPECT_EQ(page.Layout().rows, 50);  // by default: one block of up to 50 rows
    EXPECT_EQ(page.List()->GetItemCount(), 20);
    // Eight columns for 20 positions need 20 / 8 rounded up, 3 rows. Three rows then fill only 20
    // / 3 rounded up, 7 blocks, so the table has 7 * 2 + 1 = 15 columns although 8 were chosen.
    page.OnColumnsChanged(7);           // 8 columns
    EXPECT_EQ(page.Layout().rows, 3);
    EXPECT_EQ(page.RowsField()->value(), 3);
    EXPECT_EQ(page.List()->GetColumnCount(), 15);  // 7 blocks and the last empty column
    // The settings keep the chosen 8, not the 7 blocks that came out of it, so the choice can be
    // applied again to a route of another length.
    EXPECT_NE(ReadFileBytes(GetMySettingsFolder() + "Route_PositionList_PP.INI").find("No Columns = 8"),
              std::string::npos);
    const QImage picture = page.Picture();
    ASSERT_FALSE(picture.isNull());
    // The five equal rows are the title, the headers and the three rows of positions.
    EXPECT_EQ(picture.height() % 5, 0);  // (3 rows + 2) rows of one height
    EXPECT_EQ(picture.width() % 7, 0);   // 7 blocks of one width
    EXPECT_EQ(picture.pixelColor(1, 1), QColor(0, 0, 255));

    const std::string home = drive.drive.path().string() + "/home";
    std::filesystem::create_directories(home + "/Pictures");
    // Both variables are set before the save, because the pictures folder is derived from HOME and
    // a user-dirs file under XDG_CONFIG_HOME can move it. With both inside the test drive, the
    // picture can't land in the real user's folder.
    quorl::test::ScopedEnv homeEnv{"HOME", home.c_str()};
    quorl::test::ScopedEnv xdg{"XDG_CONFIG_HOME", (home + "/config").c_str()};
    TessalyScripted user;
    ASSERT_TRUE(page.SaveJpeg());
    const std::string saved = home + "/Pictures/Twenty_RPL.JPEG";
    QImage read(QString::fromStdString(saved));
    // JPEG is lossy, so the picture read back is compared by size and not pixel by pixel.
    EXPECT_EQ(read.size(), picture.size());
    ASSERT_EQ(user.boxes.boxes.size(), 1u);
    EXPECT_EQ(user.boxes.boxes[0].text, "JPEG Saved to\n" + saved);

    // A save that fails for real (the process may write no more than 64 bytes) keeps the
    // picture an earlier press saved and says the file and the reason, once.
    const std::string earlier = ReadFileBytes(saved);
    // The message of the successful save is dropped here, so the count of one below belongs to the
    // failed save alone.
    user.boxes.boxes.clear();
    {
        const quorl::test::FileSizeLimit limit(64);
        EXPECT_FALSE(page.SaveJpeg());
    }
    const std::string after = ReadFileBytes(saved);
    // Comparing with == inside EXPECT_TRUE keeps a failure from printing two whole binary files;
    // the two sizes are printed instead.
    EXPECT_TRUE(after == earlier) << after.size() << " bytes where " << earlier.size() << " were";
    ASSERT_EQ(user.boxes.boxes.size(), 1u);
    EXPECT_EQ(user.boxes.boxes[0].text, "The picture could not be saved:\n\n\"" + saved + "\": the system said \"File too large\".");
}

TEST(TessalyRouteWaypointDlg, GridFieldsHiddenWithoutAGridAndOkStoresMetres)
{
    tessaly::RouteDef point;
    point.Name = "Wpt 3";
    tessaly::CRouteWaypointDlg dialog(&point, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Route Waypoint");
    EXPECT_TRUE(dialog.EastingField()->isHidden());
    EXPECT_EQ(dialog.NameField()->text(), "Wpt 3");
    // Selecting everything first makes the typed keys replace the shown value. The field takes
    // nautical miles and the record holds metres: 0.5 * 1852 = 926.
    dialog.RadiusField()->selectAll();
    QTest::keyClicks(dialog.RadiusField(), "0.5");
    dialog.NameField()->setText("Mark");
    dialog.OnOK();
    EXPECT_DOUBLE_EQ(point.TurnRadius, 926.0);
    EXPECT_EQ(point.Name, "Mark");
}

TEST(TessalyEditRouteList, ButtonsActivateAndExitWritesTheDatabase)
{
    TessalyTestDrive drive;
    tessaly::CRouteList list;
    list.m_databaseName = "Coast";
    list.AddRoute(WriteTestRoute("One", {"A", "B"}));
    list.AddRoute(WriteTestRoute("Two", {"C", "D"}));
    // The database file is removed before the dialog opens, so the check after the dialog can be
    // met only by a file written since.
    std::filesystem::remove(GetRoutesFolder() + "Coast.RFL");
    WhenShown<tessaly::CRouteListDlg>([](tessaly::CRouteListDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Coast Route Database");
        EXPECT_EQ(dialog.List()->GetItemCount(), 2);
        EXPECT_EQ(dialog.List()->GetItemText(1, 1), "RTA");
        dialog.List()->ClearSelection();
        // The row is selected in the table and in the model, so both agree before the command
        // runs. Command 3 makes that route the active one, shown as "Yes" in column 3.
        dialog.List()->SelectItem(1, true);
        dialog.Model().SetSelection(1);
        dialog.RunCommand(3);
        EXPECT_EQ(dialog.List()->GetItemText(1, 3), "Yes");
        int imports = 0;
        // The replaced import adds a route and returns true, after which the table has to show the
        // third row. The new route goes to the end of the list, so the active index stays 1.
        dialog.importRoutes = [&imports](tessaly::CRouteList* routes) {
            ++imports;
            routes->AddRoute(WriteTestRoute("Imported", {"X", "Y"}));
            return true;
        };
        dialog.RunCommand(7);
        EXPECT_EQ(imports, 1);
        EXPECT_EQ(dialog.List()->GetItemCount(), 3);
        dialog.OnExit();
    });
    tessaly::EditRouteList(&list, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(list.m_activeRoute, 1);
    EXPECT_FALSE(ReadFileBytes(GetRoutesFolder() + "Coast.RFL").empty());
    list.RemoveAll();
}

TEST(TessalyEditRouteList, CopyToUsbFollowsDrivesAndAClickBesideTheRowsHidesIt)
{
    TessalyTestDrive drive;
    tessaly::CRouteList list;
    list.m_databaseName = "Coast";
    list.AddRoute(WriteTestRoute("One", {"A", "B"}));
    tessaly::CRouteListDlg dialog(&list, nullptr, nullptr, nullptr, nullptr, nullptr);
    dialog.OnDrivesLooked(1);
    // The dialog is never shown here, so isVisible would be false for every child. isHidden
    // reports whether the button itself was hidden and works without a visible parent.
    EXPECT_FALSE(dialog.UsbButton()->isHidden());
    dialog.List()->resize(600, 300);
    // The press is at height 280 in a list 300 high, far below its single row. It is sent to the
    // viewport, which is where an item view receives its mouse events, and sendEvent delivers it
    // before the next check.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(300, 280), QPointF(300, 280), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(dialog.List()->viewport(), &press);  // empty space below the row
    EXPECT_TRUE(dialog.UsbButton()->isHidden());
    dialog.OnDrivesLooked(1);  // the same drives: still hidden
    EXPECT_TRUE(dialog.UsbButton()->isHidden());
    // A value other than the last one brings the button back after it was hidden by the click; 0
    // hides it whatever came before.
    dialog.OnDrivesLooked(2);
    EXPECT_FALSE(dialog.UsbButton()->isHidden());
    dialog.OnDrivesLooked(0);
    EXPECT_TRUE(dialog.UsbButton()->isHidden());
    list.RemoveAll();
}

TEST(TessalyRouteLegsPage, MenuPrintAndTableToCsv)
{
    TessalyTestDrive drive;
    TessalyScripted user;
    const std::string path = WriteTestRoute("Menu", {"A", "B"});
    tessaly::CRoute route = OpenRoute(path);
    route.m_description = "Round the buoys";
    tessaly::CRouteWaypointsPP page(&route, nullptr, nullptr, nullptr);
    page.editPoint = [](tessaly::RouteDef& point, CDatum*) {
        tessaly::SetPositionFromDegrees(point.Longitude, point.Latitude, 50.5, -0.5);
        return true;
    };
    // "After  " on the last row appends.
    page.Table()->ClearSelection();
    page.Table()->SelectItem(1, true);
    page.RunMenuCommand(4);
    ASSERT_EQ(route.GetSize(), 3);
    EXPECT_EQ(route.GetAt(2).Name, "Wpt 3");
    page.Table()->ClearSelection();
    page.Table()->SelectItem(0, true);
    page.RunMenuCommand(3);  // "Before  " the first row
    // The suggested number is the count of points plus one, not the position, so the point put in
    // front of three others is "Wpt 4" at index 0.
    EXPECT_EQ(route.GetAt(0).Name, "Wpt 4");

    const std::vector<std::string> header = page.Model().PrintHeader();
    ASSERT_EQ(header.size(), 5u);
    EXPECT_NE(header[0].find(" Route "), std::string::npos);
    EXPECT_EQ(header[2], "Name: Menu");
    EXPECT_EQ(header[4], "Description: Round the buoys");

    const std::string pdf = drive.drive.path().string() + "/legs.pdf";
    // PrintTable is called directly with a printer that writes a PDF file, because OnPrint would
    // first open the printer question and wait for an answer.
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    EXPECT_TRUE(page.PrintTable(printer));
    EXPECT_GT(std::filesystem::file_size(pdf), 500u);

    // The path given ends in .txt but the table is written to table.CSV: the extension is
    // replaced, with capitals that matter on a case-sensitive file system.
    const std::string csv = drive.drive.path().string() + "/table.txt";
    ASSERT_TRUE(page.TableToCsv(csv));
    const std::string written = ReadFileBytes(drive.drive.path().string() + "/table.CSV");
    EXPECT_NE(written.find("Wpt 4"), std::string::npos);
}

// The library learns the host's units from the settings files the host keeps them in (the
// program options' Units page stores them with SetSpeedUnit and SetDistanceUnit): the planning
// page names the speed unit beside the speed it shows in it, and the distance unit beside the
// total; the header menu's unit for the total is named too.
TEST(TessalyPassagePlanningPage, UnitsAreNamedAsTheProgramOptionsChoseThem)
{
    TessalyTestDrive drive;
    tessaly::CRoute route = OpenRoute(WriteTestRoute("Units", {"A", "B", "C"}));
    // The shown speeds are 5 knots converted and rounded to one decimal: 5 * 0.5144 = 2.57 m/s,
    // shown as 2.6, and 5 * 1.1508 = 5.75 mph, shown as 5.8.
    const struct {
        int speedUnit, distanceUnit;
        const char* speedLabel;
        const char* distanceName;
        double shownSpeed;  // 5 knots, the plan's default speed, in the unit
    } cases[] = {
        {0, 2, "m/s", "Kilometres", 2.6},
        {1, 0, "Kts.", "Nautical Miles", 5.0},
        {3, 1, "mph", "Statute Miles", 5.8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speedLabel);
        // The units are stored before the sheet opens, and each round opens a new sheet, so every
        // case shows what was read from the settings.
        ASSERT_TRUE(SetSpeedUnit(c.speedUnit));
        ASSERT_TRUE(SetDistanceUnit(c.distanceUnit));
        bool seen = false;
        WhenShown<CColourPropertySheet>([&](CColourPropertySheet& sheet) {
            sheet.SetActivePage(1);
            if (auto* plan = dynamic_cast<tessaly::CRoutePassagePlanningPP*>(sheet.GetPage(1))) {
                seen = true;
                EXPECT_EQ(plan->SpeedUnit()->text().toStdString(), c.speedLabel);
                EXPECT_EQ(plan->DistanceUnitName()->text().toStdString(), c.distanceName);
                EXPECT_NEAR(plan->SpeedField()->value(), c.shownSpeed, 0.05);
                // This choice belongs to the page and is not stored as the user's unit: the next
                // round sets its own distance unit and expects that name again, not "Metres".
                plan->SetTotalDistanceUnit(3);
                EXPECT_EQ(plan->DistanceUnitName()->text(), "Metres");
            }
            sheet.reject();
        });
        tessaly::EditRoute(&route, nullptr, nullptr, nullptr, nullptr, nullptr);
        EXPECT_TRUE(seen);
    }
}

TEST(TessalyPassagePlanningPage, TotalDistanceUnitAndEmptyPrint)
{
    TessalyTestDrive drive;
    TessalyScripted user;
    tessaly::CRoute route = OpenRoute(WriteTestRoute("Plan", {"A", "B"}));
    // The page keeps a pointer to this state, so it is declared before both pages and outlives
    // them.
    tessaly::PassagePlanState state;
    state.start.SetFromSeconds(DateTimeDef::FromCalendar(2026, 6, 1, 6, 0).secondsSinceEpoch);
    tessaly::CRoutePassagePlanningPP page(&route, nullptr, nullptr, nullptr, nullptr, &state);
    page.OnSetActive();
    EXPECT_EQ(page.Table()->GetItemCount(), 3);
    page.SetTotalDistanceUnit(3);  // metres, for the total only
    EXPECT_EQ(page.TotalDistance()->text().trimmed().toStdString(),
              std::to_string(static_cast<long long>(std::lround(route.m_totalLength))));
    // Row 1 is the leg between the two points. Its distance still reads in nautical miles, which
    // shows that the unit chosen above changed the total alone.
    EXPECT_NE(page.Table()->GetItemText(1, 4).find("Nm"), std::string::npos);

    tessaly::CRoute empty;
    tessaly::CRoutePassagePlanningPP none(&empty, nullptr, nullptr, nullptr, nullptr, &state);
    none.OnSetActive();
    // The check for rows comes before the printer question, so an empty route gives one message
    // and no dialog that would wait for an answer.
    none.OnPrint();
    ASSERT_EQ(user.boxes.boxes.size(), 1u);
    EXPECT_EQ(user.boxes.boxes[0].text, "No Data in Table");
}

TEST(TessalyRouteLegsPage, ColourAndCorridorControlsReachTheRoute)
{
    TessalyTestDrive drive;
    const std::string path = WriteTestRoute("Colours", {"A", "B"});
    tessaly::CRoute route = OpenRoute(path);
    // The colours are set before the page is built, because the constructor fills the pickers from
    // the route.
    route.m_normalColour = 0x0000FF;
    route.m_corridorColour = 0x123456;  // not one of the 28: the picker shows its first entry
    tessaly::CRouteWaypointsPP page(&route, nullptr, nullptr, nullptr);
    EXPECT_EQ(page.NormalColour()->GetSelectedColour(), 0x0000FFu);
    EXPECT_EQ(page.CorridorColour()->currentIndex(), 0);

    page.PortWidth()->selectAll();
    QTest::keyClicks(page.PortWidth(), "0.5");
    // The handlers are called by hand, as the focus and click events would do. They change the
    // route in memory at once, before the page is left.
    page.OnCorridorWidthsLeft();
    EXPECT_DOUBLE_EQ(route.m_portCorridorWidth, 926.0);
    page.CorridorDisplay()->setChecked(true);
    page.OnCorridorDisplayClicked();
    EXPECT_TRUE(route.m_displayCorridor);
    page.CorridorColour()->setCurrentIndex(3);
    page.OnCorridorColourChosen();
    EXPECT_EQ(route.m_corridorColour, page.CorridorColour()->GetSelectedColour());

    // The normal colour has no handler called here; it reaches the route, and its file, through
    // OnKillActive.
    page.NormalColour()->setCurrentIndex(5);
    const std::uint32_t chosen = page.NormalColour()->GetSelectedColour();
    ASSERT_TRUE(page.OnKillActive());
    EXPECT_EQ(OpenRoute(path).m_normalColour, chosen);
    EXPECT_DOUBLE_EQ(OpenRoute(path).m_portCorridorWidth, 926.0);
}

// Distances shown in nautical miles with three decimals: a value the user did not touch goes
// back to the route as it was, not rounded to the shown 0.001 NM.
TEST(TessalyRouteLegsPage, UntouchedDistancesAreNotRoundedOnLeaving)
{
    TessalyTestDrive drive;
    const std::string path = WriteTestRoute("Metres", {"A", "B", "C"});
    tessaly::CRoute route = OpenRoute(path);
    route.m_useRadius = true;
    // Neither value is a whole number of thousandths of a mile. 1000 m is 0.53996 NM, shown as
    // 0.540, which would come back as 1000.08 m; 333 m would come back from 0.180 as 333.36 m.
    route.m_defaultRadius = 1000.0;
    route.m_portCorridorWidth = 1000.0;
    route.m_starboardCorridorWidth = 333.0;
    tessaly::CRouteWaypointsPP page(&route, nullptr, nullptr, nullptr);
    for (const char* id : {"7249", "7247", "7248"}) {
        auto* field = dynamic_cast<tessaly::CEditNM*>(page.findChild<QWidget*>(id));
        ASSERT_NE(field, nullptr) << id;
        // The qualified call reads the line edit's raw text, with the unit that is shown behind
        // the number.
        EXPECT_TRUE(field->QLineEdit::text().endsWith("NM.")) << id;
    }
    page.OnCorridorWidthsLeft();
    ASSERT_TRUE(page.OnKillActive());
    // These comparisons are exact on purpose: an untouched value has to be the same number as
    // before, not merely a close one.
    EXPECT_EQ(route.m_defaultRadius, 1000.0);
    EXPECT_EQ(route.m_portCorridorWidth, 1000.0);
    EXPECT_EQ(route.m_starboardCorridorWidth, 333.0);
    EXPECT_EQ(OpenRoute(path).m_defaultRadius, 1000.0);

    // A typed radius is stored.
    auto* radius = dynamic_cast<tessaly::CEditNM*>(page.findChild<QWidget*>("7249"));
    radius->selectAll();
    QTest::keyClicks(radius, "1");
    ASSERT_TRUE(page.OnKillActive());
    EXPECT_DOUBLE_EQ(OpenRoute(path).m_defaultRadius, 1852.0);
}

TEST(TessalyRouteWaypointDlg, UntouchedRadiusAndLimitsAreNotRoundedOnOk)
{
    tessaly::RouteDef point;
    point.Name = "B";
    point.TurnRadius = 1000.0;
    point.PortXTD = 1000.0;
    point.StarboardXTD = 0.0;
    tessaly::CRouteWaypointDlg dialog(&point, nullptr);
    for (const char* id : {"1021", "1022", "1023"}) {
        auto* field = dynamic_cast<tessaly::CEditNM*>(dialog.findChild<QWidget*>(id));
        ASSERT_NE(field, nullptr) << id;
        EXPECT_TRUE(field->QLineEdit::text().endsWith("NM.")) << id;
    }
    dialog.OnOK();
    EXPECT_EQ(point.TurnRadius, 1000.0);
    EXPECT_EQ(point.PortXTD, 1000.0);
    EXPECT_EQ(point.StarboardXTD, 0.0);

    // Clearing the radius gives the point none of its own again.
    tessaly::CRouteWaypointDlg again(&point, nullptr);
    auto* field = dynamic_cast<tessaly::CEditNM*>(again.findChild<QWidget*>("1021"));
    ASSERT_NE(field, nullptr);
    // Typing makes the radius a touched field, so the 0 is stored, while the port limit nobody
    // touched keeps its exact 1000 m through a second OK.
    field->selectAll();
    QTest::keyClicks(field, "0");
    again.OnOK();
    EXPECT_EQ(point.TurnRadius, 0.0);
    EXPECT_EQ(point.PortXTD, 1000.0);
}

// A new point opens between its neighbours, so OK without typing a position keeps a point the
// next load finds; one left at 0, 0 is refused with a warning.
TEST(TessalyRouteLegsPage, NewPointsStartBetweenTheirNeighboursAndSurviveTheNextLoad)
{
    TessalyTestDrive drive;
    TessalyScripted user;
    const std::string path = WriteTestRoute("Legs", {"A", "B", "C"});  // 50 N at 1.0, 0.9 and 0.8 W
    tessaly::CRoute route = OpenRoute(path);
    tessaly::CRouteWaypointsPP page(&route, nullptr, nullptr, nullptr);
    // Collects each point as it is handed to the editor, so the checks see the suggested position
    // before anyone could have changed it.
    std::vector<tessaly::RouteDef> offered;
    page.editPoint = [&offered](tessaly::RouteDef& point, CDatum*) {
        offered.push_back(point);
        return true;
    };
    constexpr double kDeg = 0.017453292519943;
    page.Table()->ClearSelection();
    page.Table()->SelectItem(1, true);
    page.RunMenuCommand(3);  // Insert Waypoint, "Before  " B
    ASSERT_EQ(offered.size(), 1u);
    // B lies at 0.9 W and the point before it at 1.0 W, so the suggestion is halfway, at 0.95 W.
    // Positions are held in radians with west negative, hence the division by kDeg.
    EXPECT_NEAR(offered.back().Longitude / kDeg, -0.95, 1e-9);
    EXPECT_NEAR(offered.back().Latitude / kDeg, 50.0, 1e-9);
    page.OnAdd();  // after C: the last leg continued
    ASSERT_EQ(offered.size(), 2u);
    // After the last point there is no neighbour to halve the distance to, so the step from B to C
    // is repeated: -0.8 + 0.1 = -0.7.
    EXPECT_NEAR(offered.back().Longitude / kDeg, -0.7, 1e-9);
    const tessaly::CRoute reread = OpenRoute(path);
    ASSERT_EQ(reread.GetSize(), 5);
    EXPECT_EQ(reread.GetAt(1).Name, "Wpt 4");
    EXPECT_TRUE(user.boxes.boxes.empty());

    page.editPoint = [](tessaly::RouteDef& point, CDatum*) {
        // A position of exactly 0, 0 counts as not placed. The point is refused even though the
        // editor returned true, and neither the route nor its file changes.
        point.Longitude = point.Latitude = 0.0;
        return true;
    };
    page.OnAdd();
    EXPECT_EQ(route.GetSize(), 5);
    EXPECT_EQ(OpenRoute(path).GetSize(), 5);
    ASSERT_EQ(user.boxes.boxes.size(), 1u);
    EXPECT_EQ(user.boxes.boxes[0].text, "The new waypoint needs a position of its own; it was not added");
}

// A new route file: its first point waits for the host to place it; a point added meanwhile
// is written alone, and the route is kept on the next load.
TEST(TessalyRouteLegsPage, NewRouteFileKeepsItsPlacedPoints)
{
    TessalyTestDrive drive;
    TessalyScripted user;
    tessaly::CRouteList list;
    list.m_databaseName = "Coast";
    ASSERT_TRUE(list.AddRoute(GetRoutesFolder() + "RT1.RTA"));
    // The reference points into the list, so the page and route are used only before RemoveAll.
    tessaly::CRoute& route = *list.GetAt(0);
    ASSERT_EQ(route.GetSize(), 1);
    tessaly::CRouteWaypointsPP page(&route, nullptr, nullptr, nullptr);
    page.editPoint = [](tessaly::RouteDef& point, CDatum*) {
        tessaly::SetPositionFromDegrees(point.Longitude, point.Latitude, 50.4, -0.5);
        return true;
    };
    page.OnAdd();
    EXPECT_EQ(route.GetSize(), 2);
    const std::string written = ReadFileBytes(route.m_filePath);
    // The unplaced first point is still in memory, which makes two points there, but it is left
    // out of the file. That is why the list read again below finds a route with one point.
    EXPECT_EQ(written.find("0.0000000000000000, 0.0000000000000000"), std::string::npos) << written;
    tessaly::CRouteList reread;
    reread.m_databaseName = list.m_databaseName;
    reread.ReadDatabase();
    ASSERT_EQ(reread.GetSize(), 1);
    EXPECT_EQ(reread.GetAt(0)->GetSize(), 1);
    reread.RemoveAll();
    list.RemoveAll();
}
