/*
 * Holds the one heading reference the program shares and converts headings between it and true.
 * Both directions first go through PassesUnchanged, which settles the headings that need no
 * correction and otherwise supplies the variation. Towards the reference the variation comes off
 * first and the deviation card follows; the way back undoes them in the opposite order. The
 * formatting functions turn a converted heading into text and give a fixed text when there is
 * none.
 */
#include "instruments/HeadingReference.h"

#include <atomic>
#include <cfloat>
#include <cmath>

#include "foundation/AngleText.h"
#include "foundation/ConfigFile.h"
#include "foundation/SettingsSaves.h"
#include "foundation/DateTime.h"
#include "foundation/NumberText.h"
#include "foundation/ProgramGlobals.h"
#include "instruments/DeviationTable.h"
#include "instruments/MagVar.h"

namespace {

// Atomic, so one thread can change the reference while others read it without a lock.
std::atomic<int> g_headingType{kHeadingTrue};

// Indexed by the HeadingType value, so the letters must stay in the order of that enum.
constexpr const char* kReferenceLetters[] = {"T", "M", "C"};

bool IsNoHeading(double heading) { return heading == DBL_MAX || heading == -1.0; }

// Adding one turn first handles small negative values, -3 giving 357. The input must not lie below
// -360, or the result stays negative.
double Wrap360(double degrees) { return std::fmod(degrees + 360.0, 360.0); }

bool HasPosition(const tagXY* position)
{
    return position && position->x != DBL_MAX && position->y != DBL_MAX;
}

// The magnetic variation in degrees (east positive) at the position on the date; 0 without a
// coefficient file; DBL_MAX where it is undefined.
double VariationDegrees(int dayOfYear, int year, const tagXY& position, CMagVar* magVar)
{
    if (!magVar || !magVar->HasModels())
        return 0.0;
    // The latitude goes in before the longitude, so y comes before x.
    const double declination = magVar->GetVariation(dayOfYear, year, position.y, position.x, 0.0);
    // The mark for undefined is tested before scaling: multiplied by about 57.3 it would overflow
    // to infinity and callers would no longer recognise it.
    return declination == DBL_MAX ? DBL_MAX : declination * kDegreesPerRadian;
}

}  // namespace

void SetHeadingType(int reference)
{
    // Set before the file is opened, so the new reference holds even if the file cannot be
    // written.
    g_headingType = reference;
    CConfigFile file;
    if (file.OpenForWrite(kHeadingTypeSettings)) {
        file.WriteInt("Heading Type", reference);
        file.WriteInt("No Dps", 1);
        CloseSettings(file);
    }
}

int GetHeadingType() { return g_headingType; }

std::string GetHeadingReferenceText(int reference, bool withDegreeSign)
{
    // Also keeps the index into the letters within the array.
    if (reference < kHeadingTrue || reference > kHeadingCompass)
        return {};
    std::string text;
    if (withDegreeSign)
        text += kDegreeSign;
    return text + kReferenceLetters[reference];
}

std::string GetHeadingSuffix(bool withDegreeSign)
{
    return GetHeadingReferenceText(GetHeadingType(), withDegreeSign);
}

namespace {

// The steps both directions share: a heading that passes unchanged (none, no position, true
// reference, undefined variation) is returned as `result`; else `variation` is set.
bool PassesUnchanged(int reference, int dayOfYear, int year, const tagXY* position, CMagVar* magVar,
                     double heading, double& result, double& variation)
{
    // Comes before any wrapping, which would turn the mark -1 into a believable 359.
    if (IsNoHeading(heading)) {
        result = heading;
        return true;
    }
    // A reference outside the enum is treated like true.
    if (!HasPosition(position) || (reference != kHeadingMagnetic && reference != kHeadingCompass)) {
        result = Wrap360(heading);
        return true;
    }
    variation = VariationDegrees(dayOfYear, year, *position, magVar);
    // Counts only when the variation is undefined and true is returned; otherwise the caller works
    // out its own result.
    result = DBL_MAX;
    return variation == DBL_MAX;
}

}  // namespace

double ConvertTrueHeadingOn(int reference, int dayOfYear, int year, const tagXY* position,
                            CMagVar* magVar, double trueHeading, const CMagHdgDevnGraph* deviation)
{
    double result = 0.0, variation = 0.0;
    if (PassesUnchanged(reference, dayOfYear, year, position, magVar, trueHeading, result, variation))
        return result;
    // East variation is positive and comes off: true 2 with variation 5 gives -3, which wraps to
    // 357.
    double heading = Wrap360(trueHeading - variation);
    // The card is entered with a magnetic heading, so the variation must be gone already. Without
    // a card the compass heading equals the magnetic one.
    if (reference == kHeadingCompass && deviation)
        heading = deviation->CompassFromMagnetic(heading);
    return Wrap360(heading);
}

double ConvertHeadingToTrueOn(int reference, int dayOfYear, int year, const tagXY* position,
                              CMagVar* magVar, double heading, const CMagHdgDevnGraph* deviation)
{
    double result = 0.0, variation = 0.0;
    if (PassesUnchanged(reference, dayOfYear, year, position, magVar, heading, result, variation))
        return result;
    // The deviation is removed first because the variation applies to a magnetic heading: 357
    // magnetic with variation 5 gives 362, which wraps to 2.
    if (reference == kHeadingCompass && deviation)
        heading = deviation->MagneticFromCompass(heading);
    return Wrap360(heading + variation);
}

double ConvertTrueHeading(const tagXY* position, CMagVar* magVar, double trueHeading,
                          const CMagHdgDevnGraph* deviation)
{
    int year = 0;
    // A statement of its own because it fills in the year, and the order in which the arguments of
    // one call are evaluated is not fixed.
    const int day = GetLocalDayOfYear(&year);
    return ConvertTrueHeadingOn(GetHeadingType(), day, year, position, magVar, trueHeading, deviation);
}

double ConvertHeadingToTrue(const tagXY* position, CMagVar* magVar, double heading,
                            const CMagHdgDevnGraph* deviation)
{
    int year = 0;
    const int day = GetLocalDayOfYear(&year);
    return ConvertHeadingToTrueOn(GetHeadingType(), day, year, position, magVar, heading, deviation);
}

std::string FormatConvertedHeading(double heading, bool withReference)
{
    return FormatConvertedHeadingWith(heading, withReference, withReference ? GetHeadingSuffix(true) : std::string());
}

std::string FormatConvertedHeadingWith(double heading, bool withReference, const std::string& referenceText)
{
    // DBL_MAX is a finite number, so the test for no heading and the one for infinity and NaN are
    // both needed.
    if (IsNoHeading(heading) || !std::isfinite(heading))
        return std::string(kNotAvailableText);
    std::string text = FormatFixedDecimals(Wrap360(heading), 1);
    if (text == "360.0")  // 359.95 and above round up to the full circle
        text = "0.0";
    // Comes after the full circle test, so 359.97 is shown as 00.0 and a heading of 5 as 05.0.
    if (text.size() < 4)
        text.insert(0, 4 - text.size(), '0');
    if (withReference)
        text += " " + referenceText;
    return text;
}

std::string FormatHeading(double trueHeading, const tagXY* position, bool withReference,
                          CMagVar* magVar, const CMagHdgDevnGraph* deviation)
{
    return FormatConvertedHeading(ConvertTrueHeading(position, magVar, trueHeading, deviation),
                                  withReference);
}
