// demofeed: writes the demonstration voyage's NMEA log (see DemoVoyage.h).
//
//   demofeed OUTPUT_FILE [solent|milford]
#include "platform/Files.h"
#include "tools/demo-feed/DemoVoyage.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: demofeed OUTPUT_FILE [solent|milford]\n");
        return 2;
    }
    const std::string log = MakeDemoVoyageLog(DemoVoyageNamed(argc == 3 ? argv[2] : "solent"));
    if (!platform::SaveFileAtomically(argv[1], log)) {
        std::fprintf(stderr, "demofeed: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
