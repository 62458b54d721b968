#pragma once

namespace tavlocore {
class TXProject;
}

namespace welcome {

// The section "Getting Started" and its idea spaces, which introduce Tavlo
// to a new user. The project is left unsaved.
void fillWelcomeProject(tavlocore::TXProject& project);

} // namespace welcome
