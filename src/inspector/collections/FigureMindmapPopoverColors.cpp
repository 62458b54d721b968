/*
 * Builds and runs the Colors page of the mind map popover. makeColorsPage creates the widgets and
 * keeps them in m_colors, setupColorControls fills and watches them, and refreshColorControls sets
 * their state from the module's filtered items and collections. The copy and inherit actions work
 * on each filtered item, while a swatch or a palette base color becomes a list of colors that
 * spreadColorsFromTarget lays over the siblings of one target figure. Menu items are answered by
 * validateColorMenuItem, which reports apart whether the item was one of its own. As the controls
 * exist only once the view is made, most methods first test m_colors.
 */
#include "inspector/collections/FigureMindmapPopoverColors.h"

#include "inspector/FigureShapePopoverSupport.h"
#include "inspector/collections/FigureCollectionInspectorController.h"

#include "controls/colour/HVColorWell.h"
#include "hvcore/ColorConversions.h"
#include "hvcore/ColorStrings.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/NotificationCenter.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/swatches/TXColorSwatchManager.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace inspector {

namespace {

// A pull-down menu item's title stands in for it, as the button's text.
constexpr int kSwatchesTitleTag = -1;

// What the page needs to know about the selected items, gathered in one pass by colorFlagsOf. The
// defaults are also the answer for an empty selection: nothing inherits and no root is selected.
struct ColorFlags {
    // Counts the items as given, including those that are null or in no collection, although these
    // add nothing to the other flags.
    int count = 0;
    bool rootSelected = false;
    // A root with children does not set this, so a selected title alone leaves the copy button
    // disabled.
    bool nonRootItemWithChildren = false;
    bool childrenInherit = false;
    bool inheritsFromParent = false;
};

// The first item's value; one that differs makes it mixed, shown as off.
ColorFlags colorFlagsOf(const tavlocore::TXFigureList& items)
{
    // The two inherit flags hold the first item's value during the loop, and a mixed one is only
    // turned off after it. With childrenInherit true, false, true the flag stays true while the
    // items are compared, the second item marks it mixed, and the result is false. Clearing it
    // inside the loop would make later items compare against the wrong value.
    ColorFlags flags;
    flags.count = int(items.size());
    bool childrenInheritMixed = false;
    bool inheritsMixed = false;
    bool first = true;
    for (const auto& item : items) {
        const auto collection = item ? item->containingCollection() : nullptr;
        if (!collection)
            continue;
        const bool root = collection->isRootFigure(item);
        flags.rootSelected = flags.rootSelected || root;
        if (!root && collection->hasChildrenInTree(item))
            flags.nonRootItemWithChildren = true;
        const bool childrenInherit = collection->childrenOfFigureInheritParentColors(item);
        const bool inherits = collection->figureInheritsColorsFromParent(item);
        // Cleared only by an item that has a collection, so a null item at the front of the list
        // does not count as the first value.
        if (first) {
            flags.childrenInherit = childrenInherit;
            flags.inheritsFromParent = inherits;
            first = false;
        } else {
            childrenInheritMixed = childrenInheritMixed || childrenInherit != flags.childrenInherit;
            inheritsMixed = inheritsMixed || inherits != flags.inheritsFromParent;
        }
    }
    if (childrenInheritMixed)
        flags.childrenInherit = false;
    if (inheritsMixed)
        flags.inheritsFromParent = false;
    return flags;
}

// False as well for a collection without a root figure, so callers need no test of their own for
// an empty map.
bool rootHasChildren(const tavlocore::TXCollectionFigure& collection)
{
    const auto root = collection.rootFigure();
    return root && collection.hasChildrenInTree(root);
}

// Null when there is no root or it has no children. The figure stands for the whole first level,
// since colors are spread over the siblings of the figure that is passed on.
std::shared_ptr<tavlocore::TXBaseFigure> firstChildOfRoot(const tavlocore::TXCollectionFigure& collection)
{
    if (!rootHasChildren(collection))
        return nullptr;
    const tavlocore::TXFigureList children = collection.childrenOfFigure(collection.rootFigure());
    return children.empty() ? nullptr : children.front();
}

// The inherit actions can be sent by a button or by a menu item, which hold their state
// differently. A sender that is neither, or null, reads as off.
bool senderIsOn(QObject* sender)
{
    if (auto* button = qobject_cast<QAbstractButton*>(sender))
        return button->isChecked();
    if (auto* item = qobject_cast<platform::MenuItem*>(sender))
        return item->state() == platform::ControlStateValueOn;
    return false;
}

// The boxes are held in QPointers that turn null when Qt deletes the widget, hence the test.
void setQuietly(QCheckBox* box, bool on)
{
    if (box)
        figurepopover::setCheckState(box, false, on);
}

} // namespace

