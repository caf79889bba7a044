#pragma once
// The program's one rounding to a whole number. The display-mode colours, the chart transforms
// and the window helpers all round through it, so that a colour or a pixel computed in two
// places never differs by one.

// Nearest whole number, halves away from zero: 2.5 gives 3, -2.5 gives -3, 2.4999 gives 2.
// Exact for every finite double (no representation error enters); a value that rounds to zero
// gives plain zero, never a negative zero. NaN and the infinities come back unchanged.
double RoundHalfAwayFromZero(double value);
