#pragma once
// The tide objects as the program starts them: the tide tables of the year with the user's tide
// data files, the high and low waters of the standard ports, and the tidal diamonds linked to
// those standard ports.

#include <string>
#include <vector>

class CNP159;
class CStandardPortList;
class CTidalDiamond;

// Where the diamonds come from: the built-in table (the simulated-tides start) or the user's
// diamond file, read when the list is still empty.
enum class DiamondSource { BuiltIn, DiamondFile };

// Sets the tables up for `year` (the local year now when 0), adds the ports of the year's tide
// data files, fills the standard ports and links every diamond to its standard port. Returns
// the codes of the standard ports the diamonds name without high and low waters; the loaders'
// messages stay in `tides` and `standardPorts` for the caller to show.
std::vector<std::string> SetUpProgramTides(CNP159& tides, CStandardPortList& standardPorts, CTidalDiamond& diamonds,
                                           DiamondSource source, int year = 0);
