// The SMS set-up's phone list driven as a user does: a number edited in place, one removed, OK
// saves the list to its file; Cancel changes nothing.

#include "outside/communication/CommsSetup.h"
#include "outside/communication/PhoneList.h"

#include <filesystem>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include "controls/TestSettingsDrive.h"
#include "instruments/Sms.h"
#include "tests/support/TestSupport.h"

namespace {

// Runs the SMS set-up with `edit` applied to its phone table, then OK or Cancel.
bool RunSetUp(CSMS& sms, bool ok, const std::function<void(QTableWidget&, QPushButton& remove)>& edit)
{
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!form) return;
        auto* table = form->findChild<QTableWidget*>(QStringLiteral("Phones"));
        auto* remove = form->findChild<QPushButton*>(QStringLiteral("Remove Phone"));
        if (table && remove) edit(*table, *remove);
        if (ok)
            form->accept();
        else
            form->reject();
    });
    return DoSmsConfigDlg({1, 2}, sms, nullptr);
}

}  // namespace

TEST(SmsSetUp, NumbersAreEditedAndRemovedInTheListAndSavedOnOk)
{
    TestSettingsDrive drive;
    CSMS sms({{true, "Skipper", "+447700900001"}, {true, "Crew", "+447700900002"}, {false, "Office", "0123"}}, 1);
    const auto edit = [](QTableWidget& table, QPushButton& remove) {
        table.item(0, CPhoneListEditor::kNumber)->setText(QStringLiteral("+447700900009"));
        table.item(2, CPhoneListEditor::kActive)->setCheckState(Qt::Checked);
        table.selectRow(1);
        remove.click();
    };

    EXPECT_FALSE(RunSetUp(sms, false, edit));
    EXPECT_EQ(sms.size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(CSMS::PhoneNumbersPath()));

    EXPECT_TRUE(RunSetUp(sms, true, edit));
    ASSERT_EQ(sms.size(), 2u);
    EXPECT_EQ(sms[0].m_number, "+447700900009");
    EXPECT_EQ(sms[1].m_name, "Office");
    EXPECT_TRUE(sms[1].m_active);
    EXPECT_EQ(quorl::test::ReadFileBytes(CSMS::PhoneNumbersPath()), "1, Skipper, +447700900009\r\n1, Office, 0123\r\n");
}
