#pragma once
// The Norwegian NGO 1948 axis coordinates from UTM zones 31-35 (European datum) and back,
// by the complex polynomials of the Norwegian mapping authority.

// Axis label "NGO (Axis I)" .. "NGO (Axis VII)" of axes 1-7; null for any other index.
const char* NgoAxisLabel(int axis);

// UTM easting and northing of the zone to the NGO axis coordinates. The axis is chosen from
// the position in zones 31 and 32 and kept as given in the zones further east. The first
// output (x) is the NGO x, the second (y) the NGO y. False when the axis has no coefficients
// or the iteration does not reach 1 cm within its rounds.
bool UtmToNgoAxis(int zone, double& x, double& y, int& axis, double utmEasting, double utmNorthing);

// NGO axis coordinates back to UTM. False for an axis without coefficients.
bool NgoAxisToUtm(int axis, double& utmEasting, double& utmNorthing, double x, double y);
