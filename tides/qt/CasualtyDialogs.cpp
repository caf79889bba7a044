/*
 * Shows the casualty record and the casualty list as Qt dialogs, leaving the rules to the editor
 * objects they are given. Edits in the record dialog go to its editor field by field as each is
 * finished, and the Show methods then read the editor back into the widgets; the comment text
 * alone waits for OK. The list dialog opens a record dialog over a second editor and passes the
 * outcome back to its own editor, then refills its table. Row numbers serve as list indexes
 * throughout. The two free functions at the end build these dialogs for the command code, which
 * receives them as callbacks.
 */
#include "tides/qt/CasualtyDialogs.h"

#include "controls/BitmapResources.h"
#include "controls/DispAngle.h"
#include "controls/DispNumber.h"
#include "controls/EditAngle.h"
#include "controls/EditNumber.h"
#include "controls/PopupMenu.h"
#include "foundation/DateTime.h"
#include "tides/CasualtyCommands.h"
#include "platform/qt/Text1252.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using platform::qt::FromWindows1252;
using platform::qt::ToWindows1252;

constexpr int kTypeImagesResource = 543;
constexpr int kTypeImageSize = 24;
// Ids for the list's context menu: they come back from CPopupMenu::Exec and are compared there, so
// they must differ from each other.
constexpr int kEditCommand = 1082;
constexpr int kDeleteCommand = 1001;

// The editors' strings are Windows-1252 bytes, so they pass through here before a widget shows
// them; ToWindows1252 is the way back for the name and the comment.
QString Text(const std::string& bytes)
{
    return FromWindows1252(bytes);
}

// The four type images (24 x 24, white transparent) of the type picker, when the picture is there.
QIcon TypeIcon(const QImage& strip, int index)
{
    // The images lie side by side in one strip, so image 3 needs a width of at least 4 * 24 = 96
    // pixels. A missing or shorter strip gives an empty icon, and the picker then shows the type's
    // name alone.
    if (strip.isNull() || strip.width() < (index + 1) * kTypeImageSize)
        return {};
    // ARGB32 is needed before the loop: it has an alpha channel, and setPixel takes a colour there
    // rather than a palette index.
    QImage cell = strip.copy(index * kTypeImageSize, 0, kTypeImageSize, kTypeImageSize)
                      .convertToFormat(QImage::Format_ARGB32);
    // The mask drops the alpha byte, so a white pixel matches whatever its alpha; writing 0 makes
    // it fully transparent.
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            if ((cell.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF)
                cell.setPixel(x, y, 0);
    return QIcon(QPixmap::fromImage(cell));
}

}  // namespace

