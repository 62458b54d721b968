/*
 * Builds the menu entries for what points at the selected figure, what it refers to, and what the
 * clipboard could add as a reference. One method does the building, in two shapes: at index 0 the
 * entries stand directly in the menu, while further down they are gathered into submenus. It asks
 * the project and the figure for targets, turns them into rows and places them through an
 * insertion point that keeps count. The items send named actions to the view. The pop-up calls the
 * same method with a fresh menu at index 0 and shows it only if there is something to choose.
 */
#include "canvas/IdeaSpaceView.h"

#include "canvas/menus/MenuBuilding.h"
#include "canvas/menus/ReferenceMenuRows.h"
#include "canvas/tools/FlagClick.h"
#include "canvas/transfer/PasteboardLinks.h"
#include "canvas/transfer/PasteboardURL.h"
#include "tavlocore/meta/TXReferenceTypeManager.h"
#include "tavlocore/project/TXProject.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"

#include <QMenu>
#include <QMimeData>

#include <algorithm>

namespace canvas {

using namespace tavlocore;

namespace {

// Where the reference entries go: a submenu of their own from its top, or
// the section's menu at its running index, which then moves on with them.
class InsertionPoint {
public:
    // Works on the caller's counter through the pointer, so the counter has to outlive this
    // object.
    InsertionPoint(QMenu* menu, int* runningIndex) : m_menu(menu), m_runningIndex(runningIndex) {}
    // Counts from 0 by itself, which suits a submenu that is still empty, and leaves the caller's
    // index untouched.
    explicit InsertionPoint(QMenu* submenu) : m_menu(submenu) {}

    QMenu* insertSubmenuItem(const QString& title) { return advance(canvas::insertSubmenuItem(m_menu, next(), title)); }
    void insertSeparator() { advance(canvas::insertSeparator(m_menu, next())); }

private:
    int next() const { return m_runningIndex ? *m_runningIndex : m_index; }
    // The argument is evaluated first, so the item goes in at the old index and the counter moves
    // afterwards: at 4 the item lands on 4 and the next one on 5. The conditional yields the
    // counter itself, not a copy, so the increment reaches whichever one is in use.
    template <typename Inserted>
    Inserted advance(Inserted inserted)
    {
        ++(m_runningIndex ? *m_runningIndex : m_index);
        return inserted;
    }

