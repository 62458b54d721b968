/*
 * Records which links the figures of each idea space make within the project, and answers which
 * figures point at a given UUID. Records come from written drawings, from a saved index, or from a
 * drawing read during a question because its record was missing. Drawings already loaded are read
 * directly, and the records serve for the others. A match holds UUIDs alone, so methods that
 * return figures look them up again and keep their drawings in m_heldDrawings until the next
 * question. The project is reached through a weak pointer, and once it is gone or closed the
 * answers are empty.
 */
#include "tavlocore/links/TXLinkIndex.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/meta/TXManagerCodec.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include "platform/Localization.h"

#include <QCborArray>
#include <QRegularExpression>

#include <algorithm>

namespace tavlocore {

using namespace managercodec;

namespace {

const char* const kKeyIdeaSpaces = "ideaSpaces";
// Going over this limit rejects the whole index, while going over the limit per idea space drops
// just that idea space.
constexpr qsizetype kMaximumIdeaSpaces = 1000000;
constexpr qsizetype kMaximumEntriesPerIdeaSpace = 1000000;

// The address of a Markdown link: "[text](address)".
const QRegularExpression& markdownLinkPattern()
{
    // Compiled once and then shared. In "[a](x:y)" it captures "x:y". The address ends at the
    // first closing parenthesis, and one with a space inside does not match at all.
    static const QRegularExpression pattern(QStringLiteral("\\]\\(([^)\\s]+)\\)"));
    return pattern;
}

// Depth first, each figure before its children. This order becomes the order of the entries in a
// record. The pointers are used without a check, so the list must not hold null.
void forEachFigure(const TXFigureList& figures, const std::function<void(const TXBaseFigure&)>& visit)
{
    for (const auto& figure : figures) {
        visit(*figure);
        if (const TXFigureList children = figure->childFigures(); !children.empty())
            forEachFigure(children, visit);
    }
}

// The short way to the synced copies, without looking at jumps, references or text. Its condition
// must match the one in addEntriesOfFigure(), or a loaded drawing would answer differently
// depending on which kinds were asked for.
QList<TXLinkIndexEntry> syncedCopyEntriesOfFigures(const TXFigureList& figures)
{
    QList<TXLinkIndexEntry> entries;
    forEachFigure(figures, [&](const TXBaseFigure& figure) {
        const auto* collection = dynamic_cast<const TXCollectionFigure*>(&figure);
        if (collection && collection->isSyncedCopyDynamicCollection()
            && !collection->syncedCopySourceCollectionUUID().isEmpty())
            entries.append(
                {TXLinkIndexEntry::kKindSyncedCopy, figure.uuid(), collection->syncedCopySourceCollectionUUID(), {}});
    });
    return entries;
}

// A link's kind as saved among the links; synced copies are saved apart.
bool isValidKind(qint64 kind)
{
    return kind >= TXLinkIndexEntry::kKindJump && kind <= TXLinkIndexEntry::kKindReference;
}

} // namespace

// The project is taken weakly, so the index does not keep it alive; methods that need it ask
// project() and check for null.
std::shared_ptr<TXLinkIndex> TXLinkIndex::create(std::weak_ptr<TXProject> project)
{
    return std::make_shared<TXLinkIndex>(std::move(project));
}

QList<TXLinkIndexEntry> TXLinkIndex::entriesOfDrawing(const TXBaseDrawing& drawing) const
{
    return entriesOfFigures(drawing.figures());
}

// Entries of one figure end up next to each other, since each visit appends all of its own before
// the walk moves on. figuresWereWritten() relies on this when it replaces them.
QList<TXLinkIndexEntry> TXLinkIndex::entriesOfFigures(const TXFigureList& figures) const
{
    QList<TXLinkIndexEntry> entries;
    forEachFigure(figures, [&](const TXBaseFigure& figure) { addEntriesOfFigure(figure, &entries); });
    return entries;
}

// Appends the links of this one figure, not those of its children, which lets figuresWereWritten()
// renew single figures. Jumps, actions and references hold a jump UUID that the project resolves,
// while text holds the address itself. With the project gone nothing is appended.
void TXLinkIndex::addEntriesOfFigure(const TXBaseFigure& figure, QList<TXLinkIndexEntry>* list) const
{
    const auto owner = project();
    if (!owner)
        return;
    QList<TXLinkIndexEntry>& entries = *list;
    // Entries name their figure: only this figure's can repeat.
    const qsizetype first = entries.size();
    const auto add = [&](int kind, const QString& figureUUID, const std::optional<TXBaseJumpTarget>& target,
                         const QString& typeUUID = QString()) {
        // Targets that do not resolve and targets in other projects are left out.
        if (!target || !target->isJumpWithinProjectIdentifiedBy(owner->uuid(), owner->location()))
            return;
        // The most exact place wins. A link to figure F in idea space A is stored under F alone,
        // so asking for A finds links to A itself but not this one.
        const QString targetUUID =
            target->figureUUID().isEmpty() ? target->organizerItemAssetUUID() : target->figureUUID();
        if (targetUUID.isEmpty())
            return;
        const TXLinkIndexEntry entry{kind, figureUUID, targetUUID, typeUUID};
        // The search starts at this figure's first entry, which keeps it short in a large drawing.
        // Two text runs that link to the same place give one entry.
        if (std::find(entries.cbegin() + first, entries.cend(), entry) == entries.cend())
            entries.append(entry);
    };
    const auto addLink = [&](const QString& figureUUID, const QString& address) {
        const QUrl url(address);
        // Web and other addresses stop here, before the attempt to read them as jump targets.
        if (url.scheme() == QLatin1String(TXBaseJumpTarget::kScheme))
            add(TXLinkIndexEntry::kKindInline, figureUUID, TXBaseJumpTarget::jumpTargetFromHyperlink(url));
    };
    const QString uuid = figure.uuid();
    // Appended directly and not through add(), because the source is a plain collection UUID and
    // there is no jump target to resolve or test against the project.
    if (const auto* collection = dynamic_cast<const TXCollectionFigure*>(&figure);
        collection && collection->isSyncedCopyDynamicCollection()
        && !collection->syncedCopySourceCollectionUUID().isEmpty())
        entries.append({TXLinkIndexEntry::kKindSyncedCopy, uuid, collection->syncedCopySourceCollectionUUID(), {}});
    if (!figure.jumpUUID().isEmpty())
        add(TXLinkIndexEntry::kKindJump, uuid, owner->jumpTargetForJumpUUID(figure.jumpUUID()));
    if (const std::optional<TXBaseAction> action = figure.figureAction();
        action && action->type() == TXBaseAction::kTypeJump)
        add(TXLinkIndexEntry::kKindAction, uuid, owner->jumpTargetForJumpUUID(action->jumpTargetUUID()));
    for (const TXReference& reference : figure.references())
        add(TXLinkIndexEntry::kKindReference, uuid, owner->jumpTargetForJumpUUID(reference.jumpUUID),
            reference.referenceTypeUUID);
    // Leaves just the text out; what was appended above stays in the list.
    if (!figure.canBearText())
        return;
    const TXAttributedString& text = figure.activeText();
    // A run can carry a link and a wikilink at once, and both are then added.
    for (const TXAttributedString::Run& run : text.runs()) {
        if (!run.attributes.link().isEmpty())
            addLink(uuid, run.attributes.link());
        if (!run.attributes.wikilink().isEmpty())
            addLink(uuid, run.attributes.wikilink());
    }
    // Addresses typed as Markdown are found in the plain characters, whether or not a run carries
    // a link there. If both name the same place, the check in add() keeps one entry.
    QRegularExpressionMatchIterator matches = markdownLinkPattern().globalMatch(text.string());
    while (matches.hasNext())
        addLink(uuid, matches.next().captured(1));
}

// Replaces the record of one idea space. Pass complete as true only when the entries come from
// reading the whole drawing, because that takes away the mark saying its synced copies are
// unrecorded. The mark for an unreadable drawing goes in either case, so the next question may try
// it again.
void TXLinkIndex::recordEntries(const QString& assetUUID, const QList<TXLinkIndexEntry>& entries, bool complete)
{
    m_unreadableForSyncedCopies.remove(assetUUID);
    // QSet::remove() is true only if the mark was there, and it is not called at all when complete
    // is false. Losing the mark changes the saved form, so the index must become dirty even if the
    // entries are equal.
    const bool completes = complete && m_syncedCopiesUnrecorded.remove(assetUUID);
    const auto found = m_entries.constFind(assetUUID);
    if (found != m_entries.constEnd() && *found == entries && !completes)
        return;
    m_entries.insert(assetUUID, entries);
    markDirty();
}

// Renews the whole record from the drawing. Without an asset UUID there is no key to store it
// under.
void TXLinkIndex::drawingWasWritten(const QString& assetUUID, const TXBaseDrawing& drawing)
{
    if (!assetUUID.isEmpty())
        recordEntries(assetUUID, entriesOfDrawing(drawing));
}

// --- drawing chunks ---
void TXLinkIndex::figuresWereWritten(const QString& assetUUID, const TXBaseDrawing& drawing,
                                     const TXFigureList& changed)
{
    // Not recorded yet: read from the drawing when first asked.
    const auto found = m_entries.constFind(assetUUID);
    if (assetUUID.isEmpty() || found == m_entries.cend())
        return;
    // Each changed figure alone: a collection's items that changed are
    // among them.
    QHash<QString, QList<TXLinkIndexEntry>> now;
    // A figure that lost its last link still gets an empty list here, and that is what removes its
    // old entries in the merge below.
    for (const auto& figure : changed) {
        QList<TXLinkIndexEntry> entries;
        addEntriesOfFigure(*figure, &entries);
        now.insert(figure->uuid(), entries);
    }
    // A figure's entries lie together, in the drawing's order: new ones take
    // the place of the old. Where a figure had none, that place is found by
    // reading the drawing.
    QSet<QString> had;
    for (const TXLinkIndexEntry& entry : *found)
        had.insert(entry.figureUUID);
    // Stays true while none of the changed figures had entries before. A figure that had none and
    // has some now leaves through the full reading inside the loop.
    bool unchanged = true;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        if (!had.contains(it.key()) && !it.value().isEmpty()) {
            recordEntries(assetUUID, entriesOfDrawing(drawing));
            return;
        }
        unchanged = unchanged && !had.contains(it.key());
    }
    // Figures that link nowhere, before and after, change no entry.
    if (unchanged)
        return;
    // Built as a new list because found points into m_entries, which recordEntries() will change.
    QList<TXLinkIndexEntry> entries;
    entries.reserve(found->size());
    QSet<QString> placed;
    // The first old entry of a changed figure brings in its whole new list and the later ones are
    // skipped. With a record of A1, A2, B1 and a new list A3 for figure A, the result is A3, B1.
    for (const TXLinkIndexEntry& entry : *found) {
        const auto replaced = now.constFind(entry.figureUUID);
        if (replaced == now.cend()) {
            entries.append(entry);
        } else if (!placed.contains(entry.figureUUID)) {
            placed.insert(entry.figureUUID);
            entries.append(*replaced);
        }
    }
    // Figures left as they were may still be unrecorded copies.
    recordEntries(assetUUID, entries, false);
}
// --- end of drawing chunks ---

