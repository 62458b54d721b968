// The References page's commands: a reference from the clipboard added to
// every selected figure, the selected row's type or link changed, rows
// deleted and a row's target opened. Each change is one named undo step.
#include "inspector/meta/FigureMetaPopoverController.h"

#include "inspector/InspectorModuleController.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/transfer/PasteboardLinks.h"
#include "controls/text/SmartURL.h"
#include "hvcore/Alerts.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/Pasteboard.h"
#include "platform/UndoStep.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"

#include <QKeySequence>
#include <QMimeData>

#include <algorithm>

namespace inspector {

using namespace tavlocore;

namespace {

// The characters a URL's query keeps as they are.
const QByteArray kURLQueryAllowedCharacters = QByteArrayLiteral("!$&'()*+,-./:;=?@_~");

const QMimeData* clipboardContents()
{
    return platform::Pasteboard::generalPasteboard().contents();
}

// Replaces the figure's first matching reference by one of the new type and
// jump UUID; false when nothing changed (none matched, the same values, or
// a figure that takes no change).
bool replaceReference(TXBaseFigure& figure, ReferenceResolver& resolver, const QString& oldTypeUUID,
                      const TXBaseJumpTarget& oldTarget, const QString& newTypeUUID, const QString& newJumpUUID)
{
    // The lookup goes by type and target, so on a figure with several matches one call replaces
    // just the one the resolver returns. A reference that already has the new type and jump UUID
    // is left in place rather than removed and added again.
    const std::optional<TXReference> old = resolver.referenceOnFigure(figure, oldTypeUUID, oldTarget);
    if (!old || (old->referenceTypeUUID == newTypeUUID && old->jumpUUID == newJumpUUID))
        return false;
    // Neither removeReference nor addReference is asked for a result here, so success is read from
    // the lists. A figure that refuses both calls compares equal and yields false, which keeps
    // updateReference from counting it as changed.
    const QList<TXReference> before = figure.references();
    figure.removeReference(*old);
    figure.addReference(TXReference::referenceOfTypeUUIDToJumpUUID(newTypeUUID, newJumpUUID));
    return figure.references() != before;
}

// Removes every reference of the figure that matches; false when none went.
bool removeMatchingReferences(TXBaseFigure& figure, ReferenceResolver& resolver, const QString& typeUUID,
                              const TXBaseJumpTarget& target)
{
    bool removed = false;
    // The lookup runs afresh after each removal, so duplicates go one at a time: with three
    // matches the body runs three times and the fourth lookup ends the loop.
    while (const std::optional<TXReference> reference = resolver.referenceOnFigure(figure, typeUUID, target)) {
        // The count is taken before each removal so that a refused one can end the loop. Without
        // that check the resolver would keep returning the same reference and the loop would not
        // finish.
        const qsizetype before = figure.references().size();
        figure.removeReference(*reference);
        // A figure that takes no change keeps its references.
        if (figure.references().size() == before)
            break;
        removed = true;
    }
    return removed;
}

} // namespace

// Clipboard

bool FigureMetaPopoverController::clipboardHasReferenceSource() const
{
    const QMimeData* contents = clipboardContents();
    if (!contents)
        return false;
    // For the jump target type only its presence is tested, and nothing is decoded. True therefore
    // doesn't promise that jumpTargetFromClipboardForReference returns a target: it may still stop
    // at the contents, a missing item or a missing figure.
    return platform::pasteboardHasType(*contents, kTXBaseJumpTargetPasteboardType)
        || !canvas::linkOnPasteboard(*contents).isEmpty();
}

// Turns the clipboard into a target that can be registered with the current project. A jump target
// is preferred; failing that, a plain link becomes a URL target titled from the same contents. A
// target inside this project loses its project part and must name an Organizer item and a figure
// that exist, or the user is told and nothing is returned. Other targets pass without these
// checks.
std::optional<TXBaseJumpTarget> FigureMetaPopoverController::jumpTargetFromClipboardForReference()
{
    const TXFigureList selected = figures();
    const std::shared_ptr<TXProject> current = project();
    const QMimeData* contents = clipboardContents();
    if (selected.empty() || !current || !contents)
        return std::nullopt;
    std::optional<TXBaseJumpTarget> target = canvas::jumpTargetOnPasteboard(*contents);
    if (!target) {
        const QUrl link = canvas::linkOnPasteboard(*contents);
        if (link.isEmpty())
            return std::nullopt;
        target = TXBaseJumpTarget::jumpTargetWithURL(link);
        target->setTitle(controls::extractName(contents));
    }
    if (target->isJumpWithinProjectIdentifiedBy(current->uuid(), current->location())) {
        // Kept relative to the project.
        target->clearProject();
        // The library comes from the project of the first selected figure's drawing, and from the
        // popover's project when that figure has no drawing or the drawing no project. Taking
        // front() relies on the check for an empty selection above.
        const std::shared_ptr<TXBaseDrawing> space = selected.front()->drawing();
        const std::shared_ptr<TXProject> spaceProject = space ? space->project() : nullptr;
        const std::shared_ptr<TXAssetLibrary> library = (spaceProject ? spaceProject : current)->assetLibrary();
        const QString itemUUID = target->organizerItemAssetUUID();
        // An empty UUID means the target names no Organizer item, so there is nothing to look up.
        // When it does name one, a missing library counts as not found.
        if (!itemUUID.isEmpty() && (!library || !library->assetWithUUID(itemUUID))) {
            hvcore::HVRunInformationalAlert(
                platform::localizedString("Organizer Item Not Found"),
                platform::localizedString("That Organizer item cannot be found in this project."));
            return std::nullopt;
        }
        // Independent of the item check: a target may name an item, a figure, both or neither, and
        // the first one missing ends the command with its own alert.
        if (!target->figureUUID().isEmpty() && !current->findFigureWithUUID(target->figureUUID())) {
            hvcore::HVRunInformationalAlert(platform::localizedString("Figure Not Found"),
                                            platform::localizedString("That figure cannot be found in this project."));
            return std::nullopt;
        }
    }
    return target;
}

// Reads the link field in two tries: the text as typed, then the text percent-encoded, so that "a
// b" is tried again as "a%20b". The plain try has to come first, because encoding also escapes the
// percent sign and would turn an already encoded "a%20b" into "a%2520b". A missing or blank field
// gives an empty URL, and so does text that fails both tries.
QUrl FigureMetaPopoverController::URLForReferencesLinkField() const
{
    const QString text = m_referencesLinkField ? m_referencesLinkField->stringValue().trimmed() : QString();
    if (text.isEmpty())
        return {};
    if (const QUrl url = controls::smartURLWithString(text); !url.isEmpty())
        return url;
    return controls::smartURLWithString(
        QString::fromLatin1(QUrl::toPercentEncoding(text, kURLQueryAllowedCharacters)));
}

// Commands

void FigureMetaPopoverController::addReferenceFromClipboard(QObject*)
{
    const QString typeUUID = selectedReferenceTypeUUID();
    if (typeUUID.isEmpty())
        return;
    const std::shared_ptr<TXProject> current = project();
    if (!current || current->isReadOnly())
        return;
    const std::optional<TXBaseJumpTarget> target = jumpTargetFromClipboardForReference();
    if (!target)
        return;
    // A reference stores a jump UUID, not the target, so the project has to supply one before any
    // figure is touched. An empty UUID ends the command with nothing changed.
    const QString jumpUUID = current->jumpUUIDForJumpTarget(*target);
    if (jumpUUID.isEmpty())
        return;
    // The target as the project gives it back is what rows compare.
    const TXBaseJumpTarget registered = current->jumpTargetForJumpUUID(jumpUUID).value_or(*target);
    const TXFigureList selected = figures();
    {
        // This step is named when it opens, unlike those of update and delete, which get their
        // names only after something has changed. The block closes the step before the page is
        // refreshed.
        platform::UndoStep step(undoManager(), selected.empty() ? nullptr : "Add Reference");
        ReferenceResolver resolver(*current);
        for (const auto& figure : selected) {
            // A figure that already holds the reference keeps the one it has.
            if (resolver.referenceOnFigure(*figure, typeUUID, registered))
                continue;
            figure->addReference(TXReference::referenceOfTypeUUIDToJumpUUID(typeUUID, jumpUUID));
        }
    }
    // The order matters: the rows are rebuilt first so that the new reference has one to select,
    // and the fields are refreshed last, when the selection is settled.
    refreshReferences();
    selectReferenceRow(typeUUID, registered);
    refreshReferenceFields();
}

// Changes one row's reference on all selected figures. The row's old type and target serve as the
// search key, and the new type and jump UUID as the replacement, so a figure without the old
// reference is left alone. All checks that can refuse the change, including the one for a valid
// link, come before the undo step opens.
void FigureMetaPopoverController::updateReference(QObject*)
{
    const std::shared_ptr<TXProject> current = project();
    if (!m_referencesTable || !current || current->isReadOnly())
        return;
    // One row only: with several the field shows no link of its own.
    const QList<int> rows = m_referencesTable->selectedRows();
    if (rows.size() != 1 || rows.first() < 0 || rows.first() >= m_displayedReferenceItems.size())
        return;
    const QString newTypeUUID = selectedReferenceTypeUUID();
    if (newTypeUUID.isEmpty())
        return;
    // A copy, so that the search key stays the same for the whole loop even if the row list is
    // rebuilt while the figures change.
    const ReferenceItem old = m_displayedReferenceItems.at(rows.first());
    TXBaseJumpTarget newTarget = old.jumpTarget;
    // The link field is read only for a web target that can be edited. For other targets its text
    // is ignored, and just the type can change.
    if (isEditableWebReferenceJumpTarget(old.jumpTarget)) {
        const QUrl url = URLForReferencesLinkField();
        if (url.isEmpty()) {
            hvcore::HVRunWarningAlert(platform::localizedString("Invalid Link"),
                                      platform::localizedString("A valid link is expected for this reference."));
            refreshReferenceFields();
            return;
        }
        // The target is rebuilt only for a different URL. When just the type changes, the old
        // target is kept whole, with whatever it holds besides the URL, such as a title.
        if (url != old.jumpTarget.URL())
            newTarget = TXBaseJumpTarget::jumpTargetWithURL(url);
    }
    const QString newJumpUUID = current->jumpUUIDForJumpTarget(newTarget);
    if (newJumpUUID.isEmpty())
        return;
    // The row is selected again by the target in the form the project returns; newTarget stands in
    // when the project returns none.
    const TXBaseJumpTarget registered = current->jumpTargetForJumpUUID(newJumpUUID).value_or(newTarget);
    bool changed = false;
    {
        platform::UndoStep step(undoManager());
        ReferenceResolver resolver(*current);
        // The call stands left of the || so that it runs for every figure. With changed first, a
        // success on the first of three figures would skip the other two.
        for (const auto& figure : figures())
            changed = replaceReference(*figure, resolver, old.referenceTypeUUID, old.jumpTarget, newTypeUUID,
                                       newJumpUUID)
                || changed;
        // Named while the step is still open, and only if a figure really changed.
        if (changed && undoManager())
            undoManager()->setActionName(platform::localizedString("Update Reference"));
    }
    refreshReferences();
    selectReferenceRow(newTypeUUID, registered);
    refreshReferenceFields();
}

// Asks first and removes after; both halves take the same row list. A project that can't be edited
// stops here, before an alert is shown.
void FigureMetaPopoverController::deleteReference(QObject*)
{
    const std::shared_ptr<TXProject> current = project();
    if (!m_referencesTable || !current || current->isReadOnly())
        return;
    const QList<int> rows = m_referencesTable->selectedRows();
    if (rows.isEmpty())
        return;
    if (referencesTableShouldDeleteRows(rows))
        referencesTableRemoveRows(rows);
}

bool FigureMetaPopoverController::referencesTableShouldDeleteRows(const QList<int>&)
{
    const std::shared_ptr<TXProject> current = project();
    if (!current || current->isReadOnly())
        return false;
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        platform::localizedString("Delete Selected References"), platform::localizedString("Cancel"),
        platform::localizedString("Delete"), QString(),
        platform::localizedString("Are you sure you wish to delete the selected references for the selected figures? "
                                  "You cannot undo this operation."));
    // Cancel is the first button and Escape presses it, while Delete is the second and is marked
    // as destructive. The test below takes any answer other than the first button as consent.
    alert.setKeyEquivalentForButton(platform::AlertFirstButtonReturn, QKeySequence(Qt::Key_Escape));
    alert.setButtonHasDestructiveAction(platform::AlertSecondButtonReturn, true);
    return alert.runModal() != platform::AlertFirstButtonReturn;
}

