// What the dispatch shows the live panes and monitors, sentence by sentence: which monitor is
// called with what, the AIS list switched off, and the own transponder's report.
#include "app/DispatchMonitors.h"
#include "app/SentenceDispatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AisTestSentences.h"
#include "foundation/ProgramOptions.h"
#include "instruments/Ais.h"
#include "instruments/AisReport.h"
#include "instruments/AisTarget.h"
#include "instruments/Arpa.h"
#include "instruments/BathyUnit.h"
#include "instruments/Gps.h"
#include "instruments/Gyro.h"
#include "instruments/InstrumentTestSupport.h"
#include "instruments/SentenceType.h"
#include "instruments/Tender.h"
#include "instruments/Vessel.h"
#include "tests/support/TestSupport.h"

namespace {

using instruments_test::Nmea;

// Writes down each call as a short text.
class RecordingMonitors : public IDispatchMonitors {
public:
    // Calls in order of arrival. Tests compare the whole vector, so a missing, extra or reordered
    // call fails.
    std::vector<std::string> calls;

    // Keeps the label and port but drops the line's text, so expectations need not repeat the
    // sentence.
    void RawLine(MonitorDevice device, std::uint16_t port, std::string_view) override
    {
        calls.push_back(std::string("RawLine ") + MonitorDeviceLabel(device) + " " + std::to_string(port));
    }
    // Characters 3 to 5 are the sentence type: "$GPGGA,..." gives "GGA". A line shorter than three
    // characters would make substr throw.
    void GpsSentence(std::string_view line) override { calls.push_back("GpsSentence " + std::string(line.substr(3, 3))); }
    void GpsFix(const CGps&) override { calls.push_back("GpsFix"); }
    void GpsForAis(std::uint16_t port, const CGps&) override { calls.push_back("GpsForAis " + std::to_string(port)); }
    // Tenths as a whole number: a depth of 12.3 is written "Depth 123", and further decimals are
    // cut off.
    void Depth(const CBathyUnit& echo) override { calls.push_back("Depth " + std::to_string(int(echo.m_depth * 10))); }
    void AisRecord(const CAisTarget& record) override { calls.push_back("AisRecord " + std::to_string(record.MMSI)); }
    void OwnAisRecord(const CAisTarget& record) override
    {
        calls.push_back("OwnAisRecord " + std::to_string(record.MMSI));
    }
    void ArpaTarget(const ArpaTargetRecord& target) override
    {
        calls.push_back("ArpaTarget " + std::to_string(target.number));
    }
    void Acknowledge(std::uint32_t mmsi, int messageId, int type) override
    {
        calls.push_back("Acknowledge " + std::to_string(mmsi) + " " + std::to_string(messageId) + " " +
                        std::to_string(type));
    }
};

// A broadcast safety message (type 14) from `mmsi` with an upper-case text.
std::string SafetyBroadcast(std::uint32_t mmsi, const std::string& text)
{
    // Each pair is a value and its width in bits. The four header fields take 6 + 2 + 30 + 2 = 40
    // bits before the text.
    std::vector<std::pair<std::uint32_t, int>> fields{{14, 6}, {0, 2}, {mmsi, 30}, {0, 2}};
    // Six-bit AIS text: 'A' (65) becomes 1, while a space (32) stays 32. Lower case would come out
    // as other characters: 'a' (97) becomes 33, the code of '!'.
    for (char c : text)
        fields.push_back({static_cast<std::uint32_t>(c >= 64 ? c - 64 : c), 6});
    // Padding bits in the last payload character. "MOB ALERT" makes 40 + 9 * 6 = 94 bits, two
    // short of 16 six-bit characters.
    int fill = 0;
    const std::string payload = PackAisPayload(fields, fill);
    std::string line = "!AIVDM,1,1,,A," + payload + "," + std::to_string(fill);
    // Comes last because the checksum covers everything before it, the fill digit included.
    AppendNmeaChecksum(line);
    return line;
}

// Wires real devices to one dispatch and records what it tells its monitors. Member order matters:
// `dispatch` holds the addresses of the devices and clocks that read `clockMs`, so it is declared
// last and destroyed first.
class DispatchMonitorsTest : public ::testing::Test {
protected:
    DispatchMonitorsTest() : savedOptions(ProgramOptions)
    {
        vessel.active = true;
        dispatch.SetMonitors(&monitors);
    }
    // ProgramOptions is global, so the copy taken at construction is put back to keep one test's
    // changes from reaching the next.
    ~DispatchMonitorsTest() override { ProgramOptions = savedOptions; }

