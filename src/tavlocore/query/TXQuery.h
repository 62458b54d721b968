#pragma once

#include "tavlocore/TXError.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/query/TXQuerySyntax.h"
#include "tavlocore/search/TXGroupedItems.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavlocore {

namespace queryevaluation {
struct Evaluation;
}

class TXBaseDrawing;
class TXBaseFigure;
class TXContentIndex;
class TXProject;
class TXQueryTextCache;

// The key path resultingDisplayTextKeyPath names for a figure's note.
inline const QString kTXQueryDisplayTextKeyPathNote = QStringLiteral("asset.note");

// One figure result as its row shows it, known from the query's records
// alone: a result of an idea space the content index answers for is had
// without reading that idea space.
struct TXQueryFigureRow {
    // The organizer item's for an organizer item.
    QString figureUUID;
    // Empty for an organizer item.
    QString ideaSpaceUUID;
    QString title;
    // As "kind=" names it; "organizer" for an organizer item.
    QString kind;
    bool operator==(const TXQueryFigureRow&) const = default;
};

// What the query needs to know of a tag: its name and the name of its set
// (none for keywords); "#set/tag" names both, "#tag" the tag of any set.
struct TXQueryTagName {
    QString name;
    QString setName;
};

// Tag sets, labels and milestones live outside the asset, so the query asks
// for them through these; a query bound to a project takes them from it, and
// a caller may set its own. A lookup that is not set finds nothing.
using TXQueryTagLookup = std::function<std::optional<TXQueryTagName>(const QString& tagUUID)>;
// The project's text for label 1 to 7.
using TXQueryLabelLookup = std::function<QString(int labelIndex)>;
// The date of a milestone by its metaString in lower case.
using TXQueryMilestoneLookup = std::function<std::optional<QDateTime>(const QString& name)>;
// The name of a resource (its metaString), reference type or custom data
// key by UUID; empty when there is none.
enum class TXQueryMetaKind { Resource, ReferenceType, CustomDataKey };
using TXQueryMetaNameLookup = std::function<QString(TXQueryMetaKind kind, const QString& uuid)>;
// Now, in the time zone whose days relative dates count.
using TXQueryNowProvider = std::function<QDateTime()>;

// A text query over the organizer items or the figures of a project. The
// text is parsed into terms (all must hold) and options (scope:, sort:,
// group:, limit:, include:); user words match as literal text, ignoring case
// and diacritics, and only "/" patterns reach a pattern engine (RE2, through
// TXQueryPattern). Runs synchronously; main thread only.
class TXQuery {
public:
    // A query bound to a project, with no text yet; its tag, label and
    // milestone lookups are the project's (TXQueryProjectLookups.h).
    static std::shared_ptr<TXQuery> queryProject(const std::shared_ptr<TXProject>& project);
    // A query parsed from the text, bound to no project; null with the
    // error (naming the position and the problem) when the text is malformed.
    static std::shared_ptr<TXQuery> queryWithStringError(const QString& text, TXError* error);
    // Parses only.
    static std::optional<TXQuerySyntax> parseStringError(const QString& text, TXError* error);

    TXQuery(const TXQuery&) = delete;
    TXQuery& operator=(const TXQuery&) = delete;

    // Context. The default scope is a TXQueryScope value; others search the
    // whole project.
    void setDefaultScope(quint32 scope) { m_defaultScope = scope; }
    quint32 defaultScope() const { return m_defaultScope; }
    void setCurrentOrganizerAsset(const TXAssetPointer& asset) { m_currentOrganizerAsset = asset; }
    void setCurrentSectionAsset(const TXAssetPointer& asset) { m_currentSectionAsset = asset; }
    void setTagLookup(TXQueryTagLookup lookup) { m_tagLookup = std::move(lookup); }
    void setLabelLookup(TXQueryLabelLookup lookup) { m_labelLookup = std::move(lookup); }
    void setMilestoneLookup(TXQueryMilestoneLookup lookup) { m_milestoneLookup = std::move(lookup); }
    void setMetaNameLookup(TXQueryMetaNameLookup lookup) { m_metaNameLookup = std::move(lookup); }
    // Off, every idea space in scope is read and file text is extracted on
    // the spot (comparisons and benchmarks); on by default.
    void setUsesContentIndex(bool uses) { m_usesContentIndex = uses; }
    // Default: the local time of the system clock.
    void setNowProvider(TXQueryNowProvider now) { m_now = std::move(now); }
    // Kept folded texts of organizer items, shared by queries that run over
    // the same items; none by default.
    void setTextCache(std::shared_ptr<TXQueryTextCache> cache) { m_textCache = std::move(cache); }

    // Parses the text and keeps it; on failure the query keeps its previous
    // text and terms.
    bool setQueryStringError(const QString& text, TXError* error);
    const QString& queryText() const { return m_queryText; }
    const TXQuerySyntax& syntax() const { return m_syntax; }

    // Runs the text over the organizer items of the query's scope. On a
    // malformed text (or an unknown milestone) the results are empty, the
    // error is kept in lastError() and false is answered.
    bool findOrganizerAssetsWithQuery(const QString& text, TXError* error = nullptr);
    const TXAssetList& resultingItems() const { return m_resultingItems; }
    const TXError& lastError() const { return m_lastError; }

