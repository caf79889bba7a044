#pragma once
// Writing uncompressed video files in the AVI container through FFmpeg's libraries: 32-bit
// BGRA frames, top row first, each a key frame, played back at a fixed number of frames per
// second. The file is complete and readable once Close has run.

#include <cstdint>
#include <string>
#include <string_view>

struct AVFormatContext;
struct AVStream;

class CAviWriter {
public:
    CAviWriter() = default;
    ~CAviWriter();
    CAviWriter(const CAviWriter&) = delete;
    CAviWriter& operator=(const CAviWriter&) = delete;

    // Creates the file (replacing none: an existing file is refused) for frames of this size.
    // False, with the reason in LastError, when it cannot be made.
    bool Open(const std::string& path, int width, int height, int framesPerSecond = 1);
    bool IsOpen() const { return context_ != nullptr; }
    // One frame of width x height x 4 bytes (B, G, R, unused), rows top first. False (the
    // frame index unchanged) when it could not be written.
    bool AddFrame(const std::uint8_t* bgra, std::size_t size);
    // Writes the index and closes; false when that failed. Nothing when not open.
    bool Close();

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::int64_t FrameIndex() const { return frameIndex_; }
    std::size_t FrameBytes() const { return static_cast<std::size_t>(width_) * height_ * 4; }
    // Bytes in the file so far.
    std::int64_t BytesWritten() const;
    const std::string& Path() const { return path_; }
    const std::string& LastError() const { return lastError_; }

private:
    bool Fail(std::string_view call, int code);

    AVFormatContext* context_ = nullptr;
    AVStream* stream_ = nullptr;
    std::string path_;
    int width_ = 0;
    int height_ = 0;
    std::int64_t frameIndex_ = 0;
    std::string lastError_;
};
