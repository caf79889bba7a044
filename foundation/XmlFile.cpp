/*
 * Reads an XML text line by line through a stdio handle, or builds one in memory and hands it to
 * SaveFileWithin when closed. Both directions share `path`, and both openers call Close first, so
 * one object serves one file at a time. The public write methods append to `written_` and then
 * call KeepWithinLimit, which swaps the text for a running count once the limit is passed. Close
 * turns that state into saved, refused or failed.
 */
#include "foundation/XmlFile.h"

#include <cstdint>
#include <cstdlib>

#include "foundation/FileHelpers.h"
#include "foundation/FileReadLimit.h"
#include "foundation/XmlLine.h"
#include "platform/Files.h"

namespace {
constexpr std::string_view kBlanks = " \t\r\n";

// A GPX or KML file read a line at a time: a season's track log of a few hundred thousand
// points at some 150 bytes each is tens of megabytes; four times that leaves room for the
// largest a plotter or a phone writes.
constexpr std::uint64_t kMaxXmlLineFileBytes = std::uint64_t{256} << 20;
constexpr FileKind kXmlLineFile{"XML file", "Nothing of it is read; the file is left as it is."};
}

CXML::~CXML()
{
    Close();
}

bool CXML::OpenForRead(const std::string& filePath)
{
    Close();
    // release() passes ownership of the handle to reader_, so Close has to fclose it.
    reader_ = OpenFileWithin(filePath, kMaxXmlLineFileBytes, kXmlLineFile).release();
    if (reader_)
        path = filePath;
    return reader_ != nullptr;
}

bool CXML::OpenForWrite(const std::string& filePath, std::uint64_t mostBytes, const FileKind& kind,
                        std::string_view then)
{
    Close();
    // Reset after Close, which may save an earlier text and set this flag for that file.
    refused_ = false;
    if (filePath.empty())
        return false;
    path = filePath;
    writing_ = true;
    written_.clear();
    counted_ = 0;
    mostBytes_ = mostBytes;
    kind_ = kind;
    then_ = then;
    return true;
}

void CXML::KeepWithinLimit()
{
    // Example with a limit of 10: 8 bytes are held, 5 more make 13, so counted_ becomes 13 and
    // written_ is emptied. A further 4 bytes are counted and dropped at once, giving 17, since
    // counted_ is no longer 0.
    if (counted_ == 0 && written_.size() <= mostBytes_)
        return;
    counted_ += written_.size();
    // Swapping with a temporary frees the buffer; clear() may keep its capacity.
    std::string().swap(written_);
}

bool CXML::Close()
{
    if (reader_) {
        std::fclose(reader_);
        reader_ = nullptr;
        return true;
    }
    if (!writing_)
        return false;
    writing_ = false;
    // A text let go past the limit is refused by the whole size it would have had: past the
    // limit, WithinWriteLimit only says the refusal.
    const SaveOutcome saved =
        counted_ > 0 ? (static_cast<void>(WithinWriteLimit(path, counted_ + written_.size(), mostBytes_, kind_,
                                                           SayRefusal::kEveryTime, then_)),
                        SaveOutcome::kRefused)
                     : SaveFileWithin(path, written_, mostBytes_, kind_, then_);
    std::string().swap(written_);
    counted_ = 0;
    refused_ = saved == SaveOutcome::kRefused;
    return saved == SaveOutcome::kWritten;
}

std::string CXML::GetTitle() const
{
    std::string folder, title, extension;
    SplitFilePath(path, folder, title, extension);
    return title;
}

bool CXML::ReadNonBlankLine(std::string& line)
{
    if (!reader_)
        return false;
    // getline allocates and grows this buffer and reuses it on each turn, so the loop leaves by
    // break to reach the single free below.
    char* buffer = nullptr;
    std::size_t capacity = 0;
    bool found = false;
    ssize_t length = 0;
    while ((length = ::getline(&buffer, &capacity, reader_)) >= 0) {
        const std::string_view raw(buffer, static_cast<std::size_t>(length));
        const auto first = raw.find_first_not_of(kBlanks);
        if (first == std::string_view::npos)
            continue;
        const auto last = raw.find_last_not_of(kBlanks);
        line.assign(raw.substr(first, last - first + 1));
        found = true;
        break;
    }
    std::free(buffer);
    return found;
}

void CXML::WriteString(std::string_view text)
{
    if (!writing_)
        return;
    written_ += text;
    KeepWithinLimit();
}

void CXML::Indent()
{
    // WriteEndTag can take the level below zero; cast to size_t, a negative level would ask for an
    // enormous indentation.
    if (level > 0)
        written_.append(static_cast<std::size_t>(level) * 2, ' ');
}

void CXML::WriteElement(std::string_view tag, std::string_view value)
{
    if (!writing_ || value.empty())
        return;
    Indent();
    written_ += tag;
    written_ += EscapeXmlText(value);
    // Builds the end tag from the start tag: "<ele>" becomes "</ele>", so the tag must come with
    // its brackets.
    for (char c : tag) {
        if (c == '<')
            written_ += "</";
        else
            written_ += c;
    }
    written_ += "\r\n";
    KeepWithinLimit();
}

void CXML::WriteEndTag(std::string_view tag)
{
    --level;
    if (writing_) {
        Indent();
        written_ += MakeXmlEndTag(tag);
        written_ += "\r\n";
        KeepWithinLimit();
    }
    --level;
}
