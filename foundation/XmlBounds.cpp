/*
 * Follows XML markup through a state machine to find where a document first passes a bound, and
 * cuts over-long element texts between characters. Pass tells the encoding from the first two
 * bytes and hands each block to PassBytes, directly or, for UTF-16, through a UTF-8 copy whose
 * offsets are mapped back to the block. State, quote, depth and the last two bytes outlive a
 * block, so a guard needs the blocks of one file, in order. The first breach stays, and later
 * calls return false at once.
 */
#include "foundation/XmlBounds.h"

#include <algorithm>
#include <cstring>

namespace {

// Start value and multiplier of 64-bit FNV-1a. StartTagByte hashes attribute names with them, so
// names_ keeps one number per name however long it is; two names that collide count as one.
constexpr std::uint64_t kHashBasis = 14695981039346656037ull;
constexpr std::uint64_t kHashPrime = 1099511628211ull;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

void XmlElementText::CutAtBound(std::string_view piece)
{
    // Add comes here only when the piece does not fit, so piece[room] is in range below. With
    // 65535 bytes held and the piece C3 98, room is 1, piece[1] is a continuation byte, room falls
    // to 0 and 65535 bytes are kept.
    std::size_t room = text_.size() < kMostXmlTextBytes ? kMostXmlTextBytes - text_.size() : 0;
    // A character's continuation bytes stay with its first byte: the cut comes before it.
    while (room > 0 && (static_cast<unsigned char>(piece[room]) & 0xC0) == 0x80)
        --room;
    text_.append(piece.substr(0, room));
    // Set even when nothing was appended, or Add would take a later piece short enough to fit.
    cut_ = true;
}

std::string XmlTextCuts::Described() const
{
    const std::string bound = std::to_string(kMostXmlTextBytes >> 10) + " KiB";
    if (count_ == 1)
        return first_ + " at line " + std::to_string(line_) + " is longer than " + bound + ": its first " + bound +
               " are kept";
    return std::to_string(count_) + " texts are longer than " + bound + ": the first " + bound +
           " of each are kept (the first, " + first_ + ", at line " + std::to_string(line_) + ")";
}

// Returns false so that a caller can record the breach and leave in one statement. The line is
// right only while lines_ is still the block's first line; PassBytes moves it on after its loop.
bool XmlShapeGuard::Breached(Breach breach, const char* data, const char* at)
{
    breach_ = breach;
    breachLine_ = lines_ + static_cast<std::uint64_t>(std::count(data, at, '\n'));
    breachOffset_ = static_cast<std::size_t>(at - data);
    return false;
}

std::string XmlShapeGuard::Described() const
{
    switch (breach_) {
    case Breach::kNone: return {};
    case Breach::kDepth: return "elements nested more than " + std::to_string(kMostXmlDepth) + " deep";
    case Breach::kMarkupLength:
        return "a tag, comment or declaration longer than " + std::to_string(kMostXmlMarkupBytes >> 20) + " MiB";
    case Breach::kAttributes: return "an element of more than " + std::to_string(kMostXmlAttributes) + " attributes";
    case Breach::kAttributeNames:
        return "more than " + std::to_string(kMostXmlAttributeNames) + " different attribute names";
    case Breach::kAttributeDeclarations: return "a document type declaration that declares attributes";
    }
    return {};
}

void XmlShapeGuard::Step(char c)
{
    // PassBytes calls this after its tests, so that during them previous_ is the byte before the
    // one tested.
    beforePrevious_ = previous_;
    previous_ = c;
}

bool XmlShapeGuard::Pass(const char* data, std::size_t size)
{
    if (breach_ != Breach::kNone)
        return false;
    if (encoding_ != Encoding::kUndecided)
        return PassDecided(data, size);
    // The first two bytes tell the encoding, as they tell the parser.
    const std::size_t earlier = first_.size();
    // first_ holds at most one byte here. A file whose first block is a single byte stays
    // undecided, and that byte is looked at with the next block.
    first_.append(data, std::min(size, 2 - earlier));
    if (first_.size() < 2) {
        breachOffset_ = size;
        return true;
    }
    const auto b0 = static_cast<unsigned char>(first_[0]), b1 = static_cast<unsigned char>(first_[1]);
    if ((b0 == 0xFF && b1 == 0xFE) || (b0 == '<' && b1 == 0))
        encoding_ = Encoding::kUtf16Le;
    else if ((b0 == 0xFE && b1 == 0xFF) || (b0 == 0 && b1 == '<'))
        encoding_ = Encoding::kUtf16Be;
    else
        encoding_ = Encoding::kBytes;
    const std::string held = first_.substr(0, earlier);  // a byte of the block before
    first_ = std::string();
    // The held byte goes through first, as a block of its own. In UTF-16 it lands in oddByte_ and
    // is joined to the first byte of data.
    if (!held.empty() && !PassDecided(held.data(), held.size())) {
        breachOffset_ = 0;
        return false;
    }
    return PassDecided(data, size);
}

bool XmlShapeGuard::PassDecided(const char* data, std::size_t size)
{
    return encoding_ == Encoding::kBytes ? PassBytes(data, size) : PassUtf16(data, size);
}

namespace {

// Must agree with what add writes in PassUtf16, which uses these lengths to find the unit a UTF-8
// offset falls in.
std::size_t Utf8Length(unsigned unit)
{
    return unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
}

}  // namespace

// The block's UTF-16 units are looked at as UTF-8 (each half of a surrogate pair as a character
// of its own: only the characters below 0x80 are markup), so that lines, depth, attributes
// and the length of a piece of markup are counted as in a file of UTF-8.
bool XmlShapeGuard::PassUtf16(const char* data, std::size_t size)
{
    const bool little = encoding_ == Encoding::kUtf16Le;
    const auto unit = [little](unsigned char first, unsigned char second) {
        return little ? first | (unsigned{second} << 8) : (unsigned{first} << 8) | second;
    };
    // Three bytes for each unit, the odd byte's included, as out is written unchecked: five bytes
    // after an odd one make three units, at most nine bytes, and 3 * (5 / 2 + 1) is 9.
    utf8_.resize(3 * (size / 2 + 1));
    char* out = utf8_.data();
    const auto add = [&out](unsigned u) {
        if (u < 0x80) {
            *out++ = static_cast<char>(u);
        } else if (u < 0x800) {
            *out++ = static_cast<char>(0xC0 | (u >> 6));
            *out++ = static_cast<char>(0x80 | (u & 0x3F));
        } else {
            *out++ = static_cast<char>(0xE0 | (u >> 12));
            *out++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (u & 0x3F));
        }
    };
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    // Copied because oddByte_ is overwritten below, while the search for the breach needs this
    // unit again.
    const int odd = oddByte_;  // begins the block's first unit
    std::size_t i = 0;
    if (odd >= 0 && size > 0) {
        add(unit(static_cast<unsigned char>(odd), bytes[0]));
        oddByte_ = -1;
        i = 1;
    }
    const std::size_t firstWhole = i;
    // Characters below 0x80, nearly all of a GPX file, are copied without more ado.
    const std::size_t high = little ? 1 : 0;
    for (; i + 1 < size; i += 2) {
        if (bytes[i + high] == 0 && bytes[i + 1 - high] < 0x80)
            *out++ = static_cast<char>(bytes[i + 1 - high]);
        else
            add(unit(bytes[i], bytes[i + 1]));
    }
    if (i < size)
        oddByte_ = bytes[i];
    utf8_.resize(static_cast<std::size_t>(out - utf8_.data()));
    if (PassBytes(utf8_.data(), utf8_.size())) {
        breachOffset_ = size;
        return true;
    }
    // The bound was passed within the unit whose UTF-8 holds the byte told: the block's bytes
    // before that unit may be parsed.
    std::size_t utf8 = 0;
    if (odd >= 0 && size > 0) {
        utf8 += Utf8Length(unit(static_cast<unsigned char>(odd), bytes[0]));
        if (utf8 > breachOffset_) {
            breachOffset_ = 0;
            return false;
        }
    }
    // With no odd byte held, units of 3, 1 and 1 UTF-8 bytes and a breach at offset 3 give sums of
    // 3, then 4. The second is the first above 3, so the offset becomes 2, where that unit begins.
    for (std::size_t at = firstWhole; at + 1 < size; at += 2) {
        utf8 += Utf8Length(unit(bytes[at], bytes[at + 1]));
        if (utf8 > breachOffset_) {
            breachOffset_ = at;
            return false;
        }
    }
    breachOffset_ = size;
    return false;
}

