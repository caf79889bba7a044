/*
 * Drives the notice dialogs and the installed-week check without a user. The single-notice dialog
 * is filled with SetData and writes to the record only on OK, while deletion is just a result code
 * that its caller acts on. The list dialog is such a caller: it opens the notice dialog modally,
 * so the tests queue the clicks beforehand, and its question before deleting gets scripted answers
 * from the recording sink. The week check is plain calculation, tested from a table of cases.
 */
#include "charts/ManualNotices.h"
#include "controls/ColourButton.h"
#include "controls/ColourPickerComboBox.h"
#include "controls/ListCtrl.h"
#include "outside/amendo/ManualNtmDlg.h"
#include "outside/amendo/NoticeCommands.h"
#include "outside/amendo/NtmManualListDlg.h"
#include "outside/notifex/RecordingSink.h"

#include <gtest/gtest.h>

#include <climits>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

// A complete notice with a two-line text, so that the tests can follow its line break through the
// edit box and the list. The fill, label style and chart fields keep their defaults.
ManualNtmDef Notice(const char* name)
{
    ManualNtmDef n;
    n.m_name = name;
    n.m_week = 12;
    n.m_year = 2024;
    n.m_latitude = 0.87;
    n.m_longitude = -0.02;
    n.m_colour = 0x123456;  // not one of the 28: kept unless another is chosen
    n.m_text = "Wreck\r\nbuoyed";
    return n;
}

TEST(ManualNtmDlg, EditsTheRecordOnOkAndKeepsItToTheOpenChart)
{
    ManualNtmDef n = Notice("NTM:1");
    CManualNtmDlg dialog;
    // The last two arguments are the open chart's number and panel suffix, which the notice takes
    // over when it is kept to this chart.
    dialog.SetData(1, &n, nullptr, "2045", "B");
    EXPECT_EQ(dialog.NameEdit()->text(), "NTM:1");
    EXPECT_FALSE(dialog.ThisChartOnlyBox()->isChecked());
    EXPECT_EQ(dialog.FillBox()->currentText(), "Diagonal Cross");
    // The degree sign goes in as two UTF-8 bytes and must come back in the record as the single
    // byte B0.
    dialog.NameEdit()->setText(QString::fromUtf8("Wreck \xC2\xB0"));
    dialog.ShowTextBox()->setChecked(true);
    dialog.LabelStyleBox()->setCurrentIndex(2);
    dialog.SymbolSizeBox()->setCurrentIndex(6);
    dialog.FillBox()->setCurrentIndex(1);
    dialog.ThisChartOnlyBox()->setChecked(true);
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(n.m_name, "Wreck \xB0");
    EXPECT_EQ(n.m_text, "Wreck\r\nbuoyed");  // lines end CR LF again
    EXPECT_EQ(n.m_showText, 1);
    // The stored values do not all equal the box positions: position 2 gives label style 3,
    // position 6 gives symbol size 6, and position 1 gives fill -2.
    EXPECT_EQ(n.m_labelStyle, 3);
    EXPECT_EQ(n.m_symbolSize, 6);
    EXPECT_EQ(n.m_fill, -2);
    EXPECT_EQ(n.m_colour, 0x123456u);
    EXPECT_EQ(n.m_allCharts, 0);
    EXPECT_EQ(n.m_chartDisplayNumber, "2045");
    EXPECT_EQ(n.m_chartPanelSuffix, "B");
}

TEST(ManualNtmDlg, CancelChangesNothingAndDeleteAsksForRemoval)
{
    ManualNtmDef n = Notice("NTM:1");
    CManualNtmDlg dialog;
    dialog.SetData(1, &n, nullptr, "", "");
    EXPECT_FALSE(dialog.ThisChartOnlyBox()->isEnabled());  // no chart open
    dialog.NameEdit()->setText("Changed");
    dialog.reject();
    EXPECT_EQ(n.m_name, "NTM:1");
    // Delete ends the dialog with its own result code and leaves the record alone; removing the
    // notice is up to the caller.
    dialog.DeleteButton()->click();
    EXPECT_EQ(dialog.result(), CManualNtmDlg::kDeleteRequest);
    EXPECT_EQ(n.m_name, "NTM:1");
}

