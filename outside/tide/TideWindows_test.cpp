// The tide listing shows the ports as they are: its cells cannot be typed over.
#include "outside/tide/TideWindows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <memory>

#include "tides/NP159.h"
#include "tides/TidalPort.h"

namespace {

// Tries the usual ways to open a cell editor, by click, double click, F2 and plain typing, and
// expects the port's name to stay the same both in the cell and in the tide data.
TEST(TideListing, PortCellsAreNotEdited)
{
    CNP159 tides;
    auto port = std::make_unique<CTidalPort>();
    port->name = "PORTSMOUTH";
    port->code = "0065";
    port->area = "South Coast";
    tides.ports.push_back(std::move(port));

    QString afterTyping;
    // Starts as true, so the test fails if the table is not found and the value is never set.
    bool editorSeen = true;
    // DoTidalListingDlg blocks in its own event loop, so the steps are queued beforehand and run
    // once that loop has started.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("Ports"));
        if (table) {
            const QPoint cell = table->visualItemRect(table->item(0, 0)).center();
            QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
            QTest::keyClick(table->viewport(), Qt::Key_F2);
            QTest::keyClicks(table->viewport(), "GOSPORT");
            editorSeen = table->findChild<QLineEdit*>() != nullptr && table->findChild<QLineEdit*>()->isVisible();
            // Return would commit the text of an open editor, so the cell is read after it.
            QTest::keyClick(table->viewport(), Qt::Key_Return);
            afterTyping = table->item(0, 0)->text();
        }
        // Ends the modal loop; without it the call below would not return.
        dialog->reject();
    });
    DoTidalListingDlg(tides, nullptr);
    EXPECT_FALSE(editorSeen);
    EXPECT_EQ(afterTyping, QStringLiteral("PORTSMOUTH"));
    EXPECT_EQ(tides.ports[0]->name, "PORTSMOUTH");
}

}  // namespace
