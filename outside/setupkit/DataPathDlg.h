#pragma once
// The Setupkit library's folder choosers: where the data folder ("MyData") and the chart folder
// ("MyCharts") are. A chosen folder is kept in the folder's redirect file
// ("MyDrives/<Name>.INI"), which every later look-up of the folder follows.
#include "controls/ColourDialogEx.h"

#include <string>

class QLineEdit;

class CMyFolderPathDlg : public CColourDialogEx {
    Q_OBJECT
public:
    // `folderName` "MyData" or "MyCharts".
    CMyFolderPathDlg(const char* folderName, const QString& title, QWidget* parent = nullptr);
    QLineEdit* PathEdit() const { return path_; }
    void accept() override;

    int m_flag = 0;  // 1 when opened from the menu, 0 at start-up

private:
    std::string folderName_;
    QLineEdit* path_;
};

class CMyDataPathDlg : public CMyFolderPathDlg {
public:
    explicit CMyDataPathDlg(QWidget* parent = nullptr);
};

class CMyChartPathDlg : public CMyFolderPathDlg {
public:
    explicit CMyChartPathDlg(QWidget* parent = nullptr);
};

// Writes the redirect file of a folder: the path as its one line. False when the path is not
// an existing absolute folder or the file could not be saved.
bool WriteFolderRedirect(const std::string& folderName, const std::string& path);
