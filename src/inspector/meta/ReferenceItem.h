#pragma once

#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/meta/TXReference.h"
#include "tavlocore/meta/TXReferenceType.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace tavlocore {
class TXProject;
} // namespace tavlocore

namespace inspector {

// One row of the References table: a reference as the project resolves it.
// Two references are the same when their type UUIDs are equal and their
// targets are equal, whatever jump UUIDs name the targets.
struct ReferenceItem {
    QString referenceTypeUUID;
    tavlocore::TXReferenceType referenceType;
    tavlocore::TXBaseJumpTarget jumpTarget;
    QString title;

    bool isSameReference(const QString& typeUUID, const tavlocore::TXBaseJumpTarget& target) const
    {
        return referenceTypeUUID == typeUUID && jumpTarget == target;
    }
};

// The row of that reference, or -1.
int indexOfReference(const QList<ReferenceItem>& items, const QString& typeUUID,
                     const tavlocore::TXBaseJumpTarget& target);

// Reads figures' references through one project, resolving each jump UUID
// and type UUID once, so a refresh over many figures that share their
// references stays cheap. Lives for one refresh or action: the project's
// jumps and types may change between them.
class ReferenceResolver {
public:
    explicit ReferenceResolver(tavlocore::TXProject& project) : m_project(project) { }

    // None for a jump UUID the project does not know.
    const std::optional<tavlocore::TXBaseJumpTarget>& jumpTarget(const QString& jumpUUID);
    // None for a type that no longer exists.
    const std::optional<tavlocore::TXReferenceType>& referenceType(const QString& typeUUID);

    // The references every figure holds whose type and target both
    // resolve, each once, by type name, then title (both ignoring case);
    // none for no figures.
    QList<ReferenceItem> commonReferenceItems(const tavlocore::TXFigureList& figures);
    // The figure's first reference of that type whose jump UUID resolves to
    // the target.
    std::optional<tavlocore::TXReference> referenceOnFigure(const tavlocore::TXBaseFigure& figure,
                                                            const QString& typeUUID,
                                                            const tavlocore::TXBaseJumpTarget& target);

private:
    // A reference as the same-reference test sees it: its type's number and
    // the number of its target, which equal targets share; -1 when the
    // target does not resolve. Numbers count within this resolver.
    using ReferenceKey = qint64;
    ReferenceKey referenceKey(const tavlocore::TXReference& reference);
    int targetNumber(const QString& jumpUUID);
    int typeNumber(const QString& typeUUID);

    tavlocore::TXProject& m_project;
    QHash<QString, std::optional<tavlocore::TXBaseJumpTarget>> m_targets;
    QHash<QString, std::optional<tavlocore::TXReferenceType>> m_types;
    QHash<QString, int> m_targetNumbers;
    QHash<QString, int> m_typeNumbers;
    // The numbered targets, by the fields that tell most targets apart.
    QHash<QString, QList<std::pair<tavlocore::TXBaseJumpTarget, int>>> m_targetsByPlace;
    int m_nextTargetNumber = 0;
};

} // namespace inspector
