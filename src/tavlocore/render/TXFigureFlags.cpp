/*
 * Turns a figure's data into a row of flags, then builds flag objects, paints them or finds the
 * one under a point. These paths share flagSpecsOfFigure, which decides what shows and in which
 * order, and rowOfFigure, which gives each spec its slot by index, so painting and hit testing
 * agree. flagAreaOfFigure stands apart: it reckons the longest row from counts on the figure
 * alone, without the project, and serves as the quick reject before a hit test. No row is kept
 * between calls, so a change in the figure or its tags shows at the next one.
 */
#include "tavlocore/render/TXFigureFlags.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/render/TXTextLayoutCache.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include "hvcore/DerivedColors.h"
#include "hvcore/TextHelpers.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <optional>
#include <tuple>

namespace tavlocore {

namespace {

// What a flag shows, before it gets its place.
struct FlagSpec {
    QString flagUUID;
    int code = kTXFlagClickNone;
    // What it holds depends on the flag: a tag's UUID, a bookmark's colour index, a rating or a
    // priority. imageForSpec reads it back by flagUUID, so the two must change together.
    QVariant data;
    QString tooltip;
    // --- tag capsules ---
    // A capsule's title and colour; an empty title draws a picture.
    QString capsuleTitle;
    QColor capsuleColor;
    // Along the row; a picture's square when 0.
    qreal width = 0;
    // --- end of tag capsules ---
};

// flagSpecsOfFigure dereferences figureAction() on the strength of this test, so the null check
// must stay in it.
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
// note of its own. Tags are counted apart, as each may be a capsule.
int possibleTagFlagCount(const TXBaseFigure& figure)
{
    return int(figure.tagUUIDs().size());
}

// An upper bound made without the project: a slot is counted even if the asset turns out to have
// no bookmark or note. An asset figure with two tags and a rating counts 2 + 1 + 2 = 5. A new kind
// of flag must be counted here too, since a count of 0 stops flagSpecsOfFigure early and the flag
// area is sized from it.
int possibleFlagCount(const TXBaseFigure& figure)
{
    int count = possibleTagFlagCount(figure);
    count += showsAction(figure) ? 1 : 0;
    count += figure.isCheckmarkVisible() ? 1 : 0;
    count += showsDates(figure) ? 1 : 0;
    count += figure.rating() > 0 ? 1 : 0;
    count += figure.priority() > 0 ? 1 : 0;
    count += figure.references().isEmpty() ? 0 : 1;
    count += figure.decorationImage().isNull() ? 0 : 1;
    // An asset figure without an asset UUID takes the other branch and is counted by its own note.
    if (const auto* asset = dynamic_cast<const TXAssetFigure*>(&figure); asset && !asset->assetUUID().isEmpty())
        count += 2;
    else if (!figure.ownNote().isEmpty())
        count += 1;
    return count;
}

// Null for a figure in no drawing; tags then give no flags, while the flags made from the figure
// alone still show.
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

// --- tag capsules ---
// The user's tag display options, read once per row.
struct TagDisplay {
    bool greyCapsules = false;
    bool uppercase = false;
    // For tags written in the text: 0 or less hides them, 1 shows the picture, and a higher number
    // treats them like any other tag, capsule included.
    int inlineTags = 1;