// Builds the widgets, fills them from the editor and only then connects the signals, so that
// filling them does not come back as an edit by the user. The editor must outlive the dialog,
// since callers ask it for the outcome after the dialog has gone.
CCasualtyDlg::CCasualtyDlg(CCasualtyEditor& editor, CasualtyLogger log, QWidget* parent)
    : CColourDialogEx(parent, kTemplateId), editor_(editor), log_(std::move(log))
{
    // Open comes before the caption, the record and the flags are read from the editor.
    editor_.Open();
    setWindowTitle(Text(editor_.Caption()));
    CCasualty& list = editor_.List();
    const CasualtyDef& c = editor_.Casualty();

    auto* nameBox = new QGroupBox(QStringLiteral("Name"), this);
    auto* nameGrid = new QGridLayout(nameBox);
    name_ = new QLineEdit(Text(c.name), nameBox);
    type_ = new QComboBox(nameBox);
    const QImage images = LoadBitmapResourceImage(kTypeImagesResource);
    const char* types[] = {"Default", "Ship", "Leisure", "Person"};
    for (int i = 0; i < 4; ++i)
        type_->addItem(TypeIcon(images, i), QString::fromLatin1(types[i]));
    // A type outside 0 to 3 is shown as the first entry; a stored 7, for example, selects
    // "Default". The signal is not connected yet, so the editor is not told of this substitution.
    type_->setCurrentIndex(c.type >= 0 && c.type < 4 ? c.type : 0);
    reportDate_ = new QLabel(nameBox);
    reportTime_ = new QLabel(nameBox);
    auto* updateTime = new QPushButton(QStringLiteral("Update Time"), nameBox);
    nameGrid->addWidget(name_, 0, 0, 1, 2);
    nameGrid->addWidget(type_, 0, 2);
    nameGrid->addWidget(reportDate_, 1, 0);
    nameGrid->addWidget(reportTime_, 1, 1);
    nameGrid->addWidget(updateTime, 1, 2);

    auto* positionBox = new QGroupBox(QStringLiteral("Initial Position"), this);
    auto* positionGrid = new QGridLayout(positionBox);
    latitude_ = new CEditLat(positionBox);
    longitude_ = new CEditLon(positionBox);
    latitude_->setToolTip(QStringLiteral("Edit position relative to WGS84 datum."));
    longitude_->setToolTip(latitude_->toolTip());
    positionGrid->addWidget(latitude_, 0, 0);
    positionGrid->addWidget(longitude_, 0, 1);
    gridGroup_ = new QWidget(positionBox);
    auto* gridLayout = new QGridLayout(gridGroup_);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    easting_ = new CEditDouble(gridGroup_);
    northing_ = new CEditDouble(gridGroup_);
    gridLayout->addWidget(new QLabel(Text(editor_.EllipsoidName()), gridGroup_), 0, 0);
    gridLayout->addWidget(new QLabel(Text(editor_.GridName()), gridGroup_), 0, 1);
    gridLayout->addWidget(new QLabel(QStringLiteral("Easting"), gridGroup_), 1, 0);
    gridLayout->addWidget(easting_, 1, 1);
    gridLayout->addWidget(new QLabel(QStringLiteral("Northing"), gridGroup_), 2, 0);
    gridLayout->addWidget(northing_, 2, 1);
    positionGrid->addWidget(gridGroup_, 1, 0, 1, 2);
    auto* showGeog = new QCheckBox(QStringLiteral("Show Geographica Position"), positionBox);
    auto* showGrid = new QCheckBox(QStringLiteral("Show Grid Position"), positionBox);
    auto* showRangeBearing = new QCheckBox(QStringLiteral("Show Range and Bearing"), positionBox);
    positionGrid->addWidget(showGeog, 2, 0);
    positionGrid->addWidget(showGrid, 2, 1);
    positionGrid->addWidget(showRangeBearing, 3, 0);

    auto* commentBox = new QGroupBox(QStringLiteral("Comment"), this);
    auto* commentLayout = new QVBoxLayout(commentBox);
    comment_ = new QPlainTextEdit(Text(c.comment), commentBox);
    comment_->setToolTip(QStringLiteral("<Ctrl> Enter for a new line when entering a Comment"));
    auto* showComment = new QCheckBox(QStringLiteral("Show Comment"), commentBox);
    commentLayout->addWidget(comment_);
    commentLayout->addWidget(showComment);

    auto* predictedBox = new QGroupBox(QStringLiteral("Predicted Position"), this);
    auto* predictedGrid = new QGridLayout(predictedBox);
    useTides_ = new QCheckBox(QStringLiteral("Use Tides to Predict Position"), predictedBox);
    useTides_->setChecked(c.useTides);
    auto* showTide = new QCheckBox(QStringLiteral("Show Tide"), predictedBox);
    set_ = new CDispGyro(predictedBox);
    drift_ = new QLabel(predictedBox);
    updateDate_ = new QLabel(predictedBox);
    updateTime_ = new QLabel(predictedBox);
    sinceReported_ = new QLabel(predictedBox);
    predictedLatitude_ = new QLabel(predictedBox);
    predictedLongitude_ = new QLabel(predictedBox);
    predictedLatitude_->setToolTip(QStringLiteral("Position relative to WGS84 datum."));
    predictedEasting_ = new QLabel(predictedBox);
    predictedNorthing_ = new QLabel(predictedBox);
    predictedGrid->addWidget(useTides_, 0, 0, 1, 2);
    predictedGrid->addWidget(showTide, 0, 2);
    predictedGrid->addWidget(set_, 1, 0);
    predictedGrid->addWidget(drift_, 1, 1);
    predictedGrid->addWidget(updateDate_, 2, 0);
    predictedGrid->addWidget(updateTime_, 2, 1);
    predictedGrid->addWidget(new QLabel(QStringLiteral("Time Since Reported"), predictedBox), 3, 0);
    predictedGrid->addWidget(sinceReported_, 3, 1);
    predictedGrid->addWidget(predictedLatitude_, 4, 0);
    predictedGrid->addWidget(predictedLongitude_, 4, 1);
    predictedGrid->addWidget(predictedEasting_, 5, 0);
    predictedGrid->addWidget(predictedNorthing_, 5, 1);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    delete_ = new QPushButton(QStringLiteral("Delete"), this);
    ok_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    buttons->addWidget(delete_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(nameBox);
    layout->addWidget(positionBox);
    layout->addWidget(commentBox);
    layout->addWidget(predictedBox);
    layout->addLayout(buttons);

    delete_->setVisible(editor_.ShowsDelete());
    // Without a grid the group is hidden as a whole, which takes the easting and northing fields
    // with it. ShowGrid checks the same condition and leaves those fields alone.
    if (!editor_.HasGrid()) {
        gridGroup_->hide();
        showGrid->hide();
        predictedEasting_->hide();
        predictedNorthing_->hide();
    }
    // In a position, y is the latitude and x the longitude.
    latitude_->SetAngle(c.reportedPosition.y);
    longitude_->SetAngle(c.reportedPosition.x);
    showTide->setChecked(list.showTides);
    showRangeBearing->setChecked(list.showRangeBearing);
    showGeog->setChecked(list.showGeogPosition);
    showGrid->setChecked(list.showGridPosition);
    showComment->setChecked(list.showComment);
    ShowReport();
    ShowGrid();
    ShowPrediction();
    ShowOkVisibility();

    // editingFinished comes on Enter or when the field loses focus, not at each keystroke, so the
    // OK button is reconsidered once per finished edit.
    connect(name_, &QLineEdit::editingFinished, this, [this] {
        editor_.SetName(ToWindows1252(name_->text()));
        ShowOkVisibility();
    });
    connect(latitude_, &QLineEdit::editingFinished, this, &CCasualtyDlg::OnPositionEdited);
    connect(longitude_, &QLineEdit::editingFinished, this, &CCasualtyDlg::OnPositionEdited);
    connect(easting_, &QLineEdit::editingFinished, this, &CCasualtyDlg::OnGridEdited);
    connect(northing_, &QLineEdit::editingFinished, this, &CCasualtyDlg::OnGridEdited);
    connect(type_, &QComboBox::currentIndexChanged, this, [this](int index) { editor_.SetType(index); });
    // The prediction is redrawn at once because the timer skips its refresh while tides are off;
    // without this call the old set would stay on show after switching off.
    connect(useTides_, &QCheckBox::toggled, this, [this](bool on) {
        editor_.SetUseTides(on);
        ShowPrediction();
    });
    connect(updateTime, &QPushButton::clicked, this, [this] {
        editor_.UpdateTime();
        ShowReport();
    });
    // The five display switches belong to the whole list, not to this casualty, and are written
    // straight into it. Cancel does not put them back here. The list is captured by reference and
    // so must outlive the dialog.
    connect(showTide, &QCheckBox::toggled, this, [&list](bool on) { list.showTides = on; });
    connect(showRangeBearing, &QCheckBox::toggled, this, [&list](bool on) { list.showRangeBearing = on; });
    connect(showGeog, &QCheckBox::toggled, this, [&list](bool on) { list.showGeogPosition = on; });
    connect(showGrid, &QCheckBox::toggled, this, [&list](bool on) { list.showGridPosition = on; });
    connect(showComment, &QCheckBox::toggled, this, [&list](bool on) { list.showComment = on; });
    connect(ok_, &QPushButton::clicked, this, &CCasualtyDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CCasualtyDlg::reject);
    // Deleting closes the dialog with the same result as Cancel; the caller tells the two apart by
    // asking the editor's Deleted(), as CCasualtyListDlg::OnEdit does.
    connect(delete_, &QPushButton::clicked, this, [this] {
        editor_.Delete();
        reject();
    });

    // Keeps the prediction moving with the clock while the dialog is open. The timer is a child of
    // the dialog and ends with it.
    timer_ = new QTimer(this);
    timer_->setInterval(kTimerMs);
    connect(timer_, &QTimer::timeout, this, [this] {
        if (editor_.Casualty().useTides)
            ShowPrediction();
    });
    timer_->start();
}

void CCasualtyDlg::ShowReport()
{
    reportDate_->setText(Text(editor_.ReportDateText()));
    reportTime_->setText(Text(editor_.ReportTimeText()));
}

// Also called after a latitude or longitude edit, to bring the grid fields into line. Setting a
// value from code does not emit editingFinished, so this does not lead back into OnGridEdited.
void CCasualtyDlg::ShowGrid()
{
    if (!editor_.HasGrid())
        return;
    const tagXY grid = editor_.ReportedGridPosition();
    easting_->SetValue(grid.x);
    northing_->SetValue(grid.y);
}

void CCasualtyDlg::ShowPrediction()
{
    const CasualtyPredictionTexts t = editor_.PredictionTexts();
    const bool on = editor_.Casualty().useTides;
    // The set is a number in its own display control, which cannot be blanked with an empty text
    // as the labels can, so it is hidden while tides are off.
    set_->setVisible(on);
    if (on)
        set_->SetValue(editor_.Casualty().streamSet);
    drift_->setText(Text(t.drift));
    updateDate_->setText(Text(t.updateDate));
    updateTime_->setText(Text(t.updateTime));
    sinceReported_->setText(Text(t.sinceReported));
    predictedLatitude_->setText(Text(t.latitude));
    predictedLongitude_->setText(Text(t.longitude));
    predictedEasting_->setText(Text(t.easting));
    predictedNorthing_->setText(Text(t.northing));
}

// Called at the start and after each edit of the name, the position or the grid, as these can
// change the editor's answer.
void CCasualtyDlg::ShowOkVisibility()
{
    ok_->setVisible(editor_.IsOkVisible());
}

void CCasualtyDlg::OnPositionEdited()
{
    // Both setters run before the test. Joined directly with ||, a changed latitude would keep the
    // longitude from reaching the editor.
    const bool latitudeChanged = editor_.SetLatitude(latitude_->angle.radians);
    const bool longitudeChanged = editor_.SetLongitude(longitude_->angle.radians);
    // The signal also comes when a field is left unaltered, so the report time and the grid are
    // redrawn only if the editor reports a change.
    if (latitudeChanged || longitudeChanged) {
        ShowReport();
        ShowGrid();
    }
    ShowOkVisibility();
}

// The counterpart of OnPositionEdited: easting and northing go to the editor together, as one
// point, and the latitude and longitude are read back from the record. When the editor returns
// false, the angle fields keep what they show.
void CCasualtyDlg::OnGridEdited()
{
    if (editor_.SetGridPosition(easting_->GetValue(), northing_->GetValue())) {
        latitude_->SetAngle(editor_.Casualty().reportedPosition.y);
        longitude_->SetAngle(editor_.Casualty().reportedPosition.x);
        ShowReport();
    }
    ShowOkVisibility();
}

// The comment is handed over here and nowhere else, so cancelling drops what was typed in it,
// whereas the other fields have already reached the editor.
void CCasualtyDlg::accept()
{
    // OK by keyboard while it is hidden closes as cancelled.
    if (editor_.Accept(ToWindows1252(comment_->toPlainText()), log_))
        CColourDialogEx::accept();
    else
        reject();
}

// Row r of the table is casualty r of the list. The table must therefore not be sorted or filtered
// by itself, or Edit and Delete would act on another casualty than the one selected.
CCasualtyListDlg::CCasualtyListDlg(CCasualtyListEditor& editor, CasualtyLogger log, QWidget* parent)
    : CColourDialogEx(parent, kTemplateId), editor_(editor), log_(std::move(log))
{
    setWindowTitle(QStringLiteral("Casullty List"));
    list_ = new QTableWidget(this);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setShowGrid(true);
    list_->verticalHeader()->hide();
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* add = new QPushButton(QStringLiteral("Add"), this);
    edit_ = new QPushButton(QStringLiteral("Edit"), this);
    delete_ = new QPushButton(QStringLiteral("Delete"), this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {add, edit_, delete_})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);

    // Runs the record dialog modally and reports whether it closed with OK. OnAdd and OnEdit open
    // records through this function only, so they depend on its answer and not on the dialog
    // class.
    opener_ = [this](CCasualtyEditor& casualty) {
        CCasualtyDlg dialog(casualty, log_, this);
        return dialog.exec() == QDialog::Accepted;
    };
    connect(add, &QPushButton::clicked, this, &CCasualtyListDlg::OnAdd);
    connect(edit_, &QPushButton::clicked, this, &CCasualtyListDlg::OnEdit);
    connect(delete_, &QPushButton::clicked, this, &CCasualtyListDlg::OnDelete);
    connect(ok, &QPushButton::clicked, this, &CCasualtyListDlg::accept);
    connect(list_, &QTableWidget::itemSelectionChanged, this, &CCasualtyListDlg::ShowButtons);
    connect(list_, &QTableWidget::cellDoubleClicked, this, [this](int, int) { OnEdit(); });
    // The point arrives in the coordinates of the table's viewport, which is why rowAt takes it as
    // it is and the menu is placed through the viewport. Below the last row rowAt gives -1 and no
    // menu opens.
    connect(list_, &QTableWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const int row = list_->rowAt(at.y());
        if (row < 0)
            return;
        // OnEdit and OnDelete take their row from the selection, so the row under the pointer must
        // be selected before either runs.
        list_->selectRow(row);
        CPopupMenu menu(this);
        menu.AppendTitle(Text(CCasualtyListEditor::MenuTitle(static_cast<std::size_t>(row))));
        menu.AppendItem(kEditCommand, QStringLiteral("Edit"));
        menu.AppendItem(kDeleteCommand, QStringLiteral("Delete"));
        const int chosen = menu.Exec(list_->viewport()->mapToGlobal(at));
        if (chosen == kEditCommand)
            OnEdit();
        else if (chosen == kDeleteCommand)
            OnDelete();
    });
    Fill();
}

