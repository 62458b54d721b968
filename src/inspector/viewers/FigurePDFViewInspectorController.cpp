/*
 * Runs the inspector module that pages, annotates and marks up one PDF, shown either in a selected
 * content pane or by a PDF figure on the canvas. refresh() filters the bar's selection into the
 * module's objects, and inspectedFigure() and viewer() read those objects back for the other
 * methods, so it has to run before they give a useful answer. The controls and the canvas's
 * notifications lead to methods that change the viewer or the figure and then refresh again. When
 * viewing starts, a figure's embedded file is swapped for a working copy; changes are written back
 * on paging and before viewing stops. The set of modified documents and the flag for a viewer
 * being moved tie these steps together.
 */
#include "inspector/viewers/FigurePDFViewInspectorController.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/viewing/LiveViewers.h"
#include "controls/text/CurrentEvent.h"
#include "controls/text/NumberFormatter.h"
#include "hvcore/Alerts.h"
#include "inspector/InspectedObjects.h"
#include "inspector/InspectorController.h"
#include "inspector/InspectorModuleClasses.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "project/DocumentPaneSaving.h"
#include "project/SubContentController.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/view/TXBaseDrawingView.h"
#include "viewers/PDFDocumentView.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QTemporaryDir>

#include <algorithm>

namespace inspector {

using tavlocore::TXAssetFigure;
using tavlocore::TXBaseFigure;
using viewers::PDFDocumentView;
using viewers::PDFMarkupButton;

namespace {

// These two values are also the directions goPreviousOrNext() takes, because viewerPreviousNext()
// hands it the selected segment unchanged.
constexpr int kPreviousSegment = 0;
constexpr int kNextSegment = 1;
// loadView() casts 0 to 7 to PDFMarkupButton, so this has to match the eight enumerators named in
// the switches below.
constexpr int kMarkupButtonCount = 8;
constexpr int kIconSide = 16;

// Posted by markupAnnotation() with the viewer's address as the object, which tells listeners
// which document changed.
const QString kPDFViewModified = QStringLiteral("PDFViewModified");
bool hasWorkingCopy(const PDFDocumentView* pdf)
{
    return project::isPDFViewOnWorkingCopy(pdf);
}

// Gives null for an object of another kind and for an asset figure that is not a PDF preview, so
// callers need just one null check.
std::shared_ptr<TXAssetFigure> pdfFigureOf(const QVariant& object)
{
    auto figure = inspectedObjectAs<TXAssetFigure, TXBaseFigure>(object);
    return figure && figure->isPDFDocumentDrawingPreview() ? figure : nullptr;
}

// The PDF view of a single selected content pane, or null.
PDFDocumentView* pdfViewOfPane(const QVariantList& selection)
{
    // The variant has to hold exactly a QObject pointer; a figure travels in a variant of another
    // type and ends here with null.
    if (selection.size() != 1 || selection.front().metaType() != QMetaType::fromType<QObject*>())
        return nullptr;
    auto* pane = qobject_cast<project::SubContentController*>(selection.front().value<QObject*>());
    return pane ? qobject_cast<PDFDocumentView*>(pane->actualContentView()) : nullptr;
}

// The names follow the enumerators, not the position in the row. The empty string after the switch
// is reached just by a value outside the enumeration.
const char* objectNameOfButton(PDFMarkupButton button)
{
    switch (button) {
    case PDFMarkupButton::ClearHighlights:
        return "viewerClearMarkupButton";
    case PDFMarkupButton::YellowHighlight:
        return "viewerMarkupYellowHighlighterButton";
    case PDFMarkupButton::GreenHighlight:
        return "viewerMarkupGreenHighlighterButton";
    case PDFMarkupButton::BlueHighlight:
        return "viewerMarkupBlueHighlighterButton";
    case PDFMarkupButton::PinkHighlight:
        return "viewerMarkupPinkHighlighterButton";
    case PDFMarkupButton::PurpleHighlight:
        return "viewerMarkupPurpleHighlighterButton";
    case PDFMarkupButton::StrikeOut:
        return "viewerMarkupStrikethroughButton";
    case PDFMarkupButton::Underline:
        return "viewerMarkupUnderlineButton";
    }
    return "";
}

// These are the untranslated texts; loadView() passes each through localizedString() before it
// becomes a tooltip.
const char* toolTipOfButton(PDFMarkupButton button)
{
    switch (button) {
    case PDFMarkupButton::ClearHighlights:
        return "Clear the highlights in the selection";
    case PDFMarkupButton::YellowHighlight:
        return "Highlight the selection in yellow";
    case PDFMarkupButton::GreenHighlight:
        return "Highlight the selection in green";
    case PDFMarkupButton::BlueHighlight:
        return "Highlight the selection in blue";
    case PDFMarkupButton::PinkHighlight:
        return "Highlight the selection in pink";
    case PDFMarkupButton::PurpleHighlight:
        return "Highlight the selection in purple";
    case PDFMarkupButton::StrikeOut:
        return "Strike the selection out";
    case PDFMarkupButton::Underline:
        return "Underline the selection";
    }
    return "";
}

// A swatch of the highlight colour; a struck-out or underlined letter in
// the line's colour.
QIcon iconOfButton(PDFMarkupButton button, QStyle* style)
{
    // Clearing has no colour or line of its own to draw, so it takes a standard icon before the
    // markup style is looked at.
    if (button == PDFMarkupButton::ClearHighlights)
        return style->standardIcon(QStyle::SP_DialogResetButton);
    const viewers::PDFMarkupStyle markup = viewers::pdfMarkupStyle(button);
    const QColor color = viewers::pdfMarkupColor(button);
    QPixmap pixmap(kIconSide, kIconSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (markup.kind == viewers::PDFMarkupKind::Highlight) {
        painter.setPen(color.darker(130));
        painter.setBrush(color);
        // With a side of 16 this is a 13 by 9 box from (1.5, 3.5) to (14.5, 12.5). The half pixels
        // put the one pixel wide outline on pixel centres, so it stays sharp under antialiasing.
        painter.drawRoundedRect(QRectF(1.5, 3.5, kIconSide - 3, kIconSide - 7), 2, 2);
        return QIcon(pixmap);
    }
    QFont font = painter.font();
    font.setPixelSize(kIconSide - 3);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const bool strike = markup.kind == viewers::PDFMarkupKind::StrikeOut;
    // The text box is two pixels shorter than the icon, which lifts the letter and leaves room for
    // the underline.
    painter.drawText(QRectF(0, 0, kIconSide, kIconSide - 2), Qt::AlignCenter,
                     QString(QLatin1Char(strike ? 'S' : 'U')));
    painter.setPen(QPen(color, 1.5));
    // On a 16 pixel icon the strike runs through the middle at y = 8 and the underline near the
    // bottom at y = 14.5, both from x = 2 to x = 14.
    const qreal y = strike ? kIconSide / 2.0 : kIconSide - 1.5;
    painter.drawLine(QPointF(2, y), QPointF(kIconSide - 2, y));
    return QIcon(pixmap);
}

// Sets the active and inactive groups and leaves the disabled one alone, so a disabled button
// keeps the greyed text of its style.
void setTextColor(QPushButton* button, const QColor& color)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::Active, QPalette::ButtonText, color);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, color);
    button->setPalette(palette);
}

} // namespace

