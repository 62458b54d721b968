// The organizer Meta popover's Labels tab: the rows, picking a label for
// the items, renaming and recolouring the project's labels, and copying
// them from and to the global labels.
#include "inspector/OrganizerItemMetaFixture.h"

#include "controls/ImageView.h"
#include "controls/colour/HVColorWell.h"
#include "controls/lists/HVTableCellView.h"
#include "hvcore/ColorStrings.h"
#include "hvcore/UserDefaultsColors.h"
#include "organizer/OrganizerLabels.h"
#include "platform/NotificationCenter.h"

#include <QApplication>
#include <QLineEdit>

namespace tavlo::journeys {
namespace {

// Row n of the table stands for label n and row 0 for "None", so the tests compare row numbers
// directly with labelOf().
class OrganizerItemMetaLabelsTest : public OrganizerItemMetaFixture {
protected:
    void TearDown() override
    {
        // The observer's callback writes into `posted`, so it must be gone before the fixture is
        // destroyed. Removing it first also keeps notifications posted during the tear-down out of
        // the list.
        platform::NotificationCenter::defaultCenter().removeObserver(this);
        OrganizerItemMetaFixture::TearDown();
    }

    // The items selected and the popover opened on its Labels tab.
    inspector::OrganizerItemMetaPopoverController* labelsTabFor(const tavlocore::TXAssetList& assets)
    {
        // The items come first, because the Meta button has to be visible in the bar before it can
        // be clicked. A null result means that it was not, so callers check it before going on.
        selectItems(assets);
        inspector::OrganizerItemMetaPopoverController* popover = openMetaPopover();
        if (!popover)
            return nullptr;
        showTab(popover, "Labels");
        settle();
        return popover;
    }

    static controls::HVTableCellView* cellOfRow(inspector::OrganizerItemMetaPopoverController* popover, int row)
    {
        // The last argument asks for a cell to be made if the row has none yet, so rows scrolled
        // out of view can be read as well.
        return qobject_cast<controls::HVTableCellView*>(
            popover->labelsTableView()->viewAtColumnRowMakeIfNecessary(0, row, true));
    }

    // The rows whose mark shows.
    static QList<int> markedRows(inspector::OrganizerItemMetaPopoverController* popover)
    {
        QList<int> marked;
        // isHidden() tells whether the mark itself was hidden. isVisible() would also be false
        // when a parent is not on screen, and would then report no marks at all.
        for (int row = 0; row < popover->labelsTableView()->numberOfRows(); ++row)
            if (controls::HVTableCellView* cell = cellOfRow(popover, row); cell && !cell->imageView()->isHidden())
                marked << row;
        return marked;
    }

    // A click on the row, as the user makes it.
    void clickRow(inspector::OrganizerItemMetaPopoverController* popover, int row)
    {
        controls::HVTableView* table = popover->labelsTableView();
        // The click lands at a position in the viewport, so the row has to be scrolled into view
        // before its rectangle is taken.
        table->scrollRowToVisible(row);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->rectOfRow(row).center());
        settle();
    }

    // The label notifications posted from now on, user info each.
    void recordLabelNotifications()
    {
        // The fixture's address identifies the observer, and TearDown() removes it by the same
        // address.
        platform::NotificationCenter::defaultCenter().addObserver(
            static_cast<const void*>(this), tavlocore::kTXPreferencesLabelUpdatedColorNotification, nullptr,
            [this](const platform::Notification& notification) { posted.append(notification.userInfo); });
    }

    // The project's own labels 1 … count, named "Own <n>", overriding.
    void giveProjectOwnLabels(int count)
    {
        quietly([&] {
            const auto project = controller->project();
            project->setOrganizerLabelOverriden(true);
            for (int index = 1; index <= count; ++index) {
                project->setOrganizerLabelTextForIndex(QStringLiteral("Own %1").arg(index), index);
                // The hue grows by 40 per label, so label 1 gets 40 and label 4 gets 160 and no
                // two look alike. QColor takes hues below 360 only, which limits the count to 8:
                // label 8 gets 320, label 9 would get 360.
                project->setOrganizerLabelColorForIndex(QColor::fromHsv(index * 40, 200, 200), index);
            }
        });
    }

    bool isOverriden() const { return controller->project()->isOrganizerLabelOverriden(); }

