#pragma once
// What the demonstration chart shows and where: its frame, its lights and its names. The chart
// generator draws from this table and the tests check the program's reading of the chart file
// against it (each light's position must land on the light's own pixel).

inline constexpr const char* kDemoChartNumber = "SOLENT-0";

struct DemoChartFrame {
    double west, east, south, north;  // degrees, WGS 84
    double pixelSize;                 // Mercator easting metres per pixel
    double titleLongitude, titleLatitude;
};
inline constexpr DemoChartFrame kDemoChartFrame{-1.78, -0.98, 50.56, 50.88, 40.0, -1.77, 50.653};

struct DemoChartLight {
    const char* name;
    double latitude, longitude;  // degrees
    int labelDx, labelDy;        // label offset from the light, pixels
};
// Positions from the Admiralty List of Lights, to a tenth of a minute.
inline constexpr DemoChartLight kDemoChartLights[] = {
    {"Needles", 50.0 + 39.73 / 60, -(1.0 + 35.50 / 60), -70, 22},
    {"Hurst Point", 50.0 + 42.48 / 60, -(1.0 + 33.03 / 60), 10, 18},
    {"St Catherine's Point", 50.0 + 34.52 / 60, -(1.0 + 17.87 / 60), 10, 20},
    {"Egypt Point", 50.0 + 46.00 / 60, -(1.0 + 18.82 / 60), -100, -6},
};

struct DemoChartName {
    const char* text;
    double latitude, longitude;  // degrees: left end of the text's base line
    int pixels;
    bool bold, italic;
};
inline constexpr DemoChartName kDemoChartNames[] = {
    {"ISLE OF WIGHT", 50.668, -1.43, 26, true, false},
    {"HAMPSHIRE", 50.835, -1.66, 24, true, false},
    {"Newport", 50.701, -1.30, 14, false, false},
    {"Cowes", 50.757, -1.30, 14, false, false},
    {"Yarmouth", 50.700, -1.505, 14, false, false},
    {"Ryde", 50.727, -1.16, 14, false, false},
    {"Lymington", 50.765, -1.555, 14, false, false},
    {"The Solent", 50.737, -1.44, 22, false, true},
    {"Spithead", 50.765, -1.13, 20, false, true},
    {"Southampton Water", 50.846, -1.37, 16, false, true},
    {"Christchurch Bay", 50.700, -1.72, 20, false, true},
    {"ENGLISH CHANNEL", 50.592, -1.72, 28, false, true},
};

// The second demonstration chart: the approaches to Milford Haven and the coast north to
// Fishguard Bay, where the program's built-in tide data have their standard port (Milford
// Haven) and tidal diamond, so that tides and tidal streams can be seen.
inline constexpr const char* kMilfordChartNumber = "MILFORD-0";
inline constexpr DemoChartFrame kMilfordChartFrame{-5.50, -4.88, 51.60, 52.10, 40.0, -5.49, 51.625};

inline constexpr DemoChartLight kMilfordChartLights[] = {
    {"St Ann's Head", 51.0 + 40.87 / 60, -(5.0 + 10.52 / 60), -120, 22},
    {"Skokholm", 51.0 + 41.64 / 60, -(5.0 + 17.06 / 60), -80, -10},
    {"South Bishop", 51.0 + 51.15 / 60, -(5.0 + 24.74 / 60), 10, 18},
    {"Strumble Head", 52.0 + 1.79 / 60, -(5.0 + 4.43 / 60), 10, 20},
};

inline constexpr DemoChartName kMilfordChartNames[] = {
    {"PEMBROKESHIRE", 51.800, -5.05, 26, true, false},
    {"Milford Haven", 51.718, -5.06, 14, false, false},
    {"Dale", 51.708, -5.175, 14, false, false},
    {"St Davids", 51.885, -5.27, 14, false, false},
    {"Fishguard", 52.000, -4.97, 14, false, false},
    {"St Brides Bay", 51.800, -5.25, 22, false, true},
    {"Fishguard Bay", 52.035, -5.01, 16, false, true},
    {"CELTIC SEA", 51.660, -5.45, 28, false, true},
    {"ST GEORGE'S CHANNEL", 51.960, -5.45, 24, false, true},
};

// What the chart maker draws for one chart.
struct DemoChartDescription {
    const char* number;
    const DemoChartFrame* frame;
    const DemoChartLight* lights;
    int lightCount;
    const DemoChartName* names;
    int nameCount;
    const char* titleLine1;  // small, above
    const char* titleLine2;  // large
    const char* headerTitle;
    const char* code;
};

inline constexpr DemoChartDescription kDemoCharts[] = {
    {kDemoChartNumber, &kDemoChartFrame, kDemoChartLights, 4, kDemoChartNames, 12, "ENGLAND - SOUTH COAST",
     "THE SOLENT AND ISLE OF WIGHT", "The Solent and Isle of Wight", "DEMO01"},
    {kMilfordChartNumber, &kMilfordChartFrame, kMilfordChartLights, 4, kMilfordChartNames, 9, "WALES - WEST COAST",
     "MILFORD HAVEN TO FISHGUARD", "Milford Haven to Fishguard", "DEMO02"},
};
