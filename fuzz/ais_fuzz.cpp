// Radio messages from any ship in range: every line through the AIS sentence reader and the
// target list, fragments of several ports interleaved as the first byte of each line says.

#include <memory>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "instruments/Ais.h"
#include "instruments/AisMessageReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string dictionary = quorl::fuzz::ScratchFolder() + "D.AIS";
    const std::string_view text = quorl::fuzz::AsText(data, size);

    auto ais = std::make_unique<CAis>(dictionary);
    CAisMessageReader reader;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        const int port = line.empty() ? 0 : static_cast<unsigned char>(line[0]) % 3;
        CAisTarget target;
        ais->DecodeSentence(line, &target, port);
        AisMessage message;
        bool own = false;
        reader.Read(line, port, message, own);
        start = end + 1;
    }
    ais->RemoveTimedOutTargets();
    ais->UpdateAllCpa(52.0, 4.0);
    return 0;
}
