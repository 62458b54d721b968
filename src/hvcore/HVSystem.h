#pragma once

#include <QString>

namespace hvcore {

class HVSystem {
public:
    // Several lines describing the computer for support and feedback: the
    // system, kernel and architecture, processor, memory and Qt version.
    // It names neither the user nor the computer.
    static QString systemDescription();

    // The computer's network name.
    static QString computerSharingName();
    // The login name of the user running the program.
    static QString userShortName();
    // Installed memory in megabytes, at most UINT32_MAX.
    static quint32 memoryInMegabytes();
};

// The system's name and version, such as "Debian GNU/Linux 12 (bookworm)".
QString currentOSVersion();

} // namespace hvcore
