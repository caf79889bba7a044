#pragma once
// Input sentence decoders: one free function per NMEA 0183 sentence type, reading one
// sentence into variables the caller supplies. They know nothing of devices; the GPS, gyro,
// echo sounder, ARPA list, tender and dispatcher call them and decide what to keep.
//
// Every decoder returns true when the sentence was of its type and was read. It first checks
// that the text begins with "$" and is of its type, else it returns false and writes nothing.
// Every output is a pointer that may be null; a null output skips its field. Decoders take
// any text, however short, long or garbled: fields that are missing read as empty, and every
// number read from a sentence is range-checked before it is used as an index.
//
// Decoders must be given the sentence as the instrument sent it, with its own talker: the
// talker says whether an HDT heading is magnetic and which system a GST or GSV speaks of.
// The port-marked copy (SentenceFilter.h) is for the raw log and the monitors.
//
// Angles come out in radians (negative S and W), times as seconds of the UTC day, headings
// and courses in degrees, speeds in knots, depths in metres.

#include <cstdint>
#include <string>
#include <string_view>

#include "instruments/ArpaTarget.h"

// One satellite of a GSV/GSA table.
struct SatelliteDef {
    std::int32_t prn = 0;        // 0 = empty record
    std::int32_t elevation = 0;  // degrees
    std::int32_t azimuth = 0;    // degrees
    std::int32_t snr = 0;        // dB
    std::uint8_t used = 0;       // used in the fix (GSA)
    // The satellite system (GNSS_SYSTEM) of the record; kept in what would be padding.
    std::uint8_t system = 0;
};
inline constexpr int kSatelliteTableSize = 24;

// Trimble proprietary $PTNL,GGK. Quality is stored only when it is 0, 1 or 2; an empty
// satellite field gives INT_MAX; an empty DOP 0; the height is the number after "EHT" in
// field 11, else 0.
bool ParseGgkSentence(std::string_view sentence, double* utcSeconds, double* latitude,
                      double* longitude, double* height, int* quality, int* satellites,
                      double* dop);

// GGA. Quality 0 gives 0 and anything else (empty too) 2. Without a separation output a
// non-empty separation is added to the altitude (ellipsoid height); without a height output
// fields 9-11 are not read.
bool ParseGgaSentence(std::string_view sentence, double* utcSeconds, double* latitude,
                      double* longitude, double* height, double* geoidalSeparation,
                      int* quality, int* satellites, double* hdop);

// GLL. Quality 1 unless the status is V.
bool ParseGllSentence(std::string_view sentence, double* utcSeconds, double* latitude,
                      double* longitude, int* quality);

// RMC. Quality 1 unless the status is V; empty SOG and COG give 0. Day of year 0 when the
// date is not a date of the calendar; the year is written only when the date field held
// day, month and year with the month 1-12.
bool ParseRmcSentence(std::string_view sentence, double* utcSeconds, double* latitude,
                      double* longitude, int* quality, int* dayOfYear, int* year, double* sog,
                      double* cog);

// GSA into a table of kSatelliteTableSize records (must not be null): fix mode 0 none,
// 1 2D, 2 3D; every record's used byte is recomputed from the satellite numbers; satellites
// used = records with a PRN that are used.
bool ParseGsaSentence(std::string_view sentence, int* fixMode, int* satellitesUsed,
                      SatelliteDef* table, double* hdop, double* pdop, double* vdop);

// GST. The system name is set from the talker (GP "GPS", GL "GLONASS", GN "Several"; others
// leave it). Ellipse: semi-major, semi-minor, orientation and orientation + 90 (degrees);
// errors: longitude, latitude, altitude. Empty fields give DBL_MAX.
bool ParseGstSentence(std::string_view sentence, std::string* systemName, double* rms,
                      double* ellipse /*[4]*/, double* errors /*[3]*/);

// GSV into a table of kSatelliteTableSize records (must not be null). True for every GSV.
bool ParseGsvSentence(std::string_view sentence, SatelliteDef* table, int* satellitesInView,
                      bool* lastMessage);

// DBK, DBS or DBT, whichever `type` (a SentenceType) names. The metres field wins over the
// feet field; false (depth unchanged) when both are empty.
bool ParseDepthSentence(std::string_view sentence, double* depth, int type);

// HDG, HDM, HCC and HDT. `kind` on entry: 0 accepts true headings only, anything else (or
// null) both; on return 1 magnetic, 0 true. HDG, HDM, HCC and an HDT of talker HC (magnetic
// compass) are magnetic. An empty heading gives -1 and false; a heading outside 0-360 is
// stored and gives false. HDG's deviation is applied (E added, W subtracted) and its
// variation given E positive (0 when empty); other types give variation 0.
bool ParseHeadingSentence(std::string_view sentence, double* heading, int* kind,
                          double* variation);

// OSD into `record` (false with nothing written when null). A text that is not an OSD
// sentence clears the record's valid byte.
bool ParseOsdSentence(std::string_view sentence, OwnShipDataDef* record);

// TTM into the leading block of an ARPA target record (must not be null), zero-filled first.
bool ParseTtmSentence(std::string_view sentence, ArpaTargetDef* record);

// VTG. The true course, else the magnetic course (COG unchanged when both are empty); SOG in
// knots, -1 when empty.
bool ParseVtgSentence(std::string_view sentence, double* cog, double* sog);

// TLL. False with nothing written for a target number that is empty or below 1; the target
// index is (number - 1) modulo 100. The name is cut to 255 characters.
bool ParseTllSentence(std::string_view sentence, double* utcSeconds, double* latitude,
                      double* longitude, int* targetIndex, char* targetStatus,
                      std::string* targetName);

// ABK. Empty MMSI gives 0xFFFFFFFF; the 16-bit numbers give 32767 when empty or out of range.
bool ParseAbkSentence(std::string_view sentence, std::uint32_t* mmsi, char* channel,
                      std::int16_t* messageId, std::int16_t* sequenceNumber,
                      std::int16_t* acknowledgementType);

// The proprietary LOG sentence of an underwater vehicle: position, then value C (0 when empty;
// only a non-empty value C is followed by a unit field), value A (written only when present
// and not -1), value B (-1 when empty).
bool ParseLogSentence(std::string_view sentence, double* latitude, double* longitude,
                      double* valueA, double* valueB, double* valueC);
