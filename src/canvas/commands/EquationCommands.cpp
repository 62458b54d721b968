// Equations on the canvas: where a new equation goes and in which form (an
// equation figure, a picture in the edited text, or Markdown in it), and
// what becomes of the equation sheet's answer.
#include "canvas/IdeaSpaceView.h"

#include "canvas/commands/EditEquationController.h"
#include "canvas/tools/GestureUndoGroup.h"
#include "canvas/transfer/FigurePlacement.h"
#include "controls/text/HVTextView.h"
#include "hvcore/MarkdownRegex.h"
#include "hvcore/Renderers.h"
#include "hvcore/web/PDFDocumentData.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/MenuItem.h"
#include "platform/Responder.h"
#include "platform/TemporaryFolder.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/render/TXImageFiles.h"
#include "tavlocore/render/TXPDFPages.h"
#include "tavlocore/render/TXTextPictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeDatabase>
#include <QScreen>
#include <QSet>

#include <cmath>

namespace canvas {

using namespace tavlocore;

namespace {

// Keys of the user defaults read in this code. They name stored settings, so a changed string
// loses what the user has set under the old one.
const QString kEquationScaleKey = QStringLiteral("Equation Scale");
const QString kPreferMarkdownFromEquationEditorKey = QStringLiteral("Prefer Markdown From Equation Editor");
const QString kInlineStartDelimiterKey = QStringLiteral("Markdown Math Inline Start Delimiter");
const QString kInlineEndDelimiterKey = QStringLiteral("Markdown Math Inline End Delimiter");
const QString kBlockParagraphAlignmentKey = QStringLiteral("Equation Editor Block Paragraph Alignment");
const QString kBlockParagraphSpacingBeforeKey = QStringLiteral("Equation Editor Block Paragraph Spacing Before");
const QString kBlockParagraphSpacingAfterKey = QStringLiteral("Equation Editor Block Paragraph Spacing After");
const QString kEquationHelpAnchor = QStringLiteral("figures/#equation-editor");

// The order is the order of the search: the first pattern with a match around the selection wins.
// The names carry meaning too, as one containing "Inline" marks its equation as inline.
const char* const kEquationPatterns[] = {"mathjaxCodeBlock", "mathjaxBlockDollars", "mathjaxInlineDollars",
                                         "mathjaxInlineDollar", "mathjaxInlineParen"};

// Asset files read back here are renderings; anything larger is no equation.
constexpr qint64 kMaximumEquationFileBytes = qint64(32) * 1024 * 1024;

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// Stands for "no equation found". It is told by its location, not by its length, because an empty
// range at a real location is a valid place for text.
constexpr TXTextRange kNoRange{controls::kTextNotFound, 0};

// Gives an empty array for an empty path, a missing or irregular file, one over the limit and one
// that cannot be opened, so callers treat empty as "nothing to work with". A file of exactly
// 33554432 bytes is still read.
QByteArray contentsOfFile(const QString& path)
{
    // Only regular files: a link to a pipe must not stall the canvas.
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || info.size() > kMaximumEquationFileBytes)
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Starts at 1, so the result is never below it. With screens at 1 and 2 it is 2, which keeps a
// bitmap sharp on whichever screen the window is moved to.
double greatestRetinaScaleFactor()
{
    double scale = 1.0;
    for (const QScreen* screen : QGuiApplication::screens())
        scale = std::max(scale, screen->devicePixelRatio());
    return scale;
}

// The rendering as an equation figure keeps it: its PDF, scaled by
// "Equation Scale" when that is not 1, else a bitmap at the screen's scale.
struct EquationFile {
    // Empty when the sheet had no usable rendering; callers test this before they touch the
    // project.
    QByteArray data;
    bool isPDF = false;
    // The figure's size, in points.
    QSizeF size;
};

// Prefers the PDF, and takes the bitmap only when the data is no PDF or its first page has no
// size. With neither, the returned data is empty.
EquationFile equationFileOfSheet(const EditEquationController& sheet)
{
    EquationFile file;
    QByteArray pdf = sheet.imageData();
    if (isPDFData(pdf) && !sizeOfFirstPDFPage(pdf).isEmpty()) {
        const double scale = defaults().doubleForKeyWithDefault(kEquationScaleKey, 1.0);
        if (scale != 1.0) {
            // If scaling yields nothing, the unscaled PDF is kept, so a bad scale does not cost
            // the user the equation.
            const QByteArray scaled = hvcore::scalePDFData(pdf, scale);
            if (!scaled.isEmpty())
                pdf = scaled;
        }
        file.data = pdf;
        file.isPDF = true;
        // Measured from the PDF that is kept, after the scaling, so the figure's box fits the page
        // it shows.
        file.size = sizeOfFirstPDFPage(pdf);
        return file;
    }
    QImage bitmap = sheet.image();
    if (bitmap.isNull())
        return file;
    // Points, not pixels: a bitmap of 200 by 80 pixels with a device pixel ratio of 2 is 100 by 40
    // points. A greatest screen scale of 3 then stores 300 by 120 pixels, and a scale of 1 stores
    // 100 by 40.
    const QSizeF points = bitmap.deviceIndependentSize();
    const double screenScale = greatestRetinaScaleFactor();
    file.size = points;
    if (screenScale > 1.0) {
        const QSize pixels = (points * screenScale).toSize();
        bitmap = bitmap.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else {
        bitmap = bitmap.scaled(points.toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // Only the figure's size is rounded to whole points, and only now, because the pixels above
    // are computed from the exact size.
    file.size = QSizeF(std::round(file.size.width()), std::round(file.size.height()));
    QBuffer buffer(&file.data);
    buffer.open(QIODevice::WriteOnly);
    bitmap.save(&buffer, "PNG");
    return file;
}

// New contents for the asset's file, which the returned step puts back.
// The file name's extension follows the format when it was "png" or "pdf".
bool setAssetDataUndoably(const std::shared_ptr<TXAsset>& asset, const QByteArray& data)
{
    const auto library = asset ? asset->library() : nullptr;
    if (!library || data.isEmpty())
        return false;
    const QString path = asset->fileURL();
    // Read before the file is replaced, as it is all that undo has to go back to. If it comes back
    // empty, for instance because the file is over the size limit, the change is refused rather
    // than made without a way back.
    const QByteArray previous = contentsOfFile(path);
    if (previous.isEmpty())
        return false;
    QString name = asset->fileName();
    const QFileInfo info(name);
    const QString base = info.completeBaseName();
    // "Equation.png" given PDF data becomes "Equation.pdf", and a bitmap put back later turns it
    // into "Equation.png" again. Other extensions are left alone.
    if (isPDFData(data)) {
        if (info.suffix() == QLatin1String("png"))
            name = base + QStringLiteral(".pdf");
    } else if (info.suffix().toLower() == QLatin1String("pdf")) {
        name = base + QStringLiteral(".png");
    }
    if (!library->replaceFileOfAssetWithDataFileName(asset, data, name))
        return false;
    // The step calls this same function with the old bytes, which registers the opposite step in
    // turn; that is what makes redo work. The asset is captured by shared pointer, so it lives as
    // long as the step does.
    if (platform::UndoManager* undo = library->undoManager())
        undo->registerUndoWithTarget(nullptr, [asset, previous] { setAssetDataUndoably(asset, previous); });
    return true;
}

// Characters other than white space and attachments.
bool hasVisibleText(QStringView text)
{
    for (const QChar c : text)
        if (!c.isSpace() && c != QChar(TXAttributedString::kAttachmentCharacter))
            return true;
    return false;
}

int attachmentCount(const TXAttributedString& text, TXTextRange range)
{
    // Counts an attachment character only if its attributes name an attachment. The loop also
    // stops at the end of the string, so a range reaching past it does no harm.
    int count = 0;
    const QString& string = text.string();
    for (int index = range.location; index < range.end() && index < string.size(); ++index)
        if (string.at(index) == QChar(TXAttributedString::kAttachmentCharacter)
            && !text.attributesAtIndex(index).attachment().isEmpty())
            ++count;
    return count;
}

// The font of text attributes of the editor, in the figure's own sizes.
std::optional<QFont> fontOfAttributes(const std::optional<TXTextAttributes>& attributes,
                                      const TXTextAttributes& defaults, double editorScale)
{
    // The attributes of the text win over the figure's defaults, which fill in whatever the text
    // leaves open.
    TXTextAttributes effective = defaults;
    if (attributes)
        effective.addAttributes(*attributes);
    // With neither text attributes nor defaults there is nothing to build a font from, and the
    // sheet is told so instead of getting an invented one.
    if (!attributes && effective.isEmpty())
        return std::nullopt;
    QFont font;
    if (effective.has(TXTextAttributeKey::FontFamily))
        font.setFamily(effective.fontFamily());
    double size = kTXDefaultFontSize;
    // The editor's text is zoomed, so its sizes are divided by the editor's scale: 24 at a scale
    // of 2 is 12 in the figure. The figure's defaults are in its own sizes already and must not be
    // divided.
    if (attributes && attributes->has(TXTextAttributeKey::FontSize) && editorScale > 0)
        size = attributes->fontSize() / editorScale;
    else if (defaults.has(TXTextAttributeKey::FontSize))
        size = defaults.fontSize();
    // A size of zero or less would not be accepted by QFont, so the default size takes its place.
    font.setPointSizeF(size > 0 ? size : kTXDefaultFontSize);
    if (effective.has(TXTextAttributeKey::FontWeight))
        font.setWeight(QFont::Weight(effective.fontWeight()));
    font.setItalic(effective.isItalic());
    return font;
}

} // namespace

EditEquationController* IdeaSpaceView::editEquationController() const
{
    return m_editEquationController;
}

void IdeaSpaceView::setEditEquationController(EditEquationController* controller)
{
    // Without this check, setting the controller already held would delete it and then keep the
    // dangling pointer. The view owns the controller and deletes the old one when another takes
    // its place.
    if (m_editEquationController == controller)
        return;
    delete m_editEquationController;
    m_editEquationController = controller;
}

// Makes the sheet on first use and keeps it afterwards. It is shared by new equations, attachments
// and figures, so each caller loads its own equation before opening it.
EditEquationController* IdeaSpaceView::ensureEditEquationController()
{
    if (!m_editEquationController)
        setEditEquationController(EditEquationController::defaultViewController(this));
    return m_editEquationController;
}

QWidget* IdeaSpaceView::equationSheetWindow() const
{
    return window();
}

std::optional<QFont> IdeaSpaceView::fontOfEditorSelection(controls::HVTextView* textView) const
{
    const TXTextRange selection = textView->selectedRange();
    // A caret takes the typing attributes and a selection those of its first character. When
    // neither applies, the value stays unset and the font comes from the figure's defaults alone.
    std::optional<TXTextAttributes> attributes;
    if (selection.length == 0)
        attributes = textView->typingAttributes();
    else if (selection.location < textView->textLength())
        attributes = textView->attributedSubstringFromRange(TXTextRange{selection.location, 1}).attributesAtIndex(0);
    const auto figure = figureBeingEdited();
    return fontOfAttributes(attributes, figure ? figure->activeTextAttributes() : TXTextAttributes(), editorScale());
}

void IdeaSpaceView::insertEquation(QObject*)
{
    if (!drawing() || isReadOnly())
        return;
    EditEquationController* sheet = ensureEditEquationController();
    TXTextRange rangeOfEquation = kNoRange;
    TXTextRange rangeWithDelimiters = kNoRange;
    controls::HVTextView* textView = figureBeingEdited() ? figureEditor() : nullptr;
    const auto figure = std::dynamic_pointer_cast<TXAssetFigure>(figureBeingEdited());
    // Both an editor and an asset figure are needed to put the equation into text. In all other
    // cases, also while another kind of figure is edited, the text view is dropped and the answer
    // becomes a figure of its own.
    if (textView && figure) {
        const std::optional<QFont> font = fontOfEditorSelection(textView);
        const TXAttributedString text = textView->attributedString();
        const TXTextRange selection = textView->selectedRange();
        const TXTextRange paragraph = text.paragraphRangeForRange(selection);
        // A paragraph that already holds text or a picture gets an inline equation; an empty one,
        // or one with white space only, gets a block.
        bool renderForInline = attachmentCount(text, paragraph) > 0
            || hasVisibleText(QStringView(text.string()).mid(paragraph.location, paragraph.length));
        QString equation;
        // Only text rendered as Markdown is searched for an equation around the selection. A match
        // fills the sheet with it and overrides the inline guess made from the paragraph; without
        // a match that guess stands and the equation is empty.
        if (figure->renderMarkdown())
            equation = equationInTextInRangeRangeOfEquationRangeWithDelimitersRenderForInline(
                text.string(), selection, &rangeOfEquation, &rangeWithDelimiters, &renderForInline);
        sheet->editEquationAlignmentFontRenderForInline(equation, 0, font, renderForInline);
    } else {
        textView = nullptr;
        sheet->editEquationAlignmentFontRenderForInline(QString(), 0, std::nullopt, false);
    }
    // The answer comes in a callback, when the view, the editor or the figure may be gone. Guarded
    // and weak pointers let the callback notice this, and do not keep the figure alive.
    QPointer<IdeaSpaceView> self(this);
    QPointer<controls::HVTextView> editor(textView);
    const std::weak_ptr<TXAssetFigure> edited = figure;
    const bool textMode = textView != nullptr;
    sheet->beginSheetModalForWindow(equationSheetWindow(), [self, editor, edited, textMode,
                                                            rangeOfEquation](int response) {
        if (!self || response != kEditEquationResponseInsert)
            return;
        if (!textMode) {
            self->insertEquationFigureFromSheet();
            return;
        }
        // The range was taken from this text, so the answer is dropped unless the same editor
        // still edits the same figure.
        const auto figure = edited.lock();
        if (editor && figure && self->figureEditor() == editor && self->figureBeingEdited() == figure)
            self->insertEquationIntoTextFromSheet(editor, figure, rangeOfEquation);
    });
}

void IdeaSpaceView::insertEquationFigureFromSheet()
{
    EditEquationController* sheet = m_editEquationController;
    const auto project = this->project();
    const auto library = project ? project->assetLibrary() : nullptr;
    if (!sheet || !library || isReadOnly())
        return;
    // The rendering goes into a temporary folder of its own first, because the library takes its
    // assets from a path. The move below then takes the file out of that folder.
    const QString folder = platform::TemporaryFolder::createUniqueFolder(QStringLiteral("TavloXXXXXX"));
    const EquationFile file = equationFileOfSheet(*sheet);
    if (folder.isEmpty() || file.data.isEmpty())
        return;
    const QString path =
        QDir(folder).filePath(file.isPDF ? QStringLiteral("Equation.pdf") : QStringLiteral("Equation.png"));
    QFile out(path);
    // A short write or a failed flush counts as failure as well, so a truncated file does not
    // reach the library.
    if (!out.open(QIODevice::WriteOnly) || out.write(file.data) != file.data.size() || !out.flush()) {
        if (file.isPDF)
            platform::logLine(QString(),
                              QStringLiteral("Error writing equation PDF to disk %1").arg(out.errorString()));
        return;
    }
    // Closed before the library moves the file, which on some systems fails while it is open.
    out.close();

    // Groups the import, the figure's settings and its placing, so that one undo takes the whole
    // insertion back.
    GestureUndoGroup step;
    step.begin(undoManager());
    const TXAssetPointer asset = library->addAssetFromPathFileTransferOperation(path, kTXFileTransferOperationMove);
    if (!asset)
        return;
    asset->setCanBeShared(false);
    const TXFigureList figures = FigurePlacement::createFiguresForAssets({asset});
    const auto figure = figures.empty() ? nullptr : std::dynamic_pointer_cast<TXAssetFigure>(figures.front());
    if (!figure)
        return;
    figure->setDrawing(drawing());
    // The source, alignment and notation are kept with the figure. Editing it later loads the
    // sheet from the stored equation and alignment, not from the picture.
    figure->setEquationAlignment(sheet->equation(), sheet->alignment());
    figure->setEquationNotation(sheet->equationFormat());
    figure->setupWithDefaultStyle();
    // The rendering is the figure, at the size it was rendered in.
    figure->setDisplayingAs(kTXDisplayingAsPreview);
    if (!file.size.isEmpty())
        figure->setBounds(QRectF(QPointF(), file.size));
    // Ends the edit and clears the old selection before the new figure is placed.
    stopEditingFigure();
    clearSelection();
    FigurePlacement(this).placeFiguresToLocation({figure}, kHugePoint);
    step.end();
}

void IdeaSpaceView::insertEquationIntoTextFromSheet(controls::HVTextView* textView,
                                                    const std::shared_ptr<TXAssetFigure>& figure,
                                                    TXTextRange rangeOfEquation)
{
    EditEquationController* sheet = m_editEquationController;
    if (!sheet || isReadOnly())
        return;
    const QString equation = sheet->equation();
    // Three cases rule Markdown out: a source starting with "<math" after leading white space, a
    // source containing two backticks in a row, and a figure whose Markdown was turned off on
    // purpose. They override the stored preference and the question to the user.
    const bool asImage = equation.trimmed().startsWith(QLatin1String("<math")) || equation.contains(QLatin1String("``"))
        || figure->isRenderMarkdownDeliberatelyDisabled();
    // Replaces only what stands between the delimiters, which stay as the user typed them: with
    // "x" as the equation in "$x$", the answer "x+1" gives "$x+1$".
    if (!asImage && rangeOfEquation.location != controls::kTextNotFound) {
        textView->replaceCharactersInRangeWithString(rangeOfEquation, equation);
        textView->didChangeText();
        figure->setRenderMarkdown(true);
        return;
    }
    bool asMarkdown = false;
    if (!asImage) {
        if (figure->renderMarkdown()) {
            // A figure that renders Markdown already needs no question, and the stored preference
            // is not consulted for it.
            asMarkdown = true;
        } else if (defaults().objectForKey(kPreferMarkdownFromEquationEditorKey).isValid()) {
            // The test above asks whether a value is stored at all, so a stored "no" counts as an
            // answer and is not mistaken for a question never asked.
            asMarkdown = defaults().boolForKeyWithDefault(kPreferMarkdownFromEquationEditorKey, false);
        } else {
            platform::Alert alert;
            alert.setMessageText(platform::localizedString("Choose Equation Format"));
            alert.setInformativeText(platform::localizedString(
                "When markdown is auto-detected, should Tavlo insert equations as markdown (LaTeX) for live "
                "rendering or as a static image?"));
            const int markdown = alert.addButtonWithTitle(platform::localizedString("Insert as Markdown"));
            const int image = alert.addButtonWithTitle(platform::localizedString("Insert as Image"));
            alert.addButtonWithTitle(platform::localizedString("Cancel"));
            alert.setShowsHelp(true);
            alert.setHelpAnchor(kEquationHelpAnchor);
            alert.setDelegate(platform::applicationDelegate());
            const int choice = alert.runModal();
            // Cancel inserts nothing and stores nothing, so the question comes back the next time.
            if (choice != markdown && choice != image)
                return;
            asMarkdown = choice == markdown;
            // Remembered for later equations, which then skip the alert.
            defaults().setBoolForKey(asMarkdown, kPreferMarkdownFromEquationEditorKey);
        }
    }
    // The alert let the event loop run: the edit may have ended meanwhile.
    if (figureEditor() != textView || figureBeingEdited() != figure)
        return;
    if (asMarkdown) {
        // The source "x^2" becomes "$x^2$" inline, unless the user has set other delimiters. As a
        // block it stands on a line between two lines of "$$", which are fixed.
        QString text;
        if (sheet->renderForInline())
            text = defaults().stringForKeyWithDefault(kInlineStartDelimiterKey, QStringLiteral("$")) + equation
                + defaults().stringForKeyWithDefault(kInlineEndDelimiterKey, QStringLiteral("$"));
        else
            text = QStringLiteral("$$\n%1\n$$").arg(equation);
        textView->replaceCharactersInRangeWithString(textView->selectedRange(), text);
        textView->didChangeText();
        // Turned on so that the source just inserted is shown as an equation rather than as plain
        // text.
        figure->setRenderMarkdown(true);
        return;
    }
    const std::optional<TXAttributedString> attachment =
        equationAttachmentStringRenderForInline(textView, sheet->renderForInline());
    if (!attachment)
        return;
    const TXTextRange selection = textView->selectedRange();
    // Must be found out before the insertion, which makes the text longer.
    const bool atEnd = selection.end() >= textView->textLength();
    // The range has no length: the picture goes in front of selected text, which stays. The
    // Markdown branch above replaces the selection instead.
    textView->replaceCharactersInRangeWithAttributedString(TXTextRange{selection.location, 0}, *attachment);
    if (atEnd) {
        // At the end of the text the typing attributes can follow the inserted character. The
        // offset and the attachment are removed so that what is typed next is ordinary text on the
        // normal baseline; the other attributes stay.
        TXTextAttributes typing = textView->typingAttributes();
        typing.remove(TXTextAttributeKey::BaselineOffset);
        typing.remove(TXTextAttributeKey::Attachment);
        textView->setTypingAttributes(typing);
    }
    textView->didChangeText();
}

std::optional<TXAttributedString> IdeaSpaceView::equationAttachmentStringRenderForInline(controls::HVTextView* textView,
                                                                                        bool renderForInline)
{
    EditEquationController* sheet = m_editEquationController;
    const auto project = this->project();
    const auto library = project ? project->assetLibrary() : nullptr;
    // Only a PDF can become an attachment here; a sheet that holds just a bitmap yields no string,
    // and the callers then leave the text as it is.
    if (!sheet || !library || !isPDFData(sheet->imageData()))
        return std::nullopt;
    const QString folder = platform::TemporaryFolder::createUniqueFolder(QStringLiteral("TavloXXXXXX"));
    if (folder.isEmpty())
        return std::nullopt;
    // The fixed name is a mark as well: isEquationAttachment compares an asset's file name with it
    // to tell equations from other pictures in the text.
    const QString path = QDir(folder).filePath(kEquationAttachmentFileName);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(sheet->imageData()) != sheet->imageData().size() || !out.flush())
        return std::nullopt;
    out.close();
    // The text's own edit is the step: undoing it leaves the asset unshown,
    // never a text that shows an asset that is gone.
    platform::UndoManager* undo = library->undoManager();
    if (undo)
        undo->disableUndoRegistration();
    const TXAssetPointer asset = library->addAssetFromPathFileTransferOperation(path, kTXFileTransferOperationMove);
    // Turned on again before the result is looked at, so a failed import cannot leave the project
    // without undo registration.
    if (undo)
        undo->enableUndoRegistration();
    if (!asset)
        return std::nullopt;

    TXTextAttributes attributes;
    // The text holds the asset's identifier, not the picture; the picture is handed to the editor
    // separately below.
    attributes.setAttachment(asset->uuid());
    // Only a block gets a paragraph style, because an inline equation shares its paragraph with
    // other text. The values come in layers: the sheet's alignment and a spacing of 10, then the
    // user defaults, then what the equation's own metadata says.
    if (!renderForInline) {
        TXParagraphStyle style;
        style.alignment = int(defaults().integerForKeyWithDefault(kBlockParagraphAlignmentKey, sheet->alignment()));
        style.paragraphSpacingBefore = defaults().doubleForKeyWithDefault(kBlockParagraphSpacingBeforeKey, 10.0);
        style.paragraphSpacingAfter = defaults().doubleForKeyWithDefault(kBlockParagraphSpacingAfterKey, 10.0);
        const QVariantMap metadata = hvcore::Mathjax::sharedMathjax().metadataDictionaryFromEquation(sheet->equation());
        const QString align = metadata.value(QStringLiteral("align")).toString();
        // Any other word, or none, keeps the alignment chosen so far.
        if (align == QLatin1String("left"))
            style.alignment = kTXTextAlignmentLeft;
        else if (align == QLatin1String("center"))
            style.alignment = kTXTextAlignmentCenter;
        else if (align == QLatin1String("right"))
            style.alignment = kTXTextAlignmentRight;
        // Asks whether the key is there, not whether its value is above zero, so an equation can
        // set its margin to 0. A value that is no number also reads as 0.
        if (metadata.contains(QStringLiteral("margin-top")))
            style.paragraphSpacingBefore = metadata.value(QStringLiteral("margin-top")).toDouble();
        if (metadata.contains(QStringLiteral("margin-bottom")))
            style.paragraphSpacingAfter = metadata.value(QStringLiteral("margin-bottom")).toDouble();
        attributes.setParagraphStyle(style);
    }
    // An offset of zero is left out, so the attribute exists only where the baseline really moves.
    if (sheet->baselineOffset() != 0)
        attributes.setBaselineOffset(sheet->baselineOffset());
    // The editor gets the picture before the caller inserts the character that refers to it.
    showEquationAttachmentInEditor(textView, asset->uuid(), sheet->imageData());
    return TXAttributedString(QString(QChar(TXAttributedString::kAttachmentCharacter)), attributes);
}

void IdeaSpaceView::showEquationAttachmentInEditor(controls::HVTextView* textView, const QString& attachment,
                                                   const QByteArray& pdf) const
{
    if (!textView)
        return;
    // The editor shows the text at the zoom of the edit.
    const QImage picture = imageOfFirstPDFPage(pdf, std::max(0.1, editorScale()));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // If the page cannot be rendered or saved, the editor is given nothing rather than empty data.
    if (!picture.isNull() && picture.save(&buffer, "PNG"))
        textView->addAttachmentData({{attachment, png}});
}

void IdeaSpaceView::showEquationAttachmentsOfEditedText()
{
    const auto project = this->project();
    const auto library = project ? project->assetLibrary() : nullptr;
    const auto figure = figureBeingEdited();
    controls::HVTextView* textView = figureEditor();
    if (!library || !figure || !textView)
        return;
    // Every picture the text attaches shows, at the size the canvas gives it.
    const double scale = std::max(0.1, editorScale());
    // A picture attached several times is loaded once. It is noted before the checks, so one that
    // cannot be shown is not tried again for each run.
    QSet<QString> shown;
    for (const TXAttributedString::Run& run : figure->activeText().runs()) {
        const QString attachment = run.attributes.attachment();
        if (attachment.isEmpty() || shown.contains(attachment))
            continue;
        shown.insert(attachment);
        const TXAssetPointer asset = library->assetWithUUID(attachment);
        // An asset that is gone or has no file gives an empty path; an attachment for which no
        // size is found is passed over and the rest still show.
        const QString path = asset && asset->hasFile() ? asset->fileURL() : QString();
        const QSizeF size = TXTextPictures::sizeOfPictureAtPath(path);
        if (size.isEmpty())
            continue;
        QFile file(path);
        // Peeking at the first five bytes, the length of "%PDF-", tells the format without reading
        // the file. PDFs are rendered as pages at the zoom, and everything else goes through the
        // image reader below.
        if (file.open(QIODevice::ReadOnly) && isPDFData(file.peek(5))) {
            showEquationAttachmentInEditor(textView, attachment, contentsOfFile(path));
            continue;
        }
        // At least one pixel each way: a picture of 40 by 0.3 points at a scale of 1 would round
        // to 40 by 0 and vanish, and becomes 40 by 1.
        const QSize pixels = (size * scale).toSize().expandedTo(QSize(1, 1));
        // The reader is given the wanted size and told to apply the file's orientation; the
        // scaling below then brings the picture to exactly these pixels.
        TXImageReadOptions options;
        options.autoTransform = true;
        options.fitting = pixels;
        const QImage picture = readImageFile(path, options);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!picture.isNull()
            && picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(&buffer, "PNG"))
            textView->addAttachmentData({{attachment, png}});
    }
}

bool IdeaSpaceView::isEquationAttachment(const QString& attachment) const
{
    const auto project = this->project();
    const auto library = project ? project->assetLibrary() : nullptr;
    const TXAssetPointer asset = library && !attachment.isEmpty() ? library->assetWithUUID(attachment) : nullptr;
    // The name must match exactly, so a PDF the user attached under another name is not taken for
    // an equation.
    if (!asset || !asset->hasFile() || asset->fileName() != kEquationAttachmentFileName)
        return false;
    // Goes by the extension alone and does not open the file, which keeps the check cheap.
    return QMimeDatabase().mimeTypeForFile(asset->fileName(), QMimeDatabase::MatchExtension).name()
        == QLatin1String("application/pdf");
}

bool IdeaSpaceView::textViewDoubleClickedOnCellInRectAtIndex(controls::HVTextView* textView, const QString& attachment,
                                                             const QRectF&, int index)
{
    // False tells the caller that the double-click was not handled here, as the attachment is no
    // equation.
    if (!isEquationAttachment(attachment))
        return false;
    editEquationInTextViewAttachmentCellAtIndex(textView, attachment, index);
    return true;
}

void IdeaSpaceView::editEquationInTextViewAttachmentCellAtIndex(controls::HVTextView* textView,
                                                                const QString& attachment, int index)
{
    const auto project = this->project();
    const auto library = project ? project->assetLibrary() : nullptr;
    const TXAssetPointer asset = library ? library->assetWithUUID(attachment) : nullptr;
    if (!textView || !asset || isReadOnly())
        return;
    // The source of the equation is read from the title of the PDF. A file without one, or one
    // that contentsOfFile refuses, cannot be edited, and the sheet does not open.
    const QString equation = titleOfPDFData(contentsOfFile(asset->fileURL()));
    if (equation.isEmpty())
        return;
    EditEquationController* sheet = ensureEditEquationController();
    const std::optional<QFont> font = fontOfEditorSelection(textView);
    const TXAttributedString text = textView->attributedString();
    const TXTextRange paragraph = text.paragraphRangeForRange(TXTextRange{index, 0});
    // Two attachments are needed here, because the equation being edited is one itself. Alone in
    // its paragraph it counts as 1 and is a block; with a second picture or visible text beside
    // it, it is inline.
    const bool renderForInline = attachmentCount(text, paragraph) >= 2
        || hasVisibleText(QStringView(text.string()).mid(paragraph.location, paragraph.length));
    sheet->editEquationAlignmentFontRenderForInline(equation, 0, font, renderForInline);
    QPointer<IdeaSpaceView> self(this);
    QPointer<controls::HVTextView> editor(textView);
    sheet->beginSheetModalForWindow(equationSheetWindow(), [self, editor, attachment, index,
                                                            renderForInline](int response) {
        if (!self || !editor || response != kEditEquationResponseInsert || self->figureEditor() != editor)
            return;
        // Replaced only where the equation still stands.
        const TXAttributedString now = editor->attributedSubstringFromRange(TXTextRange{index, 1});
        if (now.string() != QString(QChar(TXAttributedString::kAttachmentCharacter))
            || now.attributesAtIndex(0).attachment() != attachment)
            return;
        // Uses the form settled when the sheet opened, from the paragraph the equation stood in.
        const std::optional<TXAttributedString> string =
            self->equationAttachmentStringRenderForInline(editor, renderForInline);
        if (!string)
            return;
        // One character replaces one, so the positions of the text around it do not move.
        editor->replaceCharactersInRangeWithAttributedString(TXTextRange{index, 1}, *string);
        editor->didChangeText();
    });
}

void IdeaSpaceView::editEquationFigure(const std::shared_ptr<TXAssetFigure>& figure)
{
    // Needs a figure that holds a PDF equation and has an asset, since the answer replaces that
    // asset's file instead of adding a new one.
    if (!figure || !figure->isPDFEquation() || !figure->asset() || isReadOnly())
        return;
    EditEquationController* sheet = ensureEditEquationController();
    sheet->editEquationAlignmentFontRenderForInline(figure->equation(), figure->equationAlignment(), std::nullopt,
                                                    false);
    QPointer<IdeaSpaceView> self(this);
    const std::weak_ptr<TXAssetFigure> edited = figure;
    sheet->beginSheetModalForWindow(equationSheetWindow(), [self, edited](int response) {
        // Everything is checked again, as the figure may have been deleted or the project become
        // read-only while the sheet was open.
        const auto figure = edited.lock();
        if (!self || !figure || response != kEditEquationResponseInsert || self->isReadOnly())
            return;
        // Taken from the view again and not captured, because setEditEquationController deletes a
        // sheet it replaces.
        EditEquationController* sheet = self->m_editEquationController;
        const EquationFile file = sheet ? equationFileOfSheet(*sheet) : EquationFile();
        if (file.data.isEmpty())
            return;
        // One undo step covers the source, the file and the size, so that the picture and the
        // equation stored with it go back together.
        GestureUndoGroup step;
        step.begin(self->undoManager());
        self->undoableRefreshSelection();
        figure->setEquationAlignment(sheet->equation(), sheet->alignment());
        figure->setEquationNotation(sheet->equationFormat());
        // A longer equation is not squeezed into the old one's box.
        if (self->undoableSetAssetWithNewData(figure->asset(), file.data) && !file.size.isEmpty())
            figure->setBounds(QRectF(figure->bounds().topLeft(), file.size));
        step.end();
        self->refreshSelection();
    });
}

// Gives callers outside this unit access to the helper above; false means the file was not
// replaced and no undo step was registered.
bool IdeaSpaceView::undoableSetAssetWithNewData(const std::shared_ptr<TXAsset>& asset, const QByteArray& data)
{
    return setAssetDataUndoably(asset, data);
}

QString IdeaSpaceView::equationInTextInRangeRangeOfEquationRangeWithDelimitersRenderForInline(
    const QString& text, TXTextRange range, TXTextRange* rangeOfEquation, TXTextRange* rangeWithDelimiters,
    bool* renderForInline)
{
    for (const char* name : kEquationPatterns) {
        const QString patternName = QString::fromLatin1(name);
        const QRegularExpression& pattern = hvcore::markdownRegex(patternName);
        // A name without a pattern is skipped; an empty expression would match at every position
        // of the text.
        if (!pattern.isValid() || pattern.pattern().isEmpty())
            continue;
        for (auto it = pattern.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            // The first group must be the last one captured, as it is taken to be the equation
            // without its delimiters.
            if (match.lastCapturedIndex() != 1 || match.capturedStart(1) < 0)
                continue;
            const qsizetype start = match.capturedStart();
            const qsizetype end = match.capturedEnd();
            // The selection must lie wholly inside the match, delimiters and both edges included.
            // If "$x$" is matched in "a $x$ b", it spans 2 to 5, so a caret at 2 or at 5 still
            // counts; the equation is then one character at 3.
            if (range.location < start || range.end() > end)
                continue;
            if (rangeWithDelimiters)
                *rangeWithDelimiters = TXTextRange{int(start), int(end - start)};
            if (rangeOfEquation)
                *rangeOfEquation = TXTextRange{int(match.capturedStart(1)), int(match.capturedLength(1))};
            // Written on a match only; otherwise the caller's value stays, which insertEquation
            // relies on.
            if (renderForInline)
                *renderForInline = patternName.contains(QLatin1String("Inline"));
            return match.captured(1);
        }
    }
    if (rangeOfEquation)
        *rangeOfEquation = kNoRange;
    if (rangeWithDelimiters)
        *rangeWithDelimiters = kNoRange;
    return {};
}

std::optional<bool> IdeaSpaceView::validateEquationMenuItem(platform::MenuItem* item) const
{
    // No value means the item is not this method's concern, which differs from false, the answer
    // that the equation item cannot be used.
    if (!item || item->action() != QLatin1String("insertEquation:"))
        return std::nullopt;
    // The sheet renders with the local MathJax only.
    const QUrl script = hvcore::Mathjax::sharedMathjax().scriptFileURL();
    return !script.isEmpty() && QFileInfo(script.toLocalFile()).isFile();
}

bool IdeaSpaceView::openEquationFigureOfSelection()
{
    const auto figure = singleSelectedAssetFigure();
    if (!figure || !figure->isPDFEquation())
        return false;
    // True says that the selection is an equation figure, not that the sheet opened: in a
    // read-only project editEquationFigure returns without doing anything.
    editEquationFigure(figure);
    return true;
}

} // namespace canvas