    // User info in the order of posting; stays empty until recordLabelNotifications() is called.
    QList<QVariantMap> posted;
};

TEST_F(OrganizerItemMetaLabelsTest, RowsAreNoneAndTheProjectsLabels)
{
    // Set before the project opens, so the table is built with this count: three labels and "None"
    // make four rows.
    defaults().setIntegerForKey(3, tavlocore::kTXPreferencesLabelCount);
    openFruitProject();
    giveProjectOwnLabels(3);
    inspector::OrganizerItemMetaPopoverController* popover = labelsTabFor({item("Apples")});
    ASSERT_TRUE(popover);
    ASSERT_EQ(popover->labelsTableView()->numberOfRows(), 4);
    EXPECT_EQ(popover->labelItems().at(0).title(), QStringLiteral("None"));
    // "None" has a fully transparent colour, not a missing one.
    EXPECT_EQ(popover->labelItems().at(0).color().alpha(), 0);
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        controls::HVTableCellView* cell = cellOfRow(popover, row);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->textField()->text(), QStringLiteral("Own %1").arg(row));
        // Compared as strings because QColor's own comparison also looks at the colour model: an
        // HSV colour and the same colour in RGB are not equal.
        EXPECT_EQ(hvcore::stringForColor(cell->colorWell()->color()),
                  hvcore::stringForColor(controller->project()->organizerLabelColorForIndex(row)));
        EXPECT_TRUE(cell->colorWell()->isEnabled());
        EXPECT_FALSE(cell->textField()->isReadOnly());
    }
    // "None" is named and coloured by nobody.
    controls::HVTableCellView* none = cellOfRow(popover, 0);
    EXPECT_EQ(none->textField()->text(), QStringLiteral("None"));
    EXPECT_FALSE(none->colorWell()->isEnabled());
    EXPECT_TRUE(none->textField()->isReadOnly());
    // setText() works on a read-only field too, so this hands over a text that could not be typed.
    // The change must be refused, and label 1 is checked as well in case row 0 were taken for the
    // first label.
    none->textField()->setText(QStringLiteral("Nothing"));
    popover->takeLabelTextFrom(none->textField());
    EXPECT_EQ(controller->project()->organizerLabelTextForIndex(1), QStringLiteral("Own 1"));
    EXPECT_EQ(popover->labelItems().at(0).title(), QStringLiteral("None"));
}

TEST_F(OrganizerItemMetaLabelsTest, WithoutLabelsOnlyNoneShowsAndCopyingOnlyClearsTheOverride)
{
    defaults().setIntegerForKey(0, tavlocore::kTXPreferencesLabelCount);
    openFruitProject();
    inspector::OrganizerItemMetaPopoverController* popover = labelsTabFor({item("Apples")});
    ASSERT_TRUE(popover);
    EXPECT_EQ(popover->labelsTableView()->numberOfRows(), 1);
    EXPECT_EQ(popover->labelItems().size(), 1);
    recordLabelNotifications();
    for (const char* action : {"labelCopyToGlobals:", "labelCopyFromGlobals:"}) {
        SCOPED_TRACE(action);
        // Switched on again in each pass, since the first copy clears it; otherwise the check
        // below would hold without the second action doing anything.
        quietly([&] { controller->project()->setOrganizerLabelOverriden(true); });
        ASSERT_TRUE(chooseLabelsMenuItem(popover, action));
        EXPECT_FALSE(isOverriden());
        EXPECT_TRUE(posted.isEmpty());
        // SetUp() removed this key, so a valid value here could only come from the copy.
        EXPECT_FALSE(defaults().objectForKey(tavlocore::kTXPreferencesLabelNameTemplate.arg(1)).isValid());
    }
}

