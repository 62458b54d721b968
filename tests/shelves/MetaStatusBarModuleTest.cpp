// The Meta status-bar module on a real project window: the line it shows
// for the selected figures, and what ending an edit does to them.
#include "inspector/FigurePopoverFixture.h"

#include "project/StatusBarController.h"
#include "project/StatusBarViews.h"
#include "project/StatusBarModuleController.h"
#include "shelves/statusbar/MetaStatusBarModuleController.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/meta/TXCustomDataKey.h"
#include "tavlocore/meta/TXCustomDataKeyManager.h"
#include "tavlocore/meta/TXResource.h"
#include "tavlocore/meta/TXResourceManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include <QDate>

namespace tavlo::journeys {
namespace {

using shelves::MetaStatusBarModuleController;
using tavlocore::TXAssetTag;
using tavlocore::TXAssetTagSet;

// The order counts: VerboseSettingsChooseTheTokenForms picks the priority key as entry 0 and the
// rating key as entry 1.
const QStringList kMetaDefaults{QStringLiteral("Status Bar Meta Verbose Priority"),
                                QStringLiteral("Status Bar Meta Verbose Rating"),
                                QStringLiteral("Status Bar Meta MonthDay")};

QSet<QString> setOf(const QStringList& list)
{
    return QSet<QString>(list.cbegin(), list.cend());
}

// Makes a Meta module by its class name and puts its line straight into the window. Tests of the
// line work on this one through select() and typeLine(); tests of the bar ask the bar for its
// module and refresh through the bar instead.
class MetaStatusBarModuleTest : public FigurePopoverFixture {
protected:
    void SetUp() override
    {
        FigurePopoverFixture::SetUp();
        // Kept first, then cleared, and all before the launch, so the module starts from the same
        // settings on every machine.
        keptMeta = std::make_unique<KeptDefaults>(kMetaDefaults);
        for (const QString& key : kMetaDefaults)
            defaults().removeObjectForKey(key);
        // Typed dates read month first whatever the machine's locale.
        defaults().setBoolForKey(true, QStringLiteral("Status Bar Meta MonthDay"));
        launchWithProject();
        module = qobject_cast<MetaStatusBarModuleController*>(
            project::StatusBarModuleController::controllerWithStatusBarController(
                QStringLiteral("MetaStatusBarModuleController"), controller->statusBarController()));
        ASSERT_TRUE(module);
        // In the window, so that the field can take the keyboard.
        QWidget* line = module->view();
        ASSERT_TRUE(line && module->metaField());
        // setParent() leaves a widget hidden even if it was visible before, so show() has to
        // follow. A hidden field could not take the focus that typeLine() gives it.
        line->setParent(controller->window());
        line->show();
        // The test tells this module itself that a project is open, before any figures are
        // selected.
        module->projectOpening();
    }

    void TearDown() override
    {
        // Deleted while the window and its bar still exist, before the base teardown. The QPointer
        // turns null if the module has already gone with its parent, and deleting null does
        // nothing.
        delete module.data();
        FigurePopoverFixture::TearDown();
        keptMeta.reset();
    }

    void select(const TXFigureList& figures)
    {
        // The refresh is called directly, so line() already matches the new selection when this
        // returns. An edit in progress is the exception: the typed text stays.
        view->addFiguresAsOnlySelection(figures);
        module->refresh();
    }

    QString line() const { return module->metaField()->text(); }

