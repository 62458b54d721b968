/*
 * Shows the styles of one repository as preview tiles and lets the user apply, copy, rename,
 * delete or mail them. A fill takes a styleable object, derives the style group from it, rebuilds
 * the item list and reloads the collection view, which reads that list back through the data
 * source and delegate calls. Preview images are requested when a tile is about to be displayed.
 * Choosing a tile writes its style to the owner's filtered objects, while the menu commands act on
 * the clicked or selected item. Fills do nothing until makeView() has built the collection view.
 */
#include "inspector/StyleGallery.h"

#include "inspector/InspectorPopoverController.h"
#include "inspector/StyleSupport.h"

#include "canvas/commands/NamedUndoStep.h"
#include "canvas/transfer/SelectionStencilExport.h"
#include "controls/ImageView.h"
#include "controls/lists/CollectionViewItem.h"
#include "controls/lists/HVCollectionView.h"
#include "hvcore/Alerts.h"
#include "hvcore/MailMessage.h"
#include "hvcore/PathHelpers.h"
#include "hvcore/TextHelpers.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/NotificationCenter.h"
#include "platform/TemporaryFolder.h"
#include "platform/UserDefaults.h"
#include "project/GalleryController.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/styles/TXStyleFile.h"
#include "tavlocore/styles/TXStyleManager.h"
#include "tavlocore/styles/TXStyleable.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <cmath>

namespace inspector {

using platform::localizedFormat;
using platform::localizedString;
using tavlocore::TXStyleManager;

namespace {

// These identifiers link the factories registered in makeView() with the kind of tile asked for
// later, so both places have to use the same constants.
const QString kTitledItem = QStringLiteral("CollectionViewTitledItem");
const QString kImageItem = QStringLiteral("CollectionViewImageItem");
// Tile sizes at zoom factor 1. The titled tile is 18 units taller than the plain one;
// applyItemSize() scales whichever is in use.
constexpr QSizeF kImageItemSize(76, 48);
constexpr QSizeF kTitledItemSize(76, 66);
// QSlider holds integers, so the zoom travels in hundredths: a factor of 1.25 becomes slider value
// 125 and is read back as 125 / 100.0.
constexpr double kSliderUnitsPerFactor = 100.0;

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

tavlocore::TXRepositoryManager& repositories()
{
    return tavlocore::TXRepositoryManager::repositoryManager();
}

// The light look whatever the desktop's theme, so previews read the same.
void giveLightAppearance(QWidget* view)
{
    // Starts from the view's own palette, so colour roles not set below keep their values.
    QPalette light = view->palette();
    light.setColor(QPalette::Window, QColor(236, 236, 236));
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::WindowText, Qt::black);
    light.setColor(QPalette::Text, Qt::black);
    view->setPalette(light);
    // A plain widget does not paint its Window colour unless it fills its background, so without
    // this the new palette could show only in part.
    view->setAutoFillBackground(true);
}

// The style the built-in repository shows first for a collection's layout.
QStringList firstStyleUUIDsForObject(const tavlocore::TXStyleable* object)
{
    // The cast yields null for a null object as well as for one that is no collection, so both end
    // in an empty list. So does a layout kind other than mind map.
    const auto* collection = dynamic_cast<const tavlocore::TXCollectionFigure*>(object);
    if (!collection || !collection->layout())
        return {};
    QString uuid;
    if (collection->layout()->layoutKind() == tavlocore::TXCollectionLayoutKind::Mindmap)
        uuid = tavlocore::TXMindmapLayout::defaultStyleUUID();
    return uuid.isEmpty() ? QStringList() : QStringList{uuid};
}

} // namespace

// Both observers are registered under this object, the key by which the destructor removes them.
// The gallery is also a QObject child of its owner and is deleted with it.
StyleGallery::StyleGallery(InspectorPopoverController* owner, Settings settings, Hooks hooks)
    : QObject(owner)
    , m_owner(owner)
    , m_settings(std::move(settings))
    , m_hooks(std::move(hooks))
{
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    // This notice names one style by UUID, so a single tile's preview can be dropped. The
    // refreshed notice below names none and leads to a refresh through the owner's hook.
    center.addObserver(this, tavlocore::kTXStyleManagerStyleModified, nullptr,
                       [this](const platform::Notification& notification) {
                           styleChanged(notification.userInfo.value(tavlocore::kTXStyleManagerStyleUUIDKey).toString());
                       });
    center.addObserver(this, tavlocore::kTXStyleManagerStylesRefreshed, nullptr,
                       [this](const platform::Notification&) { stylesRefreshed(); });
}

StyleGallery::~StyleGallery()
{
    // The observer callbacks capture this, so they have to be gone before the object is.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // The collection view belongs to the widget tree, not to this object, and can outlive it.
    // Clearing both pointers keeps the view from calling a destroyed delegate or data source.
    if (m_styleImageCollectionView) {
        m_styleImageCollectionView->setDelegate(nullptr);
        m_styleImageCollectionView->setDataSource(nullptr);
    }
}

QString StyleGallery::mastersTitle()
{
    // The title serves as both the label and the data of the masters entry in the popup. Code that
    // means this entry compares with the title, not with a path.
    return localizedString("Masters");
}

std::shared_ptr<tavlocore::TXStyleable> StyleGallery::sharedStyleableOfInspectedObject(const QVariant& object)
{
    // The variant has to hold exactly one of the two shared pointer types. Anything else, an
    // invalid variant included, gives null. The result shares ownership with the pointer in the
    // variant.
    if (object.metaType() == QMetaType::fromType<std::shared_ptr<tavlocore::TXBaseFigure>>())
        return object.value<std::shared_ptr<tavlocore::TXBaseFigure>>();
    if (object.metaType() == QMetaType::fromType<std::shared_ptr<tavlocore::TXBaseDrawing>>())
        return object.value<std::shared_ptr<tavlocore::TXBaseDrawing>>();
    return nullptr;
}

