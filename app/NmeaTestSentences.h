#pragma once
// What the program wrote to a line as NMEA sentences, for tests that read it back.
#include <map>
#include <string>
#include <vector>

// The fields of each sentence in `written` by its address ("GPRMB"), without the checksum; of
// an address written twice, the last.
inline std::map<std::string, std::vector<std::string>> NmeaSentencesByAddress(const std::string& written)
{
    std::map<std::string, std::vector<std::string>> sentences;
    std::size_t start = written.find('$');
    while (start != std::string::npos) {
        const std::size_t next = written.find('$', start + 1);
        std::string sentence = written.substr(start + 1, next == std::string::npos ? std::string::npos : next - start - 1);
        sentence = sentence.substr(0, sentence.find('*'));
        std::vector<std::string> fields;
        std::size_t from = 0;
        for (std::size_t comma; (comma = sentence.find(',', from)) != std::string::npos; from = comma + 1)
            fields.push_back(sentence.substr(from, comma - from));
        fields.push_back(sentence.substr(from));
        sentences[fields.front()] = fields;
        start = next;
    }
    return sentences;
}
