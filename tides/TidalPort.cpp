/*
 * Empties and fills one port's record and compares port codes in a common trimmed form.
 * TrimmedPortNumber produces that form as a view into the caller's text; SamePortNumber compares
 * two such views, and PortNumberKey copies one into a lower-case string for lookups. The two must
 * go on folding the same differences, or codes that compare equal would get different keys.
 */
#include "tides/TidalPort.h"

#include <cfloat>
#include <cstdlib>
#include <cstring>

#include "foundation/TextHelpers.h"

void CTidalPort::Reset()
{
    name.clear();
    code.clear();
    area.clear();
    longitude = latitude = 0.0;
    meanLevel = 0.0;
    m2Phase = m2Amplitude = s2Phase = s2Amplitude = 0.0;
    k1Phase = k1Amplitude = o1Phase = o1Amplitude = 0.0;
    quarterDiurnalPhase = quarterDiurnalCoefficient = 0.0;
    sixthDiurnalPhase = sixthDiurnalCoefficient = 0.0;
    timeOffset = heightOffset = 0.0;
    seasonal = m2Phases = m2Amplitudes = s2Phases = s2Amplitudes = MonthlyTable{};
    meanLevels = MeanLevelTable{};
    coTidal.fill(0);
    // Slots 2, 3, 5 and 6 (counted from 1, eight bytes each) hold "no value" until a
    // "CoTidal.dat" block replaces the whole block.
    const double noValue = DBL_MAX;
    // Must follow the fill with zeros, which would wipe the markers. Slot 2 starts at byte 8 and
    // slot 6 at byte 40 of the 64.
    for (int slot : {2, 3, 5, 6})
        std::memcpy(coTidal.data() + (slot - 1) * 8, &noValue, sizeof noValue);
    // Swapping with an empty temporary releases the memory; clear() may keep the capacity.
    std::vector<TideDataDef>().swap(curve);
}

int PortCodeNumber(const std::string& code)
{
    return std::atoi(code.c_str());
}

namespace {

std::string_view TrimmedPortNumber(std::string_view code)
{
    while (!code.empty() && code.front() == ' ')
        code.remove_prefix(1);
    while (!code.empty() && code.back() == ' ')
        code.remove_suffix(1);
    // Runs after the blanks are gone, since a leading blank would hide the zeros. The last
    // character stays, so "000" becomes "0", not an empty code.
    while (code.size() > 1 && code.front() == '0')
        code.remove_prefix(1);
    return code;
}

}  // namespace

bool SamePortNumber(std::string_view a, std::string_view b)
{
    return EqualsNoCase(TrimmedPortNumber(a), TrimmedPortNumber(b));
}

std::string PortNumberKey(std::string_view code)
{
    std::string key(TrimmedPortNumber(code));
    // Letter case as EqualsNoCase folds it: the ASCII letters only.
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

void CTidalPort::SetConstants(const std::array<double, 13>& v)
{
    // Each phase comes before its amplitude; all are plain doubles, so a swapped pair would still
    // compile.
    meanLevel = v[0];
    m2Phase = v[1];
    m2Amplitude = v[2];
    s2Phase = v[3];
    s2Amplitude = v[4];
    k1Phase = v[5];
    k1Amplitude = v[6];
    o1Phase = v[7];
    o1Amplitude = v[8];
    quarterDiurnalPhase = v[9];
    quarterDiurnalCoefficient = v[10];
    sixthDiurnalPhase = v[11];
    sixthDiurnalCoefficient = v[12];
}
