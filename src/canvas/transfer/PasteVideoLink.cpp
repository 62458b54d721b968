/*
 * Decides whether a link to a video becomes an embedded player, and has the view make it.
 * pasteVideoLinkFromPasteboard() takes the URL from the pasteboard's text and passes it to
 * insertVideoLinkWithURL(), which finds the matching service, gets the user's choice from
 * choiceForService() and calls that service's insert method. The result tells the caller whether
 * to stop or to go on with the link itself.
 */
#include "canvas/transfer/PasteVideoLink.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/transfer/WebEmbedURLs.h"

#include "controls/text/SmartURL.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"

#include <QMimeData>

namespace canvas {

namespace {

// Holds what differs between the services: the defaults key of the remembered answer, the alert's
// texts and the view method that makes the player. A further service needs such an entry and its
// own URL test in insertVideoLinkWithURL().
struct VideoService {
    const char* autoEmbedKey;
    const char* title;
    const char* message;
    bool (IdeaSpaceView::*insert)(const QUrl&);
};

const VideoService kVimeo{"Auto Embed Vimeo Movie", "Vimeo Import",
                          "This appears to be a Vimeo video URL. Would you like to insert the URL or embed the movie "
                          "itself?",
                          &IdeaSpaceView::insertVimeoWithURL};
const VideoService kYouTube{"Auto Embed YouTube Movie", "YouTube Import",
                            "This appears to be a YouTube video URL. Would you like to insert the URL or embed the "
                            "movie itself?",
                            &IdeaSpaceView::insertYouTubeWithURL};

enum class Choice {
    Embed,
    InsertURL,
    Cancel,
};

Choice choiceForService(const VideoService& service)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    const QString key = QString::fromLatin1(service.autoEmbedKey);
    // Any negative value, not just the default -1, passes both tests below and leads to the
    // question.
    const qint64 stored = defaults.integerForKeyWithDefault(key, -1);
    if (stored == 0)
        return Choice::InsertURL;
    if (stored > 0)
        return Choice::Embed;
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        platform::localizedString(service.title), platform::localizedString("Embed Movie"),
        platform::localizedString("Insert URL"), platform::localizedString("Cancel"),
        platform::localizedString(service.message));
    alert.setShowsSuppressionButton(true);
    const int answer = alert.runModal();
    // Cancel returns before the suppression button is read, so a cancelled question is never
    // remembered.
    if (answer == platform::AlertThirdButtonReturn)
        return Choice::Cancel;
    const bool embed = answer == platform::AlertFirstButtonReturn;
    // The answer is stored as a bool but read back as an integer above, which relies on false
    // reading as 0 and true as a positive number.
    if (alert.suppressionButtonState())
        defaults.setBoolForKey(embed, key);
    return embed ? Choice::Embed : Choice::InsertURL;
}

} // namespace

VideoLinkPaste pasteVideoLinkFromPasteboard(IdeaSpaceView& view, const QMimeData& pasteboard)
{
    if (!pasteboard.hasText())
        return VideoLinkPaste::NotEmbedded;
    const QString text = pasteboard.text();
    // This prefix covers http and https alike; which service the address belongs to is settled
    // later.
    if (!text.startsWith(QLatin1String("http")))
        return VideoLinkPaste::NotEmbedded;
    return insertVideoLinkWithURL(view, controls::smartURLWithString(text));
}

VideoLinkPaste insertVideoLinkWithURL(IdeaSpaceView& view, const QUrl& url)
{
    const VideoService* service = isVimeoURL(url) ? &kVimeo : isYouTubeURL(url) ? &kYouTube : nullptr;
    if (!service)
        return VideoLinkPaste::NotEmbedded;
    switch (choiceForService(*service)) {
    case Choice::Cancel: return VideoLinkPaste::Cancelled;
    case Choice::InsertURL: return VideoLinkPaste::NotEmbedded;
    case Choice::Embed: break;
    }
    // When the view cannot make the player, the link counts as not embedded, so the caller can
    // still paste it in another form.
    return (view.*(service->insert))(url) ? VideoLinkPaste::Embedded : VideoLinkPaste::NotEmbedded;
}

} // namespace canvas
