// nmealog: passes every line of receiver logs through the receive path (accepted-sentence
// filter, talker rewrite, decoders and devices), then prints the counts per sentence type and
// the time taken (reading included: the logs are read one line at a time, so memory stays
// flat whatever their size). With --values, one line per sentence with what it decoded to. With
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

// Whether every file can be opened, before any is decoded; names the first that cannot.
bool CanOpenAll(const std::vector<std::string>& files, std::string& failed)
{
    for (const std::string& file : files) {
        if (!std::ifstream(file, std::ios::binary)) {
            failed = file;
            return false;
        }
    }
    return true;
}

// Hands every line of the files, in order and with its line end (as a port delivers it), to
// `each`, one line at a time: memory stays flat whatever the size of the log. False, naming
// the file, when one cannot be opened or fails while being read.
template <typename Each>
bool ForEachLine(const std::vector<std::string>& files, std::string& failed, Each&& each)
{
    std::string line;
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            failed = file;
            return false;
        }
        while (std::getline(in, line)) {
            line += '\n';
            each(line);
        }
        if (in.bad()) {
            failed = file;
            return false;
        }
    }
    return true;
}

int CannotRead(const std::string& file)
{
    std::cerr << "nmealog: cannot read " << file << "\n";
    return 1;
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

    std::string failed;
    if (!CanOpenAll(options.files, failed))
        return CannotRead(failed);

    if (options.aisJson) {
        // AIS only: the lines go through the AIS reader, nothing else.
        CAisMessageReader reader;
        AisMessage message;
        bool own = false;
        long long decoded = 0, rejected = 0, total = 0;
        std::string out;
        const auto start = std::chrono::steady_clock::now();
        for (long pass = 0; pass < options.repeat; ++pass) {
            const bool read = ForEachLine(options.files, failed, [&](const std::string& line) {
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
            });
            if (!read) {
                std::fwrite(out.data(), 1, out.size(), stdout);
                return CannotRead(failed);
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
        const bool read = ForEachLine(options.files, failed, [&](const std::string& line) {
            receiver.Receive(line, static_cast<std::uint16_t>(options.port));
            if (options.values)
                std::cout << FormatDecoded(DecodeSentenceValues(line), options.format) << "\n";
        });
        if (!read)
            return CannotRead(failed);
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
