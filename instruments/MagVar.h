#pragma once
// Magnetic variation (declination) and the other elements of the earth's field at a position
// and date, from the newest IGRF coefficient file in the data folder "MyData/Magnetic
// Variation" ("IGRF*.COF"; newest = the largest number after the first four characters of
// the title, e.g. IGRF13 over IGRF12).
//
// A date is served by the first model whose latest valid year lies beyond it (else the last
// model): a model with a secular variation is extrapolated from its epoch, one without is
// interpolated towards the next model. The field is evaluated at the date and a year later;
// the difference gives the annual changes. See MagneticSynthesis.h for the method and its
// accuracy.
//
// Not thread-safe: an evaluation keeps its results in the object. The main frame owns one and
// lends it to the dialogs that show the variation.

#include <string>
#include <vector>

#include "instruments/MagneticModel.h"

class CMagVar {
public:
    // The settings file of the three values handed on to the vessel dialogs.
    static constexpr const char* kSettingsName = "Magnetic Variation";
    static constexpr const char* kFolderName = "Magnetic Variation";

    // Indexes of m_annualChange.
    enum AnnualChange { kDeclinationChange, kInclinationChange, kHorizontalChange, kNorthChange,
                        kEastChange, kVerticalChange, kTotalChange, kAnnualChanges };

    CMagVar();
    ~CMagVar();

    // 1 when models are loaded already or could be loaded (the settings are then read too);
    // else LoadModel's result (0).
    int Initialise();

    // Reads the newest coefficient file of the data folder: 1 when it gave at least one model,
    // else 0 with no models (a missing file, an empty one, or a damaged one: see
    // GetLoadError). The previous models are freed first.
    int LoadModel();
    // The same for a given file (tools, tests).
    int LoadModelFile(const std::string& path);

    // The path of the newest "IGRF*.COF" of the data folder (created when missing); false when
    // there is none.
    static bool FindModelFile(std::string& path);

    // Declination in radians (east positive) at a geodetic WGS 84 latitude and longitude in
    // radians and altitude in kilometres on a day of year (1-366) of a year; DBL_MAX where it
    // is undefined (at the geographic poles, and where the horizontal field vanishes). Every
    // element and annual change is updated. Without models nothing is computed and the
    // previous declination is returned (0 at start).
    double GetVariation(int dayOfYear, int year, double latitude, double longitude, double altitudeKm);

    void FreeModels();

    bool HasModels() const { return !m_models.empty(); }
    // Why the last load failed when a file was found but could not be read; empty otherwise.
    const std::string& GetLoadError() const { return m_loadError; }

    // Results of the last evaluation.
    double m_declination = 0.0;          // radians; DBL_MAX when undefined
    double m_inclination = 0.0;          // radians; DBL_MAX when undefined
    double m_totalIntensity = 0.0;       // F, nT
    double m_horizontalIntensity = 0.0;  // H, nT
    double m_x = 0.0;                    // north, nT
    double m_y = 0.0;                    // east, nT
    double m_z = 0.0;                    // down, nT
    // Per year: declination and inclination in radians (DBL_MAX when either end is undefined),
    // the intensities in nT.
    double m_annualChange[kAnnualChanges] = {};

    std::vector<MagneticModel> m_models;  // in file order
    std::string m_modelName;              // base name of the coefficient file, e.g. IGRF13

    // The settings "Magnetic Variation", kept for the dialogs that receive this object.
    double m_value1 = 0.0;
    double m_value2 = 0.0;
    double m_value3 = 0.0;

private:
    void ReadSettings();

    std::string m_loadError;
    // The coefficients of the date and of a year later, kept while the date stays the same.
    MagneticCoefficients m_working[2];
    int m_workingModel = -1;
    double m_workingDate = 0.0;
};
