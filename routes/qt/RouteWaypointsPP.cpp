/*
 * Shows one route's settings and points in Qt widgets and hands the work to a page model.
 * SetObjects creates that model, then Load fills the widgets and ShowTable the point table. Edits
 * travel back by two paths: symbol, label mode, symbol size and corridor settings go through the
 * model as soon as they are chosen, while name, line width, sailing method, tolerance, leg labels
 * and description are collected in OnKillActive and applied together. Commands call the model and
 * redraw the table when it returns true.
 */
#include "routes/qt/RouteWaypointsPP.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QVBoxLayout>

#include "controls/ColourButton.h"
#include "controls/ColourPickerComboBox.h"
#include "controls/ColourPropertySheet.h"
#include "controls/EditNumber.h"
#include "controls/ListCsv.h"
#include "controls/ListCtrl.h"
#include "controls/PopupMenu.h"
#include "controls/UnitPickers.h"
#include "foundation/DataFolders.h"
#include "foundation/DateTimeText.h"
#include "outside/buoys/Buoys.h"
#include "outside/notifex/Notifex.h"
#include "platform/qt/Text1252.h"
#include "routes/RouteList.h"
#include "routes/qt/ListWindowView.h"
#include "routes/qt/TablePrinting.h"

namespace {
// Model strings are Windows-1252 bytes and widget texts are QStrings, so text that crosses between
// the two goes through Q or S.
QString Q(const std::string& text) { return platform::qt::FromWindows1252(text); }
std::string S(const QString& text) { return platform::qt::ToWindows1252(text); }
}  // namespace