// Rebuilds the whole table after every change to the list. Clearing removes the headers and the
// selection too, so the headers are set again and the buttons are brought up to date at the end.
void CCasualtyListDlg::Fill()
{
    const std::vector<std::string> columns = editor_.Columns();
    list_->clear();
    list_->setColumnCount(static_cast<int>(columns.size()));
    QStringList headers;
    for (const std::string& c : columns)
        headers << Text(c);
    list_->setHorizontalHeaderLabels(headers);
    const auto rows = editor_.Rows();
    list_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
            list_->setItem(r, c, new QTableWidgetItem(Text(rows[r][c])));
    list_->resizeColumnsToContents();
    ShowButtons();
}

// Gives -1 when no row is selected; single selection means there is at most one to return.
int CCasualtyListDlg::SelectedRow() const
{
    const auto selected = list_->selectionModel() ? list_->selectionModel()->selectedRows() : QModelIndexList{};
    return selected.isEmpty() ? -1 : selected.first().row();
}

void CCasualtyListDlg::ShowButtons()
{
    const bool selected = SelectedRow() >= 0;
    edit_->setVisible(selected);
    delete_->setVisible(selected);
}

void CCasualtyListDlg::OnAdd()
{
    // The index is obtained first because a record editor works on a casualty by its index.
    // FinishAdd then learns whether the dialog ended with OK, and gets false after Cancel.
    const std::size_t index = editor_.Add();
    CCasualtyEditor casualty(editor_.List(), editor_.Datum(), index, false, editor_.Clock());
    editor_.FinishAdd(index, opener_(casualty));
    Fill();
}

