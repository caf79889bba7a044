/*
 * Puts the buoy list in front of the user: dialogs for one buoy and for the symbol and label
 * settings, and commands that create, open, close, delete, copy, view and import databases.
 * Positions are radians in a BuoyDef but degrees on screen and in CSV text, so they are converted
 * on the way in and out here. Commands work on the CBuoys they are given and write through Said,
 * which reports a failed save. Those that change which database is open then save the settings,
 * which name the database for the next start.
 */
#include "outside/buoys/BuoyDialogs.h"

#include "foundation/DataFolders.h"
#include "foundation/DelimitedText.h"
#include "foundation/FileReadLimit.h"
#include "outside/notifex/Notifex.h"
#include "platform/Files.h"
#include "platform/qt/Text1252.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// A whole signed decimal number within the limit, or nothing.
std::optional<double> ParseDegrees(std::string_view text, double limit)
{
    // Only spaces are trimmed in front, while a carriage return is also dropped at the back, as
    // the last field of a CRLF line may carry one.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r'))
        text.remove_suffix(1);
    double value = 0.0;
    // from_chars ignores the locale, so the decimal sign is a point whatever the user's language,
    // and it takes no leading plus.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text, so "50.7N" is refused. The finite check is needed
    // besides the limit: from_chars accepts "nan", and a comparison with NaN is false, so it would
    // pass as within the limit. The limit itself is allowed: 90 passes with a limit of 90.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value) ||
        std::fabs(value) > limit)
        return std::nullopt;
    return value;
}

QString ToQ(const std::string& text)
{
    return platform::qt::FromWindows1252(text);
}

// The form above OK and Cancel.
void LayOutWithOkCancel(QDialog& dialog, QFormLayout* form)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Made with the dialog as parent, this becomes its layout; the form's widgets and the buttons
    // then belong to the dialog and go with it.
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

// The title goes in as the suggested text and comes out as the trimmed answer. On Cancel or a
// blank answer it is left as it was and false is returned.
bool AskTitle(const char* caption, std::string& title, QWidget* parent)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent, QString::fromLatin1(caption), QStringLiteral("Database name:"),
                                               QLineEdit::Normal, ToQ(title), &ok).trimmed();
    if (!ok || text.isEmpty())
        return false;
    title = text.toStdString();
    return true;
}

// Makes a save and says it when it failed, by the file and why (the reason the platform noted
// while it ran); a refused one was said by its refusal, and nothing follows it. True when the
// file was written.
bool Said(const std::function<SaveOutcome()>& save, const std::string& path, QWidget* parent)
{
    // Must stand before save() is called, since it gathers the reasons noted during that call.
    // When several were noted, the last is shown; when none was, a general reason takes its place.
    platform::FailedSaveRecord record;
    const SaveOutcome outcome = save();
    if (outcome == SaveOutcome::kFailed) {
        const std::vector<platform::FailedSave> noted = record.Take();
        ErrorMessage("The file \"" + path + "\" could not be written: " +
                         (noted.empty() ? std::string("it could not be written whole") : noted.back().reason) +
                         ". It keeps what it held, and so do the buoys shown.",
                     parent);
    }
    return outcome == SaveOutcome::kWritten;
}

// The buoy settings (the database open at the next start) saved, or their failure said.
bool SettingsSaved(const CBuoys& buoys, QWidget* parent)
{
    return Said([&] { return buoys.SaveSettings(); }, CBuoys::SettingsPath(), parent);
}

}  // namespace

bool SaveBuoyDatabase(const CBuoys& buoys, QWidget* parent)
{
    return Said([&] { return buoys.SaveDatabase(); }, buoys.DatabasePath(), parent);
}

bool SaveNewBuoys(CBuoys& buoys, std::vector<BuoyDef> more, QWidget* parent)
{
    // The buoys are moved out of the argument inside the lambda, which holds only because Said
    // calls it once; a second call would hand over an emptied list.
    return Said([&] { return buoys.AddAndWrite(std::move(more)); }, buoys.DatabasePath(), parent);
}

