/*
 * Checks how a serial port record is loaded from and saved to its settings file, when it agrees to
 * open, and how detection classifies lines and picks the next speeds. Each test that touches a
 * port record creates a SettingsDrive first, then works on files written either by SaveSettings or
 * byte by byte through WritePortFileBytes. Saved files are compared as whole text, so key names,
 * order and line ends are all part of what is held fixed. The two detection tests call plain
 * functions and need no drive.
 */
#include "instruments/ComPort.h"

#include <gtest/gtest.h>

#include "foundation/DataFolders.h"
#include "instruments/InputTestSupport.h"
#include "instruments/InstrumentTestSupport.h"
#include "instruments/SerialDetection.h"

namespace {

using input_test::ReadPortFile;
using input_test::WritePortFileBytes;
using instruments_test::SettingsDrive;


// The port number stays 0 although the name ends in 03: a record that starts without a number does
// not take one from its name.
TEST(ComPort, WithoutAFileEveryLineTakesItsDefault)
{
    SettingsDrive drive;
    ComDef port;
    port.LoadSettings("COM03");
    EXPECT_EQ(port.m_name, "COM03");
    EXPECT_EQ(port.m_portNumber, 0);
    EXPECT_FALSE(port.m_status);
    EXPECT_EQ(port.m_baudRate, 9600);
    EXPECT_EQ(port.m_parity, 0);
    EXPECT_EQ(port.m_dataBits, 8);
    EXPECT_EQ(port.m_stopBits, 1);
    EXPECT_FALSE(port.m_halfDuplex485);
    EXPECT_EQ(port.m_termChar, 10);
    EXPECT_TRUE(port.m_checkSum);
    EXPECT_EQ(port.m_timeoutInterval, 15);
    EXPECT_EQ(port.m_mapping, 0u);
}

// The name is given as COM7 and saving rewrites it as COM07, so the file has to be read back under
// the two-digit name.
TEST(ComPort, WritesTheFileInItsOrderAndReadsItBack)
{
    SettingsDrive drive;
    ComDef port;
    port.m_name = "COM7";
    port.m_portNumber = 7;
    port.m_status = true;
    port.m_baudRate = 38400;
    port.m_parity = 2;
    port.m_dataBits = 7;
    port.m_stopBits = 2;
    port.m_halfDuplex485 = true;
    port.m_termChar = 13;
    port.m_checkSum = false;
    port.m_timeoutInterval = 30;
    // Larger than 2147483647, so a signed 32-bit conversion on the way out or back would change
    // it.
    port.m_mapping = 4000000000u;
    port.m_devicePath = "/dev/ttyUSB0";
    ASSERT_TRUE(port.SaveSettings());
    EXPECT_EQ(port.m_name, "COM07");
    EXPECT_EQ(ReadPortFile("COM07"),
              "Port Number = 7\r\nStatus = 1\r\nBaud Rate = 38400\r\nParity = 2\r\nData Bits = 7\r\n"
              "Stop Bits = 2\r\n485 Half Duplex = 1\r\nTerm Char = 13\r\nCheck Sum = 0\r\n"
              "TimeoutInterval = 30\r\nMapping = 4000000000\r\nDevice = /dev/ttyUSB0\r\n");

    // A fresh record, so each value checked below can only come from the file or from a default;
    // the saved values differ from the defaults to tell the two apart.
    ComDef back;
    back.LoadSettings("COM07");
    EXPECT_EQ(back.m_portNumber, 7);
    EXPECT_TRUE(back.m_status);
    EXPECT_EQ(back.m_baudRate, 38400);
    EXPECT_EQ(back.ParityLetter(), 'E');
    EXPECT_EQ(back.m_dataBits, 7);
    EXPECT_EQ(back.m_stopBits, 2);
    EXPECT_TRUE(back.m_halfDuplex485);
    EXPECT_EQ(back.m_termChar, 13);
    EXPECT_FALSE(back.m_checkSum);
    EXPECT_EQ(back.m_timeoutInterval, 30);
    EXPECT_EQ(back.m_mapping, 4000000000u);
    EXPECT_EQ(back.m_devicePath, "/dev/ttyUSB0");
}

TEST(ComPort, OutOfRangeLineSettingsLoadAsTheirDefaults)
{
    struct Case {
        const char* baud;
        const char* parity;
        const char* dataBits;
        const char* stopBits;
        int wantBaud, wantParity, wantData, wantStop;
    };
    // Each setting falls back on its own. In the third row 300 baud and 2 stop bits are kept while
    // parity -1 becomes 0 and 9 data bits become 8. The last row shows parity 4 and 5 data bits
    // still accepted, and the first shows that 14400, though a plausible speed, is replaced by
    // 9600.
    const Case cases[] = {
        {"14400", "0", "8", "3", 9600, 0, 8, 1},
        {"115200", "7", "4", "0", 115200, 0, 8, 1},
        {"300", "-1", "9", "2", 300, 0, 8, 2},
        {"0", "4", "5", "1", 9600, 4, 5, 1},
    };
    SettingsDrive drive;
    for (const Case& c : cases) {
        WritePortFileBytes("COM02", std::string("Port Number = 2\r\nStatus = 0\r\nBaud Rate = ") + c.baud +
                                   "\r\nParity = " + c.parity + "\r\nData Bits = " + c.dataBits +
                                   "\r\nStop Bits = " + c.stopBits + "\r\n");
        ComDef port;
        port.LoadSettings("COM02");
        EXPECT_EQ(port.m_baudRate, c.wantBaud) << c.baud;
        EXPECT_EQ(port.m_parity, c.wantParity) << c.parity;
        EXPECT_EQ(port.m_dataBits, c.wantData) << c.dataBits;
        EXPECT_EQ(port.m_stopBits, c.wantStop) << c.stopBits;
    }
}

// The number held before loading decides: here it is 1, not 0, so COM12 replaces it with 12. A
// name without digits, such as GPS, gives 65535, the largest 16-bit value.
TEST(ComPort, ARecordWithANumberTakesItFromTheName)
{
    SettingsDrive drive;
    ComDef port;
    port.m_portNumber = 1;
    port.LoadSettings("COM12");
    EXPECT_EQ(port.m_portNumber, 12);
    EXPECT_EQ(port.m_name, "COM12");
    ComDef other;
    other.m_portNumber = 1;
    other.LoadSettings("GPS");
    EXPECT_EQ(other.m_portNumber, 65535);
}

// With an empty name the record goes to COM_PORT in another format: other key names, parity as a
// letter, and no status, terminator or timeout lines. Parity 9 has no letter of its own and is
// written as N.
TEST(ComPort, ARecordWithoutANameSavesTheShortFile)
{
    SettingsDrive drive;
    ComDef port;
    port.m_portNumber = 4;
    port.m_baudRate = 4800;
    port.m_parity = 9;
    ASSERT_TRUE(port.SaveSettings());
    EXPECT_EQ(ReadPortFile("COM_PORT"), "Port = 4\r\nBaudrate = 4800\r\nParity = N\r\nData Bits = 8\r\nStop Bits = 1\r\n");
}

// Open refuses a port that is switched off, and the numbers 0 and 257 even when it is switched on.
// A true result means only that the port may be opened: IsOpen is still false and Write reports 0
// bytes until a reader has made the device.
TEST(ComPort, OpenNeedsStatusAndAPortNumber)
{
    SettingsDrive drive;
    ComDef port;
    port.m_portNumber = 3;
    EXPECT_FALSE(port.Open());
    port.m_status = true;
    port.m_portNumber = 0;
    EXPECT_FALSE(port.Open());
    port.m_portNumber = 257;
    EXPECT_FALSE(port.Open());
    port.m_portNumber = 3;
    EXPECT_TRUE(port.Open());  // the reader opens it when it starts
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.Write("x", 1), 0);
}

