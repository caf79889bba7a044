#include "outside/overlays/WreckProperties.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cstdio>

#include "foundation/AngleText.h"
#include "geodesy/Datum.h"
#include "overlays/Wrecks.h"
#include "platform/qt/Text1252.h"

namespace {

std::string Format(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> WreckPropertyRows(const WreckDef& record, CDatum* datum)
{
    const bool wreck = record.data.WreckCategory() != 0;
    const double lat = record.data.Latitude(), lon = record.data.Longitude();
    std::vector<std::pair<std::string, std::string>> rows = {
        {"Name", GetWreckName(record)},
        {"Type", wreck ? "Wreck" : "Obstruction"},
        {"Latitude", FormatAngle(lat, ANGLE_LATITUDE, ANGLE_DM)},
        {"Longitude", FormatAngle(lon, ANGLE_LONGITUDE, ANGLE_DM)},
    };
    tagXY grid{0, 0};
    if (datum && datum->GetDatumType() != -1 && datum->GeogToGrid(grid, lat, lon)) {
        rows.emplace_back("Easting", Format("%.2lf", grid.x));
        rows.emplace_back("Northing", Format("%.2lf", grid.y));
    }
    rows.emplace_back("Depth", Format("%.1lf", record.data.Depth()));
    rows.emplace_back("State", GetWreckStateText(record.data));
    rows.emplace_back("Category", wreck ? GetWreckCategoryText(record.data) : GetObstructionCategoryText(record.data));
    rows.emplace_back("Sunk", FormatWreckDate(record.data.DateSunk(), nullptr));
    rows.emplace_back("Amended", FormatWreckDate(record.data.AmendedYear(), nullptr));
    rows.emplace_back("Country", record.data.CountryCode());
    for (const std::string& text : record.texts)
        if (!text.empty())
            rows.emplace_back("Note", text);
    return rows;
}

void DisplayWreckProperties(const WreckDef& record, CDatum* datum, QWidget* parent)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(platform::qt::FromWindows1252(GetWreckName(record)));
    auto* layout = new QVBoxLayout(&dialog);
    const auto rows = WreckPropertyRows(record, datum);
    auto* table = new QTableWidget(static_cast<int>(rows.size()), 2, &dialog);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        table->setItem(r, 0, new QTableWidgetItem(platform::qt::FromWindows1252(rows[static_cast<std::size_t>(r)].first)));
        table->setItem(r, 1, new QTableWidgetItem(platform::qt::FromWindows1252(rows[static_cast<std::size_t>(r)].second)));
    }
    table->resizeColumnsToContents();
    layout->addWidget(table);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    dialog.exec();
}
