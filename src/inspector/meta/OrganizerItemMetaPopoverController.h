#pragma once

#include "inspector/InspectorPopoverController.h"
#include "inspector/meta/LabelItem.h"
#include "inspector/meta/TagEditor.h"

#include "controls/SegmentedControl.h"
#include "controls/lists/HVTableView.h"
#include "controls/lists/HVTableViewProtocols.h"
#include "tavlocore/library/TXAsset.h"

#include <QList>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>

#include <memory>
#include <optional>

namespace platform {
class MenuItem;
} // namespace platform

namespace inspector {

// The organizer's Meta popover: the tags of the items selected in the
// organizer (the shared tag editor) and their label, with the project's
// label names and colours. The bar popover, the torn-off panel and the
// shelf each have an instance, which reads its items from the module at
// every refresh and action. Putting tags and labels on items is undone on
// the items' undo manager; the label definitions belong to the project.
class OrganizerItemMetaPopoverController : public InspectorPopoverController,
                                           public TagEditorHost,
                                           public controls::HVTableDataSource,
                                           public controls::HVTableViewDelegate {
    Q_OBJECT
public:
    OrganizerItemMetaPopoverController();
    ~OrganizerItemMetaPopoverController() override;

    void refresh() override;
    void projectClosing() override;
    Q_INVOKABLE void takeMainTabSwitchFrom(QObject* sender);
    Q_INVOKABLE bool validateMenuItem(platform::MenuItem* item);
    // The undoable write of one item's tags; undo writes the old ones the
    // same way, so undo and redo alternate. Nothing when they are equal.
    void setAssetWithTagUUIDs(const tavlocore::TXAssetPointer& asset, const QSet<QString>& uuids);
    // The inspected items (the module's filtered objects).
    tavlocore::TXAssetList assets() const;
    // Whether a text field or view of the popover has the keyboard.
    bool isEditingTextInPopover() const;

    controls::SegmentedControl* mainTabSegments() const { return m_mainTabSegments; }
    QTabWidget* mainTabView() const { return m_mainTabView; }
    TagEditor* tagEditor() const { return m_tagEditor.get(); }

    // The tag editor's host.
    std::shared_ptr<tavlocore::TXProject> tagEditorProject() const override { return project(); }
    int tagEditorItemCount() const override { return int(assets().size()); }
    QSet<QString> tagEditorTagUUIDsOfItem(int index) const override;
    void tagEditorSetTagUUIDsOfItem(int index, const QSet<QString>& uuids) override;
    platform::UndoManager* tagEditorUndoManager() const override { return undoManager(); }

    // --- labels --- (OrganizerItemMetaPopoverLabels.cpp)
    // Fills the list once, then reloads the table unless a text is edited.
    void refreshLabels();
    // "None", then the project's labels 1 … the label count.
    void reloadLabelItems();
    // The label every item carries; -1 when they differ or there is none.
    int selectedLabelIndex() const;
    Q_INVOKABLE void labelDeselectMaybe();
    Q_INVOKABLE void labelHandleDoubleClick(QObject* sender);
    Q_INVOKABLE void takeLabelTextFrom(QObject* sender);
    Q_INVOKABLE void takeLabelColorFrom(QObject* sender);
    Q_INVOKABLE void labelCopyFromGlobals(QObject* sender);
    Q_INVOKABLE void labelCopyToGlobals(QObject* sender);
    std::optional<bool> validateLabelsMenuItem(platform::MenuItem* item);
    int numberOfRowsInTableView(controls::TableView* tableView) override;
    QWidget* tableViewViewForTableColumnRow(controls::TableView* tableView, controls::TableColumn* column,
                                            int row) override;
    bool respondsToTableViewSelectionDidChange() const override { return true; }
    void tableViewSelectionDidChange(controls::TableView* tableView) override;
    const QList<LabelItem>& labelItems() const { return m_labelItems; }
    controls::HVTableView* labelsTableView() const { return m_labelsTableView; }
    QPushButton* labelsActionsButton() const { return m_labelsActionsButton; }
    QMenu* labelsActionsMenu() const { return m_labelsActionsMenu; }
    // --- end of labels ---

protected:
    QWidget* loadView() override;

private:
    // Whether the items and the project's labels take changes.
    bool canChangeProject() const;

    QPointer<controls::SegmentedControl> m_mainTabSegments;
    QPointer<QTabWidget> m_mainTabView;
    std::unique_ptr<TagEditor> m_tagEditor;

    // --- labels members ---
    QWidget* makeLabelsPage();
    QList<LabelItem> m_labelItems;
    QPointer<controls::HVTableView> m_labelsTableView;
    QPointer<QPushButton> m_labelsActionsButton;
    QPointer<QMenu> m_labelsActionsMenu;
    // --- end of labels members ---
};

} // namespace inspector
