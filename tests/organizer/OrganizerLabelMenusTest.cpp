// The label palettes, the hover title that names their swatches, the tags
// menus and toggling a tag on the tag context's selection.
#include "OrganizerTestSupport.h"

#include "organizer/OrganizerCellViews.h"
#include "organizer/OrganizerLabels.h"

#include "controls/menus/PaletteMenu.h"
#include "platform/ActionDispatch.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/UserDefaults.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <cmath>

using namespace organizertest;

namespace {

// One action as the observer saw it. The tag stays -1 when the sender is no MenuItem, which keeps
// it apart from 0, the tag of the "None" swatch.
struct SentAction {
    QString action;
    int tag = -1;
    QObject* receiver = nullptr;
};

// Opens the organizer on the notes section with three labels configured and records the actions
// sent from then on. Label indexes in these tests therefore run from 0, no label, to 3.
class OrganizerLabelMenusTest : public OrganizerFixture {
protected:
    void SetUp() override
    {
        // Written before the base setup and open(), so that whatever they build already finds
        // three labels.
        platform::UserDefaults::standardUserDefaults().setIntegerForKey(3, tavlocore::kTXPreferencesLabelCount);
        OrganizerFixture::SetUp();
        open();
        controller->selectSectionWithUUID(fixture.notes->uuid());
        ASSERT_EQ(controller->currentSectionAsset(), fixture.notes);
        // Installed last, so actions sent during setup are not recorded. The lambda captures this
        // and must be removed before the fixture goes away.
        platform::setActionObserver([this](const QString& action, QObject* sender, QObject* receiver) {
            auto* item = qobject_cast<platform::MenuItem*>(sender);
            sent.push_back(SentAction{action, item ? item->tag() : -1, receiver});
        });
    }

    void TearDown() override
    {
        // The observer goes first, so that nothing sent while the base class tears down is added
        // to the record. The label count is removed at the end to keep it from reaching later
        // tests.
        platform::setActionObserver(nullptr);
        OrganizerFixture::TearDown();
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(tavlocore::kTXPreferencesLabelCount);
    }

    // Stores the label directly on the asset, past the controller. The label must not be negative:
    // the cast would turn -1 into the largest quint64.
    static void setLabel(const TXAssetPointer& asset, int label)
    {
        asset->setUnsignedAttributeForKey(quint64(label), tavlocore::kTXAssetAttributeIdeaspaceImageIndex);
    }

    // Replaces the item selection, since the last argument is false. Rows are looked up at the
    // time of the call, so the assets must already be listed.
    void selectItems(std::initializer_list<TXAssetPointer> assets)
    {
        QList<int> rows;
        for (const TXAssetPointer& asset : assets)
            rows.append(rowOf(asset));
        items()->selectRowIndexesByExtendingSelection(rows, false);
    }

    // Puts an alias of the target into the notes section. Callers look up its row straight away,
    // which is why turn() runs before the return.
    TXAssetPointer aliasOf(const TXAssetPointer& target)
    {
        const TXAssetPointer alias =
            fixture.library->addAssetOfTypeWithTitle(tavlocore::kTXAssetTypeOrganizerAlias, target->title() + " Link");
        alias->setAliasTargetAssetUUID(target->uuid());
        EXPECT_TRUE(fixture.manager->insertChildOrganizerAssetOfParentAssetAtIndex(alias, fixture.notes, -1));
        turn();
        return alias;
    }

    // A keyword with an emoji, so that rows show it.
    tavlocore::TXAssetTagPointer keyword(const QString& name)
    {
        tavlocore::TXAssetTagPointer tag = fixture.library->addTagWithName(name);
        EXPECT_TRUE(tag);
        tag->setEmoji(QStringLiteral("★"));
        return tag;
    }

    // Builds an item like those in the tags menu: toggleTagFrom finds the tag through the uuid in
    // the represented object. The returned pointer does not own the item; the fixture keeps it
    // until the test ends.
    platform::MenuItem* tagItem(const tavlocore::TXAssetTagPointer& tag)
    {
        owned.push_back(std::make_unique<platform::MenuItem>());
        owned.back()->setRepresentedObject(tag->uuid());
        return owned.back().get();
    }

