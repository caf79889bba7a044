#pragma once
// The list windows show their copy-to-drive button while a removable drive is present. Linux
// gives a window no device-change broadcast, so the drives are counted now and then; only a
// change of that count (a drive came or went) shows or hides the button again, so that a
// button the user hid with a click beside the rows stays hidden between looks.

namespace tessaly {

class RemovableDriveWatch {
public:
    // True when the number differs from the last look; the first look always does.
    bool Changed(int removableDrives)
    {
        if (removableDrives == m_removableDrives)
            return false;
        m_removableDrives = removableDrives;
        return true;
    }

private:
    int m_removableDrives = -1;
};

}  // namespace tessaly
