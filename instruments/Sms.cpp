/*
 * Sends one alarm text to the active phones in turn, as a state machine driven by the modem's
 * output and the caller's clock. SendMessage issues the first command, the prompt releases the
 * text through SendPendingText, and the final OK or error makes OnModemReply issue the next
 * command or go idle. m_sendPosition and m_awaitingPrompt carry the state from one call to the
 * next. The CComArray overloads wrap the array in a PortWriter and run the same code.
 */
#include "instruments/Sms.h"

#include <cctype>

#include "foundation/ConfigFile.h"
#include "foundation/DelimitedText.h"
#include "instruments/ComArray.h"

namespace {

constexpr const char* kPhoneList = "MobilPhoneNumbers";
constexpr const char* kPhoneListExtension = "CSV";

// The writer holds a reference to the array, so it must not outlive it; the overloads below use it
// for a single call.
CSMS::PortWriter ArrayWriter(CComArray& ports)
{
    return [&ports](std::uint16_t port, std::string_view text) { return ports.WriteToPort(port, text); };
}

// The alarm text without the bytes that end (Ctrl-Z) or abort (Esc) the message early.
std::string CleanMessage(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (c != CSMS::kCtrlZ && c != 27) out.push_back(c);
    return out;
}

}  // namespace

// A plus sign is kept at the front and dropped elsewhere, so "12+3" becomes 123. A quote left in
// the number would close the quoted part of the modem command.
std::string CleanPhoneNumber(std::string_view number)
{
    std::string out;
    for (char c : number) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            out.push_back(c);
        else if (c == '+' && out.empty())
            out.push_back(c);
    }
    return out == "+" ? std::string() : out;
}

CSMS::CSMS()
{
    CConfigFile settings;
    if (settings.OpenForRead("SMS")) {
        m_portNumber = static_cast<std::uint16_t>(settings.ReadShort(0));
    }
    CConfigFile list;
    if (!list.OpenForRead(kPhoneList, kPhoneListExtension)) return;
    for (std::string line; list.ReadString(line);) {
        if (line.empty()) continue;
        CDelimitedText fields;
        fields.SetText(line);
        MobilePhoneDef phone;
        phone.m_active = fields.ReadFlag();
        phone.m_name = fields.ReadText();
        phone.m_number = fields.ReadText();
        push_back(std::move(phone));
    }
}

std::string CSMS::PhoneNumbersPath() { return CConfigFile().MakeFilePath(kPhoneList, kPhoneListExtension); }

bool CSMS::SavePhoneNumbers() const
{
    CConfigFile list;
    if (!list.OpenForWrite(kPhoneList, kPhoneListExtension)) return false;
    for (const MobilePhoneDef& phone : *this) {
        CDelimitedText fields;
        fields.AppendBool(phone.m_active);
        fields.AppendText(phone.m_name);
        fields.AppendText(phone.m_number);
        list.WriteString(fields.GetTextLf());
    }
    return list.Close();
}

CSMS::CSMS(std::vector<MobilePhoneDef> phones, std::uint16_t port)
    : std::vector<MobilePhoneDef>(std::move(phones)), m_portNumber(port)
{
}

// Counts afresh through the list on each call, passing over inactive and undiallable entries: with
// the first and third phones active and the second not, ordinal 2 is the third phone.
const MobilePhoneDef* CSMS::ActiveNumber(int ordinal) const
{
    int k = 0;
    for (const MobilePhoneDef& phone : *this) {
        // A number that cannot be dialled (nothing left once cleaned) is not served.
        if (!phone.m_active || CleanPhoneNumber(phone.m_number).empty()) continue;
        if (++k == ordinal) return &phone;
    }
    return nullptr;
}

bool CSMS::SendCommand(const PortWriter& write, const MobilePhoneDef& phone, std::int64_t nowMs)
{
    m_waitingSince = nowMs;
    m_awaitingPrompt = true;
    m_serving = phone.m_name.empty() ? CleanPhoneNumber(phone.m_number) : phone.m_name;
    write(m_portNumber, "at+cmgs=\"" + CleanPhoneNumber(phone.m_number) + "\"\r\n");
    return true;
}

void CSMS::Reset()
{
    // m_lastError is left alone, so the caller can still read it once the sequence is over.
    m_sendPosition = 0;
    m_awaitingPrompt = false;
    m_partial.clear();
    m_pendingMessage.clear();
}