    // Grows in the order of sending and is not cleared within a test, so the size checks count
    // from the start of the test.
    std::vector<SentAction> sent;
    // Holding the items by unique_ptr keeps pointers handed out earlier valid when the vector
    // grows.
    std::vector<std::unique_ptr<platform::MenuItem>> owned;
};

TEST_F(OrganizerLabelMenusTest, ThePaletteOffersNoneAndEveryLabelAndSendsTheChosenIndex)
{
    std::unique_ptr<controls::PaletteMenu> palette(
        controller->labelPaletteMenuWithCurrentIndexAction(2, QStringLiteral("setOrganizerItemColorLabel:")));
    // Three labels plus "None" at index 0 make four.
    ASSERT_EQ(palette->numberOfItems(), 4);
    controls::PaletteAction* swatches = palette->paletteAction();
    EXPECT_EQ(swatches->titleAt(0), QStringLiteral("None"));
    // "None" has no label colour and is drawn in the disabled text colour.
    EXPECT_EQ(swatches->colorAt(0), QApplication::palette().color(QPalette::Disabled, QPalette::Text));
    for (int label = 1; label <= 3; ++label) {
        EXPECT_EQ(swatches->titleAt(label), organizer::organizerLabelTextForIndex(label));
        EXPECT_EQ(swatches->colorAt(label), organizer::organizerLabelColorForIndex(label));
    }
    EXPECT_EQ(palette->checkedIndex(), 2);

    // The chosen index travels as the tag of the sending item, so choosing "None" still sends an
    // action, with tag 0.
    swatches->choose(0);
    swatches->choose(3);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].action, QStringLiteral("setOrganizerItemColorLabel:"));
    EXPECT_EQ(sent[0].tag, 0);
    EXPECT_EQ(sent[1].tag, 3);

    // Out of range: nothing checked, nothing sent.
    std::unique_ptr<controls::PaletteMenu> none(
        controller->labelPaletteMenuWithCurrentIndexAction(9, QStringLiteral("setSectionColorLabel:")));
    // Index 9 lies beyond the last label, 3, and is reported as -1, not clamped to the nearest
    // swatch.
    EXPECT_EQ(none->checkedIndex(), -1);
    // Index 4 is one past the last swatch, so the count stays at the two actions sent above.
    none->paletteAction()->choose(4);
    EXPECT_EQ(sent.size(), 2u);
}

TEST_F(OrganizerLabelMenusTest, TheCurrentLabelIsTheOneAllSelectedRowsShare)
{
    // The alias carries no label of its own here. Where it is selected, the label of its target,
    // the pie, has to decide.
    const TXAssetPointer alias = aliasOf(fixture.pie);
    struct Case {
        const char* name;
        int pie, tart, banana;
        std::vector<TXAssetPointer> selected;
        std::optional<int> expected;
    };
    // An empty result means that there is no shared label, while 0 means that all selected rows
    // share "None". In the fourth case the alias gives the pie's 1 and the tart has 1, so the
    // answer is 1; the banana's 3 is not selected and does not count.
    const std::vector<Case> cases{
        {"two labels differ", 2, 3, 0, {fixture.pie, fixture.tart}, std::nullopt},
        {"two share one", 2, 2, 0, {fixture.pie, fixture.tart}, 2},
        {"none on all", 0, 0, 0, {fixture.pie, fixture.tart, fixture.banana}, 0},
        {"an alias counts as its target", 1, 1, 3, {alias, fixture.tart}, 1},
        {"an alias differs through its target", 1, 2, 0, {alias, fixture.tart}, std::nullopt},
        {"nothing selected", 1, 1, 1, {}, std::nullopt},
    };
    for (const Case& situation : cases) {
        // Names the case in any failure below, since all cases run through the same lines.
        SCOPED_TRACE(situation.name);
        setLabel(fixture.pie, situation.pie);
        setLabel(fixture.tart, situation.tart);
        setLabel(fixture.banana, situation.banana);
        QList<int> rows;
        for (const TXAssetPointer& asset : situation.selected)
            rows.append(rowOf(asset));
        items()->selectRowIndexesByExtendingSelection(rows, false);
        EXPECT_EQ(controller->currentLabelIndexForOutlineViewIsSection(items(), false), situation.expected);
    }

    // The same rule for the section outline, where the second argument is true and the label is
    // read from the section itself.
    setLabel(fixture.notes, 3);
    sections()->selectRowIndexesByExtendingSelection({sections()->rowForItem(controller->sectionNodeForAsset(fixture.notes))},
                                                     false);
    EXPECT_EQ(controller->currentLabelIndexForOutlineViewIsSection(sections(), true), 3);
}

