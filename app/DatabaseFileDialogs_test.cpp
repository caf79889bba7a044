// The exchange-file dialogs' texts and the pieces of them that need no dialog: the filters as
// a file dialog takes them and the default extension of a typed name.

#include "app/DatabaseFileDialogs.h"

#include <gtest/gtest.h>

namespace {

using namespace dbfiles;

TEST(DatabaseFileDialogs, TitlesFiltersAndExtensionsOfEveryDialog)
{
    struct Case {
        Dialog dialog;
        bool save;
        const char* title;
        std::vector<std::string> filters;
        const char* extension;
    } cases[] = {
        {Dialog::Attachment, false, "Select Attachment",
         {"Windows or OS / 2 Bitmap (*.bmp)", "Tagged Image Format (*.tif)", "Video File (*.avi)"}, "BMP"},
        {Dialog::RouteExport, true, "Select Route Database To Export", {"Route Database File (*.rte)"}, "RTE"},
        {Dialog::RouteImport, false, "Select Route Database To Import", {"Route Database File (*.rte)"}, "RTE"},
        {Dialog::WaypointExport, true, "Select Waypoint Database To Export", {"Waypoint Database File (*.wpt)"}, "WPT"},
        {Dialog::WaypointImport, false, "Select Waypoint Database To Import", {"Waypoint Database File (*.wpt)"}, "WPT"},
        {Dialog::BoundaryExport, true, "Select Boundary Database To Export", {"Boundary Database File (*.bdy)"}, "BDY"},
        {Dialog::BoundaryImport, false, "Select Boundary Database To Import", {"Boundary Database File (*.bdy)"}, "BDY"},
    };
    for (const Case& c : cases) {
        const FileDialogKind& kind = KindOf(c.dialog);
        EXPECT_EQ(kind.save, c.save) << c.title;
        EXPECT_STREQ(kind.title, c.title);
        EXPECT_EQ(NameFilters(kind.filter), c.filters) << c.title;
        EXPECT_STREQ(kind.defaultExtension, c.extension);
    }
    EXPECT_TRUE(NameFilters("").empty());
    EXPECT_TRUE(NameFilters("||").empty());
}

TEST(DatabaseFileDialogs, TypedNameWithoutExtensionGetsTheDefault)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/data/Passage", "/data/Passage.rte"},
        {"/data/Passage.rte", "/data/Passage.rte"},
        {"/data/Passage.txt", "/data/Passage.txt"},
        {"/data.x/Passage", "/data.x/Passage.rte"},
        {"/data/.hidden", "/data/.hidden.rte"},
        {"", ""},
    };
    for (const auto& [typed, expected] : cases)
        EXPECT_EQ(WithDefaultExtension(typed, "RTE"), expected) << typed;
}

}  // namespace
