/*
 * Turns country names and two-letter codes into positions in the flag bitmaps, and positions back
 * into names. A code is first looked up in the code table, and the name found there then goes
 * through the same name search that callers can use directly. Index 0 doubles as "Unknown" and as
 * the answer for anything not found, so the lookups have no separate failure value. Both tables
 * are constant, so calls share no changing state and may come in any order.
 */
#include "foundation/CountryFlags.h"

#include <array>
#include <utility>

namespace {

// The order is that of the pictures in the flag bitmaps. The spellings are the program's own.
constexpr std::array<const char*, kFlagCountryCount> kFlagCountries = {
    "Unknown", "United Kingdom", "England", "Scotland", "Wales", "Northern Ireland", "Ireland",
    "Red Ensign", "Blue Ensign", "Isle of Man", "Faeroe Islands", "Iceland", "Norway", "Russia",
    "Denmark", "Germany", "Netherlands", "Belgium", "France", "Channel Islands", "Spain",
    "Portugal", "Gibraltar", "Italy", "Greece", "Finland", "Sweden", "Croatia", "Turkey",
    "Poland", "Malta", "Estonia", "Bulgaria", "Cyprus", "Ukraine", "Morocco", "Egypt", "Israel",
    "Azores", "Canaries", "Bermuda", "Canada", "Greenland", "United States of America",
    "Antilles", "Argentina", "Chile", "Uruguay", "Venezuela", "Peru", "Namibia", "South Africa",
    "India", "Mauritius", "Bahrain", "Iran", "Iraq", "Oman", "Pakistan", "Qatar",
    "Saudia Arabia", "China", "Hong Kong", "Indonesia", "Japan", "Malaysia", "Singapore",
    "South Korea", "Taiwan", "Thailand", "Vietnam", "Alaska", "Hawaii", "Puerto Rico", "Guam",
    "Honduras", "Bahamas", "Latvia", "Liberia", "Panama", "Australia", "Antigua",
    "New Zealand", "Brazil", "Swizerland", "Austria", "Yugoslavia", "Lithuania", "Romania",
    "Barbados", "St Vincent & Grenada", "Costa Rica", "Ecuador", "Somalia", "Austro-Hungary",
    "Viking", "Genoa",
};

// ISO 3166 two-letter codes and country names, 158 of them. Only names equal to a flag
// country's name lead to a flag; the others are the ISO names and lead to none.
constexpr std::pair<const char*, const char*> kCountryCodes[] = {
    {"AD", "Andorra"}, {"AE", "United Arab Emirates"}, {"AF", "Afghanistan"},
    {"AG", "Antigua and Barbuda"}, {"AL", "Albania"}, {"AM", "Armenia"}, {"AO", "Angola"},
    {"AR", "Argentina"}, {"AT", "Austria"}, {"AU", "Australia"}, {"AZ", "Azerbaijan"},
    {"BA", "Bosnia and Herzegovina"}, {"BB", "Barbados"}, {"BD", "Bangladesh"},
    {"BE", "Belgium"}, {"BG", "Bulgaria"}, {"BH", "Bahrain"}, {"BJ", "Benin"},
    {"BN", "Brunei Darussalam"}, {"BO", "Bolivia"}, {"BR", "Brazil"}, {"BS", "Bahamas"},
    {"BY", "Belarus"}, {"BZ", "Belize"}, {"CA", "Canada"},
    {"CD", "Congo, the Democratic Republic of the"}, {"CG", "Congo"}, {"CH", "Switzerland"},
    {"CI", "Cote d'Ivoire"}, {"CL", "Chile"}, {"CM", "Cameroon"}, {"CN", "China"},
    {"CO", "Colombia"}, {"CU", "Cuba"}, {"CV", "Cape Verde"}, {"CY", "Cyprus"},
    {"CZ", "Czech Republic"}, {"DE", "Germany"}, {"DJ", "Djibouti"}, {"DK", "Denmark"},
    {"DM", "Dominica"}, {"DO", "Dominican Republic"}, {"DZ", "Algeria"}, {"EC", "Ecuador"},
    {"EE", "Estonia"}, {"EG", "Egypt"}, {"ER", "Eritrea"}, {"ES", "Spain"}, {"ET", "Ethiopia"},
    {"FI", "Finland"}, {"FJ", "Fiji"}, {"FO", "Faeroe Islands"}, {"FR", "France"},
    {"GA", "Gabon"}, {"GB", "United Kingdom"}, {"GD", "Grenada"}, {"GE", "Georgia"},
    {"GH", "Ghana"}, {"GM", "Gambia"}, {"GN", "Guinea"}, {"GQ", "Equatorial Guinea"},
    {"GR", "Greece"}, {"GT", "Guatemala"}, {"GW", "Guinea-Bissau"}, {"GY", "Guyana"},
    {"HN", "Honduras"}, {"HR", "Croatia"}, {"HT", "Haiti"}, {"HU", "Hungary"},
    {"ID", "Indonesia"}, {"IE", "Ireland"}, {"IL", "Israel"}, {"IM", "Isle of Man"},
    {"IN", "India"}, {"IQ", "Iraq"}, {"IR", "Iran"}, {"IS", "Iceland"}, {"IT", "Italy"},
    {"JM", "Jamaica"}, {"JO", "Jordan"}, {"JP", "Japan"}, {"KE", "Kenya"}, {"KH", "Cambodia"},
    {"KI", "Kiribati"}, {"KM", "Comoros"}, {"KN", "Saint Kitts and Nevis"},
    {"KP", "Korea, Democratic People's Republic of"}, {"KR", "Korea, Republic of"},
    {"KW", "Kuwait"}, {"KZ", "Kazakhstan"}, {"LB", "Lebanon"}, {"LC", "Saint Lucia"},
    {"LK", "Sri Lanka"}, {"LR", "Liberia"}, {"LT", "Lithuania"}, {"LU", "Luxembourg"},
    {"LV", "Latvia"}, {"LY", "Libyan Arab Jamahiriya"}, {"MA", "Morocco"}, {"MC", "Monaco"},
    {"MD", "Moldova, Republic of"}, {"MG", "Madagascar"},
    {"MH", "Marshall Islands"}, {"MM", "Myanmar"}, {"MR", "Mauritania"}, {"MT", "Malta"},
    {"MU", "Mauritius"}, {"MV", "Maldives"}, {"MX", "Mexico"}, {"MY", "Malaysia"},
    {"MZ", "Mozambique"}, {"NA", "Namibia"}, {"NG", "Nigeria"}, {"NI", "Nicaragua"},
    {"NL", "Netherlands"}, {"NO", "Norway"}, {"NZ", "New Zealand"}, {"OM", "Oman"},
    {"PA", "Panama"}, {"PE", "Peru"}, {"PG", "Papua New Guinea"}, {"PH", "Philippines"},
    {"PK", "Pakistan"}, {"PL", "Poland"}, {"PT", "Portugal"}, {"QA", "Qatar"},
    {"RO", "Romania"}, {"RU", "Russian Federation"}, {"SA", "Saudi Arabia"},
    {"SC", "Seychelles"}, {"SD", "Sudan"}, {"SE", "Sweden"}, {"SG", "Singapore"},
    {"SI", "Slovenia"}, {"SK", "Slovakia"}, {"SL", "Sierra Leone"}, {"SN", "Senegal"},
    {"SO", "Somalia"}, {"SR", "Suriname"}, {"SV", "El Salvador"},
    {"SY", "Syrian Arab Republic"}, {"TH", "Thailand"}, {"TN", "Tunisia"}, {"TO", "Tonga"},
    {"TR", "Turkey"}, {"TT", "Trinidad and Tobago"}, {"TV", "Tuvalu"},
    {"TW", "Taiwan, Province of China"}, {"TZ", "Tanzania, United Republic of"},
    {"UA", "Ukraine"}, {"US", "United States of America"}, {"UY", "Uruguay"},
    {"VC", "Saint Vincent and the Grenadines"}, {"VE", "Venezuela"}, {"VN", "Vietnam"},
    {"VU", "Vanuatu"}, {"WS", "Samoa"}, {"YE", "Yemen"},
};
// Adding or removing a code means changing this number too, or the build stops here.
static_assert(std::size(kCountryCodes) == 158);

// Folds only A to Z and returns other bytes unchanged, so the result does not depend on the locale
// and accented letters match only themselves.
constexpr char FoldCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compares whole names, never prefixes: "Ireland" does not match "Northern Ireland". The length
// check comes first because the loop uses one index for both strings.
bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i]))
            return false;
    return true;
}

