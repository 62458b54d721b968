#pragma once

#include "canvas/CanvasHost.h"
#include "tavlocore/library/TXAsset.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QMenu;
class QWidget;

namespace project {
class ProjectController;
}

namespace tavlocore {
class TXBaseFigure;
class TXProject;
}

namespace search {

class QuickFindPanel;

// The setting of the pause after typing before the panel searches, seconds.
inline const QString kQuickJumpTypingTimeoutKey = QStringLiteral("Quick Jump Typing Timeout");

// The one Quick Find panel of the application, for the project window that
// opened it last. In jump mode it goes nowhere itself: it hands the chosen
// target to whoever opened it. The field's text is a query over the
// project's organizer items; "id=" with a UUID in URL-safe Base64 finds that
// item or figure.
class QuickFindController : public QObject {
    Q_OBJECT
public:
    using JumpCompletion = canvas::CanvasHost::JumpPanelCompletion;

    static QuickFindController& shared();

    // Puts a non-empty text into the search field and searches at once when
    // there is a text or the project changed.
    static void showPanelForProjectControllerWithQueryText(project::ProjectController* controller,
                                                           const QString& text);
    // Jump mode with the query text (or an empty field), searched at once.
    // The completion comes once: (1, the chosen row's target, the field's
    // text) on Return, with no row the target the text spells when it is a
    // "tavlo://" link, else none; (0, none, "") on Escape or a close. A
    // completion still waiting is cancelled first.
    static void showJumpPanelForProjectControllerWithQueryTextCompletionHandler(project::ProjectController* controller,
                                                                                const QString& text,
                                                                                JumpCompletion completion);

    // The panel of a window whose project closes is put away; a jump it
    // was choosing is cancelled.
    static void projectClosing(project::ProjectController* controller);

    // --- quick find typing menu ---
    // Appends the query-syntax examples (QuickFindTypingMenu.cpp).
    static void addTypingMenuItemsToMenuActionTargetForProject(QMenu* menu, const QString& action, QObject* target,
                                                               const std::shared_ptr<tavlocore::TXProject>& project);
    // --- end of quick find typing menu ---

    QWidget* panel() const;
    QuickFindPanel* quickFindPanel() const;
    QString queryText() const;
    project::ProjectController* projectController() const;
    int searchCount() const { return m_searchCount; }
    bool isJumpMode() const { return m_jumpMode; }

private:
    struct Row {
        QString title;
        tavlocore::TXAssetPointer item;
        std::shared_ptr<tavlocore::TXBaseFigure> figure;
    };

    QuickFindController() = default;
    void ensurePanel();
    void showFor(project::ProjectController* controller, const QString& text);
    void centrePanelOver(project::ProjectController* controller);
    void search();
    void searchAfterTyping();
    void choose();
    void cancel();
    void hidePanel();
    // Hands the answer to the waiting completion, once.
    void finishJump(int code, const std::optional<tavlocore::TXBaseJumpTarget>& target, const QString& text);

    QPointer<QuickFindPanel> m_panel;
    QPointer<QObject> m_controller;
    int m_searchCount = 0;
    bool m_jumpMode = false;
    bool m_searchPending = false;
    JumpCompletion m_completion;
    std::vector<Row> m_rows;
};

} // namespace search