bool SaveBuoySettings(const CBuoys& buoys, QWidget* parent)
{
    return SettingsSaved(buoys, parent);
}

std::vector<std::string> ListBuoyDatabases()
{
    std::vector<std::string> titles;
    // With an error code given, a folder that cannot be opened yields no entries instead of an
    // exception, so the caller sees an empty list.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(GetBuoysFolder(), error)) {
        std::string extension = entry.path().extension().string();
        // The extension is compared in capitals, so a file matches in either case. The parameter
        // is unsigned char because toupper is undefined for negative values, which a plain char
        // above 127 may have.
        std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::toupper(c); });
        if (entry.is_regular_file(error) && extension == std::string(".") + CBuoys::kExtension)
            titles.push_back(entry.path().stem().string());
    }
    // Directories are read in no fixed order; sorting keeps the choice offered to the user stable.
    std::sort(titles.begin(), titles.end());
    return titles;
}

// Works in two stages: the lines are first gathered into a separate list, then added and written
// in one call, so a bad line costs only itself while the save succeeds or fails for the whole
// batch. Returns the number imported, 0 when the save did not succeed. Both skipped and saved may
// be null.
int ImportBuoysFromCsvText(CBuoys& buoys, std::string_view text, int* skipped, SaveOutcome* saved)
{
    int bad = 0;
    // Preset for the returns that write nothing: with no save tried there is no failure to report,
    // and the caller must not take the result for one.
    if (saved)
        *saved = SaveOutcome::kWritten;
    if (buoys.GetFileName().empty()) {
        if (skipped)
            *skipped = 0;
        return 0;
    }
    std::vector<BuoyDef> added;
    bool first = true;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A blank line is passed over without being counted as bad, but it clears first, so a
        // heading is recognised only on the very first line of the text.
        if (line.find_first_not_of(" \t") == std::string::npos) {
            first = false;
            continue;
        }
        CDelimitedText fields;
        fields.SetSeparator(',');
        fields.SetText(line);
        std::vector<std::string> parts;
        // The field count is taken once, before the first ReadText, and the loop counts down from
        // it.
        for (int n = fields.CountFields(); n > 0; --n)
            parts.push_back(fields.ReadText());
        // The size is tested before parts[1] and parts[2] are touched; a line with fewer than
        // three fields gets no position and is counted as bad below.
        const auto latitude = parts.size() >= 3 ? ParseDegrees(parts[1], 90.0) : std::nullopt;
        const auto longitude = parts.size() >= 3 ? ParseDegrees(parts[2], 180.0) : std::nullopt;
        // A first line is a heading when its second field is no number. The huge limit separates
        // "not a number" from "out of range": "Name,Latitude" is a heading, while "B1,95,-1"
        // parses as 95, is no heading, and is then counted as bad because 95 exceeds 90.
        const bool header = first && parts.size() >= 2 && !ParseDegrees(parts[1], 1e308);
        first = false;
        if (header)
            continue;
        BuoyDef buoy;
        // Fills in what the line does not give, such as the size and the symbol; the name is
        // replaced further down.
        buoys.SetDefault(buoy);
        int symbol = buoy.symbol;
        bool ok = latitude && longitude && !parts[0].empty();
        if (ok && parts.size() >= 4 && !parts[3].empty()) {
            // ParseDegrees serves here as a plain number reader. Its limit bounds the magnitude
            // alone, so negative values and fractions need their own tests: "3" is taken, "-3" and
            // "3.5" are refused. An empty symbol field does not come here and keeps the default.
            const auto value = ParseDegrees(parts[3], CBuoys::kSymbolCount - 1);
            ok = value && *value >= 0 && *value == std::floor(*value);
            symbol = ok ? static_cast<int>(*value) : 0;
        }
        // A database past its limit would be refused whole at the next start.
        if (!ok || static_cast<std::size_t>(buoys.GetSize()) + added.size() >= CBuoys::kMostBuoys) {
            // Counts both the unreadable lines and the good ones for which there is no room. With
            // a limit of 100000 and 99999 buoys held, the first good line is gathered and the
            // later ones are counted here.
            ++bad;
            continue;
        }
        buoy.name = parts[0];
        // Degrees to radians: 50.7 becomes about 0.8849.
        buoy.latitude = *latitude * kPi / 180.0;
        buoy.longitude = *longitude * kPi / 180.0;
        buoy.symbol = symbol;
        // The fifth column goes into the comment as text, not into the light character; columns
        // after it are ignored.
        if (parts.size() >= 5)
            buoy.comment = parts[4];
        added.push_back(std::move(buoy));
    }
    // Set before the save, so the caller gets this count even when the write is refused or fails.
    if (skipped)
        *skipped = bad;
    // With nothing gathered the file is not rewritten, and saved keeps its preset value.
    if (added.empty())
        return 0;
    // Taken before the move below, after which the size of added can no longer be relied on.
    const int count = static_cast<int>(added.size());
    const SaveOutcome outcome = buoys.AddAndWrite(std::move(added));
    if (saved)
        *saved = outcome;
    return outcome == SaveOutcome::kWritten ? count : 0;
}