TEST_F(OrganizerLabelMenusTest, HoveringASwatchNamesItInTheHoverTitleItem)
{
    QMenu menu;
    controller->becomeDelegateOfMenu(&menu);
    // Starts with -1, so no swatch is checked and the title item begins with its default.
    controls::PaletteMenu* palette =
        controller->labelPaletteMenuWithCurrentIndexAction(-1, QStringLiteral("setOrganizerItemColorLabel:"));
    palette->addInline(&menu);
    platform::MenuItem* tags =
        platform::addItemWithTitleActionKeyEquivalent(&menu, QStringLiteral("Tags"), QString(), QString());
    // The submenu has to be attached before the title item is prepared, because the width reserved
    // then depends on it.
    QMenu tagsSubmenu;
    tags->setSubmenu(&tagsSubmenu);
    controller->preparePaletteHoverTitleMenuItemDefaultTitle(tags, QStringLiteral("Tags"));
    EXPECT_EQ(controller->paletteHoverTitleMenuItem(), tags);
    EXPECT_EQ(tags->title(), QStringLiteral("Tags"));

    // Wide enough for the longest label name and the submenu arrow.
    const QString longest = controller->longestOrganizerLabelTitle();
    // Longest means widest in the menu's font, not most characters, so each name is measured.
    for (int label = 1; label <= 3; ++label)
        EXPECT_LE(QFontMetricsF(menu.font()).horizontalAdvance(organizer::organizerLabelTextForIndex(label)),
                  QFontMetricsF(menu.font()).horizontalAdvance(longest));
    // With a submenu at least 64 is added. If the longest name were 80.5 wide, the menu would need
    // ceil(144.5) = 145; cutting off the fraction would leave it too narrow.
    EXPECT_GE(menu.minimumWidth(), int(std::ceil(QFontMetricsF(menu.font()).horizontalAdvance(longest) + 64)));

    // Stands in for the pointer resting on a swatch: the item takes the swatch's name and the
    // placeholder colour.
    palette->paletteAction()->setHighlightedIndex(2);
    EXPECT_EQ(tags->title(), organizer::organizerLabelTextForIndex(2));
    EXPECT_EQ(tags->property("hoverTitleColor").value<QColor>(),
              QApplication::palette().color(QPalette::PlaceholderText));
    // Index 0 is a real swatch with a name. It takes -1 to say that no swatch is highlighted.
    palette->paletteAction()->setHighlightedIndex(0);
    EXPECT_EQ(tags->title(), QStringLiteral("None"));
    // Leaving the swatches shows the default again.
    palette->paletteAction()->setHighlightedIndex(-1);
    EXPECT_EQ(tags->title(), QStringLiteral("Tags"));

    // Hovering the item itself resets it; any other item leaves it.
    palette->paletteAction()->setHighlightedIndex(1);
    // The palette's own action counts as another item, so moving onto it must not wipe the name of
    // the highlighted swatch.
    controller->menuWillHighlightItem(&menu, palette->paletteAction());
    EXPECT_EQ(tags->title(), organizer::organizerLabelTextForIndex(1));
    controller->menuWillHighlightItem(&menu, tags);
    EXPECT_EQ(tags->title(), QStringLiteral("Tags"));

    // Closing makes the controller forget both the item and its default title. Highlighting swatch
    // 3 afterwards therefore no longer changes the title.
    controller->menuDidClose(&menu);
    EXPECT_EQ(controller->paletteHoverTitleMenuItem(), nullptr);
    EXPECT_TRUE(controller->paletteHoverTitleDefaultTitle().isEmpty());
    palette->paletteAction()->setHighlightedIndex(3);
    EXPECT_EQ(tags->title(), QStringLiteral("Tags"));
}

TEST_F(OrganizerLabelMenusTest, AHoverTitleItemWithoutSubmenuNeedsLessRoom)
{
    QMenu menu;
    platform::MenuItem* title = platform::addItemWithTitleActionKeyEquivalent(&menu, QString(), QString(), QString());
    controller->preparePaletteHoverTitleMenuItemDefaultTitle(title, QString());
    const qreal width = QFontMetricsF(menu.font()).horizontalAdvance(controller->longestOrganizerLabelTitle());
    // Without a submenu 36 is added in place of 64, so a longest name 80.5 wide gives ceil(116.5)
    // = 117. The empty default title does not shrink this, as the room is for the swatch names.
    EXPECT_EQ(menu.minimumWidth(), int(std::ceil(width + 36)));
    EXPECT_TRUE(title->title().isEmpty());
}

