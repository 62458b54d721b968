// The label palettes, the tags menus and the hover title that names a
// palette's swatches.
#include "organizer/OrganizerController.h"

#include "organizer/OrganizerCurrentEvent.h"
#include "organizer/OrganizerLabels.h"

#include "controls/lists/HVOutlineView.h"
#include "controls/menus/PaletteMenu.h"
#include "platform/ActionDispatch.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/UndoStep.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTagSetManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QFontMetricsF>
#include <QMenu>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace organizer {

namespace {

// Reads the label number from the asset's attributes. An asset without the attribute counts as 0,
// which is the "None" entry of the palette. The asset is dereferenced unchecked, so callers must
// pass a non-null one.
int labelIndexOf(const tavlocore::TXAssetPointer& asset)
{
    return int(asset->unsignedAttributeForKeyWithDefault(tavlocore::kTXAssetAttributeIdeaspaceImageIndex, 0));
}

QFont menuFont()
{
    return QApplication::font("QMenu");
}

// An action can be added to several widgets, so this returns the first associated object that is a
// menu, or null when the item is in none.
QMenu* menuOfItem(const QAction* item)
{
    if (!item)
        return nullptr;
    for (QObject* object : item->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(object))
            return menu;
    }
    return nullptr;
}

// The tag's uuid travels as the represented object. toggleTagFrom() accepts an item only when that
// object is a string, so its type matters here.
void addTagItem(QMenu* menu, const tavlocore::TXAssetTagPointer& tag, QObject* target)
{
    platform::MenuItem* item = platform::addItemWithTitleActionTargetTagRepresentedObject(
        menu, tag->name(), QStringLiteral("toggleTagFrom:"), target, 0, tag->uuid());
    // The image is fitted into 16 by 16 with its proportions kept: one of 32 by 16 becomes 16 by
    // 8. A tag without an image gets no icon.
    const QImage image = tag->resultingImage();
    if (!image.isNull())
        item->setIcon(QIcon(QPixmap::fromImage(image.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation))));
}

} // namespace

// Builds a palette in which a swatch's position is its label number. "None" comes first at 0, so
// three labels give four entries, 0 to 3. An index outside that range, such as the -1 that
// showLabelsMenu() passes, leaves no swatch checked.
controls::PaletteMenu* OrganizerController::labelPaletteMenuWithCurrentIndexAction(int index, const QString& action)
{
    const int count = organizerLabelCount();
    QList<QColor> colors{QApplication::palette().color(QPalette::Disabled, QPalette::Text)};
    QStringList titles{platform::localizedString("None")};
    for (int label = 1; label <= count; ++label) {
        const QColor color = organizerLabelColorForIndex(label, project().get());
        // An invalid colour is replaced by gray and not skipped, since dropping an entry would
        // shift the later labels away from their numbers.
        colors.append(color.isValid() ? color : QColor(Qt::gray));
        titles.append(organizerLabelTextForIndex(label, project().get()));
    }
    // The callback holds a guarded pointer because the palette may outlive the controller; a
    // choice made after that does nothing.
    QPointer<OrganizerController> organizer(this);
    auto* palette = new controls::PaletteMenu(colors, titles, [organizer, action](controls::PaletteMenu*, int chosen) {
        if (!organizer)
            return;
        // The chosen position is handed to the action as the tag of a temporary item. The item
        // lives on the stack, so a handler must read the tag during the call and not keep the
        // pointer.
        platform::MenuItem item;
        item.setTag(chosen);
        platform::sendAction(action, organizer, &item);
    });
    if (index >= 0 && index < palette->numberOfItems())
        palette->setCheckedIndex(index);
    becomeDelegateOfMenu(palette);
    connect(palette->paletteAction(), &controls::PaletteAction::swatchHighlighted, this,
            [this, guard = QPointer<controls::PaletteMenu>(palette)](int swatch) {
                if (guard)
                    paletteWillHighlightSwatch(guard, swatch);
            });
    return palette;
}

