// Opening a figure: its action, its own jump, then what its asset shows.
#include "canvas/IdeaSpaceView.h"

#include "canvas/commands/FigureOpeningApplications.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/meta/TXBaseAction.h"
#include "tavlocore/project/TXProject.h"

#include "controls/text/CurrentEvent.h"
#include "hvcore/Alerts.h"
#include "hvcore/TextHelpers.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace canvas {

using namespace tavlocore;

namespace {

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// Reads the modifiers of the event now being handled, so two calls during one open can differ if
// events are processed in between.
bool isOptionKeyDown()
{
    return controls::currentEventModifiers().testFlag(Qt::AltModifier);
}

// A link written without a scheme ("example.com/page") gets the preferred one.
QUrl webLinkURL(const QUrl& webURL)
{
    const QString text = webURL.toString(QUrl::FullyEncoded);
    if (text.contains(QLatin1String("://")))
        return webURL;
    return QUrl(QStringLiteral("%1://%2").arg(defaultLinkScheme(), text));
}

QUrl mailLinkURL(const QString& to, const QString& subject)
{
    // Both values are replaced in one call, so a "%2" inside an encoded address such as "a%2Bb" is
    // not taken for the second marker.
    return QUrl::fromEncoded(QStringLiteral("mailto:%1?subject=%2")
                                 .arg(hvcore::percentEncodeQuery(to), hvcore::percentEncodeQuery(subject))
                                 .toLatin1());
}

// Without a host, or with a direction outside 0 to 5, nothing is selected; the action still counts
// as run.
void performNavigation(CanvasHost* host, int direction)
{
    if (!host)
        return;
    switch (direction) {
    case 0:
        host->selectFirstOrganizerItem();
        break;
    case 1:
        host->selectLastOrganizerItem();
        break;
    case 2:
        host->selectPreviousOrganizerItem();
        break;
    case 3:
        host->selectNextOrganizerItem();
        break;
    case 4:
        host->goBackwardInHistory();
        break;
    case 5:
        host->goForwardInHistory();
        break;
    default:
        break;
    }
}

// Whether the action took the open.
bool runFigureAction(IdeaSpaceView& view, const TXBaseAction& action)
{
    // False sends openFigure on to the figure's own jump and its asset, so a failed link or a jump
    // whose target is gone does not end the open.
    CanvasHost* host = view.host();
    switch (action.type()) {
    // An action of this type takes the open and does nothing, unlike a figure that has no action
    // at all.
    case TXBaseAction::kTypeNone:
        return true;
    case TXBaseAction::kTypeNavigation:
        performNavigation(host, action.direction());
        return true;
    case TXBaseAction::kTypeWeb:
        return openURLOfFigure(view, webLinkURL(action.webURL()));
    case TXBaseAction::kTypeEmail:
        return host && host->openOutsideURL(mailLinkURL(action.emailTo(), action.emailSubject()));
    case TXBaseAction::kTypeFile:
        return openURLOfFigure(view, action.fileURL());
    case TXBaseAction::kTypeJump: {
        const auto project = view.project();
        const auto target = project ? project->jumpTargetForJumpUUID(action.jumpTargetUUID()) : std::nullopt;
        if (!target)
            return false;
        view.openJumpTarget(*target);
        return true;
    }
    case TXBaseAction::kTypeAppleScript:
        // A script stored in a project may come from anyone, so none runs:
        // the answer is the one a sandboxed application gives.
        hvcore::HVRunWarningAlert(platform::localizedString("AppleScript Error"),
                                  platform::localizedString("An uknown error occurred in the AppleScript code."));
        // After the alert the figure still opens as if it had no action.
        return false;
    default:
        return false;
    }
}

QUrl fileURLOfPath(const QString& path)
{
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

} // namespace

QString defaultLinkScheme()
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*$"));
    const QString chosen = defaults().stringForKeyWithDefault(kDefaultLinkSchemeKey, QString()).trimmed();
    return scheme.match(chosen).hasMatch() ? chosen : QStringLiteral("https");
}