TEST_F(OrganizerItemMetaLabelsTest, APickWritesOnlyTheItemsWithoutThatLabelAndItsRowFlashes)
{
    openFruitProject();
    const auto cherries = item("Cherries");
    const auto apples = item("Apples");
    // Cherries already carries label 3, so a pick of row 3 has only Apples to change.
    quietly([&] { cherries->setUnsignedAttributeForKey(3, tavlocore::kTXAssetAttributeIdeaspaceImageIndex); });
    inspector::OrganizerItemMetaPopoverController* popover = labelsTabFor({cherries, apples});
    ASSERT_TRUE(popover);
    platform::UndoManager* undo = controller->project()->undoManager();
    // Emptied so that what can be undone afterwards comes from the pick alone.
    undo->removeAllActions();
    // The label would read 3 whether or not it was written again; the modification date is what
    // shows a needless write.
    const QDateTime cherriesModified = cherries->lastModifiedDate();

    clickRow(popover, 3);
    EXPECT_EQ(labelOf(apples), 3u);
    EXPECT_EQ(labelOf(cherries), 3u);
    EXPECT_EQ(cherries->lastModifiedDate(), cherriesModified) << "the item that had the label is not written";
    ASSERT_TRUE(undo->canUndo());
    EXPECT_EQ(undo->undoActionName(), QStringLiteral("Set Label"));

    // The pick flashes: the row stays selected for one second.
    EXPECT_EQ(popover->labelsTableView()->selectedRow(), 3);
    // After 0.9 seconds the flash still holds; 0.2 more make 1.1, past its end, and -1 means that
    // no row is selected.
    advance(0.9);
    EXPECT_EQ(popover->labelsTableView()->selectedRow(), 3);
    advance(0.2);
    EXPECT_EQ(popover->labelsTableView()->selectedRow(), -1);

    // Once undone, a pick of the same row writes again.
    undo->undo();
    // Apples goes back to no label while Cherries keeps its 3, as it was never part of the step.
    // Nothing is left to undo, so the whole pick was one step.
    EXPECT_EQ(labelOf(apples), 0u);
    EXPECT_EQ(labelOf(cherries), 3u);
    EXPECT_FALSE(undo->canUndo());
    // The undo changed the items from outside the popover, so it is brought up to date before the
    // next pick.
    refreshBar();
    clickRow(popover, 3);
    EXPECT_EQ(labelOf(apples), 3u);

    // "None" takes the label off.
    advance(1.1);
    clickRow(popover, 0);
    EXPECT_EQ(labelOf(apples), 0u);
    EXPECT_EQ(labelOf(cherries), 0u);
}

TEST_F(OrganizerItemMetaLabelsTest, ARowPickedAgainWithoutAChangeStillFlashes)
{
    openFruitProject();
    const auto apples = item("Apples");
    quietly([&] { apples->setUnsignedAttributeForKey(2, tavlocore::kTXAssetAttributeIdeaspaceImageIndex); });
    inspector::OrganizerItemMetaPopoverController* popover = labelsTabFor({apples});
    ASSERT_TRUE(popover);
    // Apples has label 2 already, so this pick has nothing to write, yet the flash must still
    // start and end.
    clickRow(popover, 2);
    advance(1.1);
    EXPECT_EQ(popover->labelsTableView()->selectedRow(), -1);
    // Other items inspected: the same row picked again gives them the label.
    selectItems({item("Bananas")});
    // The popover stayed open while the selection changed, and row 2 was also the last row picked.
    // A table that reported only a change of row would leave Bananas without the label.
    clickRow(popover, 2);
    EXPECT_EQ(labelOf(item("Bananas")), 2u);
}

TEST_F(OrganizerItemMetaLabelsTest, WhileANameIsEditedThePickedRowStaysSelected)
{
    openFruitProject();
    inspector::OrganizerItemMetaPopoverController* popover = labelsTabFor({item("Apples")});
    ASSERT_TRUE(popover);
    controls::HVTableView* table = popover->labelsTableView();
    // Qt gives keyboard focus only within the active window, so the focus check further down needs
    // the popover's window activated first.
    activate(popover->popover()->window());
    const QPoint centre = table->rectOfRow(4).center();
    // The single click picks label 4, and the double click on the same spot then starts editing
    // its name.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, centre);
    settle();
    EXPECT_EQ(labelOf(item("Apples")), 4u);
    controls::HVTableCellView* cell = cellOfRow(popover, 4);
    ASSERT_TRUE(cell);
    EXPECT_EQ(QApplication::focusWidget(), cell->textField()) << "the double click edits the name";
    // The whole name is selected, so typing replaces it.
    EXPECT_EQ(cell->textField()->selectedText(), cell->textField()->text());
    EXPECT_TRUE(popover->isEditingTextInPopover());
    // Long enough for an ordinary flash to end; the row must stay selected because its name is
    // still being edited.
    advance(1.1);
    EXPECT_EQ(table->selectedRow(), 4);
}