// Returns the label shared by the selected rows. Labels 2 and 2 give 2, while 2 and 0 give no
// value, the same answer as for an empty selection. Rows without an asset are passed over.
// Organizer rows are resolved through aliases first, so an alias reports its target's label;
// section rows are read directly.
std::optional<int> OrganizerController::currentLabelIndexForOutlineViewIsSection(controls::OutlineView* outlineView,
                                                                                 bool isSection) const
{
    std::optional<int> result;
    if (!outlineView)
        return result;
    QList<int> rows = outlineView->selectedRowIndexes();
    std::sort(rows.begin(), rows.end());
    for (int row : std::as_const(rows)) {
        const tavlocore::TXAssetPointer asset =
            isSection ? assetForSectionRow(row) : resolvedTagContextAsset(assetForOrganizerRow(row));
        if (!asset)
            continue;
        const int label = labelIndexOf(asset);
        if (result && *result != label)
            return std::nullopt;
        result = label;
    }
    return result;
}

// Compares widths in the menu font, not character counts, so a short title with wide letters can
// win. The search starts from "None", which is therefore the answer when the label titles are
// empty or no wider.
QString OrganizerController::longestOrganizerLabelTitle() const
{
    const QFontMetricsF metrics(menuFont());
    QString longest = platform::localizedString("None");
    qreal widest = metrics.horizontalAdvance(longest);
    const int count = organizerLabelCount();
    for (int label = 1; label <= count; ++label) {
        const QString title = organizerLabelTextForIndex(label, project().get());
        if (title.isEmpty())
            continue;
        const qreal width = metrics.horizontalAdvance(title);
        if (width > widest) {
            widest = width;
            longest = title;
        }
    }
    return longest;
}

// Uses the font of the menu that holds the item, and the general menu font while the item is in
// none. The colour is passed through unchanged.
OrganizerController::PaletteHoverTitleAttributes
OrganizerController::paletteHoverTitleAttributesForMenuItemColor(const platform::MenuItem* item,
                                                               const std::optional<QColor>& color) const
{
    const QMenu* menu = menuOfItem(item);
    return PaletteHoverTitleAttributes{menu ? menu->font() : menuFont(), color};
}

// Makes an item the one whose title follows the hovered swatch. The item should already be in its
// menu, because the minimum width and the remembered menu are set only when that menu is found.
// The width is reserved beforehand so that the menu need not grow as titles change.
void OrganizerController::preparePaletteHoverTitleMenuItemDefaultTitle(platform::MenuItem* item,
                                                                       const QString& defaultTitle)
{
    if (!item)
        return;
    const QString longest = longestOrganizerLabelTitle();
    const PaletteHoverTitleAttributes attributes = paletteHoverTitleAttributesForMenuItemColor(item, std::nullopt);
    const qreal width = QFontMetricsF(attributes.font).horizontalAdvance(longest);
    if (QMenu* menu = menuOfItem(item)) {
        // Room for every label name, and for the arrow of a submenu.
        const int needed = int(std::ceil(width + (item->hasSubmenu() ? 64 : 36)));
        // A longest title 80.3 wide needs 117 for a plain item (80.3 + 36, rounded up) and 145 for
        // one with a submenu. The larger of this and the present minimum is kept, so the menu's
        // minimum never shrinks here.
        menu->setMinimumWidth(qMax(needed, menu->minimumWidth()));
        m_paletteHoverTitleMenu = menu;
    }
    item->setTitle(longest);
    item->setFont(attributes.font);
    m_paletteHoverTitleMenuItem = item;
    m_paletteHoverTitleDefaultTitle = defaultTitle;
    // The reset works on the members, so it has to come after they are set. It replaces the
    // longest title, used above for measuring, with the default one.
    resetPaletteHoverTitle();
}

// Puts back the default title and clears the stored hover colour with an invalid QVariant. Without
// a current hover item it does nothing, so callers need not check first.
void OrganizerController::resetPaletteHoverTitle()
{
    if (!m_paletteHoverTitleMenuItem)
        return;
    const PaletteHoverTitleAttributes attributes =
        paletteHoverTitleAttributesForMenuItemColor(m_paletteHoverTitleMenuItem, std::nullopt);
    m_paletteHoverTitleMenuItem->setFont(attributes.font);
    m_paletteHoverTitleMenuItem->setTitle(m_paletteHoverTitleDefaultTitle);
    m_paletteHoverTitleMenuItem->setProperty("hoverTitleColor", QVariant());
}

