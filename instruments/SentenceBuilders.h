#pragma once
// NMEA sentences the program writes itself: GPS sentences built from a fix that arrived in
// another form (Garmin USB packets) for the GPS monitor, and the ZDA time tag the raw data
// log writes ahead of its lines. Every sentence ends with "*hh" and CR LF unless stated.
//
// Times of day are written hhmmss.sss (ZDA hhmmss.ss); positions as NMEA latitude and
// longitude field pairs with the given decimals of minutes. The blanks inside the GGA and
// RMC sentences are part of the format monitors have always been shown.

#include <string>

// "$GPGLL,lat,N,lon,E,time,A"; empty when latitude or longitude is DBL_MAX.
std::string BuildGllSentence(double utcSeconds, double latitude, double longitude, bool valid,
                             int minuteDecimals);

// "$ZQGGA,time,lat,N,lon,E,q,n, h.h, a.a,M,s.s,M,,"; empty when latitude or longitude is
// DBL_MAX.
std::string BuildGgaSentence(double utcSeconds, double latitude, double longitude, int quality,
                             int satellites, double hdop, double altitude,
                             double geoidalSeparation, int minuteDecimals);

// "$ZQRMC,time,A, lat,N,lon,E,sog, cog, ddmmyy,var,E" for a time on the program clock.
std::string BuildRmcSentence(double utcDateTime, double latitude, double longitude, bool valid,
                             double sogKnots, double cogDegrees, double variationDegrees,
                             int minuteDecimals);

// "$ZQGSA,A,fix,,,,,,,,,,,,,p.pp,h.hh,v.vv"; CR LF without the checksum when not asked.
std::string BuildGsaSentence(int fixType, double pdop, double hdop, double vdop, bool checksum);

// "$ZQVTG,c.c,T,,,s.s,N,,"; CR LF without the checksum when not asked.
std::string BuildVtgSentence(double cogDegrees, double sogKnots, bool checksum);

// "$GPZDA,hhmmss.ss,dd,mm,yyyy,00,00" for a time on the program clock.
std::string BuildZdaSentence(double seconds);
