#pragma once
// The Logging library's windows for the recorders: the logbook viewer, the AIS dictionary
// editor, the log-file copy to a memory stick and the logging set-up. Each is modal; none
// writes a file unless the user chose OK.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "controls/ColourDialogEx.h"
#include "foundation/FileReadLimit.h"

#include "platform/qt/MessagePosting.h"

class CAisDictionary;
class CArpa;
class CAis;
class CLogBook;
class CLogSnapShot;
class CMyAVI;
class CRawLog;
class CSingleTrail;
class CLogCopyThread;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QProgressBar;
class QTableView;
class QTableWidget;

// The logbook files of the logbook's folder (newest name first), the chosen one shown line by
// line; the file being written is chosen at first. A file is read a piece at a time for where its
// lines start, and a line is read when it shows, so a logbook at its limit shows in its bytes'
// reading time and takes a few bytes a line.
class CViewLogBookDlg : public CColourDialogEx {
public:
    CViewLogBookDlg(const CLogBook& logBook, QWidget* parent = nullptr);
    ~CViewLogBookDlg() override;
    QComboBox* Files() const { return files_; }
    QTableView* Lines() const { return lines_; }
    // The lines shown (a message alone when there is no file to show) and the text of one.
    int LineCount() const;
    QString LineText(int row) const;

private:
    class LinesModel;
    void ShowFile(int index);
    std::string folder_;
    QComboBox* files_;
    QTableView* lines_;
    LinesModel* model_;
};

// The stations of the AIS dictionary, one row each; names and call signs can be corrected and
// rows deleted. OK applies those edits to the dictionary as it is then, with the stations heard
// while the window was open, and writes it (its previous file stays when that fails, and the
// user is told).
class CAisDictionaryDlg : public CColourDialogEx {
public:
    CAisDictionaryDlg(CAisDictionary& dictionary, QWidget* parent = nullptr);
    QTableWidget* Table() const { return table_; }
    // Removes the selected rows.
    void DeleteSelected();
    void accept() override;

private:
    CAisDictionary& dictionary_;
    // The name and call sign of each station as the rows showed them at opening.
    std::unordered_map<std::int32_t, std::pair<std::string, std::string>> shown_;
    QTableWidget* table_;
};

// The log folder copied to the chosen removable drive (its "LOGS" folder), said file by file
// when something could not be copied. OK starts the copy on a worker thread and the window
// shows its progress until it ends; Cancel then stops it (the file under way is not kept), and
// the window closes when the worker has stopped. Files already on the stick unchanged, within
// the stick's file-time resolution, are not copied again.
class CCopyLogFilesDlg : public CColourDialogEx {
public:
    // `volumes`: the mount points of the removable drives, each ending with a separator.
    CCopyLogFilesDlg(std::string logsFolder, std::vector<std::string> volumes, QWidget* parent = nullptr);
    ~CCopyLogFilesDlg() override;
    QComboBox* Drives() const { return drives_; }
    QProgressBar* Progress() const { return progress_; }
    bool IsCopying() const { return copying_; }
    // The copy's report once it ended; empty before.
    const std::string& Report() const { return report_; }
    void accept() override;
    void reject() override;

private:
    void OnProgress(const platform::RegisteredMessage& message);
    void OnCopyEnded(const platform::RegisteredMessage& message);

    std::string logsFolder_;
    std::vector<std::string> volumes_;
    std::string destination_;
    QComboBox* drives_;
    QLabel* status_;
    QProgressBar* progress_;
    QDialogButtonBox* buttons_;
    std::unique_ptr<platform::qt::QObjectMessagePort> port_;
    std::unique_ptr<CLogCopyThread> worker_;
    bool copying_ = false;
    bool cancelled_ = false;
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
    // Saves the trail's switch with the settings of its owner (the vessel's); its failure is said
    // in the box of the logging settings.
    std::function<bool()> saveTrail;
    bool tender = false;
    CAis* ais = nullptr;
    CArpa* arpa = nullptr;
};
// Modal; on OK the recorders' settings are saved. True when the user chose OK.
bool LoggingSetup(const LoggingSetupArgs& args, QWidget* parent);
