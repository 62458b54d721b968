// Saved figure styles on the selection: level defaults and relatives in
// lists and mind maps, the kinds' default styles, the Apply Style menus and
// gallery, and going back to the style a figure came from.
#include "canvas/IdeaSpaceView.h"

#include "canvas/CanvasHost.h"
#include "canvas/commands/NamedUndoStep.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/styles/TXStyleListing.h"
#include "tavlocore/styles/TXStyleManager.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/UserDefaults.h"

#include <QComboBox>
#include <QMenu>

namespace canvas {

using namespace tavlocore;

namespace {

// The list or mind map the level commands work in; null for any other.
std::shared_ptr<TXCollectionFigure> hierarchicalCollectionOfSelection(const IdeaSpaceView& view)
{
    // The lookup goes through the selected item, and a collection that is neither a list nor a
    // mind map is treated as none. The level commands therefore do nothing in any other kind of
    // collection.
    auto collection = view.selectedCollectionFigureViaSelectedItem();
    return collection && (collection->isListCollection() || collection->isMindmapCollection()) ? collection : nullptr;
}

// Shared frame of the level, sibling and colour commands below. The collection is looked up once,
// before the step opens, and handed to the change together with each selected figure. Without a
// list or mind map it returns early, so no step is opened under the given name.
void forEachSelectedFigureInCollection(IdeaSpaceView& view, const char* name,
                                       const std::function<void(TXCollectionFigure&, const std::shared_ptr<TXBaseFigure>&)>& change)
{
    const auto collection = hierarchicalCollectionOfSelection(view);
    if (!collection)
        return;
    asOneStep(view.undoManager(), name, [&] {
        for (const auto& figure : view.selectedFigures())
            change(*collection, figure);
    });
}

// The one selected figure that keeps a default style of its kind.
std::shared_ptr<TXBaseFigure> onlySelectedFigureWithStyleKey(const IdeaSpaceView& view)
{
    // Null for an empty selection, for two or more figures, and for a figure whose kind has no
    // style key. The callers test only for null, so every one of these cases must end here.
    const TXFigureList figures = view.selectedFigures();
    if (figures.size() != 1 || figures.front()->keyForSpecificStyle().isEmpty())
        return nullptr;
    return figures.front();
}

// Key under which the project keeps the default style of the figure's kind. setDefaultStyle writes
// it and resetDefaultStyle clears it; both must build the key here, or a reset would miss the
// stored value.
QString projectDefaultAttribute(const TXBaseFigure& figure)
{
    return figure.keyForSpecificStyle() + kTXStyleProjectDefaultAttributeSuffix;
}

// The style an item or pop-up stands for: {"group", "uuid"}.
QVariantMap styleReferenceOfSender(QObject* sender)
{
    // A pop-up answers with the data of its current item, a menu item with its represented object.
    // Any other sender, null included, gives an empty map, which applyStyleFrom sees as an empty
    // "uuid" and stops.
    if (const auto* popUp = qobject_cast<QComboBox*>(sender))
        return popUp->currentData().toMap();
    if (const auto* item = qobject_cast<platform::MenuItem*>(sender))
        return item->representedObject().toMap();
    return {};
}

// The inspector carries figures and idea spaces as styleable objects.
TXStyleable* styleableOf(const QVariant& object)
{
    // The pointer returned does not own its object: the shared pointer read here is a temporary,
    // and the one inside the variant keeps the object alive. Use the result only while the
    // variant, or another owner, still exists. A variant holding neither type gives null.
    if (object.canConvert<std::shared_ptr<TXBaseFigure>>())
        return object.value<std::shared_ptr<TXBaseFigure>>().get();
    if (object.canConvert<std::shared_ptr<TXBaseDrawing>>())
        return object.value<std::shared_ptr<TXBaseDrawing>>().get();
    return nullptr;
}

// The one style group of the selected figures; empty when they disagree.
QString sharedStyleGroupOf(const TXFigureList& figures)
{
    QString group;
    for (const auto& figure : figures) {
        // Figures without a group are passed over and do not count as disagreement. Keys "", "a",
        // "a" give "a", while "a", "b" give an empty string. A selection in which no figure has a
        // group also ends up empty, so callers cannot tell that from a mix.
        const QString key = figure->keyForStyleGroup();
        if (key.isEmpty())
            continue;
        if (group.isEmpty())
            group = key;
        else if (key != group)
            return QString();
    }
    return group;
}

QMenu* submenuOfItemWithTag(const QMenu* menu, int tag)
{
    // A tag that is not in the menu, or an action that is not a platform::MenuItem, gives null, so
    // the caller can skip that submenu and still fill the others.
    const int index = platform::indexOfItemWithTag(menu, tag);
    auto* item = index >= 0 ? qobject_cast<platform::MenuItem*>(menu->actions().at(index)) : nullptr;
    return item ? item->submenu() : nullptr;
}

} // namespace

void IdeaSpaceView::setFigureStyleAsLevelDefault(QObject*)
{
    // The two flags are the whole difference between this command and the next two: false, false
    // only sets the level default, true, false also restyles the existing figures of the level,
    // and true, true takes in their children as well.
    forEachSelectedFigureInCollection(*this, "Style Change", [](TXCollectionFigure& collection, const auto& figure) {
        collection.setFigureStyleAsLevelDefaultModifyExistingFiguresRecursively(figure, false, false);
    });
}

void IdeaSpaceView::copyFigureStyleToSiblingsAndCousins(QObject*)
{
    forEachSelectedFigureInCollection(*this, "Style Change", [](TXCollectionFigure& collection, const auto& figure) {
        collection.setFigureStyleAsLevelDefaultModifyExistingFiguresRecursively(figure, true, false);
    });
}

void IdeaSpaceView::copyFigureStyleToSiblingsCousinsAndChildren(QObject*)
{
    forEachSelectedFigureInCollection(*this, "Style Change", [](TXCollectionFigure& collection, const auto& figure) {
        collection.setFigureStyleAsLevelDefaultModifyExistingFiguresRecursively(figure, true, true);
    });
}

void IdeaSpaceView::copyFigureStyleToSiblings(QObject*)
{
    // The siblings come from the collection that directly contains the figure, while the styling
    // is done by the collection the command works in. A figure without a containing collection
    // passes an empty list, so no sibling is restyled.
    forEachSelectedFigureInCollection(*this, "Style Change", [](TXCollectionFigure& collection, const auto& figure) {
        const auto own = figure->containingCollection();
        collection.applyStyleOfFigureToFigures(figure, own ? own->siblingsOfFigure(figure) : TXFigureList());
    });
}

void IdeaSpaceView::childrenInheritColors(QObject* sender)
{
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    // The item's state is the one before the command takes effect, so "off" means switch on. A
    // sender that is not a menu item also switches on. The value is settled before the loop, so
    // all selected figures end up alike.
    const bool inherit = !item || item->state() == platform::ControlStateValueOff;
    forEachSelectedFigureInCollection(*this, "Inherit Colors", [inherit](TXCollectionFigure& collection, const auto& figure) {
        collection.setChildrenOfFigureInheritsColorsFromParent(figure, inherit);
    });
}

void IdeaSpaceView::setDefaultStyle(QObject*)
{
    const auto figure = onlySelectedFigureWithStyleKey(*this);
    if (!figure)
        return;
    // There are two places for a default. If the figure uses a master style, the project stores
    // that style's UUID for the kind, and without a project nothing is stored. Otherwise the
    // figure saves its own style as the default, unless a master style already overrides the
    // default for its kind, in which case nothing changes.
    if (TXStyleManager::isValidMasterStyleUUID(figure->styleUUID())) {
        if (const auto project = this->project())
            project->setAttributeForKey(figure->styleUUID(), projectDefaultAttribute(*figure));
    } else if (!figure->hasUserOverriddenDefaultMasterStyle()) {
        figure->saveStyleAsDefault();
    }
}

void IdeaSpaceView::resetDefaultStyle(QObject* sender)
{
    const auto figure = onlySelectedFigureWithStyleKey(*this);
    if (!figure)
        return;
    // Counterpart of setDefaultStyle: an overriding master style is removed by storing an invalid
    // value under the project's key, otherwise the figure drops its saved default.
    if (figure->hasUserOverriddenDefaultMasterStyle()) {
        if (const auto project = this->project())
            project->setAttributeForKey(QVariant(), projectDefaultAttribute(*figure));
    } else {
        figure->resetDefaultStyle();
    }
    // Must follow the reset, since the figure is set up again from whatever default now applies.
    // This goes through the unlocked figures only, so for a locked figure the default is reset
    // while its own look stays.
    applyDefaultStyle(sender);
}

void IdeaSpaceView::applyDefaultStyle(QObject*)
{
    for (const auto& figure : selectedUnlockedFigures())
        figure->setupWithDefaultStyle();
}

void IdeaSpaceView::takeDefaultDisplayingAs(QObject* sender)
{
    // An item with a submenu only leads to other choices and carries none itself, so it is
    // ignored.
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    if (!item || item->hasSubmenu())
        return;
    // The cast of a null pointer is null, so the one check below covers both a selection without a
    // suitable figure and a figure that is not an asset figure.
    const auto figure = std::dynamic_pointer_cast<TXAssetFigure>(onlySelectedFigureWithStyleKey(*this));
    if (!figure)
        return;
    // The placeholder is filled with the figure's kind, so each kind has its own entry: a kind
    // shown as "Image" is stored under "Displaying Image As". The value stored is the tag of the
    // chosen item, so these tags must stay stable between runs.
    const QString key = platform::fillFormatPlaceholders(QStringLiteral("Displaying %@ As"),
                                                         {figure->displayableKeyForSpecificStyleUsingDisplayingAs(false)});
    platform::UserDefaults::standardUserDefaults().setIntegerForKey(item->tag(), key);
}

void IdeaSpaceView::applyStyleFrom(QObject* sender)
{
    // The reference is checked before the step is opened, so a sender without a style leaves no
    // undo entry.
    const QVariantMap reference = styleReferenceOfSender(sender);
    const QString uuid = reference.value(QStringLiteral("uuid")).toString();
    if (uuid.isEmpty() || !m_host)
        return;
    const QString group = reference.value(QStringLiteral("group")).toString();
    const auto project = this->project();
    const TXStyleManager& styles = TXStyleManager::styleManager();
    asOneStep(undoManager(), "Apply Style", [&] {
        // The objects come from the host's inspector and not from the view's selected figures,
        // which lets the same command style an idea space. Objects that are not styleable are
        // skipped.
        for (const QVariant& object : m_host->inspectorSelectedObjects()) {
            TXStyleable* styleable = styleableOf(object);
            if (!styleable)
                continue;
            // Looked up for each object: applying may change the project's styles.
            const std::optional<QVariantMap> style =
                styles.styleWithUUIDInGroupIncludeMastersInProject(uuid, group, project.get());
            styleable->setAttributesWithStyleStyleUUID(style.value_or(QVariantMap()), uuid);
        }
    });
}

void IdeaSpaceView::showStyleGalleryForSelection(QObject*)
{
    if (!m_host)
        return;
    // With nothing selected the gallery is for the idea space itself. A selection made up of
    // locked figures does not fall back to it: the list of unlocked figures is empty and the
    // command ends.
    if (selectedFigures().empty()) {
        if (const auto shown = drawing())
            m_host->showStyleGalleryForStyleableItem(shown);
        return;
    }
    const TXFigureList unlocked = selectedUnlockedFigures();
    // The gallery shows the styles of one group, so it opens only when the unlocked figures agree
    // on one; the first of them then stands for the rest.
    if (unlocked.empty() || sharedStyleGroupOf(unlocked).isEmpty())
        return;
    m_host->showStyleGalleryForStyleableItem(unlocked.front());
}

void IdeaSpaceView::updateMasterOrPersonalStyleForSelected(QObject*)
{
    const TXFigureList figures = selectedFigures();
    if (figures.size() != 1)
        return;
    const auto& figure = figures.front();
    const QVariantMap style = figure->currentStyle();
    if (style.isEmpty())
        return;
    const QString group = figure->keyForStyleGroup();
    const auto project = this->project();
    TXStyleManager& styles = TXStyleManager::styleManager();
    // The style to overwrite is the one the figure came from, as the style manager resolves it for
    // this group and project. Without such a style there is nothing to update, and the figure is
    // left as it is.
    const QString prior = styles.effectivePriorStyleUUIDForStyleableInGroupProject(*figure, group, project.get());
    if (prior.isEmpty())
        return;
    // The order matters: the stored style first takes over the figure's current attributes, then
    // the figure is tied to that style's UUID and marked as saved, and the inspector is refreshed
    // last so that it shows the final state.
    styles.updateStyleWithUUIDInGroupWithStyleWithProject(prior, group, style, project.get());
    figure->setStyleUUID(prior);
    figure->styleWasSaved();
    refreshInspectorImmediately(false);
}

void IdeaSpaceView::reapplyPriorStyle(QObject*)
{
    const auto project = this->project();
    const TXStyleManager& styles = TXStyleManager::styleManager();
    for (const auto& figure : selectedFigures()) {
        const QString group = figure->keyForStyleGroup();
        // Resolved for each figure, because the selected figures may belong to different groups
        // and come from different styles. A figure without a prior style, or whose style is no
        // longer found or is empty, keeps its look and does not stop the others.
        const QString prior = styles.effectivePriorStyleUUIDForStyleableInGroupProject(*figure, group, project.get());
        if (prior.isEmpty())
            continue;
        const std::optional<QVariantMap> style =
            styles.styleWithUUIDInGroupIncludeMastersInProject(prior, group, project.get());
        if (!style || style->isEmpty())
            continue;
        figure->setAttributesWithStyleStyleUUID(*style, prior);
        // The figure now matches the stored style, so it no longer counts as changed from it.
        figure->styleWasSaved();
    }
    // Once after the loop, so the inspector is not rebuilt for each figure.
    refreshInspectorImmediately(false);
}

void IdeaSpaceView::fillApplyStyleMainMenus()
{
    // Each of the three submenus is looked up by its tag and filled on its own, so one that is
    // absent does not keep the others from being filled.
    QMenu* format = m_host ? m_host->mainMenuSubmenuWithTag(kMenuFormatItemTag) : nullptr;
    if (!format)
        return;
    if (QMenu* bundled = submenuOfItemWithTag(format, kMenuApplyBundledStyleTag))
        fillApplyBundledStyleMenu(bundled);
    if (QMenu* personal = submenuOfItemWithTag(format, kMenuApplyPersonalStyleTag))
        fillApplyPersonalStyleMenu(personal);
    if (QMenu* masters = submenuOfItemWithTag(format, kMenuApplyMasterStyleTag))
        fillApplyMastersStyleMenu(masters);
}

void IdeaSpaceView::fillApplyBundledStyleMenu(QMenu* menu)
{
    fillApplyStyleMenuRepository(menu, TXRepositoryManager::repositoryManager().bundledPath());
}

void IdeaSpaceView::fillApplyPersonalStyleMenu(QMenu* menu)
{
    fillApplyStyleMenuRepository(menu, TXRepositoryManager::repositoryManager().personalPath());
}

void IdeaSpaceView::fillApplyMastersStyleMenu(QMenu* menu)
{
    const auto project = this->project();
    // Without a project the path is empty, and the call below then just clears the menu.
    fillApplyStyleMenuRepository(menu, project ? TXStyleManager::respositoryPathForProject(*project) : QString());
}

void IdeaSpaceView::fillApplyStyleMenuRepository(QMenu* menu, const QString& repository)
{
    if (!menu)
        return;
    // actions() returns the list by value, so removing items from the menu does not disturb this
    // loop. Clearing comes before the checks below: a selection of mixed groups must leave an
    // empty menu, not the styles offered for the previous selection.
    for (QAction* item : menu->actions())
        platform::removeItem(menu, item);
    const QString group = sharedStyleGroupOf(selectedFigures());
    if (group.isEmpty() || repository.isEmpty())
        return;
    // Each item carries the map that styleReferenceOfSender reads back when applyStyleFrom runs,
    // so the key names "group" and "uuid" must be the same in both places.
    for (const TXListedStyle& style : listedStylesInRepositoryForGroup(repository, group))
        platform::addItemWithTitleActionTargetRepresentedObject(
            menu, style.name, QStringLiteral("applyStyleFrom:"), this,
            QVariantMap{{QStringLiteral("group"), group}, {QStringLiteral("uuid"), style.uuid}});
}

} // namespace canvas
