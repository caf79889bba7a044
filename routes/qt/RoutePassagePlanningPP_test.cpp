#include "routes/qt/RoutePassagePlanningPP.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QTest>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

#include "controls/EditNumber.h"
#include "controls/ListCtrl.h"
#include "controls/PopupMenu.h"
#include "foundation/AngleSettings.h"
#include "foundation/Units.h"
#include "foundation/ConfigFile.h"
#include "foundation/DateTimeText.h"
#include "foundation/VersionInfo.h"
#include "outside/notifex/RecordingSink.h"
#include "routes/qt/PassagePlanTable.h"
#include "tests/support/TestSupport.h"
#include "tides/DiamondTestSupport.h"
#include "tides/NP159.h"

using quorl::test::ScopedEnv;
using quorl::test::TempDir;

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

// The text of a PDF as pdftotext reads it; empty when it cannot be read.
std::string PdfText(const std::string& pdf)
{
    std::string text;
    if (FILE* pipe = popen(("pdftotext -layout '" + pdf + "' -").c_str(), "r")) {
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
        pclose(pipe);
    }
    return text;
}

class PassagePlanningPageTest : public ::testing::Test {
protected:
    TempDir drive;
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    ScopedEnv e{"QUORL_DRIVE_E", nullptr};
    notifex::RecordingSink sink;
    CRoute route;
    CNP159 tides;
    CTidalDiamond diamonds;
    double departure = GetLocalSeconds() + 86400.0;

    // The whole passage at `knots` made good, each leg rounded to the second.
    double PassageAt(double knots) const
    {
        double t = 0;
        for (int k = 1; k < route.GetPointCount(); ++k)
            t += std::round(route.GetPointAt(k)->legDistance / 1852.0 / knots * 3600.0);
        return t;
    }

    void SetUp() override
    {
        for (int i = 0; i < 3; ++i) {
            CWaypoint w;
            w.name = "WP" + std::to_string(i + 1);
            w.position = {-4.0 * kDeg, (50.0 + 0.1 * i) * kDeg};
            route.AppendPoint(w);
        }
        PassagePlanSettings s;
        s.Read(0);
        s.speedKnots = 5.0;
        s.departure = departure;
        ASSERT_TRUE(s.Write());
    }
};

TEST_F(PassagePlanningPageTest, WithoutDiamondsThePlanIsTimedWithoutTides)
{
    CRoutePassagePlanningPP page;
    page.SetData(&route, &tides, &diamonds, nullptr, nullptr, nullptr);
    page.OnSetActive();
    EXPECT_TRUE(page.TidesCheck()->isHidden());
    EXPECT_EQ(page.TideMode(), kPlanWithoutTides);
    ASSERT_TRUE(page.Result().timed);
    EXPECT_EQ(page.Result().passageTime, PassageAt(5.0));
    EXPECT_EQ(page.Table()->GetItemCount(), 5);  // waypoint, leg, waypoint, leg, waypoint
    EXPECT_EQ(page.Table()->GetItemText(1, 0), "1");
    EXPECT_EQ(page.TotalTimeLabel()->text().toStdString(), FormatLegTime(PassageAt(5.0)));
    EXPECT_EQ(page.ArrivalTimeLabel()->text().toStdString(),
              FormatTimeOfDay(page.Result().arrival, 0, false));
    EXPECT_NEAR(page.Result().arrival, departure + PassageAt(5.0), 1e-3);
}