    static TagDisplay current()
    {
        platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
        return {defaults.boolForKeyWithDefault(kTXPreferencesShowTagCapsulesIfNoColor, false),
                defaults.boolForKeyWithDefault(kTXPreferencesUppercaseTagCapsules, false),
                int(defaults.integerForKeyWithDefault(kTXPreferencesFlagsShowInlineTags, 1))};
    }
};

// Tags written in the figure's text, where its text can hold inline meta.
QSet<QString> inlineTagUUIDsOf(const TXBaseFigure& figure)
{
    // The search for a # is a cheap way out before the inline tags are asked for.
    const auto* assetFigure = dynamic_cast<const TXAssetFigure*>(&figure);
    if (!assetFigure || !assetFigure->canDetectInlineMeta()
        || !assetFigure->activeText().string().contains(QLatin1Char('#')))
        return {};
    const QStringList uuids = assetFigure->inlineTagUUIDs();
    return QSet<QString>(uuids.cbegin(), uuids.cend());
}

// The room around a capsule's title, each side, as a share of its height.
constexpr qreal kCapsulePadding = 0.4;

qreal maximumCapsuleWidth(qreal size)
{
    return TXFigureFlags::kMaximumCapsuleWidthInFlags * size;
}

// The capsule's title cut to fit, and the capsule's width.
std::pair<QString, qreal> fittedCapsule(const TXBaseFigure& figure, const QString& title)
{
    // At a flag size of 20 the padding is 16 and the limit 120, so the title is cut to 104. A
    // title 30 wide makes a capsule of 46; one 2 wide would make 18 and is raised to 20, so a
    // capsule is never narrower than a picture flag.
    const qreal size = figure.effectiveFlagSize();
    const QFontMetricsF metrics(TXFigureFlags::capsuleFontOfFigure(figure), textLayoutDevice());
    const qreal padding = 2 * kCapsulePadding * size;
    const QString fitted = metrics.elidedText(title, Qt::ElideRight, maximumCapsuleWidth(size) - padding);
    const qreal width = std::clamp(metrics.horizontalAdvance(fitted) + padding, size, maximumCapsuleWidth(size));
    return {fitted, width};
}

bool isColour(const QColor& colour)
{
    // A fully transparent colour counts as no colour, as its capsule could not be seen.
    return colour.isValid() && colour.alpha() > 0;
}

// How a tag shows in the flags; nothing when its adornment is turned off.
std::optional<FlagSpec> tagFlagSpec(const TXBaseFigure& figure, const TXAssetTag& tag, bool isInline,
                                    const TagDisplay& display)
{
    // The spec starts out as a picture flag. Each early return below leaves the capsule title
    // empty, which is what makes drawFlagsOfFigure paint a picture.
    FlagSpec spec{kTXFlagUUIDTag, kTXFlagClickTag, tag.uuid(), QStringLiteral("#") + tag.metaString()};
    if (isInline && display.inlineTags <= 0)
        return std::nullopt;
    // A picture of its own always shows; written in the text, a tag is a
    // capsule only when the user asks for it.
    if (!tag.resultingImage().isNull() || (isInline && display.inlineTags == 1))
        return spec;
    const auto set = tag.tagSet();
    QColor colour = set ? set->color() : QColor();
    if (!isColour(colour)) {
        if (!display.greyCapsules)
            return spec;
        colour = TXFigureFlags::capsuleGreyColor();
    }
    // A tag with an empty name also ends as a picture: its title stays empty, and the padding of
    // 0.8 flags is raised to the width of one.
    const QString title = display.uppercase ? tag.name().toUpper() : tag.name();
    std::tie(spec.capsuleTitle, spec.width) = fittedCapsule(figure, title);
    spec.capsuleColor = colour;
    return spec;
}
// --- end of tag capsules ---

std::vector<FlagSpec> flagSpecsOfFigure(const TXBaseFigure& figure)
{
    // The order of the pushes below is the order of the row from left to right.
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
    // A QSet has no dependable order. Sorted, the tags keep their slots from one call to the next,
    // so a click finds the tag that was painted there.
    std::sort(tagUUIDs.begin(), tagUUIDs.end());
    if (project && !tagUUIDs.isEmpty()) {
        const TagDisplay display = TagDisplay::current();
        const QSet<QString> inlineTags = inlineTagUUIDsOf(figure);
        for (const QString& uuid : tagUUIDs) {
            // A UUID the project doesn't know takes no slot, and neither does a tag whose spec
            // comes back empty, so the row closes up.
            const auto tag = project->findTagWithUUID(uuid);
            if (!tag)
                continue;
            if (std::optional<FlagSpec> spec = tagFlagSpec(figure, *tag, inlineTags.contains(uuid), display))
                specs.push_back(std::move(*spec));
        }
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
    // Handled last because the checkbox goes to either end of the finished row. The side comes
    // from placementOfFigure, so a collection's override counts here as well.
    if (figure.isCheckmarkVisible()) {
        // Any checked value other than 0 reads as 100 percent. At 0 percent the tooltip is empty.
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

// The row's place, worked out once for all its flags, each flag's slot
// after the one before.
struct Row {
    QRectF rect;
    qreal size = 0;
    std::vector<QRectF> places;

    // The index is that of the spec: rowOfFigure adds one place per spec in the same order. at()
    // throws on an index past the end.
    QRectF slot(int index) const { return places.at(size_t(index)); }
};

qreal widthOfSpec(const FlagSpec& spec, qreal size)
{
    return spec.width > 0 ? spec.width : size;
}

Row rowOfFigure(const TXBaseFigure& figure, const std::vector<FlagSpec>& specs)
{
    const qreal size = figure.effectiveFlagSize();
    qreal width = 0;
    for (const FlagSpec& spec : specs)
        width += widthOfSpec(spec, size);
    // The size is made signed before 1 is taken off, so an empty list gives 0 gaps and not a huge
    // unsigned number. A total width of 0 then yields an empty rectangle.
    width += qreal(std::max<qsizetype>(0, qsizetype(specs.size()) - 1)) * TXFigureFlags::kFlagSpacing;
    Row row{TXFigureFlags::rowRectOfWidth(figure.bounds(), TXFigureFlags::placementOfFigure(figure), width, size,
                                          figure.penWidth()),
            size,
            {}};
    // At size 20, a picture, a capsule of 46 and a picture are 20 + 46 + 20 + 2 * 2 = 90 wide, and
    // their slots start 0, 22 and 70 from the left.
    qreal left = row.rect.left();
    for (const FlagSpec& spec : specs) {
        const qreal along = widthOfSpec(spec, size);
        row.places.emplace_back(left, row.rect.top(), along, size);
        left += along + TXFigureFlags::kFlagSpacing;
    }
    return row;
}

// --- tag capsules ---
void drawCapsule(QPainter& painter, const TXBaseFigure& figure, const FlagSpec& spec, const QRectF& slot)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(spec.capsuleColor);
    // Half the height as radius makes the ends of the capsule semicircles.
    const qreal radius = slot.height() / 2;
    painter.drawRoundedRect(slot, radius, radius);
    // Laid out on the layout device, so the title measures on every page
    // what it measured for the capsule's width.
    QTextLayout title(spec.capsuleTitle, TXFigureFlags::capsuleFontOfFigure(figure), textLayoutDevice());
    title.beginLayout();
    QTextLine line = title.createLine();
    title.endLayout();
    if (line.isValid()) {
        // Far wider than the slot, so a rounding difference cannot wrap the title. Centring
        // therefore uses the natural text width, and the clip keeps the title within the capsule.
        line.setLineWidth(slot.width() * 4);
        const QPointF origin(slot.center().x() - line.naturalTextWidth() / 2, slot.center().y() - line.height() / 2);
        // Intersecting keeps the caller's own clip in force; restore() below brings it back as it
        // was.
        painter.setClipRect(slot, Qt::IntersectClip);
        painter.setPen(hvcore::appropriateLabelColor(spec.capsuleColor));
        title.draw(&painter, origin);
    }
    painter.restore();
}
// --- end of tag capsules ---

// Pictures keep their proportions within the square.
QRectF fittedRect(const QRectF& square, const QSizeF& picture)
{
    // An empty size has no proportions to scale by.
    if (picture.isEmpty())
        return square;
    // A 40 by 20 picture in a square of 16 becomes 16 by 8, with 4 free above and below.
    const QSizeF fitted = picture.scaled(square.size(), Qt::KeepAspectRatio);
    return QRectF(square.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
}

QImage tagImage(const TXBaseFigure& figure, const QString& tagUUID)
{
    // The tag is looked up again from the UUID in the spec's data. A tag without a picture of its
    // own gets the general tag image; one that is not found gives a null image, which is not
    // drawn.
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
        // Only a checked figure reaches Checked100. Progress alone is held between 0 and 99, so
        // 100 percent without the check asks for Checked99.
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
    const Row row = rowOfFigure(*figure, specs);
    for (size_t i = 0; i < specs.size(); ++i) {
        // Flags are new objects on each call, with the bounds of that moment, so pointers from two
        // calls don't compare equal.
        auto flag = std::make_shared<TXBaseFlag>();
        flag->setFigure(figure);
        flag->setFlagUUID(specs[i].flagUUID);
        flag->setClickCode(specs[i].code);
        flag->setData(specs[i].data);
        flag->setTooltip(specs[i].tooltip);
        flag->setBounds(row.slot(int(i)));
        flag->setCapsuleTitle(specs[i].capsuleTitle);
        flag->setCapsuleColor(specs[i].capsuleColor);
        flags.push_back(std::move(flag));
    }
    return flags;
}

QRectF TXFigureFlags::flagAreaOfFigure(const TXBaseFigure& figure)
{
    const int count = possibleFlagCount(figure);
    if (count == 0)
        return {};
    // Each tag may be a capsule of the greatest width; the row, wherever
    // placed, lies within the row of all of them.
    const qreal size = figure.effectiveFlagSize();
    const int tags = possibleTagFlagCount(figure);
    // With three slots at size 20, one of them a tag, the width is 2 * 20 + 120 + 2 * 2 = 164. The
    // widest case is taken because real capsule widths need tag names, which only the project has.
    const qreal width = (count - tags) * size + tags * maximumCapsuleWidth(size) + (count - 1) * kFlagSpacing;
    return rowRectOfWidth(figure.bounds(), placementOfFigure(figure), width, size, figure.penWidth());
}

QFont TXFigureFlags::capsuleFontOfFigure(const TXBaseFigure& figure)
{
    QFont font = fontForTextAttributes(figure.activeTextAttributes());
    // A flag size of 20 gives 13 points. The floor of 1 is there because Qt accepts only point
    // sizes above 0.
    font.setPointSizeF(std::max<qreal>(1, figure.effectiveFlagSize() * 0.65));
    font.setItalic(false);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    // Clears capitals set on the figure's text, so the case of a title depends on the uppercase
    // option alone.
    font.setCapitalization(QFont::MixedCase);
    return font;
}

void TXFigureFlags::drawFlagsOfFigure(QPainter& painter, const TXBaseFigure& figure)
{
    const std::vector<FlagSpec> specs = flagSpecsOfFigure(figure);
    const Row row = rowOfFigure(figure, specs);
    for (size_t i = 0; i < specs.size(); ++i) {
        if (!specs[i].capsuleTitle.isEmpty()) {
            drawCapsule(painter, figure, specs[i], row.slot(int(i)));
            continue;
        }
        const QImage image = imageForSpec(figure, specs[i]);
        // The slot stays empty; later flags don't move up, which keeps them where flagsForFigure
        // puts them.
        if (image.isNull())
            continue;
        const QRectF slot = row.slot(int(i));
        // The decoration may have any proportions and is fitted; the other pictures are stretched
        // to fill their slot.
        if (specs[i].flagUUID == kTXFlagUUIDDecoration)
            painter.drawImage(fittedRect(slot, image.deviceIndependentSize()), image);
        else
            painter.drawImage(slot, image);
    }
}

TXFlagPointer TXFigureFlags::flagOfFigureAtPoint(const std::shared_ptr<TXBaseFigure>& figure, const QPointF& point)
{
    // The area is tested first because it needs neither the project nor any text measuring, so
    // most misses end here.
    if (!figure || !flagAreaOfFigure(*figure).contains(point))
        return nullptr;
    // Slots lie 2 apart, so a point in the gap between two flags hits neither and the result is
    // null.
    for (const auto& flag : flagsForFigure(figure)) {
        if (flag->bounds().contains(point))
            return flag;
    }
    return nullptr;
}

} // namespace tavlocore