void CCasualtyListDlg::OnEdit()
{
    const int row = SelectedRow();
    // With no row selected, Edit turns into Add.
    if (row < 0) {
        OnAdd();
        return;
    }
    const auto index = static_cast<std::size_t>(row);
    CCasualtyEditor casualty(editor_.List(), editor_.Datum(), index, true, editor_.Clock());
    const bool accepted = opener_(casualty);
    // The outcome has three forms: OK gives accepted true, Cancel gives false with Deleted()
    // false, and the dialog's Delete button gives false with Deleted() true. Both values are
    // needed to tell them apart.
    editor_.FinishEdit(index, accepted, casualty.Deleted());
    Fill();
}

void CCasualtyListDlg::OnDelete()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    editor_.Remove(static_cast<std::size_t>(row));
    Fill();
}

namespace {

// Makes the callback that opens the record dialog for a given index and returns true only for OK.
// The list is held by reference and the datum and parent as pointers, so all three must still
// exist when it is called; the logger is copied.
CasualtyEditStep DialogStep(CCasualty& list, CDatum* datum, const CasualtyLogger& log, QWidget* parent)
{
    return [&list, datum, log, parent](std::size_t index) {
        // The clock is passed as a function, so the editor can read the current time again while
        // the dialog stays open.
        CCasualtyEditor editor(list, datum, index, false, [] { return GetLocalSeconds(); });
        CCasualtyDlg dialog(editor, log, parent);
        return dialog.exec() == QDialog::Accepted;
    };
}

}  // namespace

bool OpenCasualtyButton(CCasualty& list, CDatum* datum, CasualtyLogger log, QWidget* parent)
{
    // Hands over both ways to go on, the list window and the single record dialog, and leaves the
    // choice to RunCasualtyButton. The list window's result is ignored, because its changes have
    // gone through the editor by the time it closes.
    return RunCasualtyButton(
        list, GetLocalSeconds(),
        [&] {
            CCasualtyListEditor editor(list, datum, [] { return GetLocalSeconds(); });
            CCasualtyListDlg dialog(editor, log, parent);
            dialog.exec();
        },
        DialogStep(list, datum, log, parent));
}

bool OpenNewCasualtyAt(CCasualty& list, CDatum* datum, const tagXY& position, CasualtyLogger log, QWidget* parent)
{
    // Uses the same record dialog step as the button, but the casualty's position comes from the
    // caller.
    return AddCasualtyAt(list, position, GetLocalSeconds(), DialogStep(list, datum, log, parent));
}
