/*
 * Turns backlinks, references and referrers of a project into sorted dictionaries, and those into
 * menu items grouped under reference types. The row builders resolve titles, targets and types
 * through the project and leave out entries whose type or target is not found. The sorted rows
 * then go to appendGroupedReferenceRows, which depends on that order to form its groups. The OfRow
 * functions read the values back out of a row, for example one that a menu item carried.
 */
#include "controls/ReferenceMenuRows.h"

#include "tavlocore/meta/TXReferenceTypeManager.h"
#include "tavlocore/project/TXProject.h"

#include "platform/MenuItem.h"
#include "platform/Menus.h"

#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace controls {

using namespace tavlocore;

namespace {

platform::MenuItem* appendItem(QMenu* menu, const QString& title, const QString& action, QObject* target = nullptr,
                               const QVariant& representedObject = QVariant())
{
    return platform::addItemWithTitleActionTargetRepresentedObject(menu, title, action, target, representedObject);
}

bool titleComesFirst(const QVariantMap& left, const QVariantMap& right)
{
    // Returns true only for a strictly smaller title, as the sort requires; titles that differ
    // just in case count as equal. A row without a title compares as an empty string and comes
    // first.
    return QString::compare(left.value(kReferenceRowTitleKey).toString(), right.value(kReferenceRowTitleKey).toString(),
                            Qt::CaseInsensitive)
           < 0;
}

void sortByTypeNameThenTitle(QList<QVariantMap>& rows)
{
    // Each row must hold a reference type, because the optional is dereferenced unchecked; both
    // callers skip entries without one. Rows equal in name and title keep their incoming order.
    std::stable_sort(rows.begin(), rows.end(), [](const QVariantMap& left, const QVariantMap& right) {
        const int names = QString::compare(referenceTypeOfRow(left)->name(), referenceTypeOfRow(right)->name(),
                                           Qt::CaseInsensitive);
        return names != 0 ? names < 0 : titleComesFirst(left, right);
    });
}

QVariantMap rowWithTitleJumpTarget(TXProject& project, const TXBaseJumpTarget& target)
{
    return {{kReferenceRowTitleKey, project.appropriateTitleForJumpTarget(target)},
            {kReferenceRowJumpTargetKey, target.propertyList()}};
}

std::optional<TXReferenceType> referenceTypeWithUUID(TXProject& project, const QString& uuid)
{
    const TXReferenceTypeManager* manager = project.referenceTypeManager();
    // A project without a type manager gives no type, and the callers then drop the entry.
    return manager ? manager->referenceTypeWithUUIDIncludeRepositories(uuid, true) : std::nullopt;
}

// Cocoa's shadow of a colour: blended towards black, alpha kept.
QColor shadowOfColor(const QColor& color, double level)
{
    const QColor rgb = color.toRgb();
    // Each channel is multiplied by 1 - level: with a level of 0.2, a red of 200 becomes 160.
    // Level 0 changes nothing and level 1 gives black.
    return QColor::fromRgbF(float(rgb.redF() * (1 - level)), float(rgb.greenF() * (1 - level)),
                            float(rgb.blueF() * (1 - level)), rgb.alphaF());
}

} // namespace

QList<QVariantMap> backlinkRows(TXProject& project, const QList<TXBaseJumpTarget>& backlinks)
{
    QList<QVariantMap> rows;
    for (const TXBaseJumpTarget& target : backlinks)
        rows.append(rowWithTitleJumpTarget(project, target));
    std::stable_sort(rows.begin(), rows.end(), titleComesFirst);
    return rows;
}

QList<QVariantMap> referenceRows(TXProject& project, const QList<TXReference>& references)
{
    QList<QVariantMap> rows;
    for (const TXReference& reference : references) {
        const std::optional<TXBaseJumpTarget> target = project.jumpTargetForJumpUUID(reference.jumpUUID);
        const std::optional<TXReferenceType> type = referenceTypeWithUUID(project, reference.referenceTypeUUID);
        // A reference needs both ends: without a target there is nothing to jump to, and without a
        // type the row could not be sorted or grouped.
        if (!target || !type)
            continue;
        QVariantMap row = rowWithTitleJumpTarget(project, *target);
        row.insert(kReferenceRowReferenceTypeKey, QVariant::fromValue(*type));
        row.insert(kReferenceRowReferenceKey, QVariant::fromValue(reference));
        rows.append(row);
    }
    sortByTypeNameThenTitle(rows);
    return rows;
}