std::shared_ptr<tavlocore::TXProject> StyleGallery::project() const
{
    // Null without an owner, so callers check the result before they write masters.
    return m_owner ? m_owner->project() : nullptr;
}

QString StyleGallery::styleGroup() const
{
    // This is the group noted by the last fill, not read from the styleable object, because that
    // object is dropped whenever styles change while the commands still need the group.
    return m_shownStyleGroup;
}

QWidget* StyleGallery::makeView(QWidget* parent)
{
    // Later calls return the same widget and ignore the parent they are given.
    if (m_view)
        return m_view;
    m_view = new QWidget(parent);
    m_view->setObjectName(QStringLiteral("styleGallery"));
    auto* layout = new QVBoxLayout(m_view);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    m_styleRepositoryPopUp = new QComboBox(m_view);
    m_styleRepositoryPopUp->setObjectName(QStringLiteral("styleRepositoryPopUp"));
    // activated is emitted for a choice by the user and not for setCurrentIndex(), so a fill that
    // moves the popup does not overwrite the saved repository.
    connect(m_styleRepositoryPopUp, &QComboBox::activated, this, [this] { takeStyleRepositoryFrom(m_styleRepositoryPopUp); });
    row->addWidget(m_styleRepositoryPopUp, 1);
    m_styleUpdateButton = new QPushButton(localizedString("Update"), m_view);
    m_styleUpdateButton->setObjectName(QStringLiteral("styleUpdateButton"));
    // Stays hidden until a fill finds an object that has a prior style to update.
    m_styleUpdateButton->hide();
    connect(m_styleUpdateButton, &QPushButton::clicked, this, [this] { updateStyle(m_styleUpdateButton); });
    row->addWidget(m_styleUpdateButton);
    layout->addLayout(row);

    m_styleImageCollectionView = new controls::HVCollectionView(m_view);
    m_styleImageCollectionView->setObjectName(QStringLiteral("styleImageCollectionView"));
    m_styleImageCollectionView->setMinimumHeight(150);
    m_styleImageCollectionView->registerItemFactoryForIdentifier(
        [] { return new controls::CollectionViewTitledItem; }, kTitledItem);
    m_styleImageCollectionView->registerItemFactoryForIdentifier(
        [] { return new controls::CollectionViewImageItem; }, kImageItem);
    m_styleImageCollectionView->collectionViewLayout()->setMinimumInteritemSpacing(6);
    m_styleImageCollectionView->collectionViewLayout()->setMinimumLineSpacing(6);
    m_styleImageCollectionView->collectionViewLayout()->setSectionInset(QMarginsF(6, 6, 6, 6));
    // Has to be read before applyItemSize() below, which picks the tile size by this flag.
    m_styleGalleryTitlesVisible = defaults().boolForKeyWithDefault(m_settings.titlesVisibleKey, true);
    if (defaults().boolForKeyWithDefault(m_settings.lightKey, true))
        giveLightAppearance(m_styleImageCollectionView);
    applyItemSize();
    m_styleImageCollectionView->setDelegate(this);
    m_styleImageCollectionView->setDataSource(this);
    // Resize events go to the viewport, and eventFilter() uses them to keep the selected tile in
    // sight.
    m_styleImageCollectionView->viewport()->installEventFilter(this);
    layout->addWidget(m_styleImageCollectionView, 1);
    // This fills only the popup. The tiles stay empty until a fill is called with an object or
    // with entries.
    fillStyleRepositories();
    return m_view;
}

void StyleGallery::applyItemSize()
{
    if (!m_styleImageCollectionView)
        return;
    const QSizeF size = m_styleGalleryTitlesVisible ? kTitledItemSize : kImageItemSize;
    // The view gets the unscaled size and its layout the scaled one. At zoom factor 1.5 a titled
    // tile of 76 by 66 is laid out as 114 by 99.
    m_styleImageCollectionView->setDefaultItemSize(size);
    m_styleImageCollectionView->collectionViewLayout()->setItemSize(size * m_styleImageCollectionView->zoomFactor());
    m_styleImageCollectionView->invalidateLayout();
}

// Repositories

void StyleGallery::fillStyleRepositories()
{
    if (!m_styleRepositoryPopUp)
        return;
    // Clearing and refilling changes the current index on the way; blocking the signals hides
    // these passing states from listeners.
    const QSignalBlocker quiet(m_styleRepositoryPopUp);
    m_styleRepositoryPopUp->clear();
    // The masters entry carries its title as data where the others carry a path;
    // readPathOfRepository() turns it into a path when the styles are read.
    m_styleRepositoryPopUp->addItem(mastersTitle(), mastersTitle());
    for (const QString& path : repositories().allRepositoryPathsIncludingExternal(true))
        m_styleRepositoryPopUp->addItem(repositories().titleForRepository(path), path);
    // The preference holds a repository's title, not its path, hence the search by text. With
    // nothing saved, or a title no longer listed, the index is -1 and the bundled repository is
    // looked up by path instead.
    const QString chosen = defaults().stringForKey(QStringLiteral("Style Repository"));
    int index = chosen.isEmpty() ? -1 : m_styleRepositoryPopUp->findText(chosen);
    if (index < 0)
        index = m_styleRepositoryPopUp->findData(repositories().bundledPath());
    // If the bundled path is not listed either, the index is still -1: the popup then has no
    // current entry and selectedRepository() returns an empty string.
    m_styleRepositoryPopUp->setCurrentIndex(index);
}

