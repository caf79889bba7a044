#pragma once
// The daily astronomical table (angle and factor of M2, S2, K1, O1 at 00:00 UT) and the
// principal moon phases of any year, computed from standard formulas: mean longitudes of the
// moon, sun, lunar perigee and node (Meeus, Astronomical Algorithms, ch. 47), equilibrium
// arguments and nodal corrections (Schureman, SP 98) with each tabulated constituent absorbing
// its neighbours of the same species, and the moon phases of Meeus ch. 49 turned into UT with
// Espenak and Meeus' delta T.
//
// The rows are text in the layout of the tide tables read by CNP159 (whole degrees, factors
// to two decimals; day, month, year, hour, minute), the same text that
// tools/tide-tables/make_tide_tables.py writes for the year.

#include <string>
#include <vector>

// 367 rows "M2 angle, factor, S2 ..., K1 ..., O1 ...": 1 January of `year` to the 367th day.
std::vector<std::string> AstronomicalFactorRows(int year);

// Rows of new moon, first quarter, full moon and last quarter (day, month, year, hour, minute
// UT) from the last new moon before 29 December of the year before (a mean level looked up a
// few days back from 1 January still has its springs) until a row whose last quarter is on or
// after 8 January of the next year: 13 or 14 rows.
std::vector<std::string> MoonPhaseRows(int year);
