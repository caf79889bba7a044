// KMZ archives whose KML document is just under what an archive may unpack to, each of one
// shape (the shortest records, records that hold nothing, elements nested or empty, one tag or
// text as long as the whole, a text cut at its bound and said),
// added through the Overlays menu's "Load and Display" of KMZ files on a program started as the
// user starts it: the list's dialog, its "Add" button and the file dialog it opens. Each archive
// is shown or refused by its name and the bound it passed, and its reading takes at its peak no
// more than twice the document's bytes.
#include "app/AppTestSupport.h"
#include "app/FileStateForTests.h"
#include "app/KmzMenuForTests.h"
#include "app/MainFrame.h"
#include "app/OverlayRules.h"
#include "app/ProgramRunForTests.h"
#include "outside/notifex/RecordingSink.h"
#include "outside/overlays/OverlayFileLists.h"
#include "overlays/Kml.h"
#include "tests/support/FileDialogAnswer.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <malloc.h>

namespace {

constexpr const char* kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document>\n";
constexpr const char* kTail = "</Document></kml>\n";

// A document of `kHead`, then `open`, `record` repeated, `close` and `kTail`, as many records as
// keep it under the archive's limit; written to `path` a block at a time. The records written.
std::size_t WriteDocument(const std::string& path, const std::string& open,
                          const std::function<std::string(std::size_t)>& record, const std::string& close)
{
    std::ofstream out(path, std::ios::binary);
    std::string block = kHead + open;
    std::uint64_t size = 0;
    const std::uint64_t end = close.size() + std::char_traits<char>::length(kTail);
    std::size_t count = 0;
    for (;; ++count) {
        const std::string next = record(count);
        if (size + block.size() + next.size() + end >= kMaxKmlBytes)
            break;
        block += next;
        if (block.size() > (std::size_t{1} << 20)) {
            out << block;
            size += block.size();
            block.clear();
        }
    }
    out << block << close << kTail;
    return out.good() ? count : 0;
}

struct Shape {
    const char* what;
    std::string open;
    std::function<std::string(std::size_t)> record;
    std::string close;
    // Empty: the archive is shown with a point, line or polygon for each record (`objects` says
    // how many objects a record gives); otherwise the bound its refusal names.
    const char* refusal;
    std::size_t objects = 1;
    std::size_t before = 0;  // objects `open` gives (or `close`)
    const char* cut = nullptr;  // shown: the text cut, as the one box says it
};

std::vector<Shape> Shapes()
{
    const std::string longName = "<Placemark><name>Wind farm array cable</name><MultiGeometry>";
    return {
        {"empty elements", "", [](std::size_t) { return std::string("<a/>"); }, "", "holds more than 8388608 elements"},
        {"nested elements", "", [](std::size_t) { return std::string("<a>"); }, "", "nests its elements more than 256 deep"},
        {"one attribute as long as the document", "<Placemark id=\"", [](std::size_t) { return std::string(64, 'x'); },
         "\"/>", "holds a tag or comment longer than 1 MiB"},
        {"attributes of one element", "<Placemark",
         [](std::size_t i) { return " a" + std::to_string(i) + "=\"\""; }, "/>", "holds a tag or comment longer than 1 MiB"},
        // A text past its bound is cut there and said; the placemark is shown.
        {"one name as long as the document", "<Placemark><name>", [](std::size_t) { return std::string(64, 'x'); },
         "</name><Point><coordinates>0,0</coordinates></Point></Placemark>", "", 0, 1,
         "a placemark's name at line 3 is longer than 64 KiB: its first 64 KiB are kept"},
        {"the shortest point placemarks", "",
         [](std::size_t) { return std::string("<Placemark><Point><coordinates>0,0</coordinates></Point></Placemark>"); },
         "", ""},
        {"points of one multi-geometry", longName,
         [](std::size_t) { return std::string("<Point><coordinates>0,0</coordinates></Point>"); },
         "</MultiGeometry></Placemark>", "holds more points, lines and polygons than 96 MiB of memory keeps"},
        {"lines of one multi-geometry", longName,
         [](std::size_t) { return std::string("<LineString><coordinates>0,0</coordinates></LineString>"); },
         "</MultiGeometry></Placemark>", "holds more points, lines and polygons than 96 MiB of memory keeps"},
        {"one line string of the shortest positions", "<Placemark><LineString><coordinates>",
         [](std::size_t) { return std::string("0,0 "); }, "</coordinates></LineString></Placemark>",
         "holds more points, lines and polygons than 96 MiB of memory keeps"},
        // Records that hold nothing are left out, whatever their number: the one point before
        // them is shown.
        {"placemarks without a position", "<Placemark><Point><coordinates>0,0</coordinates></Point></Placemark>",
         [](std::size_t) { return std::string("<Placemark><name>Rock</name><Point/></Placemark>"); }, "", "", 0, 1},
        {"placemarks of empty lines", "<Placemark><Point><coordinates>0,0</coordinates></Point></Placemark>",
         [](std::size_t) { return std::string("<Placemark><LineString><coordinates></coordinates></LineString></Placemark>"); },
         "", "", 0, 1},
        {"styles that say nothing", "<Placemark><Point><coordinates>0,0</coordinates></Point></Placemark>",
         [](std::size_t i) { return "<Style id=\"s" + std::to_string(i) + "\"/>"; }, "", "", 0, 1},
        {"placemarks as a chart program writes them", "",
         [](std::size_t i) {
             char text[300];
             std::snprintf(text, sizeof text,
                           "<Placemark><name>Buoy %zu</name><styleUrl>#buoy</styleUrl><description>Lit, "
                           "Fl(2) 10s</description><Point><coordinates>%.6f,%.6f,0</coordinates></Point></Placemark>\n",
                           i, -1.5 + 1e-6 * static_cast<double>(i % 100000), 50.6 + 1e-6 * static_cast<double>(i / 100000));
             return std::string(text);
         },
         "", ""},
    };
}

}  // namespace

