/*
 * Checks CRingBuffer by writing bytes in and comparing what comes out, first with small fixed
 * cases, then against a std::deque model, and last with two threads. Most reads go through
 * ReadLine, which also checks the closing zero. Terminator 0 asks for plain bytes from the front,
 * while '\n' asks for one complete line. The threaded test sends numbered, checksummed sentences
 * through a shared buffer, so the reader can tell a damaged, missing or repeated line from a good
 * one. Calls on that shared buffer are made under the mutex stored beside it.
 */
#include "foundation/DelimitedText.h"
#include "foundation/RingBuffer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// Reads into a destination one byte larger than the buffer, leaving room for the closing zero even
// when a full buffer is read. The '#' filling makes the check below meaningful: a zero at index n
// must have been put there by Read. The result is built from the count, not from the zero, so
// zeros among the data would show up.
std::string ReadLine(CRingBuffer& ring, char terminator = '\n', std::uint32_t largest = 0,
                     bool peek = false)
{
    std::vector<char> destination(ring.Size() + 1, '#');
    const std::uint32_t n = ring.Read(destination.data(), terminator, largest, peek);
    EXPECT_EQ(destination[n], '\0');
    return std::string(destination.data(), n);
}

TEST(RingBuffer, OneByteIsHeldLikeAnyOther)
{
    CRingBuffer ring;
    EXPECT_FALSE(ring.HasStorage());
    EXPECT_EQ(ring.GetCount(), 0u);
    ring.Write("A", 1);
    EXPECT_EQ(ring.Size(), CRingBuffer::kDefaultSize);
    EXPECT_EQ(ring.GetCount(), 1u);
    ring.Write("B", 1);
    EXPECT_EQ(ring.GetCount(), 2u);
    // With terminator 0 the third argument caps the read, so one of the two bytes comes out and
    // "B" stays for the next call.
    EXPECT_EQ(ReadLine(ring, 0, 1), "A");
    EXPECT_EQ(ReadLine(ring, 0), "B");
    EXPECT_EQ(ring.GetCount(), 0u);
}

TEST(RingBuffer, EmptyBufferReadsNothing)
{
    CRingBuffer ring;
    // The old text shows that an empty read still stores a closing zero, even before the buffer
    // has storage.
    char destination[4] = "xyz";
    EXPECT_EQ(ring.Read(destination, '\n', 0, false), 0u);
    EXPECT_STREQ(destination, "");
    ring.Allocate();
    EXPECT_EQ(ring.GetCount(), 0u);
    EXPECT_EQ(ReadLine(ring), "");
    EXPECT_EQ(ReadLine(ring, 0), "");
}

TEST(RingBuffer, LinesComeWholeAndInOrder)
{
    CRingBuffer ring;
    ring.Allocate();
    // An unfinished line must read as empty and stay held, so that the next write can complete it.
    ring.Write("$GPHDT,12", 0);
    EXPECT_EQ(ReadLine(ring), "");
    ring.Write(".3,T*00\r\n", 0);
    EXPECT_EQ(ReadLine(ring), "$GPHDT,12.3,T*00\r\n");

    ring.Write("one\ntwo\r\nthree\n", 0);
    EXPECT_EQ(ReadLine(ring, '\n', 0, true), "one\n");  // peek leaves it
    // The three lines take 4 + 5 + 6 = 15 bytes, so the peek removed nothing.
    EXPECT_EQ(ring.GetCount(), 15u);
    EXPECT_EQ(ReadLine(ring), "one\n");
    EXPECT_EQ(ReadLine(ring), "two\r\n");
    EXPECT_EQ(ReadLine(ring), "three\n");
    EXPECT_EQ(ReadLine(ring), "");
}

TEST(RingBuffer, LongLineKeepsItsEndAndIsTakenWhole)
{
    CRingBuffer ring;
    ring.Write("0123456789ABCD\nnext\n", 0);
    // The line has 15 bytes with its newline. A limit of 10 returns the last 10, and the 5 skipped
    // bytes must go as well, or the next read would begin with "01234".
    EXPECT_EQ(ReadLine(ring, '\n', 10), "56789ABCD\n");
    EXPECT_EQ(ReadLine(ring), "next\n");
}

TEST(RingBuffer, OversizeWriteKeepsItsFirstBytes)
{
    CRingBuffer ring;
    ring.Allocate();
    std::string chunk(5000, 'a');
    for (std::size_t i = 0; i < chunk.size(); ++i)
        chunk[i] = static_cast<char>('a' + i % 26);
    // Of the 5000 bytes, the last 904 are dropped, not the first. This differs from a write that
    // fits the buffer but not its free room, which pushes out older data.
    ring.Write(chunk.data(), static_cast<std::uint32_t>(chunk.size()));
    EXPECT_EQ(ring.GetCount(), 4096u);
    EXPECT_EQ(ReadLine(ring, 0), chunk.substr(0, 4096));
}

