// A table of text cells with a cell of megabytes: the cell shows its first bytes and an
// ellipsis, its column is sized by what it shows, and its whole text stays reachable.
#include "controls/TextCellsModel.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>
#include <gtest/gtest.h>

#include <string>

TEST(TextCellsModel, ALongCellShowsAndIsMeasuredByItsPrefix)
{
    CTextCells cells;
    const std::string longText(std::size_t{4} << 20, 'x');
    cells.AddRow();
    cells.AddCell("WP000001");
    cells.AddCell(longText);
    cells.AddRow();
    cells.AddCell("WP000002");
    cells.AddCell("short");
    QTableView view;
    view.resize(720, 400);
    CTextCellsModel model;
    view.setModel(&model);
    model.Show(&cells, {"A", "B"});
    model.FitColumns(view);

    const QModelIndex cut = model.index(0, 1);
    const QString shown = cut.data().toString();
    EXPECT_EQ(shown, QString(static_cast<qsizetype>(CTextCellsModel::kShownCellBytes), QLatin1Char('x')) + QChar(0x2026));
    EXPECT_EQ(cut.data(CTextCellsModel::kWholeTextRole).toString().size(), static_cast<qsizetype>(longText.size()));
    EXPECT_TRUE(cut.data(Qt::ToolTipRole).toString().endsWith(QStringLiteral("(4194304 characters)")));
    EXPECT_EQ(view.columnWidth(1), QFontMetrics(view.font()).horizontalAdvance(shown) + 12);
    // A short cell shows whole, with no tooltip of its own.
    EXPECT_EQ(model.index(1, 1).data().toString(), QStringLiteral("short"));
    EXPECT_FALSE(model.index(1, 1).data(Qt::ToolTipRole).isValid());
}
