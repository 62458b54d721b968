/*
 * Spreads the selected figures along one axis with equal gaps between them. Both commands run
 * distributeSelection with an Axis that picks the measures and texts, so the same steps serve left
 * to right and top to bottom. The gap comes from the free room between the figures, with a minimum
 * from the settings. A result that is too long is refused with a log line or put to the user
 * first, and nothing moves until those tests are passed.
 */
#include "canvas/IdeaSpaceView.h"

#include "canvas/commands/LayoutCommandSupport.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/preferences/TXPreferences.h"

#include "hvcore/Alerts.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

#include <algorithm>
#include <cmath>

namespace canvas {

using namespace tavlocore;

namespace {

const QString kDistributeLimitKey = QStringLiteral("Distribute Limit");
constexpr qint64 kDefaultDistributeLimit = 100000;

// One axis of the spread: its measures of a rectangle and its texts.
struct Axis {
    bool horizontal;

    double start(const QRectF& rect) const { return horizontal ? rect.left() : rect.top(); }
    double length(const QRectF& rect) const { return horizontal ? rect.width() : rect.height(); }
    double length(const QSizeF& size) const { return horizontal ? size.width() : size.height(); }
    const char* actionName() const { return horizontal ? "Distribute Horizontally" : "Distribute Vertically"; }
    QString overLimitLine(qulonglong total, qulonglong limit) const
    {
        return QStringLiteral("Trying to distribute %1 when the result (%2) would be over max limit (%3)")
            .arg(horizontal ? QStringLiteral("horizontally") : QStringLiteral("vertically"))
            .arg(total)
            .arg(limit);
    }
    // The %lu is only a marker: distributeSelection replaces it as text once the message has been
    // localized.
    const char* confirmationMessage() const
    {
        return horizontal ? "Spreading the selected figures will grow your width by over %lu pixels. Are you sure "
                            "you wish to do this?"
                          : "Spreading the selected figures will grow your height by over %lu pixels. Are you sure "
                            "you wish to do this?";
    }
};

double minimumGap()
{
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    const double registered =
        TXPreferences::defaultValues().value(kTXPreferencesIdeaspaceMinDistributionGap).toDouble();
    const double gap = defaults.doubleForKeyWithDefault(kTXPreferencesIdeaspaceMinDistributionGap, registered);
    // A stored value that is not finite would spoil the gap and the positions worked out from it,
    // so the registered default takes its place.
    return std::isfinite(gap) ? gap : registered;
}

// The setting is outside input: nothing above zero means no limit was chosen.
double distributeLimit()
{
    const qint64 limit =
        platform::UserDefaults::standardUserDefaults().integerForKeyWithDefault(kDistributeLimitKey, 0);
    return limit > 0 ? double(limit) : double(kDefaultDistributeLimit);
}

qulonglong asUnsigned(double value)
{
    // Converting a negative double to an unsigned type is undefined in C++; such a value gives 0,
    // as does NaN, which fails the test. Fractions are cut off.
    return value > 0 ? qulonglong(value) : 0;
}

void distributeSelection(IdeaSpaceView& view, Axis axis)
{
    const auto drawing = view.drawing();
    if (!drawing || view.isReadOnly())
        return;
    TXFigureList figures = view.selectedUnlockedFigures();
    // This order decides which neighbour a figure is spaced from; stable sorting keeps figures
    // that tie in their selection order.
    std::stable_sort(figures.begin(), figures.end(),
                     axis.horizontal ? sortFiguresFromLeftToRight : sortFiguresFromTopToBottom);
    figures = withoutConnectedLines(std::move(figures));
    // Checked once the connected lines are out; it also keeps count - 1 from being zero in the
    // division below.
    if (figures.size() < 2)
        return;

    const double span = axis.length(TXBaseShape::realizedBoundsForShapes(figures));
    double sum = 0;
    for (const auto& figure : figures)
        sum += axis.length(figure->realizedBounds());
    const double count = double(figures.size());
    // Widths 100, 50 and 50 in a span of 301 leave 101 for two gaps: 50.5, rounded up to 51, for a
    // total of 302, unless the minimum gap is larger. Figures that overlap a lot give a negative
    // share.
    const double gap = std::max(minimumGap(), std::ceil((span - sum) / (count - 1)));
    const double total = (count - 1) * gap + sum;

    const double limit = distributeLimit();
    if (total > limit) {
        platform::logLine(QString(), axis.overLimitLine(asUnsigned(total), asUnsigned(limit)));
        return;
    }
    const auto pinboard = selectionPinboard(view);
    const double room = pinboard ? axis.length(pinboard->bounds()) : axis.length(drawing->size());
    // With a room of 1000, a total of 2000 goes through unasked, while 2500 asks and names 1500 as
    // the growth.
    if (total > 2 * room) {
        const int answer = hvcore::HVRunWarningAlert(
            platform::localizedString("Distribution Confirmation"),
            platform::localizedString(axis.confirmationMessage())
                .replace(QStringLiteral("%lu"), QString::number(asUnsigned(total - room))),
            platform::localizedString("Distribute"), platform::localizedString("Cancel"));
        if (answer != 1000)
            return;
    }

    changeFiguresAsOneStep(view, figures, axis.actionName(), [&] {
        for (std::size_t index = 1; index < figures.size(); ++index) {
            // The first figure stays put. The previous one is measured anew because it may just
            // have moved: if it now ends at 100 and the gap is 51, a figure starting at 120 moves
            // by 31.
            const QRectF previous = figures[index - 1]->realizedBounds();
            const double delta =
                axis.start(previous) + axis.length(previous) + gap - axis.start(figures[index]->realizedBounds());
            if (axis.horizontal)
                figures[index]->moveByDeltaXDeltaY(delta, 0);
            else
                figures[index]->moveByDeltaXDeltaY(0, delta);
        }
    });
}

} // namespace

void IdeaSpaceView::distributeHorizontally(QObject*)
{
    distributeSelection(*this, Axis{true});
}

void IdeaSpaceView::distributeVertically(QObject*)
{
    distributeSelection(*this, Axis{false});
}

} // namespace canvas
