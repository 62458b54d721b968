// Running a query over figures: records of loaded idea spaces from memory,
// of the others from the content index, matched by the same code.
#include "tavlocore/query/TXQuery.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/query/TXFigureSearchRecord.h"
#include "tavlocore/query/TXFigureSearchRecordCache.h"
#include "tavlocore/query/TXQueryEvaluation.h"
#include "tavlocore/search/TXAssetTextExtractor.h"
#include "tavlocore/search/TXContentIndex.h"
#include "tavlocore/search/TXSearchUtilities.h"

#include <QRegularExpression>
#include <QSet>

namespace tavlocore {

namespace {

using namespace queryevaluation;

// True for terms about task data: the start, due and done dates, progress, and the three checkbox
// states. matchesRecord turns away a figure without a checkbox on such a term, so "progress" needs
// a checkbox while "rating" does not.
bool isTaskTerm(const TXQueryTerm& term)
{
    switch (term.type) {
    case TXQueryTerm::Type::RelativeDate:
    case TXQueryTerm::Type::MilestoneDate:
        return term.field == QLatin1String("start") || term.field == QLatin1String("due")
            || term.field == QLatin1String("done");
    case TXQueryTerm::Type::Number:
        return term.field == QLatin1String("progress");
    // The "nocheckbox" option does not loosen these three, because matchesRecordMeta asks for the
    // checkbox flag itself. The option therefore matters for dates and progress.
    case TXQueryTerm::Type::Meta:
        return term.value == QLatin1String("checked") || term.value == QLatin1String("unchecked")
            || term.value == QLatin1String("notchecked");
    default:
        return false;
    }
}

// The pointer leads into the record, so it must not outlive it. It is null for a field that
// figures have no date for; callers check that first and then whether the date is valid, since an
// unset date still gives a pointer.
const QDateTime* recordDate(const TXFigureSearchRecord& record, const QString& field)
{
    if (field == QLatin1String("start"))
        return &record.startDate;
    if (field == QLatin1String("due"))
        return &record.dueDate;
    if (field == QLatin1String("done"))
        return &record.doneDate;
    return nullptr;
}

// Answers a flag from the record where it can and falls through to the figure's asset for the
// rest. The order matters for "noted": the figure's own note is tried before the asset's.
bool matchesRecordMeta(const TXFigureSearchRecord& record, const QString& flag, Evaluation& evaluation)
{
    if (flag == QLatin1String("unchecked"))
        return record.hasFlag(TXFigureSearchRecord::kFlagCheckbox) && record.percentComplete == 0;
    if (flag == QLatin1String("checked"))
        return record.hasFlag(TXFigureSearchRecord::kFlagCheckbox) && record.percentComplete == 100;
    // Wider than "unchecked": with a checkbox, 0 and 50 percent both count here and 100 does not.
    // A figure at 50 percent is neither "checked" nor "unchecked".
    if (flag == QLatin1String("notchecked"))
        return record.hasFlag(TXFigureSearchRecord::kFlagCheckbox) && record.percentComplete < 100;
    if (flag == QLatin1String("rated"))
        return record.rating > 0;
    if (flag == QLatin1String("prioritized"))
        return record.priority > 0;
    if (flag == QLatin1String("tagged"))
        return !record.tagUUIDs.isEmpty();
    if (flag == QLatin1String("customdata"))
        return !record.customDataKeyUUIDs.isEmpty();
    if (flag == QLatin1String("action"))
        return record.hasFlag(TXFigureSearchRecord::kFlagAction);
    if (flag == QLatin1String("highlighted"))
        return record.hasFlag(TXFigureSearchRecord::kFlagHighlighted);
    if (flag == QLatin1String("instance"))
        return record.hasFlag(TXFigureSearchRecord::kFlagInstance);
    // Nothing in the record tells this. The set must have been filled by noteWholeProjectFacts
    // before matching starts, which is why needsWholeProject answers true for this flag.
    if (flag == QLatin1String("original"))
        return evaluation.principalUUIDs.contains(record.figureUUID);
    if (flag == QLatin1String("syncfile"))
        return record.hasFlag(TXFigureSearchRecord::kFlagSyncFile);
    // A figure without an asset keeps its note itself.
    if (flag == QLatin1String("noted") && !record.note.isEmpty())
        return true;
    // A label or pin, and the note of a figure of an asset, come through the
    // asset; figures without one (shapes, lines, groups, collections) have none.
    if (!record.assetUUID.isEmpty() && evaluation.assetLookup)
        return assetCarriesMeta(evaluation.assetLookup(record.assetUUID), flag);
    return false;
}

// Decides one term by itself; matchesRecord joins the answers with "and". The evaluation is not
// const because looking up tags, names and patterns fills its caches.
bool matchesRecordTerm(const TXQueryTerm& term, const TXFigureSearchRecord& record, Evaluation& evaluation)
{
    switch (term.type) {
    case TXQueryTerm::Type::Text:
    case TXQueryTerm::Type::Phrase:
        // The value is compared as it stands, so it must already be folded the way the record's
        // text is.
        return record.foldedText.contains(term.value);
    case TXQueryTerm::Type::Tag:
        for (const QString& uuid : record.tagUUIDs) {
            const std::optional<TXQueryTagName>& tag = evaluation.tag(uuid);
            // Evaluation::tag has compacted both names, so plain equality is enough. A field, when
            // given, names the tag set and must match as well; a UUID without a known tag matches
            // nothing.
            if (tag && tag->name == term.value && (term.field.isEmpty() || tag->setName == term.field))
                return true;
        }
        if (term.field.isEmpty()) {
            // "#budget": a value for the custom data key of that name.
            for (const QString& uuid : record.customDataKeyUUIDs) {
                if (evaluation.metaName(TXQueryMetaKind::CustomDataKey, uuid) == term.value)
                    return true;
            }
        }
        return false;
    case TXQueryTerm::Type::TagSet:
        for (const QString& uuid : record.tagUUIDs) {
            const std::optional<TXQueryTagName>& tag = evaluation.tag(uuid);
            if (tag && tag->setName == term.value)
                return true;
        }
        return false;
    // No figure satisfies a label term, so with one in the query the record pass adds no hits and
    // at most organizer items remain.
    case TXQueryTerm::Type::Label:
        return false;
    case TXQueryTerm::Type::Meta:
        return matchesRecordMeta(record, term.value, evaluation);
    case TXQueryTerm::Type::Kind:
        // The value "figure" accepts every record, any other value must equal the record's own
        // kind. A term about another sort of thing than figures fails whatever its value.
        return term.kind == TXQueryKind::Figure
            && (term.value == QLatin1String("figure") || record.kind == term.value);
    case TXQueryTerm::Type::Extension:
        return record.extension == term.value;
    case TXQueryTerm::Type::RelativeDate: {
        const QDateTime* date = recordDate(record, term.field);
        // A figure without the date fails for every comparison, including "less than", so undated
        // figures do not show up as early ones.
        if (!date || !date->isValid())
            return false;
        // Both sides are whole days, so the time of day plays no part. With today at 10 March,
        // amount 2 and unit 'w' give 24 March; amount -1 and unit 'm' from 31 March give the last
        // day of February, as QDate shortens the month.
        return compare(evaluation.localDate(*date), term.comparison, shiftedDay(evaluation.today, term.amount, term.unit));
    }
    case TXQueryTerm::Type::MilestoneDate: {
        const QDateTime* date = recordDate(record, term.field);
        const auto milestone = evaluation.milestones.constFind(term.value);
        if (!date || !date->isValid() || milestone == evaluation.milestones.cend())
            return false;
        // Equality goes by local day, since two moments seldom agree to the millisecond; the other
        // comparisons use the exact moments. A due date at 09:00 and a milestone at 17:00 on one
        // day are Equal, and the due date is also Less.
        if (term.comparison == TXQueryComparison::Equal)
            return evaluation.localDate(*date) == evaluation.localDate(milestone.value());
        return compare(*date, term.comparison, milestone.value());
    }
    case TXQueryTerm::Type::Number: {
        // Any field other than rating and priority is read as progress, so a new number field
        // needs its own branch here.
        const int value = term.field == QLatin1String("rating") ? record.rating
            : term.field == QLatin1String("priority")           ? record.priority
                                                                : record.percentComplete;
        return compare(value, term.comparison, term.amount);
    }
    case TXQueryTerm::Type::Content:
        // The assets were gathered under the term's position before matching. A position without
        // an entry yields an empty set and so no match.
        return !record.assetUUID.isEmpty() && evaluation.contentAssets.value(term.position).contains(record.assetUUID);
    case TXQueryTerm::Type::Pattern: {
        const TXQueryPattern* pattern = evaluation.pattern(term);
        // Patterns are tried on the title alone, not on the folded text that words search. Without
        // a compiled pattern the term matches nothing.
        return pattern && pattern->matches(record.title);
    }
    case TXQueryTerm::Type::Resource:
        if (term.value == QLatin1String("*"))
            return !record.resourceUUIDs.isEmpty();
        for (const QString& uuid : record.resourceUUIDs) {
            if (evaluation.metaName(TXQueryMetaKind::Resource, uuid) == term.value)
                return true;
        }
        return false;
    case TXQueryTerm::Type::Reference:
        for (const auto& reference : record.references) {
            // The pair holds the target first and the reference type second. The star is tested
            // first, so any reference at all satisfies it without a name lookup.
            if (term.value == QLatin1String("*")
                || evaluation.metaName(TXQueryMetaKind::ReferenceType, reference.second) == term.value)
                return true;
        }
        return false;
    case TXQueryTerm::Type::Referenced:
        // The reverse of the case above: the sets are keyed by type name or "*" and hold the
        // figures pointed at. They come from the whole project, gathered before the first record
        // is matched.
        return evaluation.referencedTargets.value(term.value).contains(record.figureUUID);
    }
    return false;
}

// What matching reads of the text's include: options, asked once per run.
struct Inclusions {
    // Looks the options up once, so matching thousands of records does not search the include list
    // again for every one.
    explicit Inclusions(const TXQuerySyntax& syntax)
        : instances(syntax.includes.contains(QLatin1String("instances")))
        , withoutCheckbox(syntax.includes.contains(QLatin1String("nocheckbox")))
    {
    }
    bool instances;
    bool withoutCheckbox;
};

// A record passes when no term rejects it, so a query without terms accepts every record that
// survives the instance check.
bool matchesRecord(const TXQuerySyntax& syntax, const Inclusions& inclusions, const TXFigureSearchRecord& record,
                   Evaluation& evaluation)
{
    // This comes before the terms, so a term asking for the "instance" flag can succeed only when
    // the query also includes instances. Master instances are held back by the same option.
    if (!inclusions.instances
        && (record.hasFlag(TXFigureSearchRecord::kFlagInstance) || record.hasFlag(TXFigureSearchRecord::kFlagMasterInstance)))
        return false;
    for (const TXQueryTerm& term : syntax.terms) {
        if (!inclusions.withoutCheckbox && isTaskTerm(term) && !record.hasFlag(TXFigureSearchRecord::kFlagCheckbox))
            return false;
        if (!matchesRecordTerm(term, record, evaluation))
            return false;
    }
    return true;
}

// For testing a single figure, as matchesFigure does; the loop over many records builds the
// options once and calls the other overload.
bool matchesRecord(const TXQuerySyntax& syntax, const TXFigureSearchRecord& record, Evaluation& evaluation)
{
    return matchesRecord(syntax, Inclusions(syntax), record, evaluation);
}

// Whether matching needs to know every figure of the project, not only the
// candidates: references to a figure and originals of instances.
bool needsWholeProject(const TXQuerySyntax& syntax)
{
    for (const TXQueryTerm& term : syntax.terms) {
        // A single such term is enough to make runFigureQuery read idea spaces outside the scope
        // and drop the word filter on the index.
        if (term.type == TXQueryTerm::Type::Referenced
            || (term.type == TXQueryTerm::Type::Meta && term.value == QLatin1String("original")))
            return true;
    }
    return false;
}

// The words handed to the index to narrow what it returns. Since a match needs every term, asking
// for these words up front loses no hit; the returned records still go through the full matching.
QStringList wordsOf(const TXQuerySyntax& syntax)
{
    QStringList words;
    for (const TXQueryTerm& term : syntax.terms) {
        if (term.type == TXQueryTerm::Type::Text || term.type == TXQueryTerm::Type::Phrase)
            words.append(term.value);
    }
    return words;
}

// Collects what one record says about other figures: the principal it is a copy of and the targets
// it refers to. It has to see the records of the whole project before matching, as a later record
// may point at an earlier one.
void noteWholeProjectFacts(const TXFigureSearchRecord& record, Evaluation& evaluation)
{
    if (!record.principalFigureUUID.isEmpty())
        evaluation.principalUUIDs.insert(record.principalFigureUUID);
    for (const auto& [target, type] : record.references) {
        if (target.isEmpty())
            continue;
        // A target is filed under "*" and, when the type has a name, under that name too. A
        // reference of a type named "cause" to figure F puts F in both sets; one of an unnamed
        // type only in "*".
        evaluation.referencedTargets[QStringLiteral("*")].insert(target);
        const QString name = evaluation.metaName(TXQueryMetaKind::ReferenceType, type);
        if (!name.isEmpty())
            evaluation.referencedTargets[name].insert(target);
    }
}

} // namespace

// Rows, row figures, group members and the resolved lists refer to each other by position, so they
// are emptied together. Releasing the held drawings here also ends this query's claim on idea
// spaces it read.
void TXQuery::clearFigureResults()
{
    m_resultingRows.clear();
    m_groupedRows = {};
    m_groupMembers.clear();
    m_rowFigures.clear();
    m_resultingFigures.clear();
    m_groupedFigures = {};
    m_heldDrawings.clear();
    // An empty result has nothing left to fetch. Set to true, the flag makes the getters return
    // the empty lists at once.
    m_figuresResolved = true;
}

// Forgets the previous run, parses the text and runs it. The caller's error and the last error are
// written on success too, then with an empty error, so an old failure does not linger.
bool TXQuery::findFiguresWithQuery(const QString& text, TXError* error)
{
    m_resultingItems.clear();
    clearFigureResults();
    m_contentAssets.clear();
    m_referencedTargets.clear();
    m_principalUUIDs.clear();
    m_lastError = TXError{};
    TXError failure;
    bool ok = setQueryStringError(text, &failure);
    if (ok) {
        ok = runFigureQuery(&failure);
    } else {
        // Keeps the rejected text for display but drops the syntax, so that grouping, words and
        // patterns of an earlier query are not reported for this one.
        m_queryText = text;
        m_syntax = TXQuerySyntax{};
    }
    // A run may fail midway, so anything it has put into the results is cleared again.
    if (!ok)
        clearFigureResults();
    m_lastError = failure;
    if (error)
        *error = failure;
    return ok;
}

// Gathers records, collects project-wide facts, matches, sorts, limits and groups, in that order.
// A project that is gone or closed gives an empty result and no error.
bool TXQuery::runFigureQuery(TXError* error)
{
    const std::shared_ptr<TXProject> project = m_project.lock();
    if (!project || project->isClosed())
        return true;
    Evaluation evaluation;
    if (!prepareEvaluationError(&evaluation, error))
        return false;
    TXOrganizerItemManager* organizer = project->organizerItemManager();
    const std::shared_ptr<TXAssetLibrary> library = project->assetLibrary();
    // Captures the local library pointer by reference, so this function object must not leave the
    // run. The evaluation that holds it is local as well.
    evaluation.assetLookup = [&library](const QString& uuid) { return library->assetWithUUID(uuid); };
    TXContentIndex* index = usableContentIndex();

    evaluation.contentAssets = contentAssetsOfTerms(index);

    const TXAssetList scope = organizerAssetsInScope();
    // Serves twice: an idea space missing here is out of scope, and the stored place is the main
    // key of the organizer order.
    QHash<QString, qsizetype> scopeOrder;
    for (qsizetype i = 0; i < scope.size(); ++i)
        scopeOrder.insert(scope.at(i)->uuid(), i);

    // Records: loaded idea spaces from memory; the others from the index
    // when it is current for them, else read (and indexed) now.
    const bool wholeProject = needsWholeProject(m_syntax);
    // Loaded idea spaces hand out the records they keep, uncopied.
    std::vector<TXFigureSearchRecordCache::Records> records;
    // The shared pointers keep every idea space read in this run alive, first for finding figures
    // below and later through m_heldDrawings.
    QHash<QString, std::shared_ptr<TXBaseDrawing>> drawings;
    // Taken before any scan, so it names the idea spaces that were in memory at the start and not
    // those this query reads itself. A loaded drawing whose asset the library no longer knows is
    // left out.
    QSet<QString> loaded;
    for (const auto& drawing : organizer->loadedDrawings()) {
        if (library->assetWithUUID(drawing->assetUUID()))
            loaded.insert(drawing->assetUUID());
    }
    // A direct scan of one idea space; what it learns is written to the
    // index in the background, so the query never waits on the index.
    const auto scan = [&](const TXAssetPointer& asset) {
        const QString uuid = asset->uuid();
        const auto drawing = organizer->weakDrawingWithAsset(asset);
        if (!drawing)
            return;
        drawings.insert(uuid, drawing);
        if (loaded.contains(uuid)) {
            records.push_back(TXFigureSearchRecordCache::ofDrawing(*drawing)->recordsOfDrawing(*drawing, *project));
            return;
        }
        std::vector<TXFigureSearchRecord> own = TXFigureSearchRecord::recordsOfDrawing(*drawing, *project);
        // The records must be handed over before the move below, which leaves the vector empty of
        // them.
        if (index)
            index->recordIdeaSpaceLater(uuid, project->storedDrawingStamp(uuid), own);
        records.push_back(std::make_shared<const std::vector<TXFigureSearchRecord>>(std::move(own)));
    };
    QSet<QString> fromIndex;
    for (const TXAssetPointer& asset : library->assetsOfType(kTXAssetTypeOrganizerIdeaSpace)) {
        const QString uuid = asset->uuid();
        const bool inScope = scopeOrder.contains(uuid);
        // With a whole-project query, idea spaces outside the scope are read too, for their
        // references and principals. Their records are dropped later, when the matching loop finds
        // no place for them.
        if (!inScope && !wholeProject)
            continue;
        // A loaded idea space goes to the scan even if the index is current for it; the index
        // answers just for those not in memory.
        if (!loaded.contains(uuid) && index && index->isIdeaSpaceCurrent(uuid)) {
            fromIndex.insert(uuid);
            continue;
        }
        scan(asset);
    }
    if (index && !fromIndex.isEmpty()) {
        QSet<QString> unanswered;
        // A whole-project query passes no words: a figure without the searched words may still
        // hold the reference or be the copy that makes another figure match.
        std::vector<TXFigureSearchRecord> indexed = index->recordsOfIdeaSpacesHoldingWords(
            fromIndex, wholeProject ? QStringList() : wordsOf(m_syntax), &unanswered);
        records.push_back(std::make_shared<const std::vector<TXFigureSearchRecord>>(std::move(indexed)));
        // What a damaged index could not tell is read from the drawings.
        for (const QString& uuid : unanswered) {
            if (const TXAssetPointer asset = library->assetWithUUID(uuid))
                scan(asset);
        }
    }
    // A separate pass over all chunks before the matching loop. Merged into it, a figure would be
    // judged before references from later records were known.
    if (wholeProject) {
        for (const TXFigureSearchRecordCache::Records& chunk : records) {
            for (const TXFigureSearchRecord& record : *chunk)
                noteWholeProjectFacts(record, evaluation);
        }
        // Assets hold references as well as figures do, and they count for "referenced" in the
        // same way.
        for (const TXAssetPointer& asset : library->assets()) {
            for (const TXReference& reference : asset->references()) {
                const std::optional<TXBaseJumpTarget> target = project->jumpTargetForJumpUUID(reference.jumpUUID);
                if (!target)
                    continue;
                // A jump may lead to a figure or to a whole organizer item; the figure is
                // preferred where there is one. The UUID filed here is what both kinds of match
                // look for.
                const QString uuid = target->figureUUID().isEmpty() ? target->organizerItemAssetUUID() : target->figureUUID();
                evaluation.referencedTargets[QStringLiteral("*")].insert(uuid);
                const QString name = evaluation.metaName(TXQueryMetaKind::ReferenceType, reference.referenceTypeUUID);
                if (!name.isEmpty())
                    evaluation.referencedTargets[name].insert(uuid);
            }
        }
    }

    // Matches, in organizer order: each item, then the figures of its idea space.
    struct Hit {
        qsizetype scopeIndex = 0;
        int order = -1; // -1: the organizer item itself
        TXQueryFigureRow row;
        // Null until asked for when the index answered for the idea space.
        std::shared_ptr<TXBaseFigure> figure;
        TXSearchValues values;
    };
    std::vector<Hit> hits;
    QSet<QString> figureUUIDs;
    const Inclusions inclusions(m_syntax);
    for (const TXFigureSearchRecordCache::Records& chunk : records) {
        // Records of one idea space come together: its place is looked up once.
        const QString* lastSpace = nullptr;
        auto place = scopeOrder.cend();
        for (const TXFigureSearchRecord& record : *chunk) {
            // Compares with the space of the record before and looks up only on a change, so 300
            // records of one idea space cost one lookup. Mixed records would still be placed
            // correctly, just more slowly. The pointer stays valid because the chunk is not
            // changed.
            if (!lastSpace || *lastSpace != record.ideaSpaceUUID) {
                lastSpace = &record.ideaSpaceUUID;
                place = scopeOrder.constFind(record.ideaSpaceUUID);
            }
            // Scope is tested first because it costs least and spares the matching. A figure UUID
            // already accepted is skipped, so a figure present in two chunks gives one row.
            if (place == scopeOrder.cend() || !matchesRecord(m_syntax, inclusions, record, evaluation)
                || figureUUIDs.contains(record.figureUUID))
                continue;
            // The record tells what the row shows; an idea space in memory
            // gives its figure now, the others when the figures are asked for.
            std::shared_ptr<TXBaseFigure> figure;
            if (const std::shared_ptr<TXBaseDrawing> drawing = drawings.value(record.ideaSpaceUUID)) {
                figure = drawing->findFigureWithUUID(record.figureUUID);
                // The drawing is at hand but no longer has the figure, so the record yields no
                // row. This comes before the UUID is noted, leaving it free for another record.
                if (!figure)
                    continue;
            }
            figureUUIDs.insert(record.figureUUID);
            // The values are filled by position and have to follow the order of Hit's fields:
            // place, order, row, figure, search values.
            Hit hit{place.value(), record.order, {record.figureUUID, record.ideaSpaceUUID, record.title, record.kind},
                    figure, {}};
            const TXAssetPointer space = scope.at(place.value());
            hit.values.title = record.title;
            hit.values.kind = record.kind;
            hit.values.organizerPath = space->title();
            hit.values.startDate = record.startDate;
            hit.values.dueDate = record.dueDate;
            hit.values.doneDate = record.doneDate;
            hit.values.rating = record.rating;
            hit.values.priority = record.priority;
            hit.values.percentComplete = record.percentComplete;
            hit.values.tagUUIDs = record.tagUUIDs;
            hit.values.resourceUUIDs = record.resourceUUIDs;
            hits.push_back(std::move(hit));
        }
    }
    for (qsizetype i = 0; i < scope.size(); ++i) {
        const TXAssetPointer& asset = scope.at(i);
        if (!matchesOrganizerAsset(m_syntax, asset, evaluation))
            continue;
        // Organizer items are wrapped in asset figures so that they can share one list with real
        // figures. The row below has no idea space, which is fine because the figure is set now
        // and resolveFigures need not look for it.
        const auto wrapper = TXAssetFigure::create();
        wrapper->setAssetUUID(asset->uuid());
        wrapper->setActiveText(TXAttributedString(asset->journalDisplayTitle()));
        Hit hit{i, -1, {}, wrapper, {}};
        hit.values.title = wrapper->activeText().string();
        hit.values.kind = QStringLiteral("organizer");
        hit.row = TXQueryFigureRow{asset->uuid(), QString(), hit.values.title, hit.values.kind};
        hit.values.organizerPath = asset->title();
        hit.values.addedDate = asset->addedDate();
        hit.values.modifiedDate = asset->lastModifiedDate();
        hit.values.tagUUIDs = QStringList(asset->tagUUIDs().cbegin(), asset->tagUUIDs().cend());
        hits.push_back(std::move(hit));
    }
    // Places the item at its scope index with order -1, ahead of its figures: (2,-1), (2,0),
    // (2,1), then (3,-1).
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return a.scopeIndex != b.scopeIndex ? a.scopeIndex < b.scopeIndex : a.order < b.order;
    });

    std::vector<TXSearchValues> values;
    values.reserve(hits.size());
    // From here a hit is known by its index in hits, and values runs parallel to it. Reordering
    // either one would break the sorting, row and group lookups below.
    for (size_t i = 0; i < hits.size(); ++i) {
        hits[i].values.organizerOrder = qint64(i);
        values.push_back(hits[i].values);
    }
    TXSearchContext context;
    context.now = evaluation.now;
    context.tagLookup = m_tagLookup;
    context.resourceManager = project->resourceManager();
    std::vector<qsizetype> order(values.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = qsizetype(i);
    // The first sort key sorts, the next break ties, in the text's order.
    const std::vector<TXQuerySortDescriptor>& sorts = m_syntax.sortDescriptors;
    // Works from the last key to the first, relying on each pass to keep ties in the order it was
    // given. For priority, then title, the title pass runs first and the priority pass leaves
    // equal priorities in title order.
    for (auto it = sorts.rbegin(); it != sorts.rend(); ++it) {
        std::vector<TXSearchValues> current;
        for (qsizetype index : order)
            current.push_back(values[size_t(index)]);
        const std::vector<qsizetype> step =
            TXSearchUtilities::sortedIndexes(current, int(it->key), it->parameter, 0, context, it->ascending);
        // The sorted indexes refer to the temporary list, so they are translated back to hits:
        // with order {4,1,7} and step {2,0,1} the next order is {7,4,1}.
        std::vector<qsizetype> next;
        for (qsizetype index : step)
            next.push_back(order[size_t(index)]);
        order = std::move(next);
    }
    // Cut after sorting, so the best-placed hits stay, and before rows and groups are built. The
    // first test asks whether a limit is given, not how large it is.
    if (m_syntax.limit && qsizetype(order.size()) > *m_syntax.limit)
        order.resize(size_t(*m_syntax.limit));
    // Rows in result order; groups name them by their place there.
    QHash<qsizetype, qsizetype> rowOfHit;
    for (qsizetype index : order) {
        rowOfHit.insert(index, qsizetype(m_resultingRows.size()));
        m_resultingRows.push_back(hits[size_t(index)].row);
        m_rowFigures.push_back(hits[size_t(index)].figure);
    }

    const int groupBy = resultingGroupBy();
    m_groupedRows.grouped = groupBy != 0;
    // Grouping looks at the values of every hit; the row lookup below then leaves out members
    // beyond the limit.
    for (const TXSearchUtilities::Group& group : TXSearchUtilities::groupedIndexes(
             values, groupBy, m_syntax.grouping ? m_syntax.grouping->parameter : QString(),
             kTXSearchGroupingIncludeUntagged, order, context)) {
        TXGroupedItems<TXQueryFigureRow>::Group out{group.title, group.resource, {}};
        std::vector<qsizetype> members;
        for (qsizetype index : group.members) {
            if (const auto row = rowOfHit.constFind(index); row != rowOfHit.cend()) {
                out.items.push_back(hits[size_t(index)].row);
                members.push_back(*row);
            }
        }
        // Both lists grow together, even for a group left without members, so that a group and its
        // row numbers share one index in resolveFigures.
        m_groupedRows.groups.push_back(std::move(out));
        m_groupMembers.push_back(std::move(members));
    }
    for (auto it = drawings.cbegin(); it != drawings.cend(); ++it)
        m_heldDrawings.push_back(it.value());
    // Figures are fetched when first asked for; a caller that shows only rows never causes idea
    // spaces from the index to be read.
    m_figuresResolved = false;
    // Kept so that matchesFigure can test a figure later without going through files, index and
    // project again.
    m_contentAssets = evaluation.contentAssets;
    m_referencedTargets = evaluation.referencedTargets;
    m_principalUUIDs = evaluation.principalUUIDs;
    return true;
}

