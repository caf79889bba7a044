/*
 * Drives the dialog without showing it: the tests replace its ask functions, call its handlers or
 * change its widgets, and then check the widgets, the caller's lists, the files written and the
 * message boxes caught by the recording sink. Each test starts from an empty list collection and
 * two small input files in a temporary folder.
 */
#include "routes/qt/RPLDlg.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QComboBox>
#include <QPrinter>
#include <QString>
#include <QTableView>
#include <filesystem>

#include "controls/ColourPickerComboBox.h"
#include "controls/EditNumber.h"
#include "foundation/DataFolders.h"
#include "geodesy/Datum.h"
#include "outside/notifex/RecordingSink.h"
#include "tests/support/TestSupport.h"

using quorl::test::ScopedEnv;
using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

namespace {

int TableRows(const CRPLDlg& dialog)
{
    return dialog.Table()->model()->rowCount();
}

QString TableCell(const CRPLDlg& dialog, int row, int column)
{
    const QAbstractItemModel* table = dialog.Table()->model();
    return table->index(row, column).data().toString();
}

class RPLDlgTest : public ::testing::Test {
protected:
    // Members are built in this order: the drive folder has to exist before its path goes into the
    // environment, and data before the two file names made from it.
    TempDir drive;
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    ScopedEnv e{"QUORL_DRIVE_E", nullptr};
    notifex::RecordingSink sink;
    TempDir data;
    std::string a = data.folder() + "Cable A.csv";
    std::string b = data.folder() + "Pipe B.rlx";
    CRPLList lists;
    CDatum datum;

    void SetUp() override
    {
        // The first file's legs run north and then east with a radius of 500 at the corner, a
        // right turn. Its three points become six table rows, and the arc's CP 1 in row 3 reads
        // Clockwise.
        WriteFileBytes(a, "1000,1000,0\n1000,3000,500\n3000,3000,0\n");
        WriteFileBytes(b, "h\nh\n2000,2000,2000,4000,0,0,0\n");
    }
};

TEST_F(RPLDlgTest, LoadFillsTheListAndTableAndNamesUnreadableFiles)
{
    CRPLDlg dialog(lists, datum);
    EXPECT_EQ(dialog.ListCombo()->count(), 0);
    // With no list loaded the field shows 1000; after loading it shows the first list's own 100.
    EXPECT_EQ(dialog.PortWidthEdit()->GetValue(), 1000.0);
    const std::string bad = data.folder() + "bad.csv";
    WriteFileBytes(bad, "1,2,3,4\n");
    dialog.askFiles = [&] { return std::vector<std::string>{a, b, bad}; };
    dialog.OnLoad();
    ASSERT_EQ(dialog.ListCombo()->count(), 2);
    EXPECT_EQ(dialog.ListCombo()->itemText(0), "Cable A");
    EXPECT_EQ(dialog.ListCombo()->currentIndex(), 0);
    ASSERT_EQ(TableRows(dialog), 6);
    EXPECT_EQ(TableCell(dialog, 3, 0), "CP 1");
    EXPECT_EQ(TableCell(dialog, 3, 4), "500");
    EXPECT_EQ(TableCell(dialog, 3, 5), "Clockwise");
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_NE(sink.boxes[0].text.find(bad), std::string::npos);
    EXPECT_EQ(dialog.PortWidthEdit()->GetValue(), 100.0);
}

TEST_F(RPLDlgTest, WidthAndColourEditsGoToTheSelectedListOnly)
{
    CRPLDlg dialog(lists, datum);
    dialog.askFiles = [&] { return std::vector<std::string>{a, b}; };
    dialog.OnLoad();
    // setText does not raise editingFinished, so the handler is called by hand.
    dialog.PortWidthEdit()->setText("250");
    dialog.OnKillFocusPortCorridor();
    EXPECT_EQ(lists[0]->portCorridor, 250.0);

    // Changing the index raises the combo's signal, which runs OnSelChangeList through its
    // connection.
    dialog.ListCombo()->setCurrentIndex(1);
    EXPECT_EQ(TableRows(dialog), 2);
    EXPECT_EQ(dialog.PortWidthEdit()->GetValue(), 100.0);  // the fields follow the selection
    // Leaving the field unedited writes 100 to the second list only; the first keeps its 250.
    dialog.OnKillFocusPortCorridor();
    EXPECT_EQ(lists[1]->portCorridor, 100.0);
    EXPECT_EQ(lists[0]->portCorridor, 250.0);
    dialog.CorridorPicker()->SelectColour(0x0000FF);
    EXPECT_EQ(lists[1]->corridorPen.colour, 0x0000FFu);
    EXPECT_EQ(lists[0]->corridorPen.colour, 0x000080u);
}

TEST_F(RPLDlgTest, SaveWritesTheCoordinateListAndRemoveEmptiesTheDialog)
{
    CRPLDlg dialog(lists, datum);
    dialog.askFiles = [&] { return std::vector<std::string>{a}; };
    dialog.OnLoad();
    dialog.OnSave();
    ASSERT_EQ(sink.boxes.size(), 1u);
    // rfind with position 0 can match only at the start, so the text after this prefix, the
    // folder, is not compared.
    EXPECT_EQ(sink.boxes[0].text.rfind("CO-ORDINATE LIST\nFile: Cable A_CoordList.CSV\nWritten to\n", 0), 0u);
    EXPECT_TRUE(std::filesystem::exists(GetRoutesFolder() + "Cable A_CoordList.CSV"));

    const std::string pdf = (drive.path() / "table.pdf").string();
    // Printing to a PDF file needs neither a printer nor a question to the user.
    dialog.askPrinter = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        return true;
    };
    dialog.OnPrint();
    EXPECT_GT(std::filesystem::file_size(pdf), 0u);

    dialog.OnRemove();
    EXPECT_EQ(dialog.ListCombo()->count(), 0);
    EXPECT_EQ(dialog.ListCombo()->currentIndex(), -1);
    EXPECT_EQ(TableRows(dialog), 0);
    dialog.OnSave();  // nothing selected: nothing happens
    dialog.OnPrint();
    // Still the one box from the first save: saving with no list selected reports neither success
    // nor failure.
    EXPECT_EQ(sink.boxes.size(), 1u);
}

}  // namespace
