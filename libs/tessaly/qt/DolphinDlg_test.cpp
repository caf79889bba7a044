#include "libs/tessaly/qt/DolphinDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <cstring>
#include <filesystem>

#include "controls/ListCtrl.h"
#include "foundation/DataFolders.h"
#include "libs/tessaly/RouteExports.h"
#include "libs/tessaly/TessalyScripted.h"
#include "libs/tessaly/TessalyTestDrive.h"
#include "routes/DatabaseBytes.h"

using quorl::test::ReadFileBytes;
using quorl::test::WriteFileBytes;

namespace {

struct PlnWaypoint {
    std::uint16_t number;
    const char* name;
    float lat, lon;
    std::uint16_t courseType;
};

// A PLN file as the planner lays it out: 236-byte header, 230-byte records.
std::string MakePln(const std::string& title, std::uint16_t count, const std::vector<PlnWaypoint>& records)
{
    std::string bytes(236, '\0');
    std::memcpy(bytes.data(), title.data(), std::min<std::size_t>(title.size(), 80));
    std::memcpy(bytes.data() + 80, "Round the island", 16);
    routes::PutUInt16At(bytes.data(), 208, count);
    for (const PlnWaypoint& w : records) {
        std::string record(230, '\0');
        routes::PutUInt16At(record.data(), 0, w.number);
        std::memcpy(record.data() + 2, w.name, std::strlen(w.name));
        std::uint32_t bits = 0;
        std::memcpy(&bits, &w.lat, 4);
        routes::PutUInt32At(record.data(), 32, bits);
        std::memcpy(&bits, &w.lon, 4);
        routes::PutUInt32At(record.data(), 36, bits);
        routes::PutUInt16At(record.data(), 40, w.courseType);
        bytes += record;
    }
    return bytes;
}

const std::vector<PlnWaypoint> kFive = {{1, "Start", 50.5f, -1.25f, 1},   {2, "Needles", 50.66f, -1.59f, 2},
                                        {3, "Hurst", 50.7f, -1.55f, 1},   {4, "Lymington", 50.75f, -1.53f, 1},
                                        {5, "Yarmouth", 50.71f, -1.5f, 1}};

struct Fixture {
    TessalyTestDrive drive;
    TessalyScripted user;
    tessaly::CRouteList list;
    std::string path;

    Fixture()
    {
        path = drive.drive.path().string() + "/Solent Passage.pln";
        EXPECT_TRUE(WriteFileBytes(path, MakePln("Solent passage" + std::string(40, ' '), 5, kFive)));
        list.m_databaseName = "Coast";
        list.m_activeRoute = 0;
    }
    ~Fixture() { list.RemoveAll(); }
};

}  // namespace

TEST(TessalyDolphinDlg, LoadShowsTheFileAndOkMakesItTheDatabase)
{
    Fixture f;
    tessaly::CDolphinDlg dialog(&f.list);
    EXPECT_EQ(dialog.windowTitle(), "Load PLN File");
    EXPECT_EQ(dialog.TemplateId(), 434);
    ASSERT_EQ(dialog.List()->GetColumnCount(), 5);
    EXPECT_TRUE(dialog.TitleField()->text().isEmpty());

    f.user.files = {std::nullopt, f.path};
    dialog.OnLoad();  // cancelled: nothing read
    EXPECT_EQ(dialog.List()->GetItemCount(), 0);
    dialog.OnLoad();
    ASSERT_EQ(f.user.fileRequests.size(), 2u);
    EXPECT_EQ(f.user.fileRequests[1].filter, "PLN Files (*.PLN)|*.PLN|All Files (*.*)|*.*||");
    EXPECT_EQ(f.user.fileRequests[1].defaultExtension, "*.PLN");

    EXPECT_EQ(dialog.TitleField()->text(), "Solent passage");
    EXPECT_EQ(dialog.DescriptionField()->text(), "Round the island");
    ASSERT_EQ(dialog.List()->GetItemCount(), 5);
    EXPECT_EQ(dialog.List()->GetItemText(0, 0), "1");
    EXPECT_EQ(dialog.List()->GetItemText(1, 1), "Needles");
    EXPECT_EQ(dialog.List()->GetItemText(0, 2), "50\xB0" " 30'.000N");
    EXPECT_EQ(dialog.List()->GetItemText(0, 3), "001\xB0" " 15'.000W");
    EXPECT_EQ(dialog.List()->GetItemText(0, 4), "Rhumb Line");
    EXPECT_EQ(dialog.List()->GetItemText(1, 4), "2");

    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(f.user.boxes.boxes.empty());
    EXPECT_EQ(f.list.m_databaseName, "Solent Passage");
    EXPECT_EQ(f.list.m_activeRoute, -1);
    ASSERT_EQ(f.list.GetSize(), 1);
    EXPECT_EQ(f.list.GetAt(0)->m_name, "Solent passage");
    EXPECT_EQ(f.list.GetAt(0)->GetSize(), 5);
    EXPECT_EQ(ReadFileBytes(f.list.GetDatabasePath()), GetRoutesFolder() + "Solent Passage.RTA\n");
}

TEST(TessalyDolphinDlg, OkAsksBeforeReplacingADatabaseOfTheSameName)
{
    Fixture f;
    ASSERT_TRUE(WriteFileBytes(GetRoutesFolder() + "SOLENT PASSAGE.RFL", "kept\n"));
    tessaly::CDolphinDlg dialog(&f.list);
    f.user.files = {f.path};
    dialog.OnLoad();
    f.user.boxes.Script({notifex::kNo});
    dialog.OnOK();
    ASSERT_EQ(f.user.boxes.boxes.size(), 1u);
    EXPECT_EQ(f.user.boxes.boxes[0].text, "Route database already exists\nare you sure you want to overwrite?");
    EXPECT_EQ(f.list.m_databaseName, "Coast");
    EXPECT_EQ(ReadFileBytes(GetRoutesFolder() + "SOLENT PASSAGE.RFL"), "kept\n");
    EXPECT_EQ(dialog.result(), 0);  // still open
}

TEST(TessalyDolphinDlg, OkWithoutWaypointsOnlyCloses)
{
    Fixture f;
    tessaly::CDolphinDlg dialog(&f.list);
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(f.list.m_databaseName, "Coast");
    EXPECT_EQ(f.list.m_activeRoute, 0);
}

TEST(TessalyDolphinDlg, ExportRunsTheDialog)
{
    Fixture f;
    f.user.files = {f.path};
    bool seen = false;
    const auto drive = [&seen](bool ok) {
        QTimer::singleShot(0, [&seen, ok] {
            auto* dialog = dynamic_cast<tessaly::CDolphinDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = true;
            if (ok) {
                dialog->OnLoad();
                dialog->OnOK();
            } else {
                dialog->reject();
            }
        });
    };
    drive(false);
    EXPECT_FALSE(tessaly::LoadPLNFile(&f.list));
    EXPECT_TRUE(seen);
    EXPECT_EQ(f.list.m_databaseName, "Coast");
    drive(true);
    EXPECT_TRUE(tessaly::LoadPLNFile(&f.list));
    EXPECT_EQ(f.list.m_databaseName, "Solent Passage");
    EXPECT_EQ(f.list.GetSize(), 1);
}