// The first call may read idea spaces from storage. The returned list belongs to the query and is
// replaced by its next run.
const std::vector<std::shared_ptr<TXBaseFigure>>& TXQuery::resultingFigures() const
{
    resolveFigures();
    return m_resultingFigures;
}

const TXGroupedItems<std::shared_ptr<TXBaseFigure>>& TXQuery::resultingGroupedItems() const
{
    resolveFigures();
    return m_groupedFigures;
}

// Turns rows into figures, once per run, reading the idea spaces that the index answered for. It
// is const for callers, yet fills the result lists and may add to the held drawings.
void TXQuery::resolveFigures() const
{
    if (m_figuresResolved)
        return;
    m_figuresResolved = true;
    m_resultingFigures.clear();
    m_groupedFigures = {};
    const std::shared_ptr<TXProject> project = m_project.lock();
    // Without an open project no idea space can be read; figures already found during the run are
    // still returned.
    const bool open = project && !project->isClosed() && project->assetLibrary();
    QHash<QString, std::shared_ptr<TXBaseDrawing>> drawings;
    for (const auto& drawing : m_heldDrawings)
        drawings.insert(drawing->assetUUID(), drawing);
    // A full-length copy with gaps for figures not found, so that row numbers stay usable for the
    // groups below.
    std::vector<std::shared_ptr<TXBaseFigure>> figures = m_rowFigures;
    for (size_t i = 0; i < figures.size(); ++i) {
        if (figures[i] || !open)
            continue;
        const QString& space = m_resultingRows[i].ideaSpaceUUID;
        auto found = drawings.find(space);
        if (found == drawings.end()) {
            // Only idea spaces holding results are read, each once.
            std::shared_ptr<TXBaseDrawing> drawing =
                project->organizerItemManager()->weakDrawingWithAsset(project->assetLibrary()->assetWithUUID(space));
            if (drawing)
                m_heldDrawings.push_back(drawing);
            // A null drawing is stored too, so an idea space that could not be read is not tried
            // again for its next row.
            found = drawings.insert(space, drawing);
        }
        if (*found)
            figures[i] = (*found)->findFigureWithUUID(m_resultingRows[i].figureUUID);
    }
    // Rows whose figure is gone are skipped, so this list can be shorter than the rows and its
    // positions need not agree with theirs.
    for (const auto& figure : figures) {
        if (figure)
            m_resultingFigures.push_back(figure);
    }
    m_groupedFigures.grouped = m_groupedRows.grouped;
    for (size_t g = 0; g < m_groupedRows.groups.size(); ++g) {
        const auto& rows = m_groupedRows.groups[g];
        TXGroupedItems<std::shared_ptr<TXBaseFigure>>::Group out{rows.title, rows.resource, {}};
        for (qsizetype row : m_groupMembers[g]) {
            if (figures[size_t(row)])
                out.items.push_back(figures[size_t(row)]);
        }
        m_groupedFigures.groups.push_back(std::move(out));
    }
}

