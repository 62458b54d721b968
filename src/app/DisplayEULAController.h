#pragma once

namespace app {

// The user agreement, asked for before anything else at launch.
class DisplayEULAController {
public:
    // Shows the agreement modally; true when the user agrees.
    static bool userAgreesToEULA();
};

} // namespace app
