#pragma once
// The style galleries on a real project window, as a user reaches their
// styles: the personal repository emptied around each test, a click or a
// right click on a style's preview, and the menu it opens read by titles.
#include "FigurePopoverFixture.h"

#include "controls/lists/HVCollectionView.h"
#include "inspector/StyleGallery.h"
#include "platform/MenuItem.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>

namespace tavlo::journeys {

class StyleGalleryFixture : public FigurePopoverFixture {
protected:
    static QString personalPath() { return tavlocore::TXRepositoryManager::repositoryManager().personalPath(); }
    static void clearPersonalStyles() { QDir(personalPath() + QStringLiteral("/Styles")).removeRecursively(); }

    static int indexOfStyle(const inspector::StyleGallery* gallery, const QString& uuid)
    {
        const auto& items = gallery->styleImageDataItems();
        for (size_t index = 0; index < items.size(); ++index)
            if (items[index]->uuid == uuid)
                return int(index);
        return -1;
    }

    static QStringList itemTitles(const QMenu* menu)
    {
        QStringList titles;
        for (QAction* action : menu->actions())
            if (auto* item = qobject_cast<platform::MenuItem*>(action); item && !item->isSeparator())
                titles.append(item->title());
        return titles;
    }

    QPoint centreOfStyle(inspector::StyleGallery* gallery, int index)
    {
        controls::HVCollectionView* collection = gallery->styleImageCollectionView();
        collection->scrollToItemsAtIndexPathsScrollPosition({controls::IndexPath{0, index}},
                                                            controls::CollectionViewScrollPosition::Nearest);
        settle();
        return collection->frameForItemAtIndexPath({0, index}).center();
    }

    void clickStyle(inspector::StyleGallery* gallery, int index)
    {
        const QPoint centre = centreOfStyle(gallery, index);
        QTest::mouseClick(gallery->styleImageCollectionView()->viewport(), Qt::LeftButton, {}, centre);
        settle();
    }

    // The user's right click on the style's preview: the menu it opens.
    QMenu* rightClickStyle(inspector::StyleGallery* gallery, int index)
    {
        const QPoint centre = centreOfStyle(gallery, index);
        QWidget* viewport = gallery->styleImageCollectionView()->viewport();
        // The button, then the menu request the window system sends with it.
        QTest::mousePress(viewport, Qt::RightButton, {}, centre);
        if (!qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            QContextMenuEvent request(QContextMenuEvent::Mouse, centre, viewport->mapToGlobal(centre));
            QApplication::sendEvent(viewport, &request);
        }
        QTest::mouseRelease(viewport, Qt::RightButton, {}, centre);
        settle();
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
};

} // namespace tavlo::journeys