// Finds, for each content term, the assets whose file text holds its words, from the index if
// there is one and otherwise by reading the files. The result is keyed by term position, as
// matching looks it up.
QHash<int, QSet<QString>> TXQuery::contentAssetsOfTerms(TXContentIndex* index) const
{
    QHash<int, QSet<QString>> contentAssets;
    const std::shared_ptr<TXProject> project = m_project.lock();
    if (!project || project->isClosed())
        return contentAssets;
    const std::shared_ptr<TXAssetLibrary> library = project->assetLibrary();
    for (const TXQueryTerm& term : m_syntax.terms) {
        if (term.type != TXQueryTerm::Type::Content)
            continue;
        // Creates the entry even when nothing will be found. The reference is good for this round
        // only, since adding the next term may move the hash's contents.
        QSet<QString>& assets = contentAssets[term.position];
        if (index) {
            assets = index->assetsWhoseTextHolds(term.value);
            continue;
        }
        // Embedded files of a protected project are sealed, as in the index.
        const bool sealed = project->isPasswordProtected();
        for (const TXAssetPointer& asset : library->assets()) {
            // The cheap questions come first, because extracting text reads the file. The text is
            // folded before the search so that it is comparable with the term's value.
            if (asset->hasFile() && TXAssetTextExtractor::canExtractTextOfFileName(asset->fileName())
                && (!sealed || asset->isFileAnAlias())
                && TXQueryText::fold(TXAssetTextExtractor::textOfFileAtPath(asset->fileURL(), asset->fileName()))
                       .contains(term.value))
                assets.insert(asset->uuid());
        }
    }
    return contentAssets;
}

