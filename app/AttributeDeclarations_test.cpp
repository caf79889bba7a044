// GPX and KML documents whose document type declaration gives attributes to waypoints,
// placemarks or styles (many defaults, one long default, many attributes without a default),
// on a program started as the user starts it: the GPX file through Overlays > GPX Load and its
// file dialog, the KML document packed as a KMZ archive through Overlays > KMZ Files > Load and
// Display, and an archive the KMZ Files list names read by the next start. A parser gives every
// element such a declaration names every attribute it declares, so that the reading would take
// declarations times elements, not the file's bytes: each is refused by name, once, and nothing
// of it is shown.
#include "app/AppTestSupport.h"
#include "app/BoxesAtInputs.h"
#include "app/DemoFrameTestSupport.h"
#include "app/KmzMenuForTests.h"
#include "app/MainFrame.h"
#include "app/OverlayRules.h"
#include "app/ProgramRunForTests.h"
#include "foundation/ConfigFile.h"
#include "outside/notifex/RecordingSink.h"
#include "outside/overlays/OverlayFileLists.h"
#include "overlays/AttributeDeclarationShapes.h"
#include "overlays/Gpx.h"
#include "overlays/Kml.h"
#include "platform/qt/Text1252.h"
#include "tests/support/FileDialogAnswer.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using attributedeclarations::Shape;

constexpr std::size_t kRecords = 1000;

std::string Refusal(int line)
{
    return "holds a document type declaration that declares attributes (line " + std::to_string(line) + ")";
}

std::string KmzRefusal(const std::string& archive, int line)
{
    return "The KMZ archive \"" + archive + "\" is not shown: these entries cannot be read:\nThe entry \"doc.kml\" " +
           Refusal(line) + ".";
}

}  // namespace

TEST(AttributeDeclarations, EachShapeIsRefusedByNameByGpxLoadAndKmzFiles)
{
    DemoDrive drive;
    notifex::RecordingSink sink;
    RunDemoProgram(drive, sink, [&](CMainFrame& frame) {
        for (const Shape& shape : attributedeclarations::GpxShapes(kRecords)) {
            SCOPED_TRACE("GPX, " + shape.what);
            const std::string path = drive.path().string() + "/Declared.gpx";
            ASSERT_TRUE(quorl::test::WriteFileBytes(path, shape.document));
            sink.boxes.clear();
            const quorl::test::FileChooser answer(platform::qt::FromFileName(path));
            ASSERT_TRUE(ChooseMenuCommand(frame, menurules::kGpxLoad));
            EXPECT_TRUE(answer.Chose());
            EXPECT_EQ(sink.boxes.size(), 1u);
            if (!sink.boxes.empty())
                EXPECT_EQ(sink.boxes[0].text.rfind("The GPX file \"" + path + "\" " + Refusal(shape.line), 0), 0u)
                    << sink.boxes[0].text;
            EXPECT_NE(frame.GetGpxTitle(), "Declared");
        }
        for (const Shape& shape : attributedeclarations::KmlShapes(kRecords)) {
            SCOPED_TRACE("KMZ, " + shape.what);
            ASSERT_TRUE(SaveFileListEntries("KMZ Files", {}));
            GetKmlFileList().Reload();
            const std::string document = drive.path().string() + "/doc.kml";
            const std::string archive = drive.path().string() + "/Declared.kmz";
            ASSERT_TRUE(quorl::test::WriteFileBytes(document, shape.document));
            std::filesystem::remove(archive);
            ASSERT_TRUE(PackKmz(document, archive));
            sink.boxes.clear();
            ASSERT_TRUE(AddKmzThroughTheMenu(frame, archive));
            EXPECT_TRUE(GetKmlFileList().empty());
            EXPECT_EQ(sink.boxes.size(), 1u);
            if (!sink.boxes.empty())
                EXPECT_EQ(sink.boxes[0].text, KmzRefusal(archive, shape.line));
        }
        ASSERT_TRUE(SaveFileListEntries("KMZ Files", {}));
        GetKmlFileList().Reload();
    });
}

// An archive of each shape named in the KMZ Files list beside one without a declaration: the
// start says each once by name, with the inputs open, and shows the other.
TEST(AttributeDeclarations, ArchivesTheKmzFilesListNamesAreRefusedByNameAtTheStart)
{
    StartDrive start;
    ASSERT_TRUE(start.Prepare());
    std::vector<std::string> archives;
    const std::vector<Shape> shapes = attributedeclarations::KmlShapes(kRecords);
    const std::string document = start.drive.folder() + "doc.kml";
    for (std::size_t i = 0; i <= shapes.size(); ++i) {
        const std::string plain = "<?xml version=\"1.0\"?><kml><Placemark><name>Buoy</name><Point><coordinates>"
                                  "-1.5,50.5</coordinates></Point></Placemark></kml>";
        ASSERT_TRUE(quorl::test::WriteFileBytes(document, i < shapes.size() ? shapes[i].document : plain));
        archives.push_back(start.drive.folder() + "Overlay" + std::to_string(i) + ".kmz");
        ASSERT_TRUE(PackKmz(document, archives.back()));
    }
    {
        CConfigFile settings;
        ASSERT_TRUE(settings.OpenForWrite("KMZ Files", "FLS"));
        settings.WriteSection("KMZ Files", archives);
        ASSERT_TRUE(settings.Close());
    }
    BoxesAtInputs sink;
    RunProgram(start, sink, [&](CMainFrame&) {
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            SCOPED_TRACE(shapes[i].what);
            int open = 0;
            EXPECT_EQ(sink.Beginning(KmzRefusal(archives[i], shapes[i].line), &open), 1) << sink.All();
            EXPECT_EQ(open, 1);
        }
        EXPECT_EQ(sink.boxes.size(), shapes.size()) << sink.All();
        ASSERT_EQ(GetKmlFileList().size(), 1u);
        EXPECT_EQ(GetKmlFileList()[0]->points.size(), 1u);
    });
}