TEST(KmzLoadAtItsLimits, EachShapeIsShownOrRefusedByNameWithinTwiceItsDocumentsBytes)
{
    DemoDrive drive;
    notifex::RecordingSink sink;
    RunDemoProgram(drive, sink, [&](CMainFrame& frame) {
        for (const Shape& shape : Shapes()) {
            SCOPED_TRACE(shape.what);
            ASSERT_TRUE(SaveFileListEntries("KMZ Files", {}));
            GetKmlFileList().Reload();
            const std::string document = drive.path().string() + "/doc.kml";
            const std::string archive = drive.path().string() + "/Overlay.kmz";
            const std::size_t records = WriteDocument(document, shape.open, shape.record, shape.close);
            ASSERT_GT(records, 0u);
            const std::uint64_t bytes = std::filesystem::file_size(document);
            std::filesystem::remove(archive);
            ASSERT_TRUE(PackKmz(document, archive));
            std::filesystem::remove(document);

            sink.boxes.clear();
            malloc_trim(0);
            const long resident = StatusKb("VmRSS");
            ASSERT_TRUE(ResetPeakResident());
            ASSERT_TRUE(AddKmzThroughTheMenu(frame, archive));
            const long peakKb = StatusKb("VmHWM") - resident;
            const long documentKb = static_cast<long>(bytes / 1024);
            std::printf("[ figures  ] %s: document of %ld kB, archive of %ld kB: peak %+ld kB (%.2f times)\n",
                        shape.what, documentKb, static_cast<long>(std::filesystem::file_size(archive) / 1024), peakKb,
                        static_cast<double>(peakKb) / static_cast<double>(documentKb));
            EXPECT_LE(peakKb, 2 * documentKb);

            const CKMLFileList& list = GetKmlFileList();
            if (*shape.refusal == '\0') {
                if (shape.cut) {
                    ASSERT_EQ(sink.boxes.size(), 1u);
                    EXPECT_EQ(sink.boxes[0].text, "The KMZ archive \"" + archive +
                                                      "\" is shown with texts cut at their bound:\nThe entry \"doc.kml\": " +
                                                      shape.cut + ".");
                } else {
                    EXPECT_TRUE(sink.boxes.empty()) << (sink.boxes.empty() ? "" : sink.boxes.front().text);
                }
                ASSERT_EQ(list.size(), 1u);
                EXPECT_EQ(list[0]->points.size() + list[0]->lines.size() + list[0]->polygons.size(),
                          records * shape.objects + shape.before);
            } else {
                EXPECT_TRUE(list.empty());
                ASSERT_EQ(sink.boxes.size(), 1u);
                const std::string said = "The KMZ archive \"" + archive +
                                         "\" is not shown: these entries cannot be read:\nThe entry \"doc.kml\" " +
                                         shape.refusal + ".";
                EXPECT_EQ(sink.boxes[0].text, said);
            }
        }

        ASSERT_TRUE(SaveFileListEntries("KMZ Files", {}));
        GetKmlFileList().Reload();
    });
}
