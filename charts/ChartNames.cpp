/*
 * Derives folder names, file paths, comparison keys and display names from chart numbers by
 * cutting at the separators '+', '-' and '_' and swapping characters. GetChartSetFolderName
 * supplies the set part for both the .GTX path and the picture key. LocateChartGtxFile builds on
 * that path and looks for a file whose name may differ in letter case.
 */
#include "charts/ChartNames.h"

#include "foundation/DataFolders.h"
#include "platform/Files.h"

namespace {

// Text before the last occurrence of `c`, or nullptr-like "not found" through the flag.
bool BeforeLast(const std::string& text, char c, std::string& before)
{
    const auto at = text.rfind(c);
    // The output is left untouched when the character is absent, so callers must test the result
    // before using it.
    if (at == std::string::npos) return false;
    before = text.substr(0, at);
    return true;
}

std::string AfterLast(const std::string& text, char c)
{
    // Without the character, rfind gives npos and adding 1 wraps to 0, so the whole text comes
    // back.
    return text.substr(text.rfind(c) + 1);
}

void UpperCaseAscii(std::string& text)
{
    // The program's texts are Windows-1252; upper-casing touches only a-z, as the "C" locale
    // does, so names match those in files written by earlier versions whatever the locale.
    for (char& ch : text)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
}

void ReplaceAll(std::string& text, char from, char to)
{
    for (char& ch : text)
        if (ch == from) ch = to;
}

}  // namespace

// The separators are tried in a fixed order and the first kind found decides. With '-', up to two
// trailing parts are dropped: "1234-2" and "1234-5-2" both give "1234", while "12-34-5-6" gives
// "12-34". A '+' or '_' drops just one part.
std::string GetChartSetFolderName(const std::string& chartNumber)
{
    std::string before;
    if (BeforeLast(chartNumber, '+', before)) return before;
    if (BeforeLast(chartNumber, '-', before)) {
        std::string again;
        return BeforeLast(before, '-', again) ? again : before;
    }
    if (BeforeLast(chartNumber, '_', before)) return before;
    return chartNumber;
}

std::string GetChartGtxPath(const std::string& chartsFolder, const std::string& chartNumber)
{
    // The set is cut out before '.' becomes '+', or the new '+' would be taken for a separator.
    // Only the folder is altered this way: "12.5 a-1" goes into folder "12+5_A" but keeps its own
    // spelling as file name. The charts folder must end with a slash, as none is added.
    std::string set = GetChartSetFolderName(chartNumber);
    ReplaceAll(set, '.', '+');
    ReplaceAll(set, ' ', '_');
    UpperCaseAscii(set);
    return chartsFolder + platform::SafeFileNameComponent(set) + "/" +
           platform::SafeFileNameComponent(chartNumber) + ".GTX";
}

std::string GetChartGtxPath(const std::string& chartNumber)
{
    return GetChartGtxPath(GetChartsFolder(), chartNumber);
}

std::string LocateChartGtxFile(const std::string& chartsFolder, const std::string& chartNumber)
{
    const std::string path = GetChartGtxPath(chartsFolder, chartNumber);
    if (auto found = platform::FindIgnoringCase(path)) return *found;
    // With no match the computed path is returned, so the result alone does not show that the file
    // exists.
    return path;
}

std::string MakeChartSetKey(const std::string& text)
{
    std::string key = text;
    ReplaceAll(key, '.', '+');
    // Underscores must be replaced before spaces turn into underscores, or both would end as '-'.
    // "12_3 a.b" gives "12-3_A+B".
    ReplaceAll(key, '_', '-');
    ReplaceAll(key, ' ', '_');
    UpperCaseAscii(key);
    return key;
}

// For code letter 'I' only '_' separates the panel and the number gets no prefix. Otherwise a
// leading digit brings the prefix "ZQ" and '-' is tried before '_': "1234-2" gives "ZQ1234" with
// suffix "B", "1234-12" keeps "12" as it is, and "1234-5_6" gives suffix "5_6".
std::string SplitChartName(char codeLetter, const std::string& chartNumber, std::string& panelSuffix)
{
    panelSuffix.clear();
    std::string display;
    if (codeLetter == 'I') {
        if (BeforeLast(chartNumber, '_', display)) {
            panelSuffix = AfterLast(chartNumber, '_');
            return display;
        }
        return chartNumber;
    }

    std::string w = chartNumber;
    if (!w.empty() && w[0] >= '0' && w[0] <= '9') w = "ZQ" + w;

    if (BeforeLast(w, '-', display)) {
        const std::string t = AfterLast(w, '-');
        if (t.size() == 1) {
            const char c = t[0];
            if (c == '0')
                ;  // panel 0 is the main chart: no suffix
            else if (c >= '1' && c <= '9')
                panelSuffix = std::string(1, static_cast<char>(c + 16));  // '1' -> 'A' ... '9' -> 'I'
            else
                panelSuffix = t;
        } else {
            panelSuffix = t;
        }
        return display;
    }
    if (BeforeLast(w, '_', display)) {
        panelSuffix = AfterLast(w, '_');
        return display;
    }
    return w;
}

std::string GetPathTitle(const std::string& path)
{
    const auto slash = path.find_last_of("\\/");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = name.rfind('.');
    // A dot in first place does not start an extension, so ".GTX" stays whole; "a.b.GTX" loses
    // only its last part.
    if (dot != std::string::npos && dot > 0) return name.substr(0, dot);
    return name;
}

// Leading zeros are dropped from the set name, so "0045-2" and "45" share the key "45". A set of
// zeros only, or an empty one, gives an empty key.
std::string MakePictureChartKey(const std::string& chartNumber)
{
    const std::string set = GetChartSetFolderName(chartNumber);
    const auto first = set.find_first_not_of('0');
    return first == std::string::npos ? std::string() : set.substr(first);
}