    // Typed over the whole line, then Return.
    void typeLine(const QString& text)
    {
        controls::HVTextField* field = module->metaField();
        field->setFocus(Qt::OtherFocusReason);
        // With everything selected, insert() replaces the whole line, and an empty text clears it.
        // Return then ends the edit, which is what writes to the figures.
        field->selectAll();
        field->insert(text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    QString undoName() const { return view->undoManager()->undoActionName(); }

    std::shared_ptr<TXAssetTagSet> addOneTagSet(const QString& name, const QStringList& tags)
    {
        const auto set = TXAssetTagSet::assetTagSetWithName(name);
        // This flag makes the tags of the set exclude each other on a figure. The set reaches the
        // project only after its flag and tags are in place.
        set->setOnlyOneTagCanBeSet(true);
        for (const QString& tag : tags)
            set->addTag(TXAssetTag::assetTagWithNameImage(tag));
        view->project()->addProjectTagSet(set);
        return set;
    }

    QString addCustomKey(const QString& name)
    {
        tavlocore::TXCustomDataKey key = tavlocore::TXCustomDataKey::customDataKey();
        key.setName(name);
        // The uuid is read from the key the manager returns, not from the local one, so it is the
        // one the project knows.
        return view->project()->customDataKeyManager()->addCustomDataKey(key).uuid();
    }

    std::unique_ptr<KeptDefaults> keptMeta;
    QPointer<MetaStatusBarModuleController> module;
};

TEST_F(MetaStatusBarModuleTest, TheModuleIsTheLeadingFocusTakingMetaModule)
{
    EXPECT_EQ(module->identifier(), QStringLiteral("Meta"));
    EXPECT_EQ(module->title(), QStringLiteral("Meta"));
    EXPECT_EQ(module->layoutRole(), 0);
    EXPECT_EQ(module->layoutPriority(), 0);
    EXPECT_GT(module->preferredWidth(), 0);
    // The module offers its editor for its own field only; any other object, here the canvas, gets
    // null.
    EXPECT_EQ(module->fieldEditorForObject(module->metaField()), module->metaField());
    EXPECT_EQ(module->fieldEditorForObject(view), nullptr);
    EXPECT_TRUE(module->fieldEditor()->isFieldEditor());

    // A widget has the keyboard focus only in an active window, so hasFocus() could not be true
    // below without this.
    activate(controller->window());
    EXPECT_TRUE(module->becomeFirstResponder());
    settle();
    EXPECT_TRUE(module->metaField()->hasFocus());
}

TEST_F(MetaStatusBarModuleTest, TheWindowsBarMakesTheModuleAndGivesItTheFocus)
{
    project::StatusBarController* bar = controller->statusBarController();
    // This is the bar's own module, so its line is brought up to date by the bar's refreshNow()
    // and not by select().
    auto* own = qobject_cast<MetaStatusBarModuleController*>(bar->moduleWithIdentifier(QStringLiteral("Meta")));
    ASSERT_TRUE(own);
    // value(0) gives an empty string for an empty list, so a bar without modules fails the
    // comparison instead of stopping the run.
    EXPECT_EQ(bar->statusBarModuleNames().value(0), QStringLiteral("Meta"));
    const auto shape = addShape(QRectF(10, 10, 40, 40));
    quietly([&] { shape->setPriority(3); });
    view->addFiguresAsOnlySelection({shape});
    bar->refreshNow();
    EXPECT_EQ(own->metaField()->text(), QStringLiteral("priority=3"));

    // Go › Focus on Status Bar shows the bar and puts the caret in the line.
    activate(controller->window());
    controller->focusOnStatusBar(nullptr);
    settle();
    EXPECT_TRUE(own->metaField()->hasFocus());
}

TEST_F(MetaStatusBarModuleTest, TheLineNarrowsAgainWithTheBar)
{
    project::StatusBarController* bar = controller->statusBarController();
    auto* own = qobject_cast<MetaStatusBarModuleController*>(bar->moduleWithIdentifier(QStringLiteral("Meta")));
    ASSERT_TRUE(own);
    // The scroll view's parent is the widget whose width the bar divides among its modules, so
    // resizing it stands for resizing the window.
    QWidget* container = bar->hostScrollViewForModuleIdentifier(QStringLiteral("Meta"))->parentWidget();
    ASSERT_TRUE(container);
    // Wide comes first on purpose. A width kept from the 1200 layout would show only when the bar
    // then shrinks to 400.
    container->resize(1200, container->height());
    bar->positionSubviews();
    const int wide = own->view()->width();
    container->resize(400, container->height());
    bar->positionSubviews();
    EXPECT_LT(own->view()->width(), wide) << "a bar once wide keeps its line no wider than its slot";
    // The line may stay at its preferred width when the slot is narrower than that, hence the
    // larger of the two as the limit.
    EXPECT_LE(own->view()->width(), std::max(bar->leadingContentWidth(), own->preferredWidth()));
}

TEST_F(MetaStatusBarModuleTest, KeysTypedIntoTheFocusedLineTagTheFigure)
{
    project::StatusBarController* bar = controller->statusBarController();
    auto* own = qobject_cast<MetaStatusBarModuleController*>(bar->moduleWithIdentifier(QStringLiteral("Meta")));
    ASSERT_TRUE(own);
    const auto text = addText(QRectF(10, 10, 120, 40), QStringLiteral("Task"));
    view->addFiguresAsOnlySelection({text});
    bar->refreshNow();
    activate(controller->window());
    controller->focusOnStatusBar(nullptr);
    settle();
    ASSERT_TRUE(own->metaField()->hasFocus());
    // Sent as single key presses, so they reach the line through the focus, as a user's keys do.
    // The leading space sets the first token apart from whatever the line shows.
    QTest::keyClicks(own->metaField(), QStringLiteral(" #urgent 50%"));
    EXPECT_TRUE(own->hasUnsavedChanges());
    QTest::keyClick(own->metaField(), Qt::Key_Return);
    settle();
    // The project had no such tag before, so finding it shows that ending the edit made it.
    const auto urgent = view->project()->findTagWithFullName(QStringLiteral("urgent"));
    ASSERT_TRUE(urgent);
    EXPECT_TRUE(text->figureTagUUIDs().contains(urgent->uuid()));
    EXPECT_EQ(text->percentComplete(), 50);
    EXPECT_EQ(undoName(), QStringLiteral("Set Meta Data"));
    // The caret goes back to the canvas.
    EXPECT_FALSE(own->metaField()->hasFocus());
}

TEST_F(MetaStatusBarModuleTest, ProgressShowsOnlyWhenSharedAndATypedOneGoesToEveryFigure)
{
    const auto first = addShape(QRectF(10, 10, 40, 40));
    const auto second = addShape(QRectF(80, 10, 40, 40));
    // With 50 and 60 there is no common value to show. The line leaves progress out but stays
    // enabled, so a typed value can still go to both figures.
    quietly([&] {
        first->setPercentComplete(50);
        second->setPercentComplete(60);
    });
    select({first, second});
    EXPECT_FALSE(line().contains(QLatin1Char('%'))) << line().toStdString();
    EXPECT_TRUE(module->metaField()->isEnabled());

    typeLine(QStringLiteral("70%"));
    EXPECT_EQ(first->percentComplete(), 70);
    EXPECT_EQ(second->percentComplete(), 70);
    EXPECT_EQ(undoName(), QStringLiteral("Set Meta Data"));
    EXPECT_EQ(line(), QStringLiteral("70%"));
    EXPECT_FALSE(module->hasUnsavedChanges());

    // A single undo must bring back 50 and 60, each figure's own earlier value, so the change to
    // both figures is one undo step.
    view->undoManager()->undo();
    EXPECT_EQ(first->percentComplete(), 50);
    EXPECT_EQ(second->percentComplete(), 60);
}

TEST_F(MetaStatusBarModuleTest, VerboseSettingsChooseTheTokenForms)
{
    const auto shape = addShape(QRectF(10, 10, 40, 40));
    quietly([&] {
        shape->setPercentComplete(50);
        shape->setPriority(2);
        shape->setRating(3);
    });
    // An empty optional means the key is absent, which is not the same as false.
    struct Case {
        std::optional<bool> verbosePriority;
        std::optional<bool> verboseRating;
        const char* shown;
    };
    // The priority setting also chooses the form of progress: true gives "progress=50". Left
    // unset, the two part ways: priority takes the long form as with true, and progress the short
    // one as with false.
    const Case cases[] = {
        {{}, {}, "50% priority=2 rating=3"},
        {false, {}, "50% 2! rating=3"},
        {true, {}, "progress=50 priority=2 rating=3"},
        {true, false, "progress=50 priority=2 3*"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.shown);
        // Both keys are cleared in each round, otherwise a value from one row would still be set
        // in the next row that leaves it empty.
        defaults().removeObjectForKey(kMetaDefaults.at(0));
        defaults().removeObjectForKey(kMetaDefaults.at(1));
        if (entry.verbosePriority)
            defaults().setBoolForKey(*entry.verbosePriority, kMetaDefaults.at(0));
        if (entry.verboseRating)
            defaults().setBoolForKey(*entry.verboseRating, kMetaDefaults.at(1));
        select({shape});
        EXPECT_EQ(line(), QString::fromUtf8(entry.shown));
    }
}

TEST_F(MetaStatusBarModuleTest, TypedPriorityRatingAndProgressFollowTheirRules)
{
    struct Case {
        const char* typed;
        int priority;
        int rating;
        int progress;
    };
    // Values out of range are ignored, not cut to the nearest limit: "6* 0!" leaves rating and
    // priority at 1, and 150 leaves progress at 10. Five signs count as 5, and spaces around "="
    // are accepted.
    const Case cases[] = {
        {"!!!!!", 5, 1, 10},
        {"Highest", 5, 1, 10},
        {"*****", 1, 5, 10},
        {"6* 0!", 1, 1, 10},
        {"progress = 150", 1, 1, 10},
        {"progress = 20 2! 4*", 2, 4, 20},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.typed);
        const auto shape = addShape(QRectF(10, 10, 40, 40));
        // The start values are not zero, so a token that is ignored can be told from one that
        // resets the value.
        quietly([&] {
            shape->setPriority(1);
            shape->setRating(1);
            shape->setPercentComplete(10);
        });
        // The line now holds a token for each of the three values, and the typed one is added
        // behind them. For "!!!!!" the line has both priority=1 and the new 5, and the new one has
        // to win.
        select({shape});
        // What the line showed stays unless the typing changes it.
        typeLine(line() + QLatin1Char(' ') + QString::fromUtf8(entry.typed));
        EXPECT_EQ(shape->priority(), entry.priority);
        EXPECT_EQ(shape->rating(), entry.rating);
        EXPECT_EQ(shape->percentComplete(), entry.progress);
    }
}

TEST_F(MetaStatusBarModuleTest, TypedDatesSetStartAndDueDates)
{
    // Dates typed without a year take the module's current year, so the table is built from it.
    const int year = module->currentYear();
    EXPECT_EQ(year, QDate::currentDate().year());
    struct Case {
        const char* typed;
        QDate start;
        QDate due;
    };
    // A dash both joins the parts of a date and parts start from due: "2024-03-05" is one date
    // with its year, "03-05-03-09" runs from 5 to 9 March. A leading dash gives a due date only,
    // and a lone date is the start. An invalid QDate means that the date must not be set.
    const Case cases[] = {
        {"3/5-3/9", QDate(year, 3, 5), QDate(year, 3, 9)},
        {"-3/9", QDate(), QDate(year, 3, 9)},
        {"2024-03-05", QDate(2024, 3, 5), QDate()},
        {"03-05-03-09", QDate(year, 3, 5), QDate(year, 3, 9)},
        {"3/5", QDate(year, 3, 5), QDate()},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.typed);
        const auto shape = addShape(QRectF(10, 10, 40, 40));
        select({shape});
        typeLine(QString::fromUtf8(entry.typed));
        EXPECT_EQ(shape->useStartDate(), entry.start.isValid());
        EXPECT_EQ(shape->useDueDate(), entry.due.isValid());
        if (entry.start.isValid()) {
            EXPECT_EQ(shape->startDateTechnique(), 1);
            // A typed date means midnight at the start of that day, in local time.
            EXPECT_EQ(shape->startDate(), QDateTime(entry.start, QTime(0, 0)));
        }
        if (entry.due.isValid())
            EXPECT_EQ(shape->dueDate(), QDateTime(entry.due, QTime(0, 0)));
        // The line shows the dates again.
        EXPECT_FALSE(line().isEmpty());
    }

