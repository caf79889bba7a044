/*
 * Fits a straight line from running sums: Add gathers them, Solve hands them to InvertMatrix as a
 * 2 x 2 system and then clears them. InvertMatrix stands on its own and takes n x n systems,
 * building the inverse first and multiplying b by it at the end. Solve asks for no inverse, so
 * that one is built in scratch space.
 */
#include "foundation/LineFit.h"

#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

void CLineFit::Clear()
{
    started_ = false;
    normal_ = {};
    rightHandSide_ = {};
    sumYY_ = 0.0;
}

void CLineFit::Add(double x, double y)
{
    if (!started_) {
        Clear();
        started_ = true;
    }
    normal_[0] += x * x;
    normal_[1] += x;
    normal_[2] += x;
    normal_[3] += 1.0;
    rightHandSide_[0] += x * y;
    rightHandSide_[1] += y;
    sumYY_ += y * y;
}

int CLineFit::Solve(double& slope, double& intercept, double* correlation)
{
    if (!started_)
        return LINE_FIT_EMPTY;

    // For (0, 1), (1, 3), (2, 5) the sums are 5, 3, 3, 3 and 13, 9; the determinant is 15 - 9 = 6,
    // the slope (3 * 13 - 3 * 9) / 6 = 2 and the intercept (5 * 9 - 3 * 13) / 6 = 1.
    std::array<double, 2> solution{};
    const int result = InvertMatrix(normal_, rightHandSide_, {}, solution);
    // The caller's values stay as they were when the system is singular.
    if (result == LINE_FIT_OK) {
        slope = solution[0];
        intercept = solution[1];
    }
    const double n = normal_[3];
    // Computed from the sums alone, so it is written for a singular result too.
    if (correlation && n > 0.0) {
        const double sxx = normal_[0], sx = normal_[1], sxy = rightHandSide_[0],
                     sy = rightHandSide_[1];
        *correlation =
            (sxy - sy * sx / n) / std::sqrt((sumYY_ - sy * sy / n) * (sxx - sx * sx / n));
    }
    Clear();
    return result;
}

int InvertMatrix(std::span<const double> a, std::span<const double> b, std::span<double> inverse,
                 std::span<double> x)
{
    const std::size_t n = b.size();
    if (n == 0 || a.size() != n * n || x.size() != n || (!inverse.empty() && inverse.size() != n * n))
        return LINE_FIT_SINGULAR;

    std::vector<double> scratch;
    if (inverse.empty()) {
        scratch.resize(n * n);
        inverse = scratch;
    }

    if (n == 2) {
        const double det = a[0] * a[3] - a[2] * a[1];
        if (det == 0.0)
            return LINE_FIT_SINGULAR;
        // a is still read after inverse[0] is written, so the two must not overlap.
        inverse[0] = a[3] / det;
        inverse[1] = -a[1] / det;
        inverse[2] = -a[2] / det;
        inverse[3] = a[0] / det;
    } else {
        // Gauss-Jordan in place on a copy, with full pivoting (Numerical Recipes' gaussj
        // without the right-hand sides, which are multiplied in at the end).
        std::copy(a.begin(), a.end(), inverse.begin());
        auto at = [&](std::size_t row, std::size_t column) -> double& {
            return inverse[row * n + column];
        };
        std::vector<std::size_t> pivotRow(n), pivotColumn(n);
        std::vector<bool> used(n, false);
        for (std::size_t step = 0; step < n; ++step) {
            double largest = 0.0;
            std::size_t row = 0, column = 0;
            for (std::size_t j = 0; j < n; ++j) {
                // The exchange below brings each pivot onto the diagonal, so one flag rules out
                // both its row and its column.
                if (used[j])
                    continue;
                for (std::size_t k = 0; k < n; ++k) {
                    if (!used[k] && std::fabs(at(j, k)) > largest) {
                        largest = std::fabs(at(j, k));
                        row = j;
                        column = k;
                    }
                }
            }
            if (largest == 0.0)
                return LINE_FIT_SINGULAR;
            used[column] = true;
            if (row != column) {
                for (std::size_t k = 0; k < n; ++k)
                    std::swap(at(row, k), at(column, k));
            }
            pivotRow[step] = row;
            pivotColumn[step] = column;
            const double pivot = at(column, column);
            // The 1 put here before the division leaves 1 / pivot in place, which is how the
            // inverse grows inside the same storage.
            at(column, column) = 1.0;
            for (std::size_t k = 0; k < n; ++k)
                at(column, k) /= pivot;
            for (std::size_t j = 0; j < n; ++j) {
                if (j == column)
                    continue;
                const double factor = at(j, column);
                at(j, column) = 0.0;
                for (std::size_t k = 0; k < n; ++k)
                    at(j, k) -= at(column, k) * factor;
            }
        }
        // Row exchanges of the matrix are column exchanges of its inverse, undone last to first.
        for (std::size_t step = n; step-- > 0;) {
            if (pivotRow[step] != pivotColumn[step]) {
                for (std::size_t j = 0; j < n; ++j)
                    std::swap(at(j, pivotRow[step]), at(j, pivotColumn[step]));
            }
        }
    }

    // b is read again for each row, so x must not overlap it.
    for (std::size_t i = 0; i < n; ++i)
        x[i] = std::inner_product(b.begin(), b.end(), inverse.begin() + i * n, 0.0);
    return LINE_FIT_OK;
}
