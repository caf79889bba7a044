#pragma once
// The heading reference of the whole program and the conversions every heading display uses.
//
// Headings, courses and bearings are held as true and shown in the user's reference: true,
// magnetic (true minus the magnetic variation at the position today) or compass (magnetic
// turned by the vessel's deviation card). A heading of -1 or DBL_MAX means "none" and passes
// through unchanged. Without a position (or one holding DBL_MAX) nothing is applied; without
// a coefficient file no variation is applied. Where the variation is undefined (at the
// geographic poles) a magnetic or compass heading does not exist and DBL_MAX is returned.

#include <string>

#include "foundation/XY.h"

class CMagVar;
class CMagHdgDevnGraph;

enum HeadingType { kHeadingTrue = 0, kHeadingMagnetic = 1, kHeadingCompass = 2 };

// The settings file SetHeadingType writes (for the outside libraries; never read back).
inline constexpr const char* kHeadingTypeSettings = "HEADING TYPE";

// Sets the reference of the whole program (0 at start) and writes "HEADING TYPE".
void SetHeadingType(int reference);
int GetHeadingType();

// "T", "M" or "C" (empty for another value), after the degree sign when asked.
std::string GetHeadingReferenceText(int reference, bool withDegreeSign);
// The text of the current reference.
std::string GetHeadingSuffix(bool withDegreeSign);

// A true heading in degrees turned into the current reference, 0 <= h < 360, at the position
// (x longitude, y latitude in radians; may be null) on today's local date. The magnetic
// variation comes from `magVar`, the deviation from `deviation`; either may be null.
double ConvertTrueHeading(const tagXY* position, CMagVar* magVar, double trueHeading,
                          const CMagHdgDevnGraph* deviation);
// The reverse: a heading in the current reference (as typed by the user) turned into true.
double ConvertHeadingToTrue(const tagXY* position, CMagVar* magVar, double heading,
                            const CMagHdgDevnGraph* deviation);

// The same with the reference and date given.
double ConvertTrueHeadingOn(int reference, int dayOfYear, int year, const tagXY* position,
                            CMagVar* magVar, double trueHeading, const CMagHdgDevnGraph* deviation);
double ConvertHeadingToTrueOn(int reference, int dayOfYear, int year, const tagXY* position,
                              CMagVar* magVar, double heading, const CMagHdgDevnGraph* deviation);

// The converted heading with one decimal in at least four characters ("05.0", "095.5"), and
// with a blank, the degree sign and the reference letter when asked; "n/a" for none. A
// heading that rounds to 360.0 is shown as 00.0.
std::string FormatHeading(double trueHeading, const tagXY* position, bool withReference,
                          CMagVar* magVar, const CMagHdgDevnGraph* deviation);
// The text of a heading already in the current reference.
std::string FormatConvertedHeading(double heading, bool withReference);
// The same with the reference's text given (GetHeadingReferenceText), for many headings in one
// reference.
std::string FormatConvertedHeadingWith(double heading, bool withReference, const std::string& referenceText);