QString StyleGallery::selectedRepository() const
{
    // Returns a repository path, or the masters title for the masters entry, so the result has to
    // pass through readPathOfRepository() before it is used as a path.
    return m_styleRepositoryPopUp ? m_styleRepositoryPopUp->currentData().toString() : QString();
}

bool StyleGallery::isMastersEntrySelected() const
{
    return selectedRepository() == mastersTitle();
}

bool StyleGallery::isPersonalEntrySelected() const
{
    const QString personal = repositories().personalPath();
    // The check for an empty path comes first because an empty personal path would otherwise equal
    // the empty answer given when no entry is selected.
    return !personal.isEmpty() && selectedRepository() == personal;
}

QString StyleGallery::readPathOfRepository(const QString& repository) const
{
    // Entries other than masters carry their path already. For masters the path depends on the
    // project, and without a project it is empty.
    if (repository != mastersTitle())
        return repository;
    const auto shown = project();
    return shown ? TXStyleManager::respositoryPathForProject(*shown) : QString();
}

void StyleGallery::takeStyleRepositoryFrom(QObject* sender)
{
    auto* popUp = qobject_cast<QComboBox*>(sender);
    if (!popUp || popUp->currentIndex() < 0)
        return;
    const QString repository = popUp->currentData().toString();
    // Saved as a title, since fillStyleRepositories() looks for it among the popup's texts.
    defaults().setObjectForKey(repositories().titleForRepository(repository), QStringLiteral("Style Repository"));
    // The repository is passed explicitly so that the user's choice wins; without it the fill
    // would go back to the repository that holds the object's current style.
    fillStylesWithStyleableObjectInRepository(m_styleableObject, repository);
}

// Filling

QString StyleGallery::commonStyleUUIDForStyleableObjectsInStyleGroup(const QVariantList& objects, const QString& group)
{
    // The optional tells "no styleable object met yet" from "the first one has an empty UUID".
    // Styles A, A give A; A, B give an empty string, and so does a list without styleable objects.
    std::optional<QString> remembered;
    for (const QVariant& object : objects) {
        const tavlocore::TXStyleable* styleable = styleableOfInspectedObject(object);
        if (!styleable)
            continue;
        // One object from another group is enough to end without a common style. An empty group
        // argument turns this check off.
        if (!group.isEmpty() && styleable->keyForStyleGroup() != group)
            return QString();
        if (!remembered)
            remembered = styleable->styleUUID();
        else if (styleable->styleUUID().isEmpty() || styleable->styleUUID() != *remembered)
            return QString();
    }
    return remembered.value_or(QString());
}

void StyleGallery::emptyItems()
{
    // The selection is dropped while its indexes still match the list. Reloading the view is left
    // to the callers.
    if (m_styleImageCollectionView)
        m_styleImageCollectionView->deselectAll(nullptr);
    m_styleImageDataItems.clear();
}