// Tries one way of opening after another and stops at the first that succeeds, so the order of the
// steps decides what a figure with several of them does. False means that nothing took the open.
bool IdeaSpaceView::openFigure(const std::shared_ptr<TXBaseFigure>& figure, const TXEvent& event)
{
    if (!figure)
        return false;
    // Kept for the text figure branch, so that the equation, action and jump steps run in between
    // cannot change it.
    const bool optionOnEntry = isOptionKeyDown();
    if (m_host && m_host->isRecordingFigure(figure))
        return false;
    if (openEquationFigureOfSelection())
        return true;

    if (const auto action = figure->figureAction(); action && runFigureAction(*this, *action))
        return true;
    const auto currentProject = project();
    const auto ownJump = currentProject && !figure->jumpUUID().isEmpty()
                             ? currentProject->jumpTargetForJumpUUID(figure->jumpUUID())
                             : std::nullopt;
    if (ownJump) {
        openJumpTarget(*ownJump);
        return true;
    }

    const auto assetFigure = std::dynamic_pointer_cast<TXAssetFigure>(figure);
    // A figure without an asset has nothing to play, view or open outside, so editing is what
    // remains.
    if (!assetFigure)
        return startEditingFigureWithEvent(figure, event);
    const auto asset = assetFigure->previewAsset();
    // Used as a plain file path despite the call's name; it stays empty without an asset.
    const QString assetPath = asset ? asset->fileURL() : QString();

    if (assetFigure->isDisplayingAsTextFigure()) {
        if (optionOnEntry && assetFigure->isFileBackedTextFigure()) {
            const QUrl link = notesVaultLinkForPath(assetPath);
            // The file itself is opened when there is no vault link or the host could not open it.
            // The open counts as taken either way, so Option does not start editing.
            if (m_host && (link.isEmpty() || !m_host->openApplicationLink(link)))
                m_host->openOutsideURL(fileURLOfPath(assetPath));
            return true;
        }
        // If editing does not start, the figure is treated below like any other asset.
        if (startEditingFigureWithEvent(figure, event))
            return true;
    }

    // Playing or viewing in place: never inside a group, a PDF only when
    // asked for; Option turns the choice round.
    const bool isPDF = QFileInfo(assetPath).suffix().toLower() == QLatin1String("pdf");
    // A PDF outside a group gives false unless its setting is on, and Option makes that true. An
    // image outside a group gives true, and Option sends it outside.
    bool inPlace = figure->containingGroupRecursively(true)
                       ? false
                       : (!isPDF || defaults().boolForKeyWithDefault(kDoubleClickInlinePDFAnnotationsKey, false));
    if (isOptionKeyDown())
        inPlace = !inPlace;
    // Playing is tried before viewing; when neither starts, the asset goes on to be opened by its
    // URL.
    if (inPlace && ((m_host && m_host->startPlayingMediaFigure(figure)) || startViewingFigure(figure)))
        return true;

    QUrl url;
    // A web archive prefers its stored file to its address, the reverse of the other assets below.
    // Being tested first, it also skips the alias repair.
    if (asset && asset->type() == kTXAssetTypeFigureWebArchive) {
        url = !assetPath.isEmpty() ? fileURLOfPath(assetPath) : asset->URL();
    } else if (asset && asset->needsUserAssistanceToResolve()) {
        if (m_host)
            m_host->fixBrokenAssetAliases({asset});
        // Taken even without a host, so a figure whose file is not found does not fall through to
        // editing.
        return true;
    } else if (asset) {
        url = !asset->URL().isEmpty() ? asset->URL() : fileURLOfPath(assetPath);
    }
    // The URL is filled only in branches where the asset exists, so a non-empty one allows the
    // dereference.
    if (!url.isEmpty() && openAssetURL(*this, url, *asset))
        return true;
    return startEditingFigureWithEvent(figure, event);
}

} // namespace canvas
