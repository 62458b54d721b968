// The update feed as a fetch hands it on: its bytes ("Tavlo1.xml") and its
// detached signature ("Tavlo1.xml.sig"), as a file set (see FileSet.h).
// Oracles: the signature given verifies neither under the compiled-in key
// nor under a key of the target's own, whose signature of the feed (raw or
// as base64 text) verifies only the feed's exact bytes under that key; a
// feed read holds only releases the format allows, a feed refused says why,
// and the newest release after a build is the highest build above it.
#include "../support/FileSet.h"
#include "../support/FuzzProcess.h"

#include "app/updates/SignedFeedFetcher.h"
#include "app/updates/UpdateFeed.h"

#include "support/LocalFeedServer.h"

#include <QRegularExpression>

namespace {

using app::updates::SignedFeedFetcher;
using app::updates::UpdateRelease;
using tavlo::fuzz::fuzzCheck;

const QString kFeed = QStringLiteral("Tavlo1.xml");
const QString kSignature = QStringLiteral("Tavlo1.xml.sig");

const tavlo::test::FeedSigningKey& ownKey()
{
    static const tavlo::test::FeedSigningKey key;
    return key;
}

void checkSignatures(const QByteArray& feed, const QByteArray& signature)
{
    fuzzCheck(!SignedFeedFetcher::verifySignature(feed, signature, SignedFeedFetcher::compiledPublicKey()),
              "a signature from the input verifies under the compiled-in key");
    const QByteArray key = ownKey().publicKey();
    fuzzCheck(!SignedFeedFetcher::verifySignature(feed, signature, key), "a signature from the input verifies");
    const QByteArray own = ownKey().sign(feed);
    fuzzCheck(SignedFeedFetcher::verifySignature(feed, own, key), "a feed's signature does not verify");
    fuzzCheck(SignedFeedFetcher::verifySignature(feed, own.toBase64() + '\n', key),
              "a feed's signature as base64 text does not verify");
    fuzzCheck(!SignedFeedFetcher::verifySignature(feed + '\n', own, key), "a signature verifies a longer feed");
    fuzzCheck(!SignedFeedFetcher::verifySignature(feed, own, SignedFeedFetcher::compiledPublicKey()),
              "a signature verifies under another key");
}

bool isAllowed(const UpdateRelease& release)
{
    static const QRegularExpression version(QStringLiteral("^[0-9A-Za-z][0-9A-Za-z.+-]{0,63}$"));
    const QUrl& notes = release.releaseNotesURL;
    return release.build > 0 && version.match(release.version).hasMatch()
        && (notes.isEmpty() || (notes.scheme() == QLatin1String("https") && !notes.host().isEmpty()));
}

void checkNewest(const QList<UpdateRelease>& releases, qint64 runningBuild, bool includeEarlyAccess)
{
    const std::optional<UpdateRelease> newest =
        app::updates::newestReleaseAfterBuild(releases, runningBuild, includeEarlyAccess);
    qint64 highest = 0;
    for (const UpdateRelease& release : releases) {
        if (release.build > runningBuild && (includeEarlyAccess || !release.earlyAccess))
            highest = std::max(highest, release.build);
    }
    fuzzCheck(newest ? newest->build == highest && (includeEarlyAccess || !newest->earlyAccess) : highest == 0,
              "the newest release after a build is not the highest above it");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tavlo::fuzz::prepareFuzzProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray feed;
    QByteArray signature;
    for (const tavlo::fuzz::FileSetEntry& entry : tavlo::fuzz::readFileSet(tavlo::fuzz::fuzzInput(data, size))) {
        if (entry.path == kFeed)
            feed = entry.data;
        else if (entry.path == kSignature)
            signature = entry.data;
    }
    checkSignatures(feed, signature);

    const app::updates::UpdateFeedReading reading = app::updates::readUpdateFeed(feed);
    fuzzCheck(reading.releases.has_value() == reading.error.isEmpty(), "a feed is refused without a reason, or read with one");
    if (reading.releases) {
        for (const UpdateRelease& release : *reading.releases)
            fuzzCheck(isAllowed(release), "a feed gives a release the format does not allow");
        for (const qint64 build : {qint64(0), qint64(1400), qint64(1500)}) {
            checkNewest(*reading.releases, build, false);
            checkNewest(*reading.releases, build, true);
        }
    }
    tavlo::fuzz::finishFuzzInput();
    return 0;
}
