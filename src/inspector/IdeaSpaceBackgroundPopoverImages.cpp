// The Idea Space popover's picture folders: the built-in "Background Images"
// folders and one custom folder, listed without decoding, each thumbnail
// made when its item is first shown.
#include "inspector/IdeaSpaceBackgroundPopoverController.h"

#include "inspector/IdeaSpaceBackgroundImageDataItem.h"

#include "controls/ImageView.h"
#include "controls/lists/CollectionView.h"
#include "controls/lists/CollectionViewItemBase.h"
#include "platform/FilePanels.h"
#include "platform/Localization.h"
#include "platform/PanelPresenter.h"
#include "platform/UserDefaults.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QBrush>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPainter>
#include <QSignalBlocker>

namespace inspector {

namespace {

// The name the collection view is asked for in collectionViewItemForRepresentedObjectAtIndexPath
// when it makes a picture item.
const QString kImageItemIdentifier = QStringLiteral("CollectionViewImageItem");
// A thumbnail this small or smaller on a side is shown tiled.
constexpr int kLargestTiledSide = 256;

// Read anew from the user defaults on each call, so a folder just stored by takeCollectionFrom is
// seen at once. Callers take an empty result to mean that no folder was chosen.
QString customFolderPath()
{
    return platform::UserDefaults::standardUserDefaults().stringForKey(QLatin1String(kCustomFolderPathDefault));
}

// By the name alone: listing a folder opens none of its files.
bool isImage(const QFileInfo& file)
{
    // Shared by all calls. With the extension as the only evidence, "notes.txt" is text and left
    // out, and so is a picture whose name has no extension.
    static const QMimeDatabase database;
    return database.mimeTypeForFile(file.fileName(), QMimeDatabase::MatchExtension)
        .name()
        .startsWith(QLatin1String("image/"));
}

// Looks the name up under a key of its own, so a folder "Nature" is sought as "Folder.Nature".
// Getting the key itself back counts as having no translation, and the plain folder name is shown.
QString folderTitle(const QString& name)
{
    const QByteArray key = QStringLiteral("Folder.%1").arg(name).toUtf8();
    const QString localized = platform::localizedString(key.constData());
    return localized == QString::fromUtf8(key) ? name : localized;
}

QString displayNameOfPath(const QString& path)
{
    // Cleaning drops a trailing slash, which would otherwise leave the file name empty:
    // "/art/paper/" gives "paper". The root folder has no name even then, so the path stands in
    // for it.
    const QString name = QFileInfo(QDir::cleanPath(path)).fileName();
    return name.isEmpty() ? path : name;
}

// The picture repeated over the item's whole view, as technique 3 draws it.
QImage tiledOver(const QImage& tile, const QSize& size)
{
    // With nothing to repeat or no area to cover the picture goes back as it came, since a painter
    // cannot work on an image of no size.
    if (tile.isNull() || size.isEmpty())
        return tile;
    QImage tiled(size, QImage::Format_ARGB32_Premultiplied);
    tiled.fill(Qt::transparent);
    QPainter painter(&tiled);
    // A texture brush repeats the picture unscaled and cuts it at the edges: a 64 by 64 tile over
    // 150 by 100 gives two whole columns and a strip 22 wide.
    painter.fillRect(tiled.rect(), QBrush(tile));
    return tiled;
}

} // namespace

// Empty when there is no bundled path. Callers must test for that, because a QDir made from an
// empty string is the current directory.
QString IdeaSpaceBackgroundPopoverController::backgroundImagesPath()
{
    const QString bundled = tavlocore::TXRepositoryManager::repositoryManager().bundledPath();
    return bundled.isEmpty() ? QString() : QDir(bundled).filePath(QLatin1String(kBackgroundImagesFolderName));
}

// Rebuilds the pop-up in a fixed order: built-in folders, a separator if there were any, the
// custom folder if one is stored, and the choosing entry last. takeCollectionFrom finds entries by
// counting from the end, so nothing may be added after the choosing entry. Each folder's path is
// its item's data. The pictures are not reloaded here.
void IdeaSpaceBackgroundPopoverController::fillCollectionPopUp()
{
    view();
    // Clearing and adding the first item both change the current index, which would otherwise be
    // signalled as if the user had picked a folder.
    const QSignalBlocker quiet(m_collectionPopUp);
    m_collectionPopUp->clear();
    const QString folders = backgroundImagesPath();
    if (!folders.isEmpty()) {
        // The top level only, as the disk lists it.
        const QFileInfoList entries = QDir(folders).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
        for (const QFileInfo& folder : entries)
            if (!folder.fileName().startsWith(u'.'))
                m_collectionPopUp->addItem(folderTitle(folder.fileName()), folder.absoluteFilePath());
    }
    if (m_collectionPopUp->count() > 0)
        m_collectionPopUp->insertSeparator(m_collectionPopUp->count());
    const QString custom = customFolderPath();
    if (!custom.trimmed().isEmpty())
        m_collectionPopUp->addItem(platform::localizedFormat("Custom Folder: %@", {displayNameOfPath(custom)}), custom);
    // Carries the custom folder's path too, so that the entry still leads to that folder if it is
    // the current one when refreshCollectionImages runs.
    m_collectionPopUp->addItem(platform::localizedString("Choose Custom Folder..."),
                               custom.isEmpty() ? QVariant() : QVariant(custom));
}

// Lists the folder of the current item anew. The selection goes first, while its index paths still
// match the data items, and the reload comes last, because the view then asks for counts and items
// from the new list.
void IdeaSpaceBackgroundPopoverController::refreshCollectionImages()
{
    view();
    // Kept so that takeCollectionFrom can go back to this entry when the folder panel is
    // cancelled.
    m_previouslySelectedCollectionIndex = m_collectionPopUp->currentIndex();
    m_backgroundImageCollectionView->deselectAll(nullptr);
    m_ideaSpaceBackgroundImageDataItems.clear();
    const QString folder = m_collectionPopUp->currentData().toString();
    // An empty path would make QDir list the current directory, so an item without a path gives an
    // empty collection.
    if (!folder.isEmpty()) {
        // Files directly inside, hidden ones left out; none is opened here.
        const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files, QDir::Unsorted);
        for (const QFileInfo& file : entries)
            if (isImage(file))
                m_ideaSpaceBackgroundImageDataItems.push_back(
                    std::make_shared<IdeaSpaceBackgroundImageDataItem>(QUrl::fromLocalFile(file.absoluteFilePath())));
    }
    m_backgroundImageCollectionView->reloadData();
}