FigurePDFViewInspectorController::FigurePDFViewInspectorController()
    : InspectorModuleController(QStringLiteral("FigurePDFViewInspectorController"))
{
}

// The notification centre holds lambdas that capture this object, so they have to go first. The
// viewer's connections are cut here too, since the QObject base would cut them after this class's
// members are already destroyed.
FigurePDFViewInspectorController::~FigurePDFViewInspectorController()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    for (const QMetaObject::Connection& connection : std::as_const(m_viewerConnections))
        disconnect(connection);
}

QString FigurePDFViewInspectorController::title() const
{
    return platform::localizedString("PDFView");
}

QWidget* FigurePDFViewInspectorController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("FigurePDFViewInspector"));
    view->resize(480, 27);
    QStyle* style = view->style();

    m_previousNext = new controls::SegmentedControl(view);
    m_previousNext->setObjectName(QStringLiteral("viewerPreviousNext"));
    // Momentary segments act as push buttons: none stays chosen, so the same arrow can be pressed
    // again and again.
    m_previousNext->setTrackingMode(controls::SegmentedControl::TrackingMode::Momentary);
    m_previousNext->setSegmentCount(2);
    m_previousNext->setImageForSegment(style->standardIcon(QStyle::SP_ArrowBack), kPreviousSegment);
    m_previousNext->setImageForSegment(style->standardIcon(QStyle::SP_ArrowForward), kNextSegment);
    m_previousNext->setGeometry(0, 2, 52, 22);
    connect(m_previousNext, &controls::SegmentedControl::activated, this,
            [this] { viewerPreviousNext(m_previousNext); });

    m_pageField = new controls::HVTextField(view);
    m_pageField->setObjectName(QStringLiteral("viewerPageField"));
    // The lower limit is fixed here; the upper one depends on the document, so refresh() fetches
    // this formatter back from the field and sets it.
    auto formatter = std::make_shared<controls::NumberFormatter>();
    formatter->setMinimum(1.0);
    m_pageField->setFormatter(formatter);
    m_pageField->setAlignment(Qt::AlignRight);
    m_pageField->setToolTip(platform::localizedString("The page shown; Return goes to the page typed"));
    m_pageField->setGeometry(58, 2, 44, 22);
    // Just Return is connected. A number typed and then left is not acted on, and the next
    // refresh() overwrites it.
    connect(m_pageField, &QLineEdit::returnPressed, this, [this] { takePageFrom(m_pageField); });

    m_activateButton = new QPushButton(platform::localizedString("Start Annotating"), view);
    m_activateButton->setObjectName(QStringLiteral("viewerActivateButton"));
    // Focus by Tab alone means a click does not take the keyboard focus away from the PDF or the
    // canvas.
    m_activateButton->setFocusPolicy(Qt::TabFocus);
    m_activateButton->setGeometry(110, 2, 120, 22);
    connect(m_activateButton, &QPushButton::clicked, this, [this] { viewerActivate(m_activateButton); });

    // A view made again replaces the buttons of the one that went.
    m_markupButtons.clear();
    int x = 238;
    // The position in m_markupButtons equals the enumerator's value. markupButton() and
    // markupAnnotation() both rely on that, so buttons must be appended in this order. Each is 24
    // wide with a step of 28: the last starts at 238 + 7 * 28 = 434 and ends at 458, inside the
    // view's 480.
    for (int index = 0; index < kMarkupButtonCount; ++index) {
        const auto kind = PDFMarkupButton(index);
        auto* button = new QToolButton(view);
        button->setObjectName(QLatin1String(objectNameOfButton(kind)));
        button->setIcon(iconOfButton(kind, style));
        button->setToolTip(platform::localizedString(toolTipOfButton(kind)));
        button->setFocusPolicy(Qt::TabFocus);
        button->setGeometry(x, 2, 24, 22);
        x += 28;
        connect(button, &QToolButton::clicked, this, [this, button] { markupAnnotation(button); });
        m_markupButtons.append(button);
    }
    return view;
}

