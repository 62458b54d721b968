/*
 * Counts the text of the figures selected on the active canvas and shows the result in two stages:
 * a flat button with a tooltip, then a popover with readability scores. refresh() takes the cheap
 * counts, while showDetails() counts again with the extended metrics; both store the result in
 * m_currentStats, from which the texts of button, tooltip and popover are built. Button, popover
 * and text view are held in QPointers, because Qt may delete them first. The popover is rebuilt at
 * each opening, and an event filter on the application closes it when a press lands in another
 * window.
 */
#include "shelves/statusbar/WordCountStatusBarModuleController.h"

#include "controls/text/AttributedTextConverter.h"
#include "controls/text/HVTextView.h"
#include "hvcore/TextHelpers.h"
#include "platform/Localization.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/export/TXCollectionExport.h"
#include "tavlocore/export/TXTextExportInfo.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/text/TXTextAttributes.h"
#include "tavlocore/view/TXBaseDrawingView.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextBoundaryFinder>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace shelves {

namespace {

constexpr double kMinimumWidth = 150.0;
constexpr double kMaximumWidth = 420.0;
// The span from 150 to 420 is nine whole steps, so the maximum is itself a step.
constexpr double kWidthStep = 30.0;
// Room the button's title needs beside it.
constexpr double kTitleMargins = 20.0;
// Equals the text width plus a margin on both sides, 308 + 2 * 16. Nothing derives it, so it has
// to change together with those two constants or the right margin no longer matches the left.
constexpr double kDetailsWidth = 340.0;

// Right-aligned, its title shortened in the middle when it does not fit.
class SummaryButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // With the text gone from the option, the style draws the button's frame and background
        // alone. Otherwise the full title would show beneath the shortened one.
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButton, option);
        const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        // The colour group follows the enabled state alone, so the title keeps its active colour
        // in a window that is not active.
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        // text() still holds the full title, as only the option's copy was cleared.
        // preferredWidth() measures that full title too.
        painter.drawText(area, Qt::AlignRight | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width()));
    }
};

// Only a count of exactly 1 takes the singular, so zero reads "0 words".
QString countWord(std::uint64_t count, const char* one, const char* many)
{
    return platform::localizedString(count == 1 ? one : many);
}

// Font family and colours are read from the application at the time of the call. A text built
// earlier keeps its old colours until refreshDetailsPopover() builds it again.
tavlocore::TXTextAttributes detailsStyle(double size, int weight, QPalette::ColorRole color, double spacingAfter)
{
    tavlocore::TXTextAttributes attributes;
    attributes.setFontFamily(QApplication::font().family());
    attributes.setFontSize(size);
    attributes.setFontWeight(weight);
    attributes.setForegroundColor(QApplication::palette().color(color));
    tavlocore::TXParagraphStyle paragraph;
    paragraph.paragraphSpacingAfter = spacingAfter;
    attributes.setParagraphStyle(paragraph);
    return attributes;
}

// Below the combining marks every unit is a cluster of its own, except that
// CR LF makes one.
bool isSimpleText(const QString& text)
{
    // Surrogates lie far above this limit, so a text with a single emoji already takes the slower
    // grapheme path.
    return std::all_of(text.begin(), text.end(), [](QChar unit) { return unit.unicode() < 0x0300; });
}

// Valid only for a text that passed isSimpleText(). For example "a", CR, LF, "b" has 4 units and
// one CR LF pair, which gives 3.
std::uint64_t simpleCharacterCount(const QString& text)
{
    std::uint64_t count = std::uint64_t(text.size());
    // Starts at 1 because each step looks back one unit. An empty text skips the loop and gives 0.
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text.at(i).unicode() == '\n' && text.at(i - 1).unicode() == '\r')
            --count;
    }
    return count;
}

} // namespace