void IdeaSpaceBackgroundPopoverController::takeCollectionFrom(QObject* sender)
{
    auto* popUp = qobject_cast<QComboBox*>(sender);
    if (!popUp)
        return;
    // Any entry but the last is a folder to show. With two built-in folders and a custom one the
    // items are 0 and 1, the separator 2, the custom folder 3 and the choosing entry 4, so only 4
    // opens the panel.
    if (popUp->currentIndex() != popUp->count() - 1) {
        refreshCollectionImages();
        return;
    }
    // Our popovers close only when told, so the panel leaves this one open.
    platform::OpenPanel panel;
    panel.setCanChooseFiles(false);
    panel.setCanChooseDirectories(true);
    panel.setAllowsMultipleSelection(false);
    const QString custom = customFolderPath();
    if (!custom.isEmpty())
        panel.setDirectoryURL(QUrl::fromLocalFile(custom));
    if (panel.runModal() == platform::ModalResponseOK && panel.URL().isLocalFile()) {
        // Stored before the pop-up is refilled, because fillCollectionPopUp reads the path back
        // from the defaults.
        platform::UserDefaults::standardUserDefaults().setObjectForKey(panel.URL().toLocalFile(),
                                                                       QLatin1String(kCustomFolderPathDefault));
        fillCollectionPopUp();
        const QSignalBlocker quiet(m_collectionPopUp);
        // The custom folder's entry stands just before the choosing entry: item 3 of 5 in a pop-up
        // with two built-in folders.
        m_collectionPopUp->setCurrentIndex(m_collectionPopUp->count() - 2);
    } else {
        const QSignalBlocker quiet(m_collectionPopUp);
        // Cancelled, or not a local folder: the pop-up leaves the choosing entry for the one whose
        // pictures were listed last. Signals are blocked so that this does not count as another
        // pick.
        m_collectionPopUp->setCurrentIndex(int(m_previouslySelectedCollectionIndex));
    }
    // Runs on both ways out, and also records the index now current as the one to return to.
    refreshCollectionImages();
}

// The controller serves several collection views with one set of callbacks. Here and in the
// callbacks below, whatever is not the picture collection is passed to the style counterpart.
int IdeaSpaceBackgroundPopoverController::collectionViewNumberOfItemsInSection(controls::CollectionView* collectionView,
                                                                               int section)
{
    if (collectionView && collectionView == m_backgroundImageCollectionView)
        return int(m_ideaSpaceBackgroundImageDataItems.size());
    return styleCollectionViewNumberOfItemsInSection(collectionView, section);
}

controls::CollectionViewItemBase* IdeaSpaceBackgroundPopoverController::collectionViewItemForRepresentedObjectAtIndexPath(
    controls::CollectionView* collectionView, const controls::IndexPath& path)
{
    if (!collectionView || collectionView != m_backgroundImageCollectionView)
        return styleCollectionViewItemForRepresentedObjectAtIndexPath(collectionView, path);
    controls::CollectionViewItemBase* item = collectionView->makeItemWithIdentifierForIndexPath(kImageItemIdentifier, path);
    // The item carries its index in the data item list, not the data item itself, so the number
    // holds only until the list is rebuilt.
    if (item && path.item >= 0 && size_t(path.item) < m_ideaSpaceBackgroundImageDataItems.size())
        item->setRepresentedObject(QVariant::fromValue(quintptr(path.item)));
    return item;
}

