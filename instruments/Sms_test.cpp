/*
 * Drives the SMS sender through its PortWriter overloads with a recorder in place of the modem,
 * and compares the text written and its order. Times are passed in as plain numbers, so the
 * timeout is tested without waiting. Two tests use a temporary folder to run the real reading and
 * writing of the settings files.
 */
#include "instruments/Sms.h"

#include <gtest/gtest.h>

#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "tests/support/TestSupport.h"

using quorl::test::ScopedEnv;
using quorl::test::TempDir;

namespace {

struct Modem {
    std::vector<std::pair<std::uint16_t, std::string>> writes;
    // The returned function holds a pointer to this object, so the Modem has to outlive it.
    CSMS::PortWriter Writer()
    {
        return [this](std::uint16_t port, std::string_view text) {
            // The view is copied because it may point to a temporary command string built for this
            // one call.
            writes.emplace_back(port, std::string(text));
            return true;
        };
    }
};

// Bob is inactive, so Carol is the second active number although she is third in the list.
CSMS ListAC()
{
    return CSMS({{true, "Alice", "+44 7700 900001"}, {false, "Bob", "0777"}, {true, "Carol", "0712-345"}}, 3);
}

}  // namespace

TEST(Sms, ServesActiveNumbersInTurnThenGoesIdle)
{
    Modem modem;
    CSMS sms = ListAC();
    ASSERT_TRUE(sms.SendMessage(modem.Writer(), "Target 235001 entered Solent", 0));
    EXPECT_TRUE(sms.SendPendingText(modem.Writer(), 10));
    EXPECT_FALSE(sms.OnModemReply(modem.Writer(), "+CMGS: 12", 20));  // not OK: ignored
    EXPECT_FALSE(sms.OnModemReply(modem.Writer(), "RING", 20));
    EXPECT_TRUE(sms.OnModemReply(modem.Writer(), "ok\r\n", 30));  // lower case counts
    EXPECT_TRUE(sms.SendPendingText(modem.Writer(), 40));
    // The two texts have moved the position to 3 and there is no third active number, so the
    // sender resets and reports that nothing was sent.
    EXPECT_FALSE(sms.OnModemReply(modem.Writer(), "OK", 50));  // after the last number
    EXPECT_TRUE(sms.IsIdle());
    EXPECT_FALSE(sms.SendPendingText(modem.Writer(), 60));

    const std::string text = std::string("Target 235001 entered Solent") + char(26);
    const std::vector<std::pair<std::uint16_t, std::string>> expected = {
        {3, "at+cmgs=\"+447700900001\"\r\n"}, {3, text}, {3, "at+cmgs=\"0712345\"\r\n"}, {3, text}};
    EXPECT_EQ(modem.writes, expected);
}

TEST(Sms, NothingIsSentWithoutTextOrActiveNumber)
{
    Modem modem;
    CSMS sms = ListAC();
    EXPECT_FALSE(sms.SendMessage(modem.Writer(), "", 0));
    EXPECT_FALSE(sms.SendMessage(modem.Writer(), std::string(1, char(26)), 0));
    // The second entry is active, but its number has no digit and is empty once cleaned, so
    // ActiveNumber passes over it.
    CSMS none({{false, "Bob", "0777"}, {true, "Nobody", "\";ATH"}}, 3);  // nothing diallable
    EXPECT_FALSE(none.SendMessage(modem.Writer(), "alarm", 0));
    EXPECT_TRUE(modem.writes.empty());
    EXPECT_FALSE(sms.OnModemReply(modem.Writer(), "OK", 0));  // idle: nothing to do
    EXPECT_TRUE(modem.writes.empty());
}

TEST(Sms, NumbersAndTextCannotCarryModemCommands)
{
    EXPECT_EQ(CleanPhoneNumber("+44 (0)7700-900 001"), "+4407700900001");
    // The last 1 comes from the text after the quote: digits are kept wherever they stand.
    EXPECT_EQ(CleanPhoneNumber("123\";AT+CMGD=1\r"), "1231");
    EXPECT_EQ(CleanPhoneNumber("12+3"), "123");
    Modem modem;
    CSMS sms({{true, "A", "1"}}, 2);
    ASSERT_TRUE(sms.SendMessage(modem.Writer(), std::string("a") + char(26) + "at+cmgd=1" + char(27), 0));
    sms.SendPendingText(modem.Writer(), 0);
    // Ctrl-Z and Esc inside the text are gone while the letters around them stay; the one Ctrl-Z
    // at the end is the sender's own.
    EXPECT_EQ(modem.writes.back().second, std::string("aat+cmgd=1") + char(26));
}

TEST(Sms, NewMessageRestartsWithTheFirstNumber)
{
    Modem modem;
    CSMS sms = ListAC();
    sms.SendMessage(modem.Writer(), "one", 0);
    sms.SendPendingText(modem.Writer(), 0);
    sms.OnModemReply(modem.Writer(), "OK", 0);
    // Carol's command is out at this point; the new message drops that sequence and returns to
    // position 1.
    ASSERT_TRUE(sms.SendMessage(modem.Writer(), "two", 0));
    EXPECT_EQ(sms.m_sendPosition, 1);
    EXPECT_EQ(sms.m_pendingMessage, std::string("two") + char(26));
    EXPECT_EQ(modem.writes.back().second, "at+cmgs=\"+447700900001\"\r\n");
}