// Uses the manager given to setColorSwatchManager if there is one, otherwise the shared one. Ask
// here each time instead of keeping the reference, because the manager can be replaced.
tavlocore::TXColorSwatchManager& FigureMindmapPopoverController::colorSwatchManager() const
{
    return m_colors && m_colors->manager ? *m_colors->manager
                                         : tavlocore::TXColorSwatchManager::colorSwatchManager();
}

// Chosen apart from the manager: giving only one of the two leaves the other at its shared
// instance.
const tavlocore::TXRepositoryManager& FigureMindmapPopoverController::colorSwatchRepositories() const
{
    return m_colors && m_colors->repositories ? *m_colors->repositories
                                              : tavlocore::TXRepositoryManager::repositoryManager();
}

// Both pointers are kept without taking ownership, so the objects must live until they are
// replaced. Null returns to the shared instance.
void FigureMindmapPopoverController::setColorSwatchManager(tavlocore::TXColorSwatchManager* manager,
                                                           const tavlocore::TXRepositoryManager* repositories)
{
    // Forces the view to load, since m_colors is first created by makeColorsPage. Without this, a
    // call before the popover was shown would be dropped by the test below.
    view();
    if (!m_colors)
        return;
    m_colors->manager = manager;
    m_colors->repositories = repositories;
    // The menu still lists the swatches of the former manager at this point, so it is filled anew.
    fillColorSwatches();
}

