#pragma once
// Least-squares straight line y = slope x + intercept through a series of observations, with
// the correlation coefficient on request. The GPS device takes its speed and course over
// ground from the slopes of north and east distance against time over the recent fixes.

#include <array>
#include <span>

// Result of CLineFit::Solve and InvertMatrix.
enum LINE_FIT_RESULT : int {
    LINE_FIT_OK = 0,
    LINE_FIT_EMPTY = 1,     // no observations since the last solution
    LINE_FIT_SINGULAR = 2,  // the normal equations have no unique solution (all x equal)
};

class CLineFit {
public:
    // Forgets every observation.
    void Clear();
    void Add(double x, double y);

    // Solves for the line, and the correlation coefficient when asked (not a number when the
    // observations do not define one); then forgets the observations, so the next fit starts
    // empty whatever the result.
    int Solve(double& slope, double& intercept, double* correlation = nullptr);

    // Same as Clear: the sums are held by value, nothing is allocated.
    void Free() { Clear(); }

private:
    bool started_ = false;
    // Normal equations row by row: sum x^2, sum x, sum x, count; right-hand side sum xy, sum y.
    std::array<double, 4> normal_{};
    std::array<double, 2> rightHandSide_{};
    double sumYY_ = 0.0;
};

// Solves the n x n system a . x = b (a row by row, n = b.size()) and gives the inverse of a
// when `inverse` has room for n x n values. The 2 x 2 case uses the closed form; larger ones
// Gauss-Jordan elimination with full pivoting, exact up to the rounding of the pivots.
// Returns LINE_FIT_OK, or LINE_FIT_SINGULAR (also for sizes that do not match n) with x and
// the inverse not to be used.
int InvertMatrix(std::span<const double> a, std::span<const double> b, std::span<double> inverse,
                 std::span<double> x);
