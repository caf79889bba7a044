#pragma once
// The Logging library's windows for the recorders: the logbook viewer, the AIS dictionary
// editor, the log-file copy to a memory stick and the logging set-up. Each is modal; none
// writes a file unless the user chose OK.

#include <string>
#include <vector>

#include "controls/ColourDialogEx.h"

class CAisDictionary;
class CArpa;
class CAis;
class CLogBook;
class CLogSnapShot;
class CMyAVI;
class CRawLog;
class CSingleTrail;
class QComboBox;
class QPlainTextEdit;
class QTableWidget;

// The logbook files of the logbook's folder (newest name first), the chosen one shown whole;
// the file being written is chosen at first.
class CViewLogBookDlg : public CColourDialogEx {
public:
    CViewLogBookDlg(const CLogBook& logBook, QWidget* parent = nullptr);
    QComboBox* Files() const { return files_; }
    QPlainTextEdit* Text() const { return text_; }

private:
    void ShowFile(int index);
    std::string folder_;
    QComboBox* files_;
    QPlainTextEdit* text_;
};

// The stations of the AIS dictionary, one row each; names and call signs can be corrected and
// rows deleted. OK writes the dictionary (its previous file stays when that fails, and the user
// is told).
class CAisDictionaryDlg : public CColourDialogEx {
public:
    CAisDictionaryDlg(CAisDictionary& dictionary, QWidget* parent = nullptr);
    QTableWidget* Table() const { return table_; }
    // Removes the selected rows.
    void DeleteSelected();
    void accept() override;

private:
    CAisDictionary& dictionary_;
    QTableWidget* table_;
};

// The log folder copied to the chosen removable drive (its "LOGS" folder), said file by file
// when something could not be copied.
class CCopyLogFilesDlg : public CColourDialogEx {
public:
    // `volumes`: the mount points of the removable drives, each ending with a separator.
    CCopyLogFilesDlg(std::string logsFolder, std::vector<std::string> volumes, QWidget* parent = nullptr);
    QComboBox* Drives() const { return drives_; }
    // The copy's report after OK; empty before.
    const std::string& Report() const { return report_; }
    void accept() override;

private:
    std::string logsFolder_;
    std::vector<std::string> volumes_;
    QComboBox* drives_;
    std::string report_;
};

// What the logging set-up edits. Vessel data (the vessel rows, the trail, the tender rows) are
// offered only with `vesselData`; the tender rows only with `tender` as well.
struct LoggingSetupArgs {
    CLogBook* logBook = nullptr;
    CRawLog* rawLog = nullptr;
    CLogSnapShot* snapShots = nullptr;
    CMyAVI* screenRecorder = nullptr;
    bool vesselData = true;
    CSingleTrail* trail = nullptr;
    bool tender = false;
    CAis* ais = nullptr;
    CArpa* arpa = nullptr;
};
// Modal; on OK the recorders' settings are saved. True when the user chose OK.
bool LoggingSetup(const LoggingSetupArgs& args, QWidget* parent);
