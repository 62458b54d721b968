/*
 * Supplies the data source and the two delegates that collection view tests plug in. GridOwner
 * feeds items labelled with their index path and reuses those the view hands back; the delegates
 * write their calls into a list of short texts, in order, for a test to compare. Optional hooks
 * are announced by respondsTo methods, and public flags that start as false switch several of them
 * on, so a test sets the flags it needs before it works the view.
 */
#pragma once

#include "ListTestSupport.h"

#include "controls/lists/CollectionView.h"
#include "controls/lists/CollectionViewItem.h"
#include "controls/lists/HVCollectionViewProtocols.h"

#include <vector>

namespace tavlo::test {

inline QString pathText(const controls::IndexPath& path)
{
    return QStringLiteral("%1.%2").arg(path.section).arg(path.item);
}

// Gives, for example, "0.1,0.4" for two items of section 0, in the set's own order; an empty set
// gives an empty text.
inline QString pathsText(const controls::IndexPathSet& paths)
{
    QStringList parts;
    for (const controls::IndexPath& path : paths)
        parts << pathText(path);
    return parts.join(',');
}

// Sections of titled items; records what the view tells it.
class GridOwner : public controls::CollectionViewDataSource {
public:
    // One section of 12 items, not 12 sections: the braces list the item count of each section.
    std::vector<int> sections{12};
    int itemsCreated = 0;

    int collectionViewNumberOfItemsInSection(controls::CollectionView*, int section) override
    {
        // at() throws for a section outside the list, so a wrong index does not go unnoticed.
        return sections.at(size_t(section));
    }
    bool respondsToNumberOfSectionsInCollectionView() const override { return true; }
    int numberOfSectionsInCollectionView(controls::CollectionView*) override { return int(sections.size()); }
    controls::CollectionViewItemBase* collectionViewItemForRepresentedObjectAtIndexPath(
        controls::CollectionView* view, const controls::IndexPath& path) override
    {
        // The view may hand back an existing item; on null a new one is made. The new item gets
        // the same identifier that is asked for here, which is what ties it to later requests.
        auto* item = view->makeItemWithIdentifierForIndexPath(QStringLiteral("item"), path);
        if (!item) {
            item = new controls::CollectionViewTitledItem;
            item->setIdentifier(QStringLiteral("item"));
            // Counts new items only, so a test can tell from it whether items were reused.
            ++itemsCreated;
        }
        // Set for reused items too, since they may still carry the text of an earlier path.
        item->textField()->setText(pathText(path));
        return item;
    }
};

// A delegate of the plain protocol.
class PlainGridDelegate : public controls::CollectionViewDelegate {
public:
    QStringList calls;
    bool answersDoubleClick = false;
    // Switches both drop hooks, the check and the acceptance, together.
    bool answersDrops = false;

    bool respondsToCollectionViewDidSelectItemsAtIndexPaths() const override { return true; }
    void collectionViewDidSelectItemsAtIndexPaths(controls::CollectionView*, const controls::IndexPathSet& paths) override
    {
        calls << QStringLiteral("select:%1").arg(pathsText(paths));
    }
    bool respondsToCollectionViewDidDeselectItemsAtIndexPaths() const override { return true; }
    void collectionViewDidDeselectItemsAtIndexPaths(controls::CollectionView*,
                                                    const controls::IndexPathSet& paths) override
    {
        calls << QStringLiteral("deselect:%1").arg(pathsText(paths));
    }
    bool respondsToCollectionViewDidDoubleClick() const override { return answersDoubleClick; }
    void collectionViewDidDoubleClick(controls::CollectionView*) override { calls << QStringLiteral("doubleClick"); }
    bool respondsToCollectionViewValidateDropProposedIndexPathDropOperation() const override { return answersDrops; }
    // Path and operation come as pointers, so a delegate can change the proposed place; this one
    // only logs them, as in "validate:0.3:before", and answers with a copy.
    Qt::DropAction collectionViewValidateDropProposedIndexPathDropOperation(
        controls::CollectionView*, const controls::DraggingInfo&, controls::IndexPath* path,
        controls::CollectionViewDropOperation* operation) override
    {
        calls << QStringLiteral("validate:%1:%2")
                     .arg(pathText(*path))
                     .arg(*operation == controls::CollectionViewDropOperation::On ? QStringLiteral("on")
                                                                                  : QStringLiteral("before"));
        return Qt::CopyAction;
    }
    bool respondsToCollectionViewAcceptDropIndexPathDropOperation() const override { return answersDrops; }
    bool collectionViewAcceptDropIndexPathDropOperation(controls::CollectionView*, const controls::DraggingInfo&,
                                                        const controls::IndexPath& path,
                                                        controls::CollectionViewDropOperation) override
    {
        calls << QStringLiteral("accept:%1").arg(pathText(path));
        return true;
    }
};

// A delegate of the HV protocol, hooks switched on one by one.
class HVGridDelegate : public controls::HVCollectionViewDelegate {
public:
    QStringList calls;
    bool answersHandledKeyDown = false;
    // Returned to the view as the hook's result; the key is logged whichever answer is set.
    bool handledKeyDownAnswer = false;
    bool answersMenuForEvent = false;
    bool answersCustomMenu = false;
    QMenu* menu = nullptr;
    // The selection at the moment a menu is asked for, so a test can see whether it was changed
    // before that call.
    QString selectionAtMenu;

    void collectionViewDidSelectItemsAtIndexPaths(controls::CollectionView*, const controls::IndexPathSet& paths) override
    {
        calls << QStringLiteral("select:%1").arg(pathsText(paths));
    }
    bool respondsToCollectionViewHandledKeyDown() const override { return answersHandledKeyDown; }
    bool collectionViewHandledKeyDown(controls::CollectionView*, QKeyEvent* event) override
    {
        calls << QStringLiteral("handledKeyDown:%1").arg(keyName(event));
        return handledKeyDownAnswer;
    }
    bool respondsToCollectionViewMenuForEvent() const override { return answersMenuForEvent; }
    // Both menu hooks return the same menu and store the selection alike; only the logged name
    // tells which one ran.
    QMenu* collectionViewMenuForEvent(controls::CollectionView* view, const QMouseEvent&) override
    {
        calls << QStringLiteral("menuForEvent");
        selectionAtMenu = pathsText(view->selectionIndexPaths());
        return menu;
    }
    bool respondsToCollectionViewCustomMenuForEvent() const override { return answersCustomMenu; }
    QMenu* collectionViewCustomMenuForEvent(controls::CollectionView* view, const QMouseEvent&) override
    {
        calls << QStringLiteral("customMenu");
        selectionAtMenu = pathsText(view->selectionIndexPaths());
        return menu;
    }
    bool respondsToCollectionViewDidDoubleClick() const override { return true; }
    void collectionViewDidDoubleClick(controls::CollectionView*) override { calls << QStringLiteral("doubleClick"); }
};

} // namespace tavlo::test
