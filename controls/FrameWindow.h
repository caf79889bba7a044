#pragma once
// Base of the program's free-standing top-level windows (the second-monitor chart window
// derives from it): it reopens where it was left, on a monitor that still exists, runs with or
// without a caption, keeps one child view inside margins, and by default only hides when the
// user closes it, so its owner can show it again.
#include "controls/FrameTrackLimits.h"
#include "controls/WindowPlacement.h"

#include <QWidget>
#include <string>

namespace platform::qt {
class MessageMap;
}

class CMyFrameWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kDefaultSettingsName = "Frame";

    explicit CMyFrameWnd(QWidget* parent = nullptr);
    ~CMyFrameWnd() override;

    // Sets the window up and shows it as its show command and saved placement say. The
    // settings name (kept as "Frame" when none is given) names the group that holds the caption
    // flag and, with " Position", the saved placement; `title` is the window title. The frame
    // starts a third of the screen wide and half its height at the top-left corner.
    bool CreateFrame(QWidget* owner, int iconId = 0, const std::string& settingsName = {},
                     const QString& title = {});

    // Shows or removes the caption and sizing frame (a plain border without).
    void ApplyCaptionStyle();

    // Set before CreateFrame, or call ApplyCaptionStyle / ApplyTrackLimits afterwards.
    void SetCaptionShown(bool shown) { captionShown_ = shown; }
    bool IsCaptionShown() const { return captionShown_; }
    void SetCloseDestroys(bool destroys) { closeDestroys_ = destroys; }
    bool CloseDestroys() const { return closeDestroys_; }
    // How CreateFrame shows the window (a ShowCommand); kShowHide leaves it hidden.
    void SetShowCommand(std::uint32_t command) { showCommand_ = command; }
    std::uint32_t ShowCommand() const { return showCommand_; }
    void SetTrackLimits(const TrackLimits& limits);
    const TrackLimits& GetTrackLimits() const { return trackLimits_; }

    // The window that fills the client area, inside the margins.
    void SetChildView(QWidget* view);
    QWidget* ChildView() const { return childView_; }
    void SetMargins(int top, int bottom, int left, int right);

    const std::string& SettingsName() const { return settingsName_; }
    QWidget* OwnerFrame() const { return owner_; }
    int IconId() const { return iconId_; }

    // The placement of this window now, and saving it in the group "<name> Position".
    WindowPlacement GetPlacement() const;
    [[nodiscard]] bool SavePlacement() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

    platform::qt::MessageMap* Messages() const { return messages_; }

private:
    void ApplyTrackLimits();
    void LayoutChildView();

    std::string settingsName_ = kDefaultSettingsName;
    int iconId_ = 0;
    bool closeDestroys_ = false;
    bool captionShown_ = true;
    TrackLimits trackLimits_;
    QWidget* owner_ = nullptr;
    QWidget* childView_ = nullptr;
    int marginTop_ = 0, marginBottom_ = 0, marginLeft_ = 0, marginRight_ = 0;
    std::uint32_t showCommand_ = kShowHide;
    platform::qt::MessageMap* messages_;
};

// Reads the placement saved in the group "<name> Position" and brings it onto the monitors
// there are now (a window saved on a monitor that is gone comes back on the primary one).
// False when there is none or its text does not hold all ten values.
bool ReadWindowPlacement(WindowPlacement& placement, const std::string& name);
// Saves a placement in the group "<name> Position"; false when it could not be written.
[[nodiscard]] bool WriteWindowPlacement(const WindowPlacement& placement, const std::string& name);

// The placement of any window, and giving a window a placement (its normal rectangle is the
// window's client area; the show command shows, minimises or maximises it).
WindowPlacement GetWindowPlacement(const QWidget* window);
void SetWindowPlacement(QWidget* window, const WindowPlacement& placement);
// Shows a window as a show command says.
void ShowWindowAs(QWidget* window, std::uint32_t showCommand);