CEditBuoyDlg::CEditBuoyDlg(CBuoys&, const BuoyDef& buoy, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Buoy"));
    auto* form = new QFormLayout;
    nameEdit = new QLineEdit(ToQ(buoy.name));
    // Radians are shown as degrees with six decimals. Store reads the position back from this
    // text, so an accepted dialog yields the value as rounded here, within half a millionth of a
    // degree.
    latitudeEdit = new QLineEdit(QString::number(buoy.latitude * 180.0 / kPi, 'f', 6));
    longitudeEdit = new QLineEdit(QString::number(buoy.longitude * 180.0 / kPi, 'f', 6));
    // Created as a CWaypointComboBoxEx, which is what makes the static_cast here and in Store
    // valid; another type of combo would need both changed.
    symbolCombo = new CWaypointComboBoxEx(this);
    static_cast<CWaypointComboBoxEx*>(symbolCombo)->SetCurSel(buoy.symbol);
    sizeSpin = new QSpinBox;
    // The range is set before the value, because a spin box cuts a value to the range it has at
    // that moment. A size outside 0 to 4 is shown as the nearer end, and Store would then keep
    // that end.
    sizeSpin->setRange(0, 4);
    sizeSpin->setValue(buoy.size);
    rhythmCombo = new QComboBox;
    // The position in this list is the stored rhythm number, since Store takes the current index
    // as it is. Reordering or inserting names would change the meaning of buoys already saved.
    for (const char* rhythm : {"No light", "Fixed", "Flashing", "Long flashing", "Quick", "Very quick", "Isophase",
                               "Occulting", "Morse"})
        rhythmCombo->addItem(QString::fromLatin1(rhythm));
    // A rhythm outside the list is shown as its nearer end, so -1 appears as "No light".
    rhythmCombo->setCurrentIndex(std::clamp(buoy.character.rhythm, 0, rhythmCombo->count() - 1));
    groupSpin = new QSpinBox;
    groupSpin->setRange(0, 9);
    groupSpin->setValue(buoy.character.group);
    colourEdit = new QLineEdit(ToQ(buoy.character.colour));
    periodSpin = new QDoubleSpinBox;
    // Range and decimals come before the value: the default upper end is 99.99, so a period of 110
    // set first would be cut down to that.
    periodSpin->setRange(0.0, 120.0);
    periodSpin->setDecimals(1);
    periodSpin->setValue(buoy.character.period);
    morseEdit = new QLineEdit(ToQ(buoy.character.morse));
    morseEdit->setMaxLength(1);
    commentEdit = new QLineEdit(ToQ(buoy.comment));
    form->addRow(QStringLiteral("Name"), nameEdit);
    form->addRow(QStringLiteral("Latitude (degrees, north +)"), latitudeEdit);
    form->addRow(QStringLiteral("Longitude (degrees, east +)"), longitudeEdit);
    form->addRow(QStringLiteral("Symbol"), symbolCombo);
    form->addRow(QStringLiteral("Size"), sizeSpin);
    form->addRow(QStringLiteral("Light"), rhythmCombo);
    form->addRow(QStringLiteral("Group"), groupSpin);
    form->addRow(QStringLiteral("Colour"), colourEdit);
    form->addRow(QStringLiteral("Period (s)"), periodSpin);
    form->addRow(QStringLiteral("Morse letter"), morseEdit);
    form->addRow(QStringLiteral("Comment"), commentEdit);
    LayOutWithOkCancel(*this, form);
}

