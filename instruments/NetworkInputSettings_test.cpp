/*
 * Checks address parsing, the sender filter, the exact text of both settings files and the fate of
 * single datagrams. The settings tests create a SettingsDrive first, then compare the bytes that
 * Save leaves on it and load them into a fresh object. The parser and datagram tests run tables of
 * cases, and print the text or the datagram's size when one fails.
 */
#include "instruments/NetworkInputSettings.h"

#include <gtest/gtest.h>

#include "instruments/InstrumentTestSupport.h"
#include "instruments/ReceiveBuffer.h"

namespace {

using instruments_test::SettingsDrive;

TEST(NetworkInputSettings, Ipv4TextIsReadStrictly)
{
    struct Case {
        const char* text;
        bool good;
        std::uint32_t value;
    };
    // The refused texts each break one rule or more: a part above 255, too few or too many parts,
    // a trailing blank, no digits, an empty part, and four digits in a part whose value is only 1.
    const Case cases[] = {
        {"127.0.0.1", true, 0x7F000001u}, {"0.0.0.0", true, 0},        {"255.255.255.255", true, 0xFFFFFFFFu},
        {"192.168.1.300", false, 0},      {"10.0.0", false, 0},        {"10.0.0.1.2", false, 0},
        {"10.0.0.1 ", false, 0},          {"", false, 0},              {"a.b.c.d", false, 0},
        {"1..2.3", false, 0},             {"0001.0.0.1", false, 0},
    };
    for (const Case& c : cases) {
        std::uint32_t value = 0;
        EXPECT_EQ(ParseIpv4(c.text, value), c.good) << c.text;
        // Only accepted texts are formatted back; they are written without leading zeros, so the
        // round trip must reproduce them exactly.
        if (c.good) {
            EXPECT_EQ(value, c.value) << c.text;
            EXPECT_EQ(FormatIpv4(value), c.text);
        }
    }
}

TEST(NetworkInputSettings, SenderListAcceptsOnlyItsAddressesAndAMistypedListAcceptsNoOne)
{
    CSenderFilter filter;
    EXPECT_TRUE(filter.Parse(""));
    EXPECT_TRUE(filter.AcceptsAll());
    EXPECT_TRUE(filter.Accepts(0x0A000001u));

    // The semicolon and the blank together leave an empty entry between the addresses, which must
    // not count as a mistake.
    EXPECT_TRUE(filter.Parse("127.0.0.1; 10.0.0.7"));
    EXPECT_TRUE(filter.Accepts(0x7F000001u));
    EXPECT_TRUE(filter.Accepts(0x0A000007u));
    EXPECT_FALSE(filter.Accepts(0x0A000008u));

    EXPECT_FALSE(filter.Parse("127.0.0.1;10.0.0.999"));
    EXPECT_FALSE(filter.AcceptsAll());
    EXPECT_FALSE(filter.Accepts(0x7F000001u));
}

TEST(NetworkInputSettings, UdpReaderFileKeepsTheFirstTwoLinesInTheirPlace)
{
    SettingsDrive drive;
    UdpReaderSettings defaults;
    // Nothing has been saved on the drive yet, so this load must leave the defaults in place.
    defaults.Load();
    EXPECT_EQ(defaults.portNo, 2000);
    EXPECT_TRUE(defaults.enable);
    EXPECT_EQ(defaults.bindAddress, "0.0.0.0");
    EXPECT_EQ(defaults.acceptedSenders, "");

    UdpReaderSettings settings;
    settings.portNo = 1954;
    settings.enable = false;
    settings.acceptedSenders = "127.0.0.1 10.1.1.1";
    ASSERT_TRUE(settings.Save());
    // Compared byte for byte: the order of the lines, the CR LF endings and the 0 written for
    // false are all part of the format.
    EXPECT_EQ(drive.Read("UDP Reader"),
              "Port No = 1954\r\nEnable = 0\r\nBind Address = 0.0.0.0\r\nAccepted Senders = 127.0.0.1 10.1.1.1\r\n");

    // A file written by earlier versions has the first two lines only.
    drive.Write("UDP Reader", "Port No = 10110\r\nEnable = 1\r\n");
    UdpReaderSettings old;
    old.Load();
    EXPECT_EQ(old.portNo, 10110);
    EXPECT_EQ(old.bindAddress, "0.0.0.0");
    EXPECT_EQ(old.acceptedSenders, "");
}

TEST(NetworkInputSettings, TcpClientAddressIsTheNetworkOrderNumber)
{
    SettingsDrive drive;
    TcpClientSettings settings;
    // On a little-endian machine 0x7F000001 turns into 0x0100007F, which is 16777343. The literal
    // expected below therefore holds only for that byte order.
    settings.address = HostToNetworkOrder(0x7F000001u);
    settings.portNo = 10110;
    ASSERT_TRUE(settings.Save());
    // 127.0.0.1 held in network byte order reads 16777343 as a little-endian number.
    EXPECT_EQ(drive.Read("TCPIP Client"),
              "Address = 16777343\r\nPort No = 10110\r\nConnected = 1\r\nBind Address = 0.0.0.0\r\n"
              "Reconnect Seconds = 5\r\n");
    // A fresh object, so the address and port can only come from the file; both differ from their
    // defaults of 0.
    TcpClientSettings back;
    back.Load();
    EXPECT_EQ(NetworkToHostOrder(back.address), 0x7F000001u);
    EXPECT_EQ(back.portNo, 10110);
    EXPECT_EQ(back.reconnectSeconds, 5);
}

}  // namespace

TEST(NetworkInputSettings, DatagramIsTakenWholeOrDroppedWhole)
{
    CSenderFilter one;
    ASSERT_TRUE(one.Parse("192.168.1.20"));
    // 0xC0A80114, the host-order form that the filter compares.
    const std::uint32_t accepted = (192u << 24) | (168u << 16) | (1u << 8) | 20u;
    const std::string sentence = "$GPGLL,5030.00,N,00115.00,W,120000,A*2C\r\n";
    // Exactly at the limit of 4096 bytes and still taken; the case with one more character must be
    // dropped.
    const std::string largest(kLargestUdpDatagram, 'x');
    struct Case {
        std::string bytes;
        bool truncated;
        std::uint32_t sender;
        DatagramFate fate;
        // Bytes expected in the buffer afterwards: the full size when taken, 0 for every other
        // fate, so a partial write would show.
        std::size_t held;
    };
    // The truncated case uses a short sentence, which proves that the flag alone is enough for
    // kOversize. The sender one above the accepted address shows that the whole address is
    // compared.
    const Case cases[] = {
        {sentence, false, accepted, DatagramFate::kTaken, sentence.size()},
        {largest, false, accepted, DatagramFate::kTaken, largest.size()},
        {largest + "x", false, accepted, DatagramFate::kOversize, 0},
        {sentence, true, accepted, DatagramFate::kOversize, 0},
        {sentence, false, accepted + 1, DatagramFate::kRejectedSender, 0},
        {"", false, accepted, DatagramFate::kEmpty, 0},
    };
    for (const Case& c : cases) {
        // A new buffer for each case keeps the count free of earlier datagrams. Its 65536 is well
        // above the largest case, so kNoRoom is not expected here.
        CReceiveBuffer buffer(1u << 16);
        EXPECT_EQ(TakeDatagram(c.bytes, c.truncated, c.sender, one, buffer), c.fate) << c.bytes.size();
        EXPECT_EQ(buffer.Count(), c.held);
    }
}
