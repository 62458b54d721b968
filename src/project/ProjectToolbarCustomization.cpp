/*
 * Builds the dialog in which a user picks and orders toolbar items, and applies each step to the
 * toolbar immediately. The toolbar holds the only real state: an edit changes it first, then
 * reload fills both lists from it again, and the buttons follow the current rows. A row's position
 * in the right list equals its index on the toolbar, which the edits rely on. Since nothing is
 * held back, closing the dialog has nothing to apply.
 */
#include "project/ProjectToolbarCustomization.h"

#include "platform/Localization.h"
#include "platform/ToolbarItem.h"
#include "project/ProjectToolbar.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace project {

namespace {

// Rows carry the item identifier under this role, because their text is localized and cannot
// identify an item.
constexpr int kIdentifierRole = Qt::UserRole;

// Gives an empty string when no row is current, which addSelectedItem takes as nothing to add.
QString identifierOf(const QListWidgetItem* row)
{
    return row ? row->data(kIdentifierRole).toString() : QString();
}

} // namespace

ProjectToolbarCustomizationDialog::ProjectToolbarCustomizationDialog(ProjectToolbar* toolbar)
    : QDialog(toolbar ? toolbar->window() : nullptr)
    , m_toolbar(toolbar)
{
    setObjectName(QStringLiteral("ToolbarCustomization"));
    setWindowTitle(platform::localizedString("Customize Toolbar"));
    // Blocks input to the toolbar's own window only; other project windows stay usable.
    setWindowModality(Qt::WindowModal);

    m_available = new QListWidget;
    m_available->setObjectName(QStringLiteral("AvailableItems"));
    m_shown = new QListWidget;
    m_shown->setObjectName(QStringLiteral("ToolbarItems"));
    for (QListWidget* list : {m_available, m_shown})
        list->setIconSize(QSize(24, 24));

    m_add = new QPushButton(platform::localizedString("Add"));
    m_remove = new QPushButton(platform::localizedString("Remove"));
    m_moveUp = new QPushButton(platform::localizedString("Move Up"));
    m_moveDown = new QPushButton(platform::localizedString("Move Down"));
    m_restore = new QPushButton(platform::localizedString("Restore Default Set"));
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton* button : {m_add, m_remove, m_moveUp, m_moveDown})
        moves->addWidget(button);
    moves->addStretch();

    // Each entry carries its mode as data, so the position in the box does not matter when a mode
    // is read or looked up.
    m_displayMode = new QComboBox;
    m_displayMode->addItem(platform::localizedString("Icon and Text"), kToolbarDisplayModeIconAndLabel);
    m_displayMode->addItem(platform::localizedString("Icon Only"), kToolbarDisplayModeIconOnly);
    m_displayMode->addItem(platform::localizedString("Text Only"), kToolbarDisplayModeLabelOnly);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(platform::localizedString("Available items:")), 0, 0);
    grid->addWidget(new QLabel(platform::localizedString("Toolbar items:")), 0, 2);
    grid->addWidget(m_available, 1, 0);
    grid->addLayout(moves, 1, 1);
    grid->addWidget(m_shown, 1, 2);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(platform::localizedString("Show:")));
    bottom->addWidget(m_displayMode);
    bottom->addStretch();
    bottom->addWidget(m_restore);
    auto* done = new QDialogButtonBox;
    done->addButton(platform::localizedString("Done"), QDialogButtonBox::AcceptRole);
    bottom->addWidget(done);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(bottom);

    connect(m_add, &QPushButton::clicked, this, &ProjectToolbarCustomizationDialog::addSelectedItem);
    connect(m_available, &QListWidget::itemDoubleClicked, this, &ProjectToolbarCustomizationDialog::addSelectedItem);
    connect(m_remove, &QPushButton::clicked, this, &ProjectToolbarCustomizationDialog::removeSelectedItem);
    connect(m_shown, &QListWidget::itemDoubleClicked, this, &ProjectToolbarCustomizationDialog::removeSelectedItem);
    // The offset is counted in rows: -1 is one place up, 1 is one place down.
    connect(m_moveUp, &QPushButton::clicked, this, [this] { moveSelectedItem(-1); });
    connect(m_moveDown, &QPushButton::clicked, this, [this] { moveSelectedItem(1); });
    connect(m_restore, &QPushButton::clicked, this, &ProjectToolbarCustomizationDialog::restoreDefaultSet);
    // activated is emitted for a choice by the user and not for setCurrentIndex, so reload can set
    // the box without writing the mode back to the toolbar.
    connect(m_displayMode, &QComboBox::activated, this, [this](int index) {
        if (m_toolbar)
            m_toolbar->setDisplayMode(m_displayMode->itemData(index).toInt());
    });
    connect(done, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // Both lists affect the buttons, so either one changing its current row updates them.
    for (QListWidget* list : {m_available, m_shown})
        connect(list, &QListWidget::currentRowChanged, this, &ProjectToolbarCustomizationDialog::refreshButtons);
    reload();
}

// The toolbar may have changed while the dialog was closed, so the lists are filled again each
// time it is shown.
void ProjectToolbarCustomizationDialog::showEvent(QShowEvent* event)
{
    reload();
    QDialog::showEvent(event);
}

