/*
 * Checks that a form writes to its caller's values on OK alone. One helper adds a field of each
 * editable kind and changes its widget, found by its label; the tests then end the form by reject
 * or accept and compare the values. No window is shown, since the closures need only the widgets.
 */
#include "controls/SettingsForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// Each starting value differs from the one FillAndEdit enters, so a field that was wrongly written
// or skipped shows up.
struct Values {
    bool flag = false;
    std::int64_t number = 5;
    std::string text = "old";
    double decimal = 1.5;
    std::uint16_t port = 3;
};

// Fills a form over the values and changes every field as a user would.
void FillAndEdit(CSettingsForm& form, Values& v)
{
    form.AddCheck(QStringLiteral("Flag"), &v.flag);
    form.AddNumber(QStringLiteral("Number"), 0, 100, [&v] { return v.number; }, [&v](std::int64_t x) { v.number = x; });
    form.AddText(QStringLiteral("Text"), &v.text);
    form.AddDecimal(QStringLiteral("Decimal"), 0, 10, 2, &v.decimal);
    form.AddPortChoice(QStringLiteral("Port"), {1, 3, 7}, &v.port);
    // Port 3 is second in the list and "None" comes before it, hence entry 2.
    EXPECT_EQ(form.findChild<QComboBox*>(QStringLiteral("Port"))->currentIndex(), 2);
    form.findChild<QCheckBox*>(QStringLiteral("Flag"))->setChecked(true);
    form.findChild<QSpinBox*>(QStringLiteral("Number"))->setValue(42);
    form.findChild<QLineEdit*>(QStringLiteral("Text"))->setText(QStringLiteral("new"));
    // 2.25 fits the two decimals and is exact in binary, so the later comparison can be for
    // equality.
    form.findChild<QDoubleSpinBox*>(QStringLiteral("Decimal"))->setValue(2.25);
    // Entry 3 is the third port, 7.
    form.findChild<QComboBox*>(QStringLiteral("Port"))->setCurrentIndex(3);
}

}  // namespace

TEST(SettingsForm, CancelLeavesTheValuesAndOkTakesEveryField)
{
    Values cancelled;
    {
        CSettingsForm form(QStringLiteral("Test"));
        FillAndEdit(form, cancelled);
        form.reject();
    }
    // The form is already destroyed here, so these checks also cover its destruction.
    EXPECT_FALSE(cancelled.flag);
    EXPECT_EQ(cancelled.number, 5);
    EXPECT_EQ(cancelled.text, "old");
    EXPECT_EQ(cancelled.decimal, 1.5);
    EXPECT_EQ(cancelled.port, 3);

    Values accepted;
    CSettingsForm form(QStringLiteral("Test"));
    FillAndEdit(form, accepted);
    form.accept();
    EXPECT_TRUE(accepted.flag);
    EXPECT_EQ(accepted.number, 42);
    EXPECT_EQ(accepted.text, "new");
    EXPECT_EQ(accepted.decimal, 2.25);
    EXPECT_EQ(accepted.port, 7);
}

TEST(SettingsForm, APortOutsideTheListShowsNoChoiceAndStays)
{
    std::uint16_t port = 9;
    CSettingsForm form(QStringLiteral("Test"));
    form.AddPortChoice(QStringLiteral("Port"), {1, 2}, &port);
    EXPECT_EQ(form.findChild<QComboBox*>(QStringLiteral("Port"))->currentIndex(), -1);
    // With entry -1 the setter is skipped, so OK must leave the 9 alone.
    form.accept();
    EXPECT_EQ(port, 9);
    EXPECT_EQ(PortChoiceTexts({4, 12}), (std::vector<std::string>{"None", "4", "12"}));
}