bool CSMS::SendMessage(const PortWriter& write, std::string_view text, std::int64_t nowMs)
{
    // Cleaning comes before the test for empty, so a text of nothing but Ctrl-Z and Esc is refused
    // too. A call that passes both tests during a running sequence replaces its text and starts
    // again at the first number.
    const std::string message = CleanMessage(text);
    if (message.empty()) return false;
    const MobilePhoneDef* first = ActiveNumber(1);
    if (first == nullptr) return false;
    m_pendingMessage = message + kCtrlZ;
    m_sendPosition = 1;
    m_lastError.clear();
    return SendCommand(write, *first, nowMs);
}

bool CSMS::SendPendingText(const PortWriter& write, std::int64_t nowMs)
{
    if (m_pendingMessage.empty() || m_sendPosition <= 0) return false;
    write(m_portNumber, m_pendingMessage);
    // The position moves on as soon as the text is out, before the modem has confirmed it. With
    // two active numbers it goes from 1 to 2 at the first text and to 3 at the second, and the OK
    // after that finds no third number.
    ++m_sendPosition;
    m_awaitingPrompt = false;
    m_waitingSince = nowMs;
    return true;
}

bool CSMS::OnModemReply(const PortWriter& write, std::string_view reply, std::int64_t nowMs)
{
    const auto begins = [&](std::string_view head) {
        if (reply.size() < head.size()) return false;
        for (std::size_t i = 0; i < head.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(reply[i])) != head[i]) return false;
        return true;
    };
    const bool failed = begins("ERROR") || begins("+CMS ERROR");
    if (!failed && !begins("OK")) return false;
    if (m_sendPosition <= 0) return false;
    if (failed) {
        if (!m_lastError.empty()) m_lastError += ' ';
        m_lastError += "The GSM modem could not send the alarm message to " + m_serving + ".";
        // Refused before the prompt: the text never went to this number.
        if (m_awaitingPrompt) ++m_sendPosition;
        m_awaitingPrompt = false;
    }
    const MobilePhoneDef* next = ActiveNumber(m_sendPosition);
    if (next == nullptr) {
        Reset();
        return false;
    }
    return SendCommand(write, *next, nowMs);
}

bool CSMS::OnModemText(const PortWriter& write, std::string_view text, std::int64_t nowMs)
{
    if (m_sendPosition <= 0) return false;
    // Bytes arrive in arbitrary pieces: "ERR" in one call and "OR" with a line end in the next
    // still make one ERROR line.
    m_partial.append(text);
    bool sent = false;
    std::size_t end;
    while ((end = m_partial.find('\n')) != std::string::npos) {
        std::string line = m_partial.substr(0, end);
        m_partial.erase(0, end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.empty()) continue;
        // The calls stand to the left of || so that they still run when an earlier line has
        // already set sent.
        if (line[0] == '>' && m_awaitingPrompt)
            sent = SendPendingText(write, nowMs) || sent;
        else
            sent = OnModemReply(write, line, nowMs) || sent;
        if (m_sendPosition <= 0) return sent;
    }
    // The prompt comes without a line end.
    if (m_awaitingPrompt && m_partial.find('>') != std::string::npos) {
        // Dropping the prompt here keeps the same '>' from being taken for the next number's
        // prompt.
        m_partial.clear();
        sent = SendPendingText(write, nowMs) || sent;
    }
    // A modem babbling without line ends cannot grow the partial line without bound.
    if (m_partial.size() > 4096) m_partial.erase(0, m_partial.size() - 4096);
    return sent;
}

bool CSMS::OnModemText(CComArray& ports, std::string_view text, std::int64_t nowMs)
{
    return OnModemText(ArrayWriter(ports), text, nowMs);
}

bool CSMS::CheckTimeout(std::int64_t nowMs)
{
    // The wait runs from the last command or text; other replies do not restart it. Started at
    // 2000 with 30000 allowed, it holds at 31999 and ends at 32000.
    if (m_sendPosition <= 0 || nowMs - m_waitingSince < m_modemReplyMs) return false;
    m_lastError = "The GSM modem on port " + std::to_string(m_portNumber) + " did not answer while sending to " +
                  m_serving + "; the alarm message was not sent to every number.";
    Reset();
    return true;
}

bool CSMS::SendMessage(CComArray& ports, std::string_view text, std::int64_t nowMs)
{
    return SendMessage(ArrayWriter(ports), text, nowMs);
}

bool CSMS::SendPendingText(CComArray& ports, std::int64_t nowMs)
{
    return SendPendingText(ArrayWriter(ports), nowMs);
}

bool CSMS::OnModemReply(CComArray& ports, std::string_view reply, std::int64_t nowMs)
{
    return OnModemReply(ArrayWriter(ports), reply, nowMs);
}