TEST_F(OrganizerLabelMenusTest, TheSwatchRowAnswersTheKeyboardAndTheMouse)
{
    std::unique_ptr<controls::PaletteMenu> palette(
        controller->labelPaletteMenuWithCurrentIndexAction(1, QStringLiteral("setOrganizerItemColorLabel:")));
    QMenu host;
    palette->addInline(&host);
    // The host menu goes on using the palette's action, so the unique_ptr must give the palette up
    // instead of deleting it.
    palette.release();
    // The menu is really shown and events are processed, because the row must be visible and laid
    // out before it can take focus, keys and clicks.
    host.popup(window.mapToGlobal(QPoint(10, 10)));
    QApplication::processEvents();
    controls::PaletteAction* swatches = qobject_cast<controls::PaletteAction*>(host.actions().value(0));
    ASSERT_TRUE(swatches);
    auto* row = host.findChild<controls::ColorSwatchRow*>();
    ASSERT_TRUE(row);
    ASSERT_TRUE(row->isVisible());

    // Clears the highlight first, so that the 1 below can come only from the checked swatch when
    // the row gains focus.
    swatches->setHighlightedIndex(-1);
    row->setFocus();
    // The checked swatch is where the keys start.
    EXPECT_EQ(swatches->highlightedIndex(), 1);
    // The keys stop at the ends and do not wrap: two steps left from 1 end at 0, and five steps
    // right from 0 end at 3.
    QTest::keyClick(row, Qt::Key_Left);
    QTest::keyClick(row, Qt::Key_Left);
    EXPECT_EQ(swatches->highlightedIndex(), 0);
    for (int step = 0; step < 5; ++step)
        QTest::keyClick(row, Qt::Key_Right);
    EXPECT_EQ(swatches->highlightedIndex(), 3);
    // One step back from 3 highlights 2, and Return chooses the highlighted swatch, hence the tag
    // 2.
    QTest::keyClick(row, Qt::Key_Left);
    QTest::keyClick(row, Qt::Key_Return);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].tag, 2);
    EXPECT_FALSE(host.isVisible()) << "choosing ends the menu";

    // Choosing closed the menu, so it is shown again before the mouse is tried. The same row
    // widget is reused.
    host.popup(window.mapToGlobal(QPoint(10, 10)));
    QApplication::processEvents();
    // Moving the pointer only highlights; the record grows with the click that follows.
    QTest::mouseMove(row, row->swatchRect(3).center());
    EXPECT_EQ(swatches->highlightedIndex(), 3);
    QTest::mouseClick(row, Qt::LeftButton, {}, row->swatchRect(0).center());
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].tag, 0);
    // Between the swatches' hit areas nothing is chosen.
    host.popup(window.mapToGlobal(QPoint(10, 10)));
    QApplication::processEvents();
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() - 1, 0));
    EXPECT_EQ(sent.size(), 2u);
    host.close();
}

TEST_F(OrganizerLabelMenusTest, TogglingATagAddsItToAllUnlessAllCarryIt)
{
    // A mixed start: the pie has the tag and the tart does not.
    const tavlocore::TXAssetTagPointer urgent = keyword(QStringLiteral("Urgent"));
    fixture.library->associateAssetWithTag(fixture.pie, urgent);
    selectItems({fixture.pie, fixture.tart});
    // Empties the undo stack, so that the steps examined at the end come from the two toggles.
    fixture.project->undoManager()->removeAllActions();

    controller->setTagContextOutlineView(items());
    // Not all selected assets carry the tag, so it is added where missing and the pie keeps it.
    controller->toggleTagFrom(tagItem(urgent));
    QCoreApplication::processEvents();
    EXPECT_TRUE(fixture.pie->isAssociatedWithTagUUID(urgent->uuid()));
    EXPECT_TRUE(fixture.tart->isAssociatedWithTagUUID(urgent->uuid()));
    EXPECT_EQ(controller->tagContextOutlineView(), nullptr) << "the context is used up";

    // With the context used up, the toggle falls back to the item selection. Both assets now carry
    // the tag, so it is taken from both.
    controller->toggleTagFrom(tagItem(urgent));
    QCoreApplication::processEvents();
    EXPECT_FALSE(fixture.pie->isAssociatedWithTagUUID(urgent->uuid()));
    EXPECT_FALSE(fixture.tart->isAssociatedWithTagUUID(urgent->uuid()));

    // Each toggle is one step.
    fixture.project->undoManager()->undo();
    // One undo reverts just the second toggle, for both assets together. Had the two toggles
    // shared a step, the tart would have lost the tag again. The first toggle is still there to
    // undo, under the name checked below.
    EXPECT_TRUE(fixture.pie->isAssociatedWithTagUUID(urgent->uuid()));
    EXPECT_TRUE(fixture.tart->isAssociatedWithTagUUID(urgent->uuid()));
    EXPECT_EQ(fixture.project->undoManager()->undoActionName(), QStringLiteral("Set Tags"));
}