TEST(Sms, SilentModemEndsTheSequenceWithAnError)
{
    Modem modem;
    CSMS sms = ListAC();
    sms.SendMessage(modem.Writer(), "alarm", 1000);
    // 30999 - 1000 is 29999, one short of the limit.
    EXPECT_FALSE(sms.CheckTimeout(1000 + CSMS::kModemReplyMs - 1));
    sms.SendPendingText(modem.Writer(), 2000);  // the prompt came: the wait starts again
    // 31000 - 2000 is 29000; counted from the first command it would have been the full 30000.
    EXPECT_FALSE(sms.CheckTimeout(1000 + CSMS::kModemReplyMs));
    EXPECT_TRUE(sms.CheckTimeout(2000 + CSMS::kModemReplyMs));
    EXPECT_TRUE(sms.IsIdle());
    EXPECT_TRUE(sms.m_pendingMessage.empty());
    // The position had already moved to 2, but m_serving still names the number whose answer is
    // missing.
    EXPECT_NE(sms.LastError().find("Alice"), std::string::npos);
    EXPECT_FALSE(sms.CheckTimeout(10 * CSMS::kModemReplyMs));
}

TEST(Sms, ReadsPortAndPhoneList)
{
    TempDir drive;
    // The folders have to be redirected before a CSMS is made, as its constructor reads the files
    // at once.
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    ScopedEnv e{"QUORL_DRIVE_E", nullptr};
    {
        CSMS missing;
        EXPECT_EQ(missing.m_portNumber, 0);
        EXPECT_TRUE(missing.empty());
    }
    ASSERT_TRUE(quorl::test::WriteFileBytes(GetMySettingsFolder() + "SMS.INI", "Port = 5\r\n"));
    // The third line is blank and adds no phone, and the quoted comma stays within the name, so
    // three entries are expected.
    ASSERT_TRUE(quorl::test::WriteFileBytes(GetMySettingsFolder() + "MobilPhoneNumbers.CSV",
                                            "1,Skipper,+447700900001\r\n0,Crew,0777\r\n\r\n1,\"Shore, office\",0123\r\n"));
    CSMS sms;
    EXPECT_EQ(sms.m_portNumber, 5);
    ASSERT_EQ(sms.size(), 3u);
    EXPECT_TRUE(sms[0].m_active);
    EXPECT_EQ(sms[0].m_number, "+447700900001");
    EXPECT_FALSE(sms[1].m_active);
    EXPECT_EQ(sms[2].m_name, "Shore, office");
}

TEST(Sms, ARefusedNumberDoesNotKeepTheAlarmFromTheOthers)
{
    // Refused before the prompt (Alice) and after the text (Carol): both named, Dave served.
    Modem modem;
    CSMS sms({{true, "Alice", "1"}, {true, "Carol", "2"}, {true, "Dave", "3"}}, 5);
    ASSERT_TRUE(sms.SendMessage(modem.Writer(), "MOB", 0));
    EXPECT_TRUE(sms.OnModemText(modem.Writer(), "\r\n+CMS ERROR: 38\r\n", 10));  // Carol's command
    EXPECT_TRUE(sms.OnModemText(modem.Writer(), "\r\n> ", 20));                  // the text
    EXPECT_TRUE(sms.OnModemText(modem.Writer(), "\r\nERR", 30) == false);
    // The two halves join to ERROR. Carol's text had already moved the position to 3, so this
    // refusal does not advance it again.
    EXPECT_TRUE(sms.OnModemText(modem.Writer(), "OR\r\n", 40));                  // Dave's command
    EXPECT_TRUE(sms.OnModemText(modem.Writer(), ">", 50));
    EXPECT_FALSE(sms.OnModemText(modem.Writer(), "\r\n+CMGS: 7\r\n\r\nOK\r\n", 60));
    EXPECT_TRUE(sms.IsIdle());
    EXPECT_NE(sms.LastError().find("Alice"), std::string::npos);
    EXPECT_NE(sms.LastError().find("Carol"), std::string::npos);
    EXPECT_EQ(sms.LastError().find("Dave"), std::string::npos);
    const std::string text = std::string("MOB") + char(26);
    const std::vector<std::pair<std::uint16_t, std::string>> expected = {
        {5, "at+cmgs=\"1\"\r\n"}, {5, "at+cmgs=\"2\"\r\n"}, {5, text}, {5, "at+cmgs=\"3\"\r\n"}, {5, text}};
    EXPECT_EQ(modem.writes, expected);
}

// The list the set-up saves is the list the next start reads, whole: every field, names with
// the separator in them, and the inactive numbers too.
TEST(Sms, SavedPhoneListReadsBackWhole)
{
    TempDir drive;
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    ScopedEnv e{"QUORL_DRIVE_E", nullptr};
    // The space in the second number has to survive: cleaning happens on dialling, not on saving.
    CSMS saved({{true, "Skipper", "+447700900001"}, {false, "Shore, office", "0123 456"}, {true, "", "07700900002"}},
               5);
    ASSERT_TRUE(saved.SavePhoneNumbers());
    EXPECT_EQ(CSMS::PhoneNumbersPath(), GetMySettingsFolder() + "MobilPhoneNumbers.CSV");
    CSMS read;
    ASSERT_EQ(read.size(), 3u);
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].m_active, saved[i].m_active) << i;
        EXPECT_EQ(read[i].m_name, saved[i].m_name) << i;
        EXPECT_EQ(read[i].m_number, saved[i].m_number) << i;
    }
    EXPECT_TRUE(read.HasActiveNumber());
    // A lone plus sign cleans to nothing, so the active entry does not count.
    EXPECT_FALSE(CSMS({{false, "A", "1"}, {true, "B", "+"}}, 1).HasActiveNumber());
}
