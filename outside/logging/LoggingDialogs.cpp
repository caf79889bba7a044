/*
 * Runs the logging windows: a logbook viewer, the AIS dictionary editor, the export of log files
 * to a drive and the logging setup form. The viewer puts a file's lines behind a table model that
 * fetches them as they are drawn. The editor and the setup form work on copies and touch the live
 * objects only after OK, so Cancel leaves those as they were. The export hands its work to a
 * thread, which reports back by messages that move the bar and finally close the window.
 */
#include "outside/logging/LoggingDialogs.h"

#include "controls/AskedSaves.h"
#include "controls/SettingsForm.h"
#include "foundation/FileReadLimit.h"
#include "foundation/RegisteredMessages.h"
#include "instruments/AisDictionary.h"
#include "instruments/Trail.h"
#include "outside/notifex/Notifex.h"
#include "platform/Files.h"
#include "platform/RemovableDrives.h"
#include "platform/qt/Text1252.h"
#include "recorders/LogBook.h"
#include "recorders/LogBookLines.h"
#include "recorders/LogFileCopy.h"
#include "recorders/LogSnapShot.h"
#include "recorders/RawLog.h"
#include "recorders/ScreenRecorder.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// The connections go to QDialog's virtual accept and reject, so a window that overrides them gets
// its own version called. Close, like Cancel, arrives as rejected. The box belongs to the dialog.
QDialogButtonBox* OkCancel(QDialog* dialog, QDialogButtonBox::StandardButtons buttons)
{
    auto* box = new QDialogButtonBox(buttons, dialog);
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

}  // namespace

// The lines of the chosen logbook, or a message in their place.
class CViewLogBookDlg::LinesModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Holds either the lines of a file or a message, and callers pass the other one empty. The
    // swap happens between the begin and end of a reset, so the view drops its old rows before it
    // asks for new ones.
    void Show(std::unique_ptr<CLogBookLines> lines, QString message)
    {
        beginResetModel();
        lines_ = std::move(lines);
        message_ = std::move(message);
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        if (parent.isValid())
            return 0;
        // Without lines, a message counts as one row and an empty message as none. An opened file
        // without lines has no rows.
        return lines_ ? static_cast<int>(lines_->Count()) : message_.isEmpty() ? 0 : 1;
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || role != Qt::DisplayRole)
            return {};
        // A valid index without lines can only be the single message row.
        if (!lines_)
            return message_;
        // The line is fetched when the view asks for it, so a long logbook is not turned into
        // table items up front.
        const std::string line = lines_->Line(static_cast<std::size_t>(index.row()));
        // Latin-1 maps each byte to one character, so no byte in a log can make the line
        // undecodable.
        return QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
    }

private:
    std::unique_ptr<CLogBookLines> lines_;
    QString message_;
};

