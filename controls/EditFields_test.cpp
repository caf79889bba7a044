// The entry fields on the offscreen platform: keys sent with QTest reach the engines and the
// value, the owners get their messages, and the focus, menu and in-place rules hold.
#include "controls/DispAngle.h"
#include "controls/DispNumber.h"
#include "controls/EditAngle.h"
#include "controls/EditNumber.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/AngleSettings.h"
#include "foundation/RegisteredMessages.h"
#include "platform/qt/MessagePosting.h"
#include "platform/qt/Text1252.h"

#include <QApplication>
#include <QClipboard>
#include <QMainWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A dialog stand-in that records the registered messages its fields post.
struct Owner : QWidget {
    Owner()
    {
        auto* map = new platform::qt::MessageMap(this);
        for (std::uint32_t m : {UM_EDIT_ANGLE, UM_EDIT_UPDATE, UM_EDIT_CLOCK}) {
            map->On(m, [this, m](const platform::RegisteredMessage& msg) -> std::intptr_t {
                received.push_back({m, msg.wParam});
                return 0;
            });
        }
    }
    // The wParam is kept with its message because its low word holds the control id of the sending
    // field.
    struct Received {
        std::uint32_t message;
        std::uintptr_t wParam;
    };
    std::vector<Received> received;
};

// Gives the text as Windows-1252 bytes, in which the degree sign is the single byte 0xB0, so it
// compares directly with the strings D builds.
std::string Text(const QLineEdit& e) { return platform::qt::ToWindows1252(e.text()); }

// Lets the expected texts write the degree sign as a star: "00* 00'.000N" becomes the 12-byte text
// a latitude field shows.
std::string D(std::string text)
{
    for (char& c : text)
        if (c == '*')
            c = '\xB0';
    return text;
}

// The masks follow the user's stored angle style, so a test that compares whole texts must
// construct this before its fields. Positions then show degrees and minutes with three decimals, N
// and W at zero, and other angles show degrees with one decimal.
struct Settings : TestSettingsDrive {
    Settings()
    {
        EXPECT_TRUE(WriteGeographicalsSettings(ANGLE_DM, 3, 'N', 'W'));
        EXPECT_TRUE(WriteAngleSettings(ANGLE_DEGREES, 1));
    }
};

}  // namespace

// Follows typed keys through the mask to the text, the angle and the posted messages, then checks
// a refused key and Backspace.
TEST(EditAngle, TypedKeysReachTheValueAndTheOwner)
{
    Settings settings;
    Owner owner;
    CEditLat lat(&owner);
    lat.SetControlId(1234);
    lat.SetAngle(0.0);
    EXPECT_EQ(Text(lat), D("00* 00'.000N"));
    EXPECT_EQ(lat.kindCode, 9);

    lat.selectAll();
    // The digits skip the separators: 50 fills the degrees, 45 the minutes and 3 the first
    // decimal. The s is typed while the caret is still among the decimals, yet it sets the
    // hemisphere letter at the end.
    QTest::keyClicks(&lat, "50453s");
    EXPECT_EQ(Text(lat), D("50* 45'.300S"));
    // South is negative: 45.3 minutes are 0.755 degrees, so the value is -50.755 degrees.
    EXPECT_NEAR(lat.angle.radians, -(50 + 45.3 / 60) * kRadiansPerDegree, 1e-12);
    EXPECT_TRUE(lat.modified);
    QApplication::processEvents();
    // Each key that changes the value posts its own pair, while the 0 typed over a 0 posts none.
    // Only the first pair is checked in detail, hence the lower bound on the count.
    ASSERT_GE(owner.received.size(), 2u);
    EXPECT_EQ(owner.received[0].message, UM_EDIT_ANGLE);
    EXPECT_EQ(owner.received[0].wParam, (static_cast<std::uintptr_t>(UM_EDIT_ANGLE) << 16) | 1234u);
    EXPECT_EQ(owner.received[1].message, UM_EDIT_UPDATE);

    // A refused key changes nothing and posts nothing.
    owner.received.clear();
    // Position 4 is the tens digit of the minutes, where a 7 would make 75 minutes.
    lat.setCursorPosition(4);
    QTest::keyClick(&lat, '7');
    QApplication::processEvents();
    EXPECT_EQ(Text(lat), D("50* 45'.300S"));
    EXPECT_TRUE(owner.received.empty());

    // Backspace over the letter puts back the default latitude letter.
    lat.setCursorPosition(12);
    QTest::keyClick(&lat, Qt::Key_Backspace);
    EXPECT_EQ(Text(lat), D("50* 45'.300N"));
    EXPECT_GT(lat.angle.radians, 0.0);
}

