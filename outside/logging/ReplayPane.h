#pragma once
// The replay pane: reads a raw log and sends its lines back to the main window, one
// UM_REPLAY message a line (the line as payload), at the pace they were recorded or twenty
// times faster. The main window dispatches them like received lines.

#include <cstdint>
#include <string>

#include "foundation/FileReadLimit.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include "recorders/ReplayPlayer.h"

class QLabel;

class CReplayPane : public QWidget {
public:
    // `receiver` gets the UM_REPLAY messages; it must outlive the pane.
    explicit CReplayPane(QObject* receiver, QWidget* parent = nullptr);

    // Opens a raw log to replay from its start and counts its lines; its lines are read as they
    // are played, so the pane holds a block of the log whatever its lines. False (the pane says
    // why) when it cannot be read or is past the raw log's limit (CRawLog::kMostFileBytes, which
    // its writer keeps to; refused by its name, unread). The previous file stays loaded then. A
    // run of bytes without a line end longer than any instrument line is passed over, not kept.
    bool LoadFile(const std::string& path);
    // Asks for a raw log in the logs folder and loads it.
    void ChooseFile();

    void Play();
    void FastForward();
    void Pause();
    void PausePlay();
    void Restart();
    bool GetSlowReplay() const { return player_.GetSlowReplay(); }
    bool GetFastReplay() const { return player_.GetFastReplay(); }
    const CReplayPlayer& Player() const { return player_; }

    // Posts the lines due at `seconds` of the pane's clock; gives how many. The timer calls it
    // with the time since the pane was made.
    int Deliver(double seconds);

private:
    double Now() const;
    void ShowState();

    QObject* receiver_;
    CReplayPlayer player_;
    QTimer timer_;
    QElapsedTimer clock_;
    QLabel* state_ = nullptr;
    std::string path_;
};
