#include "overlays/XmlReading.h"

#include <algorithm>
#include <cctype>

#include "foundation/TextHelpers.h"
#include "foundation/Utf8Text.h"

namespace {

// The strict reading's Windows-1252, which expat does not know by itself; any other encoding
// it lacks leaves the document to the lenient reading.
int OnUnknownEncoding(void*, const XML_Char* name, XML_Encoding* info)
{
    const std::string_view declared = name;
    const auto is = [&](std::string_view wanted) {
        return declared.size() == wanted.size() &&
               std::equal(declared.begin(), declared.end(), wanted.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == y;
               });
    };
    if (!is("windows-1252") && !is("cp1252"))
        return XML_STATUS_ERROR;
    static constexpr int kUpper[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                       0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    for (int i = 0; i < 256; ++i)
        info->map[i] = i >= 0x80 && i < 0xA0 ? kUpper[i - 0x80] : i;
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

// The length of the reference XML defines at the start of `text` ("&amp;", "&#38;", "&#x26;"),
// 0 when it begins none, and npos when the text ends before that can be told.
std::size_t ReferenceLength(std::string_view text)
{
    constexpr std::size_t kLongest = 12;  // "&#x0010FFFF;"
    const auto semicolon = text.substr(0, kLongest + 1).find(';');
    if (semicolon == std::string_view::npos)
        return text.size() <= kLongest ? std::string_view::npos : 0;
    const std::string_view body = text.substr(1, semicolon - 1);
    for (const std::string_view name : {"amp", "lt", "gt", "quot", "apos"})
        if (body == name)
            return semicolon + 1;
    if (body.size() >= 2 && body[0] == '#') {
        const bool hex = body[1] == 'x';
        const std::string_view digits = body.substr(hex ? 2 : 1);
        if (!digits.empty() && std::all_of(digits.begin(), digits.end(), [hex](char c) {
                return hex ? std::isxdigit(static_cast<unsigned char>(c)) != 0
                           : std::isdigit(static_cast<unsigned char>(c)) != 0;
            }))
            return semicolon + 1;
    }
    return 0;
}

bool NameStart(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return std::isalpha(u) || u >= 0x80 || c == '_' || c == ':';
}

bool NameByte(char c)
{
    return NameStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.';
}

bool Blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The name a tag holds from `from` on ("gpxx:DisplayColor").
std::string_view TagName(std::string_view tag, std::size_t from)
{
    std::size_t end = from;
    while (end < tag.size() && NameByte(tag[end]))
        ++end;
    return tag.substr(from, end - from);
}

// Whether an XML declaration at the start of `first` (the whole of it) names an 8-bit encoding
// whose bytes are read as Windows-1252: ISO 8859-1, which writers on Windows declare for the
// bytes of Windows-1252, or Windows-1252 itself.
bool DeclaresWindows1252(std::string_view first)
{
    if (first.rfind("<?xml", 0) != 0)
        return false;
    const std::string_view declaration = first.substr(0, first.find("?>"));
    auto at = declaration.find("encoding");
    if (at == std::string_view::npos)
        return false;
    at += 8;
    while (at < declaration.size() && (Blank(declaration[at]) || declaration[at] == '='))
        ++at;
    if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\''))
        return false;
    const auto end = declaration.find(declaration[at], at + 1);
    if (end == std::string_view::npos)
        return false;
    const std::string_view name = declaration.substr(at + 1, end - at - 1);
    for (const std::string_view known : {"iso-8859-1", "iso8859-1", "iso_8859-1", "latin1", "windows-1252", "cp1252"})
        if (EqualsNoCase(name, known))
            return true;
    return false;
}

// The longest XML declaration looked for at a file's start.
constexpr std::size_t kLongestDeclaration = 1024;

}  // namespace

std::string XmlTextAsHeld(std::string_view utf8)
{
    return Utf8ToCp1252(utf8);
}

