#pragma once
// A fingerprint of everything a layer's kept drawing plan read, worked out again at every
// repaint: each value read is taken in by a step that, for that value, gives distinct results
// for distinct fingerprints so far, so that any one value changed changes the fingerprint. A
// step costs a multiplication: every repaint reads a database at its limit.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

class DrawingFingerprint {
public:
    void Add(std::uint64_t value)
    {
        print_ = (print_ ^ value) * 0x9E3779B97F4A7C15ull;
        print_ ^= print_ >> 29;
    }
    void Add(double value) { Add(std::bit_cast<std::uint64_t>(value)); }
    void Add(std::string_view text)
    {
        Add(std::uint64_t(text.size()));
        for (std::size_t at = 0; at < text.size(); at += 8) {
            std::uint64_t chunk = 0;
            std::memcpy(&chunk, text.data() + at, std::min<std::size_t>(8, text.size() - at));
            Add(chunk);
        }
    }
    std::uint64_t Value() const { return print_; }

private:
    std::uint64_t print_ = 0;
};
