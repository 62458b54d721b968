/*
 * Keeps the toolbar's organizer button in step with what the window shows and answers clicks on
 * it. A refresh chooses the icon, tool tip, checked state and action name from the current
 * visibility, then rebuilds the button's menu from nothing. The action name decides where a click
 * goes: straight to the masters toggle while masters are showing, otherwise to
 * toolbarToggleOrganizer, which picks a toggle by the modifier keys. The button is only as current
 * as its last refresh.
 */
#include "project/ProjectController.h"

#include "controls/text/CurrentEvent.h"
#include "organizer/OrganizerController.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/ToolbarItem.h"
#include "project/ProjectToolbar.h"
#include "project/ProjectToolbarImages.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

namespace project {

namespace {

// The highlighted form of the organizer menu's own images.
const QColor kMenuHighlightColor = QColor::fromRgbF(0.8f, 0.8f, 0.8f, 1.0f);

// The sidebar symbol with the pop-down arrow on its right, centred on it.
QIcon organizerDropdownImage()
{
    // An icon may return a smaller pixmap than asked for, so the layout below measures the pixmaps
    // it got instead of assuming 48 and 20.
    const QPixmap symbol = toolbarImageNamed(QStringLiteral("sidebar.leading")).pixmap(48, 48);
    const QPixmap arrow = toolbarImageNamed(QStringLiteral("NSTokenPopDownArrow")).pixmap(20, 20);
    QPixmap composed(symbol.width() + arrow.width(), symbol.height());
    // A new pixmap's contents are undefined; without this fill, stray pixels could show above and
    // below the arrow.
    composed.fill(Qt::transparent);
    QPainter painter(&composed);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawPixmap(0, 0, symbol);
    // With a symbol 48 high and an arrow 20 high, the arrow's top is at 24 - 10 = 14.
    painter.drawPixmap(symbol.width(), symbol.height() / 2 - arrow.height() / 2, arrow);
    // Painting has to end before the icon takes its copy of the pixmap.
    painter.end();
    return QIcon(composed);
}

} // namespace

void ProjectController::refreshOrganizerToolbarButton()
{
    // m_toolbar is dereferenced only once the item has been found; without an item or a button
    // there is nothing to refresh.
    platform::ToolbarItem* item = toolbarItemWithIdentifier(kToolbarOrganizerItem);
    QToolButton* button = item ? m_toolbar->organizerButton() : nullptr;
    if (!button)
        return;
    // Visible masters take precedence: the organizer's own state is not consulted in this branch.
    if (isMastersVisible()) {
        button->setIcon(toolbarImageNamed(QStringLiteral("dot.radiowaves.left.and.right")));
        item->setAction(QStringLiteral("toggleMasters:"));
        button->setToolTip(platform::localizedString("Hide masters"));
        button->setChecked(true);
    } else {
        // Composed on first use and kept, so later refreshes reuse the same icon.
        if (m_organizerDropdownSidebarImage.isNull())
            m_organizerDropdownSidebarImage = organizerDropdownImage();
        button->setIcon(m_organizerDropdownSidebarImage);
        item->setAction(QStringLiteral("toolbarToggleOrganizer:"));
        button->setToolTip(QStringList{platform::localizedString("Click icon to toggle sidebar"),
                                       platform::localizedString("Click and hold for menu"),
                                       platform::localizedString("Option-click to toggle sections"),
                                       platform::localizedString("Shift-click to toggle masters")}
                               .join(QLatin1Char('\n')));
        button->setChecked(isOrganizerVisible());
    }
    // The height is fixed at 24 and the width follows the icon's proportions. A composed image of
    // 68 by 48 fits into 68 by 24 as 34 by 24, so the width becomes 34.
    button->setIconSize(QSize(button->icon().actualSize(QSize(68, 24)).width(), 24));

    QMenu* menu = button->menu();
    // The menu object stays and only its entries are replaced; without clearing, each refresh
    // would add them all again.
    menu->clear();
    QFont font = QApplication::font(menu);
    font.setPointSize(14);
    menu->setFont(font);
    // Titles are passed unlocalized and looked up here, so callers give the key and not the
    // translated text.
    const auto add = [menu](const char* title, const char* action, QObject* target, const QIcon& image) {
        platform::addItemWithTitleActionTarget(menu, platform::localizedString(title), QString::fromLatin1(action),
                                               target)
            ->setIcon(image);
    };
    const auto image = [](const char* name) { return toolbarImageNamed(QString::fromLatin1(name)); };
    const auto highlighted = [&image](const char* name) {
        return imageWithHighlightedColor(image(name), kMenuHighlightColor);
    };
    add("Show Organizer", "toggleOrganizer:", this, image("ToolbarOrganizerTemplate"));
    add("Show Sections", "toggleSections:", this, highlighted("OrganizerSectionTemplate"));
    add("Show Filter", "toggleFilter:", this, image("magnifyingglass"));
    add("Show Masters", "toggleMasters:", this, image("dot.radiowaves.left.and.right"));
    platform::addSeparatorItem(menu);
    add("Show Journal", "toggleJournal:", m_organizerController, highlighted("OrganizerJournalTemplate"));
    add("Show Archive", "toggleArchive:", m_organizerController, highlighted("OrganizerArchiveTemplate"));
    add("Show Trash", "toggleTrash:", m_organizerController, image("OrganizerTrashTemplate"));
    platform::addSeparatorItem(menu);
    menu->addSection(platform::localizedString("Sections"));
    // The organizer lists its sections itself, the Journal left out.
    if (m_project && m_organizerController) {
        // The tree is held by `sections` until the end of this statement; the call gets a bare
        // pointer to it.
        if (const auto sections = m_organizerController->sectionAssetsAsTreeUnderSection(nullptr))
            m_organizerController->fillSectionHierarchyMenu(menu, m_organizerController,
                                                            QStringLiteral("takeSelectedSectionAssetUUIDFrom:"),
                                                            sections.get(), 0);
    }
}

void ProjectController::toolbarToggleOrganizer(QObject* sender)
{
    const Qt::KeyboardModifiers modifiers = controls::currentEventModifiers();
    // The comparison is exact, so Option and Shift held together match neither branch and toggle
    // the organizer like a plain click.
    if (modifiers == Qt::AltModifier) {
        if (m_organizerController)
            m_organizerController->toggleSections(sender);
    } else if (modifiers == Qt::ShiftModifier) {
        toggleMasters(sender);
    } else {
        toggleOrganizer(sender);
    }
}

} // namespace project
