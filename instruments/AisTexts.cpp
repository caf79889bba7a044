/*
 * Turns numeric AIS codes into display texts. Status, position-fixing and aid codes index a table
 * directly, while a ship type is split into tens and unit: the thirties and fifties have tables,
 * the other groups a text composed from both digits. A code outside its range gives an empty
 * string, which the target record uses for a missing value. The functions keep no state and can be
 * called in any order.
 */
#include "instruments/AisTexts.h"

#include <iterator>
#include <string_view>

namespace {

// N is deduced from the array, so the bound follows the table when entries are added. The sign is
// tested before the cast, which would turn -1 into a huge index.
template <std::size_t N>
std::string FromTable(const std::string_view (&table)[N], int code)
{
    return code >= 0 && static_cast<std::size_t>(code) < N ? std::string(table[code]) : std::string();
}

// The order is the code. CAisTarget::SetStatus has 5 and 7 written out for its flags, so moving
// those entries means changing it as well.
constexpr std::string_view kStatus[] = {
    "Underway", "At Anchor", "Not Under Command", "Restricted Manoeuvrability", "Constrained by Draught",
    "Moored", "Aground", "Engaged in Fishing", "Underway Sailing", "Reserved", "Reserved", "n/a", "n/a",
    "n/a", "n/a", "Default",
};

constexpr std::string_view kEpfd[] = {
    "n/a", "GPS", "GLONASS", "GPS + GLONASS", "Loran-C", "Chayka", "INS", "Surveyed", "Galileo",
    "9", "10", "11", "12", "13", "14", "15",
};

// This table and the next are indexed by the unit without a bound check, so both must keep ten
// entries.
constexpr std::string_view kShipTypes30[] = {
    "Fishing Vessel", "Towing", "Towing and length of tow exceeds 200m or breadth exceeds 25m",
    "Engaged in dredging or underwater operations", "Engaged in Diving  Operations",
    "Engaged in Military Operations", "Sailing", "Pleasure Craft", "Reserved (8)", "Reserved (9)",
};

constexpr std::string_view kShipTypes50[] = {
    "Pilot Vessel", "Search and Rescue Vessel", "Tug", "Port Tender",
    "Vessel With Anti-pollution facilitites or equipment", "Law Enforcement Vessel", "Local Vessel (6)",
    "Local Vessel (7)", "Medical Transport", "Ship according to Resolution No 18",
};

constexpr std::string_view kAidTypes[] = {
    "n/a",
    "Reference point",
    "RACON (radar transponder marking a navigation hazard)",
    "Fixed structure off shore (such as oil platforms or wind farms)",
    "rigs. (Note: This code should identify an obstruction that is fitted with an Aid-to-Navigation AIS "
    "station.)",
    "Spare - Reserved for future use",
    "Light (without sectors)",
    "Light (with sectors)",
    "Leading Light Front",
    "Leading Light Rear",
    "Beacon (Cardinal North)",
    "Beacon (Cardinal East)",
    "Beacon (Cardinal South)",
    "Beacon (Cardinal West)",
    "Beacon (Port hand)",
    "Beacon (Starboard hand)",
    "Beacon (Preferred Channel port hand)",
    "Beacon (Preferred Channel starboard hand)",
    "Beacon (Isolated danger)",
    "Beacon (Safe water)",
    "Beacon (Special mark)",
    "Cardinal Mark (North)",
    "Cardinal Mark (East)",
    "Cardinal Mark (South)",
    "Cardinal Mark (West)",
    "Port hand Mark",
    "Starboard hand Mark",
    "Preferred Channel (Port hand)",
    "Preferred Channel (Starboard hand)",
    "Isolated danger",
    "Safe Water",
    "Special Mark",
};

}  // namespace

std::string GetAisStatusText(int status)
{
    return FromTable(kStatus, status);
}

std::string GetAisEpfdText(int epfd)
{
    return FromTable(kEpfd, epfd);
}

std::string GetAisAidTypeText(int aidType)
{
    return FromTable(kAidTypes, aidType);
}

std::string GetAisShipTypeText(int shipType)
{
    // Leaves tens of 2 to 9 and units of 0 to 9, on which the lookups below depend.
    if (shipType < 20 || shipType > 99)
        return {};
    const int tens = shipType / 10;
    const int unit = shipType % 10;
    if (tens == 3)
        return std::string(kShipTypes30[unit]);
    if (tens == 5)
        return std::string(kShipTypes50[unit]);
    std::string base;
    switch (tens) {
    case 2: base = "Wing in ground (WIG)"; break;
    case 4: base = "High Speed Craft (HSC)"; break;
    case 6: base = "Passenger"; break;
    case 7: base = "Cargo"; break;
    case 8: base = "Tanker"; break;
    default: base = "Other"; break;
    }
    if (unit == 0)
        return base;
    if (unit <= 4) {
        // The wording differs by group: 72 gives "Cargo - Hazardous Category B", but 42 gives
        // "High Speed Craft (HSC) Hazardous Category B".
        const bool noHyphen = tens == 2 || tens == 4;
        return base + (noHyphen ? " Hazardous Category " : " - Hazardous Category ") +
               static_cast<char>('A' + unit - 1);
    }
    // Units 5 to 9 show as their digit: 79 gives "Cargo (9)".
    return base + " (" + static_cast<char>('0' + unit) + ")";
}

bool IsAisHazardousShipType(int shipType)
{
    const int tens = shipType / 10;
    const int unit = shipType % 10;
    // Matches the types that GetAisShipTypeText labels A to D. The thirties and fifties are left
    // out because their units name an activity or service. The upper limit is needed as `tens >=
    // 6` alone would accept 101.
    return (tens == 2 || tens == 4 || tens >= 6) && shipType <= 99 && unit >= 1 && unit <= 4;
}
