// Prints a year of the high and low waters the program computes at start-up for each built-in
// standard port whose harmonic constants are built in, in the listed-day line format (times
// hhmm UT, heights in metres with one decimal), for comparison with a printed tide table.
//
//   tidehighlow YEAR
//
// Runs in universal time whatever the machine's zone, with its settings in a private folder.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "tides/NP159.h"
#include "tides/StandardPorts.h"

int main(int argc, char** argv)
{
    if (argc != 2 || std::atoi(argv[1]) < 1971) {
        std::cerr << "usage: tidehighlow YEAR\n";
        return 2;
    }
    setenv("TZ", "UTC", 1);
    tzset();
    char folder[] = "/tmp/tidehighlowXXXXXX";
    if (!mkdtemp(folder))
        return 1;
    setenv("QUORL_DRIVE_C", folder, 1);

    CNP159 tides;
    tides.SetUpYear(std::atoi(argv[1]));
    for (const auto& port : tides.ports) {
        for (const char* code : {"496", "509", "523", "617", "750"}) {
            if (port->code != code)
                continue;
            std::cout << "# " << port->code << ' ' << port->name << '\n';
            for (const std::string& line : PredictHighLowWaterLines(tides, *port))
                std::cout << line << '\n';
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return std::cout ? 0 : 1;
}
