/*
 * Runs one shared search panel for two uses: a plain quick find, and a jump that hands a target to
 * a completion handler. Typing schedules search(), which fills m_rows and shows their titles;
 * choose() then turns the selected row, or a typed link, into the target. Every way out of a jump
 * goes through finishJump, which calls the handler at most once. The panel, the rows, the mode and
 * the searched project are shared, so opening the panel again ends a jump still under way.
 */
#include "search/QuickFindController.h"

#include "search/QuickFindPanel.h"

#include "hvcore/TextHelpers.h"
#include "platform/Localization.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"
#include "project/ProjectController.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/query/TXQuery.h"

#include <QLineEdit>

namespace search {

using tavlocore::TXBaseJumpTarget;

namespace {

const QString kSearchSelector = QStringLiteral("search");
constexpr char kJumpPlaceholder[] = "Enter query or paste figure to find local jump target";

} // namespace

QuickFindController& QuickFindController::shared()
{
    // Created on first use and never deleted, so no destructor runs for it when the program exits.
    static QuickFindController* controller = new QuickFindController;
    return *controller;
}

void QuickFindController::showPanelForProjectControllerWithQueryText(project::ProjectController* controller,
                                                                     const QString& text)
{
    QuickFindController& self = shared();
    self.finishJump(0, std::nullopt, QString());
    self.m_jumpMode = false;
    self.showFor(controller, text);
}

void QuickFindController::showJumpPanelForProjectControllerWithQueryTextCompletionHandler(
    project::ProjectController* controller, const QString& text, JumpCompletion completion)
{
    QuickFindController& self = shared();
    // The earlier jump must end before m_completion is replaced, or its handler would never hear
    // that it was cancelled.
    self.finishJump(0, std::nullopt, QString());
    self.m_jumpMode = true;
    self.m_completion = std::move(completion);
    self.ensurePanel();
    // The text is set here even when empty, because showFor leaves the field alone for an empty
    // one and an old query would remain.
    self.m_panel->setText(text);
    self.m_controller = controller;
    self.showFor(controller, QString());
    self.search();
}

void QuickFindController::projectClosing(project::ProjectController* controller)
{
    QuickFindController& self = shared();
    if (!controller || self.m_controller.data() != static_cast<QObject*>(controller))
        return;
    // cancel() comes before the controller is forgotten, since hidePanel still needs it to
    // activate the project's window.
    self.cancel();
    self.m_controller = nullptr;
    // The rows refer to items and figures of the closing project, so they go together with the
    // titles on show.
    self.m_rows.clear();
    if (self.m_panel)
        self.m_panel->setResultTitles({});
}

void QuickFindController::ensurePanel()
{
    if (m_panel)
        return;
    m_panel = new QuickFindPanel;
    // Closing the panel deletes it, while hidePanel only hides it and so keeps the query for the
    // next time.
    m_panel->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_panel, &QuickFindPanel::textEdited, this, [this] { searchAfterTyping(); });
    connect(m_panel, &QuickFindPanel::chosen, this, [this] { choose(); });
    connect(m_panel, &QuickFindPanel::cancelled, this, [this] { cancel(); });
}

void QuickFindController::showFor(project::ProjectController* controller, const QString& text)
{
    ensurePanel();
    m_panel->setPlaceholderText(m_jumpMode ? platform::localizedString(kJumpPlaceholder) : QString());
    // This comparison has to precede the assignment below. Showing the panel again for the same
    // project without new text counts no search.
    const bool projectChanged = m_controller.data() != static_cast<QObject*>(controller);
    m_controller = controller;
    if (!text.isEmpty())
        m_panel->setText(text);
    if (!text.isEmpty() || projectChanged)
        ++m_searchCount;
    centrePanelOver(controller);
    m_panel->show();
    m_panel->raise();
    m_panel->activateWindow();
    m_panel->searchField()->setFocus(Qt::OtherFocusReason);
}

// Over the window it searches, so the user's eye need not leave it.
void QuickFindController::centrePanelOver(project::ProjectController* controller)
{
    const QWidget* window = controller ? controller->window() : nullptr;
    if (!window || !window->isVisible())
        return;
    // move() places a window by its frame, so the frame is centred rather than the content.
    QRect frame = m_panel->frameGeometry();
    frame.moveCenter(window->frameGeometry().center());
    m_panel->move(frame.topLeft());
}

QWidget* QuickFindController::panel() const
{
    return m_panel;
}

QuickFindPanel* QuickFindController::quickFindPanel() const
{
    return m_panel;
}

QString QuickFindController::queryText() const
{
    return m_panel ? m_panel->text() : QString();
}

project::ProjectController* QuickFindController::projectController() const
{
    return qobject_cast<project::ProjectController*>(m_controller.data());
}

void QuickFindController::searchAfterTyping()
{
    const double timeout =
        platform::UserDefaults::standardUserDefaults().doubleForKeyWithDefault(kQuickJumpTypingTimeoutKey, 0.1);
    // Lets choose() know that the rows may lag behind the text. A negative timeout counts as 0.
    m_searchPending = true;
    platform::RunLoop::main().cancelAndPerformSelector(this, kSearchSelector, qMax(0.0, timeout), [this] { search(); });
}