void IdeaSpaceBackgroundPopoverController::collectionViewWillDisplayItemForRepresentedObjectAtIndexPath(
    controls::CollectionView* collectionView, controls::CollectionViewItemBase* item, const controls::IndexPath& path)
{
    if (!collectionView || collectionView != m_backgroundImageCollectionView) {
        styleCollectionViewWillDisplayItemForRepresentedObjectAtIndexPath(collectionView, item, path);
        return;
    }
    if (!item || path.item < 0 || size_t(path.item) >= m_ideaSpaceBackgroundImageDataItems.size())
        return;
    // The file name without its last extension: "sky.blue.png" shows as "sky.blue".
    item->setToolTip(QFileInfo(m_ideaSpaceBackgroundImageDataItems[size_t(path.item)]->fileURL().toLocalFile())
                         .completeBaseName());
    // A hidden collection lays out items that nobody sees yet.
    if (collectionView->isVisible())
        showThumbnailOfItemAtIndexPath(item, path);
}

// Called when an item is about to be displayed in a visible collection, and from eventFilter for
// items laid out while it was hidden. An index outside the current list is ignored.
void IdeaSpaceBackgroundPopoverController::showThumbnailOfItemAtIndexPath(controls::CollectionViewItemBase* item,
                                                                          const controls::IndexPath& path)
{
    controls::ImageView* imageView = item ? item->imageView() : nullptr;
    if (!imageView || path.item < 0 || size_t(path.item) >= m_ideaSpaceBackgroundImageDataItems.size())
        return;
    QImage thumbnail = m_ideaSpaceBackgroundImageDataItems[size_t(path.item)]->loadedThumbnailImage();
    // One small side is enough: 200 by 900 is tiled, 300 by 300 is not.
    if (!thumbnail.isNull() && (thumbnail.width() <= kLargestTiledSide || thumbnail.height() <= kLargestTiledSide)) {
        const QSize itemSize = m_backgroundImageCollectionView->frameForItemAtIndexPath(path).size();
        // The layout's frame is preferred, and the item's own size serves when that frame is
        // empty.
        thumbnail = tiledOver(thumbnail, itemSize.isEmpty() ? item->size() : itemSize);
    }
    // A thumbnail that could not be made leaves a null image, which eventFilter takes as still to
    // do, so it is tried again when the collection is next shown.
    imageView->setImage(thumbnail);
}

// Fills in the thumbnails skipped while the collection was hidden. Items that already have a
// picture are left alone, and the event goes on to the base class either way.
bool IdeaSpaceBackgroundPopoverController::eventFilter(QObject* watched, QEvent* event)
{
    // The type first: while the view is being destroyed it is no longer one.
    if (event->type() == QEvent::Show && watched == m_backgroundImageCollectionView)
        for (controls::CollectionViewItemBase* item : m_backgroundImageCollectionView->visibleItems())
            if (item && item->imageView() && item->imageView()->image().isNull())
                if (const auto path = m_backgroundImageCollectionView->indexPathForItem(item))
                    showThumbnailOfItemAtIndexPath(item, *path);
    return InspectorPopoverController::eventFilter(watched, event);
}

void IdeaSpaceBackgroundPopoverController::collectionViewDidSelectItemsAtIndexPaths(
    controls::CollectionView* collectionView, const controls::IndexPathSet& paths)
{
    if (!collectionView || collectionView != m_backgroundImageCollectionView) {
        styleCollectionViewDidSelectItemsAtIndexPaths(collectionView, paths);
        return;
    }
    // With no idea space to change, the full picture is not even loaded.
    if (paths.empty() || ideaSpaces().empty())
        return;
    // Only the first path of the set counts, as there is one background to set.
    const controls::IndexPath& path = *paths.begin();
    if (path.item < 0 || size_t(path.item) >= m_ideaSpaceBackgroundImageDataItems.size())
        return;
    // The full picture, not the thumbnail: the tiling in the collection is for preview only and
    // does not reach the idea spaces.
    const QImage image = m_ideaSpaceBackgroundImageDataItems[size_t(path.item)]->loadedImage();
    if (!image.isNull())
        setBackgroundImageOnIdeaSpaces(image);
}

QMenu* IdeaSpaceBackgroundPopoverController::collectionViewMenuForEvent(controls::CollectionView* collectionView,
                                                                        const QMouseEvent& event)
{
    // Pictures have no context menu; only the style collections do.
    if (collectionView && collectionView == m_backgroundImageCollectionView)
        return nullptr;
    return styleCollectionViewMenuForEvent(collectionView, event);
}

} // namespace inspector
