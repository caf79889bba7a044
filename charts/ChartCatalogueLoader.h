#pragma once
// Filling the chart catalogue from the chart files below the charts folder: the header and
// outline of every "GTX" file (in any letter case, in the set folders at any depth), in the
// order of their paths.
//
// Reading thousands of chart files at every start would hold the program up, so the loader
// keeps an index file: for each chart file its size, modification time and catalogue fields.
// A file whose size and time match its index record is taken from the index; only new and
// changed files are opened, and records of files that went are dropped. An index that cannot
// be read in whole or in part only costs the opening of the files it does not cover. Files
// that are not readable charts are skipped with the reason (and remembered, so that an
// unchanged bad file is not reopened either).

#include <string>
#include <vector>

class CChartCatalogue;

struct CatalogueLoadReport {
    int charts = 0;        // entries in the catalogue afterwards
    int opened = 0;        // chart files opened and read
    int fromIndex = 0;     // entries taken from the index without opening their file
    bool indexWritten = false;
    struct Skipped {
        std::string path;
        std::string reason;
    };
    std::vector<Skipped> skipped;  // files that are no readable chart, in path order
};

// The index file of the program: "Chart_Catalogue.IDX" in the settings folder.
std::string DefaultCatalogueIndexPath();

// Empties the catalogue and fills it from the chart files below `chartsFolder` (ending with
// '/'), using and then updating the index at `indexPath` (none when it is empty).
CatalogueLoadReport LoadCatalogueFromFolder(CChartCatalogue& catalogue, const std::string& chartsFolder,
                                            const std::string& indexPath);

// The same for the program's charts folder and index.
CatalogueLoadReport LoadCatalogueFromChartsFolder(CChartCatalogue& catalogue);
