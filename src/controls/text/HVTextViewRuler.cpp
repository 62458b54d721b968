/*
 * Keeps the horizontal ruler of the enclosing scroll view showing the indents and tab stops of the
 * paragraph at the text cursor. updateRuler either places a full set of markers or hands over to
 * releaseRuler, which empties the ruler that was marked last. m_rulerWithMarkers remembers that
 * ruler, so markers are taken off the right one even after the view has moved to another.
 */
#include "controls/text/HVTextView.h"

#include "controls/HVRulerView.h"
#include "controls/HVZoomScrollView.h"

#include <QScrollBar>
#include <QTextBlockFormat>

namespace controls {

namespace {

HVZoomScrollView* enclosingZoomScrollView(const QWidget* view)
{
    for (QWidget* widget = view->parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto* scrollView = qobject_cast<HVZoomScrollView*>(widget))
            return scrollView;
    }
    return nullptr;
}

} // namespace

void HVTextView::setUsesRuler(bool uses)
{
    m_usesRuler = uses;
    if (uses)
        updateRuler();
    else
        releaseRuler();
}

void HVTextView::updateRuler()
{
    HVZoomScrollView* scrollView = enclosingZoomScrollView(this);
    HVRulerView* ruler = scrollView && scrollView->rulersVisible() && scrollView->hasHorizontalRuler()
        ? scrollView->horizontalRulerView()
        : nullptr;
    // Losing any one of the conditions also clears markers placed earlier, so none stay behind.
    if (!m_usesRuler || !m_rulerVisible || !ruler) {
        releaseRuler();
        return;
    }
    if (m_rulerWithMarkers && m_rulerWithMarkers != ruler)
        releaseRuler();
    // Positions in the view's visible text, then into the document below the ruler.
    const QTextBlockFormat paragraph = textCursor().blockFormat();
    const double margin = document()->documentMargin();
    // Scrolling moves the text left in the viewport: margin 4, left indent 20 and scroll 10 give
    // 14.
    const double left = margin + paragraph.leftMargin() - horizontalScrollBar()->value();
    const double right = viewport()->width() - margin - paragraph.rightMargin();
    auto along = [this, ruler](double x) { return ruler->documentCoordinateForWidgetPoint(viewport(), QPointF(x, 0)); };
    // Tabs and first-line indent count from the left indent, so a negative text indent lands left
    // of it.
    std::vector<RulerMarker> markers{
        {RulerMarker::Kind::LeftIndent, along(left)},
        {RulerMarker::Kind::FirstLineIndent, along(left + paragraph.textIndent())},
        {RulerMarker::Kind::RightIndent, along(right)},
    };
    for (const QTextOption::Tab& tab : paragraph.tabPositions())
        markers.push_back({RulerMarker::Kind::TabStop, along(left + tab.position)});
    ruler->setMarkers(markers);
    m_rulerWithMarkers = ruler;
}

void HVTextView::releaseRuler()
{
    if (m_rulerWithMarkers)
        m_rulerWithMarkers->setMarkers({});
    m_rulerWithMarkers = nullptr;
}

} // namespace controls