CViewLogBookDlg::CViewLogBookDlg(const CLogBook& logBook, QWidget* parent)
    : CColourDialogEx(parent), files_(new QComboBox(this)), lines_(new QTableView(this)), model_(new LinesModel(this))
{
    setWindowTitle(QStringLiteral("View Log"));
    const std::filesystem::path current(logBook.GetLogPath());
    // The closing slash matters: ShowFile appends the file name directly to this folder.
    folder_ = current.parent_path().string() + "/";
    std::vector<std::string> names;
    // With an error code, a folder that cannot be opened gives an empty listing instead of an
    // exception, and the list then stays empty.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error))
        if (entry.is_regular_file(error))
            names.push_back(entry.path().filename().string());
    // Sorting through reverse iterators puts the names in descending order.
    std::sort(names.rbegin(), names.rend());
    for (const std::string& name : names)
        files_->addItem(platform::qt::FromFileName(name));
    lines_->setModel(model_);
    lines_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lines_->setWordWrap(false);
    lines_->setShowGrid(false);
    lines_->horizontalHeader()->hide();
    lines_->verticalHeader()->hide();
    lines_->horizontalHeader()->setStretchLastSection(true);
    // Every row as high as a line of the font: nothing is measured row by row.
    lines_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lines_->verticalHeader()->setDefaultSectionSize(lines_->fontMetrics().height() + 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(files_);
    layout->addWidget(lines_);
    layout->addWidget(OkCancel(this, QDialogButtonBox::Close));
    // Connected after the names are added, because a combo box selects its first item by itself
    // and would otherwise open that file before the current one is chosen.
    connect(files_, &QComboBox::currentIndexChanged, this, [this](int index) { ShowFile(index); });
    const int at = files_->findText(platform::qt::FromFileName(current.filename().string()));
    // Falls back to the first name when the current logbook is not in the folder. On an empty list
    // the index stays -1.
    files_->setCurrentIndex(at >= 0 ? at : 0);
    // Called directly because setting the index the box already has sends no signal. With an empty
    // list this passes -1, which shows the message that there is no logbook.
    ShowFile(files_->currentIndex());
    resize(720, 480);
}

CViewLogBookDlg::~CViewLogBookDlg() = default;

int CViewLogBookDlg::LineCount() const
{
    return model_->rowCount();
}

QString CViewLogBookDlg::LineText(int row) const
{
    // Goes through the model as the view does, so a message in place of the lines is returned too.
    // A row out of range gives an empty text.
    return model_->index(row, 0).data().toString();
}

// Opens the file into a fresh object and gives it to the model only once it was read. Any other
// outcome replaces the former rows with a message, so the rows of one file never stand under the
// name of another.
void CViewLogBookDlg::ShowFile(int index)
{
    if (index < 0) {
        model_->Show(nullptr, QStringLiteral("No logbook has been written this month."));
        return;
    }
    auto lines = std::make_unique<CLogBookLines>();
    switch (lines->Open(folder_ + files_->itemText(index).toStdString())) {
    case WholeRead::Read: model_->Show(std::move(lines), {}); return;
    case WholeRead::Refused:
        // The refusal names the file; the pane keeps no text that could pass for its rows.
        model_->Show(nullptr, QStringLiteral("The logbook is too large to be shown here."));
        return;
    case WholeRead::Missing:
    case WholeRead::Failed: model_->Show(nullptr, QStringLiteral("The logbook cannot be read.")); return;
    }
}

namespace {

// The count must stay last, as its value (5) sets the number of table columns; the header labels
// follow the same order.
enum DictionaryColumn { kMmsiColumn, kNameColumn, kCallSignColumn, kImoColumn, kTypeColumn, kColumnCount };

}  // namespace

// Fills the table once from the dictionary as it stands. Stations received later do not appear in
// it; accept sorts them out by MMSI.
CAisDictionaryDlg::CAisDictionaryDlg(CAisDictionary& dictionary, QWidget* parent)
    : CColourDialogEx(parent), dictionary_(dictionary), table_(new QTableWidget(this))
{
    setWindowTitle(QStringLiteral("AIS Dictionary"));
    table_->setColumnCount(kColumnCount);
    table_->setHorizontalHeaderLabels({QStringLiteral("MMSI"), QStringLiteral("Name"), QStringLiteral("Call Sign"),
                                       QStringLiteral("IMO"), QStringLiteral("Ship Type")});
    table_->setRowCount(static_cast<int>(dictionary.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        const AisDictionaryDef& record = dictionary[static_cast<std::size_t>(row)];
        // Makes a cell the user cannot edit. Name and call sign are created without it and stay
        // editable.
        const auto fixed = [](const QString& text) {
            auto* item = new QTableWidgetItem(text);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            return item;
        };
        // Records which stations were on show at opening. Without this, accept could not tell a
        // station the user deleted from one that was first heard later, since both are absent from
        // the table.
        shown_.emplace(record.MMSI, std::make_pair(record.name, record.callSign));
        auto* mmsi = fixed(QString::number(record.MMSI));
        // The number is kept as data beside its text, so accept can identify the row's station
        // without parsing what is displayed.
        mmsi->setData(Qt::UserRole, record.MMSI);
        table_->setItem(row, kMmsiColumn, mmsi);
        table_->setItem(row, kNameColumn, new QTableWidgetItem(platform::qt::FromWindows1252(record.name)));
        table_->setItem(row, kCallSignColumn, new QTableWidgetItem(platform::qt::FromWindows1252(record.callSign)));
        table_->setItem(row, kImoColumn, fixed(QString::number(record.imoNumber)));
        table_->setItem(row, kTypeColumn, fixed(QString::number(record.shipType)));
    }
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* remove = new QPushButton(QStringLiteral("Delete"), this);
    connect(remove, &QPushButton::clicked, this, [this] { DeleteSelected(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(remove);
    layout->addWidget(OkCancel(this, QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
    resize(640, 480);
}

// Removes rows from the table only. The dictionary is not changed until accept, so Cancel brings
// the stations back.
void CAisDictionaryDlg::DeleteSelected()
{
    // Highest row first: with rows 2 and 5 selected, removing 2 first would move row 5 to 4 and
    // the wrong station would go next. The set also drops repeated indexes.
    std::set<int, std::greater<int>> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows())
        rows.insert(index.row());
    for (int row : rows)
        table_->removeRow(row);
}

void CAisDictionaryDlg::accept()
{
    // Reception goes on adding and updating stations while the window is open: the user's
    // deletions and corrections are applied to the dictionary as it is now, and what arrived
    // meanwhile stays. A text the user left alone keeps whatever a later report brought.
    std::unordered_map<std::int32_t, std::pair<std::string, std::string>> kept;  // MMSI: name, call sign
    for (int row = 0; row < table_->rowCount(); ++row) {
        const auto mmsi = static_cast<std::int32_t>(table_->item(row, kMmsiColumn)->data(Qt::UserRole).toInt());
        kept[mmsi] = {table_->item(row, kNameColumn)->text().toStdString(),
                      table_->item(row, kCallSignColumn)->text().toStdString()};
    }
    // Copied and then emptied, rather than built new, so that it keeps what the dictionary holds
    // besides its records, such as the path used below.
    CAisDictionary edited = dictionary_;
    edited.clear();
    // Merges by MMSI. If A and B were shown, the user deleted B, and C was heard meanwhile, the
    // result is A and C, in the order of the live dictionary.
    for (const AisDictionaryDef& live : dictionary_) {
        const auto shown = shown_.find(live.MMSI);
        if (shown == shown_.end()) {
            edited.push_back(live);  // heard since the window opened
            continue;
        }
        const auto row = kept.find(live.MMSI);
        if (row == kept.end())
            continue;  // deleted by the user
        // Starts from the live record, so the fields that cannot be edited here, such as the IMO
        // number and ship type, carry the latest report.
        AisDictionaryDef record = live;
        if (row->second.first != shown->second.first)
            record.name = row->second.first;
        if (row->second.second != shown->second.second)
            record.callSign = row->second.second;
        edited.push_back(record);
    }
    // The user asked for this save: a refusal for its size is said every time, and is the
    // only box (it says that the file is left as it was); the window stays open for more
    // deletions.
    bool refused = false;
    platform::FailedSaveRecord record;  // for why the write failed
    // The merged copy is what gets written. If that fails, the dictionary in memory has not been
    // touched, and the table still holds the user's changes for another try.
    if (!edited.Save(SayRefusal::kEveryTime, &refused)) {
        if (!refused)
            ErrorMessage("The AIS dictionary \"" + edited.GetPath() + "\" cannot be written (" +
                             record.TakeReason(edited.GetPath()) + "); it is left as it was.",
                         this);
        return;
    }
    // The list takes the file just written back, with its own index of the stations.
    (void)dictionary_.Load();
    CColourDialogEx::accept();
}

// Lists the volumes in the order of volumes_, because accept uses the chosen index to look up the
// path. The port made here carries the worker's messages to this window, where the message map
// below hands them on.
CCopyLogFilesDlg::CCopyLogFilesDlg(std::string logsFolder, std::vector<std::string> volumes, QWidget* parent)
    : CColourDialogEx(parent), logsFolder_(std::move(logsFolder)), volumes_(std::move(volumes)),
      drives_(new QComboBox(this)), status_(new QLabel(this)), progress_(new QProgressBar(this)),
      port_(std::make_unique<platform::qt::QObjectMessagePort>(this))
{
    setWindowTitle(QStringLiteral("Export Data to Memory Stick"));
    for (const std::string& volume : volumes_)
        drives_->addItem(platform::qt::FromFileName(volume));
    status_->setText(QStringLiteral("Copy the log files of %1 to:").arg(platform::qt::FromFileName(logsFolder_)));
    // The worker's progress value goes to the bar unscaled, so it has to run from 0 to 1000 as
    // well.
    progress_->setRange(0, 1000);
    progress_->setValue(0);
    progress_->setVisible(false);
    buttons_ = OkCancel(this, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status_);
    layout->addWidget(drives_);
    layout->addWidget(progress_);
    layout->addWidget(buttons_);
    auto* messages = new platform::qt::MessageMap(this);
    messages->On(UM_PROGRESS_BAR, [this](const platform::RegisteredMessage& m) {
        OnProgress(m);
        return std::intptr_t{0};
    });
    messages->On(UM_END_THREAD, [this](const platform::RegisteredMessage& m) {
        OnCopyEnded(m);
        return std::intptr_t{0};
    });
}

CCopyLogFilesDlg::~CCopyLogFilesDlg()
{
    // A window closed by its owner while copying stops the copy and waits for it.
    worker_.reset();
}

// OK starts the copy and leaves the window open; OnCopyEnded closes it. The guard on copying_
// matters because a second start would replace the worker that is still running.
void CCopyLogFilesDlg::accept()
{
    if (copying_)
        return;
    const int index = drives_->currentIndex();
    // Covers an empty drive list, whose index is -1.
    if (index < 0 || index >= static_cast<int>(volumes_.size()))
        return;
    // The folder name is joined on directly, so each volume path must end with its separator:
    // "E:/" gives "E:/LOGS/".
    destination_ = volumes_[static_cast<std::size_t>(index)] + "LOGS/";
    worker_ = std::make_unique<CLogCopyThread>();
    // The destination's time resolution is passed along with the folders. When the start fails,
    // copying_ is still false and the controls are still enabled, so the user can pick another
    // drive.
    if (!worker_->Start(logsFolder_, destination_, platform::FileTimeResolution(destination_), port_.get())) {
        ErrorMessage("The copy to " + destination_ + " could not be started.", this);
        return;
    }
    copying_ = true;
    drives_->setEnabled(false);
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(false);
    status_->setText(QStringLiteral("Copying to %1").arg(platform::qt::FromFileName(destination_)));
    progress_->setVisible(true);
}

// Before a copy starts this closes the window as usual. During one it only asks the worker to
// stop, and the window stays until the end message arrives, so the user still gets the report.
void CCopyLogFilesDlg::reject()
{
    if (!copying_) {
        CColourDialogEx::reject();
        return;
    }
    // The worker stops after the piece it is writing and says so; the window closes then.
    cancelled_ = true;
    worker_->Cancel();
    buttons_->button(QDialogButtonBox::Cancel)->setEnabled(false);
    status_->setText(QStringLiteral("Cancelling..."));
}

void CCopyLogFilesDlg::OnProgress(const platform::RegisteredMessage& message)
{
    progress_->setValue(static_cast<int>(message.wParam));
    // The count of finished files is raised by one to name the file in hand: 2 done of 5 reads "3
    // of 5". After a cancel the bar may still move, but the text stays at "Cancelling...".
    if (const auto* progress = std::any_cast<LogCopyProgress>(&message.payload); progress && !cancelled_)
        status_->setText(QStringLiteral("Copying %1 (%2 of %3)")
                             .arg(platform::qt::FromFileName(progress->file))
                             .arg(progress->filesDone + 1)
                             .arg(progress->filesTotal));
}

// The one place where a started copy closes the window. It calls the base class's accept and
// reject by name, because this class's own accept would begin another copy.
void CCopyLogFilesDlg::OnCopyEnded(const platform::RegisteredMessage& message)
{
    copying_ = false;
    const auto* result = std::any_cast<LogCopyResult>(&message.payload);
    // An end message without a copy result has nothing to report, so the window closes as
    // rejected.
    if (!result) {
        CColourDialogEx::reject();
        return;
    }
    report_ = LogCopyReport(*result, destination_);
    // Any failed file makes the report an error, even when the copy was also cancelled.
    if (!result->failed.empty())
        ErrorMessage(report_, this);
    else
        InformationBox("Export Data to Memory Stick", report_);
    // The worker's result decides, not cancelled_: a cancel that the worker did not report as such
    // still closes the window as accepted.
    if (result->cancelled)
        CColourDialogEx::reject();
    else
        CColourDialogEx::accept();
}

namespace {

// The hours per log file as a choice of those the logs use: a number between them would be
// shown as kept and then read back as the one below it.
template <typename Hours>
void AddHoursPerFile(CSettingsForm& form, const QString& label, Hours& hours)
{
    // The items follow the order of kHoursPerLogFile, so an index in the list is also an index in
    // that array, for both functions below.
    std::vector<std::string> items;
    for (const std::int16_t h : kHoursPerLogFile)
        items.push_back(std::to_string(h));
    form.AddChoice(label, items,
                   [&hours] {
                       // Brings the stored number to one of the offered values first, so the
                       // search normally finds it; the first choice is the fallback.
                       const std::int16_t kept = NormaliseHourInterval(static_cast<int>(hours));
                       for (std::size_t i = 0; i < std::size(kHoursPerLogFile); ++i)
                           if (kHoursPerLogFile[i] == kept)
                               return static_cast<int>(i);
                       return 0;
                   },
                   [&hours](int index) { hours = static_cast<Hours>(kHoursPerLogFile[index]); });
}

}  // namespace

// Returns true once the user chose OK, even if a save failed, since the new settings are in force
// by then. False means Cancel, or that the logbook or raw log was not given. The other recorders
// are optional, and their fields appear only when they are present.
bool LoggingSetup(const LoggingSetupArgs& args, QWidget* parent)
{
    if (!args.logBook || !args.rawLog)
        return false;
    // The form edits this copy and the local variables below, which are carried over together
    // after OK.
    LogBookSettings book = args.logBook->Settings();
    int rawHours = args.rawLog->GetHourInterval();
    CSettingsForm form(QStringLiteral("Logbook Properties"), parent);
    form.AddCheck(QStringLiteral("Use Log Book"), &book.useLogBook);
    form.AddCheck(QStringLiteral("Log Events"), &book.logEvents);
    if (args.vesselData) {
        form.AddCheck(QStringLiteral("Log Every Vessel Position"), &book.logAllVessel);
        form.AddCheck(QStringLiteral("Log On Course Change"), &book.logOnCourseChange);
        form.AddDecimal(QStringLiteral("Course Change (degrees)"), 0.1, 180.0, 1, &book.courseInterval);
        form.AddCheck(QStringLiteral("Log On Distance Change"), &book.logOnDistanceChange);
        // The form passes numbers as 64-bit values; the range of 1 to 1000000 makes the narrowing
        // to 32 bits lossless.
        form.AddNumber(QStringLiteral("Distance Change (metres)"), 1, 1000000, [&book] { return book.distanceInterval; },
                       [&book](std::int64_t v) { book.distanceInterval = static_cast<std::int32_t>(v); });
        form.AddCheck(QStringLiteral("Log On Time Change"), &book.logOnTimeChange);
        form.AddNumber(QStringLiteral("Time Change (seconds)"), 1, 86400, [&book] { return book.timeInterval; },
                       [&book](std::int64_t v) { book.timeInterval = static_cast<std::int32_t>(v); });
        if (args.tender)
            form.AddCheck(QStringLiteral("Log Tender"), &book.logTender);
    }
    if (args.ais) {
        form.AddCheck(QStringLiteral("Log AIS Targets"), &book.logAis);
        form.AddCheck(QStringLiteral("Log Moored Vessels"), &book.logMooredVessels);
    }
    if (args.arpa)
        form.AddCheck(QStringLiteral("Log ARPA Targets"), &book.logArpa);
    AddHoursPerFile(form, QStringLiteral("Log Book Hours per File"), book.hourInterval);
    AddHoursPerFile(form, QStringLiteral("Raw Log Hours per File"), rawHours);
    bool snapShots = args.snapShots && args.snapShots->enabled;
    // The 600 merely initialises the variable when there are no snap shots; in that case no field
    // shows it and nothing takes it back.
    std::int32_t snapInterval = args.snapShots ? args.snapShots->interval : 600;
    if (args.snapShots) {
        form.AddCheck(QStringLiteral("Snap Shots"), &snapShots);
        form.AddNumber(QStringLiteral("Snap Shot Interval (seconds)"), 10, 86400, [&snapInterval] { return snapInterval; },
                       [&snapInterval](std::int64_t v) { snapInterval = static_cast<std::int32_t>(v); });
    }
    bool recording = args.screenRecorder && args.screenRecorder->enabled;
    if (args.screenRecorder)
        form.AddCheck(QStringLiteral("Screen Recording"), &recording);
    bool trailOn = args.trail && args.trail->settings.enable;
    if (args.vesselData && args.trail)
        form.AddCheck(QStringLiteral("Vessel Trail"), &trailOn);
    if (form.exec() != QDialog::Accepted)
        return false;

    // From here on the live objects change. The conditions repeat those under which the fields
    // were added, so a setting that was not offered is not written.
    args.logBook->Settings() = book;
    args.rawLog->SetHourInterval(rawHours);
    if (args.snapShots) {
        args.snapShots->enabled = snapShots;
        args.snapShots->interval = snapInterval;
    }
    if (args.screenRecorder)
        args.screenRecorder->enabled = recording;
    if (args.vesselData && args.trail)
        args.trail->settings.enable = trailOn;
    static_cast<void>(SaveAskedFor("logging settings", [&args] {  // a failure is said by the box
        bool saved = args.logBook->SaveSettings();
        // The save stands to the left of && on purpose: each part is written even after an earlier
        // one failed. With saved first, one failure would skip all the saves that follow.
        saved = args.rawLog->SaveSettings() && saved;
        if (args.snapShots)
            saved = args.snapShots->SaveSettings() && saved;
        if (args.screenRecorder)
            saved = args.screenRecorder->SaveSettings() && saved;
        // The trail is saved through a function from the caller. Without that function, the choice
        // still holds in memory but is not written here.
        if (args.vesselData && args.trail && args.saveTrail)
            saved = args.saveTrail() && saved;
        return saved;
    }, parent));
    return true;
}