// Null until loadView() has filled the list, for a value out of range, and for a button that was
// deleted with its view.
QToolButton* FigurePDFViewInspectorController::markupButton(PDFMarkupButton button) const
{
    const int index = int(button);
    return index >= 0 && index < m_markupButtons.size() ? m_markupButtons.at(index).data() : nullptr;
}

// May be called repeatedly: the flag keeps the observers from being added twice, which would turn
// two pages for one key press.
void FigurePDFViewInspectorController::activate()
{
    if (m_observing)
        return;
    m_observing = true;
    platform::NotificationCenter& centre = platform::NotificationCenter::defaultCenter();
    centre.addObserver(this, tavlocore::kBaseDrawingViewStartViewingFigure, nullptr,
                       [this](const platform::Notification& notification) { startViewingFigure(notification); });
    centre.addObserver(this, tavlocore::kBaseDrawingViewWillStopViewingFigure, nullptr,
                       [this](const platform::Notification& notification) { willStopViewingFigure(notification); });
    // Nothing is written at this point, as the viewer's changes were taken care of by the
    // notification sent before the stop; the module just has to show the new state.
    centre.addObserver(this, tavlocore::kBaseDrawingViewStopViewingFigure, nullptr,
                       [this](const platform::Notification&) { refresh(); });
    centre.addObserver(this, QStringLiteral("PageUp"), nullptr,
                       [this](const platform::Notification& notification) { handlePage(notification, 0); });
    centre.addObserver(this, QStringLiteral("PageDown"), nullptr,
                       [this](const platform::Notification& notification) { handlePage(notification, 1); });
}

