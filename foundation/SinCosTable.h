#pragma once
// Sines and cosines of whole degrees, read by the vessel and target symbol drawing, which
// turns its outlines by the heading rounded to a degree.

#include <array>

class CSinCosTable {
public:
    // The table is filled on construction; Build fills it again (harmless).
    CSinCosTable() { Build(); }

    void Build();

    // Any whole number of degrees, negative or beyond a turn, taken modulo 360.
    double Sin(long long degrees) const { return sines[Index(degrees)]; }
    double Cos(long long degrees) const { return cosines[Index(degrees)]; }

    // Entry i holds the sine (cosine) of i degrees (i x 0.017453292519943 radians).
    std::array<double, 360> sines{};
    std::array<double, 360> cosines{};

private:
    static int Index(long long degrees);
};