void StyleGallery::fillStylesWithStyleableObjectInRepository(const std::shared_ptr<tavlocore::TXStyleable>& object,
                                                            const std::optional<QString>& repository)
{
    if (!m_styleImageCollectionView)
        return;
    // Read before the object is replaced below. After a style change the object has been reset, so
    // this is empty, differs from a nonempty new group and forces the list to be rebuilt.
    const QString previousGroup = m_styleableObject ? m_styleableObject->keyForStyleGroup() : QString();
    // Entries without styles may still fill the list, so it has to be rebuilt even if the group
    // and repository match the last style fill.
    const bool wasListingEntries = m_listingEntriesWithoutStyles;
    m_listingEntriesWithoutStyles = false;
    m_styleableObject = object;
    m_styleRepositoryPopUp->setVisible(true);
    // Without an object the popup stays visible but disabled and the list is empty. The object
    // kept is then null, so the next fill sees an empty previous group.
    if (!object) {
        m_styleRepositoryPopUp->setEnabled(false);
        emptyItems();
        m_styleImageCollectionView->reloadData();
        m_styleUpdateButton->hide();
        return;
    }
    m_styleRepositoryPopUp->setEnabled(true);
    TXStyleManager& styles = TXStyleManager::styleManager();
    const std::shared_ptr<tavlocore::TXProject> shownProject = project();
    // The object argument can be a reference to m_styleableObject itself, as when
    // takeStyleRepositoryFrom() calls, so the prior, the group and the current style are read
    // before the sample below may replace it.
    const QString prior = object->stylePriorUUID();
    const QString group = object->keyForStyleGroup();
    // The owner's hook, if set, decides the current style in place of the object's own UUID.
    const QString current = m_hooks.currentStyleUUID ? m_hooks.currentStyleUUID(group) : object->styleUUID();
    // A sample from the hook takes the object's place for the previews, the displayed group name
    // and the choice of the first style. A null answer keeps the object itself.
    if (m_hooks.previewObject)
        if (std::shared_ptr<tavlocore::TXStyleable> sample = m_hooks.previewObject(object))
            m_styleableObject = sample;
    m_shownStyleGroup = group;
    m_shownStyleGroupName = m_styleableObject->displayableKeyForStyleGroup();

    // Masters are checked first, so a prior UUID known in both places counts as a master style. An
    // empty prior UUID is neither.
    const bool master = !prior.isEmpty() && styles.isMasterStyleWithUUIDInGroupInProject(prior, group, shownProject.get());
    const bool personal = !prior.isEmpty() && !master && styles.isPersonalStyleWithUUIDInGroup(prior, group);
    // Updating is offered when the object has no current style but its prior one still exists as a
    // master or personal style.
    if (current.isEmpty() && (master || personal)) {
        // "Master " brings its own trailing space, so a personal style leaves no gap. For a style
        // "Bold" and a group name "Shape" the untranslated text reads: Update "Bold" Master Shape
        // Style, or Update "Bold" Shape Style.
        m_styleUpdateButton->setToolTip(localizedFormat(
            "Update \"%@\" %@%@ Style",
            {styles.nameOfStyleWithUUIDInGroupIncludeMastersInProject(prior, group, shownProject.get()),
             master ? localizedString("Master ") : QString(), m_shownStyleGroupName}));
        m_styleUpdateButton->show();
    } else {
        m_styleUpdateButton->hide();
    }

    const QString selected = selectedRepository();
    QString shown;
    // The repository is settled in this order: the one passed in, the one holding the current
    // style, the one selected in the popup.
    if (repository) {
        shown = *repository;
    } else if (!current.isEmpty()) {
        shown = styles.repositoryPathOfStyleWithUUIDInGroupIncludeMastersInProject(current, group, shownProject.get());
        // The popup knows the project's masters by title, so their path is turned back into it;
        // findData() below would not find the path.
        if (!shown.isEmpty() && shownProject && shown == TXStyleManager::respositoryPathForProject(*shownProject))
            shown = mastersTitle();
        // A current style that is found in no repository leaves the popup where it is.
        if (shown.isEmpty())
            shown = selected;
        if (shown != selected) {
            // The popup follows the style without its signals, and the saved preference stays as
            // the user last chose it.
            const QSignalBlocker quiet(m_styleRepositoryPopUp);
            m_styleRepositoryPopUp->setCurrentIndex(m_styleRepositoryPopUp->findData(shown));
        }
    } else {
        shown = selected;
    }

    const QString identifier = project::GalleryController::stylePreviewIdentifierForStyleableObject(m_styleableObject.get());
    // With all four conditions met the tiles are kept and only the selection is renewed. Moving
    // between two objects with the same group, repository and preview identifier therefore reads
    // no packages.
    const bool unchanged = !wasListingEntries && m_styleRepositoryPath == shown && previousGroup == group
        && m_stylePreviewIdentifier == identifier;
    if (!unchanged) {
        emptyItems();
        // Only the bundled repository gets a style placed first, and only for mind maps; elsewhere
        // the list passed is empty.
        const QStringList first = repositories().isBundledRepository(shown)
            ? firstStyleUUIDsForObject(m_styleableObject.get())
            : QStringList();
        const QString path = readPathOfRepository(shown);
        const tavlocore::TXStylePackages packages = styles.stylePackagesForRepositoryForGroup(path, group);
        const QStringList uuids = styles.sortedStyleUUIDsForPackagesInRepositoryForGroupFirstUUIDs(packages, path, group, first);
        m_styleImageDataItems.reserve(size_t(uuids.size()));
        for (const QString& uuid : uuids) {
            // A UUID without a package in the set just read gets no tile.
            const auto package = packages.constFind(uuid);
            if (package == packages.constEnd())
                continue;
            auto item = std::make_shared<StyleImageDataItem>();
            item->uuid = uuid;
            item->title = TXStyleManager::nameFromStylePackage(*package);
            item->style = TXStyleManager::styleFromStylePackage(*package);
            // May be null when the cache has no picture; the item then asks for one when its tile
            // is about to be displayed.
            item->image = project::GalleryController::cachedImageForStyleUUIDForStyleableObject(uuid, m_styleableObject.get());
            m_styleImageDataItems.push_back(std::move(item));
            ++m_itemsBuilt;
        }
        m_styleImageCollectionView->reloadData();
    }
    // Kept for the comparison in the next fill, even when this one left the tiles as they were.
    m_styleRepositoryPath = shown;
    m_stylePreviewIdentifier = identifier;
    selectStyleOnNextTurn(current);
}

void StyleGallery::fillWithEntriesWithoutStyles(std::vector<StyleImageDataItemPointer> entries,
                                                const QString& selectedUUID)
{
    if (!m_styleImageCollectionView)
        return;
    // While this is set, style notices are ignored and the context menu offers no style commands,
    // because these entries did not come from a style repository.
    m_listingEntriesWithoutStyles = true;
    m_styleableObject.reset();
    // With an empty group the copy, rename, delete and send commands return early.
    m_shownStyleGroup.clear();
    m_styleRepositoryPopUp->hide();
    m_styleUpdateButton->hide();
    emptyItems();
    // Reloaded once while the list is empty, so the old tiles are gone before the new entries are
    // put in.
    m_styleImageCollectionView->reloadData();
    m_styleImageDataItems = std::move(entries);
    m_itemsBuilt += int(m_styleImageDataItems.size());
    m_styleImageCollectionView->reloadData();
    selectStyleOnNextTurn(selectedUUID);
}

void StyleGallery::selectStyleOnNextTurn(const QString& uuid)
{
    // Runs from the event loop, after the current fill has returned. The UUID is captured by
    // value, and with this as context the call is dropped if the gallery is destroyed first.
    QTimer::singleShot(0, this, [this, uuid] { selectStyleWithUUID(uuid); });
}

void StyleGallery::selectStyleWithUUID(const QString& uuid)
{
    controls::HVCollectionView* view = m_styleImageCollectionView;
    if (!view)
        return;
    // Cleared first, so an empty or unlisted UUID ends with no tile selected and the list scrolled
    // to its top.
    view->deselectAll(nullptr);
    if (!uuid.isEmpty())
        for (size_t index = 0; index < m_styleImageDataItems.size(); ++index)
            if (m_styleImageDataItems[index]->uuid == uuid) {
                view->selectItemsAtIndexPathsScrollPosition({controls::IndexPath{0, int(index)}},
                                                            controls::CollectionViewScrollPosition::CenteredVertically);
                return;
            }
    // The first index path exists only if there are items, so an empty list is left alone.
    if (!m_styleImageDataItems.empty())
        view->scrollToItemsAtIndexPathsScrollPosition({controls::IndexPath{0, 0}},
                                                      controls::CollectionViewScrollPosition::Top);
}