std::uint64_t visualCharacterCount(const QString& text)
{
    if (text.isEmpty())
        return 0;
    if (isSimpleText(text))
        return simpleCharacterCount(text);
    // The finder starts at position 0, so each step to a boundary passes one cluster, and the end
    // of the text is the last boundary. "e", a combining acute and "a" have boundaries at 2 and 3,
    // which counts 2.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    std::uint64_t count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

// A title 141.2 wide needs 142 + 20 = 162, which is 12 over the minimum and takes one step, to
// 180. A title of 130 just fits 150, and one of 401 would step to 450 but is held at 420.
double wordCountPreferredWidthForTitleWidth(double titleWidth)
{
    // std::max returns its first argument when the comparison fails, so a NaN width counts as 0,
    // as a negative one does.
    const double needed = std::ceil(std::max(0.0, titleWidth)) + kTitleMargins;
    if (!(needed > kMinimumWidth))
        return kMinimumWidth;
    const double stepped = kMinimumWidth + kWidthStep * std::ceil((needed - kMinimumWidth) / kWidthStep);
    return std::min(stepped, kMaximumWidth);
}

// A text height of 200.3 becomes 201 and gives a content of 340 by 233.
QSize wordCountDetailsContentSizeForTextHeight(double textHeight)
{
    // Infinity and NaN are replaced before the conversion to int below, which is undefined for
    // them. Only the two margins remain then.
    const double height = std::isfinite(textHeight) ? std::ceil(std::max(0.0, textHeight)) : 0.0;
    return QSize(int(kDetailsWidth), int(height + 2 * kWordCountDetailsMargin));
}

double wordCountDetailsTextHeight(const tavlocore::TXAttributedString& text)
{
    if (text.isEmpty())
        return 0.0;
    // The text is laid out in a throwaway document, so the height is known before the text view
    // has its geometry. Margin and width must match those of the view, or the lines would wrap
    // differently there.
    QTextDocument document;
    document.setDocumentMargin(0);
    controls::setAttributedString(&document, text);
    // The width has to be set before the size is read, since the wrapping decides the height.
    document.setTextWidth(kWordCountDetailsTextWidth);
    return std::ceil(document.size().height());
}

WordCountStatusBarModuleController::WordCountStatusBarModuleController(
    project::StatusBarController* statusBarController)
    : project::StatusBarModuleController(statusBarController)
{
}

WordCountStatusBarModuleController::~WordCountStatusBarModuleController()
{
    // The popover still exists at this point. Without a delegate, a close later in the teardown
    // cannot call into an object that is already partly destroyed.
    if (m_detailsPopover)
        m_detailsPopover->setDelegate(nullptr);
}

QPushButton* WordCountStatusBarModuleController::summaryButton() const
{
    return m_summaryButton;
}

controls::HVTextView* WordCountStatusBarModuleController::detailsTextView() const
{
    return m_detailsTextView;
}

QString WordCountStatusBarModuleController::identifier() const
{
    // Not localized, unlike title(), so it is the same in every language.
    return QStringLiteral("WordCount");
}

QString WordCountStatusBarModuleController::title() const
{
    return platform::localizedString("Word Count");
}

QFont WordCountStatusBarModuleController::summaryFont()
{
    QFont font = QApplication::font("QMenu");
    font.setPointSizeF(12);
    return font;
}

QWidget* WordCountStatusBarModuleController::makeView()
{
    auto* face = new QWidget;
    face->resize(170, 27);
    auto* layout = new QHBoxLayout(face);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(0);
    // This title stands until the first refresh, and preferredWidth() measures it until then.
    auto* button = new SummaryButton(platform::localizedString("0 words • 0 characters"), face);
    button->setObjectName(QStringLiteral("WordCountSummaryButton"));
    button->setFlat(true);
    button->setFont(summaryFont());
    // A click leaves the keyboard focus where it was, for instance with a text being edited.
    button->setFocusPolicy(Qt::NoFocus);
    // The layout ignores the button's size hint, so a long title is shortened by the painting
    // instead of pushing the view wider.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this] { showDetails(m_summaryButton); });
    // The button belongs to the returned view. Once that is deleted this pointer turns null, and
    // the methods that use the button check for it.
    m_summaryButton = button;
    return face;
}

double WordCountStatusBarModuleController::preferredWidth()
{
    QString text = m_summaryButton ? m_summaryButton->text() : QString();
    // Before the view is made there is no title to measure, so the summary is built from the last
    // stats. Nothing is counted again here.
    if (!hvcore::containsText(text))
        text = summaryStringForStats(m_currentStats);
    const QFont font = m_summaryButton ? m_summaryButton->font() : summaryFont();
    return wordCountPreferredWidthForTitleWidth(QFontMetricsF(font).horizontalAdvance(text));
}

void WordCountStatusBarModuleController::refresh()
{
    // This sets the extended fields of m_currentStats back to 0 and leaves the popover's text
    // alone. To show real scores, refreshDetailsPopover() has to follow an extended count, as it
    // does in showDetails().
    m_currentStats = calculateStatsIncludingExtendedMetrics(false);
    showStatsOnButton();
}

void WordCountStatusBarModuleController::deactivate()
{
    if (m_detailsPopover)
        m_detailsPopover->close();
}

void WordCountStatusBarModuleController::showStatsOnButton()
{
    if (!m_summaryButton)
        return;
    m_summaryButton->setText(summaryStringForStats(m_currentStats));
    m_summaryButton->setToolTip(tooltipStringForStats(m_currentStats));
}

void WordCountStatusBarModuleController::showDetails(QObject*)
{
    // The new popover is first filled from the previous stats. The refresh after the count
    // replaces that text and sets the final size before the popover is shown.
    createDetailsPopover();
    m_currentStats = calculateStatsIncludingExtendedMetrics(true);
    showStatsOnButton();
    refreshDetailsPopover();
    if (m_detailsPopover && m_summaryButton)
        m_detailsPopover->showRelativeToRectOfViewPreferredEdge(QRectF(m_summaryButton->rect()), m_summaryButton,
                                                                Qt::TopEdge);
}

void WordCountStatusBarModuleController::createDetailsPopover()
{
    if (m_detailsPopover) {
        controls::Popover* old = m_detailsPopover;
        // Closed while the delegate is still set, so that popoverWillClose() can take the event
        // filter off the application. Clearing the delegate first would leave the filter
        // installed.
        old->close();
        old->setDelegate(nullptr);
        // Deletion waits for the event loop, so a call still running inside the old popover can
        // finish.
        old->deleteLater();
    }
    // The old objects live on until the deferred deletion, so the QPointers would not turn null by
    // themselves yet.
    m_detailsPopover = nullptr;
    m_detailsTextView = nullptr;

    auto* container = new QWidget;
    container->setObjectName(QStringLiteral("WordCountDetails"));
    // The height is provisional; layoutDetailsPopoverForAttributedString() replaces it with the
    // measured one.
    container->setFixedSize(int(kDetailsWidth), 220);
    auto* textView = new controls::HVTextView(container);
    textView->setObjectName(QStringLiteral("WordCountDetailsText"));
    textView->setReadOnly(true);
    textView->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    textView->setContinuousSpellCheckingEnabled(false);
    textView->setFrameShape(QFrame::NoFrame);
    // The view is made as tall as its text, so there is nothing to scroll. A vertical bar would
    // also take width from the text and break the measured wrapping.
    textView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textView->setLineWrapMode(QTextEdit::WidgetWidth);
    // Same margin as in wordCountDetailsTextHeight(); Qt's default margin would make the text need
    // more room than was measured.
    textView->document()->setDocumentMargin(0);
    // A transparent base and an unfilled viewport let the popover's own background show through.
    QPalette clear = textView->palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    textView->setPalette(clear);
    textView->viewport()->setAutoFillBackground(false);
    textView->setGeometry(0, 0, 0, 0);
    m_detailsTextView = textView;

    auto* popover = new controls::Popover(this);
    popover->setObjectName(QStringLiteral("WordCountDetailsPopover"));
    popover->setContentView(container);
    popover->setDelegate(this);
    m_detailsPopover = popover;
    // Both pointers must be set by now: without the text view the refresh does nothing, and
    // without the popover the layout does nothing.
    refreshDetailsPopover();
}

void WordCountStatusBarModuleController::refreshDetailsPopover()
{
    if (!m_detailsTextView)
        return;
    // The same string is shown and measured, so text and height cannot drift apart.
    const tavlocore::TXAttributedString text = detailsAttributedStringForStats(m_currentStats);
    m_detailsTextView->setAttributedString(text);
    layoutDetailsPopoverForAttributedString(text);
}

void WordCountStatusBarModuleController::layoutDetailsPopoverForAttributedString(
    const tavlocore::TXAttributedString& text)
{
    if (!m_detailsPopover || !m_detailsTextView)
        return;
    const double height = wordCountDetailsTextHeight(text);
    const QSize size = wordCountDetailsContentSizeForTextHeight(height);
    const int margin = int(kWordCountDetailsMargin);
    // Taking the margins off again gives back the rounded text height, for example 233 - 32 = 201.
    m_detailsTextView->setGeometry(margin, margin, int(kWordCountDetailsTextWidth), size.height() - 2 * margin);
    m_detailsTextView->setSelectedRange(tavlocore::TXTextRange{0, 0});
    if (QWidget* content = m_detailsPopover->contentView())
        content->setFixedSize(size);
    if (m_detailsPopover->isShown())
        m_detailsPopover->window()->adjustSize();
}

WordCountStats WordCountStatusBarModuleController::calculateStatsIncludingExtendedMetrics(bool extended) const
{
    WordCountStats stats;
    // The cast gives null both for no view and for a view of another kind, and either way the
    // counts stay zero.
    const auto* canvas = qobject_cast<const tavlocore::TXBaseDrawingView*>(activeIdeaSpaceView());
    if (!canvas)
        return stats;
    const tavlocore::TXFigureList figures = tavlocore::flattenFigures(canvas->selectedFigures());
    if (figures.empty())
        return stats;
    const bool editing = canvas->isFigureEditing();
    const std::shared_ptr<tavlocore::TXBaseFigure> edited = editing ? canvas->figureBeingEdited() : nullptr;
    QString combined;
    for (const auto& figure : figures) {
        const std::optional<QString> text = textForFigure(figure, canvas, editing, edited);
        // Figures without text are skipped whole, so they add no lines or paragraphs either.
        if (!text || !hvcore::containsText(*text))
            continue;
        // Each figure is counted on its own, so the last word of one cannot join the first word of
        // the next.
        stats.words += wordCountForText(*text);
        if (isSimpleText(*text)) {
            stats.characters += simpleCharacterCount(*text);
            // CR and LF are both spaces and drop out here, so the pair needs no correction. "a b",
            // CR, LF, "c" gives 5 characters and 3 without spaces.
            stats.charactersNoSpaces += std::uint64_t(
                std::count_if(text->begin(), text->end(), [](QChar unit) { return !unit.isSpace(); }));
        } else {
            stats.characters += visualCharacterCount(*text);
            // Spaces are removed before the clusters are counted, because a combining mark after a
            // space forms one cluster with it. "a", a space and a combining acute count 2
            // characters, but 1 without spaces, as the accent then joins the "a". Surrogates are
            // not spaces, so pairs stay whole.
            QString compact;
            compact.reserve(text->size());
            for (const QChar character : *text) {
                if (!character.isSpace())
                    compact.append(character);
            }
            stats.charactersNoSpaces += visualCharacterCount(compact);
        }
        stats.sentences += sentenceCountForText(*text);
        stats.paragraphs += paragraphCountForText(*text);
        stats.lines += lineCountForText(*text);
        if (extended) {
            stats.syllables += syllableCountForText(*text);
            stats.complexWords += complexWordCountForText(*text);
            stats.letters += letterCountForText(*text);
            // The line break keeps the first figure's last paragraph from running on into the next
            // figure. It is left out at the start, where it would put an empty line first.
            if (!combined.isEmpty())
                combined.append(QLatin1Char('\n'));
            combined.append(*text);
        }
    }
    // The scorer reads the first paragraph alone: in effect the first
    // counted figure's.
    if (extended)
        stats.sentimentScore = sentimentScoreForText(combined);
    return stats;
}

std::optional<QString> WordCountStatusBarModuleController::textForFigure(
    const std::shared_ptr<tavlocore::TXBaseFigure>& figure, const tavlocore::TXBaseDrawingView* view, bool editing,
    const std::shared_ptr<tavlocore::TXBaseFigure>& editingFigure)
{
    if (!figure)
        return std::nullopt;
    const auto asset = std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(figure);
    if (!asset) {
        const auto info = tavlocore::TXTextExportInfo::exportAsPlainText();
        // A collection exports its own text; other figures that are not assets go through the free
        // function.
        if (const auto* collection = dynamic_cast<const tavlocore::TXCollectionFigure*>(figure.get()))
            return collection->attributedStringWithExportInfo(info).string();
        return tavlocore::attributedStringWithExportInfoForFigure(figure, info).string();
    }
    // What the user is typing, before the figure has it.
    std::optional<QString> editorText;
    // Only the very figure being edited, compared by pointer, takes the editor's text. Other
    // selected figures keep their stored text.
    if (editing && editingFigure == figure && view && view->figureEditor())
        editorText = view->figureEditor()->string();
    // A preview counts its caption alone: the text being typed if there is one, else the stored
    // text if captions are shown.
    if (asset->isDisplayingAsPreview()) {
        if (editorText)
            return editorText;
        if (asset->isDisplayingAsPreviewWithCaptions())
            return asset->activeText().string();
        return std::nullopt;
    }
    if (editorText)
        return editorText;
    // The flag is about the canvas, not this figure: while any figure is being edited, the other
    // assets that are not previews count their active text instead of the searchable title.
    if (editing)
        return asset->activeText().string();
    return asset->searchableTitle();
}

QString WordCountStatusBarModuleController::summaryStringForStats(const WordCountStats& stats)
{
    // The arguments fill the placeholders in order, a number and then its noun. One word of five
    // characters reads "1 word • 5 characters" in English.
    return platform::localizedFormat("%@ %@ • %@ %@", {localizedCount(stats.words),
                                                        countWord(stats.words, "word", "words"),
                                                        localizedCount(stats.characters),
                                                        countWord(stats.characters, "character", "characters")});
}

QString WordCountStatusBarModuleController::tooltipStringForStats(const WordCountStats& stats)
{
    return platform::localizedFormat(
        "%@: %@\n%@: %@\n%@: %@\n%@: %@",
        {platform::localizedString("Words"), localizedCount(stats.words), platform::localizedString("Characters"),
         localizedCount(stats.characters), platform::localizedString("Lines"), localizedCount(stats.lines),
         platform::localizedString("Paragraphs"), localizedCount(stats.paragraphs)});
}

tavlocore::TXAttributedString WordCountStatusBarModuleController::detailsAttributedStringForStats(
    const WordCountStats& stats)
{
    // Each score is used twice, as a number rounded to one decimal and as a description chosen
    // from the unrounded value. Near the edge of a band the two can seem to differ.
    const double grade = fleschKincaidGradeLevelForStats(stats);
    const double ease = fleschReadingEaseForStats(stats);
    const double fog = gunningFogIndexForStats(stats);
    const double colemanLiau = colemanLiauIndexForStats(stats);

    const auto heading = detailsStyle(15, 600, QPalette::WindowText, 8);
    const auto body = detailsStyle(13, tavlocore::kTXFontWeightNormal, QPalette::WindowText, 4);
    const auto note = detailsStyle(11, tavlocore::kTXFontWeightNormal, QPalette::PlaceholderText, 8);
    // Like the other notes but without space after it, since it ends the text.
    const auto closingNote = detailsStyle(11, tavlocore::kTXFontWeightNormal, QPalette::PlaceholderText, 0);

    tavlocore::TXAttributedString text;
    auto append = [&text](const QString& run, const tavlocore::TXTextAttributes& style) {
        text.appendAttributedString(tavlocore::TXAttributedString(run, style));
    };
    auto headingLine = [&](const char* title) {
        append(platform::localizedFormat("%@\n", {platform::localizedString(title)}), heading);
    };
    auto labelLine = [&](const char* label, const QString& value) {
        append(platform::localizedFormat("%@: %@\n", {platform::localizedString(label), value}), body);
    };
    auto noteLine = [&](const QString& line) { append(platform::localizedFormat("%@\n", {line}), note); };

    headingLine("Counts");
    labelLine("Words", localizedCount(stats.words));
    labelLine("Characters", localizedCount(stats.characters));
    labelLine("Characters (No Spaces)", localizedCount(stats.charactersNoSpaces));
    labelLine("Sentences", localizedCount(stats.sentences));
    labelLine("Paragraphs", localizedCount(stats.paragraphs));
    // The second line break leaves an empty line between the two sections, which is why
    // labelLine() is not used here.
    append(platform::localizedFormat("%@: %@\n\n", {platform::localizedString("Lines"), localizedCount(stats.lines)}),
           body);
    headingLine("Readability");
    labelLine("Sentiment", localizedSignedScore(stats.sentimentScore));
    noteLine(sentimentDescriptionForScore(stats.sentimentScore));
    labelLine("Flesch-Kincaid Grade", localizedScore(grade));
    noteLine(fleschKincaidDescriptionForScore(grade));
    labelLine("Flesch Reading Ease", localizedScore(ease));
    noteLine(fleschReadingEaseDescriptionForScore(ease));
    labelLine("Gunning Fog Index", localizedScore(fog));
    noteLine(gunningFogDescriptionForScore(fog));
    labelLine("Coleman-Liau Index", localizedScore(colemanLiau));
    // No line break at the end: it would start an empty paragraph and make the measured height,
    // and so the popover, taller.
    append(colemanLiauDescriptionForScore(colemanLiau), closingNote);
    return text;
}

void WordCountStatusBarModuleController::popoverWillShow(controls::Popover&)
{
    // Transient: a press anywhere outside the popover closes it.
    qApp->installEventFilter(this);
}

void WordCountStatusBarModuleController::popoverWillClose(controls::Popover&)
{
    // Left installed, the filter would go on seeing the events of the whole application while no
    // popover is shown.
    qApp->removeEventFilter(this);
}

bool WordCountStatusBarModuleController::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && m_detailsPopover && m_detailsPopover->isShown()) {
        // Presses also reach objects that are not widgets, such as the native window object. The
        // cast gives null for those and they are ignored.
        const auto* widget = qobject_cast<QWidget*>(watched);
        // Windows are compared, not widgets, so a press on the text inside the popover, to select
        // some of it, leaves it open.
        if (widget && widget->window() != m_detailsPopover->window())
            m_detailsPopover->close();
    }
    // The press is not consumed here, so it also acts on what it hit. On the summary button it
    // closes the popover, and the click that follows opens a new one.
    return project::StatusBarModuleController::eventFilter(watched, event);
}

} // namespace shelves