// Removes the references of the given rows from every selected figure, duplicates included. It
// asks nothing itself: the confirmation belongs to referencesTableShouldDeleteRows, which
// deleteReference calls first. Row numbers outside the list are skipped.
void FigureMetaPopoverController::referencesTableRemoveRows(const QList<int>& rows)
{
    const std::shared_ptr<TXProject> current = project();
    if (!m_referencesTable || !current)
        return;
    // Taken before the refresh below, which rebuilds the rows, so that a neighbouring row can be
    // selected afterwards.
    const QList<int> remembered = m_referencesTable->selectedRows();
    // The rows' references, taken before any of them goes.
    QList<ReferenceItem> doomed;
    for (const int row : rows)
        if (row >= 0 && row < m_displayedReferenceItems.size())
            doomed.append(m_displayedReferenceItems.at(row));
    const TXFigureList selected = figures();
    bool changed = false;
    {
        platform::UndoStep step(undoManager());
        ReferenceResolver resolver(*current);
        // Each item is tried on each figure. A figure without that reference returns false and
        // leaves changed as it was, and the call again stands left of the || so that none is
        // skipped.
        for (const ReferenceItem& item : std::as_const(doomed))
            for (const auto& figure : selected)
                changed = removeMatchingReferences(*figure, resolver, item.referenceTypeUUID, item.jumpTarget)
                    || changed;
        if (changed && undoManager())
            undoManager()->setActionName(platform::localizedString("Delete Reference"));
    }
    refreshReferences();
    const int count = m_referencesTable->numberOfRows();
    if (!remembered.isEmpty() && count > 0) {
        // The highest row selected before is clamped to the rows that are left. With rows 2 and 4
        // of five removed, three remain and min(4, 2) selects row 2, the new last one. The maximum
        // is searched for, so the order of the remembered rows doesn't matter.
        const int last = std::min(*std::max_element(remembered.begin(), remembered.end()), count - 1);
        m_referencesTable->selectRowIndexesByExtendingSelection({last}, false);
    }
    refreshReferenceFields();
}

// Opens the target of the one selected row in the active canvas view, and does nothing when there
// is no such view or when several rows are selected. A read-only project is no obstacle, unlike in
// the editing commands.
void FigureMetaPopoverController::openReferenceLink(QObject*)
{
    if (!m_referencesTable || !m_referencesTable->isEnabled())
        return;
    const QList<int> rows = m_referencesTable->selectedRows();
    if (rows.size() != 1 || rows.first() < 0 || rows.first() >= m_displayedReferenceItems.size())
        return;
    InspectorModuleController* module = inspectorModuleController();
    if (canvas::IdeaSpaceView* canvasView = module ? module->activeIdeaSpaceView() : nullptr)
        canvasView->openJumpTarget(m_displayedReferenceItems.at(rows.first()).jumpTarget);
}

} // namespace inspector