// Clearing the flag lets activate() register again. m_modifiedDocuments is left as it is, so
// markup not yet written is still known when the module comes back.
void FigurePDFViewInspectorController::deactivate()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    m_observing = false;
    followViewer(nullptr);
}

// Null when a pane's PDF view is inspected. Other methods use that to tell the cases apart: a
// viewer without a figure is a pane, a figure without a viewer is a preview that is not being
// annotated.
std::shared_ptr<TXAssetFigure> FigurePDFViewInspectorController::inspectedFigure() const
{
    const QVariantList& objects = filteredObjects();
    return objects.size() == 1 ? pdfFigureOf(objects.front()) : nullptr;
}

// Looks in the active canvas alone, so a figure viewed on another canvas gives null here.
PDFDocumentView* FigurePDFViewInspectorController::liveViewerOfFigure(
    const std::shared_ptr<TXAssetFigure>& figure) const
{
    canvas::IdeaSpaceView* canvasView = figure ? activeIdeaSpaceView() : nullptr;
    return canvasView ? canvas::LivePDFViewer::pdfViewOf(canvasView->viewerForFigure(figure)) : nullptr;
}

PDFDocumentView* FigurePDFViewInspectorController::viewer() const
{
    const QVariantList& objects = filteredObjects();
    if (objects.size() != 1)
        return nullptr;
    // A pane's view was stored by refresh() as a plain QObject pointer; anything else is a figure,
    // whose viewer has to be looked up on the canvas.
    if (objects.front().metaType() == QMetaType::fromType<QObject*>())
        return qobject_cast<PDFDocumentView*>(objects.front().value<QObject*>());
    return liveViewerOfFigure(inspectedFigure());
}

// The set is filled by markupAnnotation(), so this covers markup made through the module.
// willStopViewingFigure() asks the project alone and so covers other changes as well.
bool FigurePDFViewInspectorController::isDocumentModified(const PDFDocumentView* document) const
{
    // A project save may have written it since.
    return document && m_modifiedDocuments.contains(document) && project::isPDFViewModified(*document);
}

// Either one being read-only is enough. A missing library or project does not count as read-only.
bool FigurePDFViewInspectorController::isProjectReadOnly() const
{
    const auto library = assetLibrary();
    const auto shown = project();
    return (library && library->isReadOnly()) || (shown && shown->isReadOnly());
}

