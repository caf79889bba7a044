// Broken AIS input: bit flips, truncations, wrong fill bits and fragments in every order,
// from the shared logs. Nothing may crash (the sanitizer build runs this too), and a message
// broken in a way the checks can see never makes a target.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "foundation/DelimitedText.h"
#include "instruments/Ais.h"
#include "instruments/InstrumentTestSupport.h"

namespace {

std::vector<std::string> AisLines()
{
    std::vector<std::string> lines;
    for (const char* name : {"nmea/sample.aivdm", "nmea/ais-18-27.log", "nmea/ais_unpack_sixbit.log"}) {
        std::ifstream in(quorl::test::SharedDataPath(name));
        std::string line;
        while (std::getline(in, line))
            if (line.starts_with("!"))
                lines.push_back(line);
    }
    return lines;
}

std::string WithChecksum(std::string line)
{
    const std::size_t star = line.find('*');
    if (star != std::string::npos)
        line.resize(star);
    AppendNmeaChecksum(line);
    return line;
}

}  // namespace

TEST(AisFuzz, BrokenInputNeverCrashesNorMakesTargets)
{
    instruments_test::SettingsDrive drive;
    quorl::test::TempDir temp;
    const std::vector<std::string> lines = AisLines();
    ASSERT_GT(lines.size(), 300u);
    std::mt19937 random(20261214);

    // Visibly broken lines: no target, whatever they were.
    CAis ais(temp.folder() + "D.AIS");
    int tried = 0;
    for (int round = 0; round < 20; ++round) {
        for (const std::string& line : lines) {
            std::string broken = line;
            const std::size_t star = broken.find('*');
            // What a checksum covers, with its digits; loggers' notes may follow.
            const std::size_t covered = star == std::string::npos ? broken.size() : std::min(broken.size(), star + 3);
            switch (random() % 5) {
            case 0:  // one bit flipped, checksum left: the checksum catches it
                broken[random() % covered] ^= static_cast<char>(1 << (random() % 7));
                if (broken == line)
                    continue;
                break;
            case 1:  // cut anywhere
                broken.resize(random() % covered);
                break;
            case 2: {  // fill bits out of range, checksum made good
                const std::size_t comma = broken.rfind(',', star);
                if (comma == std::string::npos)
                    continue;
                broken = WithChecksum(broken.substr(0, comma + 1) + std::to_string(6 + random() % 4) +
                                      broken.substr(comma + 2));
                break;
            }
            case 3: {  // a character outside the payload alphabet, checksum made good
                const std::size_t first = broken.find(',', 14);
                if (first == std::string::npos || first < 15)
                    continue;
                broken[15 + random() % (first - 15)] = "xyz{|}~ !\"#$%&'()*+-./"[random() % 22];
                broken = WithChecksum(broken);
                if (broken.find(",,") != std::string::npos)
                    continue;
                break;
            }
            default:  // the payload cut short by one character, checksum made good
            {
                const std::size_t first = broken.find(',', 14);
                if (first == std::string::npos || first < 16 || line.find(",1,1,") == std::string::npos)
                    continue;
                broken = WithChecksum(broken.erase(first - 1, 1));
                // Variable-length types can lose a character and stay whole.
                const char type = broken[14];
                if (type != '1' && type != '2' && type != '3' && type != '4' && type != 'B' && type != 'C' &&
                    type != '9')
                    continue;
                break;
            }
            }
            ++tried;
            EXPECT_EQ(ais.DecodeSentence(broken, nullptr), -1) << broken;
        }
    }
    EXPECT_EQ(ais.GetCount(), 0);
    EXPECT_GT(tried, 5000);

    // Anything at all, checksums made good: only that nothing crashes and every target that
    // appears has a real MMSI.
    CAis any(temp.folder() + "E.AIS");
    for (int round = 0; round < 20; ++round) {
        std::vector<std::string> shuffled = lines;
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        for (std::string line : shuffled) {
            const std::size_t star = line.find('*');
            const std::size_t end = star == std::string::npos ? line.size() : star;
            for (int flips = random() % 4; flips > 0; --flips)
                line[random() % end] ^= static_cast<char>(1 << (random() % 8));
            any.DecodeSentence(WithChecksum(line), nullptr, static_cast<int>(random() % 3));
        }
    }
    for (int i = 0; i < any.GetCount(); ++i) {
        EXPECT_GT(any.GetTarget(i)->MMSI, 0);
        EXPECT_LE(any.GetTarget(i)->MMSI, 999999999);
    }
}
