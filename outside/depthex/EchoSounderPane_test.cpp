// The echo-sounder pane fed depth sentences on the offscreen platform.
#include "outside/depthex/EchoSounderPane.h"

#include "controls/TestSettingsDrive.h"
#include "foundation/DelimitedText.h"
#include "instruments/BathyUnit.h"
#include "outside/panes/ValueRows.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

std::string Dpt(double depth)
{
    std::string line = "$SDDPT," + std::to_string(depth) + ",0.0";
    AppendNmeaChecksum(line);
    return line;
}

TEST(EchoSounderPane, ShowsTheDepthAndDrawsItsTrace)
{
    TestSettingsDrive drive;
    CBathyUnit sounder;
    CEchoSounderPane pane(&sounder);
    pane.resize(300, 200);
    pane.Update();  // nothing received yet
    EXPECT_TRUE(pane.Trace().empty());
    EXPECT_EQ(pane.Rows().Value(CEchoSounderPane::kDepth), QStringLiteral("-"));

    for (double depth : {10.0, 12.0, 20.0, 15.5}) {
        ASSERT_TRUE(sounder.ParseSentence(Dpt(depth)));
        pane.Update();
    }
    EXPECT_EQ(pane.Rows().Value(CEchoSounderPane::kDepth), QStringLiteral("15.5 m"));
    EXPECT_EQ(pane.Trace(), (std::deque<double>{10.0, 12.0, 20.0, 15.5}));

    // The bed is drawn on the right (newest), in the text colour; the left is still water.
    auto* trace = pane.findChild<QWidget*>(QStringLiteral("DepthTrace"));
    ASSERT_NE(trace, nullptr);
    const QImage image = trace->grab().toImage();
    ASSERT_FALSE(image.isNull());
    const QRgb bed = image.pixel(image.width() - 1, image.height() - 2);
    const QRgb water = image.pixel(1, image.height() - 2);
    EXPECT_NE(bed, water);
    EXPECT_EQ(QColor(bed), pane.palette().text().color());

    // The trace keeps its newest depths only.
    for (int n = 0; n < CEchoSounderPane::kTraceLength + 5; ++n) {
        ASSERT_TRUE(sounder.ParseSentence(Dpt(3.0)));
        pane.Update();
    }
    EXPECT_EQ(pane.Trace().size(), static_cast<std::size_t>(CEchoSounderPane::kTraceLength));
}

}  // namespace