// Returns an index that has been opened, or null when it is switched off, absent or will not open.
// Null is a normal answer: callers then read drawings and files directly.
TXContentIndex* TXQuery::usableContentIndex() const
{
    const std::shared_ptr<TXProject> project = m_project.lock();
    if (!m_usesContentIndex || !project || project->isClosed())
        return nullptr;
    TXContentIndex* index = project->contentIndex();
    return index && index->open() ? index : nullptr;
}

// Zero stands for no grouping, and runFigureQuery tests for it.
int TXQuery::resultingGroupBy() const
{
    return m_syntax.grouping ? int(m_syntax.grouping->key) : 0;
}

QString TXQuery::resultingGroupByTitle() const
{
    return m_syntax.grouping ? TXSearchUtilities::titleOfGrouping(resultingGroupBy(), m_syntax.grouping->parameter)
                             : QString();
}

// Gives the searched words as the user typed them, cut from the query text, because the terms
// carry the form used for matching. Patterns are not among them.
QStringList TXQuery::resultingTextStrings() const
{
    QStringList strings;
    const QStringList words = m_queryText.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const TXQueryTerm& term : m_syntax.terms) {
        if (term.type != TXQueryTerm::Type::Text && term.type != TXQueryTerm::Type::Phrase)
            continue;
        // As typed: the token at the term's position, without its quotes.
        QString typed = m_queryText.mid(term.position - 1);
        if (term.type == TXQueryTerm::Type::Phrase) {
            // Searching from 1 skips the opening quote. For "Big Plan" the closing one is at 9, so
            // 8 characters are taken after the first.
            const qsizetype close = typed.indexOf(QLatin1Char('"'), 1);
            typed = typed.mid(1, close - 1);
        } else {
            // A word ends at white space, a quote or a backtick; if none follows, it runs to the
            // end of the text.
            const qsizetype end = typed.indexOf(QRegularExpression(QStringLiteral("[\\s\"`]")));
            typed = end < 0 ? typed : typed.left(end);
        }
        strings.append(typed);
    }
    return strings;
}

