#pragma once
// Display texts of the AIS codes (ITU-R M.1371 meanings), shown in the AIS panes and labels.
// Empty for codes outside each table.

#include <string>

std::string GetAisStatusText(int status);      // navigational status 0-15
std::string GetAisEpfdText(int epfd);          // position fixing device 0-15
std::string GetAisShipTypeText(int shipType);  // ship and cargo type 20-99
std::string GetAisAidTypeText(int aidType);    // aid-to-navigation type 0-31
// Ship types 20-29, 40-49 and 60 and above whose unit digit is 1-4 carry hazardous cargo.
bool IsAisHazardousShipType(int shipType);