TEST(EditAngle, LongitudeLimitAndPaste)
{
    Settings settings;
    CEditLon lon;
    lon.SetAngle(0.0);
    EXPECT_EQ(Text(lon), D("000* 00'.000W"));
    lon.setCursorPosition(0);
    QTest::keyClicks(&lon, "18");
    EXPECT_EQ(Text(lon), D("180* 00'.000W"));
    // At 180 degrees the minutes can only be zero, so the caret passes over them and stops in
    // front of the hemisphere letter at index 12.
    EXPECT_EQ(lon.cursorPosition(), 12);

    QGuiApplication::clipboard()->setText(QStringLiteral("001 30.5E"));
    lon.selectAll();
    QTest::keyClick(&lon, Qt::Key_V, Qt::ControlModifier);
    // The pasted text needs neither the field's separators nor its number of decimals; the mask
    // reshapes it. 1 degree 30.5 minutes is 1.508333 degrees, and east is positive.
    EXPECT_EQ(Text(lon), D("001* 30'.500E"));
    EXPECT_NEAR(lon.angle.radians, 1.508333333 * kRadiansPerDegree, 1e-9);

    // Bad text on the clipboard leaves the position as it was.
    QGuiApplication::clipboard()->setText(QStringLiteral("not a position"));
    lon.selectAll();
    QTest::keyClick(&lon, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Text(lon), D("001* 30'.500E"));
}