void FigurePDFViewInspectorController::refresh()
{
    // Called for its effect: the controls used below exist only once loadView() has run.
    view();
    // A single pane wins; otherwise the PDF figures are picked out of the selection. One PDF
    // figure selected with a text figure leaves one object and the module shows; two PDF figures
    // leave two and it hides.
    QVariantList objects;
    if (InspectorController* bar = inspectorController()) {
        const QVariantList& selection = bar->selectedObjects();
        if (PDFDocumentView* pane = pdfViewOfPane(selection))
            objects.append(QVariant::fromValue(static_cast<QObject*>(pane)));
        else
            for (const QVariant& object : selection)
                if (pdfFigureOf(object))
                    objects.append(object);
    }
    // Has to come before inspectedFigure() and viewer(), which read these objects.
    setFilteredObjects(objects);
    if (objects.size() != 1) {
        view()->setHidden(true);
        followViewer(nullptr);
        return;
    }
    view()->setHidden(false);

    const auto figure = inspectedFigure();
    PDFDocumentView* pdf = viewer();
    // A pane already is a viewer, so there is nothing to start or stop there and the button is
    // hidden.
    m_activateButton->setVisible(figure != nullptr);
    if (pdf && figure) {
        m_activateButton->setText(platform::localizedString("Stop Annotating"));
        setTextColor(m_activateButton, QColor(200, 0, 0));
    } else {
        m_activateButton->setText(platform::localizedString("Start Annotating"));
        setTextColor(m_activateButton, QColor(6, 141, 16));
    }

    // A figure's markup needs a file it can be written back to.
    const bool canMarkUp = pdf && pdf->hasSelection() && !isProjectReadOnly()
                        && (!figure || canWriteFigureDocument(figure, pdf));
    for (const QPointer<QToolButton>& button : std::as_const(m_markupButtons))
        if (button)
            button->setEnabled(canMarkUp);

    if (figure) {
        m_previousNext->setToolTipForSegment(platform::localizedString("Go to previous page (Alt+Page Up)"),
                                             kPreviousSegment);
        m_previousNext->setToolTipForSegment(platform::localizedString("Go to next page (Alt+Page Down)"),
                                             kNextSegment);
    } else {
        m_previousNext->setToolTipForSegment(platform::localizedString("Go to previous page"), kPreviousSegment);
        m_previousNext->setToolTipForSegment(platform::localizedString("Go to next page"), kNextSegment);
    }

    // The viewer counts pages from 0, the figure and the field from 1: index 4 shows as 5. Without
    // a viewer the figure cannot be null, since the one object left is either a pane's view or a
    // PDF figure.
    const int current = pdf ? pdf->currentPageIndex() + 1 : figure->displayPage();
    const int count = pdf ? pdf->pageCount() : figure->numberOfPages();
    m_pageField->setText(QString::number(current));
    // On page 1 of 1 both arrows are disabled; on page 1 of 3 just the next one works.
    m_previousNext->setEnabledForSegment(current > 1, kPreviousSegment);
    m_previousNext->setEnabledForSegment(current < count, kNextSegment);
    if (auto formatter = std::dynamic_pointer_cast<controls::NumberFormatter>(m_pageField->formatter())) {
        formatter->setMinimum(1.0);
        // A document that reports no pages still gets a maximum of 1, so the range never turns
        // upside down.
        formatter->setMaximum(double(std::max(1, count)));
    }
    followViewer(pdf);
}

// Following the same viewer again changes nothing, so refresh() can call this each time without
// stacking up connections.
void FigurePDFViewInspectorController::followViewer(PDFDocumentView* pdf)
{
    // For null, matching the followed viewer is not enough: connections may still be listed from
    // one that has gone, and those have to be cleared first.
    if (pdf == m_followedViewer && (pdf || m_viewerConnections.isEmpty()))
        return;
    for (const QMetaObject::Connection& connection : std::as_const(m_viewerConnections))
        disconnect(connection);
    m_viewerConnections.clear();
    m_followedViewer = pdf;
    if (!pdf)
        return;
    m_viewerConnections << connect(pdf, &PDFDocumentView::selectionChanged, this, [this] {
        if (!m_movingViewer)
            refresh();
    });
    m_viewerConnections << connect(pdf, &PDFDocumentView::currentPageChanged, this, [this] { pdfPageDidChange(); });
}

void FigurePDFViewInspectorController::pdfPageDidChange()
{
    // While a working copy is being opened the page can jump. Without this check that passing page
    // could be stored in the figure as the one last viewed.
    if (m_movingViewer)
        return;
    refresh();
    const auto figure = inspectedFigure();
    // The figure keeps showing the page last viewed.
    if (PDFDocumentView* pdf = liveViewerOfFigure(figure)) {
        const int page = pdf->currentPageIndex() + 1;
        // After takePageFrom() the figure already holds this page, so the comparison spares a
        // second set for the same move.
        if (page != figure->displayPage())
            figure->setDisplayPage(page);
    }
}

void FigurePDFViewInspectorController::viewerPreviousNext(QObject* sender)
{
    auto* segments = qobject_cast<controls::SegmentedControl*>(sender);
    if (segments)
        goPreviousOrNext(segments->selectedSegment());
}

