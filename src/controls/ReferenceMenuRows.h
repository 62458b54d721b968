#pragma once

#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/meta/TXReference.h"
#include "tavlocore/meta/TXReferenceType.h"

#include <QIcon>
#include <QImage>
#include <QList>
#include <QPair>
#include <QVariantMap>

class QMenu;
class QObject;

namespace tavlocore {
class TXProject;
} // namespace tavlocore

namespace controls {

// A row of the backlinks and references menus of the canvas and the
// organizer: a dictionary that the items
// carry back to the removal actions. The jump target is kept as its
// property list, as menu items carry jump targets; the type and the
// reference as values.
inline const QString kReferenceRowTitleKey = QStringLiteral("title");
inline const QString kReferenceRowJumpTargetKey = QStringLiteral("jumpTarget");
inline const QString kReferenceRowReferenceTypeKey = QStringLiteral("referenceType");
inline const QString kReferenceRowReferenceKey = QStringLiteral("reference");

// One row per backlink, by title (case-insensitive).
QList<QVariantMap> backlinkRows(tavlocore::TXProject& project, const QList<tavlocore::TXBaseJumpTarget>& backlinks);
// One row per reference whose jump target and type are both found, by type
// name, then title (both case-insensitive).
QList<QVariantMap> referenceRows(tavlocore::TXProject& project, const QList<tavlocore::TXReference>& references);
// The same for the references others hold: the referring item's target and
// the type's UUID.
QList<QVariantMap> referrerRows(tavlocore::TXProject& project,
                                const QList<QPair<tavlocore::TXBaseJumpTarget, QString>>& referrers);

std::optional<tavlocore::TXBaseJumpTarget> jumpTargetOfRow(const QVariantMap& row);
std::optional<tavlocore::TXReferenceType> referenceTypeOfRow(const QVariantMap& row);
std::optional<tavlocore::TXReference> referenceOfRow(const QVariantMap& row);

// Appends the sorted rows group by group: a new group starts wherever the
// type changes (by identity, not name), led by a separator (not before the
// first) and a title item with the type's name; each item shows the
// group's dot. The item carries the row itself when `carryRow`, else the
// row's jump target.
void appendGroupedReferenceRows(QMenu* menu, const QList<QVariantMap>& rows, const QString& action, QObject* target,
                                bool carryRow);

// The dot of a reference type: a 10 x 10 point disc in the type's colour
// with a rim of that colour darkened by a fifth.
QImage referenceTypeDotImage(const QColor& color, qreal devicePixelRatio);
QIcon referenceTypeDot(const QColor& color);

} // namespace controls
