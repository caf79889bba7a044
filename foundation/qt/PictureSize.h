#pragma once
// The size a picture takes decoded, looked at before anything of it is decoded: a file of a
// few kilobytes may declare a picture of gigabytes (a PNG of one colour deflates a thousand to
// one), so its bytes say nothing of what decoding it takes. Every reader of pictures from
// outside asks this before it decodes one.

#include "foundation/FileReadLimit.h"

#include <cstdint>
#include <string>

class QImageReader;  // read-bounded: a declaration

// What a picture takes decoded at 4 bytes a pixel, as the reader's header gives it; 0 when the
// format gives no size before decoding (the picture reader's own allocation limit then holds).
std::uint64_t DecodedPictureBytes(QImageReader& reader);  // read-bounded: only the header's size is asked

// True when the reader's picture takes at most `mostBytes` decoded (or its format gives no size
// before decoding); otherwise the refusal is said once per file and run, naming `path` and
// `kind` with the decoded size and the limit, and false.
bool DecodedPictureWithin(QImageReader& reader, const std::string& path, std::uint64_t mostBytes,  // read-bounded: only the header's size is asked
                          const FileKind& kind);