QList<QVariantMap> referrerRows(TXProject& project, const QList<QPair<TXBaseJumpTarget, QString>>& referrers)
{
    QList<QVariantMap> rows;
    // The target comes with the pair, so only an unknown type can drop a referrer. These rows
    // carry no reference, so referenceOfRow gives nothing for them.
    for (const auto& [target, typeUUID] : referrers) {
        const std::optional<TXReferenceType> type = referenceTypeWithUUID(project, typeUUID);
        if (!type)
            continue;
        QVariantMap row = rowWithTitleJumpTarget(project, target);
        row.insert(kReferenceRowReferenceTypeKey, QVariant::fromValue(*type));
        rows.append(row);
    }
    sortByTypeNameThenTitle(rows);
    return rows;
}

std::optional<TXBaseJumpTarget> jumpTargetOfRow(const QVariantMap& row)
{
    return TXBaseJumpTarget::jumpTargetWithPropertyList(row.value(kReferenceRowJumpTargetKey));
}

std::optional<TXReferenceType> referenceTypeOfRow(const QVariantMap& row)
{
    const QVariant value = row.value(kReferenceRowReferenceTypeKey);
    // A missing key yields an invalid variant, which cannot convert. Backlink rows, which have no
    // type, therefore end here.
    if (!value.canConvert<TXReferenceType>())
        return std::nullopt;
    return value.value<TXReferenceType>();
}

std::optional<TXReference> referenceOfRow(const QVariantMap& row)
{
    const QVariant value = row.value(kReferenceRowReferenceKey);
    if (!value.canConvert<TXReference>())
        return std::nullopt;
    return value.value<TXReference>();
}

void appendGroupedReferenceRows(QMenu* menu, const QList<QVariantMap>& rows, const QString& action, QObject* target,
                                bool carryRow)
{
    // Rows of one type must stand next to each other: a type that returns after another one opens
    // a second group with its own title.
    std::optional<QString> groupUUID;
    QIcon dot;
    for (const QVariantMap& row : rows) {
        const std::optional<TXReferenceType> type = referenceTypeOfRow(row);
        if (!type)
            continue;
        // An unset optional differs from every string, so the first row with a type always opens a
        // group, even if its UUID is empty.
        if (type->uuid() != groupUUID) {
            if (groupUUID)
                menu->addAction(platform::MenuItem::separatorItem(menu));
            // The title item has no action and no target; it only heads the group.
            appendItem(menu, type->name(), QString());
            // Built once per group and shared by its items, rather than painted anew for each row.
            dot = referenceTypeDot(type->color());
            groupUUID = type->uuid();
        }
        platform::MenuItem* item = appendItem(menu, row.value(kReferenceRowTitleKey).toString(), action, target,
                                              carryRow ? QVariant(row) : row.value(kReferenceRowJumpTargetKey));
        item->setIcon(dot);
    }
}

QImage referenceTypeDotImage(const QColor& color, qreal devicePixelRatio)
{
    constexpr double kSide = 10.0;
    // Rounded up so that the disc is never cut off: a ratio of 1.25 gives 12.5 and thus 13 pixels,
    // a ratio of 2 gives 20.
    const int pixels = int(std::ceil(kSide * devicePixelRatio));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // Must be set before painting starts, as it lets the painter below work in points whatever the
    // pixel size.
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The darkened disc fills the full 10 points, and the plain one is then drawn over it, inset
    // by 1 point on each side. What remains visible of the first is a rim 1 point wide.
    painter.setBrush(shadowOfColor(color, 0.2));
    painter.drawEllipse(QRectF(0, 0, kSide, kSide));
    painter.setBrush(color);
    painter.drawEllipse(QRectF(1, 1, kSide - 2, kSide - 2));
    return image;
}

QIcon referenceTypeDot(const QColor& color)
{
    // The application's ratio is the highest among the screens, so the dot stays sharp on the
    // densest one.
    return QIcon(QPixmap::fromImage(referenceTypeDotImage(color, qApp ? qApp->devicePixelRatio() : 1.0)));
}

} // namespace controls