// Shows a swatch's title, or the default title when there is no text. Unlike
// resetPaletteHoverTitle(), it stores the secondary colour in both cases. The colour can be
// dereferenced at the end because a value is passed in here.
void OrganizerController::setPaletteHoverTitle(const std::optional<QString>& text)
{
    if (!m_paletteHoverTitleMenuItem)
        return;
    const QColor secondary = QApplication::palette().color(QPalette::PlaceholderText);
    const PaletteHoverTitleAttributes attributes =
        paletteHoverTitleAttributesForMenuItemColor(m_paletteHoverTitleMenuItem, secondary);
    m_paletteHoverTitleMenuItem->setFont(attributes.font);
    m_paletteHoverTitleMenuItem->setTitle(text ? *text : m_paletteHoverTitleDefaultTitle);
    // Menu items draw their text in the style's colour; the colour is kept
    // with the item for whoever draws it.
    m_paletteHoverTitleMenuItem->setProperty("hoverTitleColor", *attributes.color);
}

// Routes the menu's signals to the handlers below. The controller is the connection's context, so
// the connections end with it, and they end with the menu too, which keeps the captured pointer
// valid inside the lambdas. Calling this twice for one menu would run each handler twice.
void OrganizerController::becomeDelegateOfMenu(QMenu* menu)
{
    if (!menu)
        return;
    connect(menu, &QMenu::hovered, this, [this, menu](QAction* item) { menuWillHighlightItem(menu, item); });
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { menuWillOpen(menu); });
    connect(menu, &QMenu::aboutToHide, this, [this, menu] { menuDidClose(menu); });
}

// Swatches report themselves through swatchHighlighted, connected when the palette is built. Here
// a palette only has to clear the hovered title when the highlight moves to an item other than the
// swatch row.
void OrganizerController::menuWillHighlightItem(QMenu* menu, QAction* item)
{
    if (auto* palette = qobject_cast<controls::PaletteMenu*>(menu)) {
        // The palette's own menu highlights its swatch row as one item.
        if (item != palette->paletteAction())
            paletteWillHighlightSwatch(palette, -1);
        return;
    }
    // In the menu that holds the hover title, highlighting the title item itself, or no item,
    // brings the default title back.
    if (m_paletteHoverTitleMenuItem && menu == m_paletteHoverTitleMenu
        && (!item || item == m_paletteHoverTitleMenuItem))
        resetPaletteHoverTitle();
}

// A negative index means that no swatch is highlighted. Otherwise the index picks the title
// directly: swatch 2 shows the title of label 2, since "None" takes position 0.
void OrganizerController::paletteWillHighlightSwatch(controls::PaletteMenu* palette, int index)
{
    if (!palette)
        return;
    if (index < 0)
        setPaletteHoverTitle(std::nullopt);
    else
        setPaletteHoverTitle(palette->paletteAction()->titleAt(index));
}

void OrganizerController::menuWillOpen(QMenu* menu)
{
    if (menu && menu == m_tagsMenu.get())
        resetPaletteHoverTitle();
}

// Forgets the hover item once its own menu closes, so that later highlights find none to change.
// The reset comes first because it still needs the item and the default title that are cleared
// after it. Other menus closing, such as a palette's, leave the state alone.
void OrganizerController::menuDidClose(QMenu* menu)
{
    if (!m_paletteHoverTitleMenuItem || !menu || menu != m_paletteHoverTitleMenu)
        return;
    resetPaletteHoverTitle();
    m_paletteHoverTitleMenuItem = nullptr;
    m_paletteHoverTitleMenu = nullptr;
    m_paletteHoverTitleDefaultTitle.clear();
}

