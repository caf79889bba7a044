/*
 * Builds the message text for the magnetic variation at a position and shows it with today's date.
 * The text function takes the date as arguments, so it gives its result without reading the clock.
 */
#include "outside/declinor/Declinor.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "foundation/DateTime.h"
#include "instruments/MagVar.h"
#include "outside/notifex/Notifex.h"

namespace {

std::string Degrees(double radians)
{
    // DBL_MAX stands for no value and must be caught before the conversion below.
    if (radians == DBL_MAX) return "not available";
    const double degrees = radians * 180.0 / 3.14159265358979323846;
    char text[48];
    // The sign becomes the letter: -0.0215 radians is -1.23 degrees and reads 1.23 with W. The
    // \xB0 byte is the degree sign in Windows-1252.
    std::snprintf(text, sizeof text, "%.2f\xB0 %c", std::fabs(degrees), degrees < 0 ? 'W' : 'E');
    return text;
}

}  // namespace

std::string MagVarAtLocationText(CMagVar& magVar, const tagXY& position, int dayOfYear, int year,
                                 const std::string& positionText)
{
    std::string text = positionText + "\n";
    if (!magVar.HasModels()) return text + "Magnetic Variation: not available";
    // The position holds longitude in x and latitude in y, both in radians, and latitude is passed
    // first.
    const double declination = magVar.GetVariation(dayOfYear, year, position.y, position.x, 0.0);
    text += "Magnetic Variation: " + Degrees(declination);
    text += "\nAnnual Change: " + Degrees(magVar.m_annualChange[CMagVar::kDeclinationChange]);
    if (!magVar.m_modelName.empty()) text += "\nModel: " + magVar.m_modelName;
    return text;
}

void ShowMagVarAtLocation(CMagVar& magVar, const tagXY& position, const std::string& positionText, QWidget* parent)
{
    int year = 0;
    const int day = GetLocalDayOfYear(&year);
    UserMessage(MagVarAtLocationText(magVar, position, day, year, positionText), parent, notifex::kWarningStyle);
}