// Called from loadView, before setupColorControls, which does nothing without m_colors. The
// widgets belong to their Qt parents and m_colors only watches them. Actions are connected by
// name, so each string has to match an action that this controller answers.
QWidget* FigureMindmapPopoverController::makeColorsPage(QWidget* parent)
{
    // An existing m_colors is kept, and with it the manager and repositories already set there.
    if (!m_colors)
        m_colors = std::make_shared<ColorControls>();
    ColorControls& c = *m_colors;
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("colorsPage"));
    c.page = page;
    auto* layout = new QVBoxLayout(page);

    c.copyFigureColorsToChildrenButton =
        new QPushButton(platform::localizedString("Copy Colors to Children"), page);
    c.copyFigureColorsToChildrenButton->setObjectName(QStringLiteral("copyFigureColorsToChildrenButton"));
    figurepopover::connectAction(c.copyFigureColorsToChildrenButton, this, "copyFigureColorsToChildren:");
    layout->addWidget(c.copyFigureColorsToChildrenButton, 0, Qt::AlignLeft);

    c.childrenInheritColorsCheckbox = new QCheckBox(platform::localizedString("Children inherit colors"), page);
    c.childrenInheritColorsCheckbox->setObjectName(QStringLiteral("childrenInheritColorsCheckbox"));
    figurepopover::connectAction(c.childrenInheritColorsCheckbox, this, "takeChildrenInheritColors:");
    layout->addWidget(c.childrenInheritColorsCheckbox);

    c.inheritColorsFromParentCheckbox =
        new QCheckBox(platform::localizedString("Inherit colors from parent"), page);
    c.inheritColorsFromParentCheckbox->setObjectName(QStringLiteral("inheritColorsFromParentCheckbox"));
    figurepopover::connectAction(c.inheritColorsFromParentCheckbox, this, "takeInheritColorsFromParent:");
    layout->addWidget(c.inheritColorsFromParentCheckbox);

    auto* swatchRow = new QHBoxLayout;
    swatchRow->addWidget(figurepopover::makeRowLabel(page, "Swatches:"));
    c.colorSwatchesPopUp = new QToolButton(page);
    c.colorSwatchesPopUp->setObjectName(QStringLiteral("colorSwatchesPopUp"));
    // A click anywhere on the button opens the menu, as the button has no action of its own.
    c.colorSwatchesPopUp->setPopupMode(QToolButton::InstantPopup);
    c.colorSwatchesPopUp->setToolButtonStyle(Qt::ToolButtonTextOnly);
    c.colorSwatchesPopUp->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    c.colorSwatchesMenu = new QMenu(c.colorSwatchesPopUp);
    c.colorSwatchesMenu->setObjectName(QStringLiteral("colorSwatchesMenu"));
    c.colorSwatchesPopUp->setMenu(c.colorSwatchesMenu);
    swatchRow->addWidget(c.colorSwatchesPopUp, 1);
    c.colorSwatchesActionButton = new QPushButton(QStringLiteral("\u2026"), page);
    c.colorSwatchesActionButton->setObjectName(QStringLiteral("colorSwatchesActionButton"));
    c.colorSwatchesActionButton->setToolTip(platform::localizedString("Color Swatch Actions"));
    // Keeps the button nearly square: with a height hint of 24 it becomes 32 wide, whatever width
    // the style would give a text button.
    c.colorSwatchesActionButton->setFixedWidth(c.colorSwatchesActionButton->sizeHint().height() + 8);
    figurepopover::connectAction(c.colorSwatchesActionButton, this, "showColorSwatchesActionMenu:");
    swatchRow->addWidget(c.colorSwatchesActionButton);
    layout->addLayout(swatchRow);

    c.colorSwatchesActionMenu = new QMenu(c.colorSwatchesActionButton);
    c.colorSwatchesActionMenu->setObjectName(QStringLiteral("colorSwatchesActionMenu"));
    platform::addItemWithTitleActionTarget(c.colorSwatchesActionMenu,
                                           platform::localizedString("Import Color Swatch..."),
                                           QStringLiteral("importColorSwatch:"), this);
    platform::MenuItem* remove = platform::addItemWithTitleActionTarget(
        c.colorSwatchesActionMenu, platform::localizedString("Remove Color Swatch"),
        QStringLiteral("removeColorSwatch:"), this);
    // Left empty here. validateColorMenuItem fills it with the personal swatches whenever the item
    // above it is validated.
    auto* removeMenu = new QMenu(c.colorSwatchesActionMenu);
    removeMenu->setObjectName(QStringLiteral("removeColorSwatchMenu"));
    remove->setSubmenu(removeMenu);
    platform::addSeparatorItem(c.colorSwatchesActionMenu);
    platform::addItemWithTitleActionTarget(c.colorSwatchesActionMenu,
                                           platform::localizedString("Browse Color Palettes..."),
                                           QStringLiteral("browseToCOLOURlovers:"), this);
    platform::addItemWithTitleActionTarget(c.colorSwatchesActionMenu,
                                           platform::localizedString("Browse Color Themes..."),
                                           QStringLiteral("browseToKuler:"), this);

    auto* paletteRow = new QHBoxLayout;
    paletteRow->addWidget(figurepopover::makeRowLabel(page, "Palette:"));
    c.paletteColorWell = figurepopover::makeColorWell(page, "paletteColorWell", "Base color of the palette");
    // A clear color means that no base color is chosen, so the well has to accept one.
    c.paletteColorWell->setAllowClearColor(true);
    figurepopover::connectAction(c.paletteColorWell, this, "takePaletteColorFrom:");
    paletteRow->addWidget(c.paletteColorWell);
    c.paletteClearButton = new QPushButton(platform::localizedString("Clear"), page);
    c.paletteClearButton->setObjectName(QStringLiteral("paletteClearButton"));
    figurepopover::connectAction(c.paletteClearButton, this, "clearColorPaletteColor:");
    paletteRow->addWidget(c.paletteClearButton);
    c.paletteSaveButton = new QPushButton(platform::localizedString("Save..."), page);
    c.paletteSaveButton->setObjectName(QStringLiteral("paletteSaveButton"));
    figurepopover::connectAction(c.paletteSaveButton, this, "saveColorPalette:");
    paletteRow->addWidget(c.paletteSaveButton);
    paletteRow->addStretch();
    layout->addLayout(paletteRow);
    layout->addStretch();
    return page;
}