// Checks everything that can be wrong before it writes, so on false the buoy is untouched. The
// reason names the first fault in the order name, latitude, longitude, and may be null when the
// caller does not want it.
bool CEditBuoyDlg::Store(BuoyDef& buoy, std::string* reason) const
{
    const std::string name = nameEdit->text().trimmed().toStdString();
    const auto latitude = ParseDegrees(latitudeEdit->text().toStdString(), 90.0);
    const auto longitude = ParseDegrees(longitudeEdit->text().toStdString(), 180.0);
    const char* why = name.empty() ? "The buoy needs a name."
                      : !latitude  ? "The latitude must be a number of degrees from -90 to 90."
                      : !longitude ? "The longitude must be a number of degrees from -180 to 180."
                                   : nullptr;
    if (why) {
        if (reason)
            *reason = why;
        return false;
    }
    buoy.name = name;
    // Undoes the conversion made in the constructor; the limits were checked in degrees, before
    // this step.
    buoy.latitude = *latitude * kPi / 180.0;
    buoy.longitude = *longitude * kPi / 180.0;
    buoy.symbol = static_cast<const CWaypointComboBoxEx*>(symbolCombo)->GetCurSel();
    buoy.size = sizeSpin->value();
    buoy.character.rhythm = rhythmCombo->currentIndex();
    buoy.character.group = groupSpin->value();
    buoy.character.colour = colourEdit->text().trimmed().toStdString();
    buoy.character.period = periodSpin->value();
    buoy.character.morse = morseEdit->text().trimmed().toUpper().toStdString();
    buoy.comment = commentEdit->text().toStdString();
    return true;
}

// Tries Store on a throwaway buoy, so that OK with a bad field gives the reason and leaves the
// dialog open with what was typed. The real buoy is filled later by the caller, once the dialog
// has closed.
void CEditBuoyDlg::accept()
{
    BuoyDef check;
    std::string reason;
    if (!Store(check, &reason)) {
        WarningMessage(reason, this);
        return;
    }
    QDialog::accept();
}

CBuoySymbolSizeDlg::CBuoySymbolSizeDlg(const CBuoys& buoys, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Buoy Symbols and Labels"));
    auto* form = new QFormLayout;
    sizeCombo = new QComboBox;
    // The index is the symbol size itself, 0 for "Very Small" up to 4 for "Very Large"; Apply
    // reads it back unchanged.
    for (const char* size : {"Very Small", "Small", "Medium", "Large", "Very Large"})
        sizeCombo->addItem(QString::fromLatin1(size));
    sizeCombo->setCurrentIndex(std::clamp(buoys.m_symbolSize, 0, 4));
    // Off must stay the first item: Apply takes index 1 as on.
    auto onOff = [](bool on) {
        auto* combo = new QComboBox;
        combo->addItems({QStringLiteral("Off"), QStringLiteral("On")});
        combo->setCurrentIndex(on ? 1 : 0);
        return combo;
    };
    stationLabel = onOff(buoys.m_labelStation);
    characteristicsLabel = onOff(buoys.m_labelCharacteristics);
    commentLabel = onOff(buoys.m_labelComment);
    form->addRow(QStringLiteral("Symbol size"), sizeCombo);
    form->addRow(QStringLiteral("Station label"), stationLabel);
    form->addRow(QStringLiteral("Characteristics label"), characteristicsLabel);
    form->addRow(QStringLiteral("Comment label"), commentLabel);
    LayOutWithOkCancel(*this, form);
}

