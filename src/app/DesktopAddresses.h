#pragma once

#include <QUrl>

namespace app {

// Hands a web or mail address to the desktop's browser or mail program.
// When the desktop takes none, an alert says so; answers whether it did.
bool openAddressOnDesktop(const QUrl& address);

} // namespace app
