/*
 * Lets the user choose a shape file, previews its records and imports them into the caller's
 * lists. The controls are filled from settings_ once, in the constructor, and TakeOptions copies
 * them back before settings_ is saved or used for an import. The waypoint symbol is the exception:
 * it reaches settings_ through a posted message. Choosing a file saves the settings and then
 * rebuilds the preview, which also decides whether the Import button can be seen.
 */
#include "overlays/qt/ImportShapeFileDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "controls/ColourPickerComboBox.h"
#include "controls/ImagePickers.h"
#include "controls/ListCtrl.h"
#include "foundation/RegisteredMessages.h"
#include "foundation/SettingsSaves.h"
#include "foundation/DataFolders.h"
#include "foundation/qt/FileDialogStart.h"
#include "outside/buoys/Buoys.h"
#include "outside/notifex/Notifex.h"
#include "platform/qt/MessagePosting.h"
#include "platform/qt/Text1252.h"
#include "routes/RouteList.h"

using platform::qt::FromWindows1252;
using platform::qt::ToWindows1252;

// The three lists are kept by reference and must outlive the dialog. The settings are read before
// any control is made, as each takes its first value from them, and ShowPreview comes last because
// it needs the path label, the preview list and the Import button.
CImportShapeFileDlg::CImportShapeFileDlg(CWaypointList& waypoints, CRouteList& routes, CBoundaryList& boundaries,
                                         QWidget* parent)
    : CColourDialogEx(parent, 438), waypoints_(waypoints), routes_(routes), boundaries_(boundaries)
{
    setWindowTitle(QStringLiteral("Import Shape File"));
    settings_.Read();
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* select = new QPushButton(QStringLiteral("Select File"), this);
    path_ = new QLabel(this);
    top->addWidget(select);
    top->addWidget(path_, 1);
    layout->addLayout(top);
    // An empty list that holds the place in the layout; ShowPreview swaps it for a new one before
    // the constructor ends.
    preview_ = new CMyListCtrl(this);
    layout->addWidget(preview_);

    auto* options = new QHBoxLayout;
    auto* wptBox = new QGroupBox(QStringLiteral("Waypoints"), this);
    auto* wpt = new QGridLayout(wptBox);
    labelMode_ = new QComboBox(wptBox);
    labelMode_->addItems({QStringLiteral("No Label"), QStringLiteral("Name Only"), QStringLiteral("Position Only"),
                          QStringLiteral("Name & Position")});
    // A stored mode outside 0 to 3 falls back to "No Label", so a stored 7 selects entry 0.
    labelMode_->setCurrentIndex(settings_.displayMode >= 0 && settings_.displayMode < 4 ? settings_.displayMode : 0);
    waypointSymbol_ = new CWaypointSymbolButton(wptBox);
    waypointSymbol_->SetImage(settings_.waypointSymbol);
    wpt->addWidget(labelMode_, 0, 0, 1, 2);
    wpt->addWidget(new QLabel(QStringLiteral("Symbol:"), wptBox), 1, 0);
    wpt->addWidget(waypointSymbol_, 1, 1);
    options->addWidget(wptBox);

    auto* rteBox = new QGroupBox(QStringLiteral("Route"), this);
    auto* rte = new QGridLayout(rteBox);
    routeColour_ = new CColourPickerComboBoxEx(rteBox);
    routeColour_->SelectColour(settings_.penColour);
    lineWidth_ = new QComboBox(rteBox);
    lineWidth_->addItems({QStringLiteral("Thin"), QStringLiteral("Medium"), QStringLiteral("Thick")});
    // The reverse of the table in TakeOptions: widths 1, 2 and 4 are entries 0, 1 and 2. Another
    // stored value, such as 3, shows as "Thin" and becomes 1 at the next TakeOptions.
    lineWidth_->setCurrentIndex(settings_.lineWidth == 2 ? 1 : settings_.lineWidth == 4 ? 2 : 0);
    routeSymbol_ = new CRouteWaypointComboBoxEx(rteBox);
    routeSymbol_->SetCurSel(settings_.routeSymbol);
    rte->addWidget(new QLabel(QStringLiteral("Colour:"), rteBox), 0, 0);
    rte->addWidget(routeColour_, 0, 1);
    rte->addWidget(new QLabel(QStringLiteral("Line Width"), rteBox), 1, 0);
    rte->addWidget(lineWidth_, 1, 1);
    rte->addWidget(new QLabel(QStringLiteral("Symbol:"), rteBox), 2, 0);
    rte->addWidget(routeSymbol_, 2, 1);
    options->addWidget(rteBox);

    auto* bdyBox = new QGroupBox(QStringLiteral("Boundary"), this);
    auto* bdy = new QGridLayout(bdyBox);
    boundaryColour_ = new CColourPickerComboBoxEx(bdyBox);
    boundaryColour_->SelectColour(settings_.fillColour);
    fill_ = new CFillComboBoxEx(bdyBox);
    fill_->Fill(settings_.fillColour);
    fill_->SetFillStyle(settings_.fillStyle);
    filled_ = new QCheckBox(QStringLiteral("Filled"), bdyBox);
    filled_->setChecked(settings_.filled);
    // Set by hand because the toggled signal is connected only further down, after setChecked has
    // run.
    fill_->setEnabled(settings_.filled);
    bdy->addWidget(new QLabel(QStringLiteral("Colour:"), bdyBox), 0, 0);
    bdy->addWidget(boundaryColour_, 0, 1);
    bdy->addWidget(new QLabel(QStringLiteral("Pattern:"), bdyBox), 1, 0);
    bdy->addWidget(fill_, 1, 1);
    bdy->addWidget(filled_, 2, 0, 1, 2);
    options->addWidget(bdyBox);
    layout->addLayout(options);

    auto* buttons = new QHBoxLayout;
    import_ = new QPushButton(QStringLiteral("Import"), this);
    auto* exit = new QPushButton(QStringLiteral("Exit"), this);
    buttons->addStretch();
    buttons->addWidget(import_);
    buttons->addWidget(exit);
    layout->addLayout(buttons);

    connect(select, &QPushButton::clicked, this, [this] { SelectFile(); });
    connect(import_, &QPushButton::clicked, this, [this] { Import(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(filled_, &QCheckBox::toggled, fill_, &QWidget::setEnabled);
    // A new boundary colour redraws the pattern list in that colour. The style is read before Fill
    // and set again afterwards so that the user's pattern survives the refill.
    connect(boundaryColour_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) {
        const int style = fill_->GetFillStyle();
        fill_->Fill(boundaryColour_->GetSelectedColour());
        fill_->SetFillStyle(style);
    });
    // The waypoint symbol comes from the symbol button's UM_CLICKED (wParam: the symbol), which
    // it posts to its parent, the Waypoints group.
    messages_ = std::make_unique<platform::qt::MessageMap>(waypointSymbol_->parent());
    // The choice goes straight into settings_, which is why TakeOptions does not read the symbol
    // button. As the message is posted, the value changes only once the event loop delivers it.
    messages_->On(UM_CLICKED, [this](const platform::RegisteredMessage& m) -> std::intptr_t {
        settings_.waypointSymbol = static_cast<int>(m.wParam);
        return 0;
    });
    ShowPreview();
}

// Defined here because the header only forward-declares MessageMap, and the unique_ptr needs the
// complete type to delete it.
CImportShapeFileDlg::~CImportShapeFileDlg() = default;

void CImportShapeFileDlg::SelectFile()
{
    const QString chosen = QFileDialog::getOpenFileName(this, QString(), FileDialogStart(settings_.path, GetOverlaysFolder()),
                                                        QStringLiteral("Shape Files (*.shp)"));
    // An empty name means the user cancelled: settings and preview stay as they are.
    if (!chosen.isEmpty())
        ChooseFile(ToWindows1252(chosen));
}

// The options are taken first, so choices made on screen are saved together with the path. The
// path is stored before the file is opened, so one that cannot be opened is remembered too. The
// preview follows whether or not the settings could be written.
void CImportShapeFileDlg::ChooseFile(const std::string& path)
{
    TakeOptions();
    settings_.path = path;
    SayIfSettingsNotSaved("shape import settings", [&] { return settings_.Write(); });
    ShowPreview();
}

void CImportShapeFileDlg::TakeOptions()
{
    settings_.displayMode = labelMode_->currentIndex();
    const int widths[3] = {1, 2, 4};
    // A combo box with no selection reports -1; the clamp turns that into entry 0, width 1. Entry
    // 2 gives width 4.
    settings_.lineWidth = widths[std::clamp(lineWidth_->currentIndex(), 0, 2)];
    settings_.penColour = routeColour_->GetSelectedColour();
    settings_.routeSymbol = routeSymbol_->GetCurSel();
    settings_.filled = filled_->isChecked();
    settings_.fillStyle = fill_->GetFillStyle();
    settings_.fillColour = boundaryColour_->GetSelectedColour();
}

// Import is hidden first and shown again only after the file has opened, so an unreadable file
// leaves an empty list and no button. The list widget is replaced as a whole, which drops the old
// columns with the rows; a pointer obtained earlier from Preview() is dangling afterwards.
void CImportShapeFileDlg::ShowPreview()
{
    path_->setText(FromWindows1252(settings_.path));
    import_->hide();
    auto* fresh = new CMyListCtrl(this);
    delete layout()->replaceWidget(preview_, fresh);  // the layout hands back the old item: ours to free
    // replaceWidget takes the old list out of the layout but does not delete it.
    delete preview_;
    preview_ = fresh;
    const ShapePreview preview = MakeShapePreview(settings_.path);
    if (!preview.opened)
        return;
    for (const std::string& title : preview.columns)
        preview_->AddColumn(title);
    std::vector<CListModel::Row> rows;
    for (const auto& cells : preview.rows)
        rows.push_back(CListModel::Row{cells, 0, 0});
    preview_->SetRows(std::move(rows));
    preview_->AutoSizeColumns(false);
    import_->show();
}

// Takes the options again, since they may have changed after the file was chosen. Both questions
// are passed as callbacks, so ImportShapeFile decides whether and when to ask them.
ShapeImportResult CImportShapeFileDlg::Import()
{
    TakeOptions();
    const auto confirm = [this] {
        const std::string question = "The route database \"" + routes_.name + "\" holds " +
                                     std::to_string(routes_.GetCount()) +
                                     " route(s).\nThe shape file's lines replace them all.\n"
                                     "Do you want to replace the route database?";
        // Only Yes lets the import go on, and No is the default button, so pressing Enter by
        // reflex keeps the routes.
        return GetYN(question, this, notifex::kQuestionStyle | notifex::kDefaultSecondButton) == notifex::kYes;
    };
    // Same buttons and default as above, but the wording comes from ImportShapeFile.
    const auto replace = [this](const std::string& question) {
        return GetYN(question, this, notifex::kQuestionStyle | notifex::kDefaultSecondButton) == notifex::kYes;
    };
    const ShapeImportResult result =
        ImportShapeFile(settings_.path, settings_, waypoints_, routes_, boundaries_, confirm, replace);
    // Warns only about a plain failure. After a cancelled or refused import no box is added here,
    // and the caller can still tell from the result.
    if (!result.imported && !result.cancelled && !result.refused)
        WarningMessage(result.error, this);
    return result;
}