// Takes over the menu and shows it. popup() returns at once, so the member has to keep the menu
// alive while it is open, and it holds it until the next call replaces it. The returned pointer is
// borrowed.
QMenu* OrganizerController::popUpRowFlagsMenu(std::unique_ptr<QMenu> menu, QObject* button)
{
    // The previous one is let go after the events that may still reach it.
    if (m_rowFlagsMenu)
        m_rowFlagsMenu.release()->deleteLater();
    m_rowFlagsMenu = std::move(menu);
    auto* widget = qobject_cast<QWidget*>(button);
    // The menu opens at the button's lower left corner: for a button 20 high that is the point (0,
    // 20) in its own coordinates. A sender that is not a widget leaves the mouse position instead.
    const QPoint place = widget ? widget->mapToGlobal(QPoint(0, widget->height())) : QCursor::pos();
    m_rowFlagsMenu->popup(place);
    return m_rowFlagsMenu.get();
}

// The clicked row is selected before the current label is read, so the check mark reflects that
// row's selection. Mixed labels or none readable become -1, and no swatch is checked.
void OrganizerController::showLabelsMenu(QObject* sender)
{
    auto* button = qobject_cast<QWidget*>(sender);
    makeRowWithControlSelected(button);
    const std::optional<int> current = currentLabelIndexForOutlineViewIsSection(m_organizerOutlineView, false);
    controls::PaletteMenu* palette =
        labelPaletteMenuWithCurrentIndexAction(current.value_or(-1), QStringLiteral("setOrganizerItemColorLabel:"));
    auto menu = std::make_unique<QMenu>();
    becomeDelegateOfMenu(menu.get());
    palette->addInline(menu.get());
    platform::MenuItem* hoverTitle = platform::addItemWithTitleActionKeyEquivalent(menu.get(), QString(), QString(),
                                                                                   QString());
    // The item is disabled because it only displays the hovered label's name and has no action.
    // Its default title is empty, so the line is blank until a swatch is highlighted.
    hoverTitle->setEnabled(false);
    preparePaletteHoverTitleMenuItemDefaultTitle(hoverTitle, QString());
    popUpRowFlagsMenu(std::move(menu), sender);
}

// With Option alone held down, the full tags menu opens. Otherwise the menu lists the tags of one
// set: the set that contains the tag whose uuid the sender carries in its representedObject
// property. When no such tag or set is found, the menu pops up empty.
void OrganizerController::showTagsMenu(QObject* sender)
{
    makeRowWithControlSelected(qobject_cast<QWidget*>(sender));
    // Points the tag context at the organizer's outline, so that a tag chosen later applies to its
    // rows and not to the selected sections.
    m_tagContextOutlineView = m_organizerOutlineView;
    if (currentApplicationEvent().isOnlyOptionKeyDown()) {
        prepareTagsMenu();
        if (m_tagsMenu) {
            auto* widget = qobject_cast<QWidget*>(sender);
            m_tagsMenu->popup(widget ? widget->mapToGlobal(QPoint(0, widget->height())) : QCursor::pos());
        }
        return;
    }
    const std::shared_ptr<tavlocore::TXProject> project = this->project();
    const QString uuid = sender ? sender->property("representedObject").toString() : QString();
    const tavlocore::TXAssetTagPointer tag = project && !uuid.isEmpty() ? project->findTagWithUUID(uuid) : nullptr;
    const tavlocore::TXAssetTagSetPointer set = tag ? tag->tagSet() : nullptr;
    auto menu = std::make_unique<QMenu>();
    becomeDelegateOfMenu(menu.get());
    if (set) {
        for (const tavlocore::TXAssetTagPointer& member : set->tags())
            addTagItem(menu.get(), member, this);
    }
    popUpRowFlagsMenu(std::move(menu), sender);
}