QString TXQuery::resultingTextString() const
{
    const QStringList strings = resultingTextStrings();
    return strings.isEmpty() ? QString() : strings.front();
}

// With several patterns in the query the first one is given, and without any an empty string.
QString TXQuery::resultingTextRegExString() const
{
    for (const TXQueryTerm& term : m_syntax.terms) {
        if (term.type == TXQueryTerm::Type::Pattern)
            return term.value;
    }
    return {};
}

// Tells a list to show notes when the query asks for "noted" figures and searches no text. Any
// word, phrase or pattern ends the search with an empty answer, wherever it stands relative to
// "noted".
QString TXQuery::resultingDisplayTextKeyPath() const
{
    bool noted = false;
    for (const TXQueryTerm& term : m_syntax.terms) {
        if (term.type == TXQueryTerm::Type::Text || term.type == TXQueryTerm::Type::Phrase
            || term.type == TXQueryTerm::Type::Pattern)
            return {};
        noted = noted || (term.type == TXQueryTerm::Type::Meta && term.value == QLatin1String("noted"));
    }
    return noted ? kTXQueryDisplayTextKeyPathNote : QString();
}

QString TXQuery::resultingDisplayTextForFigure(const TXBaseFigure& figure) const
{
    const std::shared_ptr<TXProject> project = m_project.lock();
    if (resultingDisplayTextKeyPath() != kTXQueryDisplayTextKeyPathNote || !project || project->isClosed()
        || !project->assetLibrary())
        return {};
    // Organizer items come wrapped in asset figures that lie in no drawing,
    // so the asset is looked up in the project, not through the figure.
    const auto* assetFigure = dynamic_cast<const TXAssetFigure*>(&figure);
    const TXAssetPointer asset =
        assetFigure ? project->assetLibrary()->assetWithUUID(assetFigure->assetUUID()) : nullptr;
    // Covers both a figure that is no asset figure and one whose asset the library cannot find;
    // either shows the note it holds itself.
    if (!asset)
        return figure.ownNote().string();
    return asset->hasNote() ? asset->note().string() : QString();
}

// Tests a figure as it is now against the last query. The record is built anew, but content
// assets, references and principals are those of the last run, and the scope is not consulted.
bool TXQuery::matchesFigure(const TXBaseFigure& figure) const
{
    const std::shared_ptr<TXProject> project = m_project.lock();
    const std::shared_ptr<TXBaseDrawing> drawing = figure.drawing();
    if (!project || project->isClosed())
        return false;
    Evaluation evaluation;
    prepareEvaluationError(&evaluation, nullptr);
    evaluation.contentAssets = m_contentAssets;
    evaluation.referencedTargets = m_referencedTargets;
    evaluation.principalUUIDs = m_principalUUIDs;
    const std::shared_ptr<TXAssetLibrary> library = project->assetLibrary();
    // Without a library the lookup stays empty, which matchesRecordMeta checks before calling it.
    if (library)
        evaluation.assetLookup = [&library](const QString& uuid) { return library->assetWithUUID(uuid); };
    const TXFigureSearchRecord record =
        TXFigureSearchRecord::recordOfFigure(figure, drawing ? drawing->assetUUID() : QString(), *project);
    return matchesRecord(m_syntax, record, evaluation);
}

} // namespace tavlocore
