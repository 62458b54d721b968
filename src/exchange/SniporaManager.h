#pragma once

#include "canvas/SniporaManagerBase.h"

namespace exchange {

// The manager of the note app's storage folder.
class SniporaManager : public canvas::SniporaManagerBase {
public:
    static SniporaManager& sharedManager();

    // The note app is installed when its desktop entry is found.
    static bool isSniporaAppInstalled();

    // The note app keeps no storage folder on this system, so no file lies
    // in one of its notes bins.
    bool isFileInNotesBin(const QUrl& url) const override;
};

} // namespace exchange
