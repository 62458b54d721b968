#pragma once

#include <QString>
#include <QUrl>

namespace tavlocore {

// The user default that points the help commands at another copy of the
// documentation (a mirror, or pages installed locally behind a web server).
inline const QString kTXGlobalsDocumentationURLKey = QStringLiteral("Documentation URL");

class TXGlobals {
public:
    // The documentation base address, ending in "/": the setting above when
    // it holds an https address with a host, otherwise the maker's pages of
    // the running major version ("tavlo/docs/<major>/" under the maker's
    // web base). Documentation pages open in the browser, so no other
    // scheme is taken from a setting.
    static QUrl docsURL();
};

} // namespace tavlocore