// Runs once the page has been built; loadView calls it after adding the tabs.
void FigureMindmapPopoverController::setupColorControls()
{
    if (!m_colors)
        return;
    fillColorSwatches();
    // Swatches can change outside this popover, so the menu is rebuilt at each such notification
    // instead of only once.
    platform::NotificationCenter::defaultCenter().addObserver(
        this, tavlocore::kTXColorSwatchManagerModified, nullptr,
        [this](const platform::Notification&) { fillColorSwatches(); });
    // The well starts clear, that is without a base color, and the call that follows therefore
    // leaves the Save button disabled.
    if (m_colors->paletteColorWell)
        m_colors->paletteColorWell->setColor(QColor(Qt::transparent));
    updatePaletteSaveButtonState();
    // The view is the popover's once loadView has handed it over.
    QTimer::singleShot(0, this, [this] { installColorDropTarget(); });
}

// Called at the end of refreshCollectionItems. It only shows state and never changes a figure.
void FigureMindmapPopoverController::refreshColorControls()
{
    if (!m_colors)
        return;
    // Runs at each refresh as well as once after setup, so it has to bear being called again.
    installColorDropTarget();
    ColorControls& c = *m_colors;
    FigureCollectionInspectorController* module = collectionInspectorModuleOf(this);
    // A missing module or list becomes an empty list, which leads to disabled controls through the
    // same path as an empty selection.
    const tavlocore::TXFigureList items =
        module && module->filteredCollectionItems() ? *module->filteredCollectionItems() : tavlocore::TXFigureList{};
    const CollectionFigureList collections =
        module && module->filteredCollections() ? *module->filteredCollections() : CollectionFigureList{};
    const ColorFlags flags = colorFlagsOf(items);

    if (c.copyFigureColorsToChildrenButton)
        c.copyFigureColorsToChildrenButton->setEnabled(flags.nonRootItemWithChildren);
    if (c.childrenInheritColorsCheckbox) {
        c.childrenInheritColorsCheckbox->setEnabled(flags.count >= 1);
        setQuietly(c.childrenInheritColorsCheckbox, flags.childrenInherit);
    }
    if (c.inheritColorsFromParentCheckbox) {
        // A root has no parent to inherit from, so one selected root is enough to disable the box
        // for the whole selection.
        c.inheritColorsFromParentCheckbox->setEnabled(flags.count >= 1 && !flags.rootSelected);
        setQuietly(c.inheritColorsFromParentCheckbox, flags.inheritsFromParent);
    }
    // Swatches need a single place to go. One item that is not a root has its own level; a lone
    // root, or one collection with no item selected, needs at least one main branch to color. Two
    // or more items leave the controls off.
    bool swatches = false;
    if (flags.count == 1 && !flags.rootSelected) {
        swatches = true;
    } else if (flags.count == 1) {
        // The front item cannot be null here: rootSelected is set only by an item that has a
        // collection, and there is just this one.
        const auto collection = items.front()->containingCollection();
        swatches = collection && rootHasChildren(*collection);
    } else if (flags.count == 0 && collections.size() == 1) {
        swatches = collections.front() && rootHasChildren(*collections.front());
    }
    if (c.colorSwatchesPopUp)
        c.colorSwatchesPopUp->setEnabled(swatches);
    if (c.colorSwatchesActionButton)
        c.colorSwatchesActionButton->setEnabled(swatches);
    updatePaletteSaveButtonState();
}