TEST(RingBuffer, OverwriteLosesTheOldestBytes)
{
    CRingBuffer ring;
    ring.Allocate();
    std::string first(3000, '\0'), second(3000, '\0');
    for (int i = 0; i < 3000; ++i) {
        first[i] = static_cast<char>('a' + i % 26);
        second[i] = static_cast<char>('A' + i % 26);
    }
    ring.Write(first.data(), 3000);
    EXPECT_EQ(ReadLine(ring, 0, 1000), first.substr(0, 1000));
    // 2000 bytes are still held, so 3000 more make 5000 and the oldest 904 must go to leave 4096.
    ring.Write(second.data(), 3000);
    EXPECT_EQ(ring.GetCount(), 4096u);
    // The first part is the stretch from the oldest byte to the end of the storage. Reading took
    // 1000 bytes and overwriting another 904, so it starts at 1904 and is 2192 bytes long; the
    // other 1904 bytes have wrapped to the front.
    std::uint32_t firstPart = 0;
    ring.GetCount(&firstPart);
    EXPECT_EQ(firstPart, 4096u - 1904u);
    const std::string all = first.substr(1000) + second;
    EXPECT_EQ(ReadLine(ring, 0), all.substr(all.size() - 4096));
}

TEST(RingBuffer, ClearFreeAndConsume)
{
    CRingBuffer ring;
    ring.Allocate(8);
    ring.Write("abcdef", 0);
    // The second argument makes this a peek, so all six bytes remain.
    ring.Consume(2, true);
    EXPECT_EQ(ring.GetCount(), 6u);
    ring.Consume(2);
    EXPECT_EQ(ring.GetCount(), 4u);
    ring.Consume(100);  // more than held empties it, nothing worse
    EXPECT_EQ(ring.GetCount(), 0u);
    ring.Write("xyz", 0);
    // Eight bytes of buffer and the closing zero.
    char copy[9];
    EXPECT_EQ(ring.CopyOut(copy), 3u);
    EXPECT_STREQ(copy, "xyz");
    EXPECT_EQ(ring.GetCount(), 3u);
    // Clear drops the content but keeps the 8 bytes of storage. Free gives the storage up too, and
    // the next write then allocates the default size, not the earlier 8.
    ring.Clear();
    EXPECT_EQ(ring.GetCount(), 0u);
    EXPECT_EQ(ring.Size(), 8u);
    ring.Free();
    EXPECT_EQ(ring.Size(), 0u);
    EXPECT_FALSE(ring.HasStorage());
    ring.Write("again\n", 0);
    EXPECT_EQ(ring.Size(), CRingBuffer::kDefaultSize);
    std::string line;
    EXPECT_EQ(ring.Read(line), 6u);
    EXPECT_EQ(line, "again\n");
}

// The buffer against a plain reference: a deque that drops its front past the size.
TEST(RingBuffer, BehavesAsTheSimpleModel)
{
    // The fixed seed repeats the same steps on each run, so the size and step in a failure message
    // lead back to the same case.
    std::mt19937 rng(4096);
    for (const std::uint32_t size : {1u, 2u, 7u, 64u, 4096u}) {
        CRingBuffer ring;
        ring.Allocate(size);
        std::deque<char> model;
        for (int step = 0; step < 20000; ++step) {
            const int op = static_cast<int>(rng() % 10);
            if (op < 5) {
                // Lengths run up to twice the size plus 2, so chunks that fit, that overwrite and
                // that exceed the whole buffer all occur.
                std::string chunk(rng() % (size * 2 + 3), '\0');
                for (char& c : chunk)
                    c = rng() % 5 == 0 ? '\n' : static_cast<char>('a' + rng() % 26);
                if (chunk.empty())
                    continue;  // length 0 means a zero-terminated text
                ring.Write(chunk.data(), static_cast<std::uint32_t>(chunk.size()));
                // The model follows both loss rules in turn: a chunk is cut to its first `size`
                // bytes, then the front is dropped. With size 7, 3 bytes held and a chunk of 16, 7
                // are added and the 3 old ones go.
                for (std::size_t i = 0; i < std::min<std::size_t>(chunk.size(), size); ++i)
                    model.push_back(chunk[i]);
                while (model.size() > size)
                    model.pop_front();
            } else if (op < 8) {
                const char terminator = op == 5 ? '\0' : '\n';
                const std::uint32_t largest = rng() % 3 == 0 ? 0 : rng() % (size + 2);
                const bool peek = rng() % 4 == 0;
                // A limit of 0 or one above the size means the whole buffer; the random limits
                // reach size + 1 to cover this.
                const std::uint32_t limit = largest == 0 || largest > size ? size : largest;
                std::string expected;
                std::size_t taken = 0;
                if (terminator) {
                    const auto it = std::find(model.begin(), model.end(), terminator);
                    if (it != model.end()) {
                        taken = static_cast<std::size_t>(it - model.begin()) + 1;
                        // A line is taken whole, but only its last `limit` bytes are returned. For
                        // "abcd\n" with limit 3, taken is 5, keep is 3 and "cd\n" is expected.
                        const std::size_t keep = std::min<std::size_t>(taken, limit);
                        expected.assign(model.begin() + (taken - keep), model.begin() + taken);
                    }
                } else {
                    // Without a terminator the first bytes are returned, and no more than those
                    // are taken.
                    taken = std::min<std::size_t>(limit, model.size());
                    expected.assign(model.begin(), model.begin() + taken);
                }
                ASSERT_EQ(ReadLine(ring, terminator, largest, peek), expected)
                    << "size " << size << " step " << step;
                if (!peek)
                    model.erase(model.begin(), model.begin() + taken);
            } else if (op == 8) {
                const std::uint32_t n = rng() % (size + 1);
                ring.Consume(n);
                model.erase(model.begin(), model.begin() + std::min<std::size_t>(n, model.size()));
            } else if (rng() % 50 == 0) {
                ring.Clear();
                model.clear();
            }
            // Comparing count and content after a step catches a wrong position at once, not many
            // steps later when a read happens to reach it.
            ASSERT_EQ(ring.GetCount(), model.size()) << "size " << size << " step " << step;
            std::string copy(size + 1, '#');
            ring.CopyOut(copy.data());
            ASSERT_EQ(copy.substr(0, model.size()), std::string(model.begin(), model.end()));
        }
    }
}

