// Testing organizer items against a parsed query, and ordering the matches.
#include "tavlocore/query/TXQuery.h"

#include "tavlocore/query/TXQueryEvaluation.h"
#include "tavlocore/query/TXQueryText.h"

#include "platform/Localization.h"

#include <QCollator>
#include <QFileInfo>
#include <QTimeZone>

#include <algorithm>

namespace tavlocore {

namespace {

using namespace queryevaluation;

// Labels and pins of an alias are its target's.
const TXAsset& labelHolder(const TXAssetPointer& asset)
{
    // An alias whose target can't be resolved falls through to the alias itself, so callers get an
    // item to read in either case.
    if (asset->isTypeOfOrganizerAlias()) {
        if (const TXAssetPointer target = asset->aliasTargetAsset())
            return *target;
    }
    return *asset;
}

int labelIndex(const TXAssetPointer& asset)
{
    // The range test runs on the unsigned 64-bit value, before the cast, so a huge stored number
    // can't wrap into a plausible int. 1000 is kept, 1001 becomes 0. Callers read 0 as "no label".
    const quint64 index = labelHolder(asset).unsignedAttributeForKeyWithDefault(kTXAssetAttributeIdeaspaceImageIndex, 0);
    return index > 1000 ? 0 : int(index);
}

const QDateTime* dateField(const TXAsset& asset, const QString& field)
{
    // The result points into `asset`, so it is usable only while the asset lives. Null means the
    // field has no meaning for organizer items, and the date terms then fail.
    if (field == QLatin1String("added"))
        return &asset.addedDate();
    if (field == QLatin1String("modified"))
        return &asset.lastModifiedDate();
    // Start, due and done dates belong to figures.
    return nullptr;
}

bool matchesKind(const TXAsset& asset, TXQueryKind kind)
{
    switch (kind) {
    case TXQueryKind::Organizer:
        return asset.isTypeOfOrganizerContentItem();
    case TXQueryKind::IdeaSpace:
        return asset.isTypeOfOrganizerIdeaSpace();
    case TXQueryKind::Document:
        return asset.isTypeOfOrganizerDocument();
    case TXQueryKind::Folder:
        return asset.isTypeOfOrganizerFolder();
    case TXQueryKind::Alias:
        return asset.isTypeOfOrganizerAlias();
    case TXQueryKind::Journal:
        return asset.isTypeOfOrganizerIdeaSpaceJournal();
    case TXQueryKind::Figure:
        return false;
    }
    return false;
}

bool matchesMeta(const TXAssetPointer& asset, const QString& flag)
{
    // "tagged" is answered here and not in assetCarriesMeta, which returns false for it.
    if (flag == QLatin1String("tagged"))
        return !asset->tagUUIDs().isEmpty();
    // The other flags, but for the note, label and pin, describe figures.
    return assetCarriesMeta(asset, flag);
}

// `text` is the item's folded searchable text, made on first use.
bool matchesTerm(const TXQueryTerm& term, const TXAssetPointer& asset, Evaluation& evaluation,
                 std::optional<QString>& text)
{
    // A type that can't apply to an organizer item returns false. Since matchesAll needs every
    // term, one such term empties the whole result.
    switch (term.type) {
    case TXQueryTerm::Type::Text:
    case TXQueryTerm::Type::Phrase:
        // matchesAll owns `text` for one item, so several word terms share one folding. The parser
        // folds the term's value too, which lets a plain substring test ignore the differences
        // that folding removes.
        if (!text)
            text = evaluation.textCache ? evaluation.textCache->searchableText(*asset)
                                        : TXQueryText::searchableText(*asset);
        return text->contains(term.value);
    case TXQueryTerm::Type::Tag:
    case TXQueryTerm::Type::TagSet:
        // Tags the lookup can't name are skipped. "#work" leaves `field` empty and accepts a tag
        // of that name in any set, "#area/work" also needs the set "area", and "#area/" accepts
        // any tag of the set.
        for (const QString& uuid : asset->tagUUIDs()) {
            const std::optional<TXQueryTagName>& tag = evaluation.tag(uuid);
            if (!tag)
                continue;
            const bool found = term.type == TXQueryTerm::Type::TagSet
                ? tag->setName == term.value
                : (tag->name == term.value && (term.field.isEmpty() || tag->setName == term.field));
            if (found)
                return true;
        }
        return false;
    case TXQueryTerm::Type::Label: {
        const int index = labelIndex(asset);
        if (index == 0 || !*evaluation.labelLookup)
            return false;
        // Blanks go because an unquoted term can't hold any: a label named "Deep Red" is found by
        // "#label/deepred". The parser keeps the case as typed, hence the case-insensitive
        // comparison.
        QString name = (*evaluation.labelLookup)(index);
        name.remove(QLatin1Char(' '));
        return !name.isEmpty() && name.compare(term.value, Qt::CaseInsensitive) == 0;
    }
    case TXQueryTerm::Type::Meta:
        return matchesMeta(asset, term.value);
    case TXQueryTerm::Type::Kind:
        return matchesKind(*asset, term.kind);
    case TXQueryTerm::Type::Extension:
        // suffix() is what follows the last dot, so "a.tar.gz" is found by "ext=gz" and not by
        // "ext=tar.gz". The term's value is already in lower case and without its leading dot.
        return asset->hasFile() && QFileInfo(asset->fileName()).suffix().toLower() == term.value;
    case TXQueryTerm::Type::RelativeDate: {
        const QDateTime* date = dateField(*asset, term.field);
        // A missing date fails under every comparison, "<" included.
        if (!date || !date->isValid())
            return false;
        // Both sides are calendar days, so the time of day plays no part. "added>=-1w" arrives as
        // amount -1 and unit w, applied to today.
        return compare(evaluation.localDate(*date), term.comparison,
                       shiftedDay(evaluation.today, term.amount, term.unit));
    }
    case TXQueryTerm::Type::MilestoneDate: {
        const QDateTime* date = dateField(*asset, term.field);
        const auto milestone = evaluation.milestones.constFind(term.value);
        if (!date || !date->isValid() || milestone == evaluation.milestones.cend())
            return false;
        // Equality is by local day, since two exact instants would hardly ever coincide. The other
        // comparisons use the full date and time.
        if (term.comparison == TXQueryComparison::Equal)
            return evaluation.localDate(*date) == evaluation.localDate(milestone.value());
        return compare(*date, term.comparison, milestone.value());
    }
    case TXQueryTerm::Type::Number:
        // Progress, rating and priority belong to figures.
        return false;
    case TXQueryTerm::Type::Content:
        // The sets are keyed by the term's position in the query text, which no two terms share.
        // filterOrganizerAssetsError fills them before its loop, and a position without a set
        // gives an empty one.
        return evaluation.contentAssets.value(term.position).contains(asset->uuid());
    case TXQueryTerm::Type::Pattern: {
        const TXQueryPattern* pattern = evaluation.pattern(term);
        return pattern && (pattern->matches(asset->title()) || pattern->matches(asset->journalCustomTitle()));
    }
    case TXQueryTerm::Type::Reference:
        // "^*" is met by the first reference of whatever type, so it fails only for an item
        // without references.
        for (const TXReference& reference : asset->references()) {
            if (term.value == QLatin1String("*")
                || evaluation.metaName(TXQueryMetaKind::ReferenceType, reference.referenceTypeUUID) == term.value)
                return true;
        }
        return false;
    case TXQueryTerm::Type::Referenced:
        return evaluation.referencedTargets.value(term.value).contains(asset->uuid());
    case TXQueryTerm::Type::Resource:
        // Resources are assigned to figures.
        return false;
    }
    return false;
}

bool matchesAll(const TXQuerySyntax& syntax, const TXAssetPointer& asset, Evaluation& evaluation)
{
    // A null item fails even when there are no terms. Any other item passes a query without terms,
    // such as one holding only "sort:" or "limit:" options.
    if (!asset)
        return false;
    std::optional<QString> text;
    // Words last: folding the item's text costs more than the other tests.
    for (const bool words : {false, true}) {
        // The first pass runs the terms that aren't words, the second the words. All terms must
        // hold, so the order affects cost and not the result.
        for (const TXQueryTerm& term : syntax.terms) {
            const bool isWords = term.type == TXQueryTerm::Type::Text || term.type == TXQueryTerm::Type::Phrase;
            if (isWords == words && !matchesTerm(term, asset, evaluation, text))
                return false;
        }
    }
    return true;
}

int kindRank(const TXAsset& asset)
{
    // The journal test comes first so that an item answering to both tests ranks as a journal. The
    // ranks themselves put idea spaces (0) ahead of journals (1), and unrecognized items (5) last
    // when ascending.
    if (asset.isTypeOfOrganizerIdeaSpaceJournal())
        return 1;
    if (asset.isTypeOfOrganizerIdeaSpace())
        return 0;
    if (asset.isTypeOfOrganizerDocument())
        return 2;
    if (asset.isTypeOfOrganizerFolder())
        return 3;
    if (asset.isTypeOfOrganizerAlias())
        return 4;
    return 5;
}

// One matching item with what its sort keys need.
struct Row {
    TXAssetPointer asset;
    // Set only when the query sorts by title. compareRows dereferences it unchecked for that key,
    // so the two conditions must stay in step.
    std::optional<QCollatorSortKey> titleKey;
    QString tagSetName;
};

// Negative when `a` goes first. Items without a value go last either way.
int compareDates(const QDateTime& a, const QDateTime& b, bool ascending)
{
    // This is decided before `ascending` is looked at, which keeps undated items last in both
    // directions.
    if (a.isValid() != b.isValid())
        return a.isValid() ? -1 : 1;
    if (a == b)
        return 0;
    // When descending with `a` the newer, a < b is false and equals `ascending`, so the result is
    // -1 and `a` goes first.
    return (a < b) == ascending ? -1 : 1;
}

int compareRows(const Row& a, const Row& b, const TXQuerySortDescriptor& descriptor)
{
    const int sign = descriptor.ascending ? 1 : -1;
    switch (descriptor.key) {
    case TXQuerySortKey::Title:
        return sign * a.titleKey->compare(*b.titleKey);
    case TXQuerySortKey::Added:
        return compareDates(a.asset->addedDate(), b.asset->addedDate(), descriptor.ascending);
    case TXQuerySortKey::Modified:
        return compareDates(a.asset->lastModifiedDate(), b.asset->lastModifiedDate(), descriptor.ascending);
    case TXQuerySortKey::Kind:
        return sign * (kindRank(*a.asset) - kindRank(*b.asset));
    case TXQuerySortKey::TagSet:
        // Rows without a tag of the set go last in both directions, so `sign` isn't applied here.
        if (a.tagSetName.isEmpty() != b.tagSetName.isEmpty())
            return a.tagSetName.isEmpty() ? 1 : -1;
        return sign * a.tagSetName.compare(b.tagSetName);
    // Zero passes the decision to the next descriptor, and after the last one to the stable sort,
    // which keeps the input order.
    default:
        // Outline order is the list's order; the other keys are figures'.
        return 0;
    }
}

} // namespace

namespace queryevaluation {

bool assetCarriesMeta(const TXAssetPointer& asset, const QString& flag)
{
    if (!asset)
        return false;
    // The note is read from the item itself, even for an alias, while label and pin go through
    // labelHolder.
    if (flag == QLatin1String("noted"))
        return asset->hasNote();
    if (flag == QLatin1String("labeled"))
        return labelIndex(asset) != 0;
    if (flag == QLatin1String("pinned"))
        return labelHolder(asset).boolAttributeForKeyWithDefault(kTXAssetAttributePinned, false);
    return false;
}

bool matchesOrganizerAsset(const TXQuerySyntax& syntax, const TXAssetPointer& asset, Evaluation& evaluation)
{
    return matchesAll(syntax, asset, evaluation);
}

} // namespace queryevaluation

bool TXQuery::milestoneDatesError(QHash<QString, QDateTime>* dates, TXError* error) const
{
    // Each name is looked up once, however many terms use it. An unset lookup, no answer and an
    // invalid date all count as an unknown milestone, and the first one ends the loop.
    for (const TXQueryTerm& term : m_syntax.terms) {
        if (term.type != TXQueryTerm::Type::MilestoneDate || dates->contains(term.value))
            continue;
        std::optional<QDateTime> date;
        if (m_milestoneLookup)
            date = m_milestoneLookup(term.value);
        if (!date || !date->isValid()) {
            if (error) {
                *error = TXError::make(kTXQueryErrorDomain, kTXQueryErrorUnknownMilestone,
                                       platform::localizedString("There is no milestone “%1” (position %2).")
                                           .arg(term.value, QString::number(term.position)));
            }
            return false;
        }
        dates->insert(term.value, *date);
    }
    return true;
}

bool TXQuery::prepareEvaluationError(Evaluation* evaluation, TXError* error) const
{
    // The clock is read once, so all items are judged against the same day even if midnight passes
    // during a long filter run.
    evaluation->now = now();
    evaluation->today = evaluation->localDate(evaluation->now);
    // These are borrowed pointers into this query, so the evaluation must not outlive it.
    evaluation->tagLookup = &m_tagLookup;
    evaluation->labelLookup = &m_labelLookup;
    evaluation->metaNameLookup = &m_metaNameLookup;
    evaluation->textCache = m_textCache.get();
    // Milestones come last, so everything else is in place even when this fails. matchesAsset
    // relies on that.
    return milestoneDatesError(&evaluation->milestones, error);
}

bool TXQuery::matchesAsset(const TXAssetPointer& asset) const
{
    Evaluation evaluation;
    // The result is ignored on purpose of the matching rules: a milestone that wasn't resolved is
    // absent from the table, and its term simply fails.
    prepareEvaluationError(&evaluation, nullptr);
    return matchesAll(m_syntax, asset, evaluation);
}

TXAssetList TXQuery::filterOrganizerAssetsError(const TXAssetList& assets, TXError* error) const
{
    // Clearing the error first lets the caller tell an empty result from a failure.
    if (error)
        *error = TXError{};
    Evaluation evaluation;
    if (!prepareEvaluationError(&evaluation, error))
        return {};
    // The content index is consulted only if a term needs it, and once for the whole list.
    const bool readsContents = std::any_of(m_syntax.terms.cbegin(), m_syntax.terms.cend(), [](const TXQueryTerm& term) {
        return term.type == TXQueryTerm::Type::Content;
    });
    if (readsContents)
        evaluation.contentAssets = contentAssetsOfTerms(usableContentIndex());

    const std::vector<TXQuerySortDescriptor>& descriptors = m_syntax.sortDescriptors;
    const auto sortsBy = [&](TXQuerySortKey key) {
        return std::any_of(descriptors.cbegin(), descriptors.cend(),
                           [key](const TXQuerySortDescriptor& d) { return d.key == key; });
    };
    // Numeric mode puts "Page 2" before "Page 10". Sort keys compare correctly only if made by one
    // collator with the same settings, so these are fixed before the first key.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);

    std::vector<Row> rows;
    for (const TXAssetPointer& asset : assets) {
        if (!matchesAll(m_syntax, asset, evaluation))
            continue;
        Row row{asset, std::nullopt, {}};
        if (sortsBy(TXQuerySortKey::Title)) {
            row.titleKey = collator.sortKey(asset->journalDisplayTitle());
        }
        for (const TXQuerySortDescriptor& descriptor : descriptors) {
            if (descriptor.key != TXQuerySortKey::TagSet)
                continue;
            // The item's first tag from the wanted set supplies the key. With none, the name stays
            // empty and compareRows puts the row last.
            for (const QString& uuid : asset->tagUUIDs()) {
                const std::optional<TXQueryTagName>& tag = evaluation.tag(uuid);
                if (tag && tag->setName == descriptor.parameter) {
                    row.tagSetName = tag->name;
                    break;
                }
            }
            break;
        }
        rows.push_back(std::move(row));
    }
    if (!descriptors.empty()) {
        std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
            // Descriptors apply in the order typed: with "sort:kind sort:title", titles matter
            // only between items of equal rank. Full ties must return false, as the sort requires
            // a strict ordering.
            for (const TXQuerySortDescriptor& descriptor : descriptors) {
                const int order = compareRows(a, b, descriptor);
                if (order != 0)
                    return order < 0;
            }
            return false;
        });
    }
    TXAssetList result;
    // The limit cuts after sorting, so it keeps the first items in the requested order. With 250
    // matches, a limit of 100 gives 100 and a limit of 1000 gives 250.
    const qsizetype count = m_syntax.limit ? std::min<qsizetype>(*m_syntax.limit, qsizetype(rows.size()))
                                           : qsizetype(rows.size());
    result.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        result.append(rows[size_t(i)].asset);
    return result;
}

} // namespace tavlocore