    // The scope in effect: the text's "scope:" term, else the default scope.
    TXQueryScope effectiveScope() const;
    // The organizer items the scope covers, in outline order; empty without
    // a project.
    TXAssetList organizerAssetsInScope() const;
    // The item satisfies every term (the scope is not tested).
    bool matchesAsset(const TXAssetPointer& asset) const;
    // The items that match, in the query's order (outline order of the list
    // when the text has no sort: term), at most limit: many.
    TXAssetList filterOrganizerAssets(const TXAssetList& assets) const
    {
        return filterOrganizerAssetsError(assets, nullptr);
    }
    // The same; empty with the error when the text names a milestone the
    // milestone lookup does not know.
    TXAssetList filterOrganizerAssetsError(const TXAssetList& assets, TXError* error) const;

    // Runs the text over the figures of the idea spaces in scope and the
    // organizer items of the scope (wrapped as asset figures). Loaded idea
    // spaces answer from memory, so unsaved edits count; the others from the
    // content index, and none is read for the rows; the figures are read
    // when first asked for, only the idea spaces holding results. Without
    // sort: the results come in organizer order; synced and master
    // instances only with include:instances; task terms (start, due, done,
    // progress, checks) find only figures with a checkbox unless
    // include:nocheckbox.
    bool findFiguresWithQuery(const QString& text, TXError* error = nullptr);
    const std::vector<TXQueryFigureRow>& resultingFigureRows() const { return m_resultingRows; }
    const TXGroupedItems<TXQueryFigureRow>& resultingGroupedRows() const { return m_groupedRows; }
    // The figures of the rows; a row whose figure its idea space no longer
    // holds has none.
    const std::vector<std::shared_ptr<TXBaseFigure>>& resultingFigures() const;
    const TXGroupedItems<std::shared_ptr<TXBaseFigure>>& resultingGroupedItems() const;
    // The grouping code of the text's group: term (0 without) and its title.
    int resultingGroupBy() const;
    QString resultingGroupByTitle() const;
    // The found text, for highlighting: the words and phrases as typed, the
    // first of them, and the pattern of a "/" term (empty without one; it
    // runs in TXQueryPattern, like the query's own).
    QStringList resultingTextStrings() const;
    QString resultingTextString() const;
    QString resultingTextRegExString() const;
    // What a result row shows instead of the title when the text has no
    // words, phrases or pattern: "asset.note" for a "#meta/noted" query (the
    // note that made the figure match), else empty.
    QString resultingDisplayTextKeyPath() const;
    // The figure's value at that key path; empty when the key path is empty,
    // names nothing of the figure, or the value is empty.
    QString resultingDisplayTextForFigure(const TXBaseFigure& figure) const;
    // The figure satisfies every term (for dimming what the query misses).
    bool matchesFigure(const TXBaseFigure& figure) const;

    // The text's sort: terms in order; the first sorts, the next break ties.
    const std::vector<TXQuerySortDescriptor>& sortDescriptors() const { return m_syntax.sortDescriptors; }
    // The code of the first sort key; 2 (none) without a sort: term.
    int resultingSortBy() const;

    // For the implementation.
    struct Private {};
    explicit TXQuery(Private) {}

private:
    // The dates of the milestones the text names; false with the error when
    // the lookup does not know one.
    bool milestoneDatesError(QHash<QString, QDateTime>* dates, TXError* error) const;
    // The clock, the lookups and the milestones every match reads; false
    // with the error when a milestone is unknown.
    bool prepareEvaluationError(queryevaluation::Evaluation* evaluation, TXError* error) const;
    bool runFigureQuery(TXError* error);
    // The content index when the query uses it and it opens.
    TXContentIndex* usableContentIndex() const;
    // Per content term (by position), the assets whose file holds its words.
    QHash<int, QSet<QString>> contentAssetsOfTerms(TXContentIndex* index) const;
    QDateTime now() const;

    std::weak_ptr<TXProject> m_project;
    quint32 m_defaultScope = 0;
    // Weak, so that a query kept by a window does not keep closed items alive.
    std::weak_ptr<TXAsset> m_currentOrganizerAsset;
    std::weak_ptr<TXAsset> m_currentSectionAsset;
    TXQueryTagLookup m_tagLookup;
    TXQueryLabelLookup m_labelLookup;
    TXQueryMilestoneLookup m_milestoneLookup;
    TXQueryNowProvider m_now;
    TXQueryMetaNameLookup m_metaNameLookup;
    bool m_usesContentIndex = true;
    std::shared_ptr<TXQueryTextCache> m_textCache;

    QString m_queryText;
    TXQuerySyntax m_syntax;
    TXAssetList m_resultingItems;
    TXError m_lastError;
    // The last figure run's results: rows in order, grouped rows as indexes
    // into them, and each row's figure when it is in hand (its idea space
    // loaded, or an organizer item's stand-in).
    std::vector<TXQueryFigureRow> m_resultingRows;
    TXGroupedItems<TXQueryFigureRow> m_groupedRows;
    std::vector<std::vector<qsizetype>> m_groupMembers;
    std::vector<std::shared_ptr<TXBaseFigure>> m_rowFigures;
    // Made from the rows when first asked for.
    void resolveFigures() const;
    mutable bool m_figuresResolved = true;
    mutable std::vector<std::shared_ptr<TXBaseFigure>> m_resultingFigures;
    mutable TXGroupedItems<std::shared_ptr<TXBaseFigure>> m_groupedFigures;
    // Figures know their drawings weakly: the drawings read for the results
    // stay while the query holds them.
    mutable std::vector<std::shared_ptr<TXBaseDrawing>> m_heldDrawings;
    void clearFigureResults();
    // What the last figure run learnt of the whole project, for matchesFigure:
    // the assets holding each content term's words, the targets of
    // references by type, the principals of synced instances.
    QHash<int, QSet<QString>> m_contentAssets;
    QHash<QString, QSet<QString>> m_referencedTargets;
    QSet<QString> m_principalUUIDs;
};

} // namespace tavlocore
