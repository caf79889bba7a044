/*
 * Runs the drive lookup with a scripted chooser in place of the dialog, over no drive, one drive
 * and two drives. With two drives the answers are an accepted root, a cancel and a root that was
 * not offered. The drive string holds a known text before each refusal, which shows that it stays
 * untouched.
 */
#include "outside/zadov/UsbStick.h"

#include <gtest/gtest.h>

namespace {

class ScriptedChooser : public zadov::DriveChooser {
public:
    bool Choose(const std::vector<std::string>& drives, std::string& chosen, QWidget*) override
    {
        offered = drives;
        // An empty answer plays the user cancelling.
        if (answer.empty())
            return false;
        chosen = answer;
        return true;
    }
    std::string answer;
    std::vector<std::string> offered;
};

TEST(ZadovUsbStick, FindsTheOnlyDriveOrAsksAmongSeveral)
{
    ScriptedChooser chooser;
    zadov::DriveChooser* old = zadov::InstallDriveChooser(&chooser);
    std::string drive = "unchanged";
    EXPECT_FALSE(zadov::GetUsbStickOf({}, drive));
    EXPECT_EQ(drive, "unchanged");
    EXPECT_TRUE(zadov::GetUsbStickOf({"/media/a/"}, drive));
    EXPECT_EQ(drive, "/media/a/");
    EXPECT_TRUE(chooser.offered.empty());  // one drive: no question

    const std::vector<std::string> two{"/media/a/", "/media/b/"};
    chooser.answer = "/media/b/";
    EXPECT_TRUE(zadov::GetUsbStickOf(two, drive));
    EXPECT_EQ(drive, "/media/b/");
    EXPECT_EQ(chooser.offered, two);
    chooser.answer = "";
    drive = "kept";
    EXPECT_FALSE(zadov::GetUsbStickOf(two, drive));
    EXPECT_EQ(drive, "kept");
    chooser.answer = "/etc/";  // never a drive that was not offered
    EXPECT_FALSE(zadov::GetUsbStickOf(two, drive));
    EXPECT_EQ(drive, "kept");
    // The chooser lives on this test's stack, so the former pointer is restored before it is
    // destroyed.
    zadov::InstallDriveChooser(old);
}

}  // namespace
