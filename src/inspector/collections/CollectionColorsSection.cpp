/*
 * Builds the colours page, enables its controls to suit the selection, and applies colours and
 * inheritance settings to the figures of a collection. Controls and menu items send named actions
 * to the popover, not to this section; the matching methods here do the work and then name the
 * undo step. Swatches and generated palettes share one path: a list of colours goes to
 * spreadColorsFromTarget(), which looks up the target figure and hands both to its collection.
 * makePage() has to run before setup(), which fills the widgets made there, and refresh() brings
 * the page into line with the current selection.
 */
#include "inspector/collections/CollectionColorsSection.h"

#include "inspector/FigureShapePopoverSupport.h"
#include "inspector/InspectorPopoverController.h"

#include "controls/colour/HVColorWell.h"
#include "hvcore/ColorConversions.h"
#include "hvcore/ColorStrings.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/swatches/TXColorSwatchManager.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPair>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace inspector {

namespace {

// A pull-down menu item's title stands in for it, as the button's text.
constexpr int kSwatchesTitleTag = -1;

// What refresh() needs to know about the selection, gathered in one pass by colorFlagsOf(). The
// defaults are also the answer for an empty selection.
struct ColorFlags {
    // Length of the whole selection, counting entries that are null or belong to no collection,
    // although those add nothing to the flags below.
    int count = 0;
    bool rootSelected = false;
    bool nonRootItemWithChildren = false;
    bool childrenInherit = false;
    bool inheritsFromParent = false;
};

// The first item's value; one that differs makes it mixed, shown as off.
ColorFlags colorFlagsOf(const tavlocore::TXFigureList& items)
{
    ColorFlags flags;
    // Taken before the loop, which skips items without a collection.
    flags.count = int(items.size());
    bool childrenInheritMixed = false;
    bool inheritsMixed = false;
    bool first = true;
    for (const auto& item : items) {
        const auto collection = item ? item->containingCollection() : nullptr;
        if (!collection)
            continue;
        // The two flags about the root and the tree are collected for the whole list, so they must
        // come before the shortcut below, which merely saves reading inheritance once both values
        // are known to be mixed.
        const bool root = collection->isRootFigure(item);
        flags.rootSelected = flags.rootSelected || root;
        if (!root && collection->hasChildrenInTree(item))
            flags.nonRootItemWithChildren = true;
        if (childrenInheritMixed && inheritsMixed)
            continue;
        const bool childrenInherit = collection->childrenOfFigureInheritParentColors(item);
        const bool inherits = collection->figureInheritsColorsFromParent(item);
        // The first item that has a collection sets the reference, and it need not be the first in
        // the list.
        if (first) {
            flags.childrenInherit = childrenInherit;
            flags.inheritsFromParent = inherits;
            first = false;
        } else {
            // Once mixed, a value stays mixed. For on, off, on the second item sets the mark and
            // the third cannot clear it, so the result is off.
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

// A collection without a root counts as having no children.
bool rootHasChildren(const tavlocore::TXCollectionFigure& collection)
{
    const auto root = collection.rootFigure();
    return root && collection.hasChildrenInTree(root);
}

// The first top-level item, or null when there is no root or nothing below it.
std::shared_ptr<tavlocore::TXBaseFigure> firstChildOfRoot(const tavlocore::TXCollectionFigure& collection)
{
    if (!rootHasChildren(collection))
        return nullptr;
    const tavlocore::TXFigureList children = collection.childrenOfFigure(collection.rootFigure());
    return children.empty() ? nullptr : children.front();
}

// Reads the state from the control that sent the action, either a button or a menu item. A sender
// of any other kind, or none, counts as off.
bool senderIsOn(QObject* sender)
{
    if (auto* button = qobject_cast<QAbstractButton*>(sender))
        return button->isChecked();
    if (auto* item = qobject_cast<platform::MenuItem*>(sender))
        return item->state() == platform::ControlStateValueOn;
    return false;
}

void setQuietly(QCheckBox* box, bool on)
{
    if (box)
        figurepopover::setCheckState(box, false, on);
}

} // namespace

// Items and collections are kept as callables and asked again at each use, so no copy of the
// selection can go stale here. An empty callable is treated as an empty list.
CollectionColorsSection::CollectionColorsSection(InspectorPopoverController* popover, ItemsSource items,
                                                 CollectionsSource collections, InheritFromParent inheritRule)
    : m_popover(popover)
    , m_items(std::move(items))
    , m_collections(std::move(collections))
    , m_inheritRule(inheritRule)
{
}

CollectionColorsSection::~CollectionColorsSection() = default;

// A manager set through setColorSwatchManager() wins over the shared one. Code in this class
// should come through here, or it could read one store and write to another.
tavlocore::TXColorSwatchManager& CollectionColorsSection::colorSwatchManager() const
{
    return m_manager ? *m_manager : tavlocore::TXColorSwatchManager::colorSwatchManager();
}

const tavlocore::TXRepositoryManager& CollectionColorsSection::colorSwatchRepositories() const
{
    return m_repositories ? *m_repositories : tavlocore::TXRepositoryManager::repositoryManager();
}

// Neither object becomes the section's property, so both must outlive their use here. Passing null
// returns to the shared instance.
void CollectionColorsSection::setColorSwatchManager(tavlocore::TXColorSwatchManager* manager,
                                                    const tavlocore::TXRepositoryManager* repositories)
{
    // The view is asked for first because fillColorSwatches() returns without effect as long as
    // the swatch menu has not been made.
    if (m_popover)
        m_popover->view();
    m_manager = manager;
    m_repositories = repositories;
    fillColorSwatches();
}

// Creates the widgets and both menus, connected but without swatches or enabled states, which
// setup() and refresh() supply. The page belongs to the given parent, and the other widgets belong
// to the page or to one another.
QWidget* CollectionColorsSection::makePage(QWidget* parent)
{
    // Actions are sent to the popover by name, so a name used below must match the one its handler
    // and validateMenuItem() know.
    InspectorPopoverController* target = m_popover;
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("colorsPage"));
    auto* layout = new QVBoxLayout(page);

    m_copyFigureColorsToChildrenButton = new QPushButton(platform::localizedString("Copy Colors to Children"), page);
    m_copyFigureColorsToChildrenButton->setObjectName(QStringLiteral("copyFigureColorsToChildrenButton"));
    figurepopover::connectAction(m_copyFigureColorsToChildrenButton, target, "copyFigureColorsToChildren:");
    layout->addWidget(m_copyFigureColorsToChildrenButton, 0, Qt::AlignLeft);

    m_childrenInheritColorsCheckbox = new QCheckBox(platform::localizedString("Children inherit colors"), page);
    m_childrenInheritColorsCheckbox->setObjectName(QStringLiteral("childrenInheritColorsCheckbox"));
    figurepopover::connectAction(m_childrenInheritColorsCheckbox, target, "takeChildrenInheritColors:");
    layout->addWidget(m_childrenInheritColorsCheckbox);

    m_inheritColorsFromParentCheckbox = new QCheckBox(platform::localizedString("Inherit colors from parent"), page);
    m_inheritColorsFromParentCheckbox->setObjectName(QStringLiteral("inheritColorsFromParentCheckbox"));
    figurepopover::connectAction(m_inheritColorsFromParentCheckbox, target, "takeInheritColorsFromParent:");
    layout->addWidget(m_inheritColorsFromParentCheckbox);

    auto* swatchRow = new QHBoxLayout;
    swatchRow->addWidget(figurepopover::makeRowLabel(page, "Swatches:"));
    m_colorSwatchesPopUp = new QToolButton(page);
    m_colorSwatchesPopUp->setObjectName(QStringLiteral("colorSwatchesPopUp"));
    // InstantPopup opens the menu on a plain press, which makes the tool button act as a
    // pull-down.
    m_colorSwatchesPopUp->setPopupMode(QToolButton::InstantPopup);
    m_colorSwatchesPopUp->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_colorSwatchesPopUp->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_colorSwatchesMenu = new QMenu(m_colorSwatchesPopUp);
    m_colorSwatchesMenu->setObjectName(QStringLiteral("colorSwatchesMenu"));
    m_colorSwatchesPopUp->setMenu(m_colorSwatchesMenu);
    swatchRow->addWidget(m_colorSwatchesPopUp, 1);
    m_colorSwatchesActionButton = new QPushButton(QStringLiteral("\u2026"), page);
    m_colorSwatchesActionButton->setObjectName(QStringLiteral("colorSwatchesActionButton"));
    m_colorSwatchesActionButton->setToolTip(platform::localizedString("Color Swatch Actions"));
    // The width follows the height and not the text, which keeps the button nearly square: a hint
    // 24 high gives a width of 32.
    m_colorSwatchesActionButton->setFixedWidth(m_colorSwatchesActionButton->sizeHint().height() + 8);
    figurepopover::connectAction(m_colorSwatchesActionButton, target, "showColorSwatchesActionMenu:");
    swatchRow->addWidget(m_colorSwatchesActionButton);
    layout->addLayout(swatchRow);

    m_colorSwatchesActionMenu = new QMenu(m_colorSwatchesActionButton);
    m_colorSwatchesActionMenu->setObjectName(QStringLiteral("colorSwatchesActionMenu"));
    platform::addItemWithTitleActionTarget(m_colorSwatchesActionMenu,
                                           platform::localizedString("Import Color Swatch..."),
                                           QStringLiteral("importColorSwatch:"), target);
    platform::MenuItem* remove = platform::addItemWithTitleActionTarget(
        m_colorSwatchesActionMenu, platform::localizedString("Remove Color Swatch"),
        QStringLiteral("removeColorSwatch:"), target);
    // Left empty here. validateMenuItem() fills it with the personal swatches when the Remove item
    // is validated.
    auto* removeMenu = new QMenu(m_colorSwatchesActionMenu);
    removeMenu->setObjectName(QStringLiteral("removeColorSwatchMenu"));
    remove->setSubmenu(removeMenu);
    platform::addSeparatorItem(m_colorSwatchesActionMenu);
    platform::addItemWithTitleActionTarget(m_colorSwatchesActionMenu,
                                           platform::localizedString("Browse Color Palettes..."),
                                           QStringLiteral("browseToCOLOURlovers:"), target);
    platform::addItemWithTitleActionTarget(m_colorSwatchesActionMenu,
                                           platform::localizedString("Browse Color Themes..."),
                                           QStringLiteral("browseToKuler:"), target);

    auto* paletteRow = new QHBoxLayout;
    paletteRow->addWidget(figurepopover::makeRowLabel(page, "Palette:"));
    m_paletteColorWell = figurepopover::makeColorWell(page, "paletteColorWell", "Base color of the palette");
    // The clear colour stands for "no base colour", the state that setup() and the Clear button
    // put the well in.
    m_paletteColorWell->setAllowClearColor(true);
    figurepopover::connectAction(m_paletteColorWell, target, "takePaletteColorFrom:");
    paletteRow->addWidget(m_paletteColorWell);
    m_paletteClearButton = new QPushButton(platform::localizedString("Clear"), page);
    m_paletteClearButton->setObjectName(QStringLiteral("paletteClearButton"));
    figurepopover::connectAction(m_paletteClearButton, target, "clearColorPaletteColor:");
    paletteRow->addWidget(m_paletteClearButton);
    m_paletteSaveButton = new QPushButton(platform::localizedString("Save..."), page);
    m_paletteSaveButton->setObjectName(QStringLiteral("paletteSaveButton"));
    figurepopover::connectAction(m_paletteSaveButton, target, "saveColorPalette:");
    paletteRow->addWidget(m_paletteSaveButton);
    paletteRow->addStretch();
    layout->addLayout(paletteRow);
    layout->addStretch();
    return page;
}

// Needs the widgets from makePage(); a missing menu, well or button is skipped without an error.
void CollectionColorsSection::setup()
{
    fillColorSwatches();
    // Importing and removing do not refill the pull-down themselves, so they depend on this
    // observer to show their result.
    platform::NotificationCenter::defaultCenter().addObserver(
        this, tavlocore::kTXColorSwatchManagerModified, nullptr,
        [this](const platform::Notification&) { fillColorSwatches(); });
    if (m_paletteColorWell)
        m_paletteColorWell->setColor(QColor(Qt::transparent));
    // Must follow the change of colour above, since the button's state is derived from the well.
    // Starting from transparent, Save begins disabled.
    updatePaletteSaveButtonState();
    // The view is the popover's once loadView has handed it over.
    QTimer::singleShot(0, this, [this] { installDropTarget(); });
}

// Reads the selection once and sets enabled states and check marks from it. It changes no figure.
void CollectionColorsSection::refresh()
{
    // Makes up for the attempt in setup() if the view was not loaded at that time, and costs
    // nothing once the filter is in place.
    installDropTarget();
    const tavlocore::TXFigureList items = m_items ? m_items() : tavlocore::TXFigureList{};
    const CollectionFigureList collections = m_collections ? m_collections() : CollectionFigureList{};
    const ColorFlags flags = colorFlagsOf(items);

    if (m_copyFigureColorsToChildrenButton)
        m_copyFigureColorsToChildrenButton->setEnabled(flags.nonRootItemWithChildren);
    if (m_childrenInheritColorsCheckbox) {
        m_childrenInheritColorsCheckbox->setEnabled(flags.count >= 1);
        setQuietly(m_childrenInheritColorsCheckbox, flags.childrenInherit);
    }
    if (m_inheritColorsFromParentCheckbox) {
        // The two rules differ for a selected leaf that is not the root: BranchOnly disables the
        // box, the other rule enables it. With the root and a branch selected together it is the
        // reverse.
        m_inheritColorsFromParentCheckbox->setEnabled(m_inheritRule == InheritFromParent::BranchOnly
                                                          ? flags.nonRootItemWithChildren
                                                          : flags.count >= 1 && !flags.rootSelected);
        setQuietly(m_inheritColorsFromParentCheckbox, flags.inheritsFromParent);
    }
    // Swatches need one clear place to go: a single item below the root, a single root that has
    // children, or no item but a single collection whose root has children. With two or more items
    // they stay disabled.
    bool swatches = false;
    if (flags.count == 1 && !flags.rootSelected) {
        swatches = true;
    } else if (flags.count == 1) {
        // The front item cannot be null here, because rootSelected is set just for an item that
        // has a collection.
        const auto collection = items.front()->containingCollection();
        swatches = collection && rootHasChildren(*collection);
    } else if (flags.count == 0 && collections.size() == 1) {
        swatches = collections.front() && rootHasChildren(*collections.front());
    }
    if (m_colorSwatchesPopUp)
        m_colorSwatchesPopUp->setEnabled(swatches);
    if (m_colorSwatchesActionButton)
        m_colorSwatchesActionButton->setEnabled(swatches);
    updatePaletteSaveButtonState();
}

// Picks the figure whose level receives the colours, or null if the choice is not clear, as with
// several items. It is worked out on demand, so it fits the selection at the moment of the action.
std::shared_ptr<tavlocore::TXBaseFigure> CollectionColorsSection::targetFigureForColorSpreading() const
{
    const tavlocore::TXFigureList items = m_items ? m_items() : tavlocore::TXFigureList{};
    if (items.size() > 1)
        return nullptr;
    const CollectionFigureList collections = m_collections ? m_collections() : CollectionFigureList{};
    std::shared_ptr<tavlocore::TXBaseFigure> target;
    if (items.size() == 1) {
        target = items.front();
        const auto collection = target ? target->containingCollection() : nullptr;
        if (!collection)
            target = nullptr;
        // A title alone has no level to colour: its top-level items stand in.
        else if (collection->isRootFigure(target))
            target = firstChildOfRoot(*collection);
    }
    // A single collection with top-level items takes precedence over the selected item. If it has
    // none, the target found above stays.
    if (collections.size() == 1 && collections.front()) {
        if (auto first = firstChildOfRoot(*collections.front()))
            target = first;
    }
    return target;
}

// Makes eight colours by turning the hue in steps of 45 degrees while lightness, chroma and alpha
// stay as they are. A base hue of 300 gives 300, 345, 30, 75, 120, 165, 210 and 255. The result is
// empty for an invalid or clear colour, or if the conversion fails.
std::optional<QList<QColor>> CollectionColorsSection::paletteColorsForBaseColor(const QColor& color)
{
    if (!color.isValid() || hvcore::isClearColor(color))
        return std::nullopt;
    double lightness = 0, chroma = 0, hue = 0, alpha = 1.0;
    if (!hvcore::getOKLCHLightnessChromaHueDegreesAlpha(color, &lightness, &chroma, &hue, &alpha))
        return std::nullopt;
    QList<QColor> palette;
    for (int index = 0; index < 8; ++index) {
        double shifted = std::fmod(hue + 45.0 * index, 360.0);
        // std::fmod keeps the sign of its first argument, so a hue of -30 stays -30 and needs a
        // full turn added to become 330.
        if (shifted < 0)
            shifted += 360.0;
        palette.append(hvcore::colorWithOKLCHLightnessChromaHueDegreesAlpha(lightness, chroma, shifted, alpha));
    }
    return palette;
}

// Applies the same first test as paletteColorsForBaseColor(), without converting the colour. With
// no colour well the default QColor is invalid, so Save is disabled.
void CollectionColorsSection::updatePaletteSaveButtonState()
{
    if (!m_paletteSaveButton)
        return;
    const QColor color = m_paletteColorWell ? m_paletteColorWell->color() : QColor();
    m_paletteSaveButton->setEnabled(color.isValid() && !hvcore::isClearColor(color));
}

// Shared end of the swatch and palette actions. Without a target, or with one outside any
// collection, it returns before anything is changed or an undo name is set.
void CollectionColorsSection::spreadColorsFromTarget(const QList<QColor>& colors)
{
    const auto target = targetFigureForColorSpreading();
    const auto collection = target ? target->containingCollection() : nullptr;
    if (!collection)
        return;
    // The target just marks the level; the colours go to it and its siblings through their
    // collection.
    collection->spreadColorsToSiblingsOfFigure(colors, target);
    nameUndoAction("Spread Colors");
}

void CollectionColorsSection::copyFigureColorsToChildren(QObject*)
{
    const tavlocore::TXFigureList items = m_items ? m_items() : tavlocore::TXFigureList{};
    if (items.empty())
        return;
    for (const auto& item : items) {
        // Each item is handled by its own collection, so a selection may span several. Items
        // without one are passed over.
        if (const auto collection = item ? item->containingCollection() : nullptr)
            collection->copyColorsOfFigureToChildren(item);
    }
    // Named once after the loop, so the entire selection goes under one undo name.
    nameUndoAction("Copy Colors");
}

// Sets the rule on the selected figures as parents, for all their children.
// takeInheritColorsFromParent() sets it on the selected figures themselves.
void CollectionColorsSection::takeChildrenInheritColors(QObject* sender)
{
    const tavlocore::TXFigureList items = m_items ? m_items() : tavlocore::TXFigureList{};
    if (items.empty())
        return;
    // Read once before the loop, so all items get the same value even if the change causes the
    // checkbox to be updated meanwhile.
    const bool on = senderIsOn(sender);
    for (const auto& item : items) {
        if (const auto collection = item ? item->containingCollection() : nullptr)
            collection->setChildrenOfFigureInheritsColorsFromParent(item, on);
    }
    nameUndoAction("Children Inherit Colors");
}

// Acts on the link between each selected figure and its own parent, and leaves the figure's
// children to the other checkbox.
void CollectionColorsSection::takeInheritColorsFromParent(QObject* sender)
{
    const tavlocore::TXFigureList items = m_items ? m_items() : tavlocore::TXFigureList{};
    if (items.empty())
        return;
    const bool on = senderIsOn(sender);
    for (const auto& item : items) {
        if (const auto collection = item ? item->containingCollection() : nullptr)
            collection->setFigureInheritsColorsFromParent(item, on);
    }
    nameUndoAction("Inherit Colors from Parent");
}

void CollectionColorsSection::takeColorSwatchFrom(QObject* sender)
{
    auto* item = qobject_cast<platform::MenuItem*>(sender);
    // The type test turns away items that carry something else, such as the entries of the Remove
    // submenu, which hold a plain string.
    if (!item || !item->representedObject().canConvert<QPair<QString, QVariantMap>>())
        return;
    const auto pair = item->representedObject().value<QPair<QString, QVariantMap>>();
    QList<QColor> colors;
    // Unreadable strings are left out, as they are for the icon, so the colours applied follow the
    // order shown in the menu.
    for (const QString& string : pair.second.value(tavlocore::kTXColorSwatchColorStringsKey).toStringList()) {
        const QColor color = hvcore::colorForString(string);
        if (color.isValid())
            colors.append(color);
    }
    // A swatch without one usable colour must not reach the collection or leave an undo name
    // behind.
    if (colors.isEmpty())
        return;
    spreadColorsFromTarget(colors);
}

void CollectionColorsSection::takePaletteColorFrom(QObject* sender)
{
    // Comes before the early returns, so that choosing the clear colour still disables Save
    // although nothing is spread.
    updatePaletteSaveButtonState();
    auto* well = qobject_cast<controls::ColorWell*>(sender);
    // Falls back on the page's own well when the action was not sent by a colour well.
    if (!well)
        well = m_paletteColorWell;
    if (!well)
        return;
    const std::optional<QList<QColor>> palette = paletteColorsForBaseColor(well->color());
    if (!palette)
        return;
    spreadColorsFromTarget(*palette);
}

// Resets the base colour and nothing else: colours already spread stay on the figures, and
// takePaletteColorFrom() would stop at a clear colour anyway.
void CollectionColorsSection::clearColorPaletteColor(QObject*)
{
    if (m_paletteColorWell)
        m_paletteColorWell->setColor(QColor(Qt::transparent));
    updatePaletteSaveButtonState();
}

// What it should create is not settled; it is validated but offered nowhere.
void CollectionColorsSection::createColorSwatchFromSiblings(QObject*) {}

// Answers whether an item is enabled, and reports through handled whether the answer comes from
// this section. The caller must pass a valid pointer for handled, as it is written before anything
// is checked. Validating the Remove item also rebuilds its submenu.
bool CollectionColorsSection::validateMenuItem(platform::MenuItem* item, bool* handled)
{
    *handled = false;
    if (!item)
        return false;
    if (item->tag() == kSwatchesTitleTag && item->action().isEmpty()) {
        *handled = true;
        return true;
    }
    const QString action = item->action();
    if (action == QLatin1String("removeColorSwatch:")) {
        *handled = true;
        // Asked for afresh at each validation, so the submenu lists the personal swatches as they
        // are now.
        const QList<QVariantMap> personal = colorSwatchManager().personalSwatches();
        if (QMenu* submenu = item->submenu()) {
            submenu->clear();
            for (const QVariantMap& swatch : personal) {
                const QString name = swatch.value(tavlocore::kTXColorSwatchNameKey).toString();
                // Entries take over the parent item's action and target and add the name that
                // removeColorSwatch() reads. When an entry is validated itself it comes through
                // this same branch, has no submenu to fill, and is enabled because the list is not
                // empty.
                platform::MenuItem* entry = platform::addItemWithTitleActionTargetRepresentedObject(
                    submenu, name, item->action(), item->target(), name);
                // Unlike in the pull-down, invalid colours are kept here, so a bad second string
                // shows as a white second cell and the later colours keep their places.
                QList<QColor> colors;
                for (const QString& string :
                     swatch.value(tavlocore::kTXColorSwatchColorStringsKey).toStringList())
                    colors.append(hvcore::colorForString(string));
                entry->setIcon(QIcon(QPixmap::fromImage(imageForColors(colors))));
            }
        }
        return !personal.isEmpty();
    }
    if (action == QLatin1String("createColorSwatchFromSiblings:")) {
        *handled = true;
        // Needs exactly one selected item; a missing items callable disables it.
        return m_items && m_items().size() == 1;
    }
    if (action == QLatin1String("browseToCOLOURlovers:") || action == QLatin1String("browseToKuler:")) {
        *handled = true;
        const char* key = action == QLatin1String("browseToKuler:") ? kColorThemeSiteURLDefault
                                                                     : kColorPaletteSiteURLDefault;
        // Uses the test the browse actions use, so the item is disabled whenever choosing it would
        // open nothing.
        return !colorSiteURLOfDefault(key).isEmpty();
    }
    // The other items of the swatch menus are always enabled; the rest is
    // not ours to answer.
    if (action == QLatin1String("importColorSwatch:") || action == QLatin1String("takeColorSwatchFrom:")) {
        *handled = true;
        return true;
    }
    // Here handled is still false, so this value is no verdict on the item.
    return true;
}

} // namespace inspector