    // A new figure with both dates set, so that emptying the line has two dates to take away.
    const auto shape = addShape(QRectF(10, 10, 40, 40));
    select({shape});
    typeLine(QStringLiteral("3/5-3/9"));
    // Taking the dates out of the line takes them off the figure.
    typeLine(QString());
    EXPECT_FALSE(shape->useStartDate());
    EXPECT_FALSE(shape->useDueDate());
}

TEST_F(MetaStatusBarModuleTest, ATagOfAOneTagSetReplacesItsSibling)
{
    const auto stage = addOneTagSet(QStringLiteral("Stage"), {QStringLiteral("One"), QStringLiteral("Two")});
    const QString one = stage->tags().at(0)->uuid();
    const QString two = stage->tags().at(1)->uuid();
    const auto text = addText(QRectF(10, 10, 120, 40), QStringLiteral("Task"));
    quietly([&] { text->setFigureTagUUIDs({one}); });
    select({text});
    // A tag that belongs to a set is written with the set's name and a slash in front.
    EXPECT_EQ(line(), QStringLiteral("#Stage/One"));

    // For a moment the line names both tags of the set, as "#Stage/One #Stage/Two". The one just
    // added must win and the one the figure had must go, in the figure and in the line.
    typeLine(line() + QStringLiteral(" #Stage/Two"));
    EXPECT_EQ(text->figureTagUUIDs(), QSet<QString>{two});
    EXPECT_EQ(line(), QStringLiteral("#Stage/Two"));

    // Removed from the line, removed from the figure.
    typeLine(QString());
    EXPECT_TRUE(text->figureTagUUIDs().isEmpty());
}

TEST_F(MetaStatusBarModuleTest, NewTagsAndResourcesAreMadeAndAssigned)
{
    const auto text = addText(QRectF(10, 10, 120, 40), QStringLiteral("Task"));
    select({text});
    // The order of typing does not matter. The line is written anew after the edit with progress
    // first, then tags, then resources, and the space in front is gone.
    typeLine(QStringLiteral(" #urgent 50% @JaneDoe"));

    const auto project = view->project();
    const auto urgent = project->findTagWithFullName(QStringLiteral("urgent"));
    ASSERT_TRUE(urgent);
    EXPECT_TRUE(text->figureTagUUIDs().contains(urgent->uuid()));
    EXPECT_EQ(text->percentComplete(), 50);
    const auto jane = project->resourceManager()->findResourceWithFullName(QStringLiteral("JaneDoe"));
    ASSERT_TRUE(jane);
    EXPECT_EQ(jane->name(), QStringLiteral("JaneDoe"));
    EXPECT_TRUE(text->resourceUUIDs().contains(jane->uuid()));
    EXPECT_EQ(line(), QStringLiteral("50% #urgent @JaneDoe"));

    // A name with a format in it is a name.
    typeLine(line() + QStringLiteral(" #%@x"));
    // The % and @ inside the name must not be read as progress or as a resource; the tag keeps all
    // three characters.
    const auto odd = project->findTagWithFullName(QStringLiteral("%@x"));
    ASSERT_TRUE(odd);
    EXPECT_TRUE(text->figureTagUUIDs().contains(odd->uuid()));
}

TEST_F(MetaStatusBarModuleTest, CustomDataValuesAreWrittenWhenTheyChange)
{
    // The line writes the key without its space, as #UnitCost, and the typed form has to find its
    // way back to "Unit Cost".
    const QString cost = addCustomKey(QStringLiteral("Unit Cost"));
    const QString note = addCustomKey(QStringLiteral("Note"));
    const auto first = addShape(QRectF(10, 10, 40, 40));
    const auto second = addShape(QRectF(80, 10, 40, 40));
    // Both figures get the same values, so the line has a shared value to show for each key.
    quietly([&] {
        for (const auto& shape : {first, second}) {
            shape->setValueForCustomDataKeyUUID(QStringLiteral("5"), cost);
            shape->setValueForCustomDataKeyUUID(QStringLiteral("kept, as it is"), note);
        }
    });
    select({first, second});
    EXPECT_TRUE(line().contains(QStringLiteral("#UnitCost=5"))) << line().toStdString();

    // Only the changed value is written: the note, which the line cannot
    // hold whole, keeps its text.
    typeLine(QString(line()).replace(QStringLiteral("#UnitCost=5"), QStringLiteral("#UnitCost=7")));
    for (const auto& shape : {first, second}) {
        EXPECT_EQ(shape->valueAsStringForCustomDataKeyUUID(cost), QStringLiteral("7"));
        EXPECT_EQ(shape->valueAsStringForCustomDataKeyUUID(note), QStringLiteral("kept, as it is"));
    }

    // A value with a space needs quotes in the line to stay one token. They belong to the line
    // only, so the figure gets a b without them.
    typeLine(QString(line()).replace(QStringLiteral("#UnitCost=7"), QStringLiteral("#UnitCost=\"a b\"")));
    EXPECT_EQ(first->valueAsStringForCustomDataKeyUUID(cost), QStringLiteral("a b"));
    EXPECT_TRUE(line().contains(QStringLiteral("#UnitCost=\"a b\""))) << line().toStdString();

    // The key without "=" and a value sets nothing: the value goes.
    typeLine(QString(line()).replace(QStringLiteral("#UnitCost=\"a b\""), QStringLiteral("#UnitCost")));
    // isValid() tells a value that was removed from one that is merely empty, which a comparison
    // of strings could not.
    EXPECT_FALSE(first->valueForCustomDataKeyUUID(cost).isValid());
    EXPECT_FALSE(second->valueForCustomDataKeyUUID(cost).isValid());
}

TEST_F(MetaStatusBarModuleTest, TypingOutlivesASelectionChangeAndAppliesToTheFiguresShownBefore)
{
    const auto first = addShape(QRectF(10, 10, 40, 40));
    const auto second = addShape(QRectF(80, 10, 40, 40));
    select({first});
    controls::HVTextField* field = module->metaField();
    field->setFocus(Qt::OtherFocusReason);
    // Inserted without Return, so the edit is still open and nothing has reached the first figure.
    field->insert(QStringLiteral("30%"));
    EXPECT_TRUE(module->hasUnsavedChanges());

    // select() refreshes the module, and that refresh must neither replace the typed text nor move
    // the edit to the second figure. Return then sets 30 on the first, and the second stays at 0.
    select({second});
    EXPECT_EQ(line(), QStringLiteral("30%"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(first->percentComplete(), 30);
    EXPECT_EQ(second->percentComplete(), 0);
}

TEST_F(MetaStatusBarModuleTest, NothingEditableSelectedLeavesTheFieldOff)
{
    select({});
    EXPECT_TRUE(line().isEmpty());
    EXPECT_FALSE(module->metaField()->isEnabled());

    // A locked figure can be read but not changed, so its priority is shown in a field that is
    // switched off. With nothing selected the field is off and empty.
    const auto locked = addShape(QRectF(10, 10, 40, 40));
    quietly([&] {
        locked->setPriority(3);
        locked->setRestriction(tavlocore::kTXRestrictionLocked);
    });
    select({locked});
    EXPECT_FALSE(module->metaField()->isEnabled());
    EXPECT_EQ(line(), QStringLiteral("priority=3"));
}

TEST_F(MetaStatusBarModuleTest, CompletionOffersNamesWithoutTheirSymbol)
{
    // Gives "sta" matches from two sources, the tags through their set name and a custom key, so
    // the list has to merge and sort them.
    addOneTagSet(QStringLiteral("Stage"), {QStringLiteral("One"), QStringLiteral("Two")});
    addCustomKey(QStringLiteral("Stake"));
    view->project()->resourceManager()->addResource(
        tavlocore::TXResource::resourceWithNameEmailImage(QStringLiteral("Jane Doe"), QString(), QImage()));
    const auto shape = addShape(QRectF(10, 10, 40, 40));
    select({shape});
    activate(controller->window());
    controls::HVTextField* field = module->metaField();
    field->setFocus(Qt::OtherFocusReason);

    // Typed key by key because the list is expected to open from typing alone, without a separate
    // command.
    QTest::keyClicks(field, QStringLiteral("#Sta"));
    // In "#Sta" the part to complete starts behind the symbol: location 1 and length 3, not 0 and
    // 4.
    const tavlocore::TXTextRange range = module->fieldEditor()->rangeForUserCompletion();
    EXPECT_EQ(range.location, 1);
    EXPECT_EQ(range.length, 3);
    ASSERT_TRUE(module->completionList());
    const QStringList offered = module->completionList()->completions();
    for (const char* name : {"Stage/One", "Stage/Two", "Stake"})
        EXPECT_TRUE(offered.contains(QString::fromLatin1(name))) << name;
    // Each name is compared with the one before it, ignoring case, so the list must be sorted but
    // equal names are allowed.
    for (qsizetype index = 0; index < offered.size(); ++index) {
        EXPECT_TRUE(offered.at(index).contains(QStringLiteral("sta"), Qt::CaseInsensitive));
        EXPECT_FALSE(offered.at(index).startsWith(QLatin1Char('#')));
        if (index > 0)
            EXPECT_LE(offered.at(index - 1).compare(offered.at(index), Qt::CaseInsensitive), 0);
    }
    // Nothing is chosen at first; the choice is made with the Down key further below.
    EXPECT_EQ(module->completionList()->indexOfSelectedItem(), -1);

    field->clear();
    QTest::keyClicks(field, QStringLiteral("@ja"));
    // The resource "Jane Doe" is matched without regard to case and offered without its space, in
    // the form the line can hold as one token.
    EXPECT_EQ(module->completionList()->completions(), QStringList{QStringLiteral("JaneDoe")});
    // Down picks the name, Return puts it in place of the typed part.
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(field->text(), QStringLiteral("@JaneDoe"));

    // Starts at a value other than -1, so the check below shows that the call really wrote to it.
    int selected = 7;
    // The range is empty and sits right behind the @ of "@JaneDoe". With no letters to match, the
    // names are still offered.
    EXPECT_TRUE(module
                    ->controlTextViewCompletionsForPartialWordRangeIndexOfSelectedItem(
                        field, field, {}, tavlocore::TXTextRange{1, 0}, &selected)
                    .contains(QStringLiteral("JaneDoe")));
    EXPECT_EQ(selected, -1);
    // No names are offered behind ^, even though "ja" matches a resource after @. The null pointer
    // shows that a caller may leave out the selected index.
    field->setText(QStringLiteral("^ja"));
    EXPECT_TRUE(module
                    ->controlTextViewCompletionsForPartialWordRangeIndexOfSelectedItem(
                        field, field, {}, tavlocore::TXTextRange{1, 2}, nullptr)
                    .isEmpty());
    // The range starts on the ^ at position 2 of "x ^ja", so its start moves one place on, to 3.
    EXPECT_EQ(shelves::MetaStatusBarModuleFieldEditor::rangeWithoutMetaSymbol(QStringLiteral("x ^ja"),
                                                                             tavlocore::TXTextRange{2, 3})
                  .location,
              3);
}

TEST_F(MetaStatusBarModuleTest, ClosingTheProjectEmptiesTheLine)
{
    // Gives the line something to show first, as an empty line after closing would otherwise prove
    // nothing.
    const auto shape = addShape(QRectF(10, 10, 40, 40));
    quietly([&] { shape->setPriority(4); });
    select({shape});
    EXPECT_FALSE(line().isEmpty());
    // Called directly, with the window still open and the figure still selected, so the module
    // itself has to let go of its figures and its text.
    module->projectClosing();
    EXPECT_TRUE(line().isEmpty());
    EXPECT_TRUE(module->figures().empty());
}

} // namespace
} // namespace tavlo::journeys
