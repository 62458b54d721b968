#pragma once

#include "controls/SegmentedControl.h"

#include <QComboBox>
#include <QHash>
#include <QPointer>
#include <QSlider>
#include <QString>
#include <QStringList>
#include <QToolBar>
#include <QToolButton>

#include <vector>

class QActionEvent;
class QMenu;

namespace controls {
class Popover;
} // namespace controls

namespace platform {
class ToolbarItem;
}

namespace project {

class ProjectController;
class ProjectToolbarCustomizationDialog;

// Item identifiers of the project window's toolbar.
inline const QString kToolbarOrganizerItem = QStringLiteral("Organizer");
inline const QString kToolbarAddItem = QStringLiteral("Add");
inline const QString kToolbarInsertItem = QStringLiteral("Insert");
inline const QString kToolbarListItem = QStringLiteral("List");
inline const QString kToolbarMindMapItem = QStringLiteral("MindMap");
inline const QString kToolbarTableItem = QStringLiteral("Table");
inline const QString kToolbarIndexCardItem = QStringLiteral("IndexCard");
inline const QString kToolbarAlbumItem = QStringLiteral("Album");
inline const QString kToolbarPinboardItem = QStringLiteral("Pinboard");
inline const QString kToolbarStackItem = QStringLiteral("Stack");
inline const QString kToolbarKanbanItem = QStringLiteral("Kanban");
inline const QString kToolbarTabloidItem = QStringLiteral("Tabloid");
inline const QString kToolbarMatrixItem = QStringLiteral("Matrix");
inline const QString kToolbarBackwardItem = QStringLiteral("Backward");
// The arrangement items the canvas validates (offered in the palette only).
inline const QString kToolbarBringForwardItem = QStringLiteral("BringForward");
inline const QString kToolbarSendBackwardItem = QStringLiteral("SendBackward");
inline const QString kToolbarBringToFrontItem = QStringLiteral("BringToFront");
inline const QString kToolbarSendToBackItem = QStringLiteral("SendToBack");
inline const QString kToolbarLockItem = QStringLiteral("Lock");
inline const QString kToolbarUnlockItem = QStringLiteral("Unlock");
inline const QString kToolbarGroupItem = QStringLiteral("Group");
inline const QString kToolbarUngroupItem = QStringLiteral("Ungroup");
inline const QString kToolbarFollowItem = QStringLiteral("Follow");
inline const QString kToolbarBundleItem = QStringLiteral("Bundle");
inline const QString kToolbarForwardItem = QStringLiteral("Forward");
// Share menu.
inline const QString kToolbarShareItem = QStringLiteral("Share");
inline const QString kToolbarZoomItem = QStringLiteral("Zoom");
inline const QString kToolbarZoomSliderItem = QStringLiteral("ZoomSlider");
inline const QString kToolbarShelfItem = QStringLiteral("Shelf");
inline const QString kToolbarDrawingToolsItem = QStringLiteral("DrawingTools");
// The Projects button: the projects menu or a gallery.
inline const QString kToolbarProjectsItem = QStringLiteral("Projects");
inline const QString kToolbarFlexibleSpaceItem = QStringLiteral("NSToolbarFlexibleSpaceItem");
inline const QString kToolbarSpaceItem = QStringLiteral("NSToolbarSpaceItem");

// Display modes as a configuration stores them.
enum ToolbarDisplayMode : int {
    kToolbarDisplayModeDefault = 0,
    kToolbarDisplayModeIconAndLabel = 1,
    kToolbarDisplayModeIconOnly = 2,
    kToolbarDisplayModeLabelOnly = 3,
};

// The zoom slider of the toolbar: whole positions, and a double click that
// the zoom action reads as a request for actual size.
class ToolbarZoomSlider : public QSlider {
    Q_OBJECT
public:
    explicit ToolbarZoomSlider(QWidget* parent = nullptr);
    // True while the action of a double click runs.
    bool isHandlingDoubleClick() const { return m_handlingDoubleClick; }

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool m_handlingDoubleClick = false;
};

// The toolbar of a project window: its items by identifier, which of them
// show in which order, the display mode, and the customisation dialog.
// User changes (through the dialog) reach the window controller while it
// is attached as the delegate; changes made in code do not.
class ProjectToolbar : public QToolBar {
    Q_OBJECT
public:
    explicit ProjectToolbar(ProjectController* controller, QWidget* parent = nullptr);
    ~ProjectToolbar() override;

