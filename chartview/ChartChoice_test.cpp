/*
 * Feeds small hand-made catalogues to the chart choosers and checks the index each returns. The
 * lists are arranged so that ties, the current chart's own number and empty input decide the
 * answer, as well as plain distance in scale.
 */
#include "chartview/ChartChoice.h"

#include <gtest/gtest.h>

#include "charts/ChartCatalogue.h"

namespace {

// Owns the entries that Pointers refers to, so the object must outlive the returned list, and
// entries must not grow while it is in use.
struct Charts {
    std::vector<CCatalogueEntry> entries;
    Charts(std::initializer_list<std::tuple<const char*, int, const char*>> list)
    {
        for (auto [number, scale, date] : list) {
            CCatalogueEntry e;
            e.m_number = number;
            e.m_scale = scale;
            e.m_secondDate = date;
            entries.push_back(e);
        }
    }
    std::vector<const CCatalogueEntry*> Pointers() const
    {
        std::vector<const CCatalogueEntry*> p;
        for (const auto& e : entries) p.push_back(&e);
        return p;
    }
};

}  // namespace

TEST(ChartChoice, ScaleInTakesTheNextStepOfDetail)
{
    // The scales are out of order, so a chooser that merely took the neighbour in the list would
    // fail.
    const Charts charts{{"A", 75000, "01 Jan 2010"}, {"B", 25000, "01 Jan 2010"}, {"C", 50000, "01 Jan 2010"},
                        {"D", 10000, "01 Jan 2010"}};
    EXPECT_EQ(ChooseScaleStepChart(charts.Pointers(), "A", 75000, true), 2);  // 50000
    EXPECT_EQ(ChooseScaleStepChart(charts.Pointers(), "C", 50000, true), 1);  // 25000
    EXPECT_EQ(ChooseScaleStepChart(charts.Pointers(), "D", 10000, true), -1);
    EXPECT_EQ(ChooseScaleStepChart(charts.Pointers(), "C", 50000, false), 0);  // 75000
    EXPECT_EQ(ChooseScaleStepChart(charts.Pointers(), "A", 75000, false), -1);
}

TEST(ChartChoice, TheCurrentChartIsNeverACandidate)
{
    // The only chart of more detail is the current chart's own number (another panel).
    const Charts charts{{"A", 50000, ""}, {"A", 25000, ""}};
    EXPECT_EQ(ChooseScaleStepChart(charts.Pointers(), "A", 50000, true), -1);
}

TEST(ChartChoice, EqualScalesGoToTheLaterEdition)
{
    // B and C differ by a month within 2012, which doesn't count because only years are compared.
    // The current number X matches none of them, so all four are candidates.
    const Charts charts{{"A", 25000, "12 Mar 2009"}, {"B", 25000, "03 Jun 2012"}, {"C", 25000, "07 Jul 2012"},
                        {"D", 25000, "2015"}};
    // 2012 beats 2009; the earlier of two 2012 charts stays; a short text counts as year 0.
    EXPECT_EQ(ChooseScaleStepChart(charts.Pointers(), "X", 50000, true), 1);
    EXPECT_EQ(SecondDateYear(charts.entries[3]), 0);
    EXPECT_EQ(SecondDateYear(charts.entries[0]), 2009);
}

TEST(ChartChoice, GoToPrefersTheSameThenTheClosestScale)
{
    const Charts charts{{"A", 25000, ""}, {"B", 75000, ""}, {"C", 50000, ""}};
    EXPECT_EQ(ChooseGoToChart(charts.Pointers(), 50000), 2);
    EXPECT_EQ(ChooseGoToChart(charts.Pointers(), 60000), 2);  // 50000 is closer than 75000
    EXPECT_EQ(ChooseGoToChart(charts.Pointers(), 0), 0);
    EXPECT_EQ(ChooseGoToChart(charts.Pointers(), 37500), 0);  // equal distance: the earlier
    EXPECT_EQ(ChooseGoToChart({}, 50000), -1);
}

TEST(ChartChoice, AdjoiningChartClosestScaleLaterWins)
{
    const Charts charts{{"A", 25000, ""}, {"B", 75000, ""}, {"C", 100000, ""}};
    EXPECT_EQ(ChooseAdjoiningChart(charts.Pointers(), 50000), 1);  // 25000 and 75000 tie: the later
    // 100000 is 10000 away and 75000 is 15000 away, so the last chart wins without a tie.
    EXPECT_EQ(ChooseAdjoiningChart(charts.Pointers(), 90000), 2);
    EXPECT_EQ(ChooseAdjoiningChart({}, 90000), -1);
}