// ---- LenientXmlBytes ------------------------------------------------------------------------

int LenientXmlBytes::StartTag(std::string_view at, bool last)
{
    if (tagSeen_ == 0) {
        if (at.size() < 2)
            return last ? 0 : -1;
        if (!NameStart(at[1]))
            return 0;
        tagSeen_ = 2;
        tag_ = Tag::kName;
    }
    for (; tagSeen_ < at.size(); ++tagSeen_) {
        const char c = at[tagSeen_];
        // A NUL byte is no XML: the tag is cut there (by the padding a memory card keeps after a
        // file cut off) and is handed on as the markup it began, for the parser to say so.
        if (c == '\0')
            return 1;
        switch (tag_) {
        case Tag::kName:
        case Tag::kAttribute:
            if (NameByte(c))
                continue;
            if (c == '>')
                return tag_ == Tag::kName ? 1 : 0;
            if (c == '/' && tag_ == Tag::kName) {
                tag_ = Tag::kSlash;
                continue;
            }
            if (c == '=' && tag_ == Tag::kAttribute) {
                tag_ = Tag::kEquals;
                continue;
            }
            if (!Blank(c))
                return 0;
            tag_ = tag_ == Tag::kName ? Tag::kBlank : Tag::kAfterAttribute;
            continue;
        case Tag::kBlank:
            if (Blank(c))
                continue;
            if (c == '>')
                return 1;
            if (c == '/') {
                tag_ = Tag::kSlash;
                continue;
            }
            if (!NameStart(c))
                return 0;
            tag_ = Tag::kAttribute;
            continue;
        case Tag::kAfterAttribute:
            if (Blank(c))
                continue;
            if (c != '=')
                return 0;
            tag_ = Tag::kEquals;
            continue;
        case Tag::kEquals:
            if (Blank(c))
                continue;
            if (c != '"' && c != '\'')
                return 0;
            quote_ = c;
            tag_ = Tag::kValue;
            continue;
        case Tag::kValue:
            if (c == quote_)
                tag_ = Tag::kAfterValue;
            continue;
        case Tag::kAfterValue:  // a blank, ">" or "/>" follows a value
            if (c == '>')
                return 1;
            if (c == '/') {
                tag_ = Tag::kSlash;
                continue;
            }
            if (!Blank(c))
                return 0;
            tag_ = Tag::kBlank;
            continue;
        case Tag::kSlash:
            return c == '>' ? 1 : 0;
        }
    }
    // A tag as long as any piece of markup may be is handed on as markup, for the bounds to
    // refuse; one the file's end cuts off is markup the end cut.
    return last || at.size() > kMostXmlMarkupBytes ? 1 : -1;
}

void LenientXmlBytes::PassTag(std::string_view tag, std::string& out)
{
    // Inside the quoted values, a "<" or a bare "&" is a character of the value.
    char quote = 0;
    for (std::size_t i = 0; i < tag.size(); ++i) {
        const char c = tag[i];
        if (quote == 0) {
            if (c == '"' || c == '\'')
                quote = c;
            out.push_back(c);
            continue;
        }
        if (c == quote)
            quote = 0;
        if (c == '<') {
            out.append("&lt;");
        } else if (c == '&') {
            const std::size_t length = ReferenceLength(tag.substr(i));
            if (length == 0 || length == std::string_view::npos) {
                out.append("&amp;");
            } else {
                out.append(tag.substr(i, length));
                i += length - 1;
            }
        } else {
            out.push_back(c);
        }
    }
}

