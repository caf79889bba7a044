#pragma once
// The wait cursor of a scroll bar: it comes up once when a scroll begins and goes once when the
// scroll ends, however many track codes a drag sends in between.

// Scroll codes of the platform: 0-7 line, page, thumb position, thumb track, top and bottom;
// 8 the end of a scroll.
inline constexpr int kScrollEndCode = 8;

class ScrollWaitCursorLatch {
public:
    enum class Change { kNone, kBegin, kEnd };

    // What the wait cursor must do on this scroll code: kBegin on the first code 0-7 of a
    // scroll, kEnd on the end code of a scroll that began, kNone otherwise.
    Change OnScrollCode(int code)
    {
        if (code >= 0 && code < kScrollEndCode) {
            if (active_)
                return Change::kNone;
            active_ = true;
            return Change::kBegin;
        }
        if (code == kScrollEndCode && active_) {
            active_ = false;
            return Change::kEnd;
        }
        return Change::kNone;
    }

    bool Active() const { return active_; }

private:
    bool active_ = false;
};
