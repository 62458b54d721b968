#include "tavlocore/render/TXFigureFlags.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include "hvcore/TextHelpers.h"
#include "platform/Localization.h"

#include <QPainter>

#include <algorithm>

namespace tavlocore {

namespace {

// What a flag shows, before it gets its place.
struct FlagSpec {
    QString flagUUID;
    int code = kTXFlagClickNone;
    QVariant data;
    QString tooltip;
};

bool showsAction(const TXBaseFigure& figure)
{
    const auto action = figure.figureAction();
    return action && action->type() != TXBaseAction::kTypeNone && figure.areActionsVisible();
}

bool showsDates(const TXBaseFigure& figure)
{
    return figure.useStartDate() || figure.useDueDate();
}

// The slots a figure may fill, counted from its own data: an asset figure
// keeps two for its asset's bookmark and note, any other figure one for a
// note of its own.
int possibleFlagCount(const TXBaseFigure& figure)
{
    int count = int(figure.tagUUIDs().size());
    count += showsAction(figure) ? 1 : 0;
    count += figure.isCheckmarkVisible() ? 1 : 0;
    count += showsDates(figure) ? 1 : 0;
    count += figure.rating() > 0 ? 1 : 0;
    count += figure.priority() > 0 ? 1 : 0;
    count += figure.references().isEmpty() ? 0 : 1;
    count += figure.decorationImage().isNull() ? 0 : 1;
    if (const auto* asset = dynamic_cast<const TXAssetFigure*>(&figure); asset && !asset->assetUUID().isEmpty())
        count += 2;
    else if (!figure.ownNote().isEmpty())
        count += 1;
    return count;
}

std::shared_ptr<TXProject> projectOf(const TXBaseFigure& figure)
{
    const auto drawing = figure.drawing();
    return drawing ? drawing->project() : nullptr;
}

TXAssetPointer assetOf(const TXBaseFigure& figure)
{
    const auto* assetFigure = dynamic_cast<const TXAssetFigure*>(&figure);
    return assetFigure ? assetFigure->asset() : nullptr;
}

std::vector<FlagSpec> flagSpecsOfFigure(const TXBaseFigure& figure)
{
    std::vector<FlagSpec> specs;
    if (possibleFlagCount(figure) == 0)
        return specs;
    const auto project = projectOf(figure);
    const auto asset = assetOf(figure);

    if (showsAction(figure))
        specs.push_back({kTXFlagUUIDAction, kTXFlagClickOpen, {},
                         figure.figureAction()->descriptionForDoubleClick(project.get())});
    if (asset && asset->isBookmark())
        specs.push_back({kTXFlagUUIDBookmark, kTXFlagClickBookmarkColor, asset->bookmarkColorIndex(), {}});
    if (const TXAttributedString note = figure.note(); !note.isEmpty())
        specs.push_back({kTXFlagUUIDNote, kTXFlagClickNotes, {}, note.string()});
    const QSet<QString> figureTags = TXAssetFigure::figureTagUUIDsOf(figure);
    QStringList tagUUIDs(figureTags.cbegin(), figureTags.cend());
    std::sort(tagUUIDs.begin(), tagUUIDs.end());
    for (const QString& uuid : tagUUIDs) {
        const auto tag = project ? project->findTagWithUUID(uuid) : nullptr;
        if (!tag)
            continue;
        specs.push_back({kTXFlagUUIDTag, kTXFlagClickTag, uuid, QStringLiteral("#") + tag->metaString()});
    }
    if (showsDates(figure))
        specs.push_back({kTXFlagUUIDDates, kTXFlagClickDates, {}, {}});
    if (figure.rating() > 0)
        specs.push_back({kTXFlagUUIDStar, kTXFlagClickRating, figure.rating(),
                         hvcore::stringForRatingWithHollowStars(figure.rating(), true)});
    if (figure.priority() > 0)
        specs.push_back({kTXFlagUUIDPriority, kTXFlagClickPriority, figure.priority(),
                         platform::localizedString("%1 Priority")
                             .arg(TXBaseFigure::priorityStringForPriority(figure.priority()))});
    if (!figure.references().isEmpty())
        specs.push_back({kTXFlagUUIDReferences, kTXFlagClickReferences, {}, {}});
    if (!figure.decorationImage().isNull())
        specs.push_back({kTXFlagUUIDDecoration, kTXFlagClickNone, {}, {}});
    if (figure.isCheckmarkVisible()) {
        const int percent = figure.checkedValue() != 0 ? 100 : figure.percentComplete();
        const QString tip = percent > 0 ? platform::localizedString("%1% done").arg(percent) : QString();
        const FlagSpec checkbox{kTXFlagUUIDCheckbox, kTXFlagClickTask, {}, tip};
        if (TXFigureFlags::placementOfFigure(figure).checkboxOnLeft)
            specs.insert(specs.begin(), checkbox);
        else
            specs.push_back(checkbox);
    }
    return specs;
}

// The row's place, worked out once for all its flags.
struct Row {
    QRectF rect;
    qreal size = 0;

