#pragma once
// Synthetic ARCS data sets for tests and benchmarks, in the layouts the catalogue load reads:
// the pointer file, the catalogue with record and vertex lines, chart headers and file sets.
// Real ARCS data is not available to this project; these sets stand in for it.

#include "libs/duzoduzoz/ArcsCatalogue.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace duzoduzoz::testset {

namespace fs = std::filesystem;

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

struct Chart {
    std::string number;  // 8 characters in the record
    std::string date;    // ddmmyyyy
    std::string title;
    std::vector<std::pair<double, double>> outline;  // latitude, longitude in degrees
    int panels = 0;
    bool header = true;
    bool fileSet = true;
    bool chr = false;  // writes the CHR file, dated noon local time of `date`
};

inline std::string Pad(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    return text;
}

inline std::string Vertex(double lat, double lon)
{
    auto part = [](double value, int degreeDigits) {
        const char sign = value < 0 ? '-' : '+';
        const double a = std::fabs(value);
        const int degrees = static_cast<int>(a);
        const double minutes = (a - degrees) * 60;
        const int whole = static_cast<int>(minutes);
        const int thousandths = static_cast<int>(std::lround((minutes - whole) * 1000));
        char text[16];
        std::snprintf(text, sizeof text, "%c%0*d%02d%03d", sign, degreeDigits, degrees, whole, thousandths);
        return std::string(text);
    };
    return part(lat, 2) + part(lon, 3);
}

// A synthetic ARCS set in the layouts the library reads: pointer file, catalogue, headers and
// file sets. `pointerOverride` replaces the offsets of the pointer file when given.
struct ArcsSetWriter {
    std::string root;  // ends with '/'

    void Write(const std::vector<Chart>& charts, const std::vector<long>& pointerOverride = {})
    {
        std::string catalogue, pointers;
        for (std::size_t i = 0; i < charts.size(); ++i) {
            const Chart& c = charts[i];
            const long offset = pointerOverride.empty() ? static_cast<long>(catalogue.size()) : pointerOverride[i];
            char line[32];
            std::snprintf(line, sizeof line, "PTR%05zu%7ld \r\n", i, offset);
            pointers += line;
            std::string record = "UK" + Pad(c.number, 8) + Pad(c.date, 8);
            record = Pad(record, 47) + Pad(c.title, 100) + Pad("TEXT9", 9) + "07" + Pad("TEXT10", 10) + Pad("TEXT8", 8);
            record = Pad(record, 200);
            std::string vertices;
            for (const auto& [lat, lon] : c.outline) vertices += Vertex(lat, lon);
            // The outline entries are followed by two further characters before the line end.
            catalogue += record + "\r\n" + vertices + "00\r\n";

            ARCS_CatListDef entry{};
            std::strncpy(entry.ChartNumber, Pad(c.number, 8).c_str(), 8);
            const std::string folder = GetArcsChartFolder(root, entry);
            fs::create_directories(folder);
            const std::string number = TrimBlanksCopy(c.number);
            if (c.header) {
                char panels[4];
                std::snprintf(panels, sizeof panels, "%02d", c.panels);
                const std::string l1 = Pad("HDR01AAAAAAAABBBBBBBBCCCCCCCC" + std::string(panels) + "FIVE503", 47);
                WriteBytes(folder + number + ".HDR", l1 + "\r\n" + Pad("L2", 152) + "\r\nFree text\r\n" +
                                                             Pad("YNYNYNYNY12345678", 19) + "\r\n");
            }
            if (c.chr && c.date.size() == 8) {
                const std::string chr = folder + number + ".CHR";
                WriteBytes(chr, "x");
                std::tm local{};
                local.tm_mday = std::atoi(c.date.substr(0, 2).c_str());
                local.tm_mon = std::atoi(c.date.substr(2, 2).c_str()) - 1;
                local.tm_year = std::atoi(c.date.substr(4, 4).c_str()) - 1900;
                local.tm_hour = 12;
                local.tm_isdst = -1;
                const std::time_t when = std::mktime(&local);
                const struct timespec times[2] = {{when, 0}, {when, 0}};
                ::utimensat(AT_FDCWD, chr.c_str(), times, 0);
            }
            if (c.fileSet) {
                for (const char* ext : {"LOI", "LOR", "CHI", "PAL"}) WriteBytes(folder + number + "." + ext, "x");
                for (int p = 0; p <= c.panels; ++p) {
                    char ext[8];
                    std::snprintf(ext, sizeof ext, "N%02d", p);
                    WriteBytes(folder + number + "." + ext, "x");
                    std::snprintf(ext, sizeof ext, "P%02d", p);
                    WriteBytes(folder + number + "." + ext, "x");
                }
            }
        }
        fs::create_directories(root + "CHARTCAT");
        WriteBytes(root + kArcsPointerFile, pointers);
        WriteBytes(root + kArcsCatalogueFile, catalogue);
    }
};


}  // namespace duzoduzoz::testset