// The plan's times are universal time and say so in every cell of the table, which is also
// what the printout prints: waypoint by waypoint, and the arrival at the last.
TEST_F(PassagePlanningPageTest, EveryPlanTimeIsLabelledUtc)
{
    CRoutePassagePlanningPP page;
    page.SetData(&route, &tides, &diamonds, nullptr, nullptr, nullptr);
    page.OnSetActive();
    ASSERT_TRUE(page.Result().timed);
    CMyListCtrl& table = *page.Table();
    int timeColumn = -1;
    for (int c = 0; c < table.GetColumnCount(); ++c)
        if (table.Model()->columns[static_cast<std::size_t>(c)].title == "Time") timeColumn = c;
    ASSERT_GE(timeColumn, 0);
    const CRoute& plan = page.WorkingRoute();
    for (int k = 1; k <= plan.GetPointCount(); ++k) {
        const double at = k < plan.GetPointCount() ? plan.GetPointAt(k)->Plan().value1 : page.Result().arrival;
        EXPECT_EQ(table.GetItemText(2 * (k - 1), timeColumn), FormatTimeOfDay(at, 0, false) + " UTC") << k;
    }
    EXPECT_EQ(FormatUtcTimeOfDay(3600.0 * 14 + 1800.0), "14:30 UTC");
}

TEST_F(PassagePlanningPageTest, ManualTidesTimeTheLegsAndNameAnUnstemmableLeg)
{
    diamonds.diamonds.push_back(std::make_unique<TidalDiamondDef>(tidetest::Diamond049A()));
    CRoutePassagePlanningPP page;
    page.SetData(&route, &tides, &diamonds, nullptr, nullptr, nullptr);
    page.OnSetActive();
    ASSERT_FALSE(page.TidesCheck()->isHidden());
    page.TidesCheck()->setChecked(true);
    page.ManualRadio()->setChecked(true);
    page.OnTideOptionChanged();
    EXPECT_EQ(page.TideMode(), kPlanManualTides);
    EXPECT_TRUE(page.BestDepartureButton()->isHidden());
    page.DriftEdit()->SetSpeed(1.0);
    page.OnDriftChanged();
    EXPECT_EQ(page.Result().passageTime, PassageAt(6.0));  // 1 kn along both legs (due north)
    EXPECT_EQ(page.TidalGainLabel()->text(), "+16.7%");

    page.SetEdit()->SetValue(180.0);
    page.DriftEdit()->SetSpeed(6.0);
    page.OnSetChanged();
    page.OnDriftChanged();
    EXPECT_EQ(page.Result().unstemmableLegs, (std::vector<int>{1, 2}));
    EXPECT_FALSE(page.WarningLabel()->text().isEmpty());

    page.SpeedEdit()->SetSpeed(0.0);
    page.OnSpeedChanged();
    EXPECT_FALSE(page.Result().timed);
    EXPECT_EQ(page.ArrivalDateLabel()->text(), "n/a");
    page.OnSpin(-1);
    EXPECT_EQ(page.SpeedEdit()->GetValue(), 0.0);  // never below 0
}

TEST_F(PassagePlanningPageTest, BestDepartureReplacesTheDepartureAndSettingsAreWrittenOnLeaving)
{
    diamonds.diamonds.push_back(std::make_unique<TidalDiamondDef>(tidetest::Diamond049A()));
    CRoutePassagePlanningPP page;
    page.SetData(&route, &tides, &diamonds, nullptr, nullptr, nullptr);
    page.OnSetActive();
    page.TidesCheck()->setChecked(true);
    page.AutomaticRadio()->setChecked(true);
    page.OnTideOptionChanged();
    EXPECT_EQ(page.TideMode(), kPlanAutomaticTides);
    EXPECT_FALSE(page.BestDepartureButton()->isHidden());
    double asked = 0.0;
    page.chooseDeparture = [&](CRoute&, double planned, double, double& chosen) {
        asked = planned;
        chosen = planned + 3 * 3600.0;
        return true;
    };
    page.OnComputeBestDeparture();
    EXPECT_NEAR(asked, departure, 1e-3);
    EXPECT_NEAR(page.Result().arrival - page.Result().passageTime, departure + 3 * 3600.0, 1e-3);
    ASSERT_TRUE(page.OnKillActive());
    PassagePlanSettings back;
    back.Read(0);
    EXPECT_EQ(back.tideMode, kPlanAutomaticTides);
    EXPECT_NEAR(back.departure, departure + 3 * 3600.0, 1e-3);
}