// The arrows and the Page Up and Page Down notifications meet here. Markup on a figure is written
// before the page turns, then the target goes through the page field so that takePageFrom() does
// the move for typed and stepped pages alike.
void FigurePDFViewInspectorController::goPreviousOrNext(int direction)
{
    if (direction != 0 && direction != 1)
        return;
    const auto figure = inspectedFigure();
    PDFDocumentView* pdf = viewer();
    int current = 0;
    int count = 0;
    if (pdf) {
        current = pdf->currentPageIndex() + 1;
        count = pdf->pageCount();
        // A pane's document is the pane's to write.
        if (figure && isDocumentModified(pdf))
            writeDocumentOfFigure(figure, pdf);
    } else if (figure) {
        current = figure->displayPage();
        count = figure->numberOfPages();
    } else {
        return;
    }
    // Control jumps to an end. From page 3 of 10, forward gives 4, or 10 with Control; back gives
    // 2, or 1 with Control.
    const bool toEnd = controls::currentEventModifiers().testFlag(Qt::ControlModifier);
    int target = 0;
    if (toEnd)
        target = direction == 0 ? 1 : count;
    else
        target = direction == 0 ? current - 1 : current + 1;
    // Stepping forward on page 10 of 10 gives 11 and is brought back to 10. std::clamp needs a
    // lower bound no greater than the upper, which the max() ensures when there are no pages.
    target = std::clamp(target, 1, std::max(1, count));
    if (!m_pageField)
        return;
    m_pageField->setText(QString::number(target));
    takePageFrom(m_pageField);
}

// Accepts whole numbers from 1. Text that is no number, or a number below 1, makes refresh() put
// the current page back; 25 in a document of 10 pages goes to page 10.
void FigurePDFViewInspectorController::takePageFrom(QObject* sender)
{
    auto* field = qobject_cast<controls::HVTextField*>(sender);
    const auto figure = inspectedFigure();
    PDFDocumentView* pdf = viewer();
    if (!field || (!pdf && !figure))
        return;
    const int count = pdf ? pdf->pageCount() : figure->numberOfPages();
    bool ok = false;
    int number = field->text().trimmed().toInt(&ok);
    // The field's minimum refuses what is below the first page.
    if (!ok || number < 1) {
        refresh();
        return;
    }
    if (number > count) {
        number = count;
        field->setText(QString::number(number));
    }
    // Set before the viewer moves, so pdfPageDidChange(), run by the viewer's signal, finds the
    // figure up to date.
    if (figure && figure->displayPage() != number)
        figure->setDisplayPage(number);
    if (pdf)
        pdf->goToPage(number - 1);
    // A figure that is not being viewed has no viewer to signal the change, so the field and
    // arrows are updated from here.
    refresh();
}

// Toggles viewing of the inspected figure on the active canvas. For a pane the figure is null and
// nothing happens.
void FigurePDFViewInspectorController::viewerActivate(QObject*)
{
    const auto figure = inspectedFigure();
    canvas::IdeaSpaceView* canvasView = figure ? activeIdeaSpaceView() : nullptr;
    if (!canvasView)
        return;
    // The canvas's start and stop notifications refresh the module.
    if (canvasView->viewerForFigure(figure))
        canvasView->stopViewingFigure(figure);
    else
        canvasView->startViewingFigure(figure);
}

