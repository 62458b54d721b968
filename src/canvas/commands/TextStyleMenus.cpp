// The paragraph and character style menus: the styles in use where the
// user would apply one.
#include "canvas/IdeaSpaceView.h"

#include "controls/text/HVTextView.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/styles/TXTextStyle.h"
#include "tavlocore/styles/TXTextStylesManager.h"
#include "tavlocore/view/TXTextStylesMenus.h"

#include <QMenu>

namespace canvas {

using namespace tavlocore;

namespace {

// Chooses between the two style UUIDs a set of attributes carries, so that one search serves both
// menus.
enum class StyleKind { Paragraph, Character };

QString styleUUIDOf(const TXTextAttributes& attributes, StyleKind kind)
{
    return kind == StyleKind::Paragraph ? attributes.paragraphStyleUUID() : attributes.characterStyleUUID();
}

// The paragraphs' styles at their starts, or the character styles of the runs.
void addStylesInRange(const TXAttributedString& text, TXTextRange range, StyleKind kind, QSet<QString>& uuids)
{
    if (kind == StyleKind::Paragraph) {
        TXTextStyle::enumerateParagraphRangesInAttributedStringRangeUsingBlock(text, range, [&](TXTextRange paragraph, bool&) {
            // Only the first character of a paragraph is asked; the checks keep attributesAtIndex
            // away from empty paragraphs and the end of the text.
            if (paragraph.length > 0 && paragraph.location < text.length())
                uuids.insert(text.attributesAtIndex(paragraph.location).paragraphStyleUUID());
        });
        return;
    }
    // Runs carry only lengths, so their positions are added up. With runs of 3, 4 and 5 characters
    // and a range from 3 to 7, the first ends at 3 and is passed over, the second is taken, and
    // the loop stops there.
    int start = 0;
    for (const TXAttributedString::Run& run : text.runs()) {
        const int end = start + run.length;
        if (end > range.location && start < range.end())
            uuids.insert(run.attributes.characterStyleUUID());
        if (end >= range.end())
            break;
        start = end;
    }
}

// Text without a style puts an empty UUID into the set, so half-styled text counts as two styles.
// A selection is read from the text, an insertion point from the typing attributes.
QSet<QString> editedStylesInUse(const controls::HVTextView& editor, StyleKind kind)
{
    QSet<QString> uuids;
    const TXAttributedString text = editor.attributedString();
    const TXTextRange selection = editor.selectedRange();
    if (!text.isEmpty() && selection.location != text.length() && selection.length > 0) {
        addStylesInRange(text, selection, kind, uuids);
        return uuids;
    }
    const TXTextAttributes typing = editor.typingAttributes();
    QString uuid = styleUUIDOf(typing, kind);
    if (kind == StyleKind::Paragraph && uuid.isEmpty() && !text.isEmpty()) {
        // On the empty line after a final line feed, the line before tells.
        int index = qMin(selection.location, text.length() - 1);
        // With "ab\n" and the cursor at 3, index starts at 2, the line feed, and steps back to 1,
        // the b.
        if (index > 0 && text.string().at(index) == u'\n')
            --index;
        uuid = text.attributesAtIndex(index).paragraphStyleUUID();
    }
    uuids.insert(uuid);
    return uuids;
}

QSet<QString> figureStylesInUse(const std::vector<std::shared_ptr<TXAssetFigure>>& figures, StyleKind kind)
{
    QSet<QString> uuids;
    for (const auto& figure : figures) {
        const TXAttributedString& text = figure->activeText();
        // An empty text has no characters to ask, so the figure's own text attributes answer for
        // it.
        if (text.isEmpty())
            uuids.insert(styleUUIDOf(figure->activeTextAttributes(), kind));
        else
            addStylesInRange(text, TXTextRange{0, text.length()}, kind, uuids);
    }
    return uuids;
}

void fillStylesMenu(IdeaSpaceView& view, QMenu* menu, StyleKind kind)
{
    if (!menu)
        return;
    const auto project = view.project();
    const TXTextStylesManager* manager = project ? project->textStylesManager().get() : nullptr;
    if (!manager) {
        menu->clear();
        return;
    }
    controls::HVTextView* editor = view.figureBeingEdited() ? view.figureEditor() : nullptr;
    const QSet<QString> inUse =
        editor ? editedStylesInUse(*editor, kind) : figureStylesInUse(view.selectedUnlockedTextFigures(), kind);
    // A single entry becomes the selected style, even if it is the empty UUID; two or more are all
    // marked as mixed. With no text figures selected the set is empty and neither is given.
    const std::optional<QString> selected = inUse.size() == 1 ? std::optional<QString>(*inUse.begin()) : std::nullopt;
    const QSet<QString> mixed = inUse.size() >= 2 ? inUse : QSet<QString>();
    if (kind == StyleKind::Paragraph)
        fillParagraphStylesMenuTargetActionSelectedUUIDMixedUUIDs(
            *manager, menu, &view, QStringLiteral("applyParagraphStyleFromMenu:"), selected, mixed);
    else
        fillCharacterStylesMenuTargetActionSelectedUUIDMixedUUIDs(
            *manager, menu, &view, QStringLiteral("applyCharacterStyleFromMenu:"), selected, mixed);
}

} // namespace

// The menu shows the state at the time of the call, so it has to be filled again after the
// selection or the styles in it change.
void IdeaSpaceView::fillParagraphStylesMenu(QMenu* menu)
{
    fillStylesMenu(*this, menu, StyleKind::Paragraph);
}

void IdeaSpaceView::fillCharacterStylesMenu(QMenu* menu)
{
    fillStylesMenu(*this, menu, StyleKind::Character);
}

} // namespace canvas