TEST_F(PassagePlanningPageTest, PrintingAnEmptyTableSaysSo)
{
    CRoute empty;
    CRoutePassagePlanningPP page;
    page.SetData(&empty, &tides, &diamonds, nullptr, nullptr, nullptr);
    page.OnSetActive();
    bool asked = false;
    page.askPrinter = [&](QPrinter&) { return asked = true; };
    page.OnPrint();
    EXPECT_FALSE(asked);
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].text, "No Data in Table");
}

// The printout as the page's Print makes it, to a PDF read back as text: headed by the
// program's name although nothing was printed before it in this run, and a plan timed in still
// water gains "+0.0%" on screen and on paper, though its legs, each timed to the whole second,
// add up to a little more than the whole distance at the speed.
TEST_F(PassagePlanningPageTest, ThePrintoutNamesTheProgramAndAStillWaterPlanGainsNothing)
{
    VersionInfo = VersionInfoStrings{};  // as at start: no print has loaded the program's name
    // One leg of about 6 NM whose time at 5 knots has half a second or more: timed to the whole
    // second, the leg takes a little longer than its distance at the speed.
    CRoute passage;
    for (int i = 0; passage.GetPointCount() < 2 || std::fmod(passage.totalDistance / 1852.0 / 5.0 * 3600.0, 1.0) < 0.5;
         ++i) {
        ASSERT_LT(i, 100);
        passage.RemoveAllPoints();
        for (double latitude : {50.0, 50.1 + 0.00001 * i}) {
            CWaypoint w;
            w.name = "WP" + std::to_string(passage.GetPointCount() + 1);
            w.position = {-1.3 * kDeg, latitude * kDeg};
            passage.AppendPoint(w);
        }
    }
    passage.name = "Solent Passage";
    CRoutePassagePlanningPP page;
    page.SetData(&passage, &tides, &diamonds, nullptr, nullptr, nullptr);
    page.OnSetActive();
    ASSERT_EQ(page.TideMode(), kPlanWithoutTides);
    ASSERT_LT(page.Result().tidalGain, 0.0) << "the legs' seconds round up here";
    EXPECT_EQ(page.TidalGainLabel()->text().toStdString(), "+0.0%");

    const std::string pdf = (drive.path() / "plan.pdf").string();
    page.askPrinter = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        return true;
    };
    page.OnPrint();
    const std::string text = PdfText(pdf);
    ASSERT_FALSE(text.empty()) << pdf;
    LoadVersionInfo();  // the name the printout should carry
    const std::string program = VersionInfo.ModuleName;
    ASSERT_FALSE(program.empty());
    EXPECT_NE(text.find(program + " Passage Plan Solent Passage"), std::string::npos) << text;
    EXPECT_NE(text.find("Tidal Gain +0.0%"), std::string::npos) << text;
    EXPECT_EQ(text.find("-0.0%"), std::string::npos) << text;
}

