#include "platform/qt/Text1252.h"

#include <QByteArrayView>
#include <QStringDecoder>

#include <array>
#include <unordered_map>

namespace platform::qt {
namespace {

// Characters of the bytes 0x80 to 0x9F; the rest of the set matches Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

const std::unordered_map<char16_t, char>& ReverseHighControls()
{
    static const auto table = [] {
        std::unordered_map<char16_t, char> map;
        for (std::size_t i = 0; i < kHighControls.size(); ++i)
            map.emplace(kHighControls[i], static_cast<char>(0x80 + i));
        return map;
    }();
    return table;
}

}  // namespace

QString FromWindows1252(std::string_view bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (unsigned char b : bytes)
        text.append(QChar(b >= 0x80 && b <= 0x9F ? kHighControls[b - 0x80] : char16_t(b)));
    return text;
}

std::string ToWindows1252(const QString& text)
{
    const auto& reverse = ReverseHighControls();
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            bytes += '?';
        } else if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            bytes += static_cast<char>(c);
        } else if (auto it = reverse.find(c); it != reverse.end()) {
            bytes += it->second;
        } else {
            bytes += '?';
        }
    }
    return bytes;
}

QString FromFileName(std::string_view path)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString name = utf8.decode(QByteArrayView(path.data(), static_cast<qsizetype>(path.size())));
    // A name that is no UTF-8 was named in Windows-1252 (by an earlier version, from a typed
    // name, or copied from a Windows medium) and reads as it was typed.
    return utf8.hasError() ? FromWindows1252(path) : name;
}

}  // namespace platform::qt
