/*
 * Writes and reads the four settings common to all devices. Reading goes by position, not by
 * label, so both methods must keep the same order; a device's own lines follow these four.
 */
#include "instruments/Device.h"

#include "foundation/ConfigFile.h"

void CDevice::SaveSettings(CConfigFile& file) const
{
    file.WriteBool("Active", m_active);
    file.WriteBool("Compute Checksum", m_computeChecksum);
    file.WriteInt("Port No", m_portNo);
    file.WriteInt("Timeout Interval", m_interval);
}

void CDevice::LoadCommonSettings(CConfigFile& file, std::int32_t defaultInterval)
{
    m_active = file.ReadBool(true);
    m_computeChecksum = file.ReadBool(true);
    // The low 16 bits, unsigned: a stored 40000 stays port 40000.
    m_portNo = static_cast<std::uint16_t>(file.ReadInt(0) & 0xFFFF);
    m_interval = file.ReadInt(defaultInterval);
}
