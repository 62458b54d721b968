#pragma once

#include "inspector/InspectorPopoverController.h"
#include "inspector/collections/CollectionQueryBlock.h"

#include <QPointer>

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
    // --- end of mind map colours (private) ---
};

} // namespace inspector
