#pragma once
// The models of a geomagnetic coefficient file (".COF", the 80-column layout of the IGRF
// coefficient files) and the coefficients of one date taken from them.
//
// A file holds one model per epoch. Each starts with a header line of exactly 80 characters
// that begins with three blanks:
//   name, epoch, main-field degree, secular-variation degree, a third degree,
//   earliest year, latest year, lowest altitude (km), highest altitude (km)
// followed by one line per coefficient, n = 1 up to the larger of the two degrees and for each
// n, m = 0 to n:
//   n, m, g, h, g secular variation, h secular variation, an 8-character label, line number.
// Lines that are not 80 characters long or do not begin with three blanks are skipped between
// models. Numbers are read in the "C" locale whatever the user's locale.

#include <string>
#include <string_view>
#include <vector>

// The highest degree a model may have; the IGRF stops at 13.
inline constexpr int kMaxMagneticDegree = 13;

// Gauss coefficients (nT, or nT per year for a secular variation) of degrees 1..degree,
// indexed by MagneticCoefficientIndex(n, m). h of order 0 is 0.
struct MagneticCoefficients {
    int degree = 0;
    std::vector<double> g;
    std::vector<double> h;

    // Resizes to `degree`, every coefficient 0.
    void Reset(int newDegree);
};

inline constexpr int MagneticCoefficientIndex(int n, int m) { return n * (n + 1) / 2 + m; }
inline constexpr int MagneticCoefficientCount(int degree) { return (degree + 1) * (degree + 2) / 2; }

// One model (epoch) of a coefficient file.
struct MagneticModel {
    std::string name;  // 15 characters at most
    double epoch = 0.0;
    int mainDegree = 0;
    int secularDegree = 0;
    int thirdDegree = 0;
    double earliestYear = 0.0;
    double latestYear = 0.0;
    double lowestAltitude = 0.0;
    double highestAltitude = 0.0;
    // The file's g and h to the main-field degree, and their secular variations to the
    // secular-variation degree.
    MagneticCoefficients mainField;
    MagneticCoefficients secularVariation;
};

// The result of reading a coefficient file. `error` is empty when the text was read; else it
// says which line is damaged and `models` is empty: a file that is damaged anywhere is not
// trusted at all, since a wrong field is worse than none.
struct MagneticModelFile {
    std::vector<MagneticModel> models;
    std::string error;
};

MagneticModelFile ReadMagneticModels(std::string_view text);

// The model that serves a decimal year: the first whose latest valid year is greater than the
// date, else the last. -1 for an empty list.
int SelectMagneticModel(const std::vector<MagneticModel>& models, double date);

// The coefficients of `date` from model `index`, to the larger of the degrees involved:
//  - a model with a secular variation: its main field extrapolated linearly from its epoch;
//  - otherwise the main fields of this model and the next, interpolated linearly between the
//    two models' earliest valid years (coefficients missing in one model count as 0);
//  - the last model without a secular variation has no next model to move towards: its
//    field holds unchanged.
void MagneticCoefficientsAt(const std::vector<MagneticModel>& models, int index, double date,
                            MagneticCoefficients& out);
