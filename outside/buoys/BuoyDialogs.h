#pragma once
// The buoy database's dialogs and the commands behind the Buoys menu. Each command takes the
// program's buoy database; those that return int give 1 when something the chart shows
// changed (the caller then redraws) and 0 otherwise.
#include "outside/buoys/Buoys.h"

#include <QDialog>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;
class QWidget;

// The titles of the buoy databases in the buoys folder, sorted.
std::vector<std::string> ListBuoyDatabases();

// Adds the buoys of CSV text to the open database and writes it: one buoy a line,
// "name,latitude,longitude[,symbol[,comment]]" in signed decimal degrees. A first line whose
// latitude is not a number is taken for a header. Lines that cannot be read (a position off
// the globe, a symbol out of range) are skipped and counted in `skipped`. The number added;
// nothing is added without an open database. The buoys are added all together or not at all:
// a database its write refuses (past its limits, said by its name, kind and figures) or fails
// to write keeps the buoys it held, in the list as in the file, and 0 are added; `saved` (when
// given) says which.
int ImportBuoysFromCsvText(CBuoys& buoys, std::string_view text, int* skipped = nullptr,
                           SaveOutcome* saved = nullptr);

// The saves of the commands and the chart's mouse tools. Each says a save that failed; a
// refusal (past the database's limits) has been said by its writer, by the file's name, kind
// and figures, and nothing follows it. True when the file was written.
// The open database as the list holds it.
bool SaveBuoyDatabase(const CBuoys& buoys, QWidget* parent = nullptr);
// New buoys added all together or not at all (CBuoys::AddAndWrite): when the database is not
// written the list keeps the buoys it held.
bool SaveNewBuoys(CBuoys& buoys, std::vector<BuoyDef> more, QWidget* parent = nullptr);
// The buoy settings (the symbol size, the labels, the database open at the next start).
bool SaveBuoySettings(const CBuoys& buoys, QWidget* parent = nullptr);

// One buoy's name, position, symbol, size, light and comment.
class CEditBuoyDlg : public QDialog {
public:
    CEditBuoyDlg(CBuoys& buoys, const BuoyDef& buoy, QWidget* parent = nullptr);
    // The record as edited; false (and a reason) when a field cannot be taken.
    bool Store(BuoyDef& buoy, std::string* reason = nullptr) const;

    QLineEdit* nameEdit;
    QLineEdit* latitudeEdit;   // signed decimal degrees
    QLineEdit* longitudeEdit;
    QComboBox* symbolCombo;
    QSpinBox* sizeSpin;
    QComboBox* rhythmCombo;
    QSpinBox* groupSpin;
    QLineEdit* colourEdit;
    QDoubleSpinBox* periodSpin;
    QLineEdit* morseEdit;
    QLineEdit* commentEdit;

protected:
    void accept() override;
};

// The symbol size and the three label choices of the buoys.
class CBuoySymbolSizeDlg : public QDialog {
public:
    CBuoySymbolSizeDlg(const CBuoys& buoys, QWidget* parent = nullptr);
    // Copies the choices into the buoys; true when any changed.
    bool Apply(CBuoys& buoys) const;

    QComboBox* sizeCombo;
    QComboBox* stationLabel;
    QComboBox* characteristicsLabel;
    QComboBox* commentLabel;
};

// 1 when the user confirmed; the record then holds the result.
int EditBuoy(CBuoys& buoys, BuoyDef& buoy, QWidget* parent = nullptr);
int NewBuoysDatabase(CBuoys& buoys, QWidget* parent = nullptr);
int OpenBuoysDatabase(CBuoys& buoys, QWidget* parent = nullptr);
int CloseBuoysDatabase(CBuoys& buoys, QWidget* parent = nullptr);
int DeleteBuoysDatabase(CBuoys& buoys, QWidget* parent = nullptr);
int SaveBuoysAsDatabase(CBuoys& buoys, QWidget* parent = nullptr);
int ViewBuoysDatabase(CBuoys& buoys, QWidget* parent = nullptr);
int EditBuoySymbolSize(CBuoys& buoys, QWidget* parent = nullptr);
void SaveBuoysDatabase(CBuoys& buoys, QWidget* parent = nullptr);
void ImportBuoysFromCsv(CBuoys& buoys, QWidget* parent = nullptr);
// A buoy takes one line of name, position, symbol and comment, some 160 bytes at most: the
// most buoys a database holds fit in 16 MB. A larger file is refused by its name, unread, and
// nothing is imported.
inline constexpr std::uint64_t kMostBuoyCsvBytes = std::uint64_t{16} << 20;
inline constexpr FileKind kBuoyCsvFile{"buoy CSV file",
                                       "Nothing of it is imported; the buoy database keeps what it held, and the file "
                                       "is left as it is."};