int LenientXmlBytes::TextMarkup(std::string_view at, bool last, InText& what)
{
    constexpr std::size_t kLongestName = 256;  // of an end tag looked at
    what = InText::kText;
    if (at.size() < 2)
        return last ? 1 : -1;
    if (at[1] == '/') {
        const std::string_view name = TagName(at, 2);
        if (2 + name.size() == at.size() && !last && name.size() < kLongestName)
            return -1;  // the name may go on
        if (at.substr(0, 2 + name.size()) == textEnd_)
            what = InText::kEnd;
        else if (format_.IsRecord(name))
            what = InText::kMarkup;  // the text's end tag is missing: the parser says so
        return 1;
    }
    if (at[1] == '!')
        return 1;  // no comment or section: text
    const int tag = StartTag(at, last);
    if (tag < 0)
        return -1;
    if (tag > 0 && format_.IsRecord(TagName(at, 1)))
        what = InText::kMarkup;
    return 1;
}

void LenientXmlBytes::Pass(const char* data, std::size_t size, bool last, std::string& out)
{
    held_.append(data, size);
    out.clear();
    std::size_t i = 0;
    while (i < held_.size()) {
        const std::string_view rest(held_.data() + i, held_.size() - i);
        if (!closing_.empty()) {
            const auto end = rest.find(closing_);
            if (end == std::string_view::npos) {
                // The last bytes may begin the end of the section.
                const std::size_t safe = last ? rest.size() : rest.size() - std::min(rest.size(), closing_.size() - 1);
                out.append(rest.substr(0, safe));
                i += safe;
                break;
            }
            out.append(rest.substr(0, end + closing_.size()));
            i += end + closing_.size();
            closing_ = {};
            continue;
        }
        const auto mark = rest.find_first_of("<&");
        if (mark == std::string_view::npos) {
            out.append(rest);
            i = held_.size();
            break;
        }
        out.append(rest.substr(0, mark));
        i += mark;
        const std::string_view at = rest.substr(mark);
        if (at.front() == '<') {
            static constexpr std::string_view kSections[][2] = {{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}};
            bool undecided = false, opened = false;
            for (const auto& section : kSections) {
                if (!last && at.size() < section[0].size() && section[0].substr(0, at.size()) == at) {
                    undecided = true;
                    break;
                }
                if (at.substr(0, section[0].size()) == section[0]) {
                    // An instruction begins with its target's name: "<?>" is text ("Rock <?> awash").
                    if (section[0] == "<?" && at.size() < 3 && !last) {
                        undecided = true;
                        break;
                    }
                    if (section[0] == "<?" && (at.size() < 3 || !NameStart(at[2])))
                        break;
                    out.append(section[0]);
                    i += section[0].size();
                    closing_ = section[1];
                    opened = true;
                    break;
                }
            }
            if (undecided)
                break;
            if (opened)
                continue;
            if (!textEnd_.empty()) {
                // Inside a text: a tag is text ("Buoy <R>", "Pier </end>") unless it ends the text.
                InText what = InText::kText;
                const int told = TextMarkup(at, last, what);
                if (told < 0)
                    break;  // the next bytes tell
                if (what == InText::kText) {
                    out.append("&lt;");
                    ++i;
                    tagSeen_ = 0;
                    continue;
                }
                textEnd_.clear();
                if (tagSeen_ > 0) {  // a record's start tag, already looked at
                    const std::size_t length = std::min(tagSeen_ + 1, at.size());
                    PassTag(at.substr(0, length), out);
                    i += length;
                    tagSeen_ = 0;
                    continue;
                }
            }
            if (at.size() >= 2 && (at[1] == '/' || at[1] == '!')) {
                out.push_back('<');  // an end tag or a declaration
                ++i;
                continue;
            }
            const int tag = StartTag(at, last);
            if (tag < 0)
                break;  // the next bytes tell
            if (tag == 0) {
                // A "<" that begins no tag ("Dries <0.5m", "Rocks <Keep clear"), as earlier
                // versions' writer left it in texts, is the character "<".
                out.append("&lt;");
                ++i;
            } else {
                const std::size_t length = std::min(tagSeen_ + 1, at.size());
                PassTag(at.substr(0, length), out);
                i += length;
                // One of the format's texts begins: what it holds up to its end tag is text.
                if (at[length - 1] == '>' && at[length - 2] != '/') {
                    const std::string_view name = TagName(at, 1);
                    if (format_.IsText(name))
                        textEnd_.assign("</").append(name);
                }
            }
            tagSeen_ = 0;
            continue;
        }
        const std::size_t length = ReferenceLength(at);
        if (length == std::string_view::npos && !last)
            break;
        if (length == 0 || length == std::string_view::npos) {
            out.append("&amp;");
            ++i;
        } else {
            out.append(at.substr(0, length));
            i += length;
        }
    }
    held_.erase(0, i);
}

