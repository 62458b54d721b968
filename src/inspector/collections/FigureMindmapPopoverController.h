#pragma once

#include "inspector/InspectorPopoverController.h"
#include "inspector/collections/CollectionQueryBlock.h"

#include <QPointer>

// --- mind map colours (includes) ---
#include <QColor>
#include <QImage>
#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

class QMimeData;

namespace tavlocore {
class TXBaseFigure;
class TXColorSwatchManager;
class TXRepositoryManager;
}
// --- end of mind map colours (includes) ---

class QTabWidget;

namespace platform {
class MenuItem;
}

namespace inspector {

// Edits the mind maps of the Mind Map module's share of the selection on
// four pages: layout and lines, styles, sorting, colours.
class FigureMindmapPopoverController : public InspectorPopoverController {
    Q_OBJECT
public:
    FigureMindmapPopoverController();
    ~FigureMindmapPopoverController() override;

    void refresh() override;
    void refreshCollection();
    void refreshCollectionItems();
    Q_INVOKABLE bool validateMenuItem(platform::MenuItem* item);

    CollectionQueryBlock* queryBlock() const { return m_queryBlock; }

    // --- mind map layout ---
    // --- end of mind map layout ---

    // --- mind map colours ---
    Q_INVOKABLE void copyFigureColorsToChildren(QObject* sender);
    Q_INVOKABLE void takeChildrenInheritColors(QObject* sender);
    Q_INVOKABLE void takeInheritColorsFromParent(QObject* sender);
    Q_INVOKABLE void takeColorSwatchFrom(QObject* sender);
    Q_INVOKABLE void showColorSwatchesActionMenu(QObject* sender);
    Q_INVOKABLE void importColorSwatch(QObject* sender);
    Q_INVOKABLE void removeColorSwatch(QObject* sender);
    Q_INVOKABLE void createColorSwatchFromSiblings(QObject* sender);
    Q_INVOKABLE void browseToCOLOURlovers(QObject* sender);
    Q_INVOKABLE void browseToKuler(QObject* sender);
    Q_INVOKABLE void takePaletteColorFrom(QObject* sender);
    Q_INVOKABLE void clearColorPaletteColor(QObject* sender);
    Q_INVOKABLE void saveColorPalette(QObject* sender);

    // Rebuilds the swatch pull-down from the swatch manager.
    void fillColorSwatches();
    // Five framed 12-point cells in a 65 by 12 strip, white past the colours.
    static QImage imageForColors(const QList<QColor>& colors);
    // The figure whose level receives spread colours; null for none.
    std::shared_ptr<tavlocore::TXBaseFigure> targetFigureForColorSpreading() const;
    // Eight colours 45 degrees of OKLCH hue apart, the base's first; none
    // for no colour or the clear colour.
    static std::optional<QList<QColor>> paletteColorsForBaseColor(const QColor& color);
    void updatePaletteSaveButtonState();
    // Dropped files: local files that all end in ".ase" or
    // ".tavloColorSwatch", the case as written.
    bool canAcceptDrop(const QMimeData* data) const;
    // Imports the files; true when at least one swatch came in. The alerts
    // follow at the next turn of the event loop, after the drop has ended.
    bool performDragOperation(const QMimeData* data);
    // The manager and repositories the swatches come from (the shared ones
    // until set); refills the pull-down.
    void setColorSwatchManager(tavlocore::TXColorSwatchManager* manager,
                               const tavlocore::TXRepositoryManager* repositories);
    // --- end of mind map colours ---

protected:
    QWidget* loadView() override;

private:
    CollectionQueryBlock* m_queryBlock = nullptr;

    // --- mind map layout (private) ---
    // --- end of mind map layout (private) ---

    // --- mind map colours (private) ---
    // The Colors page, added to the pages by loadView.
    QWidget* makeColorsPage(QWidget* parent);
    // Set-up of the colour controls: the swatches and the palette well.
    void setupColorControls();
    // Within the item refresh: the items' flags and the controls' states.
    void refreshColorControls();
    bool validateColorMenuItem(platform::MenuItem* item, bool* handled);
    struct ColorControls;
    // Shared so that the controller's destructor need not see its type.
    std::shared_ptr<ColorControls> m_colors;
    tavlocore::TXColorSwatchManager& colorSwatchManager() const;
    const tavlocore::TXRepositoryManager& colorSwatchRepositories() const;
    void spreadColorsFromTarget(const QList<QColor>& colors);
    void installColorDropTarget();
    // Imports the files, answers how many came in, and shows the failures
    // (and the success when none failed) at the next turn of the loop.
    int importDroppedColorSwatchFiles(const QStringList& paths);
    // --- end of mind map colours (private) ---
};

} // namespace inspector
