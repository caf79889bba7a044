// The Tide Listing on the Milford demo: every port with its high and low waters of today as
// the program predicts them, and a double click that makes a port the current one, which the
// tide curve then shows and the next start keeps.
#include "app/CommandRules.h"
#include "app/DemoFrameTestSupport.h"
#include "app/FrameLayout.h"
#include "controls/DockablePane.h"
#include "outside/tide/HighLowWaters.h"
#include "outside/tide/TideCurvePane.h"
#include "tides/NP159.h"

#include <QApplication>
#include <QDialog>
#include <QTableWidget>
#include <QTimer>

namespace {

TEST(TideListing, ListsEachPortsTidesAndADoubleClickMakesThePortCurrent)
{
    DemoFrame demo;
    CMainFrame& frame = *demo;
    CNP159& tides = *frame.GetNP159();
    ASSERT_GE(tides.ports.size(), 2u);
    const int before = tides.currentPort;
    int milford = -1;
    for (std::size_t i = 0; i < tides.ports.size(); ++i)
        if (tides.ports[i] && tides.ports[i]->name == "MILFORD HAVEN") milford = static_cast<int>(i);
    ASSERT_GE(milford, 0);
    ASSERT_NE(milford, before);

    std::vector<std::vector<std::string>> shown;
    bool listed = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("Ports"));
        if (table) {
            listed = true;
            for (int row = 0; row < table->rowCount(); ++row) {
                shown.emplace_back();
                for (int column = 0; column < table->columnCount(); ++column)
                    shown.back().push_back(table->item(row, column) ? table->item(row, column)->text().toStdString()
                                                                    : std::string());
            }
            const QPoint cell = table->visualItemRect(table->item(milford, 0)).center();
            DoubleClick(table->viewport(), cell);
        }
        dialog->reject();
    });
    ASSERT_TRUE(ChooseMenuCommand(frame, menurules::kTideListing));
    ASSERT_TRUE(listed);

    // Each row: the port, its number, then its tides of today as the program predicts them.
    ASSERT_EQ(shown.size(), tides.ports.size());
    const int today = TodayInTideYear(tides);
    int tidesListed = 0;
    for (std::size_t row = 0; row < shown.size(); ++row) {
        const CTidalPort& port = *tides.ports[row];
        EXPECT_EQ(shown[row][0], port.name);
        EXPECT_EQ(shown[row][1], port.code);
        const int current = tides.currentPort;
        const std::vector<HighLowWaterRow> predicted = PortHighLowWaters(tides, static_cast<int>(row), today, 1);
        tides.currentPort = current;
        for (std::size_t i = 0; i < predicted.size(); ++i) {
            ASSERT_LT(2 + i, shown[row].size()) << port.name;
            EXPECT_EQ(shown[row][2 + i], HighLowWaterText(predicted[i])) << port.name;
            ++tidesListed;
        }
    }
    EXPECT_GE(tidesListed, 3 * static_cast<int>(tides.ports.size()));

    // The double click made Milford Haven current; the curve follows and the choice is kept.
    EXPECT_EQ(tides.currentPort, milford);
    auto* curve = qobject_cast<CTideCurvePane*>(frame.GetPane(framelayout::kTideCurvePane)->widget());
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->CurrentPortNumber(), milford);
    CNP159 reread;
    EXPECT_EQ(reread.currentPort, milford);
}

}  // namespace
