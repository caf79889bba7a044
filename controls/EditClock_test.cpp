/*
 * Checks the clock field from both sides: what it displays for a record and style, and what a
 * change writes back and posts. Tests that look at messages make the field a child of Owner, since
 * posts go to the parent, and run the event loop before reading what arrived.
 */
#include "controls/EditClock.h"

#include "foundation/RegisteredMessages.h"
#include "platform/qt/MessagePosting.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Logs the two clock messages in order of arrival, with wParams kept at the same index as
// received.
struct Owner : QWidget {
    Owner()
    {
        auto* map = new platform::qt::MessageMap(this);
        for (std::uint32_t m : {UM_EDIT_CLOCK, UM_EDIT_UPDATE})
            map->On(m, [this, m](const platform::RegisteredMessage& msg) -> std::intptr_t {
                received.push_back(m);
                wParams.push_back(msg.wParam);
                return 0;
            });
    }
    std::vector<std::uint32_t> received;
    std::vector<std::uintptr_t> wParams;
};

}  // namespace

TEST(EditClock, DateFieldShowsTheRecordInItsStyle)
{
    DateTimeDef record = DateTimeDef::FromCalendar(2024, 3, 5, 14, 30, 15, 250);
    CEditClock date;
    ASSERT_TRUE(date.SetDateTime(&record));
    EXPECT_EQ(date.text(), QStringLiteral("05 Mar 2024"));
    date.SetDateFormat(0);
    EXPECT_EQ(date.text(), QStringLiteral("05/03/2024"));
    date.SetDateFormat(2);
    EXPECT_EQ(date.text(), QStringLiteral("05 March 2024"));
    date.SetDateFormat(3);
    EXPECT_EQ(date.text(), QStringLiteral("03\\05\\2024"));
    // An unknown style is stored but leaves the format.
    date.SetDateFormat(7);
    EXPECT_EQ(date.dateStyle, 7);
    EXPECT_EQ(date.text(), QStringLiteral("03\\05\\2024"));
    // Showing never writes into the record.
    EXPECT_EQ(record.millisecond, 250);
}

// The record starts with a quarter second, so the test can see that a time change zeroes the
// milliseconds and leaves the date alone.
TEST(EditClock, TimeChangeWritesOnlyTheTimeOfDay)
{
    Owner owner;
    DateTimeDef record = DateTimeDef::FromCalendar(2024, 3, 5, 14, 30, 15, 250);
    const double before = record.secondsSinceEpoch;
    auto* time = new CEditClock(&owner, true);
    time->SetControlId(77);
    ASSERT_TRUE(time->SetDateTime(&record));
    EXPECT_EQ(time->text(), QStringLiteral("14:30:15"));
    time->timeStyle = 0;
    // timeStyle is a plain field, so the new style appears only once ShowDateTime runs again.
    time->ShowDateTime();
    EXPECT_EQ(time->text(), QStringLiteral("14:30"));

    time->setTime(QTime(16, 45, 0));
    EXPECT_EQ(record.hour, 16);
    EXPECT_EQ(record.minute, 45);
    EXPECT_EQ(record.second, 0);
    EXPECT_EQ(record.millisecond, 0);
    EXPECT_EQ(record.day, 5);
    EXPECT_EQ(record.month, 3);
    EXPECT_EQ(record.year, 2024);
    // From 14:30:15.250 to 16:45:00 is 2 h 15 min less 15.25 s, or 8084.75 s.
    EXPECT_NEAR(record.secondsSinceEpoch - before, 2 * 3600 + 15 * 60 - 15 - 0.25, 1e-6);
    EXPECT_NEAR(record.secondsOfDay, 16 * 3600 + 45 * 60, 1e-9);
    QApplication::processEvents();
    // A single pair also proves that binding and showing the record posted nothing.
    EXPECT_EQ(owner.received, (std::vector<std::uint32_t>{UM_EDIT_CLOCK, UM_EDIT_UPDATE}));
    EXPECT_EQ(owner.wParams[0], (static_cast<std::uintptr_t>(UM_EDIT_CLOCK) << 16) | 77u);
}

TEST(EditClock, TypedDateReachesTheRecord)
{
    DateTimeDef record = DateTimeDef::FromCalendar(2024, 3, 5, 14, 30, 15);
    CEditClock date;
    date.SetDateTime(&record);
    date.SetDateFormat(0);
    date.show();
    QApplication::setActiveWindow(&date);
    date.setFocus();
    // With the day section selected, the typed digits replace 05 and leave month and year alone.
    date.setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(&date, "12");
    EXPECT_EQ(record.day, 12);
    EXPECT_EQ(record.hour, 14);
    EXPECT_EQ(record.weekday, 2);  // 12 March 2024 was a Tuesday
}

TEST(EditClock, WithoutARecordAChangeOnlyPosts)
{
    Owner owner;
    auto* date = new CEditClock(&owner);
    EXPECT_FALSE(date->SetDateTime(nullptr));
    // Both messages are still expected, as only the write to the record depends on having one.
    date->setDate(QDate(2025, 1, 1));
    QApplication::processEvents();
    EXPECT_EQ(owner.received.size(), 2u);
}