std::vector<TXLinkIndex::Match> TXLinkIndex::matchesForUUID(const QString& uuid, const QSet<int>& kinds)
{
    // Lets go of the drawings from the last answer before any early return, so even a question
    // without an answer ends their hold.
    m_heldDrawings.clear();
    const auto owner = project();
    if (!owner || owner->isClosed() || uuid.isEmpty())
        return {};
    TXOrganizerItemManager* organizer = owner->organizerItemManager();
    const std::shared_ptr<TXAssetLibrary> library = owner->assetLibrary();
    std::vector<Match> matches;
    // Tells whether anything matched, which decides further down if a drawing read just now is
    // worth holding.
    const auto collect = [&](const QString& assetUUID, const QList<TXLinkIndexEntry>& entries) {
        bool found = false;
        for (const TXLinkIndexEntry& entry : entries) {
            if (entry.targetUUID == uuid && kinds.contains(entry.kind)) {
                matches.push_back({assetUUID, entry});
                found = true;
            }
        }
        return found;
    };
    // Idea spaces indexed before copies were recorded are read for them once.
    const bool wantsSyncedCopies = kinds.contains(TXLinkIndexEntry::kKindSyncedCopy);
    // Allows two shortcuts: a lighter reading of loaded drawings, and no second attempt at
    // drawings that could not be read.
    const bool copiesAlone = wantsSyncedCopies && kinds.size() == 1;
    QSet<QString> loaded;
    // Loaded drawings may differ from what was recorded, so they answer for themselves, and the
    // loaded set keeps their records from being counted as well. Drawings whose asset is not in
    // the library are passed over.
    for (const auto& drawing : organizer->loadedDrawings()) {
        if (!library->assetWithUUID(drawing->assetUUID()))
            continue;
        loaded.insert(drawing->assetUUID());
        // Copies alone are asked for at every selection: their collections
        // suffice, without reading every text for links.
        if (copiesAlone)
            collect(drawing->assetUUID(), syncedCopyEntriesOfFigures(drawing->figures()));
        else
            collect(drawing->assetUUID(), entriesOfDrawing(*drawing));
    }
    for (const TXAssetPointer& asset : library->assetsOfType(kTXAssetTypeOrganizerIdeaSpace)) {
        const QString assetUUID = asset->uuid();
        if (loaded.contains(assetUUID))
            continue;
        // A drawing is read if it has no record, or if copies are wanted and its record was made
        // without them. A record lacking copies still serves questions about other kinds.
        if (!m_entries.contains(assetUUID)
            || (wantsSyncedCopies && m_syncedCopiesUnrecorded.contains(assetUUID))) {
            // A failed reading is remembered for questions about copies alone, until
            // recordEntries() or decodeContents() clears the mark. Other questions try the drawing
            // again each time.
            if (copiesAlone && m_unreadableForSyncedCopies.contains(assetUUID))
                continue;
            // Not seen before: read once, and keep it while it answers.
            const auto drawing = organizer->weakDrawingWithAsset(asset);
            if (!drawing) {
                if (copiesAlone)
                    m_unreadableForSyncedCopies.insert(assetUUID);
                continue;
            }
            recordEntries(assetUUID, entriesOfDrawing(*drawing));
            // Held only with a match, so a question that has to read many idea spaces does not
            // keep all their drawings in memory.
            if (collect(assetUUID, m_entries.value(assetUUID)))
                m_heldDrawings.push_back(drawing);
            continue;
        }
        collect(assetUUID, m_entries.value(assetUUID));
    }
    return matches;
}

