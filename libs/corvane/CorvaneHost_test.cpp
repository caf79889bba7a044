// A host of the library: loads libcorvane.so with dlopen, as a host application does, checks
// that it exports exactly its declared classes, and embeds the view pane in a window of its
// own through the exported symbols, on objects laid out by the shared headers.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <filesystem>
#include <new>
#include <set>
#include <string>

#include "libs/corvane/qt/CorvaneStatusBar.h"
#include "libs/corvane/qt/GeogView.h"
#include "libs/corvane/qt/GeogViewPane.h"
#include "tests/support/LibraryHost.h"
#include "tests/support/TestSupport.h"


namespace {

using Library = quorl::test::LoadedLibrary;

constexpr const char* kPaneConstructor = "_ZN7corvane13CGeogViewPaneC1Ev";
constexpr const char* kPaneCreate = "_ZN7corvane13CGeogViewPane6CreateEP7QWidgeti";
constexpr const char* kPaneUpdate = "_ZN7corvane13CGeogViewPane6UpdateEv";
constexpr const char* kBarConstructor = "_ZN7corvane17CCorvaneStatusBarC1Ev";
constexpr const char* kBarCreate = "_ZN7corvane17CCorvaneStatusBar6CreateEP7QWidget";
constexpr const char* kPaneSetStatusBar = "_ZN7corvane13CGeogViewPane12SetStatusBarEPNS_17CCorvaneStatusBarE";
constexpr const char* kViewSetScaleIndex = "_ZN7corvane14CGeogViewState13SetScaleIndexEj";
constexpr const char* kVersion = "CorvaneLibraryVersion";

}  // namespace

TEST(CorvaneHost, ExportsExactlyTheDeclaredSymbols)
{
    if (!quorl::test::ExpectExportsExactly(CORVANE_LIBRARY_PATH,
                                           std::filesystem::path(QUORL_SOURCE_DIR) / "libs/corvane/exports.txt"))
        GTEST_SKIP() << "nm (binutils) is not installed";
}

TEST(CorvaneHost, EmbedsThePaneInAWindow)
{
    quorl::test::TempDir drive;
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    quorl::test::ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    quorl::test::ScopedEnv e{"QUORL_DRIVE_E", nullptr};
    Library library(CORVANE_LIBRARY_PATH);
    ASSERT_TRUE(library.IsLoaded()) << dlerror();
    const auto version = library.Get<const char* (*)()>(kVersion);
    const auto constructPane = library.Get<void (*)(corvane::CGeogViewPane*)>(kPaneConstructor);
    const auto create = library.Get<int (*)(corvane::CGeogViewPane*, QWidget*, int)>(kPaneCreate);
    const auto update = library.Get<void (*)(corvane::CGeogViewPane*)>(kPaneUpdate);
    const auto constructBar = library.Get<void (*)(corvane::CCorvaneStatusBar*)>(kBarConstructor);
    const auto createBar = library.Get<int (*)(corvane::CCorvaneStatusBar*, QWidget*)>(kBarCreate);
    const auto setBar =
        library.Get<void (*)(corvane::CGeogViewPane*, corvane::CCorvaneStatusBar*)>(kPaneSetStatusBar);
    const auto setScale = library.Get<void (*)(corvane::CGeogViewState*, unsigned)>(kViewSetScaleIndex);
    ASSERT_TRUE(version && constructPane && create && update && constructBar && createBar && setBar && setScale);
    EXPECT_STREQ(version(), "1.0.0.0");

    {
        QMainWindow frame;  // the host's window; it destroys the pane and the bar with itself
        frame.resize(640, 480);
        auto* pane = static_cast<corvane::CGeogViewPane*>(::operator new(sizeof(corvane::CGeogViewPane)));
        constructPane(pane);
        ASSERT_EQ(create(pane, &frame, 4242), 1);
        auto* bar = static_cast<corvane::CCorvaneStatusBar*>(::operator new(sizeof(corvane::CCorvaneStatusBar)));
        constructBar(bar);
        ASSERT_EQ(createBar(bar, &frame), 1);
        setBar(pane, bar);
        frame.addDockWidget(Qt::LeftDockWidgetArea, pane);
        pane->show();
        frame.show();
        QApplication::processEvents();

        corvane::CGeogView* view = pane->GetView();  // inline: reads the shared layout
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->parentWidget(), pane);
        EXPECT_TRUE(view->isVisible());
        setScale(view, 3);
        EXPECT_EQ(view->GetScaleIndex(), 3u);
        update(pane);
        const QImage shown = frame.grab().toImage();
        EXPECT_FALSE(shown.isNull());
        EXPECT_EQ(frame.statusBar(), static_cast<QStatusBar*>(bar));
        // The view kept its settings in the host program's folder, under the pane's name.
        EXPECT_TRUE(std::filesystem::exists(drive.path() / "MySettings" / "corvane_host_tests" /
                                            "Geog_View_Pane.INI"));
    }
}
