#pragma once
// Sending waypoints and routes to a GPS receiver or plotter over its serial line.
//
// Receivers understand one of four sentence dialects (the GPS device's Output Mode):
//   0 standard NMEA  $GPWPL / $GPRTE
//   1 Furuno         $PFEC,GPwpl / $GPRTE, then $PFEC,GPrtc and $PFEC,GPxfr
//   2 Magellan       $PMGNWPL / $PMGNRTE with a command handshake and acknowledgements
//   3 numbered names $GPWPL / $GPRTE whose names are route x 100 + position
//
// The sentence builders are pure; the senders write through an IUploadLink and every wait
// on the receiver is bounded by the link's clock, so a silent receiver gives an error code
// and never a hang.
//
// Names and comments come from the user's lists and may hold anything; they are cleaned
// of the characters that would end a field or a sentence (',', '*', '$', '!', '\', '^',
// '~', control bytes) before they are written, so no text can add fields or sentences.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace upload {

enum Dialect : std::int32_t { kStandard = 0, kFuruno = 1, kMagellan = 2, kNumbered = 3 };

// Result codes. Every code but kDone is a failure (use Succeeded, not a sign test: the
// codes the receiver commands return are positive).
constexpr int kDone = 1;
constexpr int kShortWrite = -6;          // the port did not take every byte of a sentence
constexpr int kNoPort = -7;              // no upload port is set for the GPS, nothing sent
constexpr int kNoAcknowledgement = 247;  // the receiver did not acknowledge in time
constexpr int kCommandNotWritten = 250;  // a Magellan command was not written completely
inline bool Succeeded(int result) { return result == kDone; }
// The text a command shows for a result code.
std::string ResultText(int result);

// Magellan handshake flags.
constexpr int kHandOn = 1;
constexpr int kWaitAcknowledgement = 2;
constexpr int kHandOff = 4;

// The receiver's end of the line, as the senders see it.
class IUploadLink {
public:
    virtual ~IUploadLink() = default;
    // Writes the bytes; the count taken.
    virtual int Write(std::string_view bytes) = 0;
    // Waits up to `waitMs` for one received line (without its line end); false on time-out.
    virtual bool ReadLine(std::string& line, int waitMs) = 0;
    // Milliseconds on a steady clock.
    virtual std::int64_t NowMs() = 0;
    // Waits `ms` milliseconds.
    virtual void Sleep(int ms) = 0;
};

// Drops the characters that would change a sentence's fields.
std::string CleanText(std::string_view text);
// "R<r>.WP<w>" (r and w non-zero) becomes "R<r>W<w>"; then a name of 7 characters or more
// is cut to its first 6.
void MakeFurunoName(std::string& name);
// Degrees x 100 + minutes, with `decimals` digits and the degrees padded to `degreeDigits`
// (2 for latitude, 3 for longitude); minutes that round to 60 carry into the degrees.
std::string FormatDegreesMinutes(double degrees, int decimals, int degreeDigits);
// "$" body "*HH" CR LF. The checksum field is written even when it is 00, since receivers
// reject a sentence without one.
std::string FinishSentence(std::string_view body);
// The two hexadecimal digits of a finished sentence's checksum.
std::string SentenceChecksum(std::string_view sentence);

// The waypoint sentence of the dialect (finished).
std::string WaypointSentence(int dialect, std::string_view name, double longitude, double latitude,
                             std::string_view comment, int number, int routeNumber);

struct RouteSentences {
    std::vector<std::string> legs;  // the route sentences, six names each
    std::string nameSentence;       // Magellan: the route-name sentence (empty if none)
    std::vector<std::string> tail;  // Furuno: the route-complete and transfer-end sentences
};
RouteSentences BuildRouteSentences(int dialect, std::string_view defaultName,
                                   const std::vector<std::string>& waypointNames,
                                   std::string_view routeName, int routeNumber);

// Magellan commands and acknowledgements. `sentChecksum` is what flag kWaitAcknowledgement
// expects to be acknowledged (the checksum of the sentence just sent).
int MagellanHandshake(IUploadLink& link, int flags, std::string_view sentChecksum = {});
// The acknowledged checksum of a "$PMGNCSM,HH" line, or empty when the line is not one.
std::string AcknowledgedChecksum(std::string_view line);

// Senders. `zadovMode` other than 0 (the GPS is not an NMEA receiver) sends nothing and
// returns kDone.
int UploadWaypoint(IUploadLink& link, int dialect, int zadovMode, std::string_view name, double longitude,
                   double latitude, std::string_view comment, int number, int routeNumber);
int UploadRoute(IUploadLink& link, int dialect, int zadovMode, std::string_view defaultName,
                const std::vector<std::string>& waypointNames, std::string_view routeName, int routeNumber);

// Waits, in milliseconds, that the Magellan handshake allows.
constexpr int kHandOnReplyMs = 4000;
constexpr int kHandOnTotalMs = 20000;
constexpr int kAcknowledgementMs = 5000;
constexpr int kHandOffPauseMs = 1000;

}  // namespace upload
