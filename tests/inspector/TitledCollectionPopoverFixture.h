#pragma once

// The album and pinboard popovers on a real project window: collections of
// one kind side by side, inspected through the bar, and the popover the
// module's button opens.
#include "inspector/CollectionPopoverFixture.h"

#include <QCheckBox>
#include <QPushButton>

#include <ostream>
#include <vector>

namespace tavlo::journeys {

using Collection = std::shared_ptr<tavlocore::TXCollectionFigure>;

// Which figures of one collection are selected: item indexes, -1 for its
// title, -2 for the collection itself.
struct StyleButtonCase {
    const char* name;
    std::vector<int> selected;
    bool enabled;
};

inline void PrintTo(const StyleButtonCase& styleCase, std::ostream* out)
{
    *out << styleCase.name;
}

inline const std::vector<StyleButtonCase>& styleButtonCases()
{
    static const std::vector<StyleButtonCase> cases{{"one item", {1}, true},
                                                    {"two items", {0, 1}, false},
                                                    {"the title", {-1}, false},
                                                    {"the collection", {-2}, false}};
    return cases;
}

template <class Popover, class Layout>
class TitledCollectionPopoverFixture : public CollectionPopoverFixture {
protected:
    static Layout* layoutOf(const Collection& collection)
    {
        return dynamic_cast<Layout*>(collection->layout());
    }

    std::vector<Collection> addCollections(int count, int items = 2)
    {
        std::vector<Collection> collections;
        for (int index = 0; index < count; ++index)
            collections.push_back(
                addCollection(Layout::collectionLayout(), QRectF(40 + 260 * index, 40, 220, 160), items));
        return collections;
    }

    static tavlocore::TXFigureList figuresOf(const std::vector<Collection>& collections)
    {
        return tavlocore::TXFigureList(collections.begin(), collections.end());
    }

    static tavlocore::TXFigureList selectionOf(const Collection& collection, const std::vector<int>& indexes)
    {
        const tavlocore::TXFigureList items = collection->childrenOfFigure(nullptr);
        tavlocore::TXFigureList selection;
        for (int index : indexes)
            selection.push_back(index == -2   ? std::static_pointer_cast<tavlocore::TXBaseFigure>(collection)
                                : index == -1 ? collection->rootFigure()
                                              : items.at(std::size_t(index)));
        return selection;
    }

    virtual const char* moduleName() const = 0;

    // The selection inspected and the popover open on it.
    Popover* popoverFor(const tavlocore::TXFigureList& selection)
    {
        shown = selection;
        inspect(selection);
        settle();
        return openPopover<Popover>(collectionModule(moduleName()));
    }

    // As the framework does after a change of the model.
    void reinspect()
    {
        inspect(shown);
        settle();
    }

    // The style of the middle of three items copied: its siblings take its
    // fill, the title does not.
    void expectStyleCopiedToSiblings()
    {
        const Collection collection = addCollections(1, 3).front();
        const tavlocore::TXFigureList items = collection->childrenOfFigure(nullptr);
        quietly([&] { items.at(1)->setFillColor(Qt::red); });
        Popover* popover = popoverFor({items.at(1)});
        ASSERT_TRUE(popover);
        ASSERT_TRUE(popover->styleCopyToAllButton()->isEnabled());
        QTest::mouseClick(popover->styleCopyToAllButton(), Qt::LeftButton);
        settle();
        EXPECT_EQ(items.at(0)->fillColor(), QColor(Qt::red));
        EXPECT_EQ(items.at(2)->fillColor(), QColor(Qt::red));
        EXPECT_NE(collection->rootFigure()->fillColor(), QColor(Qt::red)) << "the title is no sibling";
        EXPECT_EQ(undoName(), platform::localizedString("Style Change"));
    }

    // With nothing of the kind inspected the controls are off and the
    // title box changes nothing.
    void expectNothingInspectedChangesNothing(Popover* popover, const std::vector<Collection>& collections)
    {
        ASSERT_TRUE(popover);
        quietly([&] {
            for (const Collection& collection : collections)
                layoutOf(collection)->setTitleVisible(false);
        });
        const auto plain = addShape(QRectF(600, 400, 40, 40));
        inspect({plain});
        settle();
        popover->refresh();
        EXPECT_FALSE(popover->titleVisibilityCheckbox()->isEnabled());
        EXPECT_FALSE(popover->styleCopyToAllButton()->isEnabled());
        const QString before = undoName();
        popover->titleVisibilityCheckbox()->setChecked(true);
        popover->takeTitleVisibilityFrom(popover->titleVisibilityCheckbox());
        for (const Collection& collection : collections)
            EXPECT_FALSE(layoutOf(collection)->isTitleVisible());
        EXPECT_EQ(undoName(), before);
    }

    tavlocore::TXFigureList shown;
};

} // namespace tavlo::journeys
