/*
 * Reads a PLN route file into a table for viewing and turns it into the route database when the
 * dialog is accepted. Loading fills pln_ and the two name parts together, and accepting uses both:
 * the waypoints from the one, the database name from the other. The route list is held by
 * reference and must outlive the dialog.
 */
#include "overlays/qt/DolphinDlg.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/ListCtrl.h"
#include "foundation/DataFolders.h"
#include "foundation/FileHelpers.h"
#include "foundation/qt/FileDialogStart.h"
#include "outside/notifex/Notifex.h"
#include "platform/qt/Text1252.h"
#include "routes/RouteList.h"

using platform::qt::FromWindows1252;
using platform::qt::ToWindows1252;

CDolphinDlg::CDolphinDlg(CRouteList& routes, QWidget* parent) : CColourDialogEx(parent, 434), routes_(routes)
{
    setWindowTitle(QStringLiteral("Load PLN File"));
    auto* layout = new QVBoxLayout(this);
    auto* texts = new QGridLayout;
    name_ = new QLabel(this);
    description_ = new QLabel(this);
    texts->addWidget(new QLabel(QStringLiteral("Name"), this), 0, 0);
    texts->addWidget(name_, 0, 1);
    texts->addWidget(new QLabel(QStringLiteral("Description"), this), 1, 0);
    texts->addWidget(description_, 1, 1);
    texts->setColumnStretch(1, 1);
    layout->addLayout(texts);
    table_ = new CMyListCtrl(this);
    table_->editLabels = false;
    table_->gridLines = true;
    // The order of the columns must match that of the texts DolphinRowTexts gives for a row.
    for (const char* column : {"Number", "Description", "Latitude", "Longitude", "Course Type"})
        table_->AddColumn(column);
    table_->AutoSizeColumns(false);
    layout->addWidget(table_, 1);
    auto* buttons = new QDialogButtonBox(this);
    auto* load = buttons->addButton(QStringLiteral("Load"), QDialogButtonBox::ActionRole);
    buttons->addButton(QDialogButtonBox::Ok);
    buttons->addButton(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    connect(load, &QPushButton::clicked, this, [this] { Load(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &CDolphinDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CDolphinDlg::Load()
{
    // The last file's folder and title, both empty before the first load, are offered as the
    // starting point, along with the routes folder.
    QFileDialog dialog(this, QString(), FileDialogStart(folder_ + fileTitle_, GetRoutesFolder()));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("PLN Files (*.PLN *.pln)"), QStringLiteral("All Files (*)")});
    dialog.setDefaultSuffix(QStringLiteral("PLN"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    LoadFile(ToWindows1252(dialog.selectedFiles().front()));
}

void CDolphinDlg::LoadFile(const std::string& path)
{
    std::string extension;
    // Splitting the path refills both members, for the next file dialog and for the database name.
    // The extension is not kept.
    SplitFilePath(path, folder_, fileTitle_, extension);
    pln_.ReadFile(path);
    name_->setText(FromWindows1252(pln_.title));
    description_->setText(FromWindows1252(pln_.description));
    std::vector<CListModel::Row> rows;
    for (const DolphinDef& waypoint : pln_)
        rows.push_back(CListModel::Row{DolphinRowTexts(waypoint), 0, 0});
    table_->SetRows(std::move(rows));
    table_->AutoSizeColumns(false);
}

void CDolphinDlg::accept()
{
    // With no waypoints loaded, OK closes the dialog and leaves the route list alone.
    if (!pln_.empty()) {
        const std::string name = MakePlnDatabaseName(fileTitle_);
        const int result = MakeRouteDatabaseFromPln(pln_, name, routes_, replacing_);
        // A negative result is an error code. Returning before QDialog::accept() is what keeps the
        // dialog open, so the user can try again or cancel.
        if (result < 0) {
            FileErrorMessage(result, name, this);
            return;
        }
    }
    QDialog::accept();
}
