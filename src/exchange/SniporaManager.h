#pragma once

namespace exchange {

class SniporaManager {
public:
    // The note app is installed when its desktop entry is found.
    static bool isSniporaAppInstalled();
};

} // namespace exchange