bool StyleGallery::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && m_styleImageCollectionView
        && watched == m_styleImageCollectionView->viewport()) {
        // After the view has laid its items out for the new size.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The call is queued, so the view is checked again: it can have been destroyed
                // since the resize event came in.
                if (!m_styleImageCollectionView)
                    return;
                const controls::IndexPathSet selection = m_styleImageCollectionView->selectionIndexPaths();
                m_styleImageCollectionView->scrollToItemsAtIndexPathsScrollPosition(
                    selection, controls::CollectionViewScrollPosition::CenteredVertically);
            },
            Qt::QueuedConnection);
    }
    // The event is passed on and not consumed, so the view still handles its own resize.
    return QObject::eventFilter(watched, event);
}

// Notices

void StyleGallery::styleChanged(const QString& uuid)
{
    // Entries without styles have no link to the style that changed.
    if (m_listingEntriesWithoutStyles || !m_styleImageCollectionView)
        return;
    // Dropping the object makes the next fill see an empty previous group and rebuild the list,
    // even if the group and repository stay the same.
    m_styleableObject.reset();
    for (const StyleImageDataItemPointer& item : m_styleImageDataItems)
        if (item->uuid == uuid) {
            // A null image and a cleared flag are both needed before
            // requestImageForStyleDataItem() will ask for this preview again.
            item->image = QImage();
            item->loadingImage = false;
            break;
        }
    // The item list keeps its length and order here, so the saved index paths still name the same
    // styles after the reload.
    const controls::IndexPathSet selection = m_styleImageCollectionView->selectionIndexPaths();
    m_styleImageCollectionView->reloadData();
    m_styleImageCollectionView->setSelectionIndexPaths(selection);
}

void StyleGallery::stylesRefreshed()
{
    if (m_listingEntriesWithoutStyles)
        return;
    // Dropped before the hook runs, so a fill started by the hook cannot take the old list for
    // unchanged.
    m_styleableObject.reset();
    if (m_hooks.refreshStyle)
        m_hooks.refreshStyle();
}

void StyleGallery::updateStyle(QObject* sender)
{
    if (m_hooks.updateStyle)
        m_hooks.updateStyle(sender);
}

// Items and previews

int StyleGallery::collectionViewNumberOfItemsInSection(controls::CollectionView* view, int)
{
    // The gallery has a single section, so the section number is ignored. A view other than its
    // own gets no items.
    return view == m_styleImageCollectionView ? int(m_styleImageDataItems.size()) : 0;
}

controls::CollectionViewItemBase* StyleGallery::collectionViewItemForRepresentedObjectAtIndexPath(
    controls::CollectionView* view, const controls::IndexPath& path)
{
    if (view != m_styleImageCollectionView || path.item < 0 || size_t(path.item) >= m_styleImageDataItems.size())
        return nullptr;
    // The kind of tile is chosen on each request, so a reload is enough to switch between tiles
    // with and without titles.
    controls::CollectionViewItemBase* item =
        view->makeItemWithIdentifierForIndexPath(m_styleGalleryTitlesVisible ? kTitledItem : kImageItem, path);
    // The tile carries the shared pointer of its item; a preview that arrives later finds its tile
    // by comparing this pointer.
    if (item)
        item->setRepresentedObject(QVariant::fromValue(m_styleImageDataItems[size_t(path.item)]));
    return item;
}

void StyleGallery::collectionViewWillDisplayItemForRepresentedObjectAtIndexPath(controls::CollectionView* view,
                                                                              controls::CollectionViewItemBase* item,
                                                                              const controls::IndexPath& path)
{
    if (view != m_styleImageCollectionView || !item || path.item < 0
        || size_t(path.item) >= m_styleImageDataItems.size())
        return;
    const StyleImageDataItemPointer& data = m_styleImageDataItems[size_t(path.item)];
    // Asked for before the image is read below. If the image is still null the tile starts blank
    // and the completion fills it in.
    requestImageForStyleDataItem(data);
    if (controls::ImageView* image = item->imageView())
        image->setImage(data->image);
    if (QLabel* title = item->textField())
        title->setText(data->title);
    // The tooltip gives the title also on tiles that have no text field.
    item->setToolTip(data->title);
}

void StyleGallery::requestImageForStyleDataItem(const StyleImageDataItemPointer& item)
{
    // Nothing is requested for an item that has its image, is already waiting for one or has no
    // style, nor while there is no object to draw the style on.
    if (!item || !item->image.isNull() || item->loadingImage || !m_styleableObject || item->style.isEmpty())
        return;
    // Set until the answer comes, so a tile that scrolls out and back in does not start a second
    // request.
    item->loadingImage = true;
    ++m_previewRequestsMade;
    // The callback holds its own shared pointer, so the item stays alive even if a refill drops it
    // from the list.
    project::GalleryController::requestImageForStyleUUIDForStyleForStyleableObjectCompletion(
        item->uuid, item->style, m_styleableObject.get(), this, [this, item](const QImage& image) {
            // Cleared before the null check, so after a failed preview the item can ask again the
            // next time it is displayed.
            item->loadingImage = false;
            if (image.isNull())
                return;
            // A refill meanwhile put other entries in its place.
            const bool shown = std::any_of(m_styleImageDataItems.begin(), m_styleImageDataItems.end(),
                                           [&item](const StyleImageDataItemPointer& kept) { return kept == item; });
            // The test compares pointers and not UUIDs: a refill builds new items, so an old item
            // with the same UUID counts as gone.
            if (!shown)
                return;
            item->image = image;
            if (!m_styleImageCollectionView)
                return;
            // Tiles are matched by the item they represent now, since the tile that started the
            // request may no longer be visible.
            for (controls::CollectionViewItemBase* visible : m_styleImageCollectionView->visibleItems())
                if (visible->representedObject().value<StyleImageDataItemPointer>() == item)
                    if (controls::ImageView* view = visible->imageView())
                        view->setImage(image);
        });
}

