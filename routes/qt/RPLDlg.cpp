#include "routes/qt/RPLDlg.h"
#include "platform/qt/Text1252.h"
#include "routes/RouteList.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QVBoxLayout>

#include "controls/ColourButton.h"
#include "controls/ColourPickerComboBox.h"
#include "controls/EditNumber.h"
#include "controls/ListCtrl.h"
#include "foundation/DateTimeText.h"
#include "foundation/FileHelpers.h"
#include "outside/geodex/Geodex.h"
#include "outside/notifex/Notifex.h"
#include "routes/qt/TablePrinting.h"

namespace {
constexpr const char* kFileFilter =
    "RPL Files (*.csv);;Evia RLX Files (*.rlx);;Text Files (*.txt);;All Files (*)";
}  // namespace

CRPLDlg::CRPLDlg(CRPLList& lists, CDatum& datum, QWidget* parent)
    : CColourDialogEx(parent, kTemplateId), model_(lists), datum_(datum)
{
    setWindowTitle(QStringLiteral("RPL (Route Position List)"));
    askFiles = [this] {
        QFileDialog dialog(this, QStringLiteral("RPL Files...."), platform::qt::FromFileName(GetRouteDatabaseFolder()));
        dialog.setFileMode(QFileDialog::ExistingFiles);
        dialog.setNameFilter(QString::fromLatin1(kFileFilter));
        dialog.setDefaultSuffix(QStringLiteral("csv"));
        std::vector<std::string> paths;
        if (dialog.exec() == QDialog::Accepted)
            for (const QString& file : dialog.selectedFiles())
                paths.push_back(file.trimmed().toStdString());
        return paths;
    };
    askPrinter = [this](QPrinter& printer) { return AskPrinterForTable(printer, this); };
    askDatum = [this](CDatum& d) { return GeodeticSelector(&d, this); };

    listCombo_ = new QComboBox(this);
    table_ = new CMyListCtrl(this);
    table_->SetControlId(7236);
    for (const std::string& title : RPLTableColumns())
        table_->AddColumn(title);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setShowGrid(true);
    pipelinePicker_ = new CColourPickerComboBoxEx(this);
    corridorPicker_ = new CColourPickerComboBoxEx(this);
    pipelinePicker_->FillColours();
    corridorPicker_->FillColours();
    portWidth_ = new CEditDouble(this);
    stbdWidth_ = new CEditDouble(this);
    for (CEditDouble* edit : {portWidth_, stbdWidth_}) {
        edit->allowNegative = false;
        edit->decimals = 1;
    }
    auto* load = new CColourButton(QStringLiteral("Load"), this);
    auto* remove = new CColourButton(QStringLiteral("Remove"), this);
    auto* print = new CColourButton(QStringLiteral("Print"), this);
    auto* save = new CColourButton(QStringLiteral("Save"), this);
    auto* geodetic = new CColourButton(QStringLiteral("Geodetic"), this);
    auto* ok = new CColourButton(QStringLiteral("OK"), this);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Pipeline/Cable"), this), 0, 0);
    fields->addWidget(pipelinePicker_, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Corridor"), this), 1, 0);
    fields->addWidget(corridorPicker_, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Port Corridor Width"), this), 0, 2);
    fields->addWidget(portWidth_, 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("Starboard Corridor Width"), this), 1, 2);
    fields->addWidget(stbdWidth_, 1, 3);
    auto* buttons = new QHBoxLayout;
    for (QWidget* b : {static_cast<QWidget*>(load), static_cast<QWidget*>(remove), static_cast<QWidget*>(print),
                       static_cast<QWidget*>(save), static_cast<QWidget*>(geodetic)})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listCombo_);
    layout->addWidget(table_, 1);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    resize(720, 520);

    connect(load, &QPushButton::clicked, this, &CRPLDlg::OnLoad);
    connect(remove, &QPushButton::clicked, this, &CRPLDlg::OnRemove);
    connect(print, &QPushButton::clicked, this, &CRPLDlg::OnPrint);
    connect(save, &QPushButton::clicked, this, &CRPLDlg::OnSave);
    connect(geodetic, &QPushButton::clicked, this, &CRPLDlg::OnGeodetic);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(listCombo_, &QComboBox::currentIndexChanged, this, &CRPLDlg::OnSelChangeList);
    connect(corridorPicker_, &QComboBox::currentIndexChanged, this, [this] { OnCorridorColour(); });
    connect(pipelinePicker_, &QComboBox::currentIndexChanged, this, [this] { OnPipelineColour(); });
    connect(portWidth_, &QLineEdit::editingFinished, this, &CRPLDlg::OnKillFocusPortCorridor);
    connect(stbdWidth_, &QLineEdit::editingFinished, this, &CRPLDlg::OnKillFocusStbdCorridor);

    FillListCombo();
    ShowFields();
    FillTable();
}

