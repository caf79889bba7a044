// nmealog: passes every line of receiver logs through the receive path (accepted-sentence
// filter, talker rewrite, decoders and devices), then prints the counts per sentence type and
// the time taken. With --values, one line per sentence with what it decoded to. With
// --ais-json, every decoded AIS message as one JSON line with gpsd's field names (as
// `gpsdecode -j`, or `gpsdecode -u` with --unscaled), the counts going to standard error.
//
//   nmealog [--values] [--ais-json [--unscaled]] [--port N] [--repeat N] LOG...
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "SentenceValues.h"
#include "instruments/AisJson.h"
#include "instruments/AisMessageReader.h"
#include "instruments/SentenceReceiver.h"
#include "instruments/SentenceType.h"

namespace {

struct Options {
    bool values = false;
    bool aisJson = false;
    bool unscaled = false;
    ValueFormat format = ValueFormat::Text;
    unsigned port = 1;
    long repeat = 1;
    std::vector<std::string> files;
};

int Usage()
{
    std::cerr << "usage: nmealog [--values] [--ais-json [--unscaled]] [--port N] [--repeat N] LOG...\n"
                 "  --values    print what each sentence decodes to, one line per sentence\n"
                 "  --ais-json  print every decoded AIS message as a gpsd JSON line\n"
                 "  --unscaled  AIS values as transmitted (gpsdecode -u)\n"
                 "  --port N    the input port the lines are marked with (default 1)\n"
                 "  --repeat N  pass the logs N times (for timing)\n";
    return 2;
}

bool ReadLines(const std::string& file, std::vector<std::string>& lines)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line + "\n");
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--values")
            options.values = true;
        else if (arg == "--ais-json")
            options.aisJson = true;
        else if (arg == "--unscaled")
            options.unscaled = true;
        else if ((arg == "--port" || arg == "--repeat") && i + 1 < argc) {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || value < 0 || (arg == "--port" && value > 65535))
                return Usage();
            if (arg == "--port")
                options.port = static_cast<unsigned>(value);
            else
                options.repeat = value;
        } else if (arg.starts_with("--"))
            return Usage();
        else
            options.files.push_back(arg);
    }
    if (options.files.empty())
        return Usage();

    std::vector<std::string> lines;
    for (const std::string& file : options.files) {
        if (!ReadLines(file, lines)) {
            std::cerr << "nmealog: cannot read " << file << "\n";
            return 1;
        }
    }

    if (options.aisJson) {
        // AIS only: the lines go through the AIS reader, nothing else.
        CAisMessageReader reader;
        AisMessage message;
        bool own = false;
        long long decoded = 0, rejected = 0, total = 0;
        std::string out;
        const auto start = std::chrono::steady_clock::now();
        for (long pass = 0; pass < options.repeat; ++pass) {
            for (const std::string& line : lines) {
                ++total;
                const AisReadResult result = reader.Read(line, static_cast<int>(options.port), message, own);
                if (result == AisReadResult::Decoded) {
                    ++decoded;
                    out += FormatAisJson(message, !options.unscaled);
                    out += '\n';
                    if (out.size() > (1u << 16)) {
                        std::fwrite(out.data(), 1, out.size(), stdout);
                        out.clear();
                    }
                } else if (result == AisReadResult::Rejected) {
                    ++rejected;
                }
            }
        }
        std::fwrite(out.data(), 1, out.size(), stdout);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::fprintf(stderr, "%lld lines, %lld AIS messages decoded, %lld rejected in %.3f s: %.0f lines/s\n", total,
                     decoded, rejected, seconds, seconds > 0 ? total / seconds : 0.0);
        return 0;
    }

    CSentenceReceiver receiver;
    const auto start = std::chrono::steady_clock::now();
    for (long pass = 0; pass < options.repeat; ++pass) {
        for (const std::string& line : lines) {
            receiver.Receive(line, static_cast<std::uint16_t>(options.port));
            if (options.values)
                std::cout << FormatDecoded(DecodeSentenceValues(line), options.format) << "\n";
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("%-6s %10s %10s %10s %10s\n", "type", "lines", "accepted", "marked", "taken");
    for (const auto& [type, counts] : receiver.Counts())
        std::printf("%-6s %10lld %10lld %10lld %10lld\n", type ? SentenceTypeText(type).c_str() : "-",
                    counts.lines, counts.accepted, counts.marked, counts.taken);
    std::printf("%lld lines in %.3f s: %.0f lines/s\n", receiver.Lines(), seconds,
                seconds > 0 ? receiver.Lines() / seconds : 0.0);
    return 0;
}