// Applying

void StyleGallery::collectionViewDidSelectItemsAtIndexPaths(controls::CollectionView* view,
                                                          const controls::IndexPathSet& paths)
{
    if (view != m_styleImageCollectionView || paths.empty())
        return;
    // A new selection ends the hold of an earlier context click, so later commands act on the
    // selected tile.
    m_styleGalleryContextMenuIndexPath.reset();
    const int index = paths.begin()->item;
    if (index < 0 || size_t(index) >= m_styleImageDataItems.size() || !m_owner)
        return;
    // A copy of the shared pointer, not a reference into the list, keeps the item valid if
    // applying the style leads to a refill.
    const StyleImageDataItemPointer item = m_styleImageDataItems[size_t(index)];
    // Entries without a style have no attributes to write; the owner's hook decides what picking
    // one does.
    if (item->style.isEmpty()) {
        if (m_hooks.pickEntryWithoutStyle)
            m_hooks.pickEntryWithoutStyle(*item);
        return;
    }
    const QVariantList objects = m_owner->filteredObjects();
    // All objects are changed inside one named step, so a single undo takes the style off all of
    // them. Objects that cannot be styled are skipped.
    canvas::asOneStep(m_owner->undoManager(), "Set Style", [&] {
        for (const QVariant& object : objects)
            if (tavlocore::TXStyleable* styleable = styleableOfInspectedObject(object))
                styleable->setAttributesWithStyleStyleUUID(item->style, item->uuid);
    });
    // Called after the undo step is complete, not from within it.
    if (m_hooks.didApplyStyle)
        m_hooks.didApplyStyle();
}

// Context menu

int StyleGallery::styleGalleryActionIndex() const
{
    int index = -1;
    // The clicked tile goes before the selected one. With five items, a click on index 3 while 1
    // is selected gives 3; a stored index of 7 is out of range and falls back to 1. A negative
    // index becomes a huge size_t and fails the test too.
    if (m_styleGalleryContextMenuIndexPath
        && size_t(m_styleGalleryContextMenuIndexPath->item) < m_styleImageDataItems.size())
        index = m_styleGalleryContextMenuIndexPath->item;
    else if (m_styleImageCollectionView && !m_styleImageCollectionView->selectionIndexPaths().empty())
        index = m_styleImageCollectionView->selectionIndexPaths().begin()->item;
    // The selected index is checked against the list as well, and -1 stands for no item.
    return index >= 0 && size_t(index) < m_styleImageDataItems.size() ? index : -1;
}

StyleImageDataItemPointer StyleGallery::actionItem() const
{
    const int index = styleGalleryActionIndex();
    // Returned as a shared pointer, so a command can hold the item across a modal alert or a
    // refill.
    return index < 0 ? nullptr : m_styleImageDataItems[size_t(index)];
}

QMenu* StyleGallery::collectionViewMenuForEvent(controls::CollectionView* view, const QMouseEvent& event)
{
    if (view != m_styleImageCollectionView)
        return nullptr;
    // Stored before the menu is built, because actionItem() reads it both for the menu's contents
    // and when the chosen command runs.
    m_styleGalleryContextMenuIndexPath = view->indexPathForItemAtPoint(event.position().toPoint());
    return collectionViewCustomMenuForEvent(view, event);
}

QMenu* StyleGallery::collectionViewCustomMenuForEvent(controls::CollectionView* view, const QMouseEvent&)
{
    if (view != m_styleImageCollectionView)
        return nullptr;
    auto* menu = new QMenu(view);
    menu->setObjectName(QStringLiteral("styleGalleryMenu"));
    // Built for this click only; the chosen item has run when it goes.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    // The action strings are also compared in validateMenuItem(), so a change here has to be made
    // there too.
    const auto add = [this, menu](const QString& title, const char* action) {
        return platform::addItemWithTitleActionTarget(menu, title, QLatin1String(action), this);
    };
    // Without an item the menu shrinks to the title switch and the zoom slider.
    const StyleImageDataItemPointer item = m_listingEntriesWithoutStyles ? nullptr : actionItem();
    if (item) {
        const bool masters = isMastersEntrySelected();
        const bool personal = isPersonalEntrySelected();
        // Copying is not offered to the place already shown. For the bundled repository both copy
        // commands appear but none of the commands below; for masters, Copy to Personal and all of
        // those below.
        if (!masters)
            add(localizedString("Copy to Masters"), "copyStyleToMasters:");
        if (!personal)
            add(localizedString("Copy to Personal"), "copyStyleToPersonal:");
        if (personal || masters) {
            if (!menu->isEmpty())
                platform::addSeparatorItem(menu);
            add(localizedString("Send to Friend"), "sendStyleToFriend:");
            add(localizedString("Send to Quenfar"), "sendStyleToQuenfar:");
            platform::addSeparatorItem(menu);
            add(item->title.isEmpty() ? localizedString("Rename Style…")
                                      : localizedFormat("Rename “%@” Style…", {item->title}),
                "renameStyle:");
            add(item->title.isEmpty() ? localizedString("Delete Style…")
                                      : localizedFormat("Delete “%@” Style…", {item->title}),
                "deleteStyle:");
        }
    }
    // Keeps the menu from starting with a separator when no style commands were added.
    if (!menu->isEmpty())
        platform::addSeparatorItem(menu);
    add(localizedString("Show Titles"), "toggleStyleGalleryTitles:")
        ->setState(m_styleGalleryTitlesVisible ? platform::ControlStateValueOn : platform::ControlStateValueOff);
    platform::addSeparatorItem(menu);

    auto* zoom = new QWidgetAction(menu);
    auto* holder = new QWidget;
    holder->setFixedSize(192, 26);
    auto* slider = new QSlider(Qt::Horizontal, holder);
    slider->setObjectName(QStringLiteral("styleGalleryZoomSlider"));
    slider->setGeometry(12, 3, 168, 20);
    // Rounded rather than cut off, since a factor such as 1.1 times 100 need not be exactly 110 in
    // floating point.
    slider->setRange(int(std::lround(m_styleImageCollectionView->minZoomFactor() * kSliderUnitsPerFactor)),
                     int(std::lround(m_styleImageCollectionView->maxZoomFactor() * kSliderUnitsPerFactor)));
    slider->setValue(int(std::lround(m_styleImageCollectionView->zoomFactor() * kSliderUnitsPerFactor)));
    // Connected after the range and value are set, so opening the menu does not change the zoom.
    connect(slider, &QSlider::valueChanged, this, [this, slider] { takeStyleGalleryZoomFrom(slider); });
    // The action takes ownership of the holder, and the slider goes with it when the menu is
    // deleted.
    zoom->setDefaultWidget(holder);
    menu->addAction(zoom);
    return menu;
}

