/*
 * Finds the web parts once per process and hands out the same pointer from then on. webParts()
 * prefers an entry point linked into the program and otherwise loads the library and looks the
 * entry up by name. The remembered state has no lock, so callers must keep to one thread.
 */
#include "hvcore/WebParts.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QPageSize>

// Defined only where the web parts are linked in; the program itself
// loads them from their library instead.
extern "C" hvcore::WebParts* tavlo_web_parts() __attribute__((weak));

namespace hvcore {

namespace {

// Two fields, because null parts alone cannot tell a failed attempt from one not yet made.
struct Loaded {
    bool tried = false;
    WebParts* parts = nullptr;
};

Loaded& loaded()
{
    static Loaded state;
    return state;
}

WebParts* loadLibrary()
{
    // Kept for the life of the process: the engine cannot be unloaded.
    auto* library = new QLibrary(webPartsLibraryPath());
    // Makes a missing symbol fail in load(), where it is logged, instead of at some later call
    // into the library.
    library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library->load()) {
        platform::logLine(QStringLiteral("Web"),
                          QStringLiteral("The web parts cannot be loaded: %1").arg(library->errorString()));
        return nullptr;
    }
    using Entry = WebParts* (*)();
    const auto entry = reinterpret_cast<Entry>(library->resolve("tavlo_web_parts"));
    if (!entry) {
        platform::logLine(QStringLiteral("Web"), QStringLiteral("%1 has no web parts").arg(library->fileName()));
        return nullptr;
    }
    return entry();
}

} // namespace

QPageLayout PageCapture::paginatedPageLayout(const QSizeF& paperSize, bool landscape, double margin)
{
    // The paper size is given upright and Landscape turns it: 595 by 842 lays out as 842 by 595.
    return QPageLayout(QPageSize(paperSize, QPageSize::Point), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(margin, margin, margin, margin), QPageLayout::Point);
}

// --- live viewers ---
bool LiveWebView::isLoadableURL(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}
// --- end of live viewers ---

QString webPartsLibraryPath()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/tavlo/tavlo-web.so"));
}

WebParts* webParts()
{
    Loaded& state = loaded();
    if (!state.tried) {
        // Set before the attempt, so a failure is not tried again and a nested call while loading
        // gets null instead of starting a second load.
        state.tried = true;
        // The declaration is weak, so its address is null where nothing defines it; calling it
        // without this test would crash.
        state.parts = tavlo_web_parts ? tavlo_web_parts() : loadLibrary();
    }
    return state.parts;
}

bool areWebPartsLoaded()
{
    return loaded().parts != nullptr;
}

} // namespace hvcore