TEST(SerialDetection, ClassifiesLinesByStartCharacterAndType)
{
    struct Case {
        const char* line;
        DetectionLine want;
    };
    // Known needs both the right start character and a listed type; a line with a start character
    // but no such type is Unknown. Anything that does not begin with a start character is Other,
    // even when a sentence follows the noise, as in the row with two stray bytes before $GPGGA.
    const Case cases[] = {
        {"$GPGGA,123519,4807.038,N*47\r\n", DetectionLine::Known},
        {"$HEHDT,274.07,T*03\r\n", DetectionLine::Known},
        {"$VWLOG,1*00\r\n", DetectionLine::Known},
        {"!AIVDM,1,1,,A,15M67FC000G?ufbE`FepT@3n00Sa,0*5C\r\n", DetectionLine::Known},
        {"!AIVDO,1,1,,,B5NJ;PP005l4ot5Isbl03wsUkP06,0*76\r\n", DetectionLine::Known},
        {"!AIGGA,1*00\r\n", DetectionLine::Unknown},        // a known type after the wrong start
        {"$PSXN,20,1,0,0,1*3A\r\n", DetectionLine::Unknown},
        {"$SDDBT,12.3,f,3.7,M,2.0,F*00\r\n", DetectionLine::Unknown},
        {"$G\r\n", DetectionLine::Unknown},                  // too short to hold a type
        {"GPGGA,1\r\n", DetectionLine::Other},
        {"\x93\xA1$GPGGA\r\n", DetectionLine::Other},
        {"", DetectionLine::Other},
    };
    for (const Case& c : cases) {
        SentenceType type = 0;
        EXPECT_EQ(ClassifyDetectionLine(c.line, type), c.want) << c.line;
        // The type is compared only for Known lines; nothing is required of it for the other two
        // results.
        if (c.want == DetectionLine::Known) {
            EXPECT_EQ(type, GetSentenceType(c.line));
        }
    }
}

// The order is 9600, 38400, 4800, 19200, 57600, 115200 with the port's own speed left out. 2400 is
// not among them, so all six remain.
TEST(SerialDetection, TriesTheOtherRatesInOrderWithoutTheOwn)
{
    EXPECT_EQ(OtherDetectionRates(9600), (std::vector<std::int32_t>{38400, 4800, 19200, 57600, 115200}));
    EXPECT_EQ(OtherDetectionRates(4800), (std::vector<std::int32_t>{9600, 38400, 19200, 57600, 115200}));
    EXPECT_EQ(OtherDetectionRates(2400), (std::vector<std::int32_t>{9600, 38400, 4800, 19200, 57600, 115200}));
}

}  // namespace
