#pragma once
// The count a reader bounds beside the bytes. A reader that keeps something for every line or
// record of a file (where a line starts, a record's fields, a string) bounds their count as well
// as the bytes: within its byte limit a file of line ends alone has a line for every byte, and
// what each costs would multiply the file many times over. A count past the bound is refused as
// a size past the limit is, through the same sink, and the writers that go through
// MayWriteOver do not write over the file refused (in this run) either.

#include "foundation/FileReadLimit.h"

#include <cstdint>
#include <string>
#include <string_view>

// True when `count` is within `mostCount`; otherwise the refusal is said (once per path and run,
// naming the file, its kind and the most it may hold, with the kind's effect) and false.
// `things` names what is counted, in the plural ("lines").
bool WithinCountLimit(const std::string& path, std::uint64_t count, std::uint64_t mostCount, std::string_view things,
                      const FileKind& kind);

// Reads a file whole as ReadWholeFileWithin does, for a reader that keeps something for every
// line: a file of more than `mostLines` lines is refused (Refused, `bytes` empty) as
// WithinCountLimit refuses it, before any line is kept.
WholeRead ReadWholeLinesWithin(const std::string& path, std::uint64_t mostBytes, std::uint64_t mostLines,
                               const FileKind& kind, std::string& bytes);
