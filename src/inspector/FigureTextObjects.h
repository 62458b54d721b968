#pragma once

#include "controls/text/HVTextView.h"
#include "tavlocore/styles/TXTextStyleRanges.h"

#include <QPointer>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <vector>

class QComboBox;

namespace canvas {
class IdeaSpaceView;
}

namespace tavlocore {
class TXAssetFigure;
}

namespace inspector {

inline constexpr char kFontsShowRecentlyUsedDefault[] = "Fonts Show Recently Used";
inline constexpr char kFontsShowFavoritesDefault[] = "Fonts Show Favorites";
inline constexpr char kFontSizesDefault[] = "Font Sizes";
inline constexpr char kFontSizesStandardValue[] = "8,9,10,11,12,13,14,15,16,18,20,22,24,26,28,36,48,64,72,96,144,288";

// Segments of the attributes control, in order.
enum FigureTextAttributeSegment : int {
    kFigureTextBoldSegment = 0,
    kFigureTextItalicSegment,
    kFigureTextUnderlineSegment,
    kFigureTextStrikethroughSegment,
    kFigureTextSuperscriptSegment,
    kFigureTextSubscriptSegment,
};

// What the start of the view's selection shows, with its paragraph's style,
// or what typing there would produce.
tavlocore::TXTextAttributes selectionAttributesOfTextView(const controls::HVTextView& textView);

// The undo name of an attributes segment; none for another number.
const char* textAttributeActionName(int segment);
// The segment's attribute on the text view's selection when there is a
// view, else on the figure's whole text.
void setTextAttributeOfSegment(tavlocore::TXAssetFigure* figure, controls::HVTextView* textView, int segment,
                               bool on);

// One text the text controls act on: a figure's whole text, or a text
// view's (a document's, or the editor of the one figure being edited, which
// shows its sizes times `scale`).
struct FigureTextObject {
    std::shared_ptr<tavlocore::TXAssetFigure> figure;
    QPointer<controls::HVTextView> textView;
    double scale = 1.0;
};

// The pane's rich text view alone, else the text-bearing figures of the
// flattened selection; the one figure being edited speaks through its editor.
std::vector<FigureTextObject> figureTextObjectsOfSelection(const QVariantList& selectedObjects,
                                                           canvas::IdeaSpaceView* activeCanvas);

// Adds what the text view's selection uses, reading only the paragraphs it
// touches (and the character before them), so that a caret move in a long
// text stays cheap.
void addTextStylesOfTextView(const controls::HVTextView& textView, const tavlocore::TXTextAttributes& figureDefaults,
                             const tavlocore::TXParagraphStyleAttributesLookup& paragraphStyleAttributes,
                             tavlocore::TXTextStyleUsage& usage);

// Adds the families (each once, without hidden "." ones, sorted without
// regard to case) to the pop-up, after a separator when it has items and
// under the heading when one is given.
void addFontsInCollectionHeadingToPopUp(QComboBox* popUp, const QStringList& families, const QString& heading);
// "Recently Used", "Favorites" and the rest (the user's families, or all
// with "Fonts Show All"), as the font defaults ask.
void fillFontFamilyPopUp(QComboBox* popUp);

} // namespace inspector
