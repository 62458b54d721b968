#pragma once

#include "inspector/InspectorPopoverController.h"
#include "inspector/collections/FigureCollectionInspectorController.h"

#include "controls/SegmentedControl.h"

#include <QPointer>
#include <QStringList>

#include <memory>

// --- list format (includes) ---
// --- end of list format (includes) ---

// --- list query (includes) ---
// --- end of list query (includes) ---

// --- list colours (includes) ---
// --- end of list colours (includes) ---

class QTabWidget;

namespace platform {
class MenuItem;
}

namespace inspector {

// Edits the lists of the List module's share of the selection on three
// pages: the format of the levels, the query and sorting, the colours.
class FigureListPopoverController : public InspectorPopoverController {
    Q_OBJECT
public:
    FigureListPopoverController();
    ~FigureListPopoverController() override;

    // The three passes, in this order.
    void refresh() override;
    void refreshCollection();
    void refreshCollectionLevelItems();
    void refreshCollectionItems();
    Q_INVOKABLE bool validateMenuItem(platform::MenuItem* item);

    Q_INVOKABLE void takeMainTabSwitchFrom(QObject* sender);
    // The page whose label is the segment's; an index without one changes nothing.
    void selectMainTabSegment(int segment);
    QString selectedTabLabel() const;
    controls::SegmentedControl* mainTabSegments() const { return m_mainTabSegments; }
    QTabWidget* mainTabView() const { return m_mainTabView; }

    // --- list format ---
    // --- end of list format ---

    // --- list query ---
    // --- end of list query ---

    // --- list colours ---
    // --- end of list colours ---

protected:
    QWidget* loadView() override;

private:
    // The module's lists as they are now; empty without a module.
    CollectionFigureList currentCollections() const;
    tavlocore::TXFigureList currentItems() const;
    void nameUndoAction(const char* name) const;

    QPointer<controls::SegmentedControl> m_mainTabSegments;
    QPointer<QTabWidget> m_mainTabView;
    QStringList m_mainTabLabels;

    // Each page's part; the passes call the query and colour parts.
    QWidget* makeFormatPage(QWidget* parent);
    QWidget* makeQueryPage(QWidget* parent);
    QWidget* makeColorsPage(QWidget* parent);
    // Set-up after the pages exist: colours first, then the query and sorting.
    void setupColorControls();
    void setupQueryControls();
    void setupFormatControls();
    // Within the item pass: the sorting controls, then the colour controls.
    void refreshSortingControls();
    void refreshColorControls();
    bool validateColorMenuItem(platform::MenuItem* item, bool* handled);

    // --- list format (private) ---
    // --- end of list format (private) ---

    // --- list query (private) ---
    // --- end of list query (private) ---

    // --- list colours (private) ---
    // --- end of list colours (private) ---
};

} // namespace inspector
