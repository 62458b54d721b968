#pragma once

#include <QDialog>
#include <QPointer>

class QComboBox;
class QListWidget;
class QPushButton;

namespace project {

class ProjectToolbar;

// The toolbar's customisation sheet: which items show and in which order,
// the display mode, and the default set back. Every change applies to the
// toolbar at once, as the user's own edit.
class ProjectToolbarCustomizationDialog : public QDialog {
    Q_OBJECT
public:
    explicit ProjectToolbarCustomizationDialog(ProjectToolbar* toolbar);

    QListWidget* availableItemsList() const { return m_available; }
    QListWidget* toolbarItemsList() const { return m_shown; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* removeButton() const { return m_remove; }
    QPushButton* moveUpButton() const { return m_moveUp; }
    QPushButton* moveDownButton() const { return m_moveDown; }
    QPushButton* restoreDefaultSetButton() const { return m_restore; }
    QComboBox* displayModeChooser() const { return m_displayMode; }

    // Shows what the toolbar holds now.
    void reload();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addSelectedItem();
    void removeSelectedItem();
    void moveSelectedItem(int offset);
    void restoreDefaultSet();
    void refreshButtons();

    QPointer<ProjectToolbar> m_toolbar;
    QListWidget* m_available = nullptr;
    QListWidget* m_shown = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_moveUp = nullptr;
    QPushButton* m_moveDown = nullptr;
    QPushButton* m_restore = nullptr;
    QComboBox* m_displayMode = nullptr;
};

} // namespace project