bool XmlShapeGuard::PassBytes(const char* data, std::size_t size)
{
    breachOffset_ = size;
    const char* const end = data + size;
    const char* p = data;
    while (p < end) {
        if (state_ == State::kText) {
            const auto* open = static_cast<const char*>(std::memchr(p, '<', static_cast<std::size_t>(end - p)));
            if (!open)
                break;
            p = open + 1;
            state_ = State::kOpen;
            markup_ = 1;
            previous_ = '<';
            beforePrevious_ = 0;
            continue;
        }
        if (quote_ != 0) {  // a quoted value, read to its closing quote at once
            const auto* close = static_cast<const char*>(std::memchr(p, quote_, static_cast<std::size_t>(end - p)));
            const char* const after = close ? close + 1 : end;
            markup_ += static_cast<std::size_t>(after - p);
            // Told at the start of this run, not at the byte that exceeds the bound, so
            // breachOffset_ leaves out the whole run.
            if (markup_ > kMostXmlMarkupBytes)
                return Breached(Breach::kMarkupLength, data, p);
            if (close) {
                quote_ = 0;
                nameEnded_ = true;
                // The quote becomes the previous byte, so a value ending in a slash does not make
                // its tag look like an empty element.
                Step(*close);
            }
            p = after;
            continue;
        }
        if (state_ == State::kCdata) {  // given in pieces: only its end is looked for
            const auto* close = static_cast<const char*>(std::memchr(p, '>', static_cast<std::size_t>(end - p)));
            const char* const last = close ? close : end;
            const std::size_t run = static_cast<std::size_t>(last - p);
            // The two bytes before last, taken from the earlier block where the run is too short.
            // If one block ends in "]" and the next begins with "]>", run is 1, b1 is from this
            // block, b2 is previous_, and the section ends.
            const char b1 = run >= 1 ? last[-1] : previous_;
            const char b2 = run >= 2 ? last[-2] : (run == 1 ? previous_ : beforePrevious_);
            if (!close) {
                previous_ = b1;
                beforePrevious_ = b2;
                p = end;
                break;
            }
            p = close + 1;
            if (b1 == ']' && b2 == ']') {
                state_ = State::kText;
            } else {
                previous_ = '>';
                beforePrevious_ = b1;
            }
            continue;
        }
        const char c = *p++;
        // The closing ">" counts too: a piece of exactly 1048576 bytes passes.
        if (++markup_ > kMostXmlMarkupBytes)
            return Breached(Breach::kMarkupLength, data, p - 1);
        switch (state_) {
        case State::kOpen:
            if (c == '/') {
                state_ = State::kEndTag;
            } else if (c == '?') {
                state_ = State::kInstruction;
                // Cleared, with Step skipped, so that the question mark that opens the instruction
                // cannot also close it.
                previous_ = beforePrevious_ = 0;
                continue;
            } else if (c == '!') {
                state_ = State::kBang;
                bang_.clear();
            } else {
                state_ = State::kStartTag;
                attributes_ = 0;
                nameEnded_ = true;
                StartTagByte(c);
            }
            break;
        case State::kStartTag:
            if (c == '>') {
                state_ = State::kText;
                // A slash just before marks an empty element, which opens no level. The 256th open
                // element passes, the 257th does not.
                if (previous_ != '/' && ++depth_ > kMostXmlDepth)
                    return Breached(Breach::kDepth, data, p - 1);
                continue;
            }
            if (c == '=') {
                if (++attributes_ > kMostXmlAttributes)
                    return Breached(Breach::kAttributes, data, p - 1);
                // With 4096 names known, a known one still passes. Spaces before the equals sign
                // end a name but leave nameHash_ as it is.
                if (names_.size() < kMostXmlAttributeNames || names_.count(nameHash_) != 0) {
                    names_.insert(nameHash_);
                } else {
                    return Breached(Breach::kAttributeNames, data, p - 1);
                }
                nameEnded_ = true;
            } else {
                StartTagByte(c);
            }
            break;
        case State::kEndTag:
            if (c == '>') {
                state_ = State::kText;
                // A stray end tag leaves the depth at 0, where the unsigned count would wrap.
                if (depth_ > 0)
                    --depth_;
                continue;
            }
            break;
        case State::kInstruction:
            if (c == '>' && previous_ == '?') {
                state_ = State::kText;
                continue;
            }
            break;
        case State::kComment:
            if (c == '>' && previous_ == '-' && beforePrevious_ == '-') {
                state_ = State::kText;
                continue;
            }
            break;
        case State::kBang: {
            bang_.push_back(c);
            static constexpr std::string_view kComment = "--", kCdata = "[CDATA[";
            if (bang_ == kComment) {
                state_ = State::kComment;
                // The dashes that open a comment must not serve to close it.
                previous_ = beforePrevious_ = 0;
                continue;
            }
            if (bang_ == kCdata) {
                state_ = State::kCdata;
                previous_ = beforePrevious_ = 0;
                continue;
            }
            // Neither opening can match any more. The held bytes are replayed because they may
            // hold a bracket, a quote or the end: "[X" starts with brackets_ at 1. markup_ has
            // counted them already.
            if (kComment.substr(0, bang_.size()) != bang_ && kCdata.substr(0, bang_.size()) != bang_) {
                state_ = State::kDeclaration;
                brackets_ = 0;
                for (const char b : bang_)
                    DeclarationByte(b);
            }
            break;
        }
        case State::kDeclaration:
            DeclarationByte(c);
            break;
        case State::kText:
        case State::kCdata:
            break;
        }
        if (state_ != State::kText)
            Step(c);
    }
    lines_ += static_cast<std::uint64_t>(std::count(data, end, '\n'));
    return true;
}

// The element's own name is hashed too, but PassBytes stores a hash only at an equals sign. The
// space after it sets nameEnded_, so the attribute's name starts afresh from kHashBasis.
void XmlShapeGuard::StartTagByte(char c)
{
    if (c == '"' || c == '\'') {
        quote_ = c;
    } else if (IsSpace(c) || c == '/') {
        nameEnded_ = true;
    } else {
        if (nameEnded_) {
            nameHash_ = kHashBasis;
            nameEnded_ = false;
        }
        nameHash_ = (nameHash_ ^ static_cast<unsigned char>(c)) * kHashPrime;
    }
}

// Only a ">" outside quotes and square brackets ends the declaration. In a document type with an
// internal subset, "[" makes brackets_ 1, the inner declarations' ">" are passed over, "]" brings
// it back to 0 and the next ">" returns to text.
void XmlShapeGuard::DeclarationByte(char c)
{
    if (c == '"' || c == '\'')
        quote_ = c;
    else if (c == '[')
        ++brackets_;
    else if (c == ']')
        --brackets_;
    else if (c == '>' && brackets_ <= 0)
        state_ = State::kText;
}