    QMenu* m_menu;
    int* m_runningIndex = nullptr;
    int m_index = 0;
};

void insertBacklinkRow(QMenu* menu, int index, const QVariantMap& row, QObject* target)
{
    insertItem(menu, index, row.value(kReferenceRowTitleKey).toString(), QStringLiteral("openJumpTargetFrom:"), target,
               0, row.value(kReferenceRowJumpTargetKey));
}

// The clipboard entry's title: a copied item wins over a link; none when
// the pasteboard offers neither.
QString clipboardEntryTitle(const QMimeData* pasteboard)
{
    if (!pasteboard)
        return {};
    if (jumpTargetOnPasteboard(*pasteboard))
        return platform::localizedString("Add Reference to Copied Item As Type");
    if (!extractURLCheckWebArchiveCheckString(*pasteboard, false, true).isEmpty())
        return platform::localizedString("Add Link Reference As Type");
    return {};
}

} // namespace

// Answers the index after the last item added to this menu, or the given index when there is no
// menu, selection or project. Items inside submenus do not count towards it.
int IdeaSpaceView::insertBacklinksAndReferencesToMenuAtIndex(QMenu* menu, int index)
{
    const TXFigureList selection = selectedFigures();
    const auto project = this->project();
    if (!menu || selection.empty() || !project)
        return index;
    // Backlinks and references are gathered for a single figure only. With several selected the
    // lists stay empty, and of the entries only the clipboard's can appear.
    const std::shared_ptr<TXBaseFigure> figure = selection.size() == 1 ? selection.front() : nullptr;
    const QList<TXBaseJumpTarget> backlinks = figure ? project->jumpTargetsToUUID(figure->uuid())
                                                     : QList<TXBaseJumpTarget>();
    const QList<QPair<TXBaseJumpTarget, QString>> referrers = figure ? project->referrersToUUID(figure->uuid())
                                                                     : QList<QPair<TXBaseJumpTarget, QString>>();
    const QList<TXReference> references = figure ? figure->references() : QList<TXReference>();
    // Counted before resolving: what can no longer be found still shapes the menu.
    const bool hasReferrers = !referrers.isEmpty();
    const bool hasReferences = !references.isEmpty();

    int running = index;
    if (!backlinks.isEmpty()) {
        const QList<QVariantMap> rows = backlinkRows(*project, backlinks);
        // With nothing but backlinks at the top of a menu, a submenu would be a needless step, so
        // the rows follow a title item directly. Three rows take indexes 1 to 3 and the separator
        // 4.
        if (index == 0 && !hasReferrers && !hasReferences) {
            insertItem(menu, 0, platform::localizedString("Backlinks"), QString());
            running = 1;
            for (const QVariantMap& row : rows)
                insertBacklinkRow(menu, running++, row, this);
            insertSeparator(menu, running++);
        } else {
            QMenu* submenu = insertSubmenuItem(menu, index, platform::localizedString("Backlinks"));
            for (int row = 0; row < rows.size(); ++row)
                insertBacklinkRow(submenu, row, rows.at(row), this);
            running = index + 1;
        }
    }

    // An index other than 0 means that other items come first, so the reference entries are tucked
    // into one submenu of their own.
    const bool ownSubmenu = (hasReferrers || hasReferences) && index != 0;
    // With a submenu of its own, the running index moves on once, for that submenu, and later
    // entries move only the inner count. Otherwise the point shares the running index, which keeps
    // the returned value right in both cases.
    InsertionPoint point = ownSubmenu
                               ? InsertionPoint(insertSubmenuItem(menu, running++, platform::localizedString("References")))
                               : InsertionPoint(menu, &running);

    const QList<QVariantMap> referenceList = hasReferences ? referenceRows(*project, references) : QList<QVariantMap>();
    if (!referenceList.isEmpty())
        appendGroupedReferenceRows(point.insertSubmenuItem(platform::localizedString("Reference To")), referenceList,
                                   QStringLiteral("openJumpTargetFrom:"), this, false);
    if (hasReferrers) {
        const QList<QVariantMap> referrerList = referrerRows(*project, referrers);
        if (!referrerList.isEmpty())
            appendGroupedReferenceRows(point.insertSubmenuItem(platform::localizedString("Reference Backlinks")),
                                       referrerList, QStringLiteral("openJumpTargetFrom:"), this, false);
    }
    if (index == 0 || ownSubmenu)
        point.insertSeparator();

    const QString clipboardTitle = clipboardEntryTitle(generalPasteboardContents());
    if (!clipboardTitle.isEmpty()) {
        QMenu* types = point.insertSubmenuItem(clipboardTitle);
        if (const TXReferenceTypeManager* manager = project->referenceTypeManager()) {
            for (const TXReferenceType& type : manager->referenceTypesWithScopeOnlyVisible(0, true))
                appendItem(types, type.name(), QStringLiteral("addReferenceFromClipboard:"), this, 0, type.uuid())
                    ->setIcon(referenceTypeDot(type.color()));
        }
    }

    // Asks whether the figure has references, not whether rows were found for them. Even if none
    // of them can be resolved, "Remove All References" is still offered.
    if (hasReferences) {
        QMenu* removal = point.insertSubmenuItem(platform::localizedString("Remove Reference"));
        appendGroupedReferenceRows(removal, referenceList, QStringLiteral("removeReference:"), this, true);
        appendSeparator(removal);
        appendItem(removal, platform::localizedString("Remove All References"), QStringLiteral("removeAllReferences:"),
                   this);
    }
    return running;
}

void IdeaSpaceView::showReferencesPopUpForSelectedFigureWithEvent(const TXEvent& event)
{
    auto* menu = new QMenu(this);
    insertBacklinksAndReferencesToMenuAtIndex(menu, 0);
    // Separators alone are nothing to choose from.
    const QList<QAction*> entries = menu->actions();
    // Also true for an empty list, which covers the case where the call above added nothing.
    if (std::none_of(entries.cbegin(), entries.cend(), [](const QAction* entry) { return !entry->isSeparator(); })) {
        // The view is the menu's parent and would otherwise keep it until the view itself goes.
        delete menu;
        return;
    }
    popUpFlagMenu(this, menu, event);
}

} // namespace canvas
