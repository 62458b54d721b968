/*
 * Works out which texts the text controls act on, reads and changes the attributes of one such
 * text, and fills the font family pop-up. A selection becomes a list of objects holding a figure,
 * a text view or both; where both are set the view wins, so a change lands on its selection and
 * not on the whole figure. The functions keep no state between calls: what they read comes from
 * their arguments, the user defaults and the font lists.
 */
#include "inspector/FigureTextObjects.h"

#include "inspector/FigureShapePopoverController.h"
#include "inspector/InspectedObjects.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/commands/TextStyleEditing.h"
#include "controls/text/AttributedTextConverter.h"
#include "controls/text/FontManager.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "project/SubContentController.h"
#include "tavlocore/figures/TXAssetFigure.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QStandardItemModel>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace inspector {

using tavlocore::TXAssetFigure;
using tavlocore::TXAttributedString;
using tavlocore::TXTextAttributes;
using tavlocore::TXTextRange;
using tavlocore::TXBaseFigure;

std::vector<FigureTextObject> figureTextObjectsOfSelection(const QVariantList& selectedObjects,
                                                           canvas::IdeaSpaceView* activeCanvas)
{
    // Stays empty when nothing selected bears text, so callers must allow for no objects.
    std::vector<FigureTextObject> objects;
    // A document's rich text shown in a pane, alone.
    if (selectedObjects.size() == 1 && selectedObjects.front().metaType().flags().testFlag(QMetaType::PointerToQObject)) {
        auto* pane = qobject_cast<project::SubContentController*>(selectedObjects.front().value<QObject*>());
        auto* textView = pane ? qobject_cast<controls::HVTextView*>(pane->actualContentView()) : nullptr;
        if (textView && textView->acceptRichText()) {
            FigureTextObject object;
            object.textView = textView;
            objects.push_back(object);
        }
        // A lone QObject never falls through to the figures: a pane without a rich text view gives
        // an empty list.
        return objects;
    }

    tavlocore::TXFigureList figures;
    for (const QVariant& selected : selectedObjects)
        if (auto figure = inspectedObjectAs<TXBaseFigure, TXBaseFigure>(selected))
            figures.push_back(figure);
    // Flattening comes before the count below, so a group of two text figures counts as two
    // objects and neither is swapped for its editor.
    for (const auto& figure : tavlocore::flattenFigures(figures)) {
        auto assetFigure = std::dynamic_pointer_cast<TXAssetFigure>(figure);
        // A figure shown as a preview has no text to style unless its captions are shown with it.
        if (!assetFigure || (assetFigure->isDisplayingAsPreview() && !assetFigure->isDisplayingAsPreviewWithCaptions()))
            continue;
        FigureTextObject object;
        object.figure = assetFigure;
        objects.push_back(object);
    }

    // The one figure being edited speaks through its editor.
    if (objects.size() != 1 || !activeCanvas)
        return objects;
    // A reference into the vector, valid because nothing is added to it from here on.
    const auto& figure = objects.front().figure;
    if (!(figure->editor() || activeCanvas->figureBeingEdited() == figure))
        return objects;
    // Without an editor the object keeps a null view and scale 1.0, and so stands for the figure's
    // whole text. With one, the figure stays set beside the view.
    if (controls::HVTextView* editor = activeCanvas->editorForFigure(figure)) {
        objects.front().textView = editor;
        objects.front().scale = canvas::textStyleEditOfEditor(*activeCanvas, editor, figure).scale;
    }
    return objects;
}

