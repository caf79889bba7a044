// Every AIS message of the shared logs decoded and set beside gpsd's gpsdecode, field by
// field (tools/ais_references/make_references.py made the reference with `gpsdecode -u`).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "instruments/AisJson.h"
#include "instruments/AisMessage.h"
#include "instruments/AisPayload.h"
#include "instruments/AisSentence.h"

namespace {

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

// The top-level members of a flat JSON object as their raw value texts (strings keep their
// quotes); nested arrays and objects are kept whole.
std::map<std::string, std::string> ParseFlatJson(const std::string& json)
{
    std::map<std::string, std::string> members;
    std::size_t i = json.find('{');
    if (i == std::string::npos)
        return members;
    ++i;
    while (i < json.size()) {
        const std::size_t keyStart = json.find('"', i);
        if (keyStart == std::string::npos)
            break;
        const std::size_t keyEnd = json.find('"', keyStart + 1);
        const std::string key = json.substr(keyStart + 1, keyEnd - keyStart - 1);
        std::size_t v = json.find(':', keyEnd) + 1;
        std::size_t e = v;
        int depth = 0;
        bool inString = false;
        for (; e < json.size(); ++e) {
            const char c = json[e];
            if (inString) {
                if (c == '\\')
                    ++e;
                else if (c == '"')
                    inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == '[' || c == '{') {
                ++depth;
            } else if (c == ']' || c == '}') {
                if (depth == 0)
                    break;
                --depth;
            } else if (c == ',' && depth == 0) {
                break;
            }
        }
        members[key] = json.substr(v, e - v);
        i = e + 1;
    }
    return members;
}

// The fields each type must carry in both outputs: identity, position and motion, static and
// voyage data, aid type, class B and long-range fields.
const std::map<int, std::vector<std::string>> kRequired = {
    {1, {"mmsi", "status", "turn", "speed", "accuracy", "lon", "lat", "course", "heading", "second"}},
    {2, {"mmsi", "status", "turn", "speed", "accuracy", "lon", "lat", "course", "heading", "second"}},
    {3, {"mmsi", "status", "turn", "speed", "accuracy", "lon", "lat", "course", "heading", "second"}},
    {4, {"mmsi", "timestamp", "accuracy", "lon", "lat", "epfd"}},
    {5, {"mmsi", "imo", "callsign", "shipname", "shiptype", "to_bow", "to_stern", "to_port", "to_starboard",
         "epfd", "eta", "draught", "destination"}},
    {6, {"mmsi", "seqno", "dest_mmsi", "dac", "fid"}},
    {9, {"mmsi", "alt", "speed", "lon", "lat", "course"}},
    {12, {"mmsi", "seqno", "dest_mmsi", "text"}},
    {14, {"mmsi", "text"}},
    {18, {"mmsi", "speed", "accuracy", "lon", "lat", "course", "heading", "cs", "display", "dsc", "band",
          "msg22"}},
    {19, {"mmsi", "speed", "lon", "lat", "course", "heading", "shipname", "shiptype", "to_bow", "to_stern",
          "to_port", "to_starboard", "epfd"}},
    {21, {"mmsi", "aid_type", "name", "lon", "lat", "to_bow", "to_stern", "to_port", "to_starboard", "epfd",
          "off_position", "virtual_aid"}},
    {24, {"mmsi", "shipname", "shiptype", "model", "serial", "callsign", "to_bow", "to_stern", "to_port",
          "to_starboard"}},
    {27, {"mmsi", "status", "accuracy", "lon", "lat", "speed", "course", "gnss"}},
};

// Our members that gpsd writes otherwise or not at all.
const std::set<std::string> kNotCompared = {"class", "device", "scaled", "part", "vendorid"};

}  // namespace

TEST(AisReferences, EveryMessageMatchesGpsdecode)
{
    std::ifstream in(std::filesystem::path(QUORL_SOURCE_DIR) / "tools/ais_references/gpsdecode_messages.txt");
    ASSERT_TRUE(in) << "reference file missing";
    std::map<std::uint32_t, std::string> partANames;
    std::map<int, int> comparedByType;
    int compared = 0;
    std::string row;
    while (std::getline(in, row)) {
        if (row.empty() || row[0] == '#')
            continue;
        const auto columns = Split(row, '\t');
        ASSERT_EQ(columns.size(), 3u) << row;
        CAisAssembler assembler;
        AisAssembledMessage assembled;
        bool complete = false;
        for (const std::string& sentence : Split(columns[1], '|')) {
            AisSentenceDef fields;
            if (ParseAisSentence(sentence, fields) == AisSentenceStatus::Ok)
                complete = assembler.Add(0, fields, assembled);
        }
        AisMessage message;
        CAisPayload payload;
        const bool decoded = complete && payload.Assign(assembled.payload, assembled.fillBits) &&
                             DecodeAisMessage(payload, message) == AisDecodeResult::Decoded;
        if (decoded && message.type == 24 && message.partno == 0)
            partANames[message.mmsi] = message.shipname;
        if (columns[2].empty())
            continue;  // gpsd emits nothing for it (its own length rules, a part A kept back)
        auto theirs = ParseFlatJson(columns[2]);
        const int type = std::stoi(theirs["type"]);
        if (!kRequired.count(type))
            continue;  // not a type this program decodes
        SCOPED_TRACE(row);
        ASSERT_TRUE(decoded);
        auto ours = ParseFlatJson(FormatAisJson(message, false));
        if (type == 24 && partANames.count(message.mmsi))
            ours["shipname"] = "\"" + partANames[message.mmsi] + "\"";
        for (const std::string& key : kRequired.at(type)) {
            EXPECT_TRUE(ours.count(key)) << key;
            EXPECT_TRUE(theirs.count(key)) << key;
        }
        for (const auto& [key, value] : ours) {
            if (kNotCompared.count(key) || !theirs.count(key))
                continue;
            EXPECT_EQ(value, theirs[key]) << key;
        }
        ++compared;
        ++comparedByType[type];
    }
    // Every type the program decodes occurs in the logs, most of them more than once.
    for (const auto& [type, keys] : kRequired)
        if (type != 2 && type != 3)
            EXPECT_GT(comparedByType[type], 0) << "type " << type;
    EXPECT_GT(compared, 190);
}
