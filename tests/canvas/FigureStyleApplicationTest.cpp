// Saved figure styles on the canvas's selection: the Apply Style menus and
// command, the gallery, Update and Reapply, level defaults in lists, the
// kinds' defaults.
#include "FigureStylesFixture.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXTableLayout.h"
#include "tavlocore/figures/TXFigureStyleKeys.h"
#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/styles/TXStyleFile.h"

#include "platform/UserDefaults.h"

#include <QMenu>

using namespace tavlocore;

namespace {

// Runs the canvas view's style commands on figures in the fixture's project and checks three
// things: the look, the style UUID a figure holds, and the undo step. Styles are saved through the
// style manager and found again by group and UUID, which is also what a menu item carries. Each
// test first supplies what the command reads, be it the selection, the host's inspected list or
// its format menu. Set-up edits run through quietly, so that the undo state shows what the command
// itself did. The small style built here holds just a fill colour and a fill style.
QVariantMap filled(const QString& colour)
{
    return {{kTXStyleFillColor, colour}, {kTXStyleFillStyle, 1}};
}

class FigureStyleApplicationTest : public FigureStylesFixture {
protected:
    // Saves a filled style in the figure group and returns its UUID, the key by which the tests
    // later apply, compare or delete it.
    QString personalStyle(const QString& name, const QString& colour) const
    {
        return styles().addPersonalStyleInGroupWithNameWithStyle(kTXStyleGroupFigure, name, filled(colour));
    }

    // Each item of the filled menu as "title uuid".
    QStringList filledMenu(const QString& repository) const
    {
        QMenu menu;
        // A plain entry that filling must clear away first. If it stayed, the cast below would
        // give null for it and the check would fail.
        menu.addAction(QStringLiteral("left over"));
        view()->fillApplyStyleMenuRepository(&menu, repository);
        QStringList items;
        for (QAction* action : menu.actions()) {
            const auto* item = qobject_cast<platform::MenuItem*>(action);
            EXPECT_TRUE(item && item->action() == QLatin1String("applyStyleFrom:") && item->target() == view());
            // The check above does not stop the loop, so a null item is still possible here and
            // gives an empty reference.
            const QVariantMap reference = item ? item->representedObject().toMap() : QVariantMap();
            EXPECT_EQ(reference.value(QStringLiteral("group")).toString(), kTXStyleGroupFigure);
            items << action->text() + u' ' + reference.value(QStringLiteral("uuid")).toString();
        }
        return items;
    }

    // Stands in for a choice from the menu: the command reads its style from the item's
    // represented object. The item lives only for this call.
    void applyFrom(const QVariantMap& reference) const
    {
        platform::MenuItem item;
        item.setRepresentedObject(reference);
        view()->applyStyleFrom(&item);
    }