// A changed hemisphere letter at zero, or a cut of zeros, leaves an equal number, so comparing
// values before and after would report nothing. These cases hold the field to reporting the action
// itself.
TEST(EditAngle, CutAndPasteAreToldEvenWhenTheValueReadsTheSame)
{
    Settings settings;
    Owner owner;
    CEditLat lat(&owner);
    lat.SetAngle(0.0);
    ASSERT_EQ(Text(lat), D("00* 00'.000N"));
    // Delivers the waiting messages, then returns and empties the log, so each call covers only
    // what happened since the one before. The first call also shows that SetAngle posted nothing.
    const auto told = [&] {
        QApplication::processEvents();
        std::vector<std::uint32_t> messages;
        for (const auto& r : owner.received) messages.push_back(r.message);
        owner.received.clear();
        return messages;
    };
    const std::vector<std::uint32_t> both{UM_EDIT_ANGLE, UM_EDIT_UPDATE};

    // Zeros over zeros, with the other hemisphere.
    QGuiApplication::clipboard()->setText(QStringLiteral("00 00.000S"));
    lat.selectAll();
    QTest::keyClick(&lat, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(told(), both);
    EXPECT_TRUE(lat.modified);

    // Cutting the whole text of 0 leaves 0.
    lat.modified = false;
    lat.selectAll();
    QTest::keyClick(&lat, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(told(), both);
    EXPECT_TRUE(lat.modified);
    EXPECT_EQ(lat.angle.radians, 0.0);

    // A paste the mask refuses tells nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("not a position"));
    lat.selectAll();
    QTest::keyClick(&lat, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(told().empty());
}

// Runs the same field first read-only, then editable, and sends the same focus event each time, so
// the difference in outcome comes from readOnly alone.
TEST(EditAngle, ReadOnlySwallowsKeysAndFocus)
{
    Settings settings;
    QMainWindow main;
    auto* map = new platform::qt::MessageMap(&main);
    int focusMessages = 0;
    map->On(UM_EDITBOX_FOCUS_DATA, [&](const platform::RegisteredMessage&) -> std::intptr_t {
        ++focusMessages;
        return 0;
    });
    auto* lat = new CEditLat(&main);
    main.setCentralWidget(lat);
    lat->SetAngle(0.5);
    lat->readOnly = 1;
    main.show();
    QApplication::processEvents();
    // Showing the window can move the focus too, so counting starts again here.
    focusMessages = 0;
    lat->deselect();
    const std::string before = Text(*lat);
    QTest::keyClicks(lat, "12S");
    // The caret is put at 3 and must stay there, since a read-only angle ignores even the arrow
    // keys.
    lat->setCursorPosition(3);
    QTest::keyClick(lat, Qt::Key_Left);
    EXPECT_EQ(lat->cursorPosition(), 3);
    EXPECT_EQ(Text(*lat), before);

    // Sent straight to the widget, the event runs its focus handling whether or not the window is
    // active.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(lat, &in);
    QApplication::processEvents();
    EXPECT_EQ(focusMessages, 0);
    EXPECT_FALSE(lat->hasSelectedText());

    lat->readOnly = 0;
    QApplication::sendEvent(lat, &in);
    QApplication::processEvents();
    EXPECT_EQ(focusMessages, 1);
    EXPECT_TRUE(lat->hasSelectedText());
}

TEST(EditAngle, DisabledShowsNotAvailableAndKeepsTheValue)
{
    Settings settings;
    CEditLat lat;
    lat.SetAngle(0.5);
    const std::string shown = Text(lat);
    lat.Enable(0);
    EXPECT_EQ(Text(lat), "n/a");
    EXPECT_FALSE(lat.isEnabled());
    // Exact equality matters: 0.5 radians has more digits than the field displays, so reading the
    // value back from any text, "n/a" included, would not give exactly 0.5.
    EXPECT_EQ(lat.angle.radians, 0.5);
    lat.Enable(1);
    EXPECT_EQ(Text(lat), shown);
}

TEST(DispAngle, ShowsTheUsersStyle)
{
    Settings settings;
    CDispLat lat;
    lat.SetValue(0.0);
    EXPECT_EQ(platform::qt::ToWindows1252(lat.text()), D("00* 00'.000N"));
    CDispLon lon;
    lon.SetValue(0.0);
    EXPECT_EQ(platform::qt::ToWindows1252(lon.text()), D("000* 00'.000W"));
    CDispAngle course;
    course.SetValue(90 * kRadiansPerDegree);
    EXPECT_EQ(platform::qt::ToWindows1252(course.text()), D("090*.0"));
    // With shown at 0 the label must ignore new values, so the next SetValue leaves the text of 90
    // degrees in place.
    course.shown = 0;
    course.SetValue(0.0);
    EXPECT_EQ(platform::qt::ToWindows1252(course.text()), D("090*.0"));
}

// Runs one in-place edit for each closing key. Escape reports no text, Return reports the text,
// and Tab reports the text with itemParam 1.
TEST(BaseEdit, InPlaceEndsWithEscapeEnterAndTab)
{
    struct Run {
        int key;
        bool hasText;
        int itemParam;
    };
    for (const Run run : {Run{Qt::Key_Escape, false, 0}, Run{Qt::Key_Return, true, 0}, Run{Qt::Key_Tab, true, 1}}) {
        QWidget list;
        list.resize(300, 100);
        list.show();
        auto* edit = new CEditInt;
        edit->inPlace = true;
        edit->editedItem = 3;
        edit->editedColumn = 2;
        // The starting text is set before CreateInPlace, which reads it into the value, hence the
        // 42 expected below.
        edit->text = "42";
        std::vector<InPlaceEditEnd> ends;
        edit->onInPlaceEnd = [&](const InPlaceEditEnd& e) { ends.push_back(e); };
        ASSERT_TRUE(edit->CreateInPlace(QRect(10, 10, 60, 20), &list));
        EXPECT_EQ(edit->ControlId(), 1000);
        EXPECT_EQ(edit->value, 42);
        QTest::keyClick(edit, static_cast<Qt::Key>(run.key));
        // Closing also hides the field, which may take the focus from it. The owner must still
        // hear of the end just once.
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0].item, 3);
        EXPECT_EQ(ends[0].column, 2);
        EXPECT_EQ(ends[0].text.has_value(), run.hasText);
        EXPECT_EQ(ends[0].itemParam, run.itemParam);
        // Ending the edit hides the field but does not destroy it, so the test can still query it
        // and then deletes it.
        EXPECT_FALSE(edit->isVisible());
        delete edit;
    }
}

// The cell is 30 pixels wide and the text far longer. The field may grow past its cell but not
// past the right edge of the list's contents.
TEST(BaseEdit, InPlaceFieldWidensToItsText)
{
    QWidget list;
    list.resize(400, 100);
    auto* edit = new CEditDouble;
    edit->inPlace = true;
    edit->text = "a rather long initial text for a narrow cell";
    edit->CreateInPlace(QRect(10, 10, 30, 20), &list);
    EXPECT_GT(edit->width(), 30);
    EXPECT_LE(edit->geometry().right(), list.contentsRect().right());
    delete edit;
}

TEST(BaseEdit, EnterAsTabMovesTheFocus)
{
    QWidget dialog;
    auto* first = new CEditInt(&dialog);
    auto* second = new CEditInt(&dialog);
    first->move(0, 0);
    second->move(0, 40);
    dialog.show();
    // A widget has the keyboard focus only while its window is the active one, so this must come
    // before setFocus.
    QApplication::setActiveWindow(&dialog);
    first->setFocus();
    first->enterAsTab = true;
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(second->hasFocus());
}

TEST(EditDouble, NotAvailableAndTypedValues)
{
    Owner owner;
    CEditDouble edit(&owner);
    EXPECT_EQ(Text(edit), "n/a");
    EXPECT_EQ(edit.kindCode, 15);
    // An unset field reads back as unset, never as a made-up 0.
    EXPECT_EQ(edit.GetValue(), CEditDouble::kNoValue);

    edit.selectAll();
    QTest::keyClicks(&edit, "12.5");
    EXPECT_TRUE(edit.modified);
    // GetValue reads the typed text and clears modified as well, so the flag has to be checked
    // before this call.
    EXPECT_EQ(edit.GetValue(), 12.5);
    EXPECT_FALSE(edit.modified);
    QApplication::processEvents();
    ASSERT_FALSE(owner.received.empty());
    EXPECT_EQ(owner.received.back().message, UM_EDIT_UPDATE);

    edit.SetValue(3.0);
    EXPECT_EQ(Text(edit), "3.000");
    edit.SetFormat(3, 1);
    EXPECT_EQ(edit.pointPosition, 8);
    // The new format applies to the value already shown: 3.000 becomes 3.0 without another
    // SetValue.
    edit.SetFormat(5, 1);
    EXPECT_EQ(edit.pointPosition, 3);
    EXPECT_EQ(Text(edit), "3.0");
}

TEST(EditDouble, FocusLossReformatsTheTypedText)
{
    QWidget dialog;
    auto* edit = new CEditDouble(&dialog);
    auto* other = new CEditInt(&dialog);
    other->move(0, 40);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    edit->setFocus();
    QTest::keyClicks(edit, "7.2");
    // Losing the focus takes in the typed text: 7.2 becomes the value, is shown again with three
    // decimals, and modified is cleared.
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Text(*edit), "7.200");
    EXPECT_EQ(edit->value, 7.2);
    EXPECT_FALSE(edit->modified);
}

