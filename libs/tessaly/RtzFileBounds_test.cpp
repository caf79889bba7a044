// RTZ files within their byte limit but past what a route file holds: more waypoints than any
// route, a tag longer than any route file's. Each is refused by the file's name and the bound,
// said as a file past its size is; at the bound the file is read whole.
#include "libs/tessaly/RtzFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/FileReadLimit.h"
#include "tests/support/TestSupport.h"

using namespace tessaly;
using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

namespace {

std::vector<std::string> g_said;
void Keep(const std::string& text) { g_said.push_back(text); }

std::string Route(std::size_t waypoints, const std::string& extra = {})
{
    std::string text = "<?xml version=\"1.0\"?>\n<route><routeInfo routeName=\"Long\"/><waypoints>\n" + extra;
    for (std::size_t i = 0; i < waypoints; ++i)
        text += "<waypoint><position lat=\"0\" lon=\"0\"/></waypoint>\n";
    return text + "</waypoints></route>\n";
}

}  // namespace

TEST(TessalyRtzBounds, FilesPastWhatARouteFileHoldsAreRefusedByName)
{
    struct Case {
        const char* what;
        std::string text;
        std::size_t points;  // read; 0 when refused
        const char* said;    // the refusal after the file's name
    };
    const std::string attributes = [] {
        std::string tag = "<waypoint";
        for (int i = 0; i < 50000; ++i)
            tag += " a" + std::to_string(i) + "=\"1\"";
        return tag + " name=\"Last\"><position lat=\"1\" lon=\"2\"/></waypoint>\n";
    }();
    const Case cases[] = {
        {"65,535 waypoints", Route(65535), 65535, nullptr},
        {"65,536 waypoints", Route(65536), 0, "holds more than 65535 waypoints; no route holds so many."},
        {"a tag of 2 MiB", Route(1, "<extensions note=\"" + std::string(2u << 20, 'x') + "\"/>"), 0,
         "holds a tag or text longer than 1 MiB; no route file does."},
        {"50,000 attributes of one tag", Route(1, attributes), 2, nullptr},
        // waypoints that hold no position are never kept, however many
        {"a million waypoints without a position", Route(1, [] {
             std::string empty;
             for (int i = 0; i < 1'000'000; ++i)
                 empty += "<waypoint/>";
             return empty + "\n";
         }()),
         1, nullptr},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.folder() + "Long.rtz";
        ASSERT_TRUE(WriteFileBytes(path, c.text));
        g_said.clear();
        const ReadRefusalSink sink = SetReadRefusalSink(&Keep);
        RtzRoute route;
        std::string error;
        const bool read = ReadRtzFile(path, route, error);
        SetReadRefusalSink(sink);
        EXPECT_EQ(read, c.points > 0) << error;
        EXPECT_EQ(route.points.size(), c.points);
        if (c.said) {
            const std::string said = "The RTZ file \"" + path + "\" " + c.said;
            EXPECT_EQ(error, said);
            ASSERT_EQ(g_said.size(), 1u);
            EXPECT_EQ(g_said[0].rfind(said, 0), 0u) << g_said[0];
        } else {
            EXPECT_TRUE(g_said.empty());
        }
    }
}