// Finds the figure whose siblings get the colors of a swatch or palette. Null means that there is
// nothing to color, and spreadColorsFromTarget then leaves the map alone.
std::shared_ptr<tavlocore::TXBaseFigure> FigureMindmapPopoverController::targetFigureForColorSpreading() const
{
    FigureCollectionInspectorController* module = collectionInspectorModuleOf(this);
    if (!module)
        return nullptr;
    const tavlocore::TXFigureList items =
        module->filteredCollectionItems() ? *module->filteredCollectionItems() : tavlocore::TXFigureList{};
    const CollectionFigureList collections =
        module->filteredCollections() ? *module->filteredCollections() : CollectionFigureList{};
    // Several items may lie on different levels, so no single row of siblings could be chosen.
    if (items.size() > 1)
        return nullptr;
    std::shared_ptr<tavlocore::TXBaseFigure> target;
    if (items.size() == 1) {
        target = items.front();
        const auto collection = target ? target->containingCollection() : nullptr;
        if (!collection)
            target = nullptr;
        // A title alone has no level to colour: its main branches stand in.
        else if (collection->isRootFigure(target))
            target = firstChildOfRoot(*collection);
    }
    if (collections.size() == 1 && collections.front()) {
        if (auto first = firstChildOfRoot(*collections.front()))
            target = first;
    }
    return target;
}

// Makes eight colors by turning the hue in steps of 45 degrees while lightness, chroma and alpha
// stay those of the base. The first entry has the base hue. A hue of 300 gives 300, 345, 30, 75,
// 120, 165, 210 and 255. A gray has almost no chroma, so its eight entries look alike. An invalid
// or clear color, or one that cannot be converted, gives no palette at all.
std::optional<QList<QColor>> FigureMindmapPopoverController::paletteColorsForBaseColor(const QColor& color)
{
    if (!color.isValid() || hvcore::isClearColor(color))
        return std::nullopt;
    double lightness = 0, chroma = 0, hue = 0, alpha = 1.0;
    if (!hvcore::getOKLCHLightnessChromaHueDegreesAlpha(color, &lightness, &chroma, &hue, &alpha))
        return std::nullopt;
    QList<QColor> palette;
    for (int index = 0; index < 8; ++index) {
        // fmod keeps the sign of its first argument, so a negative hue needs the correction below:
        // -50 at index 1 gives -5, which becomes 355.
        double shifted = std::fmod(hue + 45.0 * index, 360.0);
        if (shifted < 0)
            shifted += 360.0;
        palette.append(hvcore::colorWithOKLCHLightnessChromaHueDegreesAlpha(lightness, chroma, shifted, alpha));
    }
    return palette;
}

// Saving needs a color that is valid and not clear, the same first condition that
// paletteColorsForBaseColor sets. A missing well reads as an invalid color and disables the
// button. Call this after each change of the well's color.
void FigureMindmapPopoverController::updatePaletteSaveButtonState()
{
    if (!m_colors || !m_colors->paletteSaveButton)
        return;
    const QColor color = m_colors->paletteColorWell ? m_colors->paletteColorWell->color() : QColor();
    m_colors->paletteSaveButton->setEnabled(color.isValid() && !hvcore::isClearColor(color));
}

