#pragma once

#include "inspector/InspectorPopoverController.h"

#include "controls/SegmentedControl.h"

#include <QPointer>
#include <QTabWidget>

// --- frame includes ---
// --- end of frame includes ---
// --- meta tab includes ---
// --- end of meta tab includes ---
// --- dates tab includes ---
// --- end of dates tab includes ---
// --- resources tab includes ---
// --- end of resources tab includes ---
// --- actions tab includes ---
// --- end of actions tab includes ---
// --- custom data tab includes ---
// --- end of custom data tab includes ---
// --- references tab includes ---
// --- end of references tab includes ---

#include <memory>
#include <optional>
#include <vector>

class QMenu;

namespace platform {
class MenuItem;
} // namespace platform

namespace tavlocore {
class TXBaseFigure;
} // namespace tavlocore

namespace inspector {

// The Meta popover: adornments, progress, priority and rating, task dates,
// resources, actions, custom data and references of the selected figures,
// one page each. Every change is one named undo step of the figures' undo
// manager. The bar popover, the torn-off "Meta" panel and the shelf each
// have an instance; each reads its figures from its module at every
// refresh and action.
class FigureMetaPopoverController : public InspectorPopoverController {
    Q_OBJECT
public:
    FigureMetaPopoverController();
    ~FigureMetaPopoverController() override;

    // --- frame ---
    void refresh() override;
    void projectOpening() override;
    void projectClosing() override;
    Q_INVOKABLE void takeMainTabSwitchFrom(QObject* sender);
    Q_INVOKABLE bool validateMenuItem(platform::MenuItem* item);
    // The figures the popover edits, in order (the module's filtered objects).
    std::vector<std::shared_ptr<tavlocore::TXBaseFigure>> figures() const;
    controls::SegmentedControl* mainTabSegments() const { return m_mainTabSegments; }
    QTabWidget* mainTabView() const { return m_mainTabView; }
    // --- end of frame ---

    // --- meta tab ---
    QWidget* makeMetaPage();
    void refreshMeta();
    // The answer for a display-option item; nullopt for another item.
    std::optional<bool> validateMetaMenuItem(platform::MenuItem* item);
    // --- end of meta tab ---

    // --- dates tab ---
    QWidget* makeDatesPage();
    void refreshDates();
    std::optional<bool> validateDatesMenuItem(platform::MenuItem* item);
    // --- end of dates tab ---

    // --- resources tab ---
    QWidget* makeResourcesPage();
    void refreshResources();
    // --- end of resources tab ---

    // --- actions tab ---
    QWidget* makeActionsPage();
    void refreshActions();
    // --- end of actions tab ---

    // --- custom data tab ---
    QWidget* makeCustomDataPage();
    void refreshCustomData();
    std::optional<bool> validateCustomDataMenuItem(platform::MenuItem* item);
    // --- end of custom data tab ---

    // --- references tab ---
    QWidget* makeReferencesPage();
    void refreshReferences();
    // --- end of references tab ---

protected:
    QWidget* loadView() override;

private:
    // --- frame members ---
    QPointer<controls::SegmentedControl> m_mainTabSegments;
    QPointer<QTabWidget> m_mainTabView;
    // --- end of frame members ---

    // --- meta tab members ---
    // --- end of meta tab members ---

    // --- dates tab members ---
    // --- end of dates tab members ---

    // --- resources tab members ---
    // --- end of resources tab members ---

    // --- actions tab members ---
    // --- end of actions tab members ---

    // --- custom data tab members ---
    // --- end of custom data tab members ---

    // --- references tab members ---
    // --- end of references tab members ---
};

} // namespace inspector