TEST(NtmManualListDlg, ListsEditsAndDeletesNotices)
{
    CManualNtmList notices(std::string("unused"));
    notices.push_back(std::make_unique<ManualNtmDef>(Notice("First")));
    notices.push_back(std::make_unique<ManualNtmDef>(Notice("Second")));
    notices.push_back(std::make_unique<ManualNtmDef>(Notice("Third")));
    notices[2]->m_allCharts = 0;
    notices[2]->m_chartDisplayNumber = "2045";
    notices[2]->m_chartPanelSuffix = "B";
    notifex::RecordingSink boxes;

    CNtmManualListDlg dialog(nullptr, &notices);
    CMyListCtrl* list = dialog.List();
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->GetItemText(0, 1), "12");
    EXPECT_EQ(list->GetItemText(2, 5), "2045B");
    // Each of the two line-end characters becomes a space, hence two spaces between the words.
    EXPECT_EQ(list->GetItemText(0, 6), "Wreck  buoyed");

    // Edit: the notice dialog opens on the selected notice; OK stores and recentres it.
    notices[1]->m_points = {{0.1, 0.2}, {0.3, 0.4}};
    list->SelectItem(1, true);
    // OnEdit does not return until the notice dialog closes. The zero timer must therefore be set
    // first: it fires inside that dialog's event loop and presses OK there. Without it the test
    // would wait forever.
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<CManualNtmDlg*>(QApplication::activeModalWidget())) {
            d->NameEdit()->setText("Second edited");
            d->OkButton()->click();
        }
    });
    dialog.OnEdit();
    EXPECT_EQ(notices[1]->m_name, "Second edited");
    // Halfway between 0.1 and 0.3, the first coordinates of the two points. The position from
    // Notice is replaced when the edit is accepted.
    EXPECT_DOUBLE_EQ(notices[1]->m_longitude, 0.2);
    EXPECT_EQ(list->GetItemText(1, 0), "Second edited");
    EXPECT_TRUE(dialog.IsChanged());

    // Delete asks first; "no" keeps the notices.
    list->ClearSelection();
    // Two rows with one between them: the removal of the first must not shift which notice is
    // taken for the second. Only "Second edited" may remain.
    list->SelectItem(0, true);
    list->SelectItem(2, true);
    // Queued before OnDelete, which asks its question while it runs.
    boxes.Script({notifex::kNo});
    dialog.OnDelete();
    EXPECT_EQ(notices.size(), 3u);
    boxes.Script({notifex::kYes});
    dialog.OnDelete();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]->m_name, "Second edited");
    EXPECT_EQ(list->GetItemCount(), 1);

    // The delete request of the notice dialog removes the notice.
    list->SelectItem(0, true);
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<CManualNtmDlg*>(QApplication::activeModalWidget())) d->DeleteButton()->click();
    });
    dialog.OnEdit();
    EXPECT_TRUE(notices.empty());
    // No notice is left to select, so editing is switched off.
    EXPECT_FALSE(dialog.EditButton()->isEnabled());
}

}  // namespace

// The installed notices' week against today's: only an older week is out of date; an index
// without a readable week says nothing.
TEST(NoticeCheck, OnlyNoticesOfAnEarlierWeekAreOutOfDate)
{
    // week and year belong to the installed notices; day is the day of the year, counted from 1,
    // in currentYear.
    struct Case {
        int week, year, day, currentYear;
        bool installed, outOfDate;
    };
    // 2026: 1 January is a Thursday, so 4 January (a Sunday) starts week 1; 20 May is week 20.
    const Case cases[] = {
        {20, 2026, 140, 2026, true, false},  {19, 2026, 140, 2026, true, true},   {52, 2025, 140, 2026, true, true},
        {1, 2027, 140, 2026, true, false},   {0, 0, 140, 2026, false, false},     {INT_MAX, INT_MAX, 140, 2026, false, false},
        {0, 2026, 3, 2026, true, false},     {53, 2026, 140, 2026, true, false},
    };
    // Day 140 lies 136 days after 4 January, which is 19 full weeks, so it is in week 20. Week 52
    // of 2025 is older despite its higher number, because the year counts first. Day 3 comes
    // before week 1, and week 0 of the same year is then installed and current. Later weeks, such
    // as 1 of 2027, are not out of date.
    for (const Case& c : cases) {
        const NoticeCheck check = CompareInstalledNotices(c.week, c.year, c.day, c.currentYear);
        EXPECT_EQ(check.installed, c.installed) << c.week << "/" << c.year;
        EXPECT_EQ(check.outOfDate, c.outOfDate) << c.week << "/" << c.year;
    }
    const NoticeCheck old = CompareInstalledNotices(19, 2026, 140, 2026);
    EXPECT_EQ(old.currentWeek, 20);
    // Compares only the opening sentence, which is 83 characters long, and leaves whatever follows
    // it open.
    EXPECT_EQ(NoticeCheckText(old).substr(0, 83),
              "The Notices to Mariners installed are for week 19 of 2026; this is week 20 of 2026.");
}
