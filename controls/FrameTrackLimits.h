#pragma once
// The size limits of a free-standing frame window. The limits are set for the window with its
// caption; when the caption is off they shrink by the caption and sizing frame, so that the
// area inside the window keeps the same limits either way.
#include <algorithm>

// Frame metrics of the platform the limits were first chosen on (96 dots per inch).
inline constexpr int kSizingFrameHeight = 4;
inline constexpr int kCaptionHeight = 23;

// A maximum of 0 means none.
struct TrackLimits {
    int minWidth = 0;
    int maxWidth = 0;
    int minHeight = 0;
    int maxHeight = 0;
    friend bool operator==(const TrackLimits&, const TrackLimits&) = default;
};

inline TrackLimits ComputeTrackLimits(const TrackLimits& member, bool captionShown)
{
    const int frame = 2 * kSizingFrameHeight + kCaptionHeight;
    TrackLimits limits;
    limits.minWidth = std::max(member.minWidth, 0);
    limits.maxWidth = member.maxWidth;
    limits.minHeight = std::max(member.minHeight - (captionShown ? 0 : frame + 1), 0);
    limits.maxHeight =
        member.maxHeight != 0 ? member.maxHeight - (captionShown ? 0 : frame) : 0;
    return limits;
}
