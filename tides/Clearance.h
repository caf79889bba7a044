#pragma once
// The user's under-keel clearance settings: whether the clearance is used, the vessel's
// draft, a depth and the required clearance under the keel (metres). The tide library's
// clearance dialog edits the object in place; the main frame owns it. Members keep this order.

class CClearance {
public:
    // Reads the settings "Clearance".
    CClearance();
    // Writes them; false when the file could not be saved (the previous file is kept).
    [[nodiscard]] bool WriteSettings() const;
    void ReadSettings();

    bool use = false;
    double draft = 0.0;
    double depth = 0.0;
    double underKeelClearance = 0.0;
};
