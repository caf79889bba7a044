#pragma once
// Running statistics of a series of values (the NADCON reader keeps them for its grid values).

struct RunningStatsDef {
    int started = 0;  // 1 once the first value has been added
    int count = 0;
    double mean = 0.0;
    double spread = 0.0;  // sample standard deviation, from the second value on
    double sum = 0.0;
    double sumOfSquares = 0.0;
    double minimum = 0.0;
    double maximum = 0.0;
};

// Adds a value and returns the new count. A record not started (or with count 0) starts
// afresh with this value.
// The spread is the sample standard deviation sqrt((sum of squares - count mean^2) /
// (count - 1)), never NaN: rounding that would make the radicand negative gives 0. Taken from
// the running sums, it keeps about 16 - 2 log10(|mean| / spread) significant digits.
int UpdateRunningStats(double value, RunningStatsDef& stats);