    instruments_test::SettingsDrive drive;
    quorl::test::TempDir temp;
    ProgramOptionsDef savedOptions;
    CGps gps;
    CGyro gyro;
    CBathyUnit sounder;
    // Uses the temporary folder's path, so `temp` must be declared above it.
    CAis ais{temp.folder() + "D.AIS"};
    CVessel vessel;
    CArpa arpa;
    // Time stands still unless a test changes this: the two clocks give 50000 ms and 50.0 s.
    std::int64_t clockMs = 50'000;
    RecordingMonitors monitors;
    CSentenceDispatch dispatch{DispatchDevices{&gps, &gyro, &sounder, &ais, &vessel, &arpa},
                               [this] { return clockMs; }, [this] { return clockMs / 1000.0; }};
};

TEST_F(DispatchMonitorsTest, EachSentenceReachesItsMonitors)
{
    struct Case {
        const char* what;
        std::uint16_t port;
        std::string line;
        std::vector<std::string> calls;
    };
    // Order within a row counts: the depth row expects Depth before its RawLine, the others
    // RawLine first. VTG and GSA expect no RawLine, and the first half of a two-part AIS message
    // expects no record.
    const Case cases[] = {
        {"GPS fix", 4, Nmea("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"),
         {"RawLine GPS 4", "GpsSentence GGA", "GpsFix", "GpsForAis 4"}},
        {"speed and course", 4, Nmea("$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K"), {"GpsSentence VTG"}},
        {"satellites", 4, Nmea("$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1"), {"GpsSentence GSA"}},
        {"heading", 7, Nmea("$HEHDT,123.4,T"), {"RawLine GYRO 7"}},
        {"depth", 8, Nmea("$SDDPT,12.3,0.0"), {"Depth 123", "RawLine DEPTH 8"}},
        {"radar target", 5, Nmea("$RATTM,03,2.0,045.0,T,10.0,090.0,T,0.5,12.0,N,FERRY,T,,123519.00,A"),
         {"RawLine ARPA 5", "ArpaTarget 3"}},
        {"acknowledgement", 6, Nmea("$AIABK,244123456,A,12,1,0"), {"Acknowledge 244123456 12 0"}},
        {"AIS position", 6, AisPositionSentence(244123456, 50.7, -1.3), {"RawLine AIS 6", "AisRecord 244123456"}},
        {"safety message", 6, SafetyBroadcast(244123456, "MOB ALERT"), {"RawLine AIS 6"}},
        {"AIS fragment", 6, "!AIVDM,2,1,3,A,55P5TL01VIaAL@7WKO@mBplU@<PDhh000000001S;AJ::4A80?4i@E53,0*3E",
         {"RawLine AIS 6"}},
        {"unknown type", 4, Nmea("$GPXTE,A,A,0.67,L,N"), {}},
    };
    // The rows share the same devices, so state carries over from row to row; only the recorded
    // calls are cleared.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        monitors.calls.clear();
        dispatch.DispatchSentence(c.port, c.line + "\r\n");
        EXPECT_EQ(monitors.calls, c.calls);
    }
    // Still held after the later rows, though that message reached the monitors only as a raw
    // line.
    EXPECT_EQ(ais.safetyMessage.messageType, 14);
    EXPECT_EQ(ais.safetyMessage.sourceMmsi, 244123456);
}

TEST_F(DispatchMonitorsTest, AisSwitchedOffShowsTheLineButDecodesNothing)
{
    ais.active = false;
    dispatch.DispatchSentence(6, AisPositionSentence(244123456, 50.7, -1.3));
    EXPECT_EQ(monitors.calls, std::vector<std::string>{"RawLine AIS 6"});
    EXPECT_EQ(ais.GetCount(), 0);
    // Still 0 although the line came in on port 6.
    EXPECT_EQ(dispatch.LastAisPort(), 0);
    // The same sentence now counts, so the switch and not the sentence made the difference.
    ais.active = true;
    dispatch.DispatchSentence(6, AisPositionSentence(244123456, 50.7, -1.3));
    EXPECT_EQ(ais.GetCount(), 1);
}

TEST_F(DispatchMonitorsTest, OwnReportIsTheOwnRecordAndWithOwnAisModeTheGpsFix)
{
    // Set before the dispatch, since the MMSI match is what makes the report OwnAisRecord instead
    // of AisRecord.
    ais.own.MMSI = 235000001;
    dispatch.DispatchSentence(6, AisPositionSentence(235000001, 50.7, -1.3));
    EXPECT_EQ(monitors.calls, (std::vector<std::string>{"RawLine AIS 6", "OwnAisRecord 235000001"}));
    monitors.calls.clear();
    // With this mode the own report also feeds the GPS, which adds GpsFix to the calls.
    gps.m_zadovMode = 1;
    // Another latitude than the first report's 50.7, so the check below can pass only with this
    // one.
    dispatch.DispatchSentence(6, AisPositionSentence(235000001, 50.8, -1.3));
    // The report carries a heading, so the gyro's monitor sees the line too.
    EXPECT_EQ(monitors.calls,
              (std::vector<std::string>{"RawLine AIS 6", "OwnAisRecord 235000001", "GpsFix", "RawLine GYRO 6"}));
    // The latitude is held in radians, hence the conversion to degrees.
    EXPECT_NEAR(gps.m_latitude * 180.0 / 3.14159265358979323846, 50.8, 1e-5);
}

TEST_F(DispatchMonitorsTest, WithoutMonitorsEverythingStillReachesTheDevices)
{
    // Null detaches the recorder set in the constructor; the dispatch must then feed the devices
    // without calling it.
    dispatch.SetMonitors(nullptr);
    dispatch.DispatchSentence(8, Nmea("$SDDPT,4.5,0.0"));
    dispatch.DispatchSentence(6, SafetyBroadcast(244123456, "TEST"));
    EXPECT_DOUBLE_EQ(sounder.m_depth, 4.5);
    EXPECT_EQ(ais.safetyMessage.text, "TEST");
    EXPECT_TRUE(monitors.calls.empty());
}

// Compares the characters, not the pointers. DEPTH and ARPA are checked through the RawLine texts
// of the sentence table above.
TEST(MonitorDeviceLabel, LabelsTheSetUpWindowShows)
{
    EXPECT_STREQ(MonitorDeviceLabel(MonitorDevice::Gps), "GPS");
    EXPECT_STREQ(MonitorDeviceLabel(MonitorDevice::Gyro), "GYRO");
    EXPECT_STREQ(MonitorDeviceLabel(MonitorDevice::Ais), "AIS");
    EXPECT_STREQ(MonitorDeviceLabel(MonitorDevice::Auv), "AUV");
}

}  // namespace
