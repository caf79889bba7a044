/*
 * Builds the waypoint and route sentences a GPS receiver takes, in one of several dialects, and
 * sends them over an IUploadLink. Text from the user passes through CleanText before it enters a
 * sentence, and FinishSentence then closes the body with its checksum and line end. The upload
 * functions write the finished sentences in order and stop at the first short write. For Magellan
 * they also wait until the receiver echoes the checksum of the sentence just sent, which is how
 * SentenceChecksum and AcknowledgedChecksum meet. No state is kept between calls; results travel
 * back as int codes that ResultText turns into messages.
 */
#include "instruments/ReceiverUpload.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "foundation/DelimitedText.h"

namespace upload {
namespace {

std::string Upper(std::string_view text)
{
    std::string out(text);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes above 0x7f are where char is signed.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string Left(std::string_view text, std::size_t count) { return std::string(text.substr(0, count)); }

// The text left-aligned in a field of `width` (longer text is kept whole).
std::string Padded(std::string_view text, std::size_t width)
{
    std::string out(text);
    if (out.size() < width) out.append(width - out.size(), ' ');
    return out;
}

// Zero-padded to at least `digits`; a longer number is not cut, so 7 with 4 digits gives "0007"
// and 12345 gives "12345".
std::string Numbered(int value, int digits)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*d", digits, value);
    return buffer;
}

// Brings its own commas on both sides, so callers join the coordinate and the next field without
// adding any. Zero counts as positive: N or E.
std::string Hemisphere(double value, char positive, char negative)
{
    return std::string(",") + (value >= 0.0 ? positive : negative) + ",";
}

// A negative count from the link and a partial write both come back as kShortWrite.
int WriteAll(IUploadLink& link, std::string_view bytes)
{
    return link.Write(bytes) == static_cast<int>(bytes.size()) ? kDone : kShortWrite;
}

}  // namespace

std::string ResultText(int result)
{
    switch (result) {
    case kDone: return "Upload complete.";
    case kShortWrite: return "The port did not take the whole sentence; upload stopped.";
    case kNoPort: return "No port is set for the GPS; nothing was sent.";
    case kNoAcknowledgement: return "The receiver did not acknowledge in time; upload stopped.";
    case kCommandNotWritten: return "The receiver command could not be written; upload stopped.";
    default: return "Upload failed (" + std::to_string(result) + ").";
    }
}

// Drops control characters and the characters that have a meaning inside a sentence. A comma left
// in a name would shift the fields after it, and a star would be taken by SentenceChecksum for the
// start of the checksum. "A,B*1" becomes "AB1"; bytes from 0x80 up pass unchanged.
std::string CleanText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) continue;
        if (c == ',' || c == '*' || c == '$' || c == '!' || c == '\\' || c == '^' || c == '~') continue;
        out.push_back(c);
    }
    return out;
}

// Shortens a route point's name so that it fits six characters: "R12.WP3" becomes "R12W3", and
// leading zeros go too. A name of any other form is only cut to its first six characters. Waypoint
// and route sentences both use it, so a route refers to a point by the name it was uploaded under.
void MakeFurunoName(std::string& name)
{
    // R<r>.WP<w>, both numbers non-zero.
    auto digitsAt = [&](std::size_t pos, std::size_t& end, long& value) {
        end = pos;
        while (end < name.size() && std::isdigit(static_cast<unsigned char>(name[end]))) ++end;
        // At most nine digits, so that stol cannot overflow even a 32-bit long.
        if (end == pos || end - pos > 9) return false;
        value = std::stol(name.substr(pos, end - pos));
        return value != 0;
    };
    std::size_t end = 0;
    long route = 0;
    long point = 0;
    if (name.size() > 1 && name[0] == 'R' && digitsAt(1, end, route) && name.compare(end, 3, ".WP") == 0) {
        std::size_t last = 0;
        if (digitsAt(end + 3, last, point) && last == name.size())
            name = "R" + std::to_string(route) + "W" + std::to_string(point);
    }
    if (name.size() >= 7) name.resize(6);
}

std::string FormatDegreesMinutes(double degrees, int decimals, int degreeDigits)
{
    const double value = std::fabs(degrees);
    long whole = static_cast<long>(std::floor(value));
    const double scale = std::pow(10.0, decimals);
    double minutes = std::round((value - static_cast<double>(whole)) * 60.0 * scale) / scale;
    // Rounding can lift the minutes to 60: 49.99999 with 2 decimals has 59.9994 minutes, which
    // round to 60.00. The carry makes that "5000.00" instead of "4960.00".
    if (minutes >= 60.0) {
        minutes -= 60.0;
        ++whole;
    }
    char buffer[48];
    // Two minute digits, the point and the decimals; without decimals there is no point to make
    // room for.
    const int minuteWidth = decimals > 0 ? 3 + decimals : 2;
    std::snprintf(buffer, sizeof buffer, "%0*ld%0*.*f", degreeDigits, whole, minuteWidth, decimals, minutes);
    return buffer;
}