    QRectF slot(int index) const
    {
        return QRectF(rect.left() + index * (size + TXFigureFlags::kFlagSpacing), rect.top(), size, size);
    }
};

Row rowOfFigure(const TXBaseFigure& figure, int count)
{
    const qreal size = figure.effectiveFlagSize();
    return Row{TXFigureFlags::rowRect(figure.bounds(), TXFigureFlags::placementOfFigure(figure), count, size,
                                      figure.penWidth()),
               size};
}

// Pictures keep their proportions within the square.
QRectF fittedRect(const QRectF& square, const QSizeF& picture)
{
    if (picture.isEmpty())
        return square;
    const QSizeF fitted = picture.scaled(square.size(), Qt::KeepAspectRatio);
    return QRectF(square.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
}

QImage tagImage(const TXBaseFigure& figure, const QString& tagUUID)
{
    const auto project = projectOf(figure);
    const auto tag = project ? project->findTagWithUUID(tagUUID) : nullptr;
    if (!tag)
        return {};
    const QImage own = tag->resultingImage();
    return own.isNull() ? TXBaseFlag::imageForFlagUUID(kTXFlagUUIDTag) : own;
}

QImage imageForSpec(const TXBaseFigure& figure, const FlagSpec& spec)
{
    if (spec.flagUUID == kTXFlagUUIDBookmark)
        return TXBaseFlag::bookmarkFlagImageWithColorIndexOfSize(
            spec.data.toInt(), QSizeF(figure.effectiveFlagSize(), figure.effectiveFlagSize()));
    if (spec.flagUUID == kTXFlagUUIDCheckbox) {
        const int percent = figure.checkedValue() != 0 ? 100 : qBound(0, figure.percentComplete(), 99);
        return TXBaseFlag::imageForFlagUUID(QStringLiteral("Checked%1").arg(percent));
    }
    if (spec.flagUUID == kTXFlagUUIDPriority)
        return TXBaseFlag::imageForPriority(spec.data.toInt());
    if (spec.flagUUID == kTXFlagUUIDTag)
        return tagImage(figure, spec.data.toString());
    if (spec.flagUUID == kTXFlagUUIDDecoration)
        return figure.decorationImage();
    return TXBaseFlag::imageForFlagUUID(spec.flagUUID);
}

} // namespace

TXFlagList TXFigureFlags::flagsForFigure(const std::shared_ptr<TXBaseFigure>& figure)
{
    TXFlagList flags;
    if (!figure)
        return flags;
    const std::vector<FlagSpec> specs = flagSpecsOfFigure(*figure);
    const Row row = rowOfFigure(*figure, int(specs.size()));
    for (size_t i = 0; i < specs.size(); ++i) {
        auto flag = std::make_shared<TXBaseFlag>();
        flag->setFigure(figure);
        flag->setFlagUUID(specs[i].flagUUID);
        flag->setClickCode(specs[i].code);
        flag->setData(specs[i].data);
        flag->setTooltip(specs[i].tooltip);
        flag->setBounds(row.slot(int(i)));
        flags.push_back(std::move(flag));
    }
    return flags;
}

QRectF TXFigureFlags::flagAreaOfFigure(const TXBaseFigure& figure)
{
    const int count = possibleFlagCount(figure);
    if (count == 0)
        return {};
    return rowOfFigure(figure, count).rect;
}

void TXFigureFlags::drawFlagsOfFigure(QPainter& painter, const TXBaseFigure& figure)
{
    const std::vector<FlagSpec> specs = flagSpecsOfFigure(figure);
    const Row row = rowOfFigure(figure, int(specs.size()));
    for (size_t i = 0; i < specs.size(); ++i) {
        const QImage image = imageForSpec(figure, specs[i]);
        if (image.isNull())
            continue;
        const QRectF slot = row.slot(int(i));
        if (specs[i].flagUUID == kTXFlagUUIDDecoration)
            painter.drawImage(fittedRect(slot, image.deviceIndependentSize()), image);
        else
            painter.drawImage(slot, image);
    }
}

TXFlagPointer TXFigureFlags::flagOfFigureAtPoint(const std::shared_ptr<TXBaseFigure>& figure, const QPointF& point)
{
    if (!figure || !flagAreaOfFigure(*figure).contains(point))
        return nullptr;
    for (const auto& flag : flagsForFigure(figure)) {
        if (flag->bounds().contains(point))
            return flag;
    }
    return nullptr;
}

} // namespace tavlocore
