#pragma once

// What matching organizer items and figures share; internal to the query.
#include "tavlocore/query/TXQuery.h"
#include "tavlocore/query/TXQueryPattern.h"
#include "tavlocore/query/TXQueryText.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QTimeZone>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

namespace tavlocore::queryevaluation {

// What one run needs besides the terms: the day relative dates count from,
// resolved milestones and the tags seen so far.
struct Evaluation {
    // Compiled on first use, by the term's position.
    QHash<int, std::shared_ptr<const TXQueryPattern>> patterns;

    const TXQueryPattern* pattern(const TXQueryTerm& term)
    {
        auto it = patterns.find(term.position);
        if (it == patterns.end())
            it = patterns.insert(term.position, TXQueryPattern::patternWithStringError(term.value, term.position + 1, nullptr));
        return it.value().get();
    }
    QDateTime now;
    QDate today;
    QHash<QString, QDateTime> milestones;
    const TXQueryTagLookup* tagLookup = nullptr;
    const TXQueryLabelLookup* labelLookup = nullptr;
    QHash<QString, std::optional<TXQueryTagName>> tags;
    const TXQueryMetaNameLookup* metaNameLookup = nullptr;
    QHash<QString, QString> metaNames;
    // Filled before matching: per content term (by position) the assets whose
    // file holds its words; per reference type's compact name ("*" for any)
    // the UUIDs that references of that type name; the principal figures of
    // synced instances.
    QHash<int, QSet<QString>> contentAssets;
    // Notes, labels and pins of figures are their assets': read at matching
    // time, as the library holds them now.
    std::function<TXAssetPointer(const QString& uuid)> assetLookup;
    QHash<QString, QSet<QString>> referencedTargets;
    QSet<QString> principalUUIDs;
    // The caller's kept texts of organizer items, if any.
    TXQueryTextCache* textCache = nullptr;

    // The compact name of a resource, reference type or custom data key.
    const QString& metaName(TXQueryMetaKind kind, const QString& uuid)
    {
        const QString key = QString::number(int(kind)) + uuid;
        auto it = metaNames.find(key);
        if (it == metaNames.end())
            it = metaNames.insert(key, metaNameLookup && *metaNameLookup
                                           ? TXQueryText::compactName((*metaNameLookup)(kind, uuid))
                                           : QString());
        return it.value();
    }

    QDate localDate(const QDateTime& moment) const
    {
        if (now.timeSpec() != Qt::LocalTime)
            return moment.toTimeZone(now.timeZone()).date();
        // Local time reads the system's zone file at every conversion; the
        // zone, asked once, answers from memory.
        if (!systemZone)
            systemZone = QTimeZone::systemTimeZone();
        if (!systemZone->isValid())
            return moment.toLocalTime().date();
        // What toTimeZone(zone).date() answers, without asking the zone for
        // every item: its offset holds until the next transition.
        const qint64 msecs = moment.toMSecsSinceEpoch();
        if (msecs < zoneSpan.first || msecs >= zoneSpan.second) {
            zoneOffset = qint64(systemZone->offsetFromUtc(moment)) * 1000;
            const QTimeZone::OffsetData before = systemZone->previousTransition(moment);
            const QTimeZone::OffsetData after = systemZone->nextTransition(moment);
            // A transition at the moment itself starts the span there.
            zoneSpan.first = !before.atUtc.isValid() ? std::numeric_limits<qint64>::min()
                : qint64(before.offsetFromUtc) * 1000 == zoneOffset ? before.atUtc.toMSecsSinceEpoch()
                                                                     : msecs;
            zoneSpan.second = after.atUtc.isValid() ? after.atUtc.toMSecsSinceEpoch() : std::numeric_limits<qint64>::max();
        }
        return QDateTime::fromMSecsSinceEpoch(msecs + zoneOffset, Qt::UTC).date();
    }
    mutable std::optional<QTimeZone> systemZone;
    // The moments [first, second) whose offset from UTC is zoneOffset.
    mutable std::pair<qint64, qint64> zoneSpan{0, 0};
    mutable qint64 zoneOffset = 0;

    const std::optional<TXQueryTagName>& tag(const QString& uuid)
    {
        auto it = tags.find(uuid);
        if (it == tags.end()) {
            std::optional<TXQueryTagName> name;
            if (*tagLookup)
                name = (*tagLookup)(uuid);
            if (name) {
                name->name = TXQueryText::compactName(name->name);
                name->setName = TXQueryText::compactName(name->setName);
            }
            it = tags.insert(uuid, name);
        }
        return it.value();
    }
};

template <typename T>
inline bool compare(const T& left, TXQueryComparison comparison, const T& right)
{
    switch (comparison) {
    case TXQueryComparison::Equal:
        return left == right;
    case TXQueryComparison::Less:
        return left < right;
    case TXQueryComparison::LessOrEqual:
        return left <= right;
    case TXQueryComparison::Greater:
        return left > right;
    case TXQueryComparison::GreaterOrEqual:
        return left >= right;
    }
    return false;
}

inline QDate shiftedDay(const QDate& today, int amount, QChar unit)
{
    switch (unit.unicode()) {
    case 'w':
        return today.addDays(qint64(amount) * 7);
    case 'm':
        return today.addMonths(amount);
    case 'y':
        return today.addYears(amount);
    default:
        return today.addDays(amount);
    }
}

// Whether the asset holds a note ("noted"), an organizer label ("labeled")
// or a pin ("pinned"); an alias answers with its target's label and pin.
// Organizer items and the assets of asset figures answer alike.
bool assetCarriesMeta(const TXAssetPointer& asset, const QString& flag);

// The organizer item satisfies every term.
bool matchesOrganizerAsset(const TXQuerySyntax& syntax, const TXAssetPointer& asset, Evaluation& evaluation);

} // namespace tavlocore::queryevaluation