void CRPLDlg::FillListCombo()
{
    filling_ = true;
    listCombo_->clear();
    for (const std::string& name : model_.Names())
        listCombo_->addItem(platform::qt::FromWindows1252(name));
    listCombo_->setCurrentIndex(model_.Selected());
    filling_ = false;
}

void CRPLDlg::ShowFields()
{
    filling_ = true;
    const RPLDialogModel::Fields& f = model_.GetFields();
    corridorPicker_->SelectColour(f.corridorColour);
    pipelinePicker_->SelectColour(f.pipelineColour);
    portWidth_->SetValue(f.portWidth);
    stbdWidth_->SetValue(f.stbdWidth);
    filling_ = false;
}

void CRPLDlg::FillTable()
{
    table_->DeleteAllItems();
    const std::vector<RPLTableRow> rows = model_.Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RPLTableRow& r = rows[i];
        const int item = table_->InsertItem(static_cast<int>(i), r.point);
        table_->SetItemText(item, 1, r.kp);
        table_->SetItemText(item, 2, r.easting);
        table_->SetItemText(item, 3, r.northing);
        table_->SetItemText(item, 4, r.radius);
        table_->SetItemText(item, 5, r.direction);
    }
    table_->AutoSizeColumns(false);
}

void CRPLDlg::OnLoad()
{
    const std::vector<std::string> paths = askFiles ? askFiles() : std::vector<std::string>{};
    if (paths.empty())
        return;
    const std::vector<std::string> failed = model_.Load(paths);
    FillListCombo();
    FillTable();
    ShowFields();
    if (!failed.empty()) {
        std::string text = "These files could not be read as route position lists:";
        for (const std::string& path : failed)
            text += "\n" + path;
        WarningMessage(text, this);
    }
}

void CRPLDlg::OnRemove()
{
    if (!model_.Remove())
        return;
    FillListCombo();
    ShowFields();
    FillTable();
}

void CRPLDlg::OnSelChangeList(int index)
{
    if (filling_)
        return;
    model_.Select(index);
    ShowFields();
    FillTable();
}

void CRPLDlg::OnPrint()
{
    const CRPL* list = model_.SelectedList();
    if (!list)
        return;
    QPrinter printer(QPrinter::HighResolution);
    if (!askPrinter || !askPrinter(printer))
        return;
    const std::string title = "File: " + GetFileBaseName(list->path);
    PrintTable(*table_, printer, title,
                  {title, FormatLocalTime(0, false) + "    " + FormatLocalDate(1)});
}

void CRPLDlg::OnSave()
{
    const CRPL* list = model_.SelectedList();
    if (!list)
        return;
    std::string folder;
    if (list->WriteCoordinateList(&folder))
        MyMessageBox("", list->CoordinateListMessage(folder), this, 0);
    else
        ErrorMessage("The coordinate list of " + GetFileBaseName(list->path) + " could not be written.", this);
}

void CRPLDlg::OnGeodetic()
{
    if (askDatum)
        askDatum(datum_);
}

void CRPLDlg::OnCorridorColour()
{
    if (!filling_)
        model_.SetCorridorColour(corridorPicker_->GetSelectedColour());
}

void CRPLDlg::OnPipelineColour()
{
    if (!filling_)
        model_.SetPipelineColour(pipelinePicker_->GetSelectedColour());
}

void CRPLDlg::OnKillFocusPortCorridor()
{
    if (!filling_ && !model_.SetPortWidth(portWidth_->GetValue()))
        ShowFields();
}

void CRPLDlg::OnKillFocusStbdCorridor()
{
    if (!filling_ && !model_.SetStbdWidth(stbdWidth_->GetValue()))
        ShowFields();
}