// Gives one target per figure, however many links it has: a figure with a jump and two inline
// links to the UUID appears once. A figure that links to itself is left out.
QList<TXBaseJumpTarget> TXLinkIndex::jumpTargetsToUUID(const QString& uuid)
{
    QList<TXBaseJumpTarget> targets;
    QSet<QString> figures;
    const std::vector<Match> matches = matchesForUUID(
        uuid, {TXLinkIndexEntry::kKindJump, TXLinkIndexEntry::kKindAction, TXLinkIndexEntry::kKindInline});
    for (const Match& match : matches) {
        if (match.entry.figureUUID == uuid || figures.contains(match.entry.figureUUID))
            continue;
        figures.insert(match.entry.figureUUID);
        targets.append(
            TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUIDFigureUUID(match.assetUUID, match.entry.figureUUID));
    }
    // The targets consist of UUIDs, so no drawing has to stay for them.
    m_heldDrawings.clear();
    return targets;
}

// Pairs each referrer with the type of its reference. Figures come from the index, organizer items
// from the library. A referrer with two types of reference to the same UUID appears twice, once
// for each type.
QList<QPair<TXBaseJumpTarget, QString>> TXLinkIndex::referrersToUUID(const QString& uuid)
{
    QList<QPair<TXBaseJumpTarget, QString>> referrers;
    QSet<QString> seen;
    for (const Match& match : matchesForUUID(uuid, {TXLinkIndexEntry::kKindReference})) {
        // The line feed keeps the two parts apart; without it "ab" with "c" and "a" with "bc"
        // would give the same key.
        const QString key = match.entry.figureUUID + QLatin1Char('\n') + match.entry.referenceTypeUUID;
        if (match.entry.figureUUID == uuid || seen.contains(key))
            continue;
        seen.insert(key);
        referrers.append({TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUIDFigureUUID(match.assetUUID,
                                                                                           match.entry.figureUUID),
                          match.entry.referenceTypeUUID});
    }
    m_heldDrawings.clear();
    // Organizer items keep their references in their records, which are all
    // in memory.
    const auto owner = project();
    if (!owner || owner->isClosed())
        return referrers;
    // These references are not in the index, so each is resolved anew with the same tests that
    // addEntriesOfFigure() makes. An item that refers to itself is skipped.
    for (const TXAssetPointer& asset : owner->assetLibrary()->assets()) {
        if (asset->uuid() == uuid)
            continue;
        for (const TXReference& reference : asset->references()) {
            const std::optional<TXBaseJumpTarget> target = owner->jumpTargetForJumpUUID(reference.jumpUUID);
            if (!target || !target->isJumpWithinProjectIdentifiedBy(owner->uuid(), owner->location()))
                continue;
            // Must pick the UUID the same way as addEntriesOfFigure(), so that figures and items
            // agree on what a reference points to.
            const QString targetUUID =
                target->figureUUID().isEmpty() ? target->organizerItemAssetUUID() : target->figureUUID();
            const QString key = asset->uuid() + QLatin1Char('\n') + reference.referenceTypeUUID;
            if (targetUUID != uuid || seen.contains(key))
                continue;
            seen.insert(key);
            referrers.append({TXBaseJumpTarget::jumpTargetWithOrganizerItemAsset(*asset), reference.referenceTypeUUID});
        }
    }
    return referrers;
}

