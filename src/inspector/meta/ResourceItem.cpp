/*
 * Builds, reads and orders the rows that set project resources against the selected figures.
 * itemsForFigures makes a row for each resource and folds the figures' assignments into it through
 * two combiners; sortItems puts such rows in a column's order. percentCompleteOfTypedText stands
 * apart and turns typed text into a percentage. The calls share no state but one constant pattern.
 */
#include "inspector/meta/ResourceItem.h"

#include "project/InfoFieldCombiner.h"
#include "tavlocore/meta/TXResourceInstance.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace inspector {

ResourceItem ResourceItem::itemWithResource(const tavlocore::TXResource& resource)
{
    ResourceItem item;
    item.resource = resource;
    return item;
}

quint32 ResourceItem::percentCompleteOfTypedText(const QString& text)
{
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*([+-]?)(\\d+)"));
    const QRegularExpressionMatch match = leadingNumber.match(text);
    if (!match.hasMatch())
        return 0;
    if (match.captured(1) == QLatin1String("-"))
        return 0;
    // Any number of digits past 100 is 100, however long.
    const QString digits = match.captured(2);
    // At most nine digits reach toLongLong, so it cannot overflow: "42.7%" gives 42, and "+150"
    // gives 150, which the clamp lowers to 100.
    const qint64 value = digits.size() > 9 ? 100 : digits.toLongLong();
    return quint32(std::clamp<qint64>(value, 0, 100));
}

std::vector<ResourceItem> ResourceItem::itemsForFigures(
    const QList<tavlocore::TXResource>& resources, const std::vector<std::shared_ptr<tavlocore::TXBaseFigure>>& figures)
{
    std::vector<ResourceItem> items;
    items.reserve(size_t(resources.size()));
    for (const tavlocore::TXResource& resource : resources) {
        ResourceItem item = itemWithResource(resource);
        project::InfoFieldCombiner<bool> assigned;
        project::InfoFieldCombiner<quint32> percent;
        for (const auto& figure : figures) {
            // One mixed combiner is not enough to stop. A figure assigned at 0 percent and one not
            // assigned mix the first, while the second still has 0 in common.
            if (assigned.isMixed() && percent.isMixed())
                break;
            const std::optional<tavlocore::TXResourceInstance> instance =
                figure->resourceInstanceForResourceUUID(resource.uuid());
            assigned.offer(instance.has_value());
            percent.offer(instance ? instance->percentComplete() : 0);
        }
        item.assigned = assigned.isMixed() ? -1 : assigned.shown(false) ? 1 : 0;
        item.percentComplete = percent.shown(0);
        items.push_back(std::move(item));
    }
    return items;
}

// The column picks a three-way comparison; an unknown column returns before any sorting.
// Ascending, mixed rows (-1) come before unassigned (0) and assigned (1) ones.
void ResourceItem::sortItems(std::vector<ResourceItem>& items, const QString& columnIdentifier, bool descending)
{
    // Negative, zero or positive as a sorts before, with or after b.
    auto byName = [](const ResourceItem& a, const ResourceItem& b) {
        return a.resource.name().compare(b.resource.name(), Qt::CaseInsensitive);
    };
    std::function<int(const ResourceItem&, const ResourceItem&)> compare;
    if (columnIdentifier == QLatin1String("assigned"))
        compare = [byName](const ResourceItem& a, const ResourceItem& b) {
            return a.assigned != b.assigned ? (a.assigned < b.assigned ? -1 : 1) : byName(a, b);
        };
    else if (columnIdentifier == QLatin1String("name"))
        compare = byName;
    else if (columnIdentifier == QLatin1String("percentComplete"))
        compare = [byName](const ResourceItem& a, const ResourceItem& b) {
            return a.percentComplete != b.percentComplete ? (a.percentComplete < b.percentComplete ? -1 : 1)
                                                          : byName(a, b);
        };
    else
        return;
    // Descending flips the test instead of reversing the result, so the name tiebreak flips too
    // and equal rows keep their order both ways. A tie must give false, as stable_sort requires.
    std::stable_sort(items.begin(), items.end(), [&](const ResourceItem& a, const ResourceItem& b) {
        const int order = compare(a, b);
        return descending ? order > 0 : order < 0;
    });
}

} // namespace inspector
