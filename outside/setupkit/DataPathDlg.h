#pragma once
// The Setupkit library's folder choosers: where the data folder ("MyData") and the chart folder
// ("MyCharts") are. A chosen folder is kept in the folder's redirect file
// ("MyDrives/<Name>.INI"), which every later look-up of the folder follows.
//
// The redirect file is also the record that the folder was confirmed: at start (m_flag 0) a
// chooser whose redirect file names an existing folder confirms it at once without showing,
// so a start with its folders in place is not held. The demo set-up (tools/install-demo.sh)
// writes the same files for the folders it fills. From the menu (m_flag 1) it always shows.
#include "controls/ColourDialogEx.h"

#include <optional>
#include <string>

class QLabel;
class QLineEdit;

class CMyFolderPathDlg : public CColourDialogEx {
    Q_OBJECT
public:
    // `folderName` "MyData" or "MyCharts".
    CMyFolderPathDlg(const char* folderName, const QString& title, QWidget* parent = nullptr);
    QLineEdit* PathEdit() const { return path_; }
    // A chosen folder that does not exist yet is made when the folder above it exists.
    void accept() override;
    // Shows the chooser modally, or, at start, accepts a confirmed folder without showing.
    int DoModal();
    // True when the folder's redirect file names an existing folder (looked at when the
    // chooser was made; nothing is created by looking).
    bool IsConfirmed() const { return confirmed_; }

    int m_flag = 0;  // 1 when opened from the menu, 0 at start-up

protected:
    QLabel* Note() const { return note_; }
    void ForgetConfirmation() { confirmed_ = false; }
    // Why the folder's redirect file could not be used (its refusal), shown in the note; empty
    // when it could or there is none.
    const std::string& Refusal() const { return refusal_; }

private:
    std::string folderName_;
    std::string refusal_;
    QLabel* note_;
    QLineEdit* path_;
    bool confirmed_ = false;
};

class CMyDataPathDlg : public CMyFolderPathDlg {
public:
    explicit CMyDataPathDlg(QWidget* parent = nullptr);
};

class CMyChartPathDlg : public CMyFolderPathDlg {
public:
    explicit CMyChartPathDlg(QWidget* parent = nullptr);
    // No chart folder was found: the chooser says so, offers no folder and never confirms at
    // once.
    void SetNoChartFolder();
    bool m_noChartFolder = false;
};

// Writes the redirect file of a folder: the path as its one line. False when the path is not
// an existing absolute folder or the file could not be saved.
[[nodiscard]] bool WriteFolderRedirect(const std::string& folderName, const std::string& path);
// The folder the redirect file names, when it exists; nothing is created.
std::optional<std::string> ConfirmedFolder(const std::string& folderName);
