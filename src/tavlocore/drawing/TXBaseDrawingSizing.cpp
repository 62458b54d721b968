// How large an idea space wants to be: its content, and the paper or the
// screen it is laid out on.
#include "tavlocore/drawing/TXBaseDrawing.h"

#include "tavlocore/drawing/TXBaseScribble.h"
#include "tavlocore/preferences/TXPreferences.h"

#include "platform/PrintInfo.h"
#include "platform/UserDefaults.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace tavlocore {

namespace {

// A window on no screen takes the primary one, so a size in screens never
// collapses to nothing.
QSizeF screenSize(const QScreen* screen)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? QSizeF(screen->geometry().size()) : QSizeF();
}

QSizeF printableSize(QSizeF paper, const platform::PrintInfo& printInfo, bool turned)
{
    if (turned)
        paper.transpose();
    return QSizeF(paper.width() - printInfo.leftMargin - printInfo.rightMargin,
                  paper.height() - printInfo.topMargin - printInfo.bottomMargin);
}

bool isLaidOutInPages()
{
    return platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kTXPreferencesIdeaspaceEnableAutoSize,
                                                                                true);
}

// A side of a whole number of pages is laid out in pages: it grows by pages.
double pageUnitAlong(double side, double page)
{
    if (!(page > 0) || side < page - 0.5)
        return 0;
    const double pages = side / page;
    return std::abs(pages - std::round(pages)) * page <= 0.5 ? page : 0;
}

// The extent along one side: the content's far edge, in whole units when
// there is a unit.
double coveringExtent(double edge, double unit)
{
    if (!(unit > 0))
        return edge;
    return std::ceil(edge / unit - 1e-9) * unit;
}

} // namespace

QRectF TXBaseDrawing::minimumRealizedBounds() const
{
    QRectF content = minimumDrawingBounds();
    if (m_scribble) {
        const QRectF ink = m_scribble->minimumBounds();
        content = content.isNull() ? ink : (ink.isNull() ? content : content.united(ink));
    }
    return content;
}

QSizeF TXBaseDrawing::desiredSizeWithPrintInfoScreenCanShrinkWithInitialDrawingSize(
    const platform::PrintInfo& printInfo, const QScreen*, bool canShrink, const QSizeF& initialSize) const
{
    QSizeF desired = initialSize;
    const QRectF content = minimumRealizedBounds();
    if (!content.isNull()) {
        const QSizeF page = printableSize(printInfo.paperSize, printInfo,
                                          rotationInDegreesForPrintingOrientation(printInfo.orientation) != 0);
        const QSizeF unit(pageUnitAlong(m_size.width(), page.width()), pageUnitAlong(m_size.height(), page.height()));
        // Growth follows the idea space's own choice; the smallest size that
        // holds everything never clips, whatever the choice.
        if (m_autoGrowHorizontally != 0 || canShrink)
            desired.setWidth(std::max(desired.width(), coveringExtent(std::max(0.0, content.right()), unit.width())));
        if (m_autoGrowVertically != 0 || canShrink)
            desired.setHeight(
                std::max(desired.height(), coveringExtent(std::max(0.0, content.bottom()), unit.height())));
    }
    if (!canShrink)
        desired = desired.expandedTo(m_size);
    return desired;
}

QSizeF TXBaseDrawing::desiredSizeWithPrintInfoScreenCanShrink(const platform::PrintInfo& printInfo,
                                                              const QScreen* screen, bool canShrink) const
{
    return desiredSizeWithPrintInfoScreenCanShrinkWithInitialDrawingSize(
        printInfo, screen, canShrink, defaultSizeWithPrintInfoScreen(printInfo, screen));
}

QSizeF TXBaseDrawing::defaultSizeWithPrintInfoScreen(const platform::PrintInfo& printInfo, const QScreen* screen) const
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    if (isLaidOutInPages()) {
        const int orientation = int(defaults.integerForKeyWithDefault(kTXPreferencesIdeaspacePrintOrientation, 0));
        const bool paperLandscape = printInfo.paperSize.width() > printInfo.paperSize.height();
        const QSizeF page = printableSize(printInfo.paperSize, printInfo, (orientation == 1) != paperLandscape);
        if (page.width() >= 1 && page.height() >= 1)
            return page;
    } else {
        const QSizeF saved = defaults.sizeForKeyWithDefault(kTXPreferencesIdeaspaceSize, QSizeF());
        if (saved.width() >= 1 && saved.height() >= 1 && std::isfinite(saved.width()) && std::isfinite(saved.height()))
            return saved;
    }
    const QSizeF screenArea = screenSize(screen);
    return screenArea.width() >= 1 && screenArea.height() >= 1 ? screenArea : kTXDefaultDrawingSize;
}

} // namespace tavlocore