void FigurePDFViewInspectorController::markupAnnotation(QObject* sender)
{
    const int index = m_markupButtons.indexOf(qobject_cast<QToolButton*>(sender));
    PDFDocumentView* pdf = viewer();
    // Repeats the conditions under which refresh() enables the buttons, because the selection or
    // the file's state may have changed since then.
    if (index < 0 || !pdf || !pdf->hasSelection() || isProjectReadOnly())
        return;
    const auto figure = inspectedFigure();
    if (figure && !canWriteFigureDocument(figure, pdf))
        return;
    const auto button = PDFMarkupButton(index);
    bool changed = false;
    switch (viewers::pdfMarkupStyle(button).kind) {
    case viewers::PDFMarkupKind::ClearHighlights:
        changed = pdf->clearHighlightsInSelection();
        break;
    case viewers::PDFMarkupKind::Highlight:
        changed = pdf->markUpSelection(PDFDocumentView::Markup::Highlight, viewers::pdfMarkupColor(button));
        break;
    case viewers::PDFMarkupKind::StrikeOut:
        changed = pdf->markUpSelection(PDFDocumentView::Markup::StrikeOut, viewers::pdfMarkupColor(button));
        break;
    case viewers::PDFMarkupKind::Underline:
        changed = pdf->markUpSelection(PDFDocumentView::Markup::Underline, viewers::pdfMarkupColor(button));
        break;
    }
    // When the viewer reports no change, such as clearing where nothing is highlighted, the
    // document is not marked as modified and nobody is notified.
    if (!changed)
        return;
    if (!m_modifiedDocuments.contains(pdf)) {
        m_modifiedDocuments.insert(pdf);
        // Drops the address when the viewer is destroyed; otherwise a later viewer created at the
        // same address would pass for a modified one.
        connect(pdf, &QObject::destroyed, this, [this, pdf] { m_modifiedDocuments.remove(pdf); });
    }
    // Taking markup off changes the file as adding does, so both tell the
    // document's pane.
    platform::NotificationCenter::defaultCenter().postNotificationName(kPDFViewModified,
                                                                       static_cast<const void*>(pdf));
    refresh();
}

// A linked file can be written where it lies. An embedded one needs the viewer to be on a working
// copy, so if moveViewerToWorkingCopy() could not make one, the markup buttons stay disabled for
// that figure.
bool FigurePDFViewInspectorController::canWriteFigureDocument(const std::shared_ptr<TXAssetFigure>& figure,
                                                              PDFDocumentView* pdf) const
{
    const auto asset = figure ? figure->asset() : nullptr;
    if (!asset || !asset->hasFile() || !pdf)
        return false;
    // An embedded file is never written in the package: only its working copy.
    return asset->isFileAnAlias() || hasWorkingCopy(pdf);
}

void FigurePDFViewInspectorController::moveViewerToWorkingCopy(const std::shared_ptr<TXAssetFigure>& figure,
                                                               PDFDocumentView* pdf)
{
    const auto asset = figure ? figure->asset() : nullptr;
    // A linked file needs no copy, and a viewer already on one must not get a second. A dirty
    // viewer is left alone because opening another file in it would lose its unsaved changes.
    if (!asset || !pdf || !asset->hasFile() || asset->isFileAnAlias() || hasWorkingCopy(pdf) || pdf->isDirty())
        return;
    QString copy;
    std::unique_ptr<QTemporaryDir> folder = project::makePDFWorkingCopy(pdf->filePath(), &copy);
    if (!folder)
        return;
    // Opening the copy starts the document afresh, so the page is remembered and gone back to.
    const int page = pdf->currentPageIndex();
    // Silences both handlers connected in followViewer() until the copy is open and the page
    // restored, so no refresh sees the viewer halfway. It has to be cleared on failure as well, or
    // the module would stop following the viewer.
    m_movingViewer = true;
    if (pdf->openFile(copy)) {
        // The viewer now reads from this folder, so the folder has to live as long as the viewer.
        // If opening fails it is still owned here and goes away at the end of the method, as a
        // QTemporaryDir does by default.
        project::keepPDFWorkingCopyWithViewer(std::move(folder), pdf);
        pdf->goToPage(page);
    }
    m_movingViewer = false;
}

void FigurePDFViewInspectorController::writeDocumentOfFigure(const std::shared_ptr<TXAssetFigure>& figure,
                                                             PDFDocumentView* pdf)
{
    if (!figure || !pdf)
        return;
    QString error;
    if (project::writePDFViewToAsset(*pdf, figure->asset(), hasWorkingCopy(pdf), &error)) {
        // Once written, the document leaves the set, so further paging does not write it again
        // until there is new markup.
        m_modifiedDocuments.remove(pdf);
        return;
    }
    // Still modified: the next paging or stop tries again.
    hvcore::HVRunWarningAlert(platform::localizedString("PDF Save Error"),
                              platform::localizedString("Sorry, we're unable to save changes to this PDF file."),
                              platform::localizedString("OK"));
}

