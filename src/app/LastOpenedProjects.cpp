// The last opened projects of DocumentController: recorded at quit as
// bookmarks under "LastOpenedProjects", reopened at the next launch.
#include "app/DocumentController.h"

#include "hvcore/Alerts.h"
#include "hvcore/FileHelpers.h"
#include "hvcore/PathHelpers.h"
#include "hvcore/Version.h"
#include "platform/Bookmark.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"
#include "platform/WindowController.h"
#include "project/ProjectDocument.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

namespace app {

namespace {

const QString kLastOpenedProjectsKey = QStringLiteral("LastOpenedProjects");
const char* const kLegacyLastOpenedProjectsFormat = "LastOpenedProjects %1";
// The numbered keys run from "LastOpenedProjects 1" to "LastOpenedProjects 27".
constexpr int kLegacyLastOpenedProjectsCount = 27;
const QString kRemoveOldLastOpenedProjectsKey = QStringLiteral("Remove Old LastOpenedProjects");
const QString kQuitAlwaysKeepsWindowsKey = QStringLiteral("NSQuitAlwaysKeepsWindows");
const QString kFullScreenKey = QStringLiteral("Full Screen");

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

QString legacyKey(int number)
{
    return QString::fromLatin1(kLegacyLastOpenedProjectsFormat).arg(number);
}

void toggleFullScreen(QWidget* window)
{
    if (window->isFullScreen())
        window->showNormal();
    else
        window->showFullScreen();
}

} // namespace

// Rewrites the whole list from the documents open now, in their order, so a project that has
// closed drops out at the next call. With nothing to record, an empty list is stored.
void DocumentController::recordCurrentlyOpenedProjects()
{
    QSet<QString> recorded;
    QVariantList bookmarks;
    for (project::ProjectDocument* document : nonRepositoryDocuments()) {
        const QString path = document->currentFilePath();
        // An empty untitled project is thrown away when it closes.
        if (path.isEmpty() || isRepositoryFile(path) || recorded.contains(path) || document->isPristineUntitled())
            continue;
        const QByteArray bookmark = platform::bookmarkDataForPath(path);
        // A path without a bookmark isn't marked as recorded, so another document with the same
        // path gets its own try.
        if (bookmark.isEmpty())
            continue;
        recorded.insert(path);
        bookmarks.append(bookmark);
    }
    defaults().setObjectForKey(bookmarks, kLastOpenedProjectsKey);
    // Comes after the new list is stored, so the numbered keys go only once their replacement is
    // in place.
    cleanupOldLastOpenedProjects();
}

void DocumentController::openProjectsChanged()
{
    // While the application terminates or the repositories close, the stored list stays as it is;
    // otherwise documents closing one after another would whittle it down.
    if (m_tracksOpenProjects && !m_terminating && !m_closingRepositories)
        recordCurrentlyOpenedProjects();
}

void DocumentController::documentsChanged()
{
    openProjectsChanged();
}

void DocumentController::cleanupOldLastOpenedProjects()
{
    // A missing key counts as true, so the numbered keys are removed unless the setting is
    // explicitly false.
    if (!defaults().boolForKeyWithDefault(kRemoveOldLastOpenedProjectsKey, true))
        return;
    for (int number = kLegacyLastOpenedProjectsCount; number >= 1; --number)
        defaults().removeObjectForKey(legacyKey(number));
}

// Resolves each stored bookmark to a path, renews the stale ones, skips what shouldn't open again
// and hands the rest to the normal open. A bookmark that can't be resolved is logged and passed
// over, without an alert. If nothing was opened, a blank project may be created at the end.
void DocumentController::openLastOpenedDocuments()
{
    // Until the launch has reopened the list, a change (the repositories
    // opening) must not overwrite it.
    struct StartTracking {
        DocumentController* controller;
        // Runs on each way out, the early return included, so tracking starts even when nothing is
        // reopened. As the first local declared it is destroyed last, after the renewed bookmarks
        // have been written.
        ~StartTracking()
        {
            // Must be set first: openProjectsChanged() does nothing while it is false.
            controller->m_tracksOpenProjects = true;
            controller->openProjectsChanged();
        }
    } startTracking{this};
    // Any of these, such as Shift held down, also skips the blank project at the end of the
    // method.
    if (defaults().boolForKey(kQuitAlwaysKeepsWindowsKey)
        || !defaults().boolForKey(tavlocore::kTXPreferencesGeneralOpenPreviousProject)
        || currentModifierFlags().testFlag(Qt::ShiftModifier))
        return;

    QVariant stored = defaults().objectForKey(kLastOpenedProjectsKey);
    // Just major version 27 falls back to the numbered keys, trying 27 before 26. If neither holds
    // a value, the list below is empty and the loop doesn't run.
    if (!stored.isValid() && hvcore::majorVersion() == 27) {
        stored = defaults().objectForKey(legacyKey(27));
        if (!stored.isValid())
            stored = defaults().objectForKey(legacyKey(26));
    }
    const QVariantList bookmarks = stored.toList();
    // Stays unset until a bookmark is renewed, so an unchanged list isn't written back.
    std::optional<QVariantList> refreshed;
    QList<QUrl> opened;

    for (const QVariant& value : bookmarks) {
        const QByteArray bookmark = value.toByteArray();
        bool stale = false;
        QString error;
        const QString path = platform::resolveBookmarkData(bookmark, &stale, &error);
        if (path.isEmpty()) {
            platform::logLine(QString(),
                              QStringLiteral("Unable to resolve bookmark to last opened document: %1").arg(error));
            continue;
        }
        // A stale bookmark has still given a path, so the project can open; the bookmark is
        // renewed so that it keeps resolving. Access is held just while the new one is made.
        if (stale) {
            platform::startAccessingSecurityScopedResource(path);
            const QByteArray fresh = platform::bookmarkDataForPath(path);
            platform::stopAccessingSecurityScopedResource(path);
            if (!fresh.isEmpty()) {
                if (!refreshed)
                    refreshed = bookmarks;
                // The old bookmark is replaced where it stands, which keeps the order and leaves
                // unresolved entries in the list: A, B, C with B stale becomes A, new B, C.
                const qsizetype index = refreshed->indexOf(QVariant(bookmark));
                if (index >= 0)
                    (*refreshed)[index] = fresh;
            }
        }
        const QUrl url = QUrl::fromLocalFile(path);
        // Skips a project that was already reopened or is open now, one that is gone or in the
        // trash, and repository files. A bookmark renewed above stays renewed even if its project
        // is skipped here.
        if (reopenedDocumentURLs().contains(url) || !hvcore::fileExistsAtURL(url) || hvcore::isFileURLInTrash(url)
            || isRepositoryFile(path) || documentForURL(url))
            continue;
        // Counts attempts, not successes: a project that fails to open still keeps the blank
        // project away.
        opened.append(url);
        platform::startAccessingSecurityScopedResource(path);
        // The handler may run after the controller is gone, hence the guarded pointer; the path is
        // captured by value, so the access can be ended even then.
        QPointer<DocumentController> self(this);
        openDocumentWithContentsOfURLDisplayCompletionHandler(
            url, true, [self, path](platform::Document* document, bool, const platform::Error& openError) {
                // A cancelled open was the user's answer, or was told already.
                const bool cancelled = openError.domain == platform::kCocoaErrorDomain
                                       && openError.code == platform::kUserCancelledError;
                if (openError && !cancelled) {
                    const QString shownPath = hvcore::stringByAbbreviatingWithTildeInPath(path);
                    hvcore::HVRunWarningAlert(
                        platform::localizedString("Error Opening Project"),
                        platform::localizedString(
                            "Tavlo was unable to open previously opened project at location %1 (%2)")
                            .arg(shownPath, openError.localizedDescription));
                    platform::logLine(QString(),
                                      QStringLiteral("Unable to open previously opened project at location %1 (%2).")
                                          .arg(shownPath, openError.localizedDescription));
                }
                // Ends the access started before the open. It stands ahead of the returns below so
                // that failed and cancelled opens reach it too.
                platform::stopAccessingSecurityScopedResource(path);
                if (!self || !document || !defaults().boolForKey(kFullScreenKey))
                    return;
                const QList<platform::WindowController*> controllers = document->windowControllers();
                QWidget* window = controllers.isEmpty() ? nullptr : controllers.first()->window();
                if (!window)
                    return;
                // Put off to the run loop, so the window changes its state after this handler has
                // returned and not in the middle of the open.
                platform::RunLoop::main().performAfterDelay(window, QStringLiteral("toggleFullScreen"), 0.0,
                                                            [window] { toggleFullScreen(window); });
            });
    }

    if (refreshed)
        defaults().setObjectForKey(*refreshed, kLastOpenedProjectsKey);

    if (opened.isEmpty() && reopenedDocumentURLs().isEmpty() && !atLeastOneVisibleDocumentWindow()
        && !m_launchNamesProjects && defaults().boolForKey(tavlocore::kTXPreferencesGeneralOpenUntitled))
        newDocumentWithBlankIdeaSpace(nullptr);
}

} // namespace app
