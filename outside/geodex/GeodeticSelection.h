#pragma once
// What the datum and grid selection dialogs offer and do, without any widget: the datum types
// and their catalogue entries, the grids of each family, applying a choice to the caller's
// datum in place, and writing the settings groups the datum reads at the next start
// ("Spheroid (From)", "Projection (From)", "Spheroid", "Projection", "Datum"), each in the
// order its reader takes it.

#include <string>
#include <vector>

class CDatum;

struct GeodexChoice {
    int value;         // datum type, table index, grid family or grid number
    std::string text;  // as listed
};

class GeodeticSelection {
public:
    explicit GeodeticSelection(CDatum& datum) : datum_(datum) {}
    const CDatum& Datum() const { return datum_; }

    // The datum types, -1 to 9.
    static std::vector<GeodexChoice> DatumTypes();
    // The entries of a type: catalogue rows ("From to To, Description"), or the user files of
    // the Global data folder for types 7 to 9.
    static std::vector<GeodexChoice> Entries(int type);
    // The grid families (0 to 14) and the catalogue grids of one family.
    static std::vector<GeodexChoice> GridFamilies();
    static std::vector<GeodexChoice> Grids(int family);

    // Selects the grid on the datum's to grid (when it has one), then the datum entry, so that
    // the grid follows the ellipsoid the entry sets. False when the entry could not be
    // applied (the datum then holds what SelectDatum left).
    bool Apply(int type, unsigned index, bool reversed, int gridFamily, unsigned gridNumber);
    // Writes the five groups. False when one could not be saved.
    [[nodiscard]] bool Save() const;

private:
    CDatum& datum_;
};
