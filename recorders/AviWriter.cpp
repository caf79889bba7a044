/*
 * Writes raw BGRA frames into an AVI file through an FFmpeg muxer. Open builds the context and its
 * single video stream, opens the file and writes the header; AddFrame appends one packet per call;
 * Close writes the trailer and frees the context. A non-null context_ means that a file is open.
 * The context owns stream_, which is therefore only reset and not freed by itself.
 */
#include "recorders/AviWriter.h"

#include <filesystem>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/error.h>
}

CAviWriter::~CAviWriter()
{
    Close();
}

// The result is false whatever the code, so that a caller can record the reason and leave in one
// statement.
bool CAviWriter::Fail(std::string_view call, int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    lastError_ = std::string(call) + ": " + text;
    return false;
}

bool CAviWriter::Open(const std::string& path, int width, int height, int framesPerSecond)
{
    if (context_) {
        lastError_ = "a file is already open";
        return false;
    }
    if (width <= 0 || height <= 0 || framesPerSecond <= 0) {
        lastError_ = "no frame size";
        return false;
    }
    std::error_code ec;
    // With ec, a check that fails counts as no file instead of throwing; opening the file then
    // meets the trouble.
    if (std::filesystem::exists(path, ec)) {
        lastError_ = "the file exists";
        return false;
    }
    int result = avformat_alloc_output_context2(&context_, nullptr, "avi", path.c_str());
    if (result < 0 || !context_)
        return Fail("avformat_alloc_output_context2", result);
    stream_ = avformat_new_stream(context_, nullptr);
    if (!stream_) {
        avformat_free_context(context_);
        context_ = nullptr;
        return Fail("avformat_new_stream", AVERROR(ENOMEM));
    }
    AVCodecParameters* par = stream_->codecpar;
    par->codec_type = AVMEDIA_TYPE_VIDEO;
    par->codec_id = AV_CODEC_ID_RAWVIDEO;
    par->codec_tag = 0;  // BI_RGB: uncompressed device-independent bitmaps
    par->format = AV_PIX_FMT_BGRA;
    par->bits_per_coded_sample = 32;
    par->width = width;
    par->height = height;
    stream_->time_base = AVRational{1, framesPerSecond};
    stream_->avg_frame_rate = AVRational{framesPerSecond, 1};
    stream_->r_frame_rate = AVRational{framesPerSecond, 1};

    result = avio_open(&context_->pb, path.c_str(), AVIO_FLAG_WRITE);
    if (result >= 0)
        result = avformat_write_header(context_, nullptr);
    if (result < 0) {
        Fail("avformat_write_header", result);
        // Freeing the context does not close pb, so the file is closed first. An existing path was
        // refused above, so the file removed afterwards is the one begun here.
        if (context_->pb)
            avio_closep(&context_->pb);
        avformat_free_context(context_);
        context_ = nullptr;
        stream_ = nullptr;
        std::filesystem::remove(path, ec);
        return false;
    }
    path_ = path;
    width_ = width;
    height_ = height;
    frameIndex_ = 0;
    return true;
}

bool CAviWriter::AddFrame(const std::uint8_t* bgra, std::size_t size)
{
    if (!context_) {
        lastError_ = "no file is open";
        return false;
    }
    if (!bgra || size != FrameBytes()) {
        lastError_ = "frame of the wrong size";
        return false;
    }
    AVPacket* packet = av_packet_alloc();
    if (!packet)
        return Fail("av_packet_alloc", AVERROR(ENOMEM));
    int result = av_new_packet(packet, static_cast<int>(size));
    if (result >= 0) {
        std::copy(bgra, bgra + size, packet->data);
        packet->stream_index = stream_->index;
        // The frame index counts whole frames, while the muxer may have changed the stream's time
        // base when it wrote the header; hence the rescaling.
        packet->pts = packet->dts = av_rescale_q(frameIndex_, AVRational{1, stream_->avg_frame_rate.num},
                                                 stream_->time_base);
        packet->duration = 1;
        packet->flags |= AV_PKT_FLAG_KEY;
        result = av_write_frame(context_, packet);
        // Hands the frame on to the file now instead of leaving its end in FFmpeg's buffer.
        if (result >= 0)
            avio_flush(context_->pb);
    }
    // av_write_frame leaves the packet with its caller, so it is freed here on success and failure
    // alike.
    av_packet_free(&packet);
    if (result < 0)
        return Fail("av_write_frame", result);
    ++frameIndex_;
    return true;
}

std::int64_t CAviWriter::BytesWritten() const
{
    return context_ && context_->pb ? avio_tell(context_->pb) : 0;
}

bool CAviWriter::Close()
{
    if (!context_)
        return true;
    int result = av_write_trailer(context_);
    const int closed = avio_closep(&context_->pb);
    // The state is reset before the two results are looked at, so the writer can be opened again
    // even after a failed close. When both steps failed, the trailer's error is the one reported.
    avformat_free_context(context_);
    context_ = nullptr;
    stream_ = nullptr;
    width_ = height_ = 0;
    frameIndex_ = 0;
    if (result < 0)
        return Fail("av_write_trailer", result);
    if (closed < 0)
        return Fail("avio_close", closed);
    return true;
}
