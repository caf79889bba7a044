// A set-up dialog's OK whose settings file cannot be written, for real (a folder where the file
// goes, the process's file-size limit, a file where the settings folder goes): the change
// lasts for the run, one box says the file and the system's reason, and the next start, which
// reads the file again, has the settings the file held before.
#include "app/CommandRules.h"
#include "app/DemoFrameTestSupport.h"
#include "app/FrameTestFixture.h"
#include "app/MainFrame.h"
#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "instruments/Ais.h"
#include "instruments/Arpa.h"
#include "outside/helmsby/AutoPilot.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace {

class DialogSavesThatFail : public FrameTestFixture {};

enum class Obstacle { kFolderAtFile, kFileSizeLimit, kFileAtSettingsFolder };

// Writes fail for real while it lives: what stands in the way of the settings file `name`.
class WritesFail {
public:
    WritesFail(Obstacle obstacle, const std::string& name) : obstacle_(obstacle)
    {
        const std::string folder = GetMySettingsFolder();
        switch (obstacle) {
        case Obstacle::kFolderAtFile:
            path_ = CConfigFile().MakeFilePath(name);
            std::filesystem::create_directories(path_);
            break;
        case Obstacle::kFileSizeLimit: {
            // A few bytes: every settings file is larger, so its write stops part way.
            getrlimit(RLIMIT_FSIZE, &saved_);
            previous_ = std::signal(SIGXFSZ, SIG_IGN);
            struct rlimit small = saved_;
            small.rlim_cur = 16;
            setrlimit(RLIMIT_FSIZE, &small);
            break;
        }
        case Obstacle::kFileAtSettingsFolder:
            path_ = folder.substr(0, folder.size() - 1);
            std::filesystem::rename(path_, path_ + ".away");
            std::ofstream(path_) << "not a folder";
            break;
        }
    }
    ~WritesFail()
    {
        switch (obstacle_) {
        case Obstacle::kFolderAtFile: std::filesystem::remove_all(path_); break;
        case Obstacle::kFileSizeLimit:
            setrlimit(RLIMIT_FSIZE, &saved_);
            std::signal(SIGXFSZ, previous_);
            break;
        case Obstacle::kFileAtSettingsFolder:
            std::filesystem::remove(path_);
            std::filesystem::rename(path_ + ".away", path_);
            break;
        }
    }

private:
    Obstacle obstacle_;
    std::string path_;
    struct rlimit saved_ {};
    void (*previous_)(int) = nullptr;
};

// Answers the next modal dialog: ticks (or unticks) its check box `check` (by name or
// caption), then OK.
void ToggleAndAccept(const QString& check)
{
    QTimer::singleShot(0, [check] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        for (auto* box : dialog->findChildren<QCheckBox*>())
            if (box->objectName() == check || box->text() == check) {
                box->toggle();
                break;
            }
        dialog->accept();
    });
}

}  // namespace

TEST_F(DialogSavesThatFail, TheOkSaysTheFileAndReasonOnceAndTheNextStartHasTheSettingsTheFileHeld)
{
    const auto autopilotOn = [](CMainFrame& f) { return f.GetAutoPilot()->IsOn(); };
    const auto aisRangeFilter = [](CMainFrame& f) { return f.GetAis()->settings.rangeFilter; };
    const auto arpaLabels = [](CMainFrame& f) { return f.GetArpa()->settings.labelTargets; };
    const struct {
        const char* command;
        int id;
        const char* check;
        std::string settingsName;
        Obstacle obstacle;
        const char* said;
        const char* reason;
        std::function<bool(CMainFrame&)> value;
    } cases[] = {
        {"Auto Pilot Setup, a folder where its file goes", menurules::kAutopilotSetup, "Active",
         AutopilotSettings::kSettingsName, Obstacle::kFolderAtFile, "The autopilot settings could not be saved",
         "a folder stands where the file goes", autopilotOn},
        {"Auto Pilot Setup, the file-size limit", menurules::kAutopilotSetup, "Active",
         AutopilotSettings::kSettingsName, Obstacle::kFileSizeLimit, "The autopilot settings could not be saved",
         "File too large", autopilotOn},
        {"Auto Pilot Setup, a file where the settings folder goes", menurules::kAutopilotSetup, "Active",
         AutopilotSettings::kSettingsName, Obstacle::kFileAtSettingsFolder, "The autopilot settings could not be saved",
         "a file stands where one of its folders goes", autopilotOn},
        {"AIS Properties, a folder where its file goes", menurules::kAisProperties, "Range Filter",
         std::string(CAis::kSettingsName), Obstacle::kFolderAtFile, "The AIS settings could not be saved",
         "a folder stands where the file goes", aisRangeFilter},
        {"AIS Properties, the file-size limit", menurules::kAisProperties, "Range Filter",
         std::string(CAis::kSettingsName), Obstacle::kFileSizeLimit, "The AIS settings could not be saved",
         "File too large", aisRangeFilter},
        {"ARPA Properties, a file where the settings folder goes", menurules::kArpaProperties, "Label Targets",
         std::string(CArpa::kSettingsName), Obstacle::kFileAtSettingsFolder, "The ARPA settings could not be saved",
         "a file stands where one of its folders goes", arpaLabels},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const std::string path = CConfigFile().MakeFilePath(c.settingsName);
        bool before = false;
        {
            CMainFrame frame(nullptr, &profile);
            before = c.value(frame);
            sink.boxes.clear();
            {
                const WritesFail writesFail(c.obstacle, c.settingsName);
                ToggleAndAccept(QString::fromLatin1(c.check));
                ASSERT_TRUE(ChooseMenuCommand(frame, c.id));
            }
            // The change lasts for the run.
            EXPECT_NE(c.value(frame), before);
            std::string all;
            for (const notifex::Box& box : sink.boxes) all += box.text + "\n";
            ASSERT_EQ(sink.boxes.size(), 1u) << all;
            const std::string& text = sink.boxes[0].text;
            EXPECT_EQ(text.rfind(c.said, 0), 0u) << text;
            EXPECT_NE(text.find("\"" + path + "\": "), std::string::npos) << text;
            EXPECT_NE(text.find(c.reason), std::string::npos) << text;
            frame.StopEverything();
        }
        // The next start reads the file again.
        CMainFrame next(nullptr, &profile);
        EXPECT_EQ(c.value(next), before);
        next.StopEverything();
    }
}