// Returns the figures themselves, which stay attached to their drawings until the next question to
// the index. Unlike jumpTargetsToUUID(), it keeps a figure that links to itself. Matches whose
// drawing or figure can no longer be found are left out.
std::vector<std::shared_ptr<TXBaseFigure>> TXLinkIndex::figuresThatJumpToUUIDInlineOnly(const QString& uuid,
                                                                                      bool inlineOnly)
{
    const QSet<int> kinds = inlineOnly ? QSet<int>{TXLinkIndexEntry::kKindInline}
                                       : QSet<int>{TXLinkIndexEntry::kKindJump, TXLinkIndexEntry::kKindAction,
                                                   TXLinkIndexEntry::kKindInline};
    const std::vector<Match> matches = matchesForUUID(uuid, kinds);
    const auto owner = project();
    std::vector<std::shared_ptr<TXBaseFigure>> figures;
    if (!owner)
        return figures;
    // Spares asking the organizer again for a drawing already found, and holds it strongly while
    // its figures are collected.
    QHash<QString, std::shared_ptr<TXBaseDrawing>> drawings;
    QSet<QString> seen;
    for (const Match& match : matches) {
        if (seen.contains(match.entry.figureUUID))
            continue;
        // Marked before the lookup, so a figure that cannot be found is not tried again for its
        // other links.
        seen.insert(match.entry.figureUUID);
        std::shared_ptr<TXBaseDrawing> drawing = drawings.value(match.assetUUID);
        if (!drawing) {
            drawing = owner->organizerItemManager()->weakDrawingWithAsset(
                owner->assetLibrary()->assetWithUUID(match.assetUUID));
            if (!drawing)
                continue;
            drawings.insert(match.assetUUID, drawing);
        }
        if (auto figure = drawing->findFigureWithUUID(match.entry.figureUUID))
            figures.push_back(std::move(figure));
    }
    // Figures know their drawings only weakly: the drawings read for this
    // answer stay until the next question.
    m_heldDrawings.clear();
    // The local table ends with this method, so its strong pointers are copied to the member.
    for (auto it = drawings.cbegin(); it != drawings.cend(); ++it)
        m_heldDrawings.push_back(it.value());
    return figures;
}

