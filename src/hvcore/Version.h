#pragma once

#include <QString>

#include <compare>

// The application's bundle information: a compiled-in table in place of the
// information property list.
namespace hvcore {

// "CFBundleShortVersionString", such as "1.0.0".
QString applicationVersion();
// "CFBundleVersion", the build number.
QString applicationBundleVersion();
QString applicationName();
QString applicationDisplayedName();
QString applicationIdentifier();

// The first and second numbers of applicationVersion(). Not named major()
// and minor(): glibc defines those as macros.
unsigned majorVersion();
unsigned minorVersion();

// Dotted numeric comparison of `version` with `other`: "10.2" is newer than
// "9.9" and "1.0" equals "1.0.0" (missing parts count as 0). Each part
// compares by its leading number, then by any text after it ("2a" > "2").
// Surrounding white space is ignored.
std::strong_ordering compareToVersion(const QString& version, const QString& other);

// Tests stand in another version and build; empty strings restore the table.
void setApplicationVersionForTesting(const QString& version, const QString& bundleVersion);

} // namespace hvcore
