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

#include <cstdio>
#include <iterator>
#include <string_view>
#include <vector>

namespace {

constexpr int kTimerMs = 100;

// The limit the raw log's writer keeps to.
constexpr std::uint64_t kMostRawLogBytes = CRawLog::kMostFileBytes;
constexpr const FileKind& kRawLog = CRawLog::kFileKind;
// An instrument line is a few hundred bytes at most (NMEA allows 82): a longer run without a
// line end is no line, and is passed over without being kept.
constexpr std::size_t kLongestLine = 4096;
// The lines are parsed a piece at a time. Each piece after the first starts at a time tag that
// sets the recorded clock afresh, so the pieces parse as the whole log would.
constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

bool SetsTheClock(std::string_view line)
{
    if (line.size() < 7 || line.compare(3, 3, "ZDA") != 0)
        return false;
    const std::vector<ReplayLine> parsed = ParseReplayLog(line);
    return !parsed.empty() && parsed.front().recorded >= 0;
}

WholeRead ReadReplayLines(const std::string& path, std::vector<ReplayLine>& lines)
{
    WholeRead opened = WholeRead::Missing;
    const ReadingFile file = OpenFileWithin(path, kMostRawLogBytes, kRawLog, &opened);
    if (!file)
        return opened;
    std::string piece, line;
    const auto parsePiece = [&] {
        std::vector<ReplayLine> parsed = ParseReplayLog(piece);
        lines.insert(lines.end(), std::make_move_iterator(parsed.begin()), std::make_move_iterator(parsed.end()));
        piece.clear();
    };
    const auto take = [&] {
        if (line.empty())
            return;
        if (piece.size() >= kPieceBytes && SetsTheClock(line))
            parsePiece();
        piece.append(line);
        piece.push_back('\n');
    };
    bool overlong = false;
    char block[65536];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file.get())) > 0) {
        std::string_view rest(block, got);
        for (;;) {
            const std::size_t end = rest.find_first_of("\r\n");
            const std::string_view part = rest.substr(0, end);
            if (!overlong && line.size() + part.size() > kLongestLine) {
                overlong = true;
                line.clear();
            }
            if (!overlong)
                line.append(part);
            if (end == std::string_view::npos)
                break;
            if (!overlong)
                take();
            line.clear();
            overlong = false;
            rest.remove_prefix(end + 1);
        }
    }
    if (!overlong)
        take();
    parsePiece();
    return std::ferror(file.get()) ? WholeRead::Failed : WholeRead::Read;
}

}  // namespace

CReplayPane::CReplayPane(QObject* receiver, QWidget* parent) : QWidget(parent), receiver_(receiver)
{
    auto* layout = new QHBoxLayout(this);
    auto* open = new QPushButton(QStringLiteral("Open Raw Log..."), this);
    state_ = new QLabel(this);
    layout->addWidget(open);
    layout->addWidget(state_, 1);
    connect(open, &QPushButton::clicked, this, [this] { ChooseFile(); });
    clock_.start();
    timer_.setInterval(kTimerMs);
    connect(&timer_, &QTimer::timeout, this, [this] { Deliver(Now()); });
    ShowState();
}

double CReplayPane::Now() const
{
    return static_cast<double>(clock_.elapsed()) / 1000.0;
}

bool CReplayPane::LoadFile(const std::string& path)
{
    std::vector<ReplayLine> lines;
    switch (ReadReplayLines(path, lines)) {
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
    timer_.stop();
    player_.Load(std::move(lines));
    path_ = path;
    ShowState();
    return true;
}

void CReplayPane::ChooseFile()
{
    const QString folder = platform::qt::FromFileName(GetLogsFolder());
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Replay Raw Log"), folder,
                                                      QStringLiteral("Raw logs (*.LOG *.log);;All files (*)"));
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
        platform::qt::PostRegisteredMessage(receiver_, UM_REPLAY, 0, 0, std::any(std::move(line)));
        ++posted;
    }
    if (player_.IsPaused())
        timer_.stop();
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
    const char* mode = player_.GetFastReplay() ? "fast forward" : player_.GetSlowReplay() ? "playing" : "paused";
    state_->setText(QStringLiteral("%1: line %2 of %3, %4")
                        .arg(platform::qt::FromFileName(GetFileBaseName(path_)))
                        .arg(player_.Position())
                        .arg(player_.Size())
                        .arg(QString::fromLatin1(mode)));
}
