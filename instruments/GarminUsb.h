#pragma once
// Garmin receivers on USB through libusb-1.0: the receivers of vendor 0x091E that offer the
// Garmin protocol interface (vendor-specific class with an interrupt input pipe and bulk input
// and output pipes). A receiver is known by its place on the bus ("usb:<bus>-<port path>"),
// which stays the same while it is attached.
//
// On Linux the kernel's garmin_gps serial driver may hold the interface; it is detached while
// the program has the receiver open and given back when the receiver is closed.

#include "instruments/GarminReader.h"

struct libusb_context;

class CLibusbGarminBus : public IGarminBus {
public:
    static constexpr std::uint16_t kGarminVendor = 0x091E;

    CLibusbGarminBus();
    ~CLibusbGarminBus() override;
    CLibusbGarminBus(const CLibusbGarminBus&) = delete;
    CLibusbGarminBus& operator=(const CLibusbGarminBus&) = delete;

    // False when libusb could not start (no USB access): no receivers are then listed.
    bool IsAvailable() const { return m_context != nullptr; }
    std::vector<std::string> Devices() override;
    std::unique_ptr<IGarminTransport> Open(const std::string& id) override;

private:
    libusb_context* m_context = nullptr;
};
