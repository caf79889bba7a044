/*
 * Drives a CColourButton without a user: mouse and enter events are sent straight to it, grab()
 * makes it paint, and single pixels of the grabbed image are compared. Notifications are posted
 * rather than delivered directly, so an Owner's list is complete only after processEvents() has
 * run. Each recorded pair holds the number given to SetNotify and the new pressed state, 1 or 0.
 */
#include "controls/ColourButton.h"
#include "foundation/RegisteredMessages.h"
#include "platform/qt/MessagePosting.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// A window that records the UM_BUTTON_DOWN messages it receives.
struct Owner : QObject {
    Owner()
    {
        // The map is a child object of the Owner, which deletes it, so nothing here has to.
        auto* map = new platform::qt::MessageMap(this);
        map->On(UM_BUTTON_DOWN, [this](const platform::RegisteredMessage& m) -> std::intptr_t {
            received.emplace_back(static_cast<int>(m.wParam), static_cast<int>(m.lParam));
            return 0;
        });
    }
    std::vector<std::pair<int, int>> received;
};

// Sends one left-button event at the widget's centre. Qt's buttons() tells what is held after the
// event, hence NoButton for a release.
void Mouse(QWidget* w, QEvent::Type type)
{
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent event(type, at, w->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

}  // namespace

TEST(ColourButton, PostsButtonDownOnlyWhenThePressedStateChanges)
{
    Owner owner;
    CColourButton button(QStringLiteral("Zoom"));
    button.resize(80, 30);
    button.SetNotify(&owner, 1234);

    Mouse(&button, QEvent::MouseButtonPress);
    (void)button.grab();  // drawing while held down reports nothing new
    (void)button.grab();
    Mouse(&button, QEvent::MouseButtonRelease);
    (void)button.grab();
    QApplication::processEvents();
    EXPECT_EQ(owner.received, (std::vector<std::pair<int, int>>{{1234, 1}, {1234, 0}}));

    // Held down through drawing alone (an owner that sets the state) is reported once too.
    owner.received.clear();
    // No mouse event is involved here, so a button that reported from its mouse handlers alone
    // would fail this part.
    button.setDown(true);
    (void)button.grab();
    (void)button.grab();
    button.setDown(false);
    (void)button.grab();
    QApplication::processEvents();
    EXPECT_EQ(owner.received, (std::vector<std::pair<int, int>>{{1234, 1}, {1234, 0}}));
}

TEST(ColourButton, WithoutANotifyWindowNothingIsPosted)
{
    Owner owner;
    CColourButton button(QStringLiteral("Ok"));
    button.resize(80, 30);
    Mouse(&button, QEvent::MouseButtonPress);
    (void)button.grab();
    Mouse(&button, QEvent::MouseButtonRelease);
    QApplication::processEvents();
    // The owner was never passed to SetNotify, so it must stay empty although the press and
    // release were real.
    EXPECT_TRUE(owner.received.empty());
}

TEST(ColourButton, DrawsItsStatesInItsColours)
{
    CColourButton button(QStringLiteral("Ok"));
    button.resize(80, 30);
    // Samples a point 8 pixels in from the top left corner, not the centre, where the caption's
    // own pixels could be hit.
    auto centreColour = [&] { return button.grab().toImage().pixelColor(8, 8); };
    EXPECT_EQ(centreColour(), QColor(0x00, 0x7B, 0xCC));  // 0xCC7B00, red in the low byte
    button.SetLatched(1);
    EXPECT_EQ(centreColour(), QColor(0x00, 0x00, 0x80));
    button.SetLatched(0);
    button.setEnabled(false);
    EXPECT_EQ(centreColour(), QColor(0x80, 0x80, 0x80));
}

TEST(ColourButton, ADisabledButtonShowsItsDisabledPictureOnlyWhenItHasOne)
{
    CColourButton button;
    button.resize(60, 60);
    QPixmap normal(10, 10), disabled(10, 10);
    normal.fill(Qt::red);
    disabled.fill(Qt::green);
    button.SetBitmaps(normal);
    button.setEnabled(false);
    // The button is 60 pixels square and the picture 10, so a centred picture covers pixels 25 to
    // 34 and (30, 30) falls inside it. Without a disabled picture the normal one still shows.
    EXPECT_EQ(button.grab().toImage().pixelColor(30, 30), QColor(Qt::red));
    // The two empty arguments leave the pictures in between unset; the fourth is the one for the
    // disabled state.
    button.SetBitmaps(normal, {}, {}, disabled);
    EXPECT_EQ(button.grab().toImage().pixelColor(30, 30), QColor(Qt::green));
}

TEST(ColourButton, NewColoursShowAtOnceEvenWhenHoverAndNormalColoursAreOne)
{
    CColourButton button(QStringLiteral("Ok"));
    button.resize(80, 30);
    auto cornerColour = [&] { return button.grab().toImage().pixelColor(8, 8); };
    button.SetColours(0x008000, 0xFFFFFF, 0x008000, 0xFFFFFF);
    EXPECT_EQ(cornerColour(), QColor(0x00, 0x80, 0x00));
    // The first and third arguments are the normal and the hover background. They were equal in
    // the call before and differ now, so the next two colour checks can tell which one is drawn.
    button.SetColours(0xCC7B00, 0xFFFFFF, 0x800000, 0xFFFFFF);
    EXPECT_FALSE(button.IsHover());
    EXPECT_EQ(cornerColour(), QColor(0x00, 0x7B, 0xCC));
    // The enter event is made by hand, so the result does not depend on where the real pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &enter);
    EXPECT_TRUE(button.IsHover());
    EXPECT_EQ(cornerColour(), QColor(0x00, 0x00, 0x80));
}