// Builds the menu once and then reuses it. Changes to the tag sets show up only after
// discardTagsMenu() has dropped the old menu and this runs again.
void OrganizerController::prepareTagsMenu()
{
    if (m_tagsMenu)
        return;
    const std::shared_ptr<tavlocore::TXProject> project = this->project();
    m_tagsMenu = std::make_unique<QMenu>();
    becomeDelegateOfMenu(m_tagsMenu.get());
    if (!project)
        return;
    for (const tavlocore::TXAssetTagSetPointer& set : project->allVisibleTagSets()) {
        // The set itself, never a tag uuid: choosing it is no command.
        platform::MenuItem* item = platform::addItemWithTitleActionTargetTagRepresentedObject(
            m_tagsMenu.get(), set->name(), QStringLiteral("toggleTagFrom:"), this, 0,
            QVariant::fromValue(static_cast<const void*>(set.get())));
        // The submenu is a child of the tags menu and is deleted with it.
        auto* submenu = new QMenu(m_tagsMenu.get());
        for (const tavlocore::TXAssetTagPointer& tag : set->tags())
            addTagItem(submenu, tag, this);
        item->setSubmenu(submenu);
        if (set->isGlobalUnnamedTagSet())
            platform::addSeparatorItem(m_tagsMenu.get());
    }
}

// Releasing the pointer leaves m_tagsMenu null at once, so prepareTagsMenu() can build a new menu
// while the old one waits for its deferred deletion.
void OrganizerController::discardTagsMenu()
{
    // An open context menu may still show it as a submenu.
    if (m_tagsMenu)
        m_tagsMenu.release()->deleteLater();
}

// Adds or removes one tag for the whole selection. Items for a tag set carry a pointer and not a
// string, so the type check turns them away. The tag is looked up in the shared manager first and
// then in the asset library.
void OrganizerController::toggleTagFrom(QObject* sender)
{
    auto* item = qobject_cast<platform::MenuItem*>(sender);
    if (!item || item->representedObject().typeId() != QMetaType::QString)
        return;
    const QString uuid = item->representedObject().toString();
    tavlocore::TXAssetTagPointer tag = tavlocore::TXAssetTagSetManager::sharedTagSetManager().tagWithUUID(uuid);
    if (!tag && assetLibrary())
        tag = assetLibrary()->findTagWithUUID(uuid);
    if (!tag)
        return;
    tavlocore::TXAssetList assets;
    // Aliases are replaced by their targets, so the tag lands on the real asset. Those that
    // resolve to nothing are dropped, which lets the code below dereference each entry.
    for (const tavlocore::TXAssetPointer& asset : selectedAssetsForTagContext()) {
        if (tavlocore::TXAssetPointer resolved = resolvedTagContextAsset(asset))
            assets.append(resolved);
    }
    // The direction is settled once, before anything changes. If two of three assets have the tag,
    // all three are given it; choosing it again then removes it from all three. Deciding inside
    // the loop would flip each asset separately. An empty list counts as true, but the loop then
    // has nothing to do.
    const bool presentOnAll = std::all_of(assets.cbegin(), assets.cend(), [&](const tavlocore::TXAssetPointer& asset) {
        return asset->isAssociatedWithTagUUID(tag->uuid());
    });
    {
        // The inner block bounds the lifetime of the undo step, so the changes in the loop fall
        // within it and it ends before the context is cleared.
        platform::UndoStep step(project() ? project()->undoManager() : nullptr, "Set Tags");
        for (const tavlocore::TXAssetPointer& asset : std::as_const(assets)) {
            const std::shared_ptr<tavlocore::TXAssetLibrary> library = asset->library();
            if (!library)
                continue;
            if (presentOnAll)
                library->disassociateAssetWithTag(asset, tag);
            else
                library->associateAssetWithTag(asset, tag);
        }
    }
    // With the context cleared, selectedAssetsForTagContext() falls back to the organizer's
    // selection until a menu sets it again.
    m_tagContextOutlineView = nullptr;
}

// Section assets are used only when the context is the sections outline. A null context means the
// organizer's rows; the first test keeps it from matching a sections outline that is itself null.
tavlocore::TXAssetList OrganizerController::selectedAssetsForTagContext() const
{
    if (m_tagContextOutlineView && m_tagContextOutlineView == m_sectionsOutlineView)
        return selectedSectionAssets();
    return selectedOrganizerAssets();
}

// Follows one alias step and returns other assets unchanged. Null passes through, so callers check
// the result before using it.
tavlocore::TXAssetPointer OrganizerController::resolvedTagContextAsset(const tavlocore::TXAssetPointer& asset)
{
    if (asset && asset->isTypeOfOrganizerAlias())
        return asset->aliasTargetAsset();
    return asset;
}

} // namespace organizer