bool StyleGallery::validateMenuItem(platform::MenuItem* item)
{
    if (!item)
        return false;
    const QString action = item->action();
    // Copying to masters writes to the project whichever repository is shown. Renaming and
    // deleting do so only while the masters entry is selected; for personal styles they stay
    // enabled.
    const bool writesMasters = action == QLatin1String("copyStyleToMasters:")
        || ((action == QLatin1String("renameStyle:") || action == QLatin1String("deleteStyle:")) && isMastersEntrySelected());
    if (writesMasters) {
        const auto shown = project();
        // Writing masters needs a project that is open for changes; without a project the item is
        // disabled.
        return shown && !shown->isReadOnly();
    }
    return true;
}

void StyleGallery::takeStyleGalleryZoomFrom(QObject* sender)
{
    // Undoes the scaling of the slider: a value of 150 sets the zoom factor to 1.5.
    if (auto* slider = qobject_cast<QSlider*>(sender); slider && m_styleImageCollectionView)
        m_styleImageCollectionView->setZoomFactor(slider->value() / kSliderUnitsPerFactor);
}

void StyleGallery::toggleStyleGalleryTitles(QObject*)
{
    if (!m_styleImageCollectionView)
        return;
    m_styleGalleryTitlesVisible = !m_styleGalleryTitlesVisible;
    // Saved under the key that makeView() reads, so the next view built with the same settings
    // starts with this choice.
    defaults().setBoolForKey(m_styleGalleryTitlesVisible, m_settings.titlesVisibleKey);
    // Taken before the reload and put back after it. The items themselves do not change, so the
    // index paths stay right.
    const controls::IndexPathSet selection = m_styleImageCollectionView->selectionIndexPaths();
    // The flag has been switched by now, so this sets the size for the new kind of tile before the
    // reload creates it.
    applyItemSize();
    m_styleImageCollectionView->reloadData();
    if (!selection.empty())
        m_styleImageCollectionView->setSelectionIndexPaths(selection);
}

// Commands

void StyleGallery::showChangedStyles()
{
    // Copying, renaming and deleting leave the group and repository as they were. Dropping the
    // object is what keeps the fill from treating the list as unchanged and leaving the change
    // out.
    m_styleableObject.reset();
    if (m_hooks.refreshStyle)
        m_hooks.refreshStyle();
}

void StyleGallery::copyStyleToMasters(QObject*)
{
    const StyleImageDataItemPointer item = actionItem();
    const auto shown = project();
    const QString group = styleGroup();
    // The group is empty while entries without styles are listed, so the command does nothing
    // then.
    if (!item || !shown || group.isEmpty())
        return;
    // The item's UUID is not passed with the copy; renameStyle() does pass it.
    TXStyleManager::styleManager().addMasterStyleToProjectInGroupWithNameWithStyle(*shown, group, item->title,
                                                                                  item->style);
    showChangedStyles();
}

void StyleGallery::copyStyleToPersonal(QObject*)
{
    const StyleImageDataItemPointer item = actionItem();
    const QString group = styleGroup();
    if (!item || group.isEmpty())
        return;
    // Personal styles are stored apart from the project, so this command works without one.
    TXStyleManager::styleManager().addPersonalStyleInGroupWithNameWithStyle(group, item->title, item->style);
    showChangedStyles();
}

std::optional<QString> StyleGallery::runRenameAlert(const StyleImageDataItem& item)
{
    platform::Alert alert;
    alert.setMessageText(localizedString("Rename Style"));
    alert.setInformativeText(localizedFormat(
        "Please enter the new name for the “%@” %@ style.",
        {item.title, isMastersEntrySelected() ? localizedString("master") : localizedString("personal")}));
    // Rename has to be the first button added, because the check for a required name switches the
    // alert's first button on and off.
    const int rename = alert.addButtonWithTitle(localizedString("Rename"));
    const int cancel = alert.addButtonWithTitle(localizedString("Cancel"));
    alert.setKeyEquivalentForButton(rename, QKeySequence(Qt::Key_Return));
    alert.setKeyEquivalentForButton(cancel, QKeySequence(Qt::Key_Escape));
    auto* field = new QLineEdit(item.title);
    field->setFixedSize(200, 24);
    if (m_settings.renameFieldRequired) {
        field->setObjectName(QStringLiteral("Required"));
        // Follows the typing, so the button is disabled whenever the field holds no text.
        connect(field, &QLineEdit::textChanged, field, [field] {
            platform::setFirstButtonEnabledOfAlertHoldingWidget(field, hvcore::containsText(field->text()));
        });
    } else {
        field->setObjectName(QStringLiteral("styleNameField"));
    }
    alert.setAccessoryView(field);
    // The title given to the field's constructor emits no textChanged, so the button's first state
    // is set here. A style without a title starts with Rename disabled.
    if (m_settings.renameFieldRequired)
        alert.setFirstButtonEnabled(hvcore::containsText(item.title));
    field->setFocus(Qt::OtherFocusReason);
    // Any result other than Rename gives nothing, which the caller can tell from an empty name.
    if (alert.runModal() != rename)
        return std::nullopt;
    return field->text();
}

