/*
 * Declares the popover controller that shows and edits the properties of the inspected objects,
 * together with the small records its actions work on. The file actions ask inspectedItems() for
 * the objects each time they run, while permissions go through a stored list of Permissible
 * records. Embedding and a finished swap end in refresh(), which brings the shown values in line
 * with the changed assets. Widgets are held through QPointer, the observed library through a weak
 * pointer and the assets of an Item through shared pointers, so the controller's fields extend the
 * life of neither widgets nor library.
 */
#pragma once

#include "inspector/InspectorPopoverController.h"

#include "canvas/IdeaSpaceView.h"
#include "controls/HVImageView.h"
#include "tavlocore/links/TXBaseJumpTarget.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVariantList>

#include <memory>
#include <optional>
#include <vector>

namespace tavlocore {
// Forward declarations are enough for these classes because the header uses them only through
// smart pointers and references. TXBaseJumpTarget is stored by value in a std::optional, which
// needs the complete type, so its header is included instead.
class TXAsset;
class TXAssetLibrary;
class TXBaseDrawing;
class TXBaseFigure;
} // namespace tavlocore

namespace inspector {

// The info popover: what the inspected items are, their title, identifier,
// address, file and dates, recognised text, permissions, sharing and icon.
// Fields over several items show the common value or their mixed value.
class InfoPopoverController : public InspectorPopoverController {
    Q_OBJECT
public:
    // One inspected object with its asset and what it is.
    struct Item {
        QVariant object;
        // The file actions dereference this pointer without testing it, so an item must have an
        // asset before it reaches them. Holding it shared also keeps the asset alive while a
        // copied list of items outlasts an alert or a file panel.
        std::shared_ptr<tavlocore::TXAsset> asset;
        std::shared_ptr<tavlocore::TXBaseFigure> figure;
        std::shared_ptr<tavlocore::TXBaseDrawing> drawing;
        // The folder pane's asset carries its restrictions.
        bool isFolderPane = false;
    };
    // What a permission checkbox acts on: a figure, an idea space or a
    // folder's asset.
    struct Permissible {
        std::shared_ptr<tavlocore::TXBaseFigure> figure;
        std::shared_ptr<tavlocore::TXBaseDrawing> drawing;
        std::shared_ptr<tavlocore::TXAsset> asset;
        // With includeInherited the answer also takes in restrictions that come from elsewhere
        // than the object itself, so a caller must choose between the object's own setting and the
        // effective one.
        bool isRestrictionEnabled(quint32 permission, bool includeInherited) const;
        // The print, export and present bits at once.
        quint32 shownRestrictions(bool includeInherited) const;
        // This can be const although it changes a permission: the record itself stays the same,
        // and the change lands in the object behind one of its shared pointers. Copies of a
        // Permissible therefore act on the same object.
        void setRestriction(quint32 permission, bool restricted) const;
    };

    InfoPopoverController();

    // The file actions call this after they change assets, so it has to cope with being run
    // repeatedly while the popover is open.
    void refresh() override;

    // Q_INVOKABLE registers these actions with Qt's meta-object system, so they can be called by
    // name. Renaming one, or changing its parameters, can break such a call without a compile
    // error.
    Q_INVOKABLE void takeMainTabSwitchFrom(QObject* sender);
    Q_INVOKABLE void takeTitleFrom(QObject* sender);
    Q_INVOKABLE void takeIdentifierFrom(QObject* sender);
    Q_INVOKABLE void takeURLFrom(QObject* sender);
    Q_INVOKABLE void gotoURL(QObject* sender);
    Q_INVOKABLE void gotoIdentifierConflict(QObject* sender);
    // An empty result means there is no target to jump to, so test the optional before reading it.
    std::optional<tavlocore::TXBaseJumpTarget> jumpTargetForIdentifierConflict(const QString& identifier) const;
    void updateIdentifierWarning();

    // File actions (InfoPopoverFileActions.cpp).
    Q_INVOKABLE bool validateMenuItem(platform::MenuItem* item);
    // The file actions ignore the sender and work on inspectedItems(), so they behave the same
    // from a menu, a button or a direct call.
    Q_INVOKABLE void showLocationPopup(QObject* sender);
    Q_INVOKABLE void openWithFinder(QObject* sender);
    Q_INVOKABLE void revealInFinder(QObject* sender);
    Q_INVOKABLE void embedWithinProject(QObject* sender);
    Q_INVOKABLE void swapFile(QObject* sender);
    // The name the swap panel's message gives the file.
    static QString swapDisplayNameOfAsset(const tavlocore::TXAsset& asset);

    // Recognised text (InfoPopoverOCR.cpp).
    Q_INVOKABLE void takeOCRFrom(QObject* sender);
    Q_INVOKABLE void showOCRActionsPopup(QObject* sender);
    Q_INVOKABLE void setOCRPreferredLanguage(QObject* sender);
    Q_INVOKABLE void ocrRescan(QObject* sender);
    // The language menu for the supported and default identifiers.
    QMenu* makeOCRLanguageMenu(const QStringList& supported, const QStringList& defaults);

    // Permissions, sharing and icon (InfoPopoverPermissions.cpp).
    Q_INVOKABLE void takePrintRestrictionFrom(QObject* sender);
    Q_INVOKABLE void takeExportRestrictionFrom(QObject* sender);
    Q_INVOKABLE void takePresentRestrictionFrom(QObject* sender);
    Q_INVOKABLE void takeAllowSharingEnabledFrom(QObject* sender);
    Q_INVOKABLE void takeCustomIconFrom(QObject* sender);
    Q_INVOKABLE void showCustomIconEmojiCharacterPalette(QObject* sender);
    void customIconEmojiDidChange(const QString& text);