    // Builds a collection with the given layout and puts it on the layer, with text items named
    // "item 0", "item 1" and so on. It all happens inside quietly, since the level test expects
    // nothing to undo afterwards.
    std::shared_ptr<TXCollectionFigure> collection(std::shared_ptr<TXCollectionLayout> layout, int items) const
    {
        auto made = TXCollectionFigure::create(QString(), std::move(layout));
        fixture.space.quietly([&] {
            fixture.space.layer->addFigure(made);
            made->moveToPoint(QPointF(300, 100));
            for (int i = 0; i < items; ++i) {
                auto item = TXTextFigure::create();
                item->setActiveText(TXAttributedString(QStringLiteral("item %1").arg(i)));
                // Each item is sized to its text before it joins the collection.
                item->setBoundsToNaturalBounds();
                made->addChildFigure(item, nullptr);
            }
        });
        return made;
    }
};

// Coral is saved before Azure but expected after it, so the menu follows the manager's order and
// not the order of saving.
TEST_F(FigureStyleApplicationTest, TheSubmenuListsTheGroupsNamedStylesInTheManagersOrder)
{
    const QString coral = personalStyle(QStringLiteral("Coral"), QStringLiteral("#ff7f50"));
    const QString azure = personalStyle(QStringLiteral("Azure"), QStringLiteral("#007fff"));
    // A package without a name, as a file written elsewhere may hold one.
    TXStyleFile::Contents contents;
    contents.group = kTXStyleGroupFigure;
    // Writing the file replaces all of its content, so the two saved styles are copied into it
    // first; otherwise they would be lost along with their menu items.
    for (const QString& uuid : {coral, azure})
        if (auto package = styles().stylePackageWithUUIDInGroupIncludeMastersInProject(uuid, kTXStyleGroupFigure, nullptr))
            contents.styles.push_back(*package);
    // The empty name is the point of this entry: the menu has no title to show for it and is
    // expected to leave it out.
    contents.styles.push_back({QStringLiteral("B0A1D2C3-0000-4000-8000-000000000001"), QString(), kTXStyleGroupFigure,
                               filled(QStringLiteral("#000000"))});
    TXError error;
    ASSERT_TRUE(TXStyleFile::writeFile(personalRepository() + QStringLiteral("/Styles/Figure.plist"), contents, &error));

    select({shape(Qt::red)});
    EXPECT_EQ(filledMenu(personalRepository()),
              (QStringList{QStringLiteral("Azure ") + azure, QStringLiteral("Coral ") + coral}));
    // The group to list comes from the selected figure, so with nothing selected the menu is
    // emptied and stays empty.
    select({});
    EXPECT_TRUE(filledMenu(personalRepository()).isEmpty()) << "no selected figure, no group";
}

TEST_F(FigureStyleApplicationTest, TheMainMenusAreFilledFromTheFormatMenusItems)
{
    personalStyle(QStringLiteral("Coral"), QStringLiteral("#ff7f50"));
    QMenu format;
    QMenu* submenus[3] = {};
    // The three tags have to be consecutive, because a tag minus the first one is the array slot:
    // bundled 0, personal 1, master 2.
    for (int tag : {canvas::kMenuApplyBundledStyleTag, canvas::kMenuApplyPersonalStyleTag,
                    canvas::kMenuApplyMasterStyleTag}) {
        auto* item = new platform::MenuItem(QStringLiteral("Apply"), QString(), QString(), &format);
        item->setTag(tag);
        item->setSubmenu(new QMenu(&format));
        format.addAction(item);
        submenus[tag - canvas::kMenuApplyBundledStyleTag] = item->submenu();
    }
    host.formatMenu = &format;
    select({shape(Qt::red)});
    view()->fillApplyStyleMainMenus();
    EXPECT_EQ(submenus[1]->actions().size(), 1) << "the personal style";
    EXPECT_TRUE(submenus[2]->actions().isEmpty()) << "the project has no master style";
    // The menu is local to this test, so the host's pointer is cleared before the menu is
    // destroyed.
    host.formatMenu = nullptr;
}

TEST_F(FigureStyleApplicationTest, ApplyStyleRestylesWhatTheInspectorShowsAndLeavesAloneWhatItCannotFind)
{
    const QString coral = personalStyle(QStringLiteral("Coral"), QStringLiteral("#ff7f50"));
    const auto first = shape(Qt::red);
    const auto second = shape(Qt::blue, 100);
    // The targets come from the inspector's list, and the test selects nothing itself. The third
    // entry is a plain string, which the command has to pass over.
    host.inspected = {QVariant::fromValue(std::shared_ptr<TXBaseFigure>(first)),
                      QVariant::fromValue(std::shared_ptr<TXBaseFigure>(second)), QVariant(QStringLiteral("other"))};
    applyFrom({{QStringLiteral("group"), kTXStyleGroupFigure}, {QStringLiteral("uuid"), coral}});
    for (const auto& figure : {first, second}) {
        // The colour shows that the look was applied, and the UUID below shows that the figure
        // also remembers which style it came from.
        EXPECT_EQ(figure->fillColor(), QColor(QStringLiteral("#ff7f50")));
        EXPECT_EQ(figure->styleUUID(), coral);
    }
    EXPECT_EQ(undoName(), platform::localizedString("Apply Style"));

    // Drops the step of the successful call, so that canUndo at the end speaks only for the two
    // calls that follow.
    undo()->removeAllActions();
    applyFrom({{QStringLiteral("group"), kTXStyleGroupFigure},
               {QStringLiteral("uuid"), QStringLiteral("0BAD0BAD-0000-4000-8000-000000000000")}});
    applyFrom({{QStringLiteral("group"), kTXStyleGroupFigure}});
    EXPECT_EQ(first->styleUUID(), coral) << "a style not found, or none named, changes nothing";
    EXPECT_FALSE(undo()->canUndo());
}

TEST_F(FigureStyleApplicationTest, ReapplyRestoresEachSavedStyleThatStillExists)
{
    const QString coral = personalStyle(QStringLiteral("Coral"), QStringLiteral("#ff7f50"));
    const QString azure = personalStyle(QStringLiteral("Azure"), QStringLiteral("#007fff"));
    const QString gone = personalStyle(QStringLiteral("Gone"), QStringLiteral("#00ff00"));
    const TXFigureList figures{shape(Qt::red), shape(Qt::red, 100), shape(Qt::red, 200)};
    const QStringList adopted{coral, azure, gone};
    fixture.space.quietly([&] {
        for (int i = 0; i < 3; ++i) {
            // Each figure adopts its style with a colour that differs from the saved one, and is
            // then painted black by hand. The colours expected later can therefore only come from
            // the saved styles.
            figures[i]->setAttributesWithStyleStyleUUID(filled(QStringLiteral("#123456")), adopted[i]);
            // A change by hand ends the adoption, so Reapply cannot go by the current style UUID
            // and has to find the style the figure had before.
            figures[i]->setFillColor(Qt::black);
        }
        figures[2]->setRestriction(kTXRestrictionLocked);
    });
    // Removed only after the figure adopted it, so the figure still refers to a style that can no
    // longer be looked up.
    styles().removePersonalStyleInGroupWithUUID(kTXStyleGroupFigure, gone);
    select(figures);
    view()->reapplyPriorStyle(nullptr);
    EXPECT_EQ(figures[0]->fillColor(), QColor(QStringLiteral("#ff7f50")));
    EXPECT_EQ(figures[0]->styleUUID(), coral);
    EXPECT_EQ(figures[1]->fillColor(), QColor(QStringLiteral("#007fff")));
    EXPECT_EQ(figures[2]->fillColor(), QColor(Qt::black)) << "its style was deleted";
    // The host is also asked for the inspector after the command.
    EXPECT_TRUE(host.calls.contains(QStringLiteral("inspector")));
}

TEST_F(FigureStyleApplicationTest, UpdateStoresTheLookUnderTheStyleTheFigureCameFrom)
{
    const QString coral = personalStyle(QStringLiteral("Coral"), QStringLiteral("#ff7f50"));
    const auto figure = shape(Qt::red);
    fixture.space.quietly([&] {
        figure->setAttributesWithStyleStyleUUID(filled(QStringLiteral("#ff7f50")), coral);
        // The look now differs from the saved Coral, and the figure's style UUID is empty. Update
        // must still know that Coral was the source.
        figure->setFillColor(QColor(QStringLiteral("#112233")));
    });
    ASSERT_TRUE(figure->styleUUID().isEmpty()) << "a change by hand ends the adoption";
    select({figure});
    view()->updateMasterOrPersonalStyleForSelected(nullptr);
    // Looked up under the old UUID: Update overwrites Coral, from #ff7f50 to #112233, and does not
    // save a second style.
    const auto saved = styles().styleWithUUIDInGroupIncludeMastersInProject(coral, kTXStyleGroupFigure, nullptr);
    ASSERT_TRUE(saved);
    // Compared as colours, because the stored text may spell the same colour differently.
    EXPECT_EQ(QColor(saved->value(kTXStyleFillColor).toString()), QColor(QStringLiteral("#112233")));
    // The figure's look and the saved style agree again, so it is counted as using Coral once
    // more.
    EXPECT_EQ(figure->styleUUID(), coral);
}

TEST_F(FigureStyleApplicationTest, LevelCommandsWorkOnlyInListsAndMindMaps)
{
    const auto table = collection(TXTableLayout::collectionLayout(), 2);
    // A table has no levels, so the command must stop before it opens an undo step, even though a
    // child is selected.
    select({table->orderedFigures().back()});
    view()->copyFigureStyleToSiblingsAndCousins(nullptr);
    EXPECT_FALSE(undo()->canUndo()) << "a table: nothing, no step";

    const auto list = collection(TXListLayout::collectionLayout(), 3);
    const TXFigureList items = list->orderedFigures();
    // The middle item is changed and the last one is checked, so the style has to have travelled
    // from one sibling to another.
    const auto& chosen = items.at(1);
    fixture.space.quietly([&] { chosen->setFillColor(Qt::magenta); });
    select({chosen});
    view()->copyFigureStyleToSiblingsAndCousins(nullptr);
    EXPECT_EQ(items.at(2)->fillColor(), QColor(Qt::magenta)) << "the level takes the style";
    EXPECT_EQ(undoName(), platform::localizedString("Style Change"));

    // The item shows the state before the click, so the command sets the opposite: Off turns
    // inheriting on, and On turns it off again.
    for (const int state : {platform::ControlStateValueOff, platform::ControlStateValueOn}) {
        view()->childrenInheritColors(itemInState(state).get());
        EXPECT_EQ(list->childrenOfFigureInheritParentColors(chosen), state == platform::ControlStateValueOff);
        EXPECT_EQ(undoName(), platform::localizedString("Inherit Colors"));
    }
}

TEST_F(FigureStyleApplicationTest, TheGalleryOpensForTheIdeaSpaceOrTheFirstUnlockedFigure)
{
    // With nothing selected, the drawing itself is what the gallery styles.
    view()->showStyleGalleryForSelection(nullptr);
    ASSERT_EQ(host.styleGalleries.size(), 1);
    // Both sides are compared as TXStyleable pointers, since the address of a base part can differ
    // from that of the whole object.
    EXPECT_EQ(host.styleGalleries.front().get(), static_cast<TXStyleable*>(view()->drawing().get()));

    const auto locked = shape(Qt::red);
    const auto free = shape(Qt::blue, 100);
    fixture.space.quietly([&] { locked->setRestriction(kTXRestrictionLocked); });
    select({locked});
    view()->showStyleGalleryForSelection(nullptr);
    // The count stays at one: a selection of locked figures does not fall back to the drawing.
    EXPECT_EQ(host.styleGalleries.size(), 1) << "no unlocked figure, no gallery";
    // The locked figure comes first in the selection and has to be skipped in favour of the free
    // one.
    select({locked, free});
    view()->showStyleGalleryForSelection(nullptr);
    ASSERT_EQ(host.styleGalleries.size(), 2);
    EXPECT_EQ(host.styleGalleries.back().get(), static_cast<TXStyleable*>(free.get()));
}

TEST_F(FigureStyleApplicationTest, DefaultStylesOfTheKind)
{
    const auto figure = text(QStringLiteral("words"));
    const QString key = figure->keyForSpecificStyle();
    // The defaults are stored by this key, so an empty one would make the checks below
    // meaningless.
    ASSERT_FALSE(key.isEmpty());
    const QString master = TXStyleManager::masterStyleUUIDWithName(QStringLiteral("Title"));
    // Setting a default takes the style that the selected figure holds, so it needs a master style
    // first.
    fixture.space.quietly([&] { figure->setStyleUUID(master); });
    select({figure});
    view()->setDefaultStyle(nullptr);
    EXPECT_EQ(TXStyleManager::projectDefaultMasterStyleUUIDForKey(*project(), key), master)
        << "a master style becomes the project's default";
    view()->resetDefaultStyle(nullptr);
    EXPECT_TRUE(TXStyleManager::projectDefaultMasterStyleUUIDForKey(*project(), key).isEmpty());

    // The display mode: several figures selected write nothing.
    const auto picture = fixture.space.add(TXImageFigure::create());
    // The placeholder is filled with the picture's own key, so the display mode is stored per kind
    // of figure and not for one picture.
    const QString displayKey = platform::fillFormatPlaceholders(
        QStringLiteral("Displaying %@ As"), {picture->displayableKeyForSpecificStyleUsingDisplayingAs(false)});
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    // A value from elsewhere would break the check that nothing was written, so the key has to
    // start out unset.
    defaults.removeObjectForKey(displayKey);
    // The 1 given here is the value expected in the user defaults once a single picture is
    // selected.
    const auto preview = itemInState(platform::ControlStateValueOff, 1);
    select({picture, figure});
    view()->takeDefaultDisplayingAs(preview.get());
    EXPECT_FALSE(defaults.objectForKey(displayKey).isValid());
    select({picture});
    view()->takeDefaultDisplayingAs(preview.get());
    EXPECT_EQ(defaults.integerForKey(displayKey), 1);
    // These defaults outlast the test, so the key is removed again.
    defaults.removeObjectForKey(displayKey);
}

} // namespace
