// The buoy database side of CBuoys: its file, its settings and the man-overboard mark.
#include "outside/buoys/Buoys.h"

#include "foundation/ConfigFile.h"
#include "foundation/ConfigLineReader.h"
#include "foundation/DataFolders.h"
#include "foundation/FileReadLimit.h"
#include "platform/Files.h"

#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kHalfPi = 1.5707963267948966;
constexpr double kPi = 3.141592653589793;

bool Valid(const BuoyDef& b)
{
    return b.latitude >= -kHalfPi && b.latitude <= kHalfPi && b.longitude >= -kPi && b.longitude <= kPi &&
           b.symbol >= 0 && b.symbol < CBuoys::kSymbolCount && b.size >= 0 && b.size <= 4;
}

}  // namespace

void CBuoys::LoadSettings()
{
    CConfigFile file;
    std::string last;
    if (file.OpenForRead(kSettingsName)) {
        m_symbolSize = file.ReadInt(2);
        m_labelStation = file.ReadBool(true);
        m_labelCharacteristics = file.ReadBool(false);
        m_labelComment = file.ReadBool(false);
        last = file.ReadText();
    }
    if (m_symbolSize < 0 || m_symbolSize > 4)
        m_symbolSize = 2;
    CloseDatabase();
    if (!last.empty() && !ReadDatabase(last)) {
        // Said where the start says the files it refuses, with the byte limit's refusal.
        if (!readProblem_.empty())
            SayReadRefusal(readProblem_);
        CloseDatabase();
    }
}

bool CBuoys::WriteSettings() const
{
    return SaveSettings() == SaveOutcome::kWritten;
}

std::string CBuoys::SettingsPath()
{
    return CConfigFile().MakeFilePath(kSettingsName);
}

SaveOutcome CBuoys::SaveSettings() const
{
    CConfigFile file;
    if (!file.OpenForWrite(kSettingsName))
        return SaveOutcome::kFailed;
    file.WriteInt("Symbol Size", m_symbolSize);
    file.WriteBool("Label Station", m_labelStation);
    file.WriteBool("Label Characteristics", m_labelCharacteristics);
    file.WriteBool("Label Comment", m_labelComment);
    file.WriteText("Database", fileName_);
    return file.Save();
}

std::string CBuoys::DatabasePath() const
{
    if (fileName_.empty())
        return {};
    return GetBuoysFolder() + platform::SafeFileNameComponent(fileName_) + "." + kExtension;
}

bool CBuoys::ReadDatabase(std::string_view title)
{
    buoys_.clear();
    follower_ = moved_ = -1;
    readProblem_.clear();
    fileName_ = std::string(title);
    if (fileName_.empty())
        return false;
    // Read a line at a time: a database at its limit is 32 MiB of lines and its buoys take
    // about as much again, so the file held whole beside them took the start past twice its
    // bytes.
    const std::string path = DatabasePath();
    const std::string name(kDatabaseKind.name);
    // What is wrong with the file, said by its name: the layer is not simply left empty.
    const auto refuse = [&](const std::string& why) {
        readProblem_ = "The " + name + " \"" + path + "\" " + why + ". " + std::string(kDatabaseKind.effect);
    };
    CConfigLineReader file;
    WholeRead opened = WholeRead::Missing;
    if (!file.Open(path, kMostDatabaseBytes, kDatabaseKind, &opened)) {
        // Only a name with no file yet opens a new, empty database: one whose file is there but
        // refused (past its byte limit, a named pipe, a device) or unreadable stays closed, so
        // that no save of the few buoys then in memory writes over what the file holds.
        std::error_code error;
        const bool missing = opened == WholeRead::Missing &&
                             std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::not_found;
        if (missing)
            return true;
        if (opened != WholeRead::Refused)  // a refusal is said by the reader, once
            refuse("cannot be read");
        CloseDatabase();
        return false;
    }
    const int count = file.ReadInt(-1);
    if (count > kMostBuoys)
        refuse("holds more buoys than a " + name + " may hold (" + std::to_string(kMostBuoys) +
               "): it is damaged or is no " + name);
    else if (count < 0)
        refuse("does not begin with its count of buoys: it is damaged or is no " + name);
    bool ok = readProblem_.empty();
    // Room for the buoys the file names, made once: a growing array would hold its old and
    // new copies at once, up to three times the buoys' memory. A file naming more buoys than it holds is refused and the room given back.
    if (ok)
        buoys_.reserve(static_cast<std::size_t>(count));
    for (int i = 0; ok && i < count; ++i) {
        BuoyDef b;
        b.name = file.ReadText();
        b.symbol = file.ReadInt(-1);
        b.latitude = file.ReadDouble(1e9);
        b.longitude = file.ReadDouble(1e9);
        b.size = file.ReadInt(-1);
        b.character.rhythm = file.ReadInt(BuoyCharacter::kNoLight);
        b.character.group = file.ReadInt(0);
        b.character.colour = file.ReadText();
        b.character.period = file.ReadDouble(0.0);
        b.character.morse = file.ReadText();
        b.comment = file.ReadText();
        ok = Valid(b);
        if (ok)
            buoys_.push_back(std::move(b));
        else
            refuse("is damaged: its buoy " + std::to_string(i + 1) + " of " + std::to_string(count) +
                   " is cut short or holds no buoy's position, symbol or size");
    }
    // The closing line repeats the count: a file cut anywhere is refused.
    if (ok && file.ReadInt(-1) != count) {
        ok = false;
        refuse("is damaged: it does not end with the count of its " + std::to_string(count) +
               " buoys, as a file cut short does not");
    }
    if (!ok) {
        CloseDatabase();
        buoys_.shrink_to_fit();
    }
    return ok;
}