std::string FinishSentence(std::string_view body)
{
    std::string out(body);
    out += FormatNmeaChecksum(CalcNmeaChecksum(out));
    out += "\r\n";
    return out;
}

// Returns the two characters after the first star in upper case, the form AcknowledgedChecksum
// also returns, or an empty string when fewer than two follow.
std::string SentenceChecksum(std::string_view sentence)
{
    const auto star = sentence.find('*');
    if (star == std::string_view::npos || star + 3 > sentence.size()) return {};
    return Upper(sentence.substr(star + 1, 2));
}

std::string WaypointSentence(int dialect, std::string_view rawName, double longitude, double latitude,
                             std::string_view rawComment, int number, int routeNumber)
{
    const std::string name = CleanText(rawName);
    const std::string comment = CleanText(rawComment);
    const bool fine = dialect == kMagellan || dialect == kNumbered;
    std::string s = dialect == kFuruno ? "$PFEC,GPwpl," : dialect == kMagellan ? "$PMGNWPL," : "$GPWPL,";
    s += FormatDegreesMinutes(latitude, fine ? 3 : 2, 2) + Hemisphere(latitude, 'N', 'S');
    s += FormatDegreesMinutes(longitude, fine ? 3 : 2, 3) + Hemisphere(longitude, 'E', 'W');
    if (dialect == kMagellan) s += "0,M,";

    if (dialect == kNumbered) {
        // Must agree with the numbers BuildRouteSentences writes. There the index starts at 0,
        // here `number` starts at 1, hence the -1: the first point of route 3 is 0300 in both.
        s += Numbered(routeNumber == 0 ? number : routeNumber * 100 + number - 1, 4);
        if (!name.empty())
            s += Upper(" " + Padded(Left(name, 10), 10) + Left(comment, 10));
        else
            s += Upper(Left(comment, 20));
    } else {
        std::string field;
        if (name.empty()) {
            field = Numbered(number, 6);
        } else if (dialect == kFuruno) {
            field = name;
            MakeFurunoName(field);
        } else if (dialect == kMagellan && name.size() > 6) {
            field = Upper(Left(name, 6));
        } else {
            field = name;
        }
        s += field;
        if (dialect == kMagellan) s += "," + Left(comment, 20) + ",";
        if (dialect == kFuruno) s += ",,@r" + comment + ",A,,,,,";
    }
    return FinishSentence(s);
}

RouteSentences BuildRouteSentences(int dialect, std::string_view rawDefaultName,
                                   const std::vector<std::string>& waypointNames,
                                   std::string_view rawRouteName, int routeNumber)
{
    RouteSentences out;
    const std::string routeName = CleanText(rawRouteName);
    const std::size_t n = waypointNames.size();
    // Six waypoints to a sentence, rounded up: 13 names give 3 sentences, holding 6, 6 and 1.
    const std::size_t count = (n + 5) / 6;
    const bool magellanName = dialect == kMagellan && !routeName.empty();
    // The name sentence counts in the total that every leg announces, and takes the last number: 3
    // legs and a name are numbered 1 to 4 of 4.
    const std::size_t total = count + (magellanName ? 1 : 0);
    const std::string head =
        (dialect == kMagellan ? "$PMGNRTE," : "$GPRTE,") + std::to_string(total) + ",";
    const std::string routeField = "," + Numbered(routeNumber, 2) + ",";
    const char* mark = (dialect == kMagellan || dialect == kNumbered) ? ",c" : ",C";

    for (std::size_t k = 0; k < count; ++k) {
        std::string s = head + std::to_string(k + 1) + mark + routeField;
        for (std::size_t i = k * 6; i < std::min(n, k * 6 + 6); ++i) {
            std::string name = CleanText(waypointNames[i]);
            switch (dialect) {
            case kFuruno:
                MakeFurunoName(name);
                s += Padded(Left(name, 6), 6);
                break;
            case kMagellan: s += Upper(Left(name, 6)); break;
            case kNumbered: s += Numbered(routeNumber * 100 + static_cast<int>(i), 4); break;
            default: s += name; break;
            }
            s += ",";
        }
        // Each name was followed by a comma; the last one is removed except for Furuno, whose
        // sentences keep it.
        if (dialect != kFuruno) s.pop_back();
        out.legs.push_back(FinishSentence(s));
    }
    if (magellanName) {
        std::string s = head + std::to_string(total) + ",m" + routeField;
        s += Upper(Left(routeName, 20));
        out.nameSentence = FinishSentence(s);
    }
    if (dialect == kFuruno) {
        const std::string name = routeName.empty() ? CleanText(rawDefaultName) : routeName;
        out.tail.push_back(FinishSentence("$PFEC,GPrtc," + std::to_string(n) + "," + name));
        out.tail.push_back(FinishSentence("$PFEC,GPxfr,CTL,E"));
    }
    return out;
}

