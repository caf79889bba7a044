#pragma once
// Alarm texts sent as SMS messages through a GSM modem on one of the serial ports, to every
// active number of the phone list, one number after the other.
//
// The modem is driven with AT commands: "at+cmgs="<number>"" CR LF, the modem's '>' prompt,
// then the text and Ctrl-Z; the modem answers "OK" when the message is gone, and the next
// active number is served. The main frame feeds the modem's replies in (OnModemReply for
// every line, SendPendingText when the prompt is waiting) and calls CheckTimeout from its
// timer, so a modem that stays silent ends the sequence with an error instead of leaving
// it waiting for ever.
//
// Files: "SMS" (one line, the modem's port number) and "MobilPhoneNumbers.CSV" in the
// settings folder (one number a line: active flag, name, number), read once on construction
// and written by the SMS set-up.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CComArray;

struct MobilePhoneDef {
    bool m_active = false;
    std::string m_name;
    std::string m_number;
};

class CSMS : public std::vector<MobilePhoneDef> {
public:
    // Writes text to a port number; false when the port is not there or closed.
    using PortWriter = std::function<bool(std::uint16_t port, std::string_view text)>;
    // A modem that neither prompts nor answers within this time gives up the number.
    static constexpr std::int64_t kModemReplyMs = 30000;
    static constexpr char kCtrlZ = 26;

    // Reads "SMS" and the phone list.
    CSMS();
    // With the list and port given (nothing read).
    CSMS(std::vector<MobilePhoneDef> phones, std::uint16_t port);

    bool SendMessage(CComArray& ports, std::string_view text, std::int64_t nowMs);
    bool SendPendingText(CComArray& ports, std::int64_t nowMs);
    bool OnModemReply(CComArray& ports, std::string_view reply, std::int64_t nowMs);

    // The same over any writer (the overloads above write with CComArray::WriteToPort).
    // False for an empty text or without an active number (nothing sent); else the command
    // for the first active number is sent and the text waits for the prompt.
    bool SendMessage(const PortWriter& write, std::string_view text, std::int64_t nowMs);
    // When a text is pending: writes it with its Ctrl-Z and moves to the next number; true.
    bool SendPendingText(const PortWriter& write, std::int64_t nowMs);
    // A reply beginning "OK" (any case): the command for the next active number is sent
    // (true), or, after the last one, the sender becomes idle (false). A reply beginning
    // "ERROR" or "+CMS ERROR" gives up the number being served (LastError names it) and goes
    // on to the next in the same way, so one bad number does not keep the alarm from the
    // others. Other replies change nothing.
    bool OnModemReply(const PortWriter& write, std::string_view reply, std::int64_t nowMs);
    // What the modem's port received since the last call, whole lines or not (the frame gives
    // it what the port's receive buffer holds): each whole line goes to OnModemReply, and the
    // '>' prompt, which comes without a line end, sends the pending text. True when anything
    // was sent.
    bool OnModemText(const PortWriter& write, std::string_view text, std::int64_t nowMs);
    bool OnModemText(CComArray& ports, std::string_view text, std::int64_t nowMs);
    // When the modem has been silent longer than m_modemReplyMs while a message is being
    // sent: the sequence ends, LastError says which number was not served; true.
    bool CheckTimeout(std::int64_t nowMs);

    // Writes the phone list to "MobilPhoneNumbers.CSV" in the layout it is read in, whole or
    // not at all (the previous file stays on failure); false when it could not be saved.
    [[nodiscard]] bool SavePhoneNumbers() const;
    // The file SavePhoneNumbers writes.
    static std::string PhoneNumbersPath();
    // Whether any number would be served (active, and something left to dial once cleaned).
    bool HasActiveNumber() const { return ActiveNumber(1) != nullptr; }

    bool IsIdle() const { return m_sendPosition == 0; }
    const std::string& LastError() const { return m_lastError; }

    std::uint16_t m_portNumber = 0;   // "SMS"
    std::int32_t m_sendPosition = 0;  // 0 idle, k: the k-th active number is being served
    std::string m_pendingMessage;     // the text and Ctrl-Z
    std::int64_t m_modemReplyMs = kModemReplyMs;  // the time the modem is given to answer

private:
    // The k-th active number (from 1), or null.
    const MobilePhoneDef* ActiveNumber(int ordinal) const;
    bool SendCommand(const PortWriter& write, const MobilePhoneDef& phone, std::int64_t nowMs);
    void Reset();

    std::int64_t m_waitingSince = 0;
    bool m_awaitingPrompt = false;  // the command is out, the text not yet
    std::string m_partial;          // modem text after the last line end
    std::string m_serving;  // name (or number) of the phone being served
    std::string m_lastError;
};

// The characters a number may hold in a modem command: digits, and '+' first.
std::string CleanPhoneNumber(std::string_view number);