void QuickFindController::search()
{
    // search() is also called directly, so a delayed call still waiting is dropped; it would only
    // rebuild the rows later.
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTarget(this);
    m_searchPending = false;
    m_rows.clear();
    project::ProjectController* controller = projectController();
    const auto project = controller ? controller->project() : nullptr;
    const QString text = queryText().trimmed();
    if (project && !text.isEmpty() && !text.startsWith(QLatin1String("tavlo://"), Qt::CaseInsensitive)) {
        // After "id=" comes a UUID in URL-safe Base64. Organizer items are tried first, then
        // figures; text that decodes to nothing finds neither.
        if (text.startsWith(QLatin1String("id="))) {
            const QString uuid = hvcore::decodeUUIDFromURLSafeBase64(text.mid(3));
            const auto library = project->assetLibrary();
            const tavlocore::TXAssetPointer item = library && !uuid.isEmpty() ? library->assetWithUUID(uuid) : nullptr;
            // A row holds either an item or a figure, never both. choose() relies on this: without
            // an item it dereferences the figure.
            if (item && item->isTypeOfOrganizerItem())
                m_rows.push_back(Row{item->title(), item, nullptr});
            else if (const auto figure = uuid.isEmpty() ? nullptr : project->findFigureWithUUID(uuid))
                m_rows.push_back(Row{project->appropriateTitleForJumpTarget(TXBaseJumpTarget::jumpTargetWithFigure(*figure)),
                                     nullptr, figure});
        } else if (const auto query = tavlocore::TXQuery::queryProject(project);
                   query && query->findOrganizerAssetsWithQuery(text)) {
            for (const tavlocore::TXAssetPointer& item : query->resultingItems())
                m_rows.push_back(Row{item->title(), item, nullptr});
        }
    }
    // Titles keep the order of m_rows, since the panel's selected index is used directly on the
    // rows. With no rows, the empty list clears old results.
    QStringList titles;
    for (const Row& row : m_rows)
        titles.append(row.title);
    if (m_panel)
        m_panel->setResultTitles(titles);
}

void QuickFindController::choose()
{
    if (!m_jumpMode) {
        // Going to the chosen result belongs to Quick Find's own search;
        // the field keeps its text for it.
        return;
    }
    // A search still waiting for the typing to pause runs first.
    if (m_searchPending)
        search();
    const QString text = queryText();
    std::optional<TXBaseJumpTarget> target;
    const int row = m_panel ? m_panel->selectedRow() : -1;
    // No panel or no selection gives -1, which falls through to reading the text as a link.
    if (row >= 0 && row < int(m_rows.size())) {
        const Row& chosen = m_rows.at(std::size_t(row));
        target = chosen.item ? TXBaseJumpTarget::jumpTargetWithOrganizerItemAsset(*chosen.item)
                             : TXBaseJumpTarget::jumpTargetWithFigure(*chosen.figure);
        // A figure's target drops its organizer item, so it refers to the figure alone.
        if (!chosen.item)
            target->setOrganizerItemAssetUUID(QString());
        target->clearProject();
        target->setTitle(chosen.title);
    } else if (text.startsWith(QLatin1String("tavlo://"), Qt::CaseInsensitive)) {
        target = TXBaseJumpTarget::jumpTargetFromHyperlink(QUrl(text.trimmed()));
        project::ProjectController* controller = projectController();
        const auto project = controller ? controller->project() : nullptr;
        // A title the link already carries is kept. Only an untitled link into the open project
        // gets one, as the title is looked up in that project.
        if (target && target->title().isEmpty() && project
            && target->isJumpWithinProjectIdentifiedBy(project->uuid(), project->location()))
            target->setTitle(project->appropriateTitleForJumpTarget(*target));
    }
    // The panel is hidden before the handler runs, so a handler that opens it again does not have
    // it hidden afterwards. The code is 1 even when there is no target; the handler then gets just
    // the text as typed.
    hidePanel();
    finishJump(1, target, text);
}

void QuickFindController::cancel()
{
    hidePanel();
    // In plain quick find no handler is stored, so this does nothing.
    finishJump(0, std::nullopt, QString());
}

void QuickFindController::hidePanel()
{
    // Leaving early for a hidden panel also keeps a project that closes later from pulling its
    // window to the front.
    if (!m_panel || !m_panel->isVisible())
        return;
    m_panel->hide();
    // The window that asked gets the keys back where it had them.
    project::ProjectController* controller = projectController();
    if (QWidget* window = controller ? controller->window() : nullptr)
        window->activateWindow();
}

void QuickFindController::finishJump(int code, const std::optional<TXBaseJumpTarget>& target, const QString& text)
{
    if (!m_completion)
        return;
    // The handler is taken out and the mode reset before the call, because the handler may start
    // another jump. Resetting afterwards would wipe the new jump's state. The explicit null is
    // needed since a moved-from std::function may still hold something.
    JumpCompletion completion = std::move(m_completion);
    m_completion = nullptr;
    m_jumpMode = false;
    completion(code, target, text);
}

} // namespace search