TEST(EditGyro, HeadingsShowWithLeadingZerosAndStopAt359)
{
    CEditGyro gyro;
    gyro.SetValue(45.0);
    EXPECT_EQ(Text(gyro), D("045.0*"));
    gyro.selectAll();
    QTest::keyClicks(&gyro, "360");
    // 3 and 36 are accepted, but the final 0 would make 360 and is dropped. While typing, the text
    // is not padded to the 045.0 form.
    EXPECT_EQ(Text(gyro), D("36*"));
    EXPECT_EQ(gyro.GetValue(), 36.0);
}

TEST(EditSpeed, RefusesMinusAndWidth)
{
    CEditSpeed speed;
    EXPECT_EQ(Text(speed), "n/a");
    EXPECT_EQ(speed.kindCode, 17);
    speed.selectAll();
    QTest::keyClicks(&speed, "-12345");
    // The minus is refused, 1, 2 and 3 are taken, and 4 and 5 no longer fit. The width limits
    // typing only, as the next check shows.
    EXPECT_EQ(Text(speed), "123");
    // A speed too wide for the field is shown in full, never clamped to another number.
    speed.SetSpeed(1234.5);
    EXPECT_EQ(Text(speed), "1234.5");
    EXPECT_EQ(speed.GetValue(), 1234.5);
}