// ---- XmlFileAsUtf8 -------------------------------------------------------------------------

void XmlFileAsUtf8::AddUnit(unsigned unit, std::string& out)
{
    const auto add = [&out](unsigned c) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    };
    constexpr unsigned kReplacement = 0xFFFD;  // half of a pair standing alone
    if (highSurrogate_ != 0) {
        const unsigned high = highSurrogate_;
        highSurrogate_ = 0;
        if (unit >= 0xDC00 && unit < 0xE000) {
            add(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
            return;
        }
        add(kReplacement);
    }
    if (unit >= 0xD800 && unit < 0xDC00)
        highSurrogate_ = unit;
    else
        add(unit >= 0xDC00 && unit < 0xE000 ? kReplacement : unit);
}

void XmlFileAsUtf8::Pass(const char* data, std::size_t size, bool last, std::string& out)
{
    out.clear();
    std::string_view bytes(data, size);
    if (encoding_ == Encoding::kUndecided) {
        // The first bytes tell the encoding: two for UTF-16, three for UTF-8's byte-order mark.
        first_.append(bytes);
        bytes = {};
        const auto at = [this](std::size_t i) { return static_cast<unsigned char>(first_[i]); };
        if (first_.size() >= 2 && ((at(0) == 0xFF && at(1) == 0xFE) || (at(0) == '<' && at(1) == 0)))
            encoding_ = Encoding::kUtf16Le;
        else if (first_.size() >= 2 && ((at(0) == 0xFE && at(1) == 0xFF) || (at(0) == 0 && at(1) == '<')))
            encoding_ = Encoding::kUtf16Be;
        else if (first_.size() >= 3 || last || (first_.size() >= 1 && at(0) != 0xEF && at(0) != 0xFF && at(0) != 0xFE &&
                                                 at(0) != 0 && at(0) != '<') ||
                 (first_.size() == 2 && at(0) == 0xEF && at(1) != 0xBB))
            encoding_ = Encoding::kBytes;
        if (encoding_ == Encoding::kUndecided)
            return;
        std::size_t skip = 0;
        if (encoding_ == Encoding::kBytes && first_.rfind("\xEF\xBB\xBF", 0) == 0)
            skip = 3;
        else if (encoding_ != Encoding::kBytes && at(0) != '<' && at(1) != '<')
            skip = 2;  // the byte-order mark
        const std::string first = first_.substr(skip);
        first_ = std::string();
        Pass(first.data(), first.size(), false, out);
        std::string rest;
        Pass(data + size, 0, last, rest);
        out += rest;
        return;
    }
    if (encoding_ == Encoding::kBytes) {
        PassBytes(bytes, last, out);
        return;
    }
    const bool little = encoding_ == Encoding::kUtf16Le;
    const auto unit = [little](unsigned char a, unsigned char b) {
        return little ? a | (unsigned{b} << 8) : (unsigned{a} << 8) | b;
    };
    out.reserve(bytes.size() / 2 * 3 + 4);
    std::size_t i = 0;
    if (oddByte_ >= 0 && !bytes.empty()) {
        AddUnit(unit(static_cast<unsigned char>(oddByte_), static_cast<unsigned char>(bytes[0])), out);
        oddByte_ = -1;
        i = 1;
    }
    for (; i + 1 < bytes.size(); i += 2)
        AddUnit(unit(static_cast<unsigned char>(bytes[i]), static_cast<unsigned char>(bytes[i + 1])), out);
    if (i < bytes.size())
        oddByte_ = static_cast<unsigned char>(bytes[i]);
    if (last && highSurrogate_ != 0) {
        highSurrogate_ = 0;
        AddUnit(0xFFFD, out);
    }
}

