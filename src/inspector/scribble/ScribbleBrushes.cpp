/*
 * Holds what the bar's Scribble module and the scribble popover share, so that both read and
 * change brushes in the same way. One group of functions turns inspected objects into scribbles
 * and brushes, another converts between numbers and field texts, and the rest build the brush
 * selector and interpret the control that sent an action. No state is kept between calls. The
 * selector's segment index doubles as the brush number, so the label order, the internal names and
 * kEraserSegment have to agree.
 */
#include "inspector/scribble/ScribbleBrushes.h"

#include "inspector/InspectedObjects.h"
#include "inspector/InspectorModuleController.h"

#include "controls/SegmentedControl.h"
#include "controls/colour/ColorWell.h"
#include "controls/colour/HVColorPicker.h"
#include "platform/Localization.h"
#include "project/ProjectController.h"
#include "tavlocore/brushes/TXBaseBrush.h"
#include "tavlocore/drawing/TXBaseScribble.h"

#include <QLocale>

#include <algorithm>
#include <iterator>
#include <cmath>

namespace inspector::scribble {

using tavlocore::TXBaseBrush;
using tavlocore::TXBaseScribble;

int segmentOfBrush(const TXBaseBrush& brush)
{
    return int(TXBaseBrush::internalNames().indexOf(brush.internalName()));
}

std::vector<std::shared_ptr<TXBaseScribble>> scribblesOf(const QVariantList& objects)
{
    // Objects that are not scribbles are skipped, so the result may be shorter than the input or
    // empty.
    std::vector<std::shared_ptr<TXBaseScribble>> found;
    for (const QVariant& object : objects)
        if (auto scribble = inspectedObjectAs<TXBaseScribble, TXBaseScribble>(object))
            found.push_back(std::move(scribble));
    return found;
}

std::vector<std::shared_ptr<TXBaseBrush>> brushesOf(const QVariantList& objects)
{
    // Brushes are compared by pointer: two scribbles sharing one brush yield it once, while two
    // separate brushes with equal settings both stay in the list.
    std::vector<std::shared_ptr<TXBaseBrush>> found;
    for (const auto& scribble : scribblesOf(objects))
        if (auto brush = scribble->brush(); brush && std::find(found.begin(), found.end(), brush) == found.end())
            found.push_back(std::move(brush));
    return found;
}

std::shared_ptr<TXBaseBrush> firstBrushOf(const QVariantList& objects)
{
    if (objects.isEmpty())
        return nullptr;
    // Later objects are not tried when the first is no scribble, unlike in brushesOf(). The
    // controls therefore show the first object's brush while an edit can reach several.
    const auto scribble = inspectedObjectAs<TXBaseScribble, TXBaseScribble>(objects.first());
    return scribble ? scribble->brush() : nullptr;
}

void activateToolOfSelector(InspectorModuleController* module, QObject* sender)
{
    project::ProjectController* window = module ? module->projectController() : nullptr;
    if (!window || !sender)
        return;
    // The sender is handed on because the window reads the brush number from it. A sender without
    // the property reads as 0 and takes the brush branch.
    if (sender->property("selectedSegment").toInt() == kEraserSegment)
        window->activateEraserTool(sender);
    else
        window->activateBrushTool(sender);
}

QString sizeText(double sizeMax)
{
    // Drops the fraction, so 12.9 shows as "12"; infinity and NaN show as "0", as converting them
    // to an integer is undefined.
    return QString::number(std::isfinite(sizeMax) ? qint64(std::trunc(sizeMax)) : 0);
}

QString opacityText(double percent)
{
    return QStringLiteral("%1 %").arg(std::isfinite(percent) ? std::round(percent) : 0.0, 0, 'f', 0);
}

bool numberOfText(const QString& text, double* number)
{
    // "50 %" becomes "50" here. The user's locale is tried first, so "12,5" is 12.5 where the
    // comma is the decimal sign; plain C notation is the fallback. On failure *number is left
    // untouched.
    QString digits = text;
    digits.remove(QLatin1Char('%'));
    digits = digits.trimmed();
    if (digits.isEmpty())
        return false;
    bool ok = false;
    double value = QLocale().toDouble(digits, &ok);
    if (!ok)
        value = digits.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return false;
    *number = value;
    return true;
}

QColor colorOfSender(const QObject* sender)
{
    QColor color;
    if (const auto* well = qobject_cast<const controls::ColorWell*>(sender))
        color = well->color();
    else if (const auto* picker = qobject_cast<const controls::HVColorPicker*>(sender))
        color = picker->color();
    return color.isValid() && color.alpha() > 0 ? color : QColor();
}

controls::SegmentedControl* makeBrushSelector(QWidget* parent)
{
    // The labels of the internal names, in their order.
    static const char* const kLabels[] = {"Pencil", "Ballpoint", "Felt Tip", "Highlighter", "Paint Brush", "Eraser"};
    auto* selector = new controls::SegmentedControl(parent);
    selector->setObjectName(QStringLiteral("brushSelector"));
    selector->setProperty("tag", kBrushSelectorTag);
    selector->setTrackingMode(controls::SegmentedControl::TrackingMode::SelectOne);
    selector->setToolButtonStyle(Qt::ToolButtonTextOnly);
    selector->setSegmentCount(int(std::size(kLabels)));
    for (int segment = 0; segment < int(std::size(kLabels)); ++segment) {
        selector->setLabelForSegment(platform::localizedString(kLabels[segment]), segment);
        selector->setToolTipForSegment(platform::localizedString(kLabels[segment]), segment);
    }
    // Every label whole, on the bar and on a narrow shelf page alike.
    selector->setMinimumWidth(selector->sizeHint().width());
    // The bar places the selector with move() and no layout, so it needs its full size from here.
    selector->resize(selector->sizeHint());
    return selector;
}

} // namespace inspector::scribble