// A cut of everything leaves a 0 rather than an empty text, and the clipboard gets the old digits.
// The unset value is a separate state, shown as "n/a" and read back unchanged.
TEST(EditInt, CutOfTheWholeTextLeavesZero)
{
    CEditInt edit;
    edit.SetValue(5);
    EXPECT_EQ(Text(edit), "5");
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Text(edit), "0");
    EXPECT_EQ(platform::qt::ToWindows1252(QGuiApplication::clipboard()->text()), "5");
    EXPECT_EQ(edit.GetValue(), 0);
    edit.SetValue(CEditInt::kNoValue);
    EXPECT_EQ(Text(edit), "n/a");
    EXPECT_EQ(edit.GetValue(), CEditInt::kNoValue);

    // Delete at the start of an unselected field does nothing.
    edit.SetValue(17);
    edit.setCursorPosition(0);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(Text(edit), "17");
}

TEST(EditNumber, MenuCommandsCutCopyAndPaste)
{
    Owner owner;
    CEditDouble edit(&owner);
    edit.SetValue(12.5);
    edit.selectAll();
    edit.RunMenuCommand(kEditMenuCopy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("12.500"));
    QGuiApplication::clipboard()->setText(QStringLiteral("8.25"));
    edit.selectAll();
    edit.RunMenuCommand(kEditMenuPaste);
    // The pasted 8.25 is brought to the field's three decimals at once, without waiting for the
    // focus to leave.
    EXPECT_EQ(Text(edit), "8.250");
    edit.readOnly = 1;
    edit.selectAll();
    edit.RunMenuCommand(kEditMenuCut);
    EXPECT_EQ(Text(edit), "8.250");
    QApplication::processEvents();
    // The one message comes from the paste. Setting a value, copying, and a cut refused by
    // readOnly post nothing.
    EXPECT_EQ(owner.received.size(), 1u);
}

TEST(DispNumber, FixedWidthTexts)
{
    CDispGyro gyro;
    gyro.SetValue(45.5);
    EXPECT_EQ(platform::qt::ToWindows1252(gyro.text()), D("045.50*"));
    CDispDouble number;
    number.textWidth = 8;
    number.decimals = 2;
    number.unitText = " m";
    number.SetValue(3.5);
    // 3.50 has four characters, so four spaces pad it to the width of 8. The unit is appended
    // after that and does not count towards the width.
    EXPECT_EQ(platform::qt::ToWindows1252(number.text()), "    3.50 m");
}