// A port's reader thread writes sentences in chunks of any size while the user-interface
// thread takes lines out; both hold the owner's lock around every call.
struct Channel {
    std::mutex lock;
    CRingBuffer buffer;
};

// The number shows the reader the order and any gap; the checksum shows whether the line arrived
// undamaged.
std::string Sentence(int n)
{
    std::string s = "$QRSEQ," + std::to_string(n) + ",A";
    AppendNmeaChecksum(s);
    return s;
}

TEST(RingBuffer, WriterThreadAndReaderUnderTheOwnersLock)
{
    constexpr int kSentences = 20000;
    for (const bool overrun : {false, true}) {
        Channel channel;
        // 256 bytes are soon overrun by a writer that does not wait, yet still exceed the longest
        // chunk of 200.
        channel.buffer.Allocate(overrun ? 256 : 4096);
        std::string stream;
        for (int n = 0; n < kSentences; ++n)
            stream += Sentence(n);
        std::atomic<bool> done{false};

        std::thread writer([&] {
            std::mt19937 rng(7);
            std::size_t at = 0;
            while (at < stream.size()) {
                // Chunks smaller than the buffer, as the readers deliver them: a longer one
                // would keep only its first bytes and splice the stream.
                const std::size_t n = std::min<std::size_t>(1 + rng() % 200, stream.size() - at);
                // One lock covers both the room check and the write. Waiting for room goes through
                // `continue`, which releases the lock so that the reader can drain the buffer.
                std::lock_guard guard(channel.lock);
                // Without overrun the writer waits for room, so nothing may be lost.
                if (!overrun && channel.buffer.Size() - channel.buffer.GetCount() < n)
                    continue;
                channel.buffer.Write(stream.data() + at, static_cast<std::uint32_t>(n));
                at += n;
            }
            done = true;
        });

        int expected = 0, good = 0, last = -1;
        std::string line;
        for (;;) {
            // Must be read before draining. If it is already true, the last write is over and the
            // drain below sees all that remains; read afterwards, it could miss bytes written in
            // between.
            const bool finished = done.load();
            std::uint32_t n = 0;
            do {
                // Taken anew for each line, which lets the writer in between two lines.
                std::lock_guard guard(channel.lock);
                n = channel.buffer.Read(line);
                if (n == 0)
                    break;
                CDelimitedText t;
                t.SetText(line);
                if (!t.IsChecksumValid()) {
                    ASSERT_TRUE(overrun) << line;  // only an overrun may break a line
                    continue;
                }
                t.SkipFields(1);
                const int seq = t.ReadInt();
                // An overrun may skip numbers but never repeat or reorder them. Without one, each
                // number must follow the last. Starting `last` at -1 lets sentence 0 pass.
                if (overrun)
                    ASSERT_GT(seq, last) << line;
                else
                    ASSERT_EQ(seq, expected);
                last = seq;
                ++expected;
                ++good;
            } while (n > 0);
            if (finished)
                break;
            std::this_thread::yield();
        }
        writer.join();
        // Holds in both modes, because an overrun loses the oldest bytes and the end of the stream
        // is written last.
        EXPECT_EQ(last, kSentences - 1) << "the newest sentence always arrives";
        if (!overrun)
            EXPECT_EQ(good, kSentences);
        else
            EXPECT_GT(good, 0);
    }
}

}  // namespace
