// A package's table of contents, "Manifest.plist". Oracle: a manifest read
// from the input serializes, and to bytes that read back to a manifest
// serializing to the same bytes; its file table, written into pages, reads
// back with the same files and the same entries refused.
#include "../support/FuzzProcess.h"

#include "tavlocore/package/TXPackageManifest.h"

#include <QSet>
#include <QStringList>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tavlo::fuzz::prepareFuzzProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tavlocore;
    using tavlo::fuzz::fuzzCheck;
    const QString name = QStringLiteral("Fuzz");
    TXError error;
    const std::optional<TXPackageManifest> manifest =
        parseManifest(tavlo::fuzz::fuzzInput(data, size), name, &error);
    if (manifest) {
        canonicalManifestBytes(*manifest);
        const QByteArray first = serializeManifest(*manifest);
        // A manifest that cannot be written makes every save fail.
        fuzzCheck(!first.isEmpty(), "a manifest read cannot be written");
        std::optional<TXPackageManifest> again = parseManifest(first, name, &error);
        fuzzCheck(again.has_value(), "the manifest written from a manifest read cannot be read");
        fuzzCheck(serializeManifest(*again) == first, "the manifest changes in a second round trip");
        // The file table, written into its pages, reads back whole.
        for (int page = 0; page < kTXPackageManifestPageCount; ++page) {
            if (!manifestPageHoldsEntries(*manifest, page))
                continue;
            const QByteArray bytes = serializeManifestPage(*manifest, page);
            fuzzCheck(!bytes.isEmpty(), "a page cannot be written");
            fuzzCheck(parseManifestPage(bytes, page, &*again), "a page written cannot be read");
        }
        fuzzCheck(again->files.names() == manifest->files.names(), "a round trip through the pages changes the files");
        const QStringList refused = manifest->refused.keys();
        const QStringList refusedAgain = again->refused.keys();
        fuzzCheck(QSet<QString>(refusedAgain.begin(), refusedAgain.end()) == QSet<QString>(refused.begin(), refused.end()),
                  "a round trip changes which entries are refused");
    }
    tavlo::fuzz::finishFuzzInput();
    return 0;
}
