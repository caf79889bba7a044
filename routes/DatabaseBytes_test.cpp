// The byte reader over a file read a piece at a time gives what it gives over the same bytes in
// memory: values and texts that straddle the pieces, the longest text a record holds, and a file
// that ends before the size it had when it was opened.
// (The longest text a record may hold and its length take more than a piece.)
#include "routes/DatabaseBytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "routes/TestBytes.h"
#include "tests/support/TestSupport.h"

using namespace routes;
using namespace routes::testbytes;

namespace {

struct Item {
    bool text;
    std::string value;
    std::int32_t number;
};

// Texts of every length from 0 up, a number after each, until past three pieces, with one text
// as long as a text may be among them (with its length, more than a piece).
std::vector<Item> Items()
{
    std::vector<Item> items;
    std::size_t bytes = 0;
    for (std::size_t n = 0; bytes < 3 * ByteReader::kPieceBytes; ++n) {
        const std::size_t length = n == 40 ? static_cast<std::size_t>(kMaxStoredTextLength) : n % 997;
        items.push_back({true, std::string(length, static_cast<char>('a' + n % 26)), 0});
        items.push_back({false, {}, static_cast<std::int32_t>(n)});
        bytes += 8 + length;
    }
    return items;
}

std::string BytesOf(const std::vector<Item>& items)
{
    std::string bytes;
    for (const Item& item : items)
        bytes += item.text ? Text(item.value) : I32(item.number);
    return bytes;
}

// How many items read back as written; the reader's position after them.
std::size_t ReadBack(ByteReader& reader, const std::vector<Item>& items)
{
    std::size_t good = 0;
    for (const Item& item : items) {
        if (item.text) {
            std::string text;
            if (!reader.Text(text) || text != item.value)
                break;
        } else {
            std::int32_t number = 0;
            if (!reader.Int32(number) || number != item.number)
                break;
        }
        ++good;
    }
    return good;
}

}  // namespace

TEST(DatabaseBytes, AFileReadInPiecesReadsAsTheSameBytesInMemory)
{
    quorl::test::TempDir dir;
    const std::vector<Item> items = Items();
    const std::string bytes = BytesOf(items);
    const std::string path = dir.path().string() + "/pieces.bin";
    ASSERT_TRUE(quorl::test::WriteFileBytes(path, bytes));

    ByteReader whole(bytes);
    EXPECT_EQ(ReadBack(whole, items), items.size());
    EXPECT_TRUE(whole.AtEnd());

    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    ByteReader pieces(file, bytes.size());
    EXPECT_EQ(ReadBack(pieces, items), items.size());
    EXPECT_TRUE(pieces.AtEnd());
    std::string_view more;
    EXPECT_FALSE(pieces.Bytes(1, more));
    std::fclose(file);
}

TEST(DatabaseBytes, AFileThatEndsBeforeItsSizeEndsTheReadsThereAndATextCutByItIsNotRead)
{
    quorl::test::TempDir dir;
    const std::vector<Item> items = Items();
    const std::string bytes = BytesOf(items);
    const std::string path = dir.path().string() + "/cut.bin";
    // The file is cut within the longest text (item 80).
    std::size_t cut = 0;
    for (std::size_t i = 0; i < 80; ++i)
        cut += items[i].text ? 4 + items[i].value.size() : 4;
    ASSERT_TRUE(quorl::test::WriteFileBytes(path, bytes.substr(0, cut + 100)));

    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    ByteReader pieces(file, bytes.size());  // the size it had when it was opened
    EXPECT_EQ(ReadBack(pieces, items), 80u);
    // Nothing of the cut text was consumed; what is left is what the file still holds.
    EXPECT_EQ(pieces.Position(), cut);
    EXPECT_EQ(pieces.Remaining(), 100u);
    std::fclose(file);
}