TEST_F(OrganizerLabelMenusTest, ATagGoesToAnAliasTargetAndToSelectedSections)
{
    const tavlocore::TXAssetTagPointer urgent = keyword(QStringLiteral("Urgent"));
    const TXAssetPointer alias = aliasOf(fixture.pie);
    selectItems({alias});
    // No context outline is set, so the selected item row is used, and the tag lands on the
    // alias's target.
    controller->toggleTagFrom(tagItem(urgent));
    EXPECT_TRUE(fixture.pie->isAssociatedWithTagUUID(urgent->uuid()));
    EXPECT_FALSE(alias->isAssociatedWithTagUUID(urgent->uuid()));
    // The selection returns the alias as it is. Following it to the target is a separate step,
    // done by resolvedTagContextAsset.
    EXPECT_EQ(controller->selectedAssetsForTagContext(), tavlocore::TXAssetList{alias});
    EXPECT_EQ(organizer::OrganizerController::resolvedTagContextAsset(alias), fixture.pie);

    // Setup left the notes section selected in the section outline, so this switch of context is
    // enough to reach it.
    controller->setTagContextOutlineView(sections());
    EXPECT_EQ(controller->selectedAssetsForTagContext(), tavlocore::TXAssetList{fixture.notes});
    controller->toggleTagFrom(tagItem(urgent));
    EXPECT_TRUE(fixture.notes->isAssociatedWithTagUUID(urgent->uuid()));
    // The alias is still selected in the items. Had they been toggled too, the pie, which already
    // carries the tag, would have lost it.
    EXPECT_TRUE(fixture.pie->isAssociatedWithTagUUID(urgent->uuid())) << "the items were not asked";

    // Not a tag: nothing changes.
    platform::MenuItem unknown;
    // Three senders that name no tag: an unknown string, a value that is no string, and null. The
    // alias is still selected, so a toggle wrongly carried out would remove the tag from the pie.
    unknown.setRepresentedObject(QStringLiteral("no such tag"));
    controller->toggleTagFrom(&unknown);
    platform::MenuItem notAString;
    notAString.setRepresentedObject(42);
    controller->toggleTagFrom(&notAString);
    controller->toggleTagFrom(nullptr);
    EXPECT_TRUE(fixture.pie->isAssociatedWithTagUUID(urgent->uuid()));
}

TEST_F(OrganizerLabelMenusTest, TheTagsMenuHasASubmenuPerSetAndIsRebuiltWhenTagsChange)
{
    // The tag must exist before the menu is prepared, as the search below recognises the keywords
    // set by it.
    const tavlocore::TXAssetTagPointer urgent = keyword(QStringLiteral("Urgent"));
    controller->prepareTagsMenu();
    QMenu* menu = controller->tagsMenu();
    ASSERT_TRUE(menu);
    const auto sets = fixture.project->allVisibleTagSets();
    QStringList expected;
    // One entry per visible set, in the project's order, with a separator after the global unnamed
    // set.
    for (const auto& set : sets) {
        expected.append(set->name());
        if (set->isGlobalUnnamedTagSet())
            expected.append(QStringLiteral("-"));
    }
    QStringList shown;
    platform::MenuItem* keywords = nullptr;
    for (QAction* action : menu->actions()) {
        shown.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        auto* item = qobject_cast<platform::MenuItem*>(action);
        // Finds the set by its first tag, not by its title. An empty submenu is passed over before
        // first() is called.
        if (item && item->submenu() && !item->submenu()->actions().isEmpty()
            && item->submenu()->actions().first()->text() == QStringLiteral("Urgent"))
            keywords = item;
    }
    EXPECT_EQ(shown, expected);
    ASSERT_TRUE(keywords) << "the project's keywords hold the tag";
    // The set's item is no command of its own.
    selectItems({fixture.pie});
    // The set's item opens a submenu and names no tag, so passing it to the toggle must leave the
    // selected pie alone.
    controller->toggleTagFrom(keywords);
    EXPECT_FALSE(fixture.pie->isAssociatedWithTagUUID(urgent->uuid()));
    auto* tag = qobject_cast<platform::MenuItem*>(keywords->submenu()->actions().first());
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->action(), QStringLiteral("toggleTagFrom:"));
    EXPECT_EQ(tag->target(), controller.get());
    EXPECT_FALSE(tag->icon().isNull());
    // Triggering the real menu item goes through its action and target, unlike the direct calls in
    // the other tests.
    tag->trigger();
    EXPECT_TRUE(fixture.pie->isAssociatedWithTagUUID(urgent->uuid()));

    // Preparing again returns the same menu even though a tag was just put on the pie. It takes
    // invalidateTags to drop it.
    controller->prepareTagsMenu();
    EXPECT_EQ(controller->tagsMenu(), menu) << "kept while the tags stay";
    controller->invalidateTags();
    EXPECT_EQ(controller->tagsMenu(), nullptr);
}