// The common last step of swatches and palettes. The undo action is named only after the colors
// were spread, so a call without a target does not rename whatever was done before.
void FigureMindmapPopoverController::spreadColorsFromTarget(const QList<QColor>& colors)
{
    const auto target = targetFigureForColorSpreading();
    const auto collection = target ? target->containingCollection() : nullptr;
    if (!collection)
        return;
    collection->spreadColorsToSiblingsOfFigure(colors, target);
    nameUndoAction("Spread Colors");
}

// Works on each selected item in its own collection, so a selection across several maps is handled
// in one action with one undo name.
void FigureMindmapPopoverController::copyFigureColorsToChildren(QObject*)
{
    FigureCollectionInspectorController* module = collectionInspectorModuleOf(this);
    if (!module || !module->filteredCollectionItems() || module->filteredCollectionItems()->empty())
        return;
    // A copy, so that the loop does not depend on the module's own list while the collections are
    // being changed.
    const tavlocore::TXFigureList items = *module->filteredCollectionItems();
    for (const auto& item : items) {
        if (const auto collection = item ? item->containingCollection() : nullptr)
            collection->copyColorsOfFigureToChildren(item);
    }
    nameUndoAction("Copy Colors");
}

// Gives all selected items the same state. Since a mixed selection is shown as off, the first
// click on it turns the setting on: of two items with true and false, both end up true.
void FigureMindmapPopoverController::takeChildrenInheritColors(QObject* sender)
{
    FigureCollectionInspectorController* module = collectionInspectorModuleOf(this);
    if (!module || !module->filteredCollectionItems() || module->filteredCollectionItems()->empty())
        return;
    // Read before any figure changes, because a refresh set off by the change could alter the
    // state of the sender.
    const bool on = senderIsOn(sender);
    const tavlocore::TXFigureList items = *module->filteredCollectionItems();
    for (const auto& item : items) {
        if (const auto collection = item ? item->containingCollection() : nullptr)
            collection->setChildrenOfFigureInheritsColorsFromParent(item, on);
    }
    nameUndoAction("Children Inherit Colors");
}

// The loop does not test for a root. That rule is kept by refreshColorControls, which disables the
// box while a root is selected, so another caller has to observe it too.
void FigureMindmapPopoverController::takeInheritColorsFromParent(QObject* sender)
{
    FigureCollectionInspectorController* module = collectionInspectorModuleOf(this);
    if (!module || !module->filteredCollectionItems() || module->filteredCollectionItems()->empty())
        return;
    const bool on = senderIsOn(sender);
    const tavlocore::TXFigureList items = *module->filteredCollectionItems();
    for (const auto& item : items) {
        if (const auto collection = item ? item->containingCollection() : nullptr)
            collection->setFigureInheritsColorsFromParent(item, on);
    }
    nameUndoAction("Inherit Colors from Parent");
}

// Expects a menu item that carries a pair of a string and the swatch's map; with any other sender
// or content nothing happens. Only the map is used here.
void FigureMindmapPopoverController::takeColorSwatchFrom(QObject* sender)
{
    auto* item = qobject_cast<platform::MenuItem*>(sender);
    if (!item || !item->representedObject().canConvert<QPair<QString, QVariantMap>>())
        return;
    const auto pair = item->representedObject().value<QPair<QString, QVariantMap>>();
    QList<QColor> colors;
    for (const QString& string : pair.second.value(tavlocore::kTXColorSwatchColorStringsKey).toStringList()) {
        const QColor color = hvcore::colorForString(string);
        // Strings that give no valid color are dropped and the rest move up: three strings with a
        // bad second one spread two colors.
        if (color.isValid())
            colors.append(color);
    }
    // A swatch without a usable color must not reach the collection as an empty list.
    if (colors.isEmpty())
        return;
    spreadColorsFromTarget(colors);
}