// Finds the collections that copy the given source, leaving out the source itself. As with
// figuresThatJumpToUUIDInlineOnly(), the drawings behind the result are held until the next
// question.
std::vector<std::shared_ptr<TXCollectionFigure>> TXLinkIndex::syncedCopyCollectionsForSourceCollectionUUID(
    const QString& uuid)
{
    std::vector<std::shared_ptr<TXCollectionFigure>> copies;
    const auto owner = project();
    const std::vector<Match> matches = matchesForUUID(uuid, {TXLinkIndexEntry::kKindSyncedCopy});
    if (!owner) {
        m_heldDrawings.clear();
        return copies;
    }
    QHash<QString, std::shared_ptr<TXBaseDrawing>> drawings;
    QSet<QString> seen;
    for (const Match& match : matches) {
        if (match.entry.figureUUID == uuid || seen.contains(match.entry.figureUUID))
            continue;
        seen.insert(match.entry.figureUUID);
        std::shared_ptr<TXBaseDrawing> drawing = drawings.value(match.assetUUID);
        if (!drawing) {
            drawing = owner->organizerItemManager()->weakDrawingWithAsset(
                owner->assetLibrary()->assetWithUUID(match.assetUUID));
            if (!drawing)
                continue;
            drawings.insert(match.assetUUID, drawing);
        }
        // The index holds what was saved; the figure says what it is now.
        auto copy = std::dynamic_pointer_cast<TXCollectionFigure>(drawing->findFigureWithUUID(match.entry.figureUUID));
        // A figure that is no longer a synced copy, or that now follows another source, drops out
        // here.
        if (copy && copy->isSyncedCopyDynamicCollection() && copy->syncedCopySourceCollectionUUID() == uuid)
            copies.push_back(std::move(copy));
    }
    m_heldDrawings.clear();
    for (auto it = drawings.cbegin(); it != drawings.cend(); ++it)
        m_heldDrawings.push_back(it.value());
    return copies;
}

