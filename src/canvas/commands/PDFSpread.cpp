// A PDF figure's following pages laid out over the idea space: the selection
// copied once per page through a private pasteboard, in columns across and
// rows down from the selection itself.
#include "canvas/IdeaSpaceView.h"

#include "canvas/commands/SpreadPDFDialog.h"
#include "canvas/tools/GestureUndoGroup.h"
#include "canvas/transfer/CanvasTransferCommands.h"
#include "canvas/transfer/FigureImageMimeData.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/preferences/TXPreferences.h"

#include "hvcore/Alerts.h"

#include "platform/Localization.h"
#include "platform/UserDefaults.h"

#include <algorithm>
#include <limits>

namespace canvas {

using namespace tavlocore;

namespace {

// The one PDF figure among the figures; none when there are two or more.
std::shared_ptr<TXAssetFigure> onlyPDFFigure(const TXFigureList& figures, bool shownAsPreview)
{
    std::shared_ptr<TXAssetFigure> found;
    for (const auto& figure : figures) {
        const auto asset = std::dynamic_pointer_cast<TXAssetFigure>(figure);
        if (!asset || !(shownAsPreview ? asset->isPDFDocumentDrawingPreview() : asset->isPDFDocument()))
            continue;
        // A second match ends the search with null, so a caller never works on an arbitrary one of
        // several PDFs.
        if (found)
            return nullptr;
        found = asset;
    }
    return found;
}

QString filePathOfFigure(const TXAssetFigure& figure)
{
    const auto asset = figure.asset();
    return asset ? asset->fileURL() : QString();
}

} // namespace

std::shared_ptr<TXAssetFigure> IdeaSpaceView::spreadablePDFFigure() const
{
    const auto figure = onlyPDFFigure(selectedFigures(), true);
    // There must be a page after the one shown: page 3 of 3 gives null, page 2 of 3 gives the
    // figure.
    return figure && figure->displayPage() < figure->numberOfPages() ? figure : nullptr;
}

void IdeaSpaceView::singlePageSpreadPDF(QObject*)
{
    CanvasTransferCommands* transfer = transferCommands();
    if (isReadOnly() || isNothingSelected() || !transfer)
        return;
    const TXFigureList selection = selectedFigures();
    const auto source = onlyPDFFigure(selection, false);
    // A page beyond the last (a file that got shorter) shows the last page,
    // so it has no following pages either.
    if (!source || source->displayPage() >= source->numberOfPages())
        return;

    auto& defaults = platform::UserDefaults::standardUserDefaults();
    // A negative limit counts as 0, so the conversion to unsigned for the dialog cannot wrap
    // around to a huge number.
    const qint64 limit = std::max<qint64>(0, defaults.integerForKey(kTXPreferencesAssetFigureSpreadPDFLimit));
    const qint64 xGap = defaults.integerForKey(kTXPreferencesAssetFigureSpreadPDFXGap);
    const qint64 yGap = defaults.integerForKey(kTXPreferencesAssetFigureSpreadPDFYGap);
    const int first = source->displayPage();
    const qint64 remaining = source->numberOfPages() - first;
    // At most this many copies are made. On page 3 of 10 there are 7 pages left, so a limit of 20
    // gives 7 and a limit of 5 gives 5.
    const qint64 maxPages = std::min(limit, remaining);

    SpreadPDFDialog dialog(unsigned(std::min<qint64>(limit, std::numeric_limits<unsigned>::max())), unsigned(maxPages),
                           int(xGap), int(yGap));
    const std::optional<SpreadPDFChoice> choice = dialog.run();
    if (!choice)
        return;
    if (choice->columns == 0 && choice->rows == 0) {
        hvcore::HVRunWarningAlert(platform::localizedString("Invalid Spread PDF Value"),
                                  platform::localizedString("An invalid number of columns and rows was specified."));
        return;
    }
    // Gaps are stored only when they were changed, and only after the choice has passed the test
    // above.
    if (choice->xGap != xGap)
        defaults.setIntegerForKey(choice->xGap, kTXPreferencesAssetFigureSpreadPDFXGap);
    if (choice->yGap != yGap)
        defaults.setIntegerForKey(choice->yGap, kTXPreferencesAssetFigureSpreadPDFYGap);

    // A 0 in either field leaves that direction open: every page up to the limit.
    const qint64 cells = qint64(choice->columns) * qint64(choice->rows);
    // One cell is taken by the selection itself, hence the 1 less. From page 3 of 10 with 3
    // columns, 2 rows and a limit of 20, the 6 cells leave room for 5 copies, pages 4 to 8.
    const qint64 count = cells == 0 ? maxPages : std::min(cells - 1, maxPages);
    const int last = first + int(count);

    // The bounds are widened to whole numbers and taken before any paste, so every copy is placed
    // from the same starting rectangle.
    const QRectF bounds = QRectF(TXBaseShape::realizedBoundsForShapes(selection).toAlignedRect());
    FigureImageMimeData pasteboard;
    // The selection is copied once, before the undo group opens, so a failed copy leaves no step
    // behind.
    if (!transfer->copyToPasteboardWithChildrenWithImageExport(pasteboard, true, false))
        return;
    const QString sourcePath = filePathOfFigure(*source);

    GestureUndoGroup step;
    step.begin(undoManager());
    undoableSelectFigures(selection);
    double x = bounds.x();
    double y = bounds.y();
    // Counts the free places left in the row. With 3 columns it starts at 2: two copies go to the
    // right, then the next starts a new row. With 1 column it starts at 0 and every copy goes
    // below. With 0 columns it starts at -1 and only falls, so the row never ends.
    int column = choice->columns - 1;
    for (int page = first + 1; page <= last; ++page) {
        if (column == 0) {
            x = bounds.x();
            y += bounds.height() + choice->yGap;
            column = choice->columns - 1;
        } else {
            x += bounds.width() + choice->xGap;
            --column;
        }
        // A failed paste ends the spread, but the step is still closed below and the copies made
        // so far stay.
        if (!transfer->pasteFigureArchiveFromPasteboardToLocation(&pasteboard, QPointF(x, y)))
            break;
        // After a paste the selection is taken to be the pasted figures. The copy of the source is
        // found among them by its file path, since other figures may have been copied along, and
        // the first match gets the page.
        for (const auto& pasted : selectedFigures()) {
            const auto copy = std::dynamic_pointer_cast<TXAssetFigure>(pasted);
            if (copy && copy->isPDFDocument() && filePathOfFigure(*copy) == sourcePath) {
                copy->setDisplayPage(page);
                break;
            }
        }
    }
    step.end();
}

} // namespace canvas