namespace {

// Turns the bare address in a notification into an owning pointer by comparing it with the figures
// being viewed. The address itself is never dereferenced; one that matches no viewed figure gives
// null.
std::shared_ptr<TXAssetFigure> viewedFigureOf(canvas::IdeaSpaceView* canvasView, const void* object)
{
    if (!canvasView || !object)
        return nullptr;
    for (const auto& figure : canvasView->viewedFigures())
        if (static_cast<const void*>(static_cast<TXBaseFigure*>(figure.get())) == object)
            return std::dynamic_pointer_cast<TXAssetFigure>(figure);
    return nullptr;
}

} // namespace

void FigurePDFViewInspectorController::startViewingFigure(const platform::Notification& notification)
{
    const auto figure = viewedFigureOf(activeIdeaSpaceView(), notification.object);
    if (figure && figure->isPDFDocumentDrawingPreview())
        moveViewerToWorkingCopy(figure, liveViewerOfFigure(figure));
    // Runs after the move, so the markup buttons are judged with the viewer already on its working
    // copy.
    refresh();
}

// The viewer still exists at this point, which makes this the last chance to write its changes. A
// figure not found on the active canvas is passed on to the search through the other canvases.
void FigurePDFViewInspectorController::willStopViewingFigure(const platform::Notification& notification)
{
    const auto figure = viewedFigureOf(activeIdeaSpaceView(), notification.object);
    PDFDocumentView* pdf = liveViewerOfFigure(figure);
    // Marked up by the module or not, the markup is not dropped with the viewer.
    if (pdf && project::isPDFViewModified(*pdf))
        writeDocumentOfFigure(figure, pdf);
    else if (!figure)
        writeViewerOfClosingCanvas(notification.object);
    // Stops following before the viewer goes, so its last signals do not refresh the module.
    if (pdf == m_followedViewer)
        followViewer(nullptr);
}

void FigurePDFViewInspectorController::writeViewerOfClosingCanvas(const void* object)
{
    // A canvas other than the active one, or one going with its window:
    // its markup is written, not dropped with the viewer.
    canvas::IdeaSpaceView* active = activeIdeaSpaceView();
    const QWidget* shown = active ? active->window() : nullptr;
    if (!shown || !object)
        return;
    // Goes through every canvas in the active canvas's window, nested ones included, and ends at
    // the first one viewing the figure, so a failed write raises one alert at most.
    for (const auto* canvasView : shown->findChildren<tavlocore::TXBaseDrawingView*>()) {
        for (const auto& figure : canvasView->viewedFigures()) {
            if (static_cast<const void*>(figure.get()) != object)
                continue;
            QString failedPath;
            if (!project::writeModifiedLivePDFViewer(*canvasView, figure, &failedPath))
                hvcore::HVRunWarningAlert(platform::localizedString("PDF Save Error"),
                                          platform::localizedString(
                                              "Sorry, we're unable to save changes to this PDF file."),
                                          platform::localizedString("OK"));
            return;
        }
    }
}

// Page keys are obeyed only for the figure at the front of the inspected ones. With several PDF
// figures inspected nothing turns, because inspectedFigure() then gives goPreviousOrNext() null.
void FigurePDFViewInspectorController::handlePage(const platform::Notification& notification, int direction)
{
    const QVariantList& objects = filteredObjects();
    const auto figure = objects.isEmpty() ? nullptr : pdfFigureOf(objects.front());
    if (figure && notification.object == static_cast<const void*>(static_cast<TXBaseFigure*>(figure.get())))
        goPreviousOrNext(direction);
}

// The name registered is the same one the constructor passes to its base class, so the two have to
// be changed together.
void registerFigurePDFViewInspectorClasses()
{
    registerInspectorModuleClass(QStringLiteral("FigurePDFViewInspectorController"),
                                 [] { return new FigurePDFViewInspectorController; });
}

} // namespace inspector