TEST_F(PassagePlanningPageTest, HeaderMenusChooseThePositionStyleAndTheDistanceUnit)
{
    ASSERT_TRUE(SetGeographicalsPreference(1));
    ASSERT_TRUE(SetDistanceUnit(0));
    CRoutePassagePlanningPP page;
    page.resize(900, 500);
    page.SetData(&route, &tides, &diamonds, nullptr, nullptr, nullptr);
    page.OnSetActive();
    page.show();
    std::vector<std::vector<std::string>> offered;
    std::vector<int> ticked;
    int answer = 0;
    CRoutePassagePlanningPP::SetHeaderMenuRunner([&](CPopupMenu& menu, const QPoint&) {
        std::vector<std::string> texts;
        for (QAction* action : menu.actions()) {
            texts.push_back(action->text().toStdString());
            if (action->isChecked()) ticked.push_back(CPopupMenu::ItemId(action));
        }
        offered.push_back(texts);
        return answer;
    });
    CMyListCtrl& table = *page.Table();
    QHeaderView* header = table.horizontalHeader();
    const auto clickHeader = [&](int column) {
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    };
    const std::string before = table.GetItemText(0, 2);

    // Latitude: the four styles with the current one ticked; the choice is the program's.
    answer = 3;
    clickHeader(2);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], (std::vector<std::string>{"DD MM SS.SSSS Q", "DD MM.MMMMMMM Q", "DD.DDDDDDDDDD Q", "Gradians"}));
    EXPECT_EQ(ticked, std::vector<int>{2});
    EXPECT_EQ(GetGeographicalsPreference(), 2);
    EXPECT_NE(table.GetItemText(0, 2), before);  // the plan is shown again in the new style

    // Longitude names three D's; dismissing changes nothing.
    answer = 0;
    clickHeader(3);
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[1][0], "DDD MM SS.SSSS Q");
    EXPECT_EQ(GetGeographicalsPreference(), 2);

    // Distance: the units, Metres first.
    const int distance = 4;  // no grid datum: Leg No., Waypoint, Latitude, Longitude, Distance
    answer = 1;
    clickHeader(distance);
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered[2], (std::vector<std::string>{"Metres", "Nautical Miles", "Statute Miles", "Kilometres"}));
    EXPECT_EQ(GetDistanceUnit(), 3);

    // Other columns have no menu.
    clickHeader(0);
    EXPECT_EQ(offered.size(), 3u);
    CRoutePassagePlanningPP::SetHeaderMenuRunner(nullptr);
}

// The plan is computed, never typed: the times in the table (which is what prints) stay as
// computed whatever the user does to a cell.
TEST_F(PassagePlanningPageTest, TheTableIsNotEditedInPlace)
{
    CRoutePassagePlanningPP page;
    page.resize(900, 500);
    page.SetData(&route, &tides, &diamonds, nullptr, nullptr, nullptr);
    page.OnSetActive();
    page.show();
    CMyListCtrl& table = *page.Table();
    int timeColumn = -1;
    for (int c = 0; c < table.GetColumnCount(); ++c)
        if (table.Model()->columns[static_cast<std::size_t>(c)].title == "Time") timeColumn = c;
    ASSERT_GE(timeColumn, 0);
    const int row = 2;  // the second waypoint, reached after the first leg
    const std::string computed = table.GetItemText(row, timeColumn);
    ASSERT_FALSE(computed.empty());

    const QPoint cell = table.visualRect(table.Model()->index(row, timeColumn)).center();
    QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, cell);  // the focused row again
    EXPECT_EQ(table.InPlaceEditor(), nullptr);
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QTest::keyClick(table.viewport(), Qt::Key_F2);
    QTest::keyClicks(table.viewport(), "23:59");
    QTest::keyClick(table.viewport(), Qt::Key_Return);
    EXPECT_EQ(table.InPlaceEditor(), nullptr);
    EXPECT_EQ(table.InPlaceCombo(), nullptr);
    EXPECT_EQ(table.GetItemText(row, timeColumn), computed);
}

TEST(PassagePlanTable, LegTimeAndGainTexts)
{
    EXPECT_EQ(FormatTidalGain(16.666), "+16.7%");
    EXPECT_EQ(FormatTidalGain(-3.04), "-3.0%");
    EXPECT_EQ(FormatTidalGain(-0.004), "+0.0%");
    EXPECT_EQ(FormatTidalGain(-0.06), "-0.1%");
    EXPECT_EQ(FormatLegTime(6000), FormatTimeOfDay(6000, 0, false));
    EXPECT_EQ(FormatLegTime(86400 + 3600), "1d " + FormatTimeOfDay(3600, 0, false));
}

}  // namespace