void addFontsInCollectionHeadingToPopUp(QComboBox* popUp, const QStringList& families, const QString& heading)
{
    if (!popUp)
        return;
    QStringList unique;
    // Duplicates are dropped within this call only and by exact spelling, so a favorite family can
    // appear again in the full list further down.
    for (const QString& family : families)
        if (!family.isEmpty() && !family.startsWith(QLatin1Char('.')) && !unique.contains(family))
            unique << family;
    // Leaving before the separator and heading keeps an empty collection from showing a bare
    // title.
    if (unique.isEmpty())
        return;
    std::sort(unique.begin(), unique.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    if (popUp->count() > 0)
        popUp->insertSeparator(popUp->count());
    if (!heading.isEmpty()) {
        popUp->addItem(heading);
        // Without item flags the heading can be neither chosen nor highlighted. This needs the
        // standard item model, which a combo box has by default; with another model the heading
        // stays an ordinary item.
        if (auto* model = qobject_cast<QStandardItemModel*>(popUp->model())) {
            QStandardItem* header = model->item(popUp->count() - 1);
            header->setFlags(Qt::NoItemFlags);
            QFont font = header->font();
            font.setBold(true);
            header->setFont(font);
        }
    }
    for (const QString& family : std::as_const(unique))
        popUp->addItem(family);
}

void fillFontFamilyPopUp(QComboBox* popUp)
{
    if (!popUp)
        return;
    const platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    // Emptied first, so that the first group added gets no separator above it.
    popUp->clear();
    // The desktop keeps neither list; they are the user's own (FontManager).
    if (defaults.boolForKeyWithDefault(QLatin1String(kFontsShowRecentlyUsedDefault), false))
        addFontsInCollectionHeadingToPopUp(popUp, controls::FontManager::recentlyUsedFontFamilies(),
                                           platform::localizedString("Recently Used"));
    if (defaults.boolForKeyWithDefault(QLatin1String(kFontsShowFavoritesDefault), true))
        addFontsInCollectionHeadingToPopUp(popUp, controls::FontManager::favoriteFontFamilies(),
                                           platform::localizedString("Favorites"));
    QStringList families = QFontDatabase::families();
    // Private families are those the platform reserves for its own interface; they are listed only
    // when the default asks for all.
    if (!defaults.boolForKeyWithDefault(QLatin1String(kFontsShowAllDefault), false))
        families.removeIf([](const QString& family) { return QFontDatabase::isPrivateFamily(family); });
    addFontsInCollectionHeadingToPopUp(popUp, families, QString());
}

const char* textAttributeActionName(int segment)
{
    // Indexed by segment number, so the order must match FigureTextAttributeSegment: 3 gives "Set
    // Strikethrough", while -1 and 6 give null.
    static const char* const names[] = {"Set Bold",          "Set Italic",      "Set Underline",
                                        "Set Strikethrough", "Set Superscript", "Set Subscript"};
    return segment >= kFigureTextBoldSegment && segment <= kFigureTextSubscriptSegment ? names[segment] : nullptr;
}

void setTextAttributeOfSegment(tavlocore::TXAssetFigure* figure, controls::HVTextView* textView, int segment,
                               bool on)
{
    // The view is tested first because an edited figure comes with both; the return keeps the
    // change from also reaching the figure's whole text. An unknown segment changes nothing.
    if (textView) {
        switch (segment) {
        case kFigureTextBoldSegment: textView->setTextBold(on); break;
        case kFigureTextItalicSegment: textView->setTextItalic(on); break;
        case kFigureTextUnderlineSegment: textView->setTextUnderline(on); break;
        case kFigureTextStrikethroughSegment: textView->setTextStrikethrough(on); break;
        case kFigureTextSuperscriptSegment: textView->setTextSuperscript(on); break;
        case kFigureTextSubscriptSegment: textView->setTextSubscript(on); break;
        }
        return;
    }
    if (!figure)
        return;
    switch (segment) {
    case kFigureTextBoldSegment: figure->setTextBold(on); break;
    case kFigureTextItalicSegment: figure->setTextItalic(on); break;
    case kFigureTextUnderlineSegment: figure->setTextUnderline(on); break;
    case kFigureTextStrikethroughSegment: figure->setTextStrikethrough(on); break;
    case kFigureTextSuperscriptSegment: figure->setTextSuperscript(on); break;
    case kFigureTextSubscriptSegment: figure->setTextSubscript(on); break;
    }
}

tavlocore::TXTextAttributes selectionAttributesOfTextView(const controls::HVTextView& textView)
{
    const tavlocore::TXTextRange selection = textView.selectedRange();
    // A caret, or a start at or past the end, has no character to read, so the typing attributes
    // answer.
    if (selection.length == 0 || selection.location >= textView.textLength())
        return textView.typingAttributes();
    // Only the first selected character counts: a bold letter followed by plain ones reports bold.
    tavlocore::TXTextAttributes attributes =
        textView.attributedSubstringFromRange({selection.location, 1}).attributesAtIndex(0);
    // The character may carry no paragraph style of its own; its block's format then supplies one.
    if (!attributes.has(tavlocore::TXTextAttributeKey::ParagraphStyle))
        if (const auto style = controls::paragraphStyleForBlock(textView.document()->findBlock(selection.location)))
            attributes.setParagraphStyle(*style);
    return attributes;
}

namespace {

// The paragraphs around a selection, with the character before them.
TXTextRange neighbourhoodOfSelection(const QString& characters, TXTextRange selection)
{
    // Example: in "ab\ncd\nef" a caret at 4 finds the line breaks at 2 and 5, so start is 1, stop
    // is 6 and the range {1, 5} covers "b\ncd\n".
    const int length = int(characters.size());
    const int location = qBound(0, selection.location, length);
    const int end = qBound(location, location + qMax(0, selection.length), length);
    // Searching from location - 1 skips a break right at the caret, which ends the caret's own
    // paragraph. Location 0 is kept out because lastIndexOf takes -1 as the last character and
    // would search the whole text.
    int start = location > 0 ? int(characters.lastIndexOf(u'\n', location - 1)) : -1;
    start = start < 0 ? 0 : qMax(0, start - 1);
    // Searched from the selection's end, so a selection over several paragraphs takes in the last
    // one whole, with its line break.
    int stop = int(characters.indexOf(u'\n', end));
    stop = stop < 0 ? length : stop + 1;
    return TXTextRange{start, stop - start};
}

} // namespace

void addTextStylesOfTextView(const controls::HVTextView& textView, const TXTextAttributes& figureDefaults,
                             const tavlocore::TXParagraphStyleAttributesLookup& paragraphStyleAttributes,
                             tavlocore::TXTextStyleUsage& usage)
{
    const TXTextRange selection = textView.selectedRange();
    const TXTextRange part = neighbourhoodOfSelection(textView.string(), selection);
    const TXAttributedString text = textView.attributedSubstringFromRange(part);
    // The selection counted from the start of the cut-out part: a caret at 4 with the part
    // starting at 1 becomes 3. A negative location becomes an empty selection at 0.
    const TXTextRange local{qMax(0, selection.location - part.location), selection.location < 0 ? 0 : selection.length};
    tavlocore::addTextStylesOfSelection(text, local, textView.typingAttributes(), figureDefaults,
                                        paragraphStyleAttributes, usage);
}

} // namespace inspector
