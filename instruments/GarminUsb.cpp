/*
 * Finds Garmin receivers through libusb and gives the reader a transport for one of them. Devices
 * and Open each walk the current USB device list, use FindPipes to recognise a receiver and
 * DeviceId to name it, so Open needs no earlier call to Devices. Open then claims the interface
 * and hands the handle to a LibusbTransport, which owns it from there on. Every transport must be
 * destroyed before the bus, whose destructor closes the libusb context they work in.
 */
#include "instruments/GarminUsb.h"

#include <libusb.h>

#include <algorithm>
#include <array>

namespace {

// A pipe address of 0 means not found: endpoint 0 is the USB control endpoint, so no bulk or
// interrupt pipe can have it.
struct Pipes {
    int interfaceNumber = -1;
    std::uint8_t interruptIn = 0;
    std::uint8_t bulkIn = 0;
    std::uint8_t bulkOut = 0;
    std::size_t packetSize = 0;
};

// The interface of the Garmin protocol, when the device has one.
bool FindPipes(libusb_device* device, Pipes& pipes)
{
    libusb_device_descriptor descriptor{};
    if (libusb_get_device_descriptor(device, &descriptor) != 0 || descriptor.idVendor != CLibusbGarminBus::kGarminVendor)
        return false;
    libusb_config_descriptor* config = nullptr;
    // A device that is not configured has no active configuration, so its first one is read
    // instead.
    if (libusb_get_active_config_descriptor(device, &config) != 0 &&
        libusb_get_config_descriptor(device, 0, &config) != 0)
        return false;
    bool found = false;
    for (int i = 0; i < config->bNumInterfaces && !found; ++i) {
        const libusb_interface& iface = config->interface[i];
        for (int a = 0; a < iface.num_altsetting && !found; ++a) {
            const libusb_interface_descriptor& alt = iface.altsetting[a];
            if (alt.bInterfaceClass != LIBUSB_CLASS_VENDOR_SPEC)
                continue;
            // Starts empty for each alternate setting, so that pipes from two settings are never
            // combined into one match.
            Pipes p;
            p.interfaceNumber = alt.bInterfaceNumber;
            for (int e = 0; e < alt.bNumEndpoints; ++e) {
                const libusb_endpoint_descriptor& ep = alt.endpoint[e];
                const int type = ep.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK;
                // The top bit of the address gives the direction: 0x81 is endpoint 1 towards the
                // host, 0x02 is endpoint 2 away from it.
                const bool in = (ep.bEndpointAddress & LIBUSB_ENDPOINT_DIR_MASK) == LIBUSB_ENDPOINT_IN;
                if (type == LIBUSB_TRANSFER_TYPE_INTERRUPT && in)
                    p.interruptIn = ep.bEndpointAddress;
                else if (type == LIBUSB_TRANSFER_TYPE_BULK && in)
                    p.bulkIn = ep.bEndpointAddress;
                else if (type == LIBUSB_TRANSFER_TYPE_BULK && !in) {
                    p.bulkOut = ep.bEndpointAddress;
                    // Only the output pipe's size is kept, since SendPacket needs it to decide
                    // whether an empty write must follow.
                    p.packetSize = ep.wMaxPacketSize;
                }
            }
            if (p.interruptIn && p.bulkIn && p.bulkOut) {
                pipes = p;
                found = true;
            }
        }
    }
    // Pipes holds plain numbers and no pointers into the descriptor, so the result outlives this.
    libusb_free_config_descriptor(config);
    return found;
}

std::string DeviceId(libusb_device* device)
{
    // The id is the bus and the chain of ports: bus 1, port 4 gives "usb:1-4", and port 2 of a hub
    // there gives "usb:1-4.2". It names the place, so a receiver put back in the same port gets
    // the same id.
    std::array<std::uint8_t, 8> ports{};
    const int count = libusb_get_port_numbers(device, ports.data(), static_cast<int>(ports.size()));
    std::string id = "usb:" + std::to_string(libusb_get_bus_number(device)) + "-";
    for (int i = 0; i < count; ++i)
        id += (i ? "." : "") + std::to_string(ports[static_cast<std::size_t>(i)]);
    // Without a port path the device address stands in, as in "usb:1-a5"; that number can change
    // when the device is attached again.
    if (count <= 0)
        id += "a" + std::to_string(libusb_get_device_address(device));
    return id;
}

IGarminTransport::Result ResultOf(int status, int transferred)
{
    // A timeout can still have delivered bytes. They count as data, because dropping them would
    // lose part of a packet; a timeout with none is merely a quiet device.
    if (status == 0 || (status == LIBUSB_ERROR_TIMEOUT && transferred > 0))
        return IGarminTransport::Result::Data;
    if (status == LIBUSB_ERROR_TIMEOUT || status == LIBUSB_ERROR_INTERRUPTED)
        return IGarminTransport::Result::Nothing;
    return IGarminTransport::Result::Failed;
}

class LibusbTransport : public IGarminTransport {
public:
    LibusbTransport(libusb_device_handle* handle, const Pipes& pipes) : m_handle(handle), m_pipes(pipes) {}
    ~LibusbTransport() override
    {
        // The interface has to be released while the handle is still open.
        libusb_release_interface(m_handle, m_pipes.interfaceNumber);
        libusb_close(m_handle);
    }
    std::size_t PacketSize() const override { return m_pipes.packetSize; }
    bool Write(const std::vector<std::uint8_t>& bytes) override
    {
        int transferred = 0;
        // libusb uses one function for both directions and so takes a non-const pointer; on an
        // output pipe it only reads the buffer.
        auto* data = const_cast<unsigned char*>(bytes.empty() ? nullptr : bytes.data());
        const int status = libusb_bulk_transfer(m_handle, m_pipes.bulkOut, data, static_cast<int>(bytes.size()),
                                                &transferred, kWriteWaitMs);
        // A partial write counts as a failure. An empty write succeeds with 0 of 0 bytes.
        return status == 0 && transferred == static_cast<int>(bytes.size());
    }
    Result ReadInterrupt(std::vector<std::uint8_t>& piece, int waitMs) override
    {
        piece.assign(64, 0);
        int transferred = 0;
        const int status = libusb_interrupt_transfer(m_handle, m_pipes.interruptIn, piece.data(), 64, &transferred,
                                                     static_cast<unsigned>(waitMs));
        // Cut to what arrived, since ReadPacket takes a piece shorter than 64 bytes as the end of
        // the packet. libusb treats a wait of 0 as no limit, so waitMs should be positive.
        piece.resize(static_cast<std::size_t>(std::max(transferred, 0)));
        return ResultOf(status, transferred);
    }
    Result ReadBulk(std::vector<std::uint8_t>& bytes, std::size_t size, int waitMs) override
    {
        bytes.assign(size, 0);
        int transferred = 0;
        const int status = libusb_bulk_transfer(m_handle, m_pipes.bulkIn, bytes.data(), static_cast<int>(size),
                                                &transferred, static_cast<unsigned>(waitMs));
        bytes.resize(static_cast<std::size_t>(std::max(transferred, 0)));
        return ResultOf(status, transferred);
    }

private:
    static constexpr unsigned kWriteWaitMs = 1000;
    libusb_device_handle* m_handle;
    Pipes m_pipes;
};

}  // namespace