// Finds the acknowledgement anywhere in the line, so stray bytes before it do no harm. Any other
// line gives an empty string.
std::string AcknowledgedChecksum(std::string_view line)
{
    const auto start = line.find("$PMGNCSM,");
    if (start == std::string_view::npos) return {};
    const std::string_view field = line.substr(start + 9);
    if (field.size() < 2 || !std::isxdigit(static_cast<unsigned char>(field[0])) ||
        !std::isxdigit(static_cast<unsigned char>(field[1])))
        return {};
    return Upper(field.substr(0, 2));
}

namespace {

// Reads lines until one acknowledges `checksum` or `deadline` passes.
bool WaitForAcknowledgement(IUploadLink& link, const std::string& checksum, std::int64_t deadline)
{
    std::string line;
    for (std::int64_t now = link.NowMs(); now < deadline; now = link.NowMs()) {
        // Each read gets only the time still left, so unrelated lines coming in cannot extend the
        // wait.
        if (!link.ReadLine(line, static_cast<int>(deadline - now))) continue;
        if (AcknowledgedChecksum(line) == checksum) return true;
    }
    return false;
}

}  // namespace

// The steps asked for in `flags` run in a fixed order: hand on, wait, hand off. The first failure
// ends the call, so a failed wait sends no HANDOFF.
int MagellanHandshake(IUploadLink& link, int flags, std::string_view sentChecksum)
{
    if (flags & kHandOn) {
        const std::string command = FinishSentence("$PMGNCMD,HANDON") + "\r\n";
        const std::string checksum = SentenceChecksum(command);
        const std::int64_t first = link.NowMs();
        for (;;) {
            if (link.Write(command) != static_cast<int>(command.size())) return kCommandNotWritten;
            const std::int64_t now = link.NowMs();
            // The command is repeated until acknowledged. Each try waits up to kHandOnReplyMs, but
            // never beyond kHandOnTotalMs from the first one.
            const std::int64_t deadline = std::min(now + kHandOnReplyMs, first + kHandOnTotalMs);
            if (WaitForAcknowledgement(link, checksum, deadline)) break;
            if (link.NowMs() >= first + kHandOnTotalMs) return kNoAcknowledgement;
        }
    }
    if (flags & kWaitAcknowledgement) {
        if (!WaitForAcknowledgement(link, Upper(sentChecksum), link.NowMs() + kAcknowledgementMs))
            return kNoAcknowledgement;
    }
    if (flags & kHandOff) {
        const std::string command = FinishSentence("$PMGNCMD,HANDOFF") + "\r\n";
        if (link.Write(command) != static_cast<int>(command.size())) return kCommandNotWritten;
        link.Sleep(kHandOffPauseMs);
        if (link.Write("$$\r\n") != 4) return kCommandNotWritten;
    }
    return kDone;
}

int UploadWaypoint(IUploadLink& link, int dialect, int zadovMode, std::string_view name, double longitude,
                   double latitude, std::string_view comment, int number, int routeNumber)
{
    // With a non-zero zadovMode nothing is written, and the call still reports kDone.
    if (zadovMode != 0) return kDone;
    const std::string sentence = WaypointSentence(dialect, name, longitude, latitude, comment, number, routeNumber);
    const int written = WriteAll(link, sentence);
    if (written != kDone || dialect != kMagellan) return written;
    return MagellanHandshake(link, kWaitAcknowledgement, SentenceChecksum(sentence));
}

int UploadRoute(IUploadLink& link, int dialect, int zadovMode, std::string_view defaultName,
                const std::vector<std::string>& waypointNames, std::string_view routeName, int routeNumber)
{
    if (zadovMode != 0) return kDone;
    const RouteSentences route = BuildRouteSentences(dialect, defaultName, waypointNames, routeName, routeNumber);
    for (const std::string& s : route.legs)
        if (WriteAll(link, s) != kDone) return kShortWrite;
    // Only Magellan has a name sentence and only Furuno a tail, so returning here skips nothing.
    // The legs are sent without waiting; an unnamed Magellan route therefore finishes without any
    // acknowledgement.
    if (!route.nameSentence.empty()) {
        if (WriteAll(link, route.nameSentence) != kDone) return kShortWrite;
        return MagellanHandshake(link, kWaitAcknowledgement, SentenceChecksum(route.nameSentence));
    }
    for (const std::string& s : route.tail)
        if (WriteAll(link, s) != kDone) return kShortWrite;
    return kDone;
}

}  // namespace upload
