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
#include "inspector/collections/CollectionQueryBlock.h"

class QCheckBox;
class QComboBox;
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
    // The query field, its refresh and typing-menu buttons; made with the view.
    CollectionQueryBlock* queryBlock() const { return m_queryBlock; }
    QComboBox* sortPrimaryPopUp() const { return m_sortPrimaryPopUp; }
    QComboBox* sortSecondaryPopUp() const { return m_sortSecondaryPopUp; }
    QCheckBox* sortRecursivelyCheckbox() const { return m_sortRecursivelyCheckbox; }

    Q_INVOKABLE void takeQueryFrom(QObject* sender);
    Q_INVOKABLE void refreshQuery(QObject* sender);
    Q_INVOKABLE void showTypingPopupMenu(QObject* sender);
    Q_INVOKABLE void takeTypingFrom(QObject* sender);
    Q_INVOKABLE void takeSavedSearchFrom(QObject* sender);
    void invalidateTypingMenu();
    Q_INVOKABLE void takeSortingFrom(QObject* sender);
    Q_INVOKABLE void takeSortingRecursivelyFrom(QObject* sender);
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
    // For the collection pass: a missing query is empty.
    QString queryOfCollection(const std::shared_ptr<tavlocore::TXCollectionFigure>& collection) const;
    // The end of the collection pass's query part, with the gathered query.
    void showGatheredQuery(const QString& shownQuery);

    CollectionQueryBlock* m_queryBlock = nullptr;
    QPointer<QComboBox> m_sortPrimaryPopUp;
    QPointer<QComboBox> m_sortSecondaryPopUp;
    QPointer<QCheckBox> m_sortRecursivelyCheckbox;
    // --- end of list query (private) ---

    // --- list colours (private) ---
    // --- end of list colours (private) ---
};

} // namespace inspector