CLibusbGarminBus::CLibusbGarminBus()
{
    // A null context makes Devices return an empty list and Open return null, so a failed start
    // looks like having no receivers.
    if (libusb_init(&m_context) != 0)
        m_context = nullptr;
}

CLibusbGarminBus::~CLibusbGarminBus()
{
    if (m_context)
        libusb_exit(m_context);
}

std::vector<std::string> CLibusbGarminBus::Devices()
{
    std::vector<std::string> ids;
    if (!m_context)
        return ids;
    libusb_device** list = nullptr;
    const ssize_t count = libusb_get_device_list(m_context, &list);
    // On an error count is negative and list stays null, so both the loop and the freeing are
    // skipped.
    for (ssize_t i = 0; i < count; ++i) {
        Pipes pipes;
        if (FindPipes(list[i], pipes))
            ids.push_back(DeviceId(list[i]));
    }
    if (list)
        libusb_free_device_list(list, 1);
    return ids;
}

std::unique_ptr<IGarminTransport> CLibusbGarminBus::Open(const std::string& id)
{
    if (!m_context)
        return nullptr;
    libusb_device** list = nullptr;
    const ssize_t count = libusb_get_device_list(m_context, &list);
    std::unique_ptr<IGarminTransport> transport;
    for (ssize_t i = 0; i < count && !transport; ++i) {
        Pipes pipes;
        if (!FindPipes(list[i], pipes) || DeviceId(list[i]) != id)
            continue;
        libusb_device_handle* handle = nullptr;
        // The id has already matched, so no other device is worth trying; break still reaches the
        // freeing of the list.
        if (libusb_open(list[i], &handle) != 0)
            break;
        // Lets libusb detach a kernel driver when the interface is claimed and attach it again on
        // release. The result is ignored because some platforms do not support this; the claim
        // below decides.
        libusb_set_auto_detach_kernel_driver(handle, 1);
        if (libusb_claim_interface(handle, pipes.interfaceNumber) != 0) {
            // No transport owns the handle yet, so it is closed by hand.
            libusb_close(handle);
            break;
        }
        transport = std::make_unique<LibusbTransport>(handle, pipes);
    }
    if (list)
        libusb_free_device_list(list, 1);
    return transport;
}
