#pragma once
// The two small AIS exchanges beside the target list: the addressed binary report of the
// persons on board that the program hands to its transponder as an "!AIABM" sentence, and the
// last safety-related message (types 12 and 14) received, for the safety-message pane.

#include <cstdint>
#include <string>

struct SafetyMessageDef {
    bool reserved = true;          // from the "AIS" settings; true without a settings file
    std::int16_t messageType = 0;  // 12 or 14
    std::int32_t dayOfYear = 0;    // local date of reception
    std::int32_t year = 0;
    double secondsOfDay = 0.0;     // local time of reception
    std::int32_t sourceMmsi = 0;
    std::int32_t destinationMmsi = 0;  // type 12; 0 for type 14
    std::string text;
    std::string sentence;          // the raw sentence that completed the message
    bool isNew = false;            // set on decoding; the consumer clears it
};

// "!AIABM,1,1,0,%09ld,%d,6,%s,%d*hh\r\n": an addressed binary message (ITU-R M.1371 message 6)
// to `mmsi` on `channel` whose application data are DAC (10 bits), FID (6 bits) and value
// (13 bits). Values outside their widths are cut to them.
std::string BuildAbmSentence(std::int16_t channel, std::int32_t mmsi, int dac, int fid, int value);
