// RTZ route files as planners and ECDIS write them, loaded as a host loads them: the export
// LoadRTZFile, the file chosen through the dialog's "Load" and OK pressed, then the route
// database read again as the host's next start reads it. Route and waypoint names hold
// letters beyond ASCII and character references beyond 0xFF; every name reads as the program
// holds it (Windows-1252), whatever encoding the file is written in.
#include "libs/tessaly/qt/MergeRtzDlgs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "controls/ListCtrl.h"
#include "libs/tessaly/RouteEditing.h"
#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/TessalyScripted.h"
#include "libs/tessaly/TessalyTestDrive.h"
#include "tests/support/TestSupport.h"
#include "tests/support/Utf16Text.h"

namespace {

// The route as a planner exports it, its texts given as UTF-8 and written in `encoding`.
std::string Route(const std::string& declaration)
{
    return declaration +
           "<route xmlns=\"http://www.cirm.org/RTZ/1/0\" version=\"1.0\">\n"
           "  <routeInfo routeName=\"\xC3\x85lesund\"/>\n"
           "  <waypoints>\n"
           "    <waypoint id=\"1\" name=\"\xC3\x85lesund\"><position lat=\"62.47\" lon=\"6.15\"/></waypoint>\n"
           "    <waypoint id=\"2\" name=\"Troms\xC3\xB8 &#8211; Bod\xC3\xB8\"><position lat=\"69.65\" lon=\"18.96\"/></waypoint>\n"
           "    <waypoint id=\"3\" name=\"Skipper&#8217;s Rock &#8364;\"><position lat=\"67.28\" lon=\"14.40\"/></waypoint>\n"
           "    <waypoint id=\"4\" name=\"&#x20AC; &#x4E2D; &#xE5;\"><position lat=\"68.0\" lon=\"15.0\"/></waypoint>\n"
           "  </waypoints>\n"
           "</route>\n";
}

// The names as the program holds them.
const std::string kRouteName = "\xC5lesund";
const std::vector<std::string> kPointNames = {"\xC5lesund", "Troms\xF8 \x96 Bod\xF8", "Skipper\x92s Rock \x80",
                                              "\x80 ? \xE5"};

// UTF-8 text as the bytes of Windows-1252 (every character the test writes is one of them).
std::string AsWindows1252(const std::string& utf8)
{
    std::string bytes;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            bytes += utf8[i];
            continue;
        }
        const unsigned c = ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3Fu);
        bytes += static_cast<char>(c);
    }
    return bytes;
}

struct Encoding {
    const char* what;
    std::function<std::string()> bytes;
};

}  // namespace

TEST(TessalyRtzNamesAsHeld, EveryNameReadsAsHeldWhateverTheFilesEncoding)
{
    const Encoding encodings[] = {
        {"UTF-8 declared", [] { return Route("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"); }},
        {"UTF-8 undeclared", [] { return Route("<?xml version=\"1.0\"?>\n"); }},
        {"UTF-8 without a declaration", [] { return Route(""); }},
        {"UTF-8 behind its byte-order mark", [] { return "\xEF\xBB\xBF" + Route("<?xml version=\"1.0\"?>\n"); }},
        {"ISO 8859-1 declared", [] { return AsWindows1252(Route("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n")); }},
        {"UTF-16 with its byte-order mark",
         [] { return quorl::test::Utf16Bytes(Route("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"), true, true); }},
    };
    for (const Encoding& encoding : encodings) {
        SCOPED_TRACE(encoding.what);
        TessalyTestDrive drive;
        TessalyScripted user;
        const std::string rtz = drive.drive.path().string() + "/Coastal.rtz";
        ASSERT_TRUE(quorl::test::WriteFileBytes(rtz, encoding.bytes()));

        tessaly::CRouteList routes;
        routes.m_databaseName = "Coast";
        user.files.push_back(rtz);
        std::string shown;
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<tessaly::CLoadRTZDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->OnLoad();
            shown = dialog->List()->GetItemCount() > 0 ? dialog->List()->GetItemText(0, 0) : std::string();
            dialog->OnOK();
        });
        ASSERT_TRUE(tessaly::LoadRTZFile(&routes));
        EXPECT_EQ(shown, kRouteName);
        ASSERT_EQ(routes.GetSize(), 1);
        EXPECT_EQ(routes.GetAt(0)->m_name, kRouteName);
        ASSERT_EQ(routes.GetAt(0)->GetSize(), static_cast<int>(kPointNames.size()));
        for (int i = 0; i < routes.GetAt(0)->GetSize(); ++i)
            EXPECT_EQ(routes.GetAt(0)->GetAt(i).Name, kPointNames[static_cast<std::size_t>(i)]) << "point " << i;

        // The host's next start reads the route again from its file.
        tessaly::CRouteList again;
        ASSERT_TRUE(again.LoadSettings());
        ASSERT_TRUE(again.ReadDatabase());
        ASSERT_EQ(again.GetSize(), 1);
        EXPECT_EQ(again.GetAt(0)->m_name, kRouteName);
        for (int i = 0; i < again.GetAt(0)->GetSize(); ++i)
            EXPECT_EQ(again.GetAt(0)->GetAt(i).Name, kPointNames[static_cast<std::size_t>(i)]) << "point " << i;
        routes.RemoveAll();
        again.RemoveAll();
    }
}