void FigureMindmapPopoverController::takePaletteColorFrom(QObject* sender)
{
    // Done before the early returns, so that the Save button also follows a well that was just
    // cleared, although no palette comes of it.
    updatePaletteSaveButtonState();
    auto* well = qobject_cast<controls::ColorWell*>(sender);
    if (!well && m_colors)
        well = m_colors->paletteColorWell;
    if (!well)
        return;
    // An empty result, as for a clear color, leaves the colors in the map as they are.
    const std::optional<QList<QColor>> palette = paletteColorsForBaseColor(well->color());
    if (!palette)
        return;
    spreadColorsFromTarget(*palette);
}

// Only resets the well and the Save button; colors already spread over the map stay.
void FigureMindmapPopoverController::clearColorPaletteColor(QObject*)
{
    if (m_colors && m_colors->paletteColorWell)
        m_colors->paletteColorWell->setColor(QColor(Qt::transparent));
    updatePaletteSaveButtonState();
}

// What it should create is not settled; it is validated but offered nowhere.
void FigureMindmapPopoverController::createColorSwatchFromSiblings(QObject*) {}

// Sets handled when the item belongs to this page, and only then does the result count.
// validateMenuItem passes the other items on to the base class, so a new color action needs a
// branch here to get its own answer.
bool FigureMindmapPopoverController::validateColorMenuItem(platform::MenuItem* item, bool* handled)
{
    *handled = false;
    if (!item)
        return false;
    // The title item has no action, which could leave it disabled, yet its text is what the button
    // shows. Both tests are needed, since the tag alone might be used by an item that does
    // something.
    if (item->tag() == kSwatchesTitleTag && item->action().isEmpty()) {
        *handled = true;
        return true;
    }
    const QString action = item->action();
    if (action == QLatin1String("removeColorSwatch:")) {
        *handled = true;
        // Read anew at each validation, so the submenu follows swatches that were added or removed
        // since it was last opened.
        const QList<QVariantMap> personal = colorSwatchManager().personalSwatches();
        // The entries made below carry the same action and so come through this branch as well.
        // They have no submenu of their own, so for them only the result at the end matters.
        if (QMenu* submenu = item->submenu()) {
            // Without this, each validation would add the same names once more.
            submenu->clear();
            for (const QVariantMap& swatch : personal) {
                const QString name = swatch.value(tavlocore::kTXColorSwatchNameKey).toString();
                // The entry takes over the action and target of its parent item, and its
                // represented object is the swatch's name, which tells the action what to remove.
                platform::MenuItem* entry = platform::addItemWithTitleActionTargetRepresentedObject(
                    submenu, name, item->action(), item->target(), name);
                QList<QColor> colors;
                for (const QString& string :
                     swatch.value(tavlocore::kTXColorSwatchColorStringsKey).toStringList())
                    colors.append(hvcore::colorForString(string));
                entry->setIcon(QIcon(QPixmap::fromImage(imageForColors(colors))));
            }
        }
        // With no personal swatches the item is disabled, since its submenu would be empty.
        return !personal.isEmpty();
    }
    if (action == QLatin1String("createColorSwatchFromSiblings:")) {
        *handled = true;
        FigureCollectionInspectorController* module = collectionInspectorModuleOf(this);
        return module && module->filteredCollectionItems() && module->filteredCollectionItems()->size() == 1;
    }
    if (action == QLatin1String("browseToCOLOURlovers:") || action == QLatin1String("browseToKuler:")) {
        *handled = true;
        const char* key = action == QLatin1String("browseToKuler:") ? kColorThemeSiteURLDefault
                                                                     : kColorPaletteSiteURLDefault;
        // The item is enabled only if its user default holds an address that colorSiteURLOfDefault
        // accepts.
        return !colorSiteURLOfDefault(key).isEmpty();
    }
    // The other items of the swatch menus are always enabled; the rest is
    // not ours to answer.
    if (action == QLatin1String("importColorSwatch:") || action == QLatin1String("takeColorSwatchFrom:")) {
        *handled = true;
        return true;
    }
    // Reached with handled still false, so validateMenuItem ignores this value.
    return true;
}

} // namespace inspector