TEST_F(OrganizerLabelMenusTest, RowButtonsOpenTheLabelsMenuAndTheirTagSet)
{
    const tavlocore::TXAssetTagPointer urgent = keyword(QStringLiteral("Urgent"));
    const tavlocore::TXAssetTagPointer later = keyword(QStringLiteral("Later"));
    fixture.library->associateAssetWithTag(fixture.tart, urgent);
    setLabel(fixture.tart, 2);
    // Lets the outline take in the new tag and label before the row's view is fetched.
    turn();
    // Selects a different row from the one clicked below, so that the click has to move the
    // selection.
    selectItems({fixture.pie});

    const int row = rowOf(fixture.tart);
    auto* flags = qobject_cast<organizer::OrganizerTableCellView*>(items()->viewAtColumnRowMakeIfNecessary(1, row, true));
    ASSERT_TRUE(flags);
    // In the flags column button 1 stands for the label and button 2 for the tag. Both show
    // because the tart has label 2 and the tag.
    QToolButton* label = flags->button(1);
    QToolButton* tag = flags->button(2);
    ASSERT_TRUE(label && tag);
    EXPECT_FALSE(label->isHidden());
    EXPECT_FALSE(tag->isHidden());
    EXPECT_EQ(tag->toolTip(), urgent->metaString());
    EXPECT_TRUE(flags->button(3)->isHidden());

    // The click has to return while the menu is open, since the lines below inspect it. It also
    // selects the clicked row, so a chosen label goes to the tart and not to the pie.
    label->click();
    EXPECT_EQ(controller->selectedOrganizerAssets(), tavlocore::TXAssetList{fixture.tart}) << "the row is selected";
    QMenu* labels = controller->rowFlagsMenu();
    ASSERT_TRUE(labels);
    auto* swatches = qobject_cast<controls::PaletteAction*>(labels->actions().value(0));
    ASSERT_TRUE(swatches);
    EXPECT_EQ(swatches->checkedIndex(), 2);
    // The entry after the swatches shows the hovered name. It is disabled because it is a caption,
    // not a command.
    auto* title = qobject_cast<platform::MenuItem*>(labels->actions().value(1));
    ASSERT_TRUE(title);
    EXPECT_FALSE(title->isEnabled());
    EXPECT_EQ(controller->paletteHoverTitleMenuItem(), title);
    labels->close();

    // The same accessor now returns the menu of the tag's set, so the labels menu is closed first.
    tag->click();
    QMenu* set = controller->rowFlagsMenu();
    ASSERT_TRUE(set);
    QStringList names;
    for (QAction* action : set->actions())
        names.append(action->text());
    QStringList expected;
    // The menu offers the whole set and not just the row's own tags: "Later" is listed although
    // the tart does not carry it.
    for (const auto& member : urgent->tagSet()->tags())
        expected.append(member->name());
    EXPECT_EQ(names, expected);
    EXPECT_TRUE(names.contains(QStringLiteral("Later")));
    // The context points at the items, so a tag picked from this menu goes to the row just
    // selected.
    EXPECT_EQ(controller->tagContextOutlineView(), items());
    set->close();
}

} // namespace
