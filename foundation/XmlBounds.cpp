#include "foundation/XmlBounds.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint64_t kHashBasis = 14695981039346656037ull;
constexpr std::uint64_t kHashPrime = 1099511628211ull;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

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
    }
    return {};
}

void XmlShapeGuard::Step(char c)
{
    beforePrevious_ = previous_;
    previous_ = c;
}

bool XmlShapeGuard::Pass(const char* data, std::size_t size)
{
    if (breach_ != Breach::kNone)
        return false;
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
            if (markup_ > kMostXmlMarkupBytes)
                return Breached(Breach::kMarkupLength, data, p);
            if (close) {
                quote_ = 0;
                nameEnded_ = true;
                Step(*close);
            }
            p = after;
            continue;
        }
        if (state_ == State::kCdata) {  // given in pieces: only its end is looked for
            const auto* close = static_cast<const char*>(std::memchr(p, '>', static_cast<std::size_t>(end - p)));
            const char* const last = close ? close : end;
            const std::size_t run = static_cast<std::size_t>(last - p);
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
        if (++markup_ > kMostXmlMarkupBytes)
            return Breached(Breach::kMarkupLength, data, p - 1);
        switch (state_) {
        case State::kOpen:
            if (c == '/') {
                state_ = State::kEndTag;
            } else if (c == '?') {
                state_ = State::kInstruction;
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
                if (previous_ != '/' && ++depth_ > kMostXmlDepth)
                    return Breached(Breach::kDepth, data, p - 1);
                continue;
            }
            if (c == '=') {
                if (++attributes_ > kMostXmlAttributes)
                    return Breached(Breach::kAttributes, data, p - 1);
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
                previous_ = beforePrevious_ = 0;
                continue;
            }
            if (bang_ == kCdata) {
                state_ = State::kCdata;
                previous_ = beforePrevious_ = 0;
                continue;
            }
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
