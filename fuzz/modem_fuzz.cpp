// What a GSM modem answers while alarm messages go out: the input arrives in chunks (the first
// byte picks their size) at the SMS sender, which must stay within its list of numbers and
// its own buffer whatever the modem says.

#include <string>

#include "fuzz/FuzzSupport.h"
#include "instruments/Sms.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto input = quorl::fuzz::SplitFirstByte(data, size);
    const std::size_t chunk = 1 + (input.selector & 0x3F);
    const std::string_view text = quorl::fuzz::AsText(input.data, input.size);
    CSMS sms({{true, "A", "+1"}, {false, "B", "2"}, {true, "C", "3"}}, 1);
    std::size_t writes = 0;
    const CSMS::PortWriter write = [&](std::uint16_t, std::string_view) { ++writes; return true; };
    std::int64_t now = 0;
    sms.SendMessage(write, "alarm", now);
    for (std::size_t at = 0; at < text.size(); at += chunk) {
        sms.OnModemText(write, text.substr(at, chunk), now += 100);
        if (sms.IsIdle()) sms.SendMessage(write, "alarm", now);
    }
    sms.CheckTimeout(now + CSMS::kModemReplyMs);
    return 0;
}
