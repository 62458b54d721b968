/*
 * Edits a figure's text in place with one shared text widget laid over the canvas. Starting an
 * edit selects the figure, notes its text and the current zoom, and fills the widget with the text
 * at that zoom. While the user types, the widget is laid out again whenever its document changes
 * size. Stopping reads the text back, divides the zoom out of the font sizes, commits a real
 * change as one undo step and then runs the auto-removal check. The edited figure, scale, baseline
 * and growth flags are shared by these steps, so one edit must end before the next begins.
 */
#include "tavlocore/view/TXBaseDrawingView.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/view/TXTextViewEditor.h"

#include "tavlocore/render/TXTextLayoutCache.h"

#include "controls/text/AttributedTextConverter.h"
#include "controls/text/HVTextView.h"
#include "platform/Localization.h"
#include "platform/UndoManager.h"

#include <QAbstractTextDocumentLayout>
#include <QPalette>
#include <QTextDocument>
#include <QTextOption>

#include <cmath>

namespace tavlocore {

namespace {

// Font sizes scaled so the editor shows the text at the canvas's zoom.
TXAttributedString withScaledFontSizes(const TXAttributedString& text, double factor)
{
    if (factor == 1.0)
        return text;
    QList<TXAttributedString::Run> runs = text.runs();
    for (auto& run : runs) {
        // Runs without a size of their own stay that way; they take theirs from the document's
        // default font, which showFigureLookInEditor scales separately.
        if (run.attributes.has(TXTextAttributeKey::FontSize)) {
            // Snapped so that a size scaled up and back down is the size it was.
            const double size = std::round(run.attributes.fontSize() * factor * 1e6) / 1e6;
            // For example, 12 at zoom 1.1 is stored as 13.2, and 13.2 times 1/1.1 rounds to 12
            // again.
            run.attributes.setFontSize(size);
        }
    }
    return TXAttributedString::fromRuns(text.string(), runs);
}

} // namespace

void TXBaseDrawingView::setFigureEditor(controls::HVTextView* editor)
{
    if (m_figureEditor == editor)
        return;
    // Must come before the pointer changes: stopEditingFigure reads the typed text from the old
    // widget.
    if (m_editedFigure)
        stopEditingFigure();
    m_figureEditor = editor;
    m_figureTextEditor = editor ? std::make_shared<TXTextViewEditor>(editor) : nullptr;
    if (editor) {
        // The editor follows what is typed into a figure that grows with its text.
        connect(editor->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
                [this] { layOutEditor(); });
        // As a child of the view, the editor takes its geometry in the view's widget coordinates,
        // which layOutEditor relies on.
        editor->setParent(this);
        editor->hide();
    }
}

controls::HVTextView* TXBaseDrawingView::editorForFigure(const std::shared_ptr<TXBaseFigure>& figure) const
{
    // The null test matters when nothing is edited: a null figure would otherwise equal the null
    // m_editedFigure.
    return figure && figure == m_editedFigure ? m_figureEditor.data() : nullptr;
}

QRectF TXBaseDrawingView::editorRectForFigure(const std::shared_ptr<TXBaseFigure>& figure) const
{
    if (!figure)
        return QRectF();
    QRectF rect = figure->bounds();
    if (auto asset = std::dynamic_pointer_cast<TXAssetFigure>(figure)) {
        // A preview's caption is typed where it shows, and so is the text
        // of a figure that keeps it inside its outline.
        if (asset->isDisplayingAsPreviewWithCaptions())
            rect = asset->captionBounds();
        else if (asset->autoInflateToAvoidClipping() && asset->canToggleAutoInflateBoundsToAvoidClipping())
            return asset->textBounds();
        const double margin = asset->internalMargin();
        // The margin is taken off only when something remains: with margin 8, a 200 × 100
        // rectangle becomes 184 × 84, but one 16 wide is left as it is.
        if (rect.width() > 2 * margin && rect.height() > 2 * margin)
            rect.adjust(margin, margin, -margin, -margin);
    }
    return rect;
}

void TXBaseDrawingView::layOutEditor()
{
    if (!m_figureEditor || !m_editedFigure)
        return;
    // Rounds outwards to whole pixels, so the editor covers the figure's rectangle entirely.
    QRect rect = convertRectToWidget(editorRectForFigure(m_editedFigure)).toAlignedRect();
    const QSizeF text = m_figureEditor->document()->documentLayout()->documentSize();
    // The figure's rectangle is the minimum, so the editor never gets narrower than it. A document
    // 100.2 wide needs 101 pixels, plus one spare: 102.
    if (m_editorGrowsWidth)
        rect.setWidth(qMax(rect.width(), int(std::ceil(text.width())) + 1));
    if (m_editorGrowsHeight)
        rect.setHeight(qMax(rect.height(), int(std::ceil(text.height()))));
    m_figureEditor->setGeometry(rect);
}

void TXBaseDrawingView::fitEditedFigureToItsText(TXAssetFigure& figure)
{
    const QRectF before = figure.bounds();
    // Growth goes to the right only: a figure 120 wide whose text needs 150 becomes 150 wide, with
    // its top left corner and height unchanged.
    if (m_editorGrowsWidth) {
        const QRectF natural = figure.naturalBounds();
        if (natural.width() > before.width())
            figure.setBounds(QRectF(before.topLeft(), QSizeF(natural.width(), before.height())));
    }
    if (!m_editorGrowsHeight)
        return;
    // Taken after the widening, so that putting it back below undoes a loss of height but keeps
    // the new width.
    const QRectF widened = figure.bounds();
    figure.updateBounds();
    // Taller than its text is the user's choice; only a text that no longer fits grows it.
    if (figure.bounds().height() < widened.height())
        figure.setBounds(widened);
}

void TXBaseDrawingView::showFigureLookInEditor(const TXTextAttributes& defaults)
{
    // Runs without attributes of their own show as the canvas draws them:
    // in the figure's font, colour and alignment, a point a drawing unit.
    QTextDocument* document = m_figureEditor->document();
    // Qt turns point sizes into pixels by the resolution of this device, so it decides how large
    // the text comes out.
    document->documentLayout()->setPaintDevice(textLayoutDevice());
    QFont font = fontForTextAttributes(defaults);
    // Needs m_editorScale of the new edit, which the caller therefore sets first.
    font.setPointSizeF(font.pointSizeF() * m_editorScale);
    document->setDefaultFont(font);
    QPalette palette = m_figureEditor->palette();
    palette.setColor(QPalette::Text, defaults.has(TXTextAttributeKey::ForegroundColor) && defaults.foregroundColor().isValid()
                                         ? defaults.foregroundColor()
                                         : QColor(Qt::black));
    m_figureEditor->setPalette(palette);
    QTextOption option = document->defaultTextOption();
    option.setAlignment(controls::blockFormatForParagraphStyle(defaults.paragraphStyle()).alignment());
    document->setDefaultTextOption(option);
}

bool TXBaseDrawingView::startEditingFigureWithEvent(const std::shared_ptr<TXBaseFigure>& figure, const TXEvent& event)
{
    if (!figure || !m_drawing || figure->drawing() != m_drawing || !figure->isInDrawing() || !m_figureEditor)
        return false;
    if (!figure->canBearText() || m_drawing->isReadOnly()
        || figure->isRestrictionEnabledIncludeInherited(kTXRestrictionLocked | kTXRestrictionEditingLocked, true))
        return false;
    // An edit already running goes on, with its text and caret untouched.
    if (figure == m_editedFigure)
        return true;
    // The previous edit is committed with its own scale and baseline, so this has to happen before
    // they are overwritten below.
    stopEditingFigure();
    addFigureAsOnlySelection(figure);
    m_editedFigure = figure;
    if (const auto asset = std::dynamic_pointer_cast<TXAssetFigure>(figure))
        asset->setEditor(m_figureTextEditor);
    m_editedFigureOriginalText = figure->activeText();
    m_editorScale = scaleFactor();
    const auto asset = std::dynamic_pointer_cast<TXAssetFigure>(figure);
    showFigureLookInEditor(asset ? asset->defaultActiveTextAttributes() : figure->activeTextAttributes());
    m_figureEditor->setAttributedString(withScaledFontSizes(m_editedFigureOriginalText, m_editorScale));
    m_editorBaseline = m_figureEditor->attributedString();
    m_editorGrowsHeight = asset && asset->isDisplayingAsTextFigure() && !asset->isFreeFormSizing();
    // Text that fits unwrapped stays on one line: with bounds 100 wide, a natural width of 100.4
    // still counts as fitting, while 140 wraps. m_editorGrowsHeight is true only with an asset, so
    // asset can be dereferenced here.
    m_editorGrowsWidth = m_editorGrowsHeight
        && (asset->isAutoSizing() || asset->naturalBounds().width() <= asset->bounds().width() + 0.5);
    // Without wrapping, the document's width follows the longest line, which is what layOutEditor
    // widens to.
    m_figureEditor->setLineWrapMode(m_editorGrowsWidth ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
    layOutEditor();
    m_figureEditor->show();
    m_figureEditor->raise();
    m_figureEditor->setFocus(Qt::OtherFocusReason);
    if (event.type == TXEventType::LeftMouseDown) {
        // The caret goes where the click would put it.
        const QPointF widgetPoint = convertPointToWidget(eventInView(event).locationInView);
        // cursorForPosition expects viewport coordinates, and the mapping is right only once
        // layOutEditor has placed the widget.
        const QPointF inEditor = m_figureEditor->viewport()->mapFrom(this, widgetPoint);
        m_figureEditor->setTextCursor(m_figureEditor->cursorForPosition(inEditor.toPoint()));
    } else {
        m_figureEditor->moveCursor(QTextCursor::End);
    }
    setNeedsDisplayInRect(m_renderer ? figure->drawingBounds() : QRectF());
    refreshInspectorImmediately(false);
    return true;
}

void TXBaseDrawingView::stopEditingFigure()
{
    if (!m_editedFigure)
        return;
    const std::shared_ptr<TXBaseFigure> figure = m_editedFigure;
    // If the widget has been destroyed, the baseline stands in for the text, so the edit counts as
    // unchanged and nothing is committed.
    const TXAttributedString edited = m_figureEditor ? m_figureEditor->attributedString() : m_editorBaseline;
    const bool changed = !(edited == m_editorBaseline);
    const TXAttributedString text = withScaledFontSizes(edited, 1.0 / m_editorScale);
    // Cleared first: the commit below posts changes that must not re-enter the edit.
    m_editedFigure.reset();
    if (const auto asset = std::dynamic_pointer_cast<TXAssetFigure>(figure))
        asset->setEditor({});
    if (m_figureEditor) {
        // Asked before hiding, which takes the focus away. The canvas takes the focus only if the
        // editor had it, not when the user has moved on to another widget.
        const bool hadFocus = m_figureEditor->hasFocus();
        m_figureEditor->hide();
        if (hadFocus)
            setFocus(Qt::OtherFocusReason);
    }
    // A figure that left the drawing during the edit gets neither the typed text nor the
    // selection.
    const bool stillShown = figure->isInDrawing() && figure->drawing() == m_drawing;
    // The second comparison catches text that differs from the baseline but, with its sizes scaled
    // back, equals what the figure already holds; no undo step is made for it.
    if (stillShown && changed && !(text == m_editedFigureOriginalText) && m_drawing && !m_drawing->isReadOnly()) {
        platform::UndoManager* undo = undoManager();
        const auto asset = std::dynamic_pointer_cast<TXAssetFigure>(figure);
        const auto commit = [&] {
            figure->setActiveText(text);
            if (asset) {
                fitEditedFigureToItsText(*asset);
                // Typed "#tag" and "@resource" words become meta in the same step as the typing.
                if (asset->canDetectInlineMeta() && asset->detectInlineMeta())
                    asset->addMetaAssociationsViaInlineTokens();
            }
        };
        // The text, the new bounds and the detected meta are undone together. Without an undo
        // manager the same commit runs ungrouped.
        if (undo) {
            undo->beginUndoGrouping();
            commit();
            undo->setActionName(platform::localizedString("Typing"));
            undo->endUndoGrouping();
        } else {
            commit();
        }
    }
    m_editedFigureOriginalText = TXAttributedString();
    m_editorBaseline = TXAttributedString();
    if (stillShown) {
        addFigureAsOnlySelection(figure);
        setNeedsDisplayInRect(figure->drawingBounds());
    }
    // Comes after the commit and the reset of m_editedFigure: the check skips a figure being
    // edited and judges emptiness by the text the figure now holds.
    checkForAutoRemoval();
    refreshInspectorImmediately(false);
}

void TXBaseDrawingView::checkForAutoRemoval()
{
    if (const std::shared_ptr<TXBaseTool> tool = m_activeTool)
        tool->checkForAutoRemoval();
    const std::shared_ptr<TXBaseFigure> figure = m_autoRemovalFigure.lock();
    // The candidate is forgotten whatever the outcome, so each one is considered once.
    m_autoRemovalFigure.reset();
    if (!figure || figure == m_editedFigure || !figure->isInDrawing() || figure->drawing() != m_drawing)
        return;
    if (figure->preventsAutoRemove() || figure->containingCollection() || !figure->activeText().isEmpty())
        return;
    const auto layer = figure->layer();
    if (!layer || figure->containingFigure())
        return;
    removeFiguresFromSelection({figure});
    // Read while the figure is still in its layer, to repaint the place it leaves.
    const QRectF area = figure->drawingBounds();
    platform::UndoManager* undo = undoManager();
    // Registration is off only around the removal, and each disable needs its matching enable, or
    // later changes would not be recorded.
    if (undo)
        undo->disableUndoRegistration();
    layer->removeFigure(figure);
    if (undo)
        undo->enableUndoRegistration();
    setNeedsDisplayInRect(area);
}

} // namespace tavlocore
