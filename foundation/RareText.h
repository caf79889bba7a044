#pragma once
// A text most records of its kind leave empty (a waypoint's description and file path): one
// pointer where a std::string takes 32 bytes, its characters allocated only when it holds
// some. A list of a million route points keeps a million of them.
//
// It reads as the std::string it holds (empty when it holds nothing) wherever a
// `const std::string&` or a std::string_view is taken; it changes only by assignment and the members below, so that
// it never holds an allocation for an empty text.

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

class RareText {
public:
    RareText() = default;
    explicit RareText(std::string_view text) { assign(text); }
    RareText(const RareText& other) { assign(other.str()); }
    RareText(RareText&& other) noexcept = default;
    ~RareText() = default;

    RareText& operator=(const RareText& other)
    {
        if (this != &other)
            assign(other.str());
        return *this;
    }
    RareText& operator=(RareText&& other) noexcept = default;
    RareText& operator=(std::string_view text)
    {
        assign(text);
        return *this;
    }
    RareText& operator=(const std::string& text)
    {
        assign(std::string_view(text));
        return *this;
    }
    RareText& operator=(std::string&& text)
    {
        assign(std::move(text));
        return *this;
    }
    RareText& operator=(const char* text)
    {
        assign(std::string_view(text));
        return *this;
    }

    // The text; a reference to one empty string when it holds none.
    const std::string& str() const { return text_ ? *text_ : Empty(); }
    operator const std::string&() const { return str(); }
    operator std::string_view() const { return str(); }

    bool empty() const { return !text_; }
    std::size_t size() const { return text_ ? text_->size() : 0; }
    std::size_t length() const { return size(); }
    const char* c_str() const { return str().c_str(); }
    const char* data() const { return str().data(); }
    std::string substr(std::size_t at, std::size_t count = std::string::npos) const { return str().substr(at, count); }
    std::size_t find(std::string_view what, std::size_t at = 0) const { return str().find(what, at); }
    std::size_t find(char what, std::size_t at = 0) const { return str().find(what, at); }

    void clear() { text_.reset(); }
    void assign(std::string_view text)
    {
        if (text.empty())
            text_.reset();
        else if (text_)
            text_->assign(text);
        else
            text_ = std::make_unique<std::string>(text);
    }
    void assign(std::string&& text)
    {
        if (text.empty())
            text_.reset();
        else if (text_)
            *text_ = std::move(text);
        else
            text_ = std::make_unique<std::string>(std::move(text));
    }
    void assign(std::size_t count, char c) { assign(std::string(count, c)); }
    RareText& operator+=(std::string_view more)
    {
        if (!more.empty())
            assign(str() + std::string(more));
        return *this;
    }

    friend bool operator==(const RareText& a, const RareText& b) { return a.str() == b.str(); }
    friend bool operator==(const RareText& a, std::string_view b) { return std::string_view(a.str()) == b; }
    friend bool operator<(const RareText& a, const RareText& b) { return a.str() < b.str(); }

private:
    static const std::string& Empty();
    std::unique_ptr<std::string> text_;
};

std::ostream& operator<<(std::ostream& out, const RareText& text);