bool CBuoys::WriteDatabase() const
{
    return SaveDatabase() == SaveOutcome::kWritten;
}

SaveOutcome CBuoys::SaveDatabase() const
{
    if (fileName_.empty())
        return SaveOutcome::kFailed;
    // The reader refuses a file naming more buoys than this whole: it is not written.
    if (!WithinWriteCount(DatabasePath(), static_cast<std::uint64_t>(StoredCount()), kMostBuoys, "buoys", kDatabaseKind))
        return SaveOutcome::kRefused;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(DatabasePath()).parent_path(), error);
    CConfigFile file;
    if (!file.OpenPathForWrite(DatabasePath(), kMostDatabaseBytes, kDatabaseKind))
        return SaveOutcome::kFailed;
    const int stored = StoredCount();
    file.WriteInt("Buoys", stored);
    for (int i = 0; i < GetSize(); ++i) {
        if (i == follower_)
            continue;
        const BuoyDef& b = buoys_[static_cast<std::size_t>(i)];
        file.WriteText("Name", b.name);
        file.WriteInt("Symbol", b.symbol);
        file.WriteDouble("Latitude", b.latitude, 17);
        file.WriteDouble("Longitude", b.longitude, 17);
        file.WriteInt("Size", b.size);
        file.WriteInt("Light", b.character.rhythm);
        file.WriteInt("Group", b.character.group);
        file.WriteText("Colour", b.character.colour);
        file.WriteDouble("Period", b.character.period, 1);
        file.WriteText("Morse", b.character.morse);
        file.WriteText("Comment", b.comment);
    }
    file.WriteInt("End", stored);
    return file.Save();
}

SaveOutcome CBuoys::AddAndWrite(std::vector<BuoyDef> more)
{
    const std::size_t before = buoys_.size();
    buoys_.insert(buoys_.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    const SaveOutcome outcome = SaveDatabase();
    if (outcome != SaveOutcome::kWritten)
        buoys_.resize(before);
    return outcome;
}

bool CBuoys::WriteDatabaseAs(std::string_view title)
{
    return SaveDatabaseAs(title) == SaveOutcome::kWritten;
}

SaveOutcome CBuoys::SaveDatabaseAs(std::string_view title)
{
    if (title.empty())
        return SaveOutcome::kFailed;
    std::string previous = std::move(fileName_);
    fileName_ = std::string(title);
    const SaveOutcome outcome = SaveDatabase();
    if (outcome != SaveOutcome::kWritten)
        fileName_ = std::move(previous);
    return outcome;
}

void CBuoys::CloseDatabase()
{
    buoys_.clear();
    follower_ = moved_ = -1;
    fileName_.clear();
}

void CBuoys::SetDefault(BuoyDef& buoy) const
{
    buoy = BuoyDef{};
    char name[32];
    std::snprintf(name, sizeof name, "BUOY%d", GetSize() + 1);
    buoy.name = name;
    buoy.size = m_symbolSize;
}

void CBuoys::GetDefaultBuoyDatabaseName(std::string& name) const
{
    name = "BUOYS";
}

std::string CBuoys::MakeCharacteristics(const BuoyCharacter& c)
{
    static constexpr const char* kRhythms[] = {"", "F", "Fl", "LFl", "Q", "VQ", "Iso", "Oc", "Mo"};
    if (c.rhythm <= BuoyCharacter::kNoLight || c.rhythm > BuoyCharacter::kMorse)
        return {};
    std::string text = kRhythms[c.rhythm];
    if (c.rhythm == BuoyCharacter::kMorse && !c.morse.empty())
        text += "(" + c.morse + ")";
    else if (c.group > 1)
        text += "(" + std::to_string(c.group) + ")";
    if (!c.colour.empty())
        text += " " + c.colour;
    if (c.period > 0.0 && c.rhythm != BuoyCharacter::kFixed) {
        char period[32];
        std::snprintf(period, sizeof period, " %gs", c.period);
        text += period;
    }
    return text;
}

int CBuoys::Add(const BuoyDef& buoy)
{
    buoys_.push_back(buoy);
    return GetSize() - 1;
}

void CBuoys::RemoveAt(int index)
{
    if (index < 0 || index >= GetSize())
        return;
    for (int* held : {&follower_, &moved_}) {
        if (*held == index)
            *held = -1;  // its buoy is gone
        else if (*held > index)
            --*held;
    }
    buoys_.erase(buoys_.begin() + index);
}

void CBuoys::DrawManOverboard(QPainter& p, const POINT& centre, bool lit, int size) const
{
    // A ring with a white cross, red when dark and yellow when lit, so the mark flashes.
    const double r = HalfSize(size) * 1.5;
    const double x = centre.x, y = centre.y;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(lit ? QColor(255, 215, 0) : QColor(220, 0, 0));
    p.drawEllipse(QPointF(x, y), r, r);
    p.setPen(QPen(Qt::white, std::max(1.5, r / 4)));
    p.drawLine(QPointF(x - r * 0.6, y), QPointF(x + r * 0.6, y));
    p.drawLine(QPointF(x, y - r * 0.6), QPointF(x, y + r * 0.6));
    p.restore();
}
