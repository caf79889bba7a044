#pragma once
// The library's 8-bit text (Windows-1252) as its widgets show it, and back.

#include <QString>
#include <string>

#include "platform/qt/Text1252.h"

namespace tessaly {

inline QString Text(const std::string& text)
{
    return platform::qt::FromWindows1252(text);
}

inline std::string Bytes(const QString& text)
{
    return platform::qt::ToWindows1252(text);
}

}  // namespace tessaly
