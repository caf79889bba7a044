#pragma once
// Chart folios: named lists of chart numbers, each in a file "<name>.CFF" of the folios folder
// with one number per line ending LF. One folio at a time is current and serves as the user's
// favourite charts; its name is kept in the settings "Chart Favourites".
//
// Folio names come from the user and from the settings file, so each is made one safe file-name
// component before it names a file: a name can never reach outside the folios folder.

#include <string>
#include <vector>

class CChartFavourites : public std::vector<std::string> {
public:
    // Reads the current folio's name from the settings ("Chart Favourites" without a settings
    // file, empty when the file holds no name), then its chart numbers.
    CChartFavourites();
    virtual ~CChartFavourites();

    // Chart numbers compare with their letter case.
    bool Contains(const std::string& number) const;
    // Appends the number when it is not there yet and saves; nothing when it is.
    void Add(const std::string& number);
    // Removes the first equal number and saves; false when it is not there.
    bool Remove(const std::string& number);
    // Writes the folio file whole or not at all; false when it could not be written.
    [[nodiscard]] bool Save();
    // Empties the list and reads the folio file of the current name; false when it cannot be
    // opened (a folio not saved yet).
    bool Load();
    // Writes the current name to the settings; false when they could not be saved.
    [[nodiscard]] bool SaveSettings();

    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    // The folio file of the current name.
    std::string FilePath() const;

    std::string m_name;
};

// The folio file of a name in the folios folder.
std::string ChartFolioPath(const std::string& name);

inline constexpr const char* kChartFavouritesName = "Chart Favourites";
inline constexpr const char* kChartFolioExtension = "CFF";
