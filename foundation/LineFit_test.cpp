/*
 * Checks CLineFit and InvertMatrix against answers worked out by hand or by the closed formula.
 * The fit tests go through Add and Solve, including the emptying after a solve, and the matrix
 * tests call InvertMatrix directly, first on the 2 x 2 branch and then on the elimination for
 * larger sizes. Comparisons of computed values allow 1e-12 for rounding.
 */
#include "foundation/LineFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(LineFit, ExactLine)
{
    CLineFit fit;
    fit.Add(0, 1);
    fit.Add(1, 3);
    fit.Add(2, 5);
    double slope = 0, intercept = 0, r = 0;
    ASSERT_EQ(fit.Solve(slope, intercept, &r), LINE_FIT_OK);
    EXPECT_NEAR(slope, 2, 1e-12);
    EXPECT_NEAR(intercept, 1, 1e-12);
    EXPECT_NEAR(r, 1, 1e-12);
    // The fit starts again empty.
    EXPECT_EQ(fit.Solve(slope, intercept), LINE_FIT_EMPTY);
    // Sums left over from the first line would pull this slope away from -1.
    fit.Add(0, 0);
    fit.Add(1, -1);
    ASSERT_EQ(fit.Solve(slope, intercept, &r), LINE_FIT_OK);
    EXPECT_NEAR(slope, -1, 1e-12);
    EXPECT_NEAR(r, -1, 1e-12);
}

TEST(LineFit, NoisyLineAgainstClosedForm)
{
    // Speed over ground from fixes: north distance against time.
    const std::vector<std::pair<double, double>> fixes{{0, 0.2}, {1, 5.1}, {2, 9.8}, {3, 15.3}, {4, 19.9}};
    CLineFit fit;
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (auto [t, d] : fixes) {
        fit.Add(t, d);
        n += 1, sx += t, sy += d, sxx += t * t, sxy += t * d;
    }
    double slope = 0, intercept = 0;
    ASSERT_EQ(fit.Solve(slope, intercept), LINE_FIT_OK);
    // The sums are n 5, sx 10, sy 50.3, sxx 30 and sxy 150.2, so the slope is 248 / 50 = 4.96 and
    // the intercept 0.7 / 5 = 0.14.
    const double expectedSlope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    EXPECT_NEAR(slope, expectedSlope, 1e-12);
    EXPECT_NEAR(intercept, (sy - expectedSlope * sx) / n, 1e-12);
}

TEST(LineFit, EmptyAndSingular)
{
    CLineFit fit;
    // The 7s show whether a solve without a result writes to its outputs.
    double slope = 7, intercept = 7;
    EXPECT_EQ(fit.Solve(slope, intercept), LINE_FIT_EMPTY);
    // Equal x give the determinant 18 * 2 - 6 * 6 = 0.
    fit.Add(3, 1);
    fit.Add(3, 2);
    EXPECT_EQ(fit.Solve(slope, intercept), LINE_FIT_SINGULAR);
    EXPECT_EQ(slope, 7);
    // The singular solve has emptied the fit as well.
    EXPECT_EQ(fit.Solve(slope, intercept), LINE_FIT_EMPTY);
    fit.Add(1, 1);
    fit.Clear();
    EXPECT_EQ(fit.Solve(slope, intercept), LINE_FIT_EMPTY);
    // A horizontal line has no correlation coefficient (0 / 0).
    fit.Add(0, 4);
    fit.Add(1, 4);
    double r = 0;
    EXPECT_EQ(fit.Solve(slope, intercept, &r), LINE_FIT_OK);
    EXPECT_TRUE(std::isnan(r));
}

TEST(InvertMatrix, TwoByTwo)
{
    const double a[] = {4, 7, 2, 6};
    const double b[] = {1, 0};
    double inverse[4] = {};
    double x[2] = {};
    ASSERT_EQ(InvertMatrix(a, b, inverse, x), LINE_FIT_OK);
    // The determinant is 4 * 6 - 2 * 7 = 10, and x is the first column of the inverse because b is
    // (1, 0).
    const double expected[] = {0.6, -0.7, -0.2, 0.4};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(inverse[i], expected[i], 1e-12);
    EXPECT_NEAR(x[0], 0.6, 1e-12);
    EXPECT_NEAR(x[1], -0.2, 1e-12);

    const double singular[] = {1, 2, 2, 4};
    EXPECT_EQ(InvertMatrix(singular, b, {}, x), LINE_FIT_SINGULAR);
}

TEST(InvertMatrix, LargerMatricesByGaussJordan)
{
    // [[2, -1, 0], [-1, 2, -1], [0, -1, 2]] has the inverse [[3, 2, 1], [2, 4, 2], [1, 2, 3]] / 4.
    const double a[] = {2, -1, 0, -1, 2, -1, 0, -1, 2};
    const double b[] = {1, 0, 1};
    double inverse[9] = {};
    double x[3] = {};
    ASSERT_EQ(InvertMatrix(a, b, inverse, x), LINE_FIT_OK);
    const double expected[] = {0.75, 0.5, 0.25, 0.5, 1, 0.5, 0.25, 0.5, 0.75};
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(inverse[i], expected[i], 1e-12) << i;
    EXPECT_NEAR(x[0], 1, 1e-12);
    EXPECT_NEAR(x[1], 1, 1e-12);
    EXPECT_NEAR(x[2], 1, 1e-12);

    // A zero first pivot needs the row and column exchanges: a permutation-like matrix.
    const double p[] = {0, 0, 3, 1, 0, 0, 0, 2, 0};
    // The rows read 3 z = 9, x = 1 and 2 y = 4, hence (1, 2, 3).
    const double pb[] = {9, 1, 4};
    double px[3] = {};
    double pinv[9] = {};
    ASSERT_EQ(InvertMatrix(p, pb, pinv, px), LINE_FIT_OK);
    EXPECT_NEAR(px[0], 1, 1e-12);
    EXPECT_NEAR(px[1], 2, 1e-12);
    EXPECT_NEAR(px[2], 3, 1e-12);
    const double pexpected[] = {0, 1, 0, 0, 0, 0.5, 1.0 / 3, 0, 0};
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(pinv[i], pexpected[i], 1e-12) << i;

    // A 4 x 4 against A . x = b with a known x.
    const double m[] = {4, 1, 2, 0.5, 1, 3, 0, 1, 2, 0, 5, 1, 0.5, 1, 1, 6};
    const double known[] = {1, -2, 3, -4};
    double mb[4] = {};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            mb[i] += m[i * 4 + j] * known[j];
    double mx[4] = {};
    // The empty inverse makes the elimination work in scratch space.
    ASSERT_EQ(InvertMatrix(m, mb, {}, mx), LINE_FIT_OK);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(mx[i], known[i], 1e-12);

    // The second row is twice the first, so no nonzero pivot is left for the third step.
    const double rankTwo[] = {1, 2, 3, 2, 4, 6, 1, 0, 1};
    EXPECT_EQ(InvertMatrix(rankTwo, b, {}, x), LINE_FIT_SINGULAR);
}

}  // namespace