TEST_F(OrganizerItemMetaLabelsTest, TheMarkShowsTheLabelEveryItemCarries)
{
    openFruitProject();
    const auto cherries = item("Cherries");
    const auto apples = item("Apples");
    inspector::OrganizerItemMetaPopoverController* popover = labelsTabFor({cherries, apples});
    ASSERT_TRUE(popover);
    // `first` goes to Cherries, `second` to Apples, and `marked` lists the rows expected to show
    // the mark.
    struct Case {
        const char* what;
        quint64 first;
        quint64 second;
        QList<int> marked;
    };
    // Equal labels mark their row: 0 and 0 give row 0, 2 and 2 give row 2. Labels 1 and 2 have
    // nothing in common and mark none, and neither does 40, which both items carry but which has
    // no row.
    const Case cases[] = {
        {"neither labelled", 0, 0, {0}},
        {"both label 2", 2, 2, {2}},
        {"different labels", 1, 2, {}},
        {"a label past the list", 40, 40, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        quietly([&] {
            cherries->setUnsignedAttributeForKey(test.first, tavlocore::kTXAssetAttributeIdeaspaceImageIndex);
            apples->setUnsignedAttributeForKey(test.second, tavlocore::kTXAssetAttributeIdeaspaceImageIndex);
        });
        // The labels were set on the items directly, so the popover must be refreshed before its
        // marks are read.
        refreshBar();
        EXPECT_EQ(markedRows(popover), test.marked);
    }
}

TEST_F(OrganizerItemMetaLabelsTest, OnlyARealRenameOrRecolourChangesTheProjectsLabel)
{
    openFruitProject();
    inspector::OrganizerItemMetaPopoverController* popover = labelsTabFor({item("Apples")});
    ASSERT_TRUE(popover);
    const auto project = controller->project();
    // Read before anything changes: label 2's name is what a refused rename must leave, and its
    // colour is compared at the end.
    const QString name = project->organizerLabelTextForIndex(2);
    const QColor color = project->organizerLabelColorForIndex(2);
    struct Case {
        const char* what;
        QString text;
        bool renames;
    };
    // Text made of spaces counts as empty. The real rename comes last, so the first two cases run
    // on untouched labels.
    const Case cases[] = {
        {"its own name", name, false},
        {"no text", QStringLiteral("   "), false},
        {"a new name", QStringLiteral("Urgent"), true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Cleared before each case, so an override seen afterwards was caused by that case.
        quietly([&] { project->setOrganizerLabelOverriden(false); });
        // Asked for again in each pass, because the table may have made new cells since.
        QLineEdit* field = cellOfRow(popover, 2)->textField();
        field->setText(test.text);
        popover->takeLabelTextFrom(field);
        EXPECT_EQ(isOverriden(), test.renames);
        EXPECT_EQ(project->organizerLabelTextForIndex(2), test.renames ? test.text : name);
        EXPECT_EQ(popover->labelItems().at(2).title(), test.renames ? test.text : name);
        EXPECT_EQ(field->text(), test.renames ? test.text : name) << "an empty name shows the label's again";
    }

    // The last rename left the override on; without this the check that an unchanged colour does
    // not set it would fail.
    quietly([&] { project->setOrganizerLabelOverriden(false); });
    controls::HVColorWell* well = cellOfRow(popover, 3)->colorWell();
    const QColor third = project->organizerLabelColorForIndex(3);
    // The same colour in another form: the same colour string.
    well->setColor(QColor::fromRgbF(third.redF(), third.greenF(), third.blueF()));
    // Confirms that the new form really is the same colour as text, without which the next check
    // would prove nothing.
    ASSERT_EQ(hvcore::stringForColor(well->color()), hvcore::stringForColor(third));
    well->sendAction();
    EXPECT_FALSE(isOverriden());
    const QColor teal(0x10, 0x80, 0x80);
    well->setColor(teal);
    // Setting the well's colour is followed by sending its action, as a user's choice in the well
    // would do.
    well->sendAction();
    EXPECT_TRUE(isOverriden());
    EXPECT_EQ(hvcore::stringForColor(project->organizerLabelColorForIndex(3)), hvcore::stringForColor(teal));
    EXPECT_EQ(hvcore::stringForColor(popover->labelItems().at(3).color()), hvcore::stringForColor(teal));
    // Label 3 was recoloured; its neighbour must keep the colour it had at the start.
    EXPECT_EQ(hvcore::stringForColor(project->organizerLabelColorForIndex(2)), hvcore::stringForColor(color));
}

TEST_F(OrganizerItemMetaLabelsTest, CopyingToTheGlobalLabelsAnnouncesEachLabelInOrder)
{
    defaults().setIntegerForKey(4, tavlocore::kTXPreferencesLabelCount);
    openFruitProject();
    giveProjectOwnLabels(4);
    inspector::OrganizerItemMetaPopoverController* popover = labelsTabFor({item("Apples")});
    ASSERT_TRUE(popover);
    recordLabelNotifications();
    const auto project = controller->project();
    // Taken before the copy, because the copy ends the override and the project then reads its
    // colours from the global labels.
    QList<QColor> colors;
    for (int index = 1; index <= 4; ++index)
        colors << project->organizerLabelColorForIndex(index);
    ASSERT_TRUE(chooseLabelsMenuItem(popover, "labelCopyToGlobals:"));
    ASSERT_EQ(posted.size(), 4);
    for (int index = 1; index <= 4; ++index) {
        SCOPED_TRACE(index);
        // Labels count from 1 but the list from 0, so label 1 is entry 0 and label 4 is entry 3.
        const QVariantMap& info = posted.at(index - 1);
        EXPECT_EQ(info.value(QStringLiteral("Index")).toInt(), index);
        EXPECT_EQ(info.value(QStringLiteral("Color")).value<QColor>(), colors.at(index - 1));
        EXPECT_EQ(defaults().stringForKey(tavlocore::kTXPreferencesLabelNameTemplate.arg(index)),
                  QStringLiteral("Own %1").arg(index));
        // The colour is read back from the defaults here, so it is compared by its string and not
        // as a QColor.
        EXPECT_EQ(hvcore::stringForColor(organizer::organizerLabelColorForIndex(index)),
                  hvcore::stringForColor(colors.at(index - 1)));
    }
    EXPECT_FALSE(isOverriden());
    // The project's labels read the same as before, now from the globals.
    EXPECT_EQ(project->organizerLabelTextForIndex(3), QStringLiteral("Own 3"));
}

TEST_F(OrganizerItemMetaLabelsTest, CopyingFromTheGlobalLabelsKeepsWhatTheyLack)
{
    defaults().setIntegerForKey(2, tavlocore::kTXPreferencesLabelCount);
    openFruitProject();
    giveProjectOwnLabels(2);
    const auto project = controller->project();
    const QColor ownFirst = project->organizerLabelColorForIndex(1);
    // The globals are left half filled: label 1 gets only a name and label 2 only a colour. After
    // the copy, label 1 is "Global One" in its own colour, and label 2 is still "Own 2" but in the
    // global colour.
    defaults().setObjectForKey(QStringLiteral("Global One"), tavlocore::kTXPreferencesLabelNameTemplate.arg(1));
    const QColor globalSecond(0x12, 0x34, 0x56);
    hvcore::setColorForKey(defaults(), globalSecond, tavlocore::kTXPreferencesLabelColorTemplate.arg(2));
    inspector::OrganizerItemMetaPopoverController* popover = labelsTabFor({item("Apples")});
    ASSERT_TRUE(popover);

    ASSERT_TRUE(chooseLabelsMenuItem(popover, "labelCopyFromGlobals:"));
    EXPECT_FALSE(isOverriden());
    EXPECT_EQ(popover->labelItems().at(1).title(), QStringLiteral("Global One"));
    // What the project keeps of its own, read while it overrides again.
    quietly([&] { project->setOrganizerLabelOverriden(true); });
    EXPECT_EQ(project->organizerLabelTextForIndex(1), QStringLiteral("Global One"));
    EXPECT_EQ(hvcore::stringForColor(project->organizerLabelColorForIndex(1)), hvcore::stringForColor(ownFirst));
    EXPECT_EQ(project->organizerLabelTextForIndex(2), QStringLiteral("Own 2"));
    EXPECT_EQ(hvcore::stringForColor(project->organizerLabelColorForIndex(2)), hvcore::stringForColor(globalSecond));
}

} // namespace
} // namespace tavlo::journeys
