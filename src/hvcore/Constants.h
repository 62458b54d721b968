#pragma once

#include <QString>

namespace hvcore {

// The maker's web base address is a setting: the user default below, with the
// framework's registered default.
inline constexpr char kQuenfarSecureHomeURLDefaultsKey[] = "Quenfar Secure Home URL";
inline constexpr char kQuenfarSecureHomeURLDefault[] = "https://www.quenfar.com/";

// The maker's web base address, always ending in "/" so paths can follow it
// directly ("%1snipora"). Only an https address with a host is taken from the
// setting, since feeds and downloads are built on it; anything else gives the
// default.
QString quenfarSecureHomeURL();

// The name of the personal layer of the emoji cheat sheet.
inline constexpr char kEmojiCheatSheetPersonalLayer[] = "Personal";

// Registers the framework's own user defaults (the home address and the
// renderers' script locations) for the keys that have no value yet, so an
// earlier registration by the application stays. Runs once per process
// however often it is called; the readers call it themselves.
void registerFrameworkDefaults();

} // namespace hvcore