bool CBuoySymbolSizeDlg::Apply(CBuoys& buoys) const
{
    const int size = sizeCombo->currentIndex();
    const bool station = stationLabel->currentIndex() == 1;
    const bool characteristics = characteristicsLabel->currentIndex() == 1;
    const bool comment = commentLabel->currentIndex() == 1;
    // Compared before the assignments below, which would make both sides equal. The caller uses
    // the result to skip saving settings that did not change.
    const bool changed = size != buoys.m_symbolSize || station != buoys.m_labelStation ||
                         characteristics != buoys.m_labelCharacteristics || comment != buoys.m_labelComment;
    buoys.m_symbolSize = size;
    buoys.m_labelStation = station;
    buoys.m_labelCharacteristics = characteristics;
    buoys.m_labelComment = comment;
    return changed;
}

int EditBuoy(CBuoys& buoys, BuoyDef& buoy, QWidget* parent)
{
    CEditBuoyDlg dialog(buoys, buoy, parent);
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    // Store runs again, now on the caller's buoy; after Cancel that buoy is left as it was.
    return dialog.Store(buoy) ? 1 : 0;
}

int NewBuoysDatabase(CBuoys& buoys, QWidget* parent)
{
    std::string title;
    buoys.GetDefaultBuoyDatabaseName(title);
    if (!AskTitle("New Buoys Database", title, parent))
        return 0;
    // Refuses a taken name before the open database is closed, so that a clash leaves the user
    // where they were.
    const auto existing = ListBuoyDatabases();
    if (std::find(existing.begin(), existing.end(), title) != existing.end()) {
        WarningMessage("A buoys database named " + title + " exists already.", parent);
        return 0;
    }
    buoys.CloseDatabase();
    // A title without a file opens an empty database of that name; one whose file is there
    // (no regular file, so not listed above) opens nothing and is not written over.
    if (!buoys.ReadDatabase(title)) {
        if (!buoys.ReadProblem().empty())
            ErrorMessage(buoys.ReadProblem(), parent);
        static_cast<void>(SettingsSaved(buoys, parent));
        return 0;
    }
    // Written at once, while still empty, so that the new database has a file and shows up in
    // ListBuoyDatabases.
    if (!Said([&] { return buoys.SaveDatabase(); }, buoys.DatabasePath(), parent)) {
        // Without a written file the new name must not stay open, or the settings saved next would
        // name it for the next start.
        buoys.CloseDatabase();
        static_cast<void>(SettingsSaved(buoys, parent));
        return 1;
    }
    static_cast<void>(SettingsSaved(buoys, parent));
    return 1;
}

int OpenBuoysDatabase(CBuoys& buoys, QWidget* parent)
{
    const auto titles = ListBuoyDatabases();
    if (titles.empty()) {
        UserMessage("There is no buoys database to open.", parent);
        return 0;
    }
    QStringList items;
    for (const std::string& title : titles)
        items << ToQ(title);
    bool ok = false;
    const QString chosen = QInputDialog::getItem(parent, QStringLiteral("Select Buoy Database to Open"),
                                                 QStringLiteral("Database:"), items, 0, false, &ok);
    if (!ok)
        return 0;
    // A file the reader refused was said by the reader: nothing more is said of it.
    if (!buoys.ReadDatabase(chosen.toStdString()) && !buoys.ReadProblem().empty())
        ErrorMessage(buoys.ReadProblem(), parent);
    // Saved whether or not the read succeeded, so the settings follow whatever is open now. The 1
    // below likewise means that a choice was made, not that the file was good.
    static_cast<void>(SettingsSaved(buoys, parent));
    return 1;
}

