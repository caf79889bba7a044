/*
 * Shows rows of text in a modal, read-only table and formats a position as such a row.
 * PositionTexts yields two or four texts, so rows may differ in length, and ShowPropertyTable
 * sizes the table to the longest. The texts stay in Windows-1252 until they are put into the
 * widgets.
 */
#include "controls/PropertyTable.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

#include "foundation/AngleText.h"
#include "foundation/XY.h"
#include "geodesy/Datum.h"
#include "platform/qt/Text1252.h"

void ShowPropertyTable(const std::string& title, const PropertyRow& headers, const std::vector<PropertyRow>& rows,
                       QWidget* parent)
{
    // The dialog lives on the stack and owns the widgets made below, which go with it once exec
    // returns.
    QDialog dialog(parent);
    dialog.setWindowTitle(platform::qt::FromWindows1252(title));
    auto* layout = new QVBoxLayout(&dialog);
    // With 2 headers and rows of 2 and 4 texts the table gets 4 columns; the cells a short row
    // does not fill stay without an item.
    std::size_t columns = headers.size();
    for (const PropertyRow& row : rows) columns = std::max(columns, row.size());
    auto* table = new QTableWidget(static_cast<int>(rows.size()), static_cast<int>(columns), &dialog);
    if (headers.empty()) {
        table->horizontalHeader()->hide();
    } else {
        QStringList labels;
        for (const std::string& header : headers) labels << platform::qt::FromWindows1252(header);
        table->setHorizontalHeaderLabels(labels);
    }
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            table->setItem(static_cast<int>(r), static_cast<int>(c),
                           new QTableWidgetItem(platform::qt::FromWindows1252(rows[r][c])));
    table->resizeColumnsToContents();
    layout->addWidget(table);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    dialog.exec();
}

PropertyRow PositionTexts(const tagXY& position, CDatum* datum)
{
    // In a position y is the latitude and x the longitude, so y comes first here and in the
    // GeogToGrid call.
    PropertyRow texts{FormatAngle(position.y, ANGLE_LATITUDE, ANGLE_DM),
                      FormatAngle(position.x, ANGLE_LONGITUDE, ANGLE_DM)};
    tagXY grid{0, 0};
    // The null test must come first; without a datum, with type -1 or after a failed conversion
    // the row keeps just its two angles.
    if (datum && datum->GetDatumType() != -1 && datum->GeogToGrid(grid, position.y, position.x)) {
        char text[64];
        for (double value : {grid.x, grid.y}) {
            std::snprintf(text, sizeof text, "%.2lf", value);
            texts.emplace_back(text);
        }
    }
    return texts;
}