void StyleGallery::renameStyle(QObject*)
{
    const StyleImageDataItemPointer item = actionItem();
    const QString group = styleGroup();
    const auto shown = project();
    const bool masters = isMastersEntrySelected();
    // Masters live in the project, so only they need one.
    if (!item || group.isEmpty() || (masters && !shown))
        return;
    const std::optional<QString> typed = runRenameAlert(*item);
    if (!typed)
        return;
    // Trimmed before the comparison, so typing " Bold " for a style named "Bold" changes nothing.
    // A name of spaces alone is dropped as empty.
    const QString name = typed->trimmed();
    if (name.isEmpty() || name == item->title)
        return;
    TXStyleManager& styles = TXStyleManager::styleManager();
    // A rename adds the same style under its existing UUID with the new name, so objects that
    // carry that UUID still refer to it.
    if (masters)
        styles.addMasterStyleToProjectInGroupWithNameWithStyleWithUUID(*shown, group, name, item->style, item->uuid);
    else
        styles.addPersonalStyleInGroupWithNameWithStyleWithUUID(group, name, item->style, item->uuid);
    showChangedStyles();
}

void StyleGallery::deleteStyle(QObject*)
{
    const StyleImageDataItemPointer item = actionItem();
    const QString group = styleGroup();
    const auto shown = project();
    // Read once before the alert, so the question and the removal speak of the same place.
    const bool masters = isMastersEntrySelected();
    if (!item || group.isEmpty() || (masters && !shown))
        return;
    const int answer = hvcore::HVRunWarningAlert(
        localizedString("Delete Style"),
        localizedFormat("Are you sure you wish to delete the \"%@\" %@ style?",
                        {item->title, masters ? localizedString("master") : localizedString("personal")}),
        localizedString("Cancel"), localizedString("Delete"));
    // Cancel is the first button and Delete the second, so any answer but the second leaves the
    // style in place.
    if (answer != platform::AlertSecondButtonReturn)
        return;
    TXStyleManager& styles = TXStyleManager::styleManager();
    if (masters)
        styles.removeMasterStyleFromProjectInGroupWithUUID(*shown, group, item->uuid);
    else
        styles.removePersonalStyleInGroupWithUUID(group, item->uuid);
    showChangedStyles();
}

// Mail

QString StyleGallery::mailedStyleFilePath(const QString& title)
{
    // A new private folder for each mail; the title is only ever one file name in it.
    const QString folder = platform::TemporaryFolder::createUniqueFolder(
        QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + QStringLiteral(" XXXXXX"));
    // An empty path tells the caller that there is nowhere to write, and no mail is started.
    if (folder.isEmpty())
        return QString();
    // The title is made fit for a file name and cut to 200 before the extension is added, so a
    // long title cannot lose the extension.
    return hvcore::stringByAppendingPathComponent(
        folder, hvcore::fileSafeTruncatedToMaxLength(title, 200, localizedString("Untitled")) + QLatin1Char('.')
                    + tavlocore::kTXStyleFileExtension);
}

void StyleGallery::sendStyleToFriend(QObject*)
{
    sendStyleToFriendVsQuenfar(true);
}

void StyleGallery::sendStyleToQuenfar(QObject*)
{
    sendStyleToFriendVsQuenfar(false);
}

void StyleGallery::sendStyleToFriendVsQuenfar(bool toFriend)
{
    const StyleImageDataItemPointer item = actionItem();
    const QString group = styleGroup();
    if (!item || group.isEmpty())
        return;
    const QString path = mailedStyleFilePath(item->title);
    const auto shown = project();
    // The file has to exist before it can be attached, so a missing folder or a failed export ends
    // the command here. Only this one style is exported.
    if (path.isEmpty()
        || !TXStyleManager::styleManager().exportStylesForGroupProjectWithUUIDsToFile(group, shown.get(), {item->uuid},
                                                                                     path))
        return;
    // In lower case because the name is handed to the functions that word the subject and body.
    const QString groupName = m_shownStyleGroupName.toLower();
    const auto message = hvcore::HVMailMessage::mailMessage();
    message->setAttachment(path);
    // The texts are optional settings; one that is not set leaves that part of the message
    // untouched.
    if (m_settings.mailSubject)
        message->setSubject(m_settings.mailSubject(groupName));
    if (toFriend) {
        if (m_settings.mailBodyToFriend)
            message->setBody(m_settings.mailBodyToFriend(groupName));
    } else {
        if (m_settings.mailBodyToMaker)
            message->setBody(m_settings.mailBodyToMaker(groupName));
        // Only this branch fills in a recipient; in a mail to a friend it is left open.
        message->setRecipient(canvas::makerFeedbackAddress());
    }
    // The mail program's answer is told, as for the other mails.
    QString error;
    if (!message->createMessage(&error))
        hvcore::HVRunWarningAlert(localizedString("Mail Error"), error);
}

} // namespace inspector