int CloseBuoysDatabase(CBuoys& buoys, QWidget* parent)
{
    if (buoys.GetFileName().empty())
        return 0;
    buoys.CloseDatabase();
    static_cast<void>(SettingsSaved(buoys, parent));
    return 1;
}

int DeleteBuoysDatabase(CBuoys& buoys, QWidget* parent)
{
    const std::string title = buoys.GetFileName();
    if (title.empty())
        return 0;
    if (GetYN("Delete the buoys database " + title + " and every buoy in it?", parent) != notifex::kYes)
        return 0;
    std::error_code error;
    // The error code form does not throw, and a file that is already gone is no error, so the
    // database is then closed as after a real deletion.
    std::filesystem::remove(buoys.DatabasePath(), error);
    if (error) {
        FileErrorMessage(-1, buoys.DatabasePath(), parent);
        return 0;
    }
    // Closed only after the file is removed: if the removal fails, the database stays open with
    // its buoys.
    buoys.CloseDatabase();
    static_cast<void>(SettingsSaved(buoys, parent));
    return 1;
}

int SaveBuoysAsDatabase(CBuoys& buoys, QWidget* parent)
{
    std::string title = buoys.GetFileName();
    if (!AskTitle("Save Buoys Database As", title, parent))
        return 0;
    const auto existing = ListBuoyDatabases();
    // Saving under the name already open asks nothing; the question comes only for another
    // database's name.
    if (title != buoys.GetFileName() && std::find(existing.begin(), existing.end(), title) != existing.end() &&
        GetYN("Replace the buoys database " + title + "?", parent) != notifex::kYes)
        return 0;
    // The file of that name is replaced only once the new one is whole.
    if (!Said([&] { return buoys.SaveDatabaseAs(title); }, title, parent))
        return 0;
    static_cast<void>(SettingsSaved(buoys, parent));
    return 1;
}

void SaveBuoysDatabase(CBuoys& buoys, QWidget* parent)
{
    if (!buoys.GetFileName().empty())
        static_cast<void>(Said([&] { return buoys.SaveDatabase(); }, buoys.DatabasePath(), parent));
}

// Edits and deletions go into the list at once but reach the file in a single save after the
// dialog closes. Returns 1 when something was changed, even if that save did not succeed and the
// list was read again.
int ViewBuoysDatabase(CBuoys& buoys, QWidget* parent)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(ToQ("Buoys Database " + buoys.GetFileName()));
    auto* table = new QTableWidget(buoys.GetSize(), 5, &dialog);
    table->setHorizontalHeaderLabels({"Name", "Latitude", "Longitude", "Light", "Comment"});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Rebuilds the whole table from the list after a change, so that row i keeps showing buoy i;
    // both buttons use the row as an index into the list. setItem takes ownership of the new item
    // and deletes the one it replaces.
    auto fill = [&] {
        table->setRowCount(buoys.GetSize());
        for (int i = 0; i < buoys.GetSize(); ++i) {
            const BuoyDef b = buoys.GetAt(i);
            table->setItem(i, 0, new QTableWidgetItem(ToQ(b.name)));
            table->setItem(i, 1, new QTableWidgetItem(QString::number(b.latitude * 180.0 / kPi, 'f', 6)));
            table->setItem(i, 2, new QTableWidgetItem(QString::number(b.longitude * 180.0 / kPi, 'f', 6)));
            table->setItem(i, 3, new QTableWidgetItem(ToQ(CBuoys::MakeCharacteristics(b.character))));
            table->setItem(i, 4, new QTableWidgetItem(ToQ(b.comment)));
        }
    };
    fill();
    table->horizontalHeader()->setStretchLastSection(true);
    bool changed = false;
    auto* edit = new QPushButton(QStringLiteral("Edit..."));
    auto* remove = new QPushButton(QStringLiteral("Delete"));
    QObject::connect(edit, &QPushButton::clicked, &dialog, [&] {
        // currentRow is -1 when no cell is current, as in an empty table, and must not be used as
        // an index.
        const int row = table->currentRow();
        if (row < 0)
            return;
        // The dialog edits this copy, and SetAt puts it back only when it was accepted, so Cancel
        // changes nothing in the list.
        BuoyDef buoy = buoys.GetAt(row);
        if (EditBuoy(buoys, buoy, &dialog) == 1) {
            buoys.SetAt(row, buoy);
            changed = true;
            fill();
        }
    });
    QObject::connect(remove, &QPushButton::clicked, &dialog, [&] {
        const int row = table->currentRow();
        if (row < 0 || GetYN("Delete the buoy " + buoys.GetAt(row).name + "?", &dialog) != notifex::kYes)
            return;
        buoys.RemoveAt(row);
        changed = true;
        fill();
    });
    // Close carries the reject role and therefore ends the dialog through the rejected signal,
    // while the action role of the other two leaves it open.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->addButton(edit, QDialogButtonBox::ActionRole);
    buttons->addButton(remove, QDialogButtonBox::ActionRole);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(table);
    layout->addWidget(buttons);
    dialog.resize(640, 400);
    // The result is not looked at: the edits are already in the list, and changed tells whether a
    // save is due.
    dialog.exec();
    // Edits the file does not take go: the list keeps what the file holds.
    if (changed && !Said([&] { return buoys.SaveDatabase(); }, buoys.DatabasePath(), parent))
        static_cast<void>(buoys.ReadDatabase(buoys.GetFileName()));
    return changed ? 1 : 0;
}