    // The inspected items of the last look (the module's filtered objects).
    std::vector<Item> inspectedItems() const;
    // Returns a reference to the member, not a copy. It shows later changes to the list and must
    // not outlive the controller; copy it if the list may be rebuilt during use.
    const std::vector<Permissible>& permissibleItems() const { return m_permissibleItems; }
    const std::optional<tavlocore::TXBaseJumpTarget>& identifierConflictJumpTarget() const
    {
        return m_identifierConflictJumpTarget;
    }
    bool isOCRActionsMenuPending() const { return m_ocrActionsMenuPending; }

    // This and the other widget getters return null until the widget is set, and again once Qt has
    // destroyed it, so callers should test the result.
    QTabBar* mainTabSegments() const { return m_mainTabSegments; }
    QTabWidget* mainTabView() const { return m_mainTabView; }
    QLabel* infoHeadingField() const { return m_infoHeadingField; }
    QLineEdit* titleField() const { return m_titleField; }
    QLineEdit* identifierField() const { return m_identifierField; }
    QLineEdit* uuidField() const { return m_uuidField; }
    QToolButton* identifierWarningButton() const { return m_identifierWarningButton; }
    QLineEdit* fileNameOnlyField() const { return m_fileNameOnlyField; }
    QLineEdit* urlField() const { return m_urlField; }
    QToolButton* urlButton() const { return m_urlButton; }
    QLineEdit* locationField() const { return m_locationField; }
    QToolButton* locationButton() const { return m_locationButton; }
    QMenu* locationMenu() const { return m_locationMenu; }
    QLineEdit* dateCreatedField() const { return m_dateCreatedField; }
    QLineEdit* dateModifiedField() const { return m_dateModifiedField; }
    QLineEdit* dateAddedField() const { return m_dateAddedField; }
    QLineEdit* ocrField() const { return m_ocrField; }
    QToolButton* ocrRescanButton() const { return m_ocrRescanButton; }
    QToolButton* ocrActionsButton() const { return m_ocrActionsButton; }
    QCheckBox* restrictionsPrintCheckbox() const { return m_restrictionsPrintCheckbox; }
    QCheckBox* restrictionsExportCheckbox() const { return m_restrictionsExportCheckbox; }
    QCheckBox* restrictionsPresentCheckbox() const { return m_restrictionsPresentCheckbox; }
    QCheckBox* allowSharingEnabledCheckbox() const { return m_allowSharingEnabledCheckbox; }
    controls::HVImageView* customIconView() const { return m_customIconView; }
    QLineEdit* customIconEmojiField() const { return m_customIconEmojiField; }
    QToolButton* customIconCharacterPaletteButton() const { return m_customIconCharacterPaletteButton; }

protected:
    QWidget* loadView() override;

private:
    void setupIdentifierWarningImageView();
    // Undo and redo change assets without a new selection: the shown values
    // follow the library's changes of the inspected assets.
    void observeLibraryOfItems(const std::vector<Item>& items);
    // The untyped address serves as an identity of the same kind as the entries of m_shownAssets;
    // it gives no access to the asset and does not keep it alive.
    void inspectedAssetChanged(const void* asset);
    void nameUndoAction(const char* name);
    void takeRestrictionFrom(QObject* sender, quint32 permission);
    QWidget* makeGeneralTab();
    QWidget* makeFileTab();
    QWidget* makeAccessTab();

    bool m_ocrActionsMenuPending = false;
    // Held weakly so that watching a library does not keep it open. Lock it and test the result
    // before use.
    std::weak_ptr<tavlocore::TXAssetLibrary> m_observedLibrary;
    // Plain addresses that own nothing. Compare them only, since an asset may be gone while its
    // address is still in the set.
    QSet<const void*> m_shownAssets;
    bool m_refreshPending = false;
    std::vector<Permissible> m_permissibleItems;
    // Empty when there is no conflict target to go to.
    std::optional<tavlocore::TXBaseJumpTarget> m_identifierConflictJumpTarget;
    // QPointer clears itself when its widget is deleted, so these fields turn null instead of
    // dangling if the view goes away before the controller.
    QPointer<QTabBar> m_mainTabSegments;
    QPointer<QTabWidget> m_mainTabView;
    QPointer<QLabel> m_infoHeadingField;
    QPointer<QLineEdit> m_titleField;
    QPointer<QLineEdit> m_identifierField;
    QPointer<QLineEdit> m_uuidField;
    QPointer<QToolButton> m_identifierWarningButton;
    QPointer<QLabel> m_fileNameOnlyLabel;
    QPointer<QLineEdit> m_fileNameOnlyField;
    QPointer<QLineEdit> m_urlField;
    QPointer<QToolButton> m_urlButton;
    QPointer<QLineEdit> m_locationField;
    QPointer<QToolButton> m_locationButton;
    QPointer<QMenu> m_locationMenu;
    QPointer<QLineEdit> m_dateCreatedField;
    QPointer<QLineEdit> m_dateModifiedField;
    QPointer<QLineEdit> m_dateAddedField;
    QPointer<QLineEdit> m_ocrField;
    QPointer<QToolButton> m_ocrRescanButton;
    QPointer<QToolButton> m_ocrActionsButton;
    QPointer<QCheckBox> m_restrictionsPrintCheckbox;
    QPointer<QCheckBox> m_restrictionsExportCheckbox;
    QPointer<QCheckBox> m_restrictionsPresentCheckbox;
    QPointer<QCheckBox> m_allowSharingEnabledCheckbox;
    QPointer<controls::HVImageView> m_customIconView;
    QPointer<QLineEdit> m_customIconEmojiField;
    QPointer<QToolButton> m_customIconCharacterPaletteButton;
};

} // namespace inspector
