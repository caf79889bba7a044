/*
 * Checks the row builders directly and the two windows through a real modal dialog. As a window
 * function does not return while its dialog is open, CloseNextTable queues a callback beforehand;
 * it runs in the dialog's event loop, copies the title and row count into a Shown and accepts the
 * dialog. Positions are given in radians, longitude first, with west negative.
 */
#include "outside/overlays/WindFarmWindows.h"

#include <QApplication>
#include <QDialog>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include "overlays/WindFarms.h"

namespace {

// Degrees to radians, pi / 180.
constexpr double kRadians = 0.017453292519943;

CTurbineList OneFarm()
{
    CTurbineList list{CTurbineList::NoLoad{}};
    auto farm = std::make_unique<CTurbine>();
    farm->name = "Rampion";
    for (int i = 1; i <= 2; ++i) {
        auto turbine = std::make_unique<TurbineDef>();
        turbine->number = i;
        turbine->name = "T" + std::to_string(i);
        // Turbine 1 lies at 50.61 degrees north and turbine 2 at 50.62, both 0.25 degrees west.
        turbine->position = {-0.25 * kRadians, (50.6 + i * 0.01) * kRadians};
        farm->push_back(std::move(turbine));
    }
    list.push_back(std::move(farm));
    return list;
}

// The window's title and row count, read as it opens; then it is closed.
struct Shown {
    QString title;
    // -1 means that no table was seen, as distinct from an empty table with 0 rows.
    int rows = -1;
};

void CloseNextTable(Shown& seen)
{
    // The callback holds a reference to seen, so the caller's Shown must live until it has run.
    QTimer::singleShot(0, [&seen] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        seen.title = dialog->windowTitle();
        if (auto* table = dialog->findChild<QTableWidget*>()) seen.rows = table->rowCount();
        dialog->accept();
    });
}

TEST(WindFarmWindows, RowsOfTurbinesAndBoundaryPoints)
{
    const CTurbineList farms = OneFarm();
    const auto turbines = TurbineRows(*farms[0], nullptr);
    ASSERT_EQ(turbines.size(), 2u);
    EXPECT_EQ(turbines[1][0], "2");
    EXPECT_EQ(turbines[1][1], "T2");
    // Cells 2 and 3 are latitude and longitude: 50.62 is positive and ends in N, -0.25 is negative
    // and ends in W.
    EXPECT_EQ(turbines[1][2].back(), 'N');
    EXPECT_EQ(turbines[1][3].back(), 'W');

    CWindFarmBoundary boundary;
    boundary.name = "Rampion";
    boundary.push_back({-0.3 * kRadians, 50.6 * kRadians});
    boundary.push_back({-0.2 * kRadians, 50.7 * kRadians});
    boundary.push_back({0.1 * kRadians, 50.7 * kRadians});
    const auto points = BoundaryCoordinateRows(boundary, nullptr);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[2][0], "3");
    // The third point is the only one with a positive longitude, 0.1 degrees, so its text ends in
    // E.
    EXPECT_EQ(points[2][2].back(), 'E');
}

TEST(WindFarmWindows, WindowsShowTheCurrentFarmAndBoundaryOnly)
{
    CTurbineList farms = OneFarm();
    Shown seen;
    CloseNextTable(seen);
    EXPECT_TRUE(TurbineProperties(&farms, nullptr));
    EXPECT_EQ(seen.title, QStringLiteral("Rampion"));
    EXPECT_EQ(seen.rows, 2);

    CWindFarmBoundaryList boundaries{CWindFarmBoundaryList::NoLoad{}};
    auto boundary = std::make_unique<CWindFarmBoundary>();
    boundary->name = "Rampion Boundary";
    boundary->push_back({-0.3 * kRadians, 50.6 * kRadians});
    boundaries.push_back(std::move(boundary));
    // seen still holds the first window's values; the different title and row count expected below
    // show that the second dialog was read too.
    CloseNextTable(seen);
    EXPECT_TRUE(WindFarmBoundaryCoordinates(&boundaries, nullptr));
    EXPECT_EQ(seen.title, QStringLiteral("Rampion Boundary"));
    EXPECT_EQ(seen.rows, 1);

    // Nothing current, nothing shown.
    farms.selectedWindFarm = 3;
    // The list holds one boundary, so -1 lies below the start, while 3 lies past the end of the
    // single farm. No callback is queued, as no dialog should open.
    boundaries.selectedBoundary = -1;
    EXPECT_FALSE(TurbineProperties(&farms, nullptr));
    EXPECT_FALSE(WindFarmBoundaryCoordinates(&boundaries, nullptr));
    EXPECT_FALSE(TurbineProperties(nullptr, nullptr));
}

}  // namespace