int EditBuoySymbolSize(CBuoys& buoys, QWidget* parent)
{
    CBuoySymbolSizeDlg dialog(buoys, parent);
    // Apply runs only after OK, and the settings file is written only if it reports a difference.
    if (dialog.exec() != QDialog::Accepted || !dialog.Apply(buoys))
        return 0;
    static_cast<void>(SettingsSaved(buoys, parent));
    return 1;
}

void ImportBuoysFromCsv(CBuoys& buoys, QWidget* parent)
{
    // Asked before the file dialog, so the user does not pick a file that has nowhere to go.
    // ImportBuoysFromCsvText makes the same test, but silently.
    if (buoys.GetFileName().empty()) {
        UserMessage("Open or create a buoys database first.", parent);
        return;
    }
    const QString path = QFileDialog::getOpenFileName(parent, QStringLiteral("Import Buoys from CSV"),
                                                      platform::qt::FromFileName(GetBuoysFolder()),
                                                      QStringLiteral("CSV files (*.csv *.CSV);;All files (*)"));
    if (path.isEmpty()) {
        UserMessage("No file was chosen: no buoys were imported.", parent);
        return;
    }
    std::string text;
    // The size limit is applied while reading, before any line is parsed. A refusal ends without a
    // further box, while a missing or unreadable file gets one here.
    switch (ReadWholeFileWithin(path.toStdString(), kMostBuoyCsvBytes, kBuoyCsvFile, text)) {
    case WholeRead::Read: break;
    case WholeRead::Refused: return;  // said by the file's name: nothing was imported
    case WholeRead::Missing:
    case WholeRead::Failed: FileErrorMessage(-1, path.toStdString(), parent); return;
    }
    int skipped = 0;
    int added = 0;
    // Nothing was imported: a refusal has been said by the database's name, a failure is said.
    if (!Said(
            [&] {
                // Carries the outcome out of the import into Said, which expects a save to return
                // one; the two counts leave the lambda by reference.
                SaveOutcome saved = SaveOutcome::kWritten;
                added = ImportBuoysFromCsvText(buoys, text, &skipped, &saved);
                return saved;
            },
            buoys.DatabasePath(), parent))
        return;
    // Also reached when no line was good: nothing was saved, the preset outcome counts as written,
    // and the report says 0 imported along with the lines left out.
    std::string report = std::to_string(added) + " buoys imported.";
    if (skipped > 0)
        report += " " + std::to_string(skipped) + " lines could not be read and were left out.";
    InformationBox("Import Buoys from CSV", report);
}
