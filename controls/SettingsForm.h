#pragma once
// A small modal form of labelled fields over values the caller owns: check boxes, whole
// numbers, texts, lists to choose from and read-only lines. The values change only when the
// form ends with OK, so Cancel leaves them as they were. The set-up dialogs of the outside
// libraries that only show and edit a few fields of an object are built on it.
#include "controls/ColourDialogEx.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QFormLayout;

class CSettingsForm : public CColourDialogEx {
    Q_OBJECT
public:
    CSettingsForm(const QString& title, QWidget* parent = nullptr, int templateId = 0);

    // Each field is named by its label (the widget's object name) for tests.
    void AddCheck(const QString& label, bool* value);
    void AddNumber(const QString& label, std::int64_t minimum, std::int64_t maximum,
                   std::function<std::int64_t()> get, std::function<void(std::int64_t)> set);
    void AddText(const QString& label, std::string* value);
    void AddDecimal(const QString& label, double minimum, double maximum, int decimals, double* value);
    void AddChoice(const QString& label, const std::vector<std::string>& items, std::function<int()> get,
                   std::function<void(int)> set);
    void AddLine(const QString& label, const QString& text);
    // A field the caller builds (named by its object name for tests); `apply` writes its
    // values to the caller's when the form ends with OK.
    void AddWidget(const QString& label, QWidget* widget, std::function<void()> apply);
    // A port chosen from "None" and the given ports; a port not in the list shows no choice
    // and stays unless one is chosen.
    void AddPortChoice(const QString& label, const std::vector<std::uint32_t>& ports, std::uint16_t* port);

    void accept() override;

    // A list at the bottom showing the lines received while the form is open (set-up windows
    // of instruments); AddRawData appends one, keeping the last kRawDataLines. `feeds` names
    // the lines the window lists (device labels such as "GPS" or "AIS"); the main frame gives
    // it only those. A line from port 0 (not known) is shown without a port.
    static constexpr int kRawDataLines = 200;
    void ShowRawData(std::vector<std::string> feeds);
    void AddRawData(int port, const std::string& text);
    bool ShowsRawData() const { return rawData_ != nullptr; }
    bool ShowsFeed(std::string_view feed) const;
    // Names what the window follows without listing received lines (a sheet showing the live
    // position, say).
    void FollowFeeds(std::vector<std::string> feeds) { feeds_ = std::move(feeds); }
    bool FollowsFeeds() const { return !feeds_.empty(); }
    // Replaces the text of a line made by AddLine (nothing when there is no such line).
    void SetLineText(const QString& label, const QString& text);

    // Called with each form when it is shown (the main frame keeps the open set-up window so
    // that received lines reach it); empty: nothing is called.
    static void SetShownHook(std::function<void(CSettingsForm*)> hook);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QFormLayout* form_;
    class QPlainTextEdit* rawData_ = nullptr;
    std::vector<std::function<void()>> apply_;
    std::vector<std::string> feeds_;
};

// The choices of a port list: "None" (0) and each port number given.
std::vector<std::string> PortChoiceTexts(const std::vector<std::uint32_t>& ports);