void XmlFileAsUtf8::PassBytes(std::string_view bytes, bool last, std::string& out)
{
    std::string held;
    if (bytes_ == Bytes::kUndecided || !pending_.empty()) {
        held = std::move(pending_);
        pending_.clear();
        held.append(bytes);
        bytes = held;
    }
    if (bytes_ == Bytes::kUndecided) {
        // The declaration tells, once it is whole.
        const std::string_view start = "<?xml";
        const bool declared = bytes.substr(0, start.size()) == start.substr(0, std::min(bytes.size(), start.size()));
        if (declared && bytes.find("?>") == std::string_view::npos && bytes.size() < kLongestDeclaration && !last) {
            pending_ = std::move(held);
            return;
        }
        bytes_ = DeclaresWindows1252(bytes) ? Bytes::kWindows1252 : Bytes::kUtf8;
    }
    out.reserve(out.size() + bytes.size() + bytes.size() / 2);
    for (std::size_t i = 0; i < bytes.size();) {
        // A run of ASCII, as most of a file is, goes on as it is.
        const auto ascii = std::find_if(bytes.begin() + static_cast<std::ptrdiff_t>(i), bytes.end(),
                                        [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        const auto run = static_cast<std::size_t>(ascii - bytes.begin()) - i;
        out.append(bytes.substr(i, run));
        i += run;
        if (i == bytes.size())
            break;
        const std::size_t n = bytes_ == Bytes::kUtf8 ? Utf8CharacterLength(bytes, i) : 0;
        if (n == 0 && bytes_ == Bytes::kUtf8 && !last && bytes.size() - i < 4) {
            pending_.assign(bytes.substr(i));  // the next block may end the character
            return;
        }
        if (n > 0) {
            out.append(bytes.substr(i, n));
            i += n;
        } else {
            out.append(Cp1252ToUtf8(bytes.substr(i, 1)));
            ++i;
        }
    }
}

// ---- XmlDamage ------------------------------------------------------------------------------

std::string XmlDamage::Described() const
{
    const std::string at = std::to_string(line);
    if (!cut) {
        const std::string what = record ? "the " + std::string(record) + " there" : std::string("what stands there");
        return "the file cannot be read past line " + at + " (" + reason + "): " + what +
               " and everything after it are left out, and everything before it is loaded";
    }
    // The record cut off, or the tag cut off (a record's start tag leaves no record begun), or
    // only the end tags missing.
    const std::string cutOff = record ? std::string("a ") + record : inMarkup ? "a tag" : "";
    return "the file ends at line " + at + (cutOff.empty() ? " before its end tags" : " in the middle of " + cutOff) +
           ", as a file does whose writer stopped while writing it: " +
           (record     ? "that " + std::string(record) + " is left out and everything before it is loaded"
            : inMarkup ? std::string("what the tag begins is left out and everything before it is loaded")
                       : std::string("everything in it is loaded"));
}

// ---- XmlReadingPass -------------------------------------------------------------------------

XmlReadingPass::XmlReadingPass(bool lenient, bool guarded, const XmlFormat& format)
    : lenient_(lenient), guarded_(guarded), format_(format)
{
    // The lenient reading hands the parser UTF-8 whatever the file declares.
    parser_ = XML_ParserCreate(lenient ? "UTF-8" : nullptr);
    if (parser_ && !lenient)
        XML_SetUnknownEncodingHandler(parser_, &OnUnknownEncoding, nullptr);
}

XmlReadingPass::~XmlReadingPass()
{
    if (parser_)
        XML_ParserFree(parser_);
}

std::size_t XmlReadingPass::WantBytes(std::size_t block) const
{
    return std::max(block, guard_.OpenMarkupBytes());
}

void XmlReadingPass::EntityDeclared()
{
    entity_ = true;
    XML_StopParser(parser_, XML_FALSE);
}

void XmlReadingPass::AttributeDeclared()
{
    attributeDeclared_ = true;
    guard_.BreachedAt(XmlShapeGuard::Breach::kAttributeDeclarations, XML_GetCurrentLineNumber(parser_));
    XML_StopParser(parser_, XML_FALSE);
}

XmlReadingPass::Step XmlReadingPass::Feed(const char* data, std::size_t size, bool last)
{
    if (!lenient_ && parsed_ == 0 && size > 0 && DeclaresWindows1252(std::string_view(data, size)))
        XML_SetEncoding(parser_, "windows-1252");  // ISO 8859-1's bytes as Windows-1252's, as in the lenient reading
    if (lenient_) {
        decoder_.Pass(data, size, last, decoded_);
        escaper_.Pass(decoded_.data(), decoded_.size(), last, escaped_);
        data = escaped_.data();
        size = escaped_.size();
    }
    const bool within = !guarded_ || guard_.Pass(data, size);
    // Past a bound, what comes before it is parsed still: a file that is not well-formed up to
    // there is the lenient reading's to judge.
    const std::size_t parsed = within ? size : guard_.breachOffset();
    parsed_ += parsed;
    if (XML_Parse(parser_, data, static_cast<int>(parsed), last && within) != XML_STATUS_OK) {
        const XML_Error code = XML_GetErrorCode(parser_);
        if (code == XML_ERROR_NO_MEMORY)
            return Step::kNoMemory;
        if (attributeDeclared_)
            return Step::kPastShape;
        if (rootEnded_)
            return Step::kEnded;
        if (entity_) {
            error_ = XML_ERROR_NOT_STANDALONE;
            errorLine_ = XML_GetCurrentLineNumber(parser_);
            return Step::kNotWellFormed;
        }
        if (code == XML_ERROR_ABORTED)
            return Step::kStopped;
        error_ = code;
        errorLine_ = XML_GetCurrentLineNumber(parser_);
        // What follows the error in this block: bytes the file holds past it.
        const XML_Index index = XML_GetCurrentByteIndex(parser_);
        const std::uint64_t blockStart = parsed_ - parsed;
        const bool inBlock = index >= 0 && static_cast<std::uint64_t>(index) >= blockStart;
        const std::string_view bytes(data, size);
        const std::size_t at = inBlock ? std::min<std::size_t>(size, static_cast<std::size_t>(index) - blockStart) : 0;
        restIsPadding_ = inBlock && OnlyPadding(bytes.substr(at)) && OnlyPadding(escaper_.Held());
        // A "<" after the last ">" before the error: the error stands inside a piece of markup.
        const std::size_t open = inBlock ? bytes.substr(0, at).find_last_of("<>") : std::string_view::npos;
        inMarkup_ = open != std::string_view::npos && bytes[open] == '<';
        return Step::kNotWellFormed;
    }
    if (!within)
        return rootEnded_ ? Step::kEnded : Step::kPastShape;
    return last ? Step::kEnded : Step::kGoing;
}

bool EndsTheDocument(XML_Error error)
{
    return error == XML_ERROR_UNCLOSED_TOKEN || error == XML_ERROR_NO_ELEMENTS || error == XML_ERROR_PARTIAL_CHAR ||
           error == XML_ERROR_UNCLOSED_CDATA_SECTION;
}

bool CutInMarkup(XML_Error error, const XmlReadingPass& reading)
{
    if (error == XML_ERROR_INVALID_TOKEN)  // the NUL bytes after the end: where they began
        return reading.ErrorInMarkup();
    return error != XML_ERROR_NO_ELEMENTS;
}

bool OnlyPadding(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == '\0' || Blank(c); });
}