    // Every item the toolbar offers, in the order the dialog lists them, and
    // the set a new window shows.
    static QStringList allowedItemIdentifiers();
    static QStringList defaultItemIdentifiers();
    static bool isSpaceIdentifier(const QString& identifier);
    static int defaultDisplayMode() { return kToolbarDisplayModeIconAndLabel; }

    QStringList itemIdentifiers() const { return m_identifiers; }
    // Unknown identifiers are left out, and a second copy of an item that is
    // not a space.
    void setItemIdentifiers(const QStringList& identifiers);
    // User edits.
    void insertItemWithItemIdentifierAtIndex(const QString& identifier, int index);
    void removeItemAtIndex(int index);

    // The item while it is on the toolbar, else none.
    platform::ToolbarItem* itemWithIdentifier(const QString& identifier) const;
    // Shows the popover below the item's button, or at the pointer inside
    // the window when the item is not shown or the user default "Popover At
    // ToolbarItem" is off.
    static void showPopoverAtItem(controls::Popover* popover, const ProjectToolbar* toolbar,
                                  platform::ToolbarItem* item, QWidget* window);
    // The item whether it shows or not (the dialog's list).
    platform::ToolbarItem* paletteItemWithIdentifier(const QString& identifier) const;

    int displayMode() const { return m_displayMode; }
    void setDisplayMode(int mode);

    bool allowsUserCustomization() const { return m_allowsUserCustomization; }
    void setAllowsUserCustomization(bool allows) { m_allowsUserCustomization = allows; }

    // None detaches it.
    ProjectController* delegate() const;
    void setDelegate(ProjectController* delegate);

    // The views of the items with controls.
    QToolButton* organizerButton() const { return m_organizerButton; }
    QComboBox* zoomPopUp() const { return m_zoomPopUp; }
    ToolbarZoomSlider* zoomSlider() const { return m_zoomSlider; }
    controls::SegmentedControl* shelfControl() const { return m_shelfControl; }
    controls::SegmentedControl* drawingToolsControl() const { return m_drawingToolsControl; }

    // Opens the customisation dialog, or brings it to the front.
    void runCustomizationPalette();
    ProjectToolbarCustomizationDialog* customizationDialog() const;
    QMenu* contextMenu() const { return m_contextMenu; }

    void validateVisibleItems();

signals:
    void displayModeChanged(int mode);

protected:
    void actionEvent(QActionEvent* event) override;

private:
    void makeItems();
    platform::ToolbarItem* makeSpaceItem(const QString& identifier);
    void rebuild();
    void showItemLabels();

    ProjectController* m_controller = nullptr;
    QPointer<ProjectController> m_delegate;
    QHash<QString, platform::ToolbarItem*> m_items;
    // One space item per place it takes; owned by the toolbar.
    std::vector<platform::ToolbarItem*> m_spaceItems;
    QStringList m_identifiers;
    int m_displayMode = defaultDisplayMode();
    bool m_allowsUserCustomization = false;
    QPointer<QToolButton> m_organizerButton;
    QPointer<QComboBox> m_zoomPopUp;
    QPointer<ToolbarZoomSlider> m_zoomSlider;
    QPointer<controls::SegmentedControl> m_shelfControl;
    QPointer<controls::SegmentedControl> m_drawingToolsControl;
    QPointer<ProjectToolbarCustomizationDialog> m_customizationDialog;
    QMenu* m_contextMenu = nullptr;
};

} // namespace project