// Brings a caller's code to the capitals in which the code table is written, so that the table
// side needs no folding.
constexpr char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

// The result points to a string literal, so it stays valid for the whole run and must not be
// freed. Index 0 gives "Unknown"; a negative index, or one equal to the count or above it, gives
// null, which the caller has to check.
const char* GetFlagCountryName(int index)
{
    return index >= 0 && index < kFlagCountryCount ? kFlagCountries[index] : nullptr;
}

// Searches in bitmap order and ignores ASCII case: "norway" gives 12. Blanks are not trimmed, so a
// name with a trailing space gives 0.
int GetCountryIndex(std::string_view name)
{
    if (name.empty())
        return 0;
    // Starts at 1 because entry 0 is the "not found" answer anyway: "Unknown" runs through the
    // loop unmatched and still gives 0. Each entry must hold a name, since a null pointer cannot
    // be made into a string_view; the count therefore has to agree with the list.
    for (int i = 1; i < kFlagCountryCount; ++i)
        if (EqualNoCase(name, kFlagCountries[i]))
            return i;
    return 0;
}

// Looks only at the first two characters, so "de" and "DEU" both become "DE", then "Germany", then
// index 15. The length check guards the two reads of the code below.
int GetCountryIndexFromCode(std::string_view code)
{
    if (code.size() < 2)
        return 0;
    const char key[2] = {Upper(code[0]), Upper(code[1])};
    // The first matching code settles the answer, even when its country has no flag: "AD" leads to
    // "Andorra", which is not among the flag names, so the result is 0. The name is passed on
    // instead of a stored index, so the flag list can be reordered without touching the code
    // table, but renaming a flag country can cut its code off from its flag.
    for (const auto& [iso, name] : kCountryCodes)
        if (iso[0] == key[0] && iso[1] == key[1])
            return GetCountryIndex(name);
    return 0;
}