// Writes one array per idea space: its UUID, its links and its synced copies. A link is [kind,
// figure, target], with the reference type as a fourth element if there is one; a copy is [copy,
// source]. decodeContents() reads by these positions, so both must change together.
QCborMap TXLinkIndex::encodeContents() const
{
    const auto owner = project();
    QStringList assets = m_entries.keys();
    // The keys of a hash come in no fixed order; sorting them keeps the order of idea spaces the
    // same from one save to the next.
    assets.sort();
    QCborArray ideaSpaces;
    for (const QString& asset : assets) {
        // Records of assets that have left the library are not saved, though they stay in memory.
        // If the project or its library cannot be reached, all records are written.
        if (owner && owner->assetLibrary() && !owner->assetLibrary()->assetWithUUID(asset))
            continue;
        QCborArray links;
        QCborArray copies;
        for (const TXLinkIndexEntry& entry : m_entries.value(asset)) {
            if (entry.kind == TXLinkIndexEntry::kKindSyncedCopy) {
                copies.append(QCborArray{entry.figureUUID, entry.targetUUID});
                continue;
            }
            QCborArray link{entry.kind, entry.figureUUID, entry.targetUUID};
            if (!entry.referenceTypeUUID.isEmpty())
                link.append(entry.referenceTypeUUID);
            links.append(link);
        }
        // Without the third element a reader knows the copies are not
        // recorded, as in indexes of older versions.
        if (m_syncedCopiesUnrecorded.contains(asset))
            ideaSpaces.append(QCborArray{asset, links});
        else
            ideaSpaces.append(QCborArray{asset, links, copies});
    }
    QCborMap body;
    body.insert(QLatin1String(kKeyIdeaSpaces), ideaSpaces);
    return body;
}

