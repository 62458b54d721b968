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
#include "controls/lists/HVTableView.h"
#include "controls/text/HVTextField.h"
#include "inspector/meta/ReferenceItem.h"

#include <QComboBox>
#include <QImage>
#include <QList>
#include <QPushButton>
#include <QUrl>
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
    // Enabled states and the link field, from the table's selection.
    void refreshReferenceFields();
    // The type pop-up: the project's visible types, and a row's hidden type
    // while that row is selected.
    void fillReferenceTypesPopUp();
    // Empty when no type is selected.
    QString selectedReferenceTypeUUID() const;
    void selectReferenceTypePopUpWithUUID(const QString& uuid);
    void ensureReferenceTypePopUpIncludesTypeUUID(const QString& uuid);
    // The type's dot; a null image for no type.
    static QImage referenceTypeImage(const std::optional<tavlocore::TXReferenceType>& type);
    QList<ReferenceItem> commonReferenceItemsForSelectedFigures();
    // A link of any scheme but the program's own, whose address may be edited.
    static bool isEditableWebReferenceJumpTarget(const tavlocore::TXBaseJumpTarget& target);
    // The link typed into the field; empty for empty or unreadable text.
    QUrl URLForReferencesLinkField() const;
    bool clipboardHasReferenceSource() const;
    // What Add refers to: the copied jump target, else the copied link; may
    // tell the user why there is none.
    std::optional<tavlocore::TXBaseJumpTarget> jumpTargetFromClipboardForReference();
    Q_INVOKABLE void addReferenceFromClipboard(QObject* sender);
    Q_INVOKABLE void updateReference(QObject* sender);
    Q_INVOKABLE void deleteReference(QObject* sender);
    Q_INVOKABLE void openReferenceLink(QObject* sender);
    // The table's deletion hooks (also reached by the Delete key).
    bool referencesTableShouldDeleteRows(const QList<int>& rows);
    void referencesTableRemoveRows(const QList<int>& rows);
    // None while the page has no figures.
    const std::optional<QList<tavlocore::TXReferenceType>>& referenceTypes() const { return m_referenceTypes; }
    const QList<ReferenceItem>& displayedReferenceItems() const { return m_displayedReferenceItems; }
    controls::HVTableView* referencesTable() const { return m_referencesTable; }
    QComboBox* referencesTypePopUp() const { return m_referencesTypePopUp; }
    controls::HVTextField* referencesLinkField() const { return m_referencesLinkField; }
    QPushButton* referencesAddButton() const { return m_referencesAddButton; }
    QPushButton* referencesUpdateButton() const { return m_referencesUpdateButton; }
    QPushButton* referencesDeleteButton() const { return m_referencesDeleteButton; }
    QPushButton* referencesOpenLinkButton() const { return m_referencesOpenLinkButton; }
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
    // The displayed row selected alone and scrolled to; false when it is
    // not listed.
    bool selectReferenceRow(const QString& typeUUID, const tavlocore::TXBaseJumpTarget& target);
    QPointer<controls::HVTableView> m_referencesTable;
    QPointer<QComboBox> m_referencesTypePopUp;
    QPointer<controls::HVTextField> m_referencesLinkField;
    QPointer<QPushButton> m_referencesAddButton;
    QPointer<QPushButton> m_referencesUpdateButton;
    QPointer<QPushButton> m_referencesDeleteButton;
    QPointer<QPushButton> m_referencesOpenLinkButton;
    std::optional<QList<tavlocore::TXReferenceType>> m_referenceTypes;
    QList<ReferenceItem> m_displayedReferenceItems;
    // --- end of references tab members ---
};

} // namespace inspector
