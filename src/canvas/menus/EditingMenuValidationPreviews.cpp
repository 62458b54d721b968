// Validation of the PDF spread, the preview and caption commands and the
// attachments of text figures.
#include "canvas/IdeaSpaceView.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXTextFigure.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"

#include <algorithm>

namespace canvas {

using namespace tavlocore;

// An empty result means the action belongs to some other check, while false means the row belongs
// here but is disabled.
std::optional<bool> IdeaSpaceView::validatePreviewAndAttachmentMenuItem(platform::MenuItem* item) const
{
    const QString action = item->action();
    // Opening a preview image changes nothing, so it holds in a read-only project.
    if (action == QLatin1String("openPreviewFile:"))
        return !selectedFiguresWithPreviewImages().empty();
    if (action == QLatin1String("togglePreviewCaption:")) {
        // The caption row works on the list from selectedCaptionFigures, and sets its title before
        // the read-only test so that a disabled row still reads correctly.
        const auto figures = selectedCaptionFigures();
        // One figure without a caption is enough to offer "Show Caption": with one captioned and
        // one bare preview the title is "Show Caption", and with both captioned it is "Hide
        // Caption". An empty list also reads "Show Caption", with the row disabled.
        const bool show = figures.empty() || std::any_of(figures.begin(), figures.end(), [](const auto& figure) {
                              return !figure->isDisplayingAsPreviewWithCaptions();
                          });
        item->setTitle(platform::localizedString(show ? "Show Caption" : "Hide Caption"));
        return !isReadOnly() && !figures.empty();
    }
    const bool writable = !isReadOnly();
    if (action == QLatin1String("singlePageSpreadPDF:"))
        return writable && !selectedCollectionFigureViaSelectedItem() && spreadablePDFFigure();
    if (action == QLatin1String("mermaidRerenderToWidth:"))
        return writable && !selectedMermaidFigures().empty();
    if (action == QLatin1String("editSelectedFigureText")) {
        // The size test comes before front(), which must not be called on an empty list.
        const TXFigureList editable = selectedEditableFigures();
        return writable && editable.size() == 1 && editable.front()->canBearText();
    }
    if (action == QLatin1String("renamePreviewCaption:"))
        return writable && singleEditableCaptionedFigure();
    if (action == QLatin1String("attachFile:")) {
        // The first unlocked figure alone decides; further figures in the selection may be of
        // another type.
        const TXFigureList unlocked = selectedUnlockedFigures();
        return writable && !unlocked.empty() && std::dynamic_pointer_cast<TXTextFigure>(unlocked.front());
    }
    if (action == QLatin1String("removeAttachment:"))
        return writable && !selectedFiguresWithAttachments().empty();
    return std::nullopt;
}

} // namespace canvas