std::vector<const char*> TXLinkIndex::contentKeys() const
{
    return {kKeyIdeaSpaces};
}

// Replaces everything in memory. A missing list counts as an empty index and succeeds. False is
// returned only when the list is not an array or is too long, and the index is then empty. An idea
// space that does not read is skipped, and matchesForUUID() reads its drawing when next needed.
bool TXLinkIndex::decodeContents(const QCborMap& body)
{
    m_entries.clear();
    m_syncedCopiesUnrecorded.clear();
    m_unreadableForSyncedCopies.clear();
    const QCborValue list = body.value(QLatin1String(kKeyIdeaSpaces));
    if (list.isUndefined())
        return true;
    if (!list.isArray() || list.toArray().size() > kMaximumIdeaSpaces)
        return false;
    for (const QCborValue& value : list.toArray()) {
        // Reading ahead of the checks does no harm: toArray() gives an empty array for other
        // types, and at() past the end gives an undefined value.
        const QCborArray pair = value.toArray();
        const std::optional<QString> asset = readUUID(pair.at(0));
        const QCborArray links = pair.at(1).toArray();
        // An idea space whose links do not read is simply indexed again.
        if (!value.isArray() || !asset || !pair.at(1).isArray() || links.size() > kMaximumEntriesPerIdeaSpace)
            continue;
        QList<TXLinkIndexEntry> entries;
        // One bad element discards the whole idea space. A partly read list would pass for a full
        // record, and its lost links would stay missing until the drawing was written again.
        bool readable = true;
        for (const QCborValue& linkValue : links) {
            const QCborArray link = linkValue.toArray();
            const QCborValue kind = link.at(0);
            // The fourth element is optional, but if present it must be a string.
            if (!linkValue.isArray() || !kind.isInteger() || !isValidKind(kind.toInteger()) || !link.at(1).isString()
                || !link.at(2).isString() || (link.size() > 3 && !link.at(3).isString())) {
                readable = false;
                break;
            }
            entries.append({int(kind.toInteger()), link.at(1).toString(), link.at(2).toString(),
                            link.size() > 3 ? link.at(3).toString() : QString()});
        }
        // Synced copies, [copy, source] each; older indexes have none.
        const bool copiesRecorded = pair.size() > 2;
        const QCborArray copies = pair.at(2).toArray();
        // Links and copies share one limit: 600000 links with 500000 copies are refused, although
        // each number alone would pass.
        if (readable && copiesRecorded
            && (!pair.at(2).isArray() || links.size() + copies.size() > kMaximumEntriesPerIdeaSpace))
            readable = false;
        for (qsizetype i = 0; readable && copiesRecorded && i < copies.size(); ++i) {
            const QCborArray copy = copies.at(i).toArray();
            if (!copies.at(i).isArray() || !copy.at(0).isString() || !copy.at(1).isString()) {
                readable = false;
                break;
            }
            entries.append({TXLinkIndexEntry::kKindSyncedCopy, copy.at(0).toString(), copy.at(1).toString(), {}});
        }
        if (!readable)
            continue;
        // Stored only after both lists have been read, so a half-read one does not reach
        // m_entries.
        m_entries.insert(*asset, entries);
        // The links can be used at once, and the mark makes the first question about synced copies
        // read the drawing again.
        if (!copiesRecorded)
            m_syncedCopiesUnrecorded.insert(*asset);
    }
    return true;
}

QString TXLinkIndex::damagedDescription() const
{
    return platform::localizedString("The link index of the project is damaged; it is made again as idea spaces are "
                                     "read.");
}

} // namespace tavlocore