// Builds widgets, layout and connections only. There is no route yet, so the lambdas below test
// model_ before they use it.
CRouteWaypointsPP::CRouteWaypointsPP(QWidget* parent)
    : CColourPropertyPage(QStringLiteral("Route Waypoints"), parent, kTemplateId)
{
    name_ = new QLineEdit(this);
    name_->setMaxLength(256);
    colour_ = new CColourPickerComboBoxEx(this);
    activeColour_ = new CColourPickerComboBoxEx(this);
    lineWidth_ = new CLineWidthComboBox(this);
    symbol_ = new CRouteWaypointComboBoxEx(this);
    label_ = new CDisplayModeComboBox(this);
    size_ = new CSymbolSizeComboBox(this);
    rhumb_ = new QRadioButton(QStringLiteral("Rhumbline"), this);
    greatCircle_ = new QRadioButton(QStringLiteral("Great Circle"), this);
    tolerance_ = new CEditDouble(this);
    tolerance_->decimals = 3;
    tolerance_->unitText = "NM";
    // The doubled ampersand shows as one; Qt would take a single one as a shortcut marker.
    legLabels_ = new QCheckBox(QStringLiteral("Display Leg Distance && Bearing"), this);
    corridor_ = new QCheckBox(QStringLiteral("Display"), this);
    corridorColour_ = new CColourPickerComboBoxEx(this);
    portWidth_ = new CEditInt(this);
    starboardWidth_ = new CEditInt(this);
    portWidth_->maximum = starboardWidth_->maximum = 1000000;
    description_ = new QPlainTextEdit(this);
    table_ = new CMyListCtrl(this);
    table_->SetControlId(1070);
    SetUpListWindowList(*table_);

    properties_ = new CColourButton(QStringLiteral("Properties"), this);
    activate_ = new CColourButton(QStringLiteral("Activate"), this);
    add_ = new CColourButton(QStringLiteral("Add"), this);
    remove_ = new CColourButton(QStringLiteral("Remove"), this);
    print_ = new CColourButton(QStringLiteral("Print"), this);
    reverse_ = new CColourButton(QStringLiteral("Reverse"), this);
    exportGps_ = new CColourButton(QStringLiteral("Export To GPS"), this);
    exportCsv_ = new CColourButton(QStringLiteral("Export To CSV"), this);
    tableCsv_ = new CColourButton(QStringLiteral("Table to CSV"), this);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Name:"), this), 0, 0);
    grid->addWidget(name_, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Colour"), this), 1, 0);
    grid->addWidget(colour_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Active"), this), 1, 2);
    grid->addWidget(activeColour_, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Line Width"), this), 2, 0);
    grid->addWidget(lineWidth_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Symbol:"), this), 2, 2);
    grid->addWidget(symbol_, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("Display"), this), 3, 0);
    grid->addWidget(label_, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Size"), this), 3, 2);
    grid->addWidget(size_, 3, 3);
    grid->addWidget(rhumb_, 4, 0);
    grid->addWidget(greatCircle_, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("Deviation Tolerance"), this), 4, 2);
    grid->addWidget(tolerance_, 4, 3);
    grid->addWidget(legLabels_, 5, 0, 1, 2);
    grid->addWidget(corridor_, 6, 0);
    grid->addWidget(new QLabel(QStringLiteral("Colour:"), this), 6, 1);
    grid->addWidget(corridorColour_, 6, 2);
    grid->addWidget(new QLabel(QStringLiteral("Width:  Port"), this), 7, 0);
    grid->addWidget(portWidth_, 7, 1);
    grid->addWidget(new QLabel(QStringLiteral("Starboard"), this), 7, 2);
    grid->addWidget(starboardWidth_, 7, 3);
    grid->addWidget(new QLabel(QStringLiteral("Description"), this), 8, 0);
    grid->addWidget(description_, 9, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    for (CColourButton* b :
         {properties_, activate_, add_, remove_, print_, reverse_, exportGps_, exportCsv_, tableCsv_})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);

    // The name and both widths are handled when focus leaves the field, not at each keystroke;
    // eventFilter picks that moment up.
    name_->installEventFilter(this);
    portWidth_->installEventFilter(this);
    starboardWidth_->installEventFilter(this);
    connect(properties_, &QPushButton::clicked, this, &CRouteWaypointsPP::OnProperties);
    connect(activate_, &QPushButton::clicked, this, &CRouteWaypointsPP::OnActivate);
    connect(add_, &QPushButton::clicked, this, &CRouteWaypointsPP::OnAdd);
    connect(remove_, &QPushButton::clicked, this, &CRouteWaypointsPP::OnRemove);
    connect(print_, &QPushButton::clicked, this, &CRouteWaypointsPP::OnPrint);
    connect(reverse_, &QPushButton::clicked, this, &CRouteWaypointsPP::OnReverse);
    connect(exportGps_, &QPushButton::clicked, this, &CRouteWaypointsPP::OnExportToGps);
    connect(exportCsv_, &QPushButton::clicked, this, &CRouteWaypointsPP::OnExportCsv);
    connect(tableCsv_, &QPushButton::clicked, this, &CRouteWaypointsPP::OnTableToCsv);
    connect(table_, &QAbstractItemView::doubleClicked, this, &CRouteWaypointsPP::OnProperties);
    connect(table_, &QWidget::customContextMenuRequested, this, &CRouteWaypointsPP::OnContextMenu);
    // The selection model is fetched once, here. Giving the table another item model later would
    // create a new selection model and leave this connection on the old one. The signal also fires
    // for changes made by code, which is what showing_ guards against.
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CRouteWaypointsPP::OnSelectionChanged);
    // QComboBox emits activated only for a choice by the user, so Load can set the combo boxes
    // without writing the values back to the route.
    connect(symbol_, qOverload<int>(&QComboBox::activated), this, [this] {
        if (model_ && symbol_->GetCurSel() >= 0)
            model_->SetSymbol(symbol_->GetCurSel());
    });
    connect(label_, qOverload<int>(&QComboBox::activated), this, [this] {
        if (model_)
            model_->SetLabelMode(label_->GetMode());
    });
    connect(size_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (model_)
            model_->SetSymbolSize(index);
    });
    // clicked is not emitted by setChecked, so filling the box in Load does not come back here.
    connect(corridor_, &QCheckBox::clicked, this, [this](bool on) {
        if (model_)
            model_->SetShowCorridor(on);
    });
    connect(corridorColour_, qOverload<int>(&QComboBox::activated), this, [this] {
        if (model_)
            model_->SetCorridorColour(corridorColour_->GetSelectedColour());
    });
    // The colour pickers offer the palette; a route colour outside it stays until one is picked.
    connect(colour_, qOverload<int>(&QComboBox::activated), this, [this] {
        // Goes into the fields only; the route gets it in Apply, unlike the corridor colour, which
        // is written at once.
        if (model_)
            model_->GetFields().normalColour = colour_->GetSelectedColour();
    });
    connect(activeColour_, qOverload<int>(&QComboBox::activated), this, [this] {
        if (model_)
            model_->GetFields().activeColour = activeColour_->GetSelectedColour();
    });
}

// Needs a non-null route and context, since both are dereferenced here. The page also keeps the
// raw route and datum pointers, so these must outlive it.
void CRouteWaypointsPP::SetObjects(CRoute* route, ActivationContext* context, RouteWindowEnvironment environment,
                                   int routeIndex, CDatum* datum, CMagVar* magVar, CMagHdgDevnGraph* deviation,
                                   RouteWaypointsPageModel::EditWaypointFn editWaypoint)
{
    route_ = route;
    datum_ = datum;
    model_ = std::make_unique<RouteWaypointsPageModel>(*route, *context, std::move(environment), routeIndex, datum,
                                                       magVar, deviation, std::move(editWaypoint));
    // The set of columns depends on the datum, which may add easting and northing, so old columns
    // are dropped before the model is asked for the new ones.
    table_->DeleteAllColumns();
    int c = 0;
    // c counts from 0, so only the second column, Name, gets 0 and the others get 2.
    for (const std::string& column : model_->Columns())
        table_->AddColumn(column, c++ == 1 ? 0 : 2);
    Load();
    ShowTable();
}

// Most values come from the model's fields. Corridor settings are read from the route and the
// symbol size from the route list, because these are written there directly and have no pending
// copy.
void CRouteWaypointsPP::Load()
{
    const auto& f = model_->GetFields();
    name_->setText(Q(f.name));
    colour_->SelectColour(f.normalColour);
    activeColour_->SelectColour(f.activeColour);
    // The field holds the index of a choice while the combo box works with the width itself;
    // OnKillActive converts back the other way.
    lineWidth_->SelectWidth(RouteWaypointsPageModel::LineWidthOfChoice(f.lineWidthChoice));
    symbol_->SetCurSel(f.symbol);
    label_->datum = datum_;
    label_->SelectMode(f.labelMode);
    size_->SelectSize(model_->Context().routes.symbolSize);
    // Only 1 means rhumb line. Another value shows as Great Circle and is stored as 0 by
    // OnKillActive, so a 2 would come back as 0.
    rhumb_->setChecked(f.sailingMethod == 1);
    greatCircle_->setChecked(f.sailingMethod != 1);
    tolerance_->SetValue(f.crossTrackTolerance);
    legLabels_->setChecked(f.showLegLabels);
    corridor_->setChecked(route_->showCorridor);
    corridorColour_->SelectColour(route_->corridorColour);
    // The width fields take whole numbers; the cast drops a fraction, so 12.7 shows as 12.
    portWidth_->SetValue(static_cast<int>(route_->portWidth));
    starboardWidth_->SetValue(static_cast<int>(route_->starboardWidth));
    description_->setPlainText(Q(f.description));
}

void CRouteWaypointsPP::ShowTable()
{
    // Refilling the table changes its selection. Without this flag OnSelectionChanged would pass
    // those passing states to the model and overwrite the selection about to be shown.
    showing_ = true;
    ShowTextRows(*table_, model_->Rows(), model_->Selection());
    table_->AutoSizeColumns(true);
    showing_ = false;
    // The buttons depend on the selection, and the handler that normally refreshes them was held
    // off during the refill.
    ShowButtons();
}

// The model decides what is allowed and this only copies the answer. Add and the two CSV buttons
// are not touched, so they stay as they were created.
void CRouteWaypointsPP::ShowButtons()
{
    if (!model_)
        return;
    const auto b = model_->GetButtons();
    properties_->setEnabled(b.properties);
    activate_->setEnabled(b.activate);
    activate_->setText(Q(b.activateText));
    remove_->setEnabled(b.remove);
    print_->setEnabled(b.print);
    reverse_->setEnabled(b.reverse);
    exportGps_->setEnabled(b.exportGps);
}

void CRouteWaypointsPP::OnSelectionChanged()
{
    if (showing_ || !model_)
        return;
    // The model keeps its own copy of the selection, and its commands work on that copy, not on
    // the table.
    model_->Select(SelectedListRows(*table_));
    ShowButtons();
}

bool CRouteWaypointsPP::eventFilter(QObject* watched, QEvent* event)
{
    // A filter runs before the widget handles the event itself. The event is still passed on
    // below, so the field does its normal focus handling too.
    if (event->type() == QEvent::FocusOut && model_) {
        if (watched == name_)
            OnNameLeft();
        else if (watched == portWidth_)
            model_->SetPortWidth(portWidth_->GetValue());
        else if (watched == starboardWidth_)
            model_->SetStarboardWidth(starboardWidth_->GetValue());
    }
    return CColourPropertyPage::eventFilter(watched, event);
}

// The model returns the text the field should show. A different text means that an empty name was
// refused: clearing "North" warns, puts "North" back and returns the focus to the field. Needs
// model_, which eventFilter has checked.
void CRouteWaypointsPP::OnNameLeft()
{
    const std::string shown = model_->OnNameLeft(S(name_->text()));
    if (shown != S(name_->text())) {
        name_->setText(Q(shown));
        name_->setFocus();
    }
}

// Collects the settings that were not written when edited and has the model apply them. It returns
// true in each case, so leaving the page is not refused; an empty name is replaced in Apply. OnOK
// runs it as well, so it must bear being repeated.
bool CRouteWaypointsPP::OnKillActive()
{
    if (!model_)
        return true;
    auto& f = model_->GetFields();
    f.name = S(name_->text());
    f.lineWidthChoice = RouteWaypointsPageModel::ChoiceOfLineWidth(lineWidth_->GetWidth());
    f.sailingMethod = rhumb_->isChecked() ? 1 : 0;
    f.crossTrackTolerance = tolerance_->GetValue();
    f.showLegLabels = legLabels_->isChecked();
    f.description = S(description_->toPlainText());
    model_->Apply();
    return true;
}

// Ends the three insert commands. A cancelled editor arrives as false and leaves the table alone.
void CRouteWaypointsPP::AfterInsert(bool inserted)
{
    // Tested first, because running out of memory also arrives as false and would otherwise look
    // like a cancel. The whole sheet is then closed as rejected.
    if (model_->OutOfMemory()) {
        if (Sheet())
            Sheet()->reject();
        return;
    }
    if (inserted)
        ShowTable();
}

void CRouteWaypointsPP::OnAdd() { AfterInsert(model_ && model_->Add()); }
void CRouteWaypointsPP::OnInsertBefore() { AfterInsert(model_ && model_->InsertBefore()); }
void CRouteWaypointsPP::OnInsertAfter() { AfterInsert(model_ && model_->InsertAfter()); }

// Also runs on a double click in the table. The table is redrawn only if the editor was accepted,
// since the edit may change the legs as well as the row.
void CRouteWaypointsPP::OnProperties()
{
    if (model_ && model_->Properties())
        ShowTable();
}

void CRouteWaypointsPP::OnActivate()
{
    // Redrawing also refreshes the button, whose text changes between Activate and De-activate.
    if (model_ && model_->ToggleActivation())
        ShowTable();
}

void CRouteWaypointsPP::OnRemove()
{
    if (model_ && model_->Remove())
        ShowTable();
}

void CRouteWaypointsPP::OnReverse()
{
    if (model_ && model_->Reverse())
        ShowTable();
}

void CRouteWaypointsPP::OnExportCsv()
{
    if (model_)
        static_cast<void>(model_->ExportCsv());  // says where the file went, or why not
}

// Writes the table as it stands on screen, while OnExportCsv writes only the positions of the
// route's points.
void CRouteWaypointsPP::OnTableToCsv()
{
    if (table_->GetItemCount() == 0) {
        ErrorMessage("No Data in Table");
        return;
    }
    std::string path;
    // A replaced question skips the dialog. In both cases an empty path means the user gave up.
    if (askCsvPath) {
        path = askCsvPath();
    } else {
        QFileDialog dialog(this, QString(), platform::qt::FromFileName(GetRouteDatabaseFolder()));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // Added when the typed name has no suffix: "coast" becomes "coast.CSV".
        dialog.setDefaultSuffix(QStringLiteral("CSV"));
        dialog.setOption(QFileDialog::ReadOnly, false);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            path = dialog.selectedFiles().front().toStdString();
    }
    if (path.empty())
        return;
    bool refused = false;
    // A refusal is told apart from a failed write and gets no error box here.
    if (!table_->ExportToCSV(path, &refused) && !refused)
        ErrorMessage("ERROR Writing\r\n" + CsvPathFor(path), this);
}

void CRouteWaypointsPP::OnPrint()
{
    if (!model_)
        return;
    QPrinter printer;
    const bool ok = askPrinter ? askPrinter(printer) : AskPrinterForTable(printer, this);
    if (!ok)
        return;
    // The route name is appended only for the PrintTable title, as the header lines carry it on a
    // line of their own. Both use the route's name, so a name typed but not yet applied is not
    // printed.
    const std::string title =
        model_->PrintTitle(GetProgramNameForSettings(), FormatLocalDate(1), FormatLocalTime(1, false));
    PrintTable(*table_, printer, title + " " + route_->name, model_->PrintHeaderLines(title));
}

void CRouteWaypointsPP::OnExportToGps()
{
    if (model_)
        static_cast<void>(model_->ExportToGps());  // a failed upload is said by the model
}

void CRouteWaypointsPP::OnContextMenu(const QPoint& position)
{
    if (!model_)
        return;
    CPopupMenu menu(this);
    // Declared after its parent so that it is destroyed first and detaches itself. Otherwise the
    // parent would try to delete an object that lives on the stack.
    CPopupMenu insert(&menu);
    bool insertAdded = false;
    for (const auto& item : model_->ContextMenu()) {
        if (item.inInsertMenu) {
            insert.AppendItem(item.id, Q(item.text))->setEnabled(item.enabled);
            // The submenu is added at the first insert item, so its place follows the model's
            // order: with one row selected, Insert comes after Activate and before Remove.
            if (!insertAdded) {
                menu.AppendSubMenu(&insert, QStringLiteral("Insert"))->setEnabled(item.enabled);
                insertAdded = true;
            }
            continue;
        }
        menu.AppendItem(item.id, Q(item.text))->setEnabled(item.enabled);
    }
    // The position is relative to the viewport, not to the table with its headers. The case
    // numbers must match the ids given out by the model's ContextMenu; another result does
    // nothing.
    switch (menu.Exec(table_->viewport()->mapToGlobal(position))) {
    case 1: OnProperties(); break;
    case 2: OnActivate(); break;
    case 3: OnInsertBefore(); break;
    case 4: OnInsertAfter(); break;
    case 5: OnAdd(); break;
    case 6: OnRemove(); break;
    case 7: OnReverse(); break;
    case 8: OnExportCsv(); break;
    case 9: OnExportToGps(); break;
    default: break;
    }
}

// The page is created without a parent, so the receiver must take ownership. The working route and
// the context are passed on as pointers and must outlive the page.
CColourPropertyPage* MakeRouteWaypointsPage(CRoute& working, int routeIndex, ActivationContext& context,
                                            RouteWindowEnvironment environment, CDatum* datum, CMagVar* magVar,
                                            CMagHdgDevnGraph* deviation,
                                            RouteWaypointsPageModel::EditWaypointFn editWaypoint)
{
    auto* page = new CRouteWaypointsPP;
    page->SetObjects(&working, &context, std::move(environment), routeIndex, datum, magVar, deviation,
                     std::move(editWaypoint));
    return page;
}
