/*
 * Replays a raw log from a repeating timer. A play call sets the player's mode and starts the
 * timer; each tick asks the player for the lines due by the pane's clock and posts them to the
 * receiver. The player is given its times from one clock, in seconds, so its mode changes and its
 * deliveries can be compared. The timer stops on a pause, a restart, a new file, or a delivery
 * that finds the player paused.
 */
#include "outside/logging/ReplayPane.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "foundation/DataFolders.h"
#include "foundation/FileHelpers.h"
#include "foundation/FileReadLimit.h"
#include "foundation/RegisteredMessages.h"
#include "platform/qt/MessagePosting.h"
#include "platform/qt/Text1252.h"
#include "recorders/RawLog.h"
#include "recorders/ReplayLog.h"

#include <utility>

namespace {

// A line can go out about a tenth of a second after it is due. At twenty times the recorded pace
// one tick covers about two seconds of the log, so lines come in batches.
constexpr int kTimerMs = 100;

// The limit the raw log's writer keeps to.
constexpr std::uint64_t kMostRawLogBytes = CRawLog::kMostFileBytes;
constexpr const FileKind& kRawLog = CRawLog::kFileKind;

}  // namespace

CReplayPane::CReplayPane(QObject* receiver, QWidget* parent) : QWidget(parent), receiver_(receiver)
{
    auto* layout = new QHBoxLayout(this);
    auto* open = new QPushButton(QStringLiteral("Open Raw Log..."), this);
    state_ = new QLabel(this);
    layout->addWidget(open);
    layout->addWidget(state_, 1);
    connect(open, &QPushButton::clicked, this, [this] { ChooseFile(); });
    // The clock must run before the first play call or tick, as both read it through Now().
    clock_.start();
    timer_.setInterval(kTimerMs);
    connect(&timer_, &QTimer::timeout, this, [this] { Deliver(Now()); });
    ShowState();
}

double CReplayPane::Now() const
{
    return static_cast<double>(clock_.elapsed()) / 1000.0;
}

// Opens into a local log, so a failure changes the label only: the player, the path and a running
// timer go on as before.
bool CReplayPane::LoadFile(const std::string& path)
{
    CReplayLog log;
    switch (log.Open(path, kMostRawLogBytes, kRawLog)) {
    case WholeRead::Read: break;
    case WholeRead::Refused:
        // The refusal names the file; what was loaded stays as it was.
        state_->setText(QStringLiteral("The raw log was not loaded: %1").arg(platform::qt::FromFileName(path)));
        return false;
    case WholeRead::Missing:
    case WholeRead::Failed:
        state_->setText(QStringLiteral("The raw log cannot be read: %1").arg(platform::qt::FromFileName(path)));
        return false;
    }
    // A file loaded during a replay waits for a play call.
    timer_.stop();
    player_.Load(std::move(log));
    path_ = path;
    ShowState();
    return true;
}

void CReplayPane::ChooseFile()
{
    const QString folder = platform::qt::FromFileName(GetLogsFolder());
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Replay Raw Log"), folder,
                                                      QStringLiteral("Raw logs (*.LOG *.log);;All files (*)"));
    // A cancelled dialog gives an empty path, and a replay under way continues.
    if (!path.isEmpty())
        LoadFile(path.toStdString());
}

void CReplayPane::Play()
{
    player_.Play(Now());
    timer_.start();
    ShowState();
}

void CReplayPane::FastForward()
{
    player_.FastForward(Now());
    timer_.start();
    ShowState();
}

void CReplayPane::Pause()
{
    player_.Pause(Now());
    timer_.stop();
    ShowState();
}

void CReplayPane::PausePlay()
{
    player_.PausePlay(Now());
    // Started whichever way the player switched; if it is now paused, the next tick's Deliver
    // stops the timer again.
    timer_.start();
    ShowState();
}

void CReplayPane::Restart()
{
    player_.Restart();
    timer_.stop();
    ShowState();
}

int CReplayPane::Deliver(double seconds)
{
    int posted = 0;
    for (std::string& line : player_.TakeDue(seconds)) {
        // The payload holds a std::string, and the receiver must cast to exactly that type.
        platform::qt::PostRegisteredMessage(receiver_, UM_REPLAY, 0, 0, std::any(std::move(line)));
        ++posted;
    }
    if (player_.IsPaused())
        timer_.stop();
    // A tick that posts nothing leaves the label as it is.
    if (posted)
        ShowState();
    return posted;
}

void CReplayPane::ShowState()
{
    if (path_.empty()) {
        state_->setText(QStringLiteral("No raw log loaded"));
        return;
    }
    // Neither flag set reads as paused, which also covers a file just loaded or restarted.
    const char* mode = player_.GetFastReplay() ? "fast forward" : player_.GetSlowReplay() ? "playing" : "paused";
    state_->setText(QStringLiteral("%1: line %2 of %3, %4")
                        .arg(platform::qt::FromFileName(GetFileBaseName(path_)))
                        .arg(player_.Position())
                        .arg(player_.Size())
                        .arg(QString::fromLatin1(mode)));
}