// Rebuilds both lists from the toolbar and puts the current rows back by position, not by item.
// Callers that want a particular row current set it after this call.
void ProjectToolbarCustomizationDialog::reload()
{
    if (!m_toolbar)
        return;
    // Both rows must be read before the lists are cleared, since clearing loses them.
    const int availableRow = m_available->currentRow();
    const int shownRow = m_shown->currentRow();
    const QStringList shown = m_toolbar->itemIdentifiers();
    const auto addRow = [this](QListWidget* list, const QString& identifier) {
        auto* row = new QListWidgetItem(list);
        row->setData(kIdentifierRole, identifier);
        // The toolbar has palette items only for real items; a space gives none here and is named
        // from its identifier.
        if (platform::ToolbarItem* item = m_toolbar->paletteItemWithIdentifier(identifier)) {
            row->setText(item->paletteLabel());
            row->setIcon(item->icon());
        } else {
            row->setText(identifier == kToolbarFlexibleSpaceItem ? platform::localizedString("Flexible Space")
                                                                 : platform::localizedString("Space"));
        }
    };
    m_available->clear();
    // An ordinary item disappears from the left list once it is on the toolbar, as it can be there
    // only once. Spaces stay listed because they can be used repeatedly.
    for (const QString& identifier : ProjectToolbar::allowedItemIdentifiers())
        if (ProjectToolbar::isSpaceIdentifier(identifier) || !shown.contains(identifier))
            addRow(m_available, identifier);
    m_shown->clear();
    for (const QString& identifier : shown)
        addRow(m_shown, identifier);
    // After the last of five rows is removed, row 4 becomes min(4, 3) = 3. An empty list gives -1,
    // which means no current row, and a list that had none keeps none.
    m_available->setCurrentRow(std::min(availableRow, m_available->count() - 1));
    m_shown->setCurrentRow(std::min(shownRow, m_shown->count() - 1));
    const int mode = m_displayMode->findData(m_toolbar->displayMode());
    // A mode without an entry, such as the default mode 0, is shown as the first entry; the
    // toolbar's own mode is not changed.
    m_displayMode->setCurrentIndex(mode >= 0 ? mode : 0);
    refreshButtons();
}

// Of three rows, row 0 cannot move up and row 2 cannot move down, because 2 + 1 is not below 3.
// Without a current row only adding can be possible.
void ProjectToolbarCustomizationDialog::refreshButtons()
{
    const int shownRow = m_shown->currentRow();
    m_add->setEnabled(m_available->currentRow() >= 0);
    m_remove->setEnabled(shownRow >= 0);
    m_moveUp->setEnabled(shownRow > 0);
    m_moveDown->setEnabled(shownRow >= 0 && shownRow + 1 < m_shown->count());
}

void ProjectToolbarCustomizationDialog::addSelectedItem()
{
    const QString identifier = identifierOf(m_available->currentItem());
    if (!m_toolbar || identifier.isEmpty())
        return;
    // After the chosen toolbar item, else at the end.
    const int selected = m_shown->currentRow();
    // With row 2 current the new item goes to index 3; with no current row it goes to the end.
    const int index = selected >= 0 ? selected + 1 : int(m_toolbar->itemIdentifiers().size());
    m_toolbar->insertItemWithItemIdentifierAtIndex(identifier, index);
    reload();
    // reload has put back the old row, so the new item is made current here. Items added one after
    // another therefore line up in the order they were chosen.
    m_shown->setCurrentRow(index);
}

void ProjectToolbarCustomizationDialog::removeSelectedItem()
{
    const int row = m_shown->currentRow();
    if (!m_toolbar || row < 0)
        return;
    m_toolbar->removeItemAtIndex(row);
    // The row number is kept, so the item that followed becomes current and pressing Remove again
    // goes on from there.
    reload();
}

// A move is a removal and an insertion at the target. The target needs no correction for the
// removed item: moving B down in A, B, C, D gives A, C, D, and inserting at 2 gives A, C, B, D.
void ProjectToolbarCustomizationDialog::moveSelectedItem(int offset)
{
    const int row = m_shown->currentRow();
    const int target = row + offset;
    if (!m_toolbar || row < 0 || target < 0 || target >= m_shown->count())
        return;
    // The identifier has to be read before the removal, after which the row belongs to another
    // item.
    const QString identifier = m_toolbar->itemIdentifiers().value(row);
    m_toolbar->removeItemAtIndex(row);
    m_toolbar->insertItemWithItemIdentifierAtIndex(identifier, target);
    reload();
    m_shown->setCurrentRow(target);
}

// Goes through the same editing methods as single steps, so the toolbar treats the reset as user
// edits too.
void ProjectToolbarCustomizationDialog::restoreDefaultSet()
{
    if (!m_toolbar)
        return;
    // Removes from the end, so the indexes still to come are not shifted by the removals.
    for (int index = int(m_toolbar->itemIdentifiers().size()) - 1; index >= 0; --index)
        m_toolbar->removeItemAtIndex(index);
    const QStringList defaults = ProjectToolbar::defaultItemIdentifiers();
    // Inserting in ascending order at the item's own index rebuilds the default order on the
    // emptied toolbar.
    for (int index = 0; index < defaults.size(); ++index)
        m_toolbar->insertItemWithItemIdentifierAtIndex(defaults.at(index), index);
    m_toolbar->setDisplayMode(ProjectToolbar::defaultDisplayMode());
    reload();
}

} // namespace project
