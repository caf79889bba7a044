// Raw logs and logbooks read back for replay and viewing: the replay reader over the whole
// input, then the player driven through it at both paces, and every line read as a logbook row.

#include <string>

#include "fuzz/FuzzSupport.h"
#include "recorders/LogBook.h"
#include "recorders/ReplayLog.h"
#include "recorders/ReplayPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = quorl::fuzz::AsText(data, size);

    CReplayPlayer player;
    player.Load(CReplayLog(std::string(text)));
    player.FastForward(0.0);
    for (double t = 0.0; t < 20.0 && !player.AtEnd(); t += 1.0)
        (void)player.TakeDue(t, 64);
    player.Restart();
    player.Play(0.0);
    (void)player.TakeDue(1e9);

    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        tagLogBookRecord record;
        (void)ParseLogBookRow(text.substr(start, end - start), record);
        start = end + 1;
    }
    return 0;
}
