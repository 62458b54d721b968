// The project settings popover on a real project window: its tabs, the
// validation of its menus, the margins in the user's units, the milestones,
// the project image and its covers, the identifier and the backups.
#include "journeys/CanvasJourneyFixture.h"

#include "inspector/InspectorController.h"
#include "inspector/ProjectInspectorController.h"
#include "inspector/ProjectCustomVariablesSettings.h"
#include "inspector/ProjectPasswordSettings.h"
#include "inspector/ProjectPopoverController.h"
#include "inspector/ProjectReferenceTypesSettings.h"
#include "platform/Menus.h"
#include "tavlocore/meta/TXTimestampManager.h"

#include <QDateTimeEdit>
#include <QDesktopServices>
#include <QLocale>
#include <QTest>

namespace tavlo::journeys {
namespace {

using inspector::ProjectPopoverController;

// Stands for the user's browser: takes the web addresses the program opens.
class BrowserStandIn : public QObject {
    Q_OBJECT
public:
    // Registers this object as the handler of both schemes, so QDesktopServices::openUrl calls the
    // slot named "open" instead of starting a browser. The slot is found by its name through the
    // meta-object, so renaming it without changing this string would break the link.
    BrowserStandIn()
    {
        for (const char* scheme : {"https", "http"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    // Handlers hold for the whole process, so both schemes are released here, before the object
    // they point to is gone.
    ~BrowserStandIn() override
    {
        for (const char* scheme : {"https", "http"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    // The addresses in the order they arrived; a test reads the count to see that one click opened
    // one page.
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }
};

// Opens a fresh project package in a real window for each test and gives short ways to its
// inspector bar, project module and popover. A test gets the popover through popover(), drives its
// widgets or actions, and then checks the project, the document or the preferences read back by
// path.
class ProjectPopoverTest : public CanvasJourney {
protected:
    // A failed ASSERT in here ends the set-up, and the test body is then not run, so the tests may
    // use controller and module() unchecked.
    void SetUp() override
    {
        CanvasJourney::SetUp();
        // Fixed before the launch, so that units, dates and texts do not depend on the machine's
        // locale. US English gives inches in the margins test.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        launch();
        location = folder.filePath(QStringLiteral("Settings.tavlo"));
        ASSERT_TRUE(makeProjectPackage(location));
        controller = openProjectWindow(location);
        ASSERT_TRUE(controller);
        // Comes after the check of controller, because module() goes through it and would
        // dereference null.
        ASSERT_TRUE(module()) << "the bar shows the project module";
    }

    // Runs after a failed set-up too, so it does not dereference controller, which may still be
    // null. The locale goes back to the C locale.
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        controller = nullptr;
        CanvasJourney::TearDown();
    }

    // Null when the window's inspector is of another class. The caller must have a window open,
    // since controller is not checked.
    inspector::InspectorController* bar() const
    {
        return qobject_cast<inspector::InspectorController*>(controller->inspectorController());
    }

    // Looks the module up by its name in the bar and yields null when the name or the class does
    // not match. The bar itself must exist.
    inspector::ProjectInspectorController* module() const
    {
        return qobject_cast<inspector::ProjectInspectorController*>(
            bar()->moduleControllerWithName(QStringLiteral("ProjectInspectorController")));
    }

    // The bar popover's controller, shown once so that it is made.
    ProjectPopoverController* popover()
    {
        // The controller is made the first time the popover is shown, so the first call shows it
        // at the project button and lets the events run. Later calls in the same test skip this
        // and get the controller that is already there.
        if (!module()->projectPopoverController()) {
            module()->showProjectPopover(module()->projectButton());
            settle();
        }
        return module()->projectPopoverController();
    }

    std::shared_ptr<tavlocore::TXProject> project() const { return controller->project(); }

    // A flat picture with an alpha channel. QImage leaves new pixels uninitialised, so the fill
    // sets each of them.
    static QImage filled(const QSize& size, const QColor& color)
    {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(color);
        return image;
    }

    // Joins the labels from left to right into one text, ending in "Refs|Vars|Advanced" here, so
    // that one comparison covers both the labels and their order.
    static QString segmentLabels(const controls::SegmentedControl& segments)
    {
        QStringList labels;
        for (int index = 0; index < segments.segmentCount(); ++index)
            labels << segments.labelForSegment(index);
        return labels.join(QLatin1Char('|'));
    }

    // Null until SetUp has opened the window, and null again before the base fixture tears down.
    project::ProjectController* controller = nullptr;
    // Path of the package on disk. The backup test reads the stored preferences back through it,
    // without asking the open project.
    QString location;
};

TEST_F(ProjectPopoverTest, SixSegmentsEndWithRefsVarsAdvancedAndEachChoosesItsTab)
{
    ProjectPopoverController* shown = popover();
    ASSERT_TRUE(shown);
    controls::SegmentedControl* segments = shown->mainTabSegments();
    // Both counts are asserted, not just expected, because the loop below goes through indexes 0
    // to 5 of the segments and of the tabs.
    ASSERT_EQ(segments->segmentCount(), 6);
    ASSERT_EQ(shown->mainTabView()->count(), 6);
    EXPECT_EQ(segments->labelForSegment(3), QLatin1String("Refs"));
    EXPECT_EQ(segments->labelForSegment(4), QLatin1String("Vars"));
    EXPECT_EQ(segments->labelForSegment(5), QLatin1String("Advanced"));
    // childAt skips hidden children, so the clicks below would find no button in a popover that is
    // not shown.
    ASSERT_TRUE(segments->isVisible());
    for (int index = 0; index < 6; ++index) {
        // The segment the user clicks is the button under the pointer.
        const QPoint centre = segments->rectForSegment(index).center();
        QWidget* segment = segments->childAt(centre);
        ASSERT_TRUE(segment);
        // The centre is in the coordinates of the whole control, while mouseClick wants those of
        // the button it is sent to; mapFrom converts between them.
        QTest::mouseClick(segment, Qt::LeftButton, {}, segment->mapFrom(segments, centre));
        EXPECT_EQ(shown->mainTabView()->currentIndex(), index);
    }
    // The tabs hold the sections in their places.
    EXPECT_EQ(shown->mainTabView()->widget(3), shown->referenceTypesSettings()->view());
    EXPECT_EQ(shown->mainTabView()->widget(4), shown->customVariablesSettings()->view());
    // The password section is one part of the Advanced tab, so it is looked for inside the tab,
    // whereas the two sections above are the tab widgets themselves.
    EXPECT_TRUE(shown->mainTabView()->widget(5)->isAncestorOf(shown->passwordSettings()->view()));
    // Setting the segments up again leaves six, the three last as before.
    shown->setupMainTabSegments();
    EXPECT_EQ(segmentLabels(*segments), segmentLabels(*shown->mainTabSegments()));
    EXPECT_EQ(segments->segmentCount(), 6);
}

// Covers three things that decide whether an item is enabled: its tag, whether there is an image,
// and whether an original has been kept.
TEST_F(ProjectPopoverTest, MenuValidationFollowsTagsImageAndOriginal)
{
    ProjectPopoverController* shown = popover();
    ASSERT_TRUE(shown);
    // Builds a bare item with no title and no shortcut, so that the answer can depend on nothing
    // but the action, the tag and the controller's state.
    const auto validate = [&](const QString& action, int tag) {
        platform::MenuItem item(QString(), action, QString());
        item.setTag(tag);
        return shown->validateMenuItem(&item);
    };
    // One row of the table: an item's action and tag, and whether it must be enabled.
    struct Case {
        const char* action;
        int tag;
        bool enabled;
    };
    // Without an image and an original.
    for (const Case& row : {Case{"findImages:", 999, false}, Case{"findImages:", -1, false},
                            Case{"takeProjectImageFromRepresentedObject:", 999, false}, Case{"findImages:", 0, true},
                            Case{"journalfyProjectImage:", 0, false}, Case{"binderfyProjectImage:", 0, false},
                            Case{"restoreProjectImage:", 0, false}, Case{"anythingElse:", 0, true}})
        EXPECT_EQ(validate(QString::fromLatin1(row.action), row.tag), row.enabled) << row.action << " " << row.tag;

    // The menu the user opens is validated the same way.
    QMenu* menu = shown->projectImageMenu();
    // Runs the validation over the whole menu, as opening it would; without it the item would
    // still have the state it was made with.
    platform::updateMenu(menu);
    platform::MenuItem* restore = platform::itemWithTargetAndAction(menu, shown, QStringLiteral("restoreProjectImage:"));
    ASSERT_TRUE(restore);
    EXPECT_FALSE(restore->isEnabled());

    // Setting the view's image is not the user's drop. The action has to be called by hand after
    // it to hand the picture on to the project.
    shown->projectImageView()->setImage(filled(QSize(40, 40), Qt::red));
    shown->takeProjectImageFrom(shown->projectImageView());
    EXPECT_TRUE(validate(QStringLiteral("journalfyProjectImage:"), 0));
    EXPECT_TRUE(validate(QStringLiteral("binderfyProjectImage:"), 0));
    EXPECT_FALSE(validate(QStringLiteral("restoreProjectImage:"), 0))
        << "a project without an image keeps no original at its first image";
    // The same action was enabled with tag 0 just above, so the tag 999 outweighs the image that
    // is now there.
    EXPECT_FALSE(validate(QStringLiteral("binderfyProjectImage:"), 999));
}

// A controller without a module has no project to ask, and filling or refreshing it must still
// work.
TEST_F(ProjectPopoverTest, WithoutAProjectTheMilestonesAreEmptyAndCannotBeRemoved)
{
    ProjectPopoverController alone;
    // Loads the view first, since the pop-up and the buttons examined below are part of it.
    alone.view();
    alone.fillMilestones();
    EXPECT_EQ(alone.milestonesPopUp()->count(), 0);
    EXPECT_EQ(alone.milestonesPopUp()->currentIndex(), -1);
    EXPECT_FALSE(alone.removeMilestoneButton()->isEnabled());
    EXPECT_FALSE(alone.addMilestoneButton()->isEnabled());
    // The full refresh takes its own way to the milestones and must leave the list just as empty.
    alone.refresh();
    EXPECT_EQ(alone.milestonesPopUp()->count(), 0);
}

// The document keeps its margins in points, 72 to the inch, while the fields show inches or
// centimetres by the default locale. The test goes both ways, from stored to shown and from typed
// to stored.
TEST_F(ProjectPopoverTest, MarginsShowInTheUsersUnitsAndAChangeKeepsTheOtherSides)
{
    ProjectPopoverController* shown = popover();
    ASSERT_TRUE(shown);
    project::ProjectDocument* document = controller->projectDocument();
    // Starts with the setting off, so that the fields can be edited and the single click at the
    // end of the test turns it on.
    document->setUseSmallestMargins(false);
    // In the order top, left, bottom, right, this is 0.5, 0.75, 0.25 and 1 inch. Four different
    // values show up a mix-up of the sides.
    document->setMarginTopLeftBottomRight(36, 54, 18, 72);

    // The locale, the text and step it gives the bottom margin, what is typed, the points this
    // must store and the text shown afterwards.
    struct Case {
        QLocale locale;
        const char* bottomShown;
        double step;
        const char* typed;
        double stored;
        const char* after;
    };
    // 18 points are 18 / 72 = 0.25 in, and 0.25 * 2.54 = 0.635 cm. Typing 1 in the first row and
    // 2.54 in the second both mean one inch, so both store 72. The German row shows a decimal
    // point, not a comma.
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "0.25 in", 0.25, "1", 72.0, "1 in"},
        {QLocale(QLocale::German, QLocale::Germany), "0.635 cm", 0.1, "2.54", 72.0, "2.54 cm"},
    };
    for (const Case& row : cases) {
        QLocale::setDefault(row.locale);
        // The row before has left 72 in the bottom margin, so the start values are set again.
        document->setMarginTopLeftBottomRight(36, 54, 18, 72);
        shown->refreshMargins();
        EXPECT_EQ(shown->marginBottomField()->text(), QLatin1String(row.bottomShown));
        EXPECT_DOUBLE_EQ(shown->marginBottomStepper()->singleStep(), row.step);
        // The left margin is checked in inches alone: 54 / 72 = 0.75. The comparison is exact
        // because step is a copy of the same literal.
        if (row.step == 0.25)
            EXPECT_EQ(shown->marginLeftField()->text(), QLatin1String("0.75 in"));

        // The user types into the bottom field and leaves it.
        QLineEdit* field = shown->marginBottomField();
        field->setFocus();
        // Selects the old text, so that the typed number replaces it instead of being added to it.
        // Return then commits the entry.
        field->selectAll();
        QTest::keyClicks(field, QLatin1String(row.typed));
        QTest::keyClick(field, Qt::Key_Return);
        double top = 0, left = 0, bottom = 0, right = 0;
        document->marginTopLeftBottomRight(&top, &left, &bottom, &right);
        // The typed side went through a unit conversion and gets a tolerance. The three others
        // must be untouched, so they are compared exactly.
        EXPECT_NEAR(bottom, row.stored, 1e-9);
        EXPECT_EQ(top, 36.0);
        EXPECT_EQ(left, 54.0);
        EXPECT_EQ(right, 72.0);
        EXPECT_EQ(field->text(), QLatin1String(row.after));
    }

    // The stepper moves by a tenth of a centimetre.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    document->setMarginTopLeftBottomRight(72, -1, -1, -1);
    shown->refreshMargins();
    EXPECT_EQ(shown->marginTopField()->text(), QLatin1String("2.54 cm"));
    shown->marginTopStepper()->stepUp();
    double top = 0;
    // A side that is not wanted is passed as null.
    document->marginTopLeftBottomRight(&top, nullptr, nullptr, nullptr);
    // A tenth of a centimetre is 0.1 / 2.54 * 72 = 2.8346… points, added to the 72 from before.
    EXPECT_NEAR(top, 72.0 + 2.8346456692913385, 1e-9);

    // The printer's smallest margins cannot be edited.
    shown->useSmallestMarginsCheckbox()->click();
    // One field and one stepper from different sides stand for the eight controls here.
    EXPECT_TRUE(document->useSmallestMargins());
    EXPECT_FALSE(shown->marginTopField()->isEnabled());
    EXPECT_FALSE(shown->marginRightStepper()->isEnabled());
}

// A user's format is used when it holds "%@" once. Blank formats, and those with two places or
// none, fall back to the built-in one.
TEST_F(ProjectPopoverTest, TheSearchUsesTheUsersFormatOnlyWithExactlyOnePlaceForTheWords)
{
    const QString builtIn = ProjectPopoverController::builtInImageQueryFormat();
    struct Case {
        const char* format;
        const char* expected;
    };
    // A null expectation means the built-in format. In the one usable row the space of "canvas
    // textures" becomes a plus sign at the place of "%@".
    const Case cases[] = {
        {"", nullptr},
        {"   ", nullptr},
        {"https://images.example/find?q=%@", "https://images.example/find?q=canvas+textures"},
        {"https://images.example/find?q=%@&again=%@", nullptr},
        {"https://images.example/find", nullptr},
    };
    for (const Case& row : cases) {
        const QUrl url = ProjectPopoverController::imageSearchURLForWordsWithFormat(QStringLiteral("canvas textures"),
                                                                                   QLatin1String(row.format));
        // The replacement works in place, so it is done on a copy and builtIn stays whole for the
        // next row.
        const QString expected = row.expected ? QLatin1String(row.expected)
                                              : QString(builtIn).replace(QStringLiteral("%@"),
                                                                         QStringLiteral("canvas+textures"));
        EXPECT_EQ(url, QUrl(expected)) << row.format;
    }

    // From the menu, through the user's browser.
    BrowserStandIn browser;
    // Two places for the words make this format unusable, so the page opened below must come from
    // the built-in one.
    defaults().setObjectForKey(QStringLiteral("https://images.example/find?q=%@&and=%@"),
                               QStringLiteral("Project Image Query Format"));
    ProjectPopoverController* shown = popover();
    ASSERT_TRUE(shown);
    platform::MenuItem* canvasTextures = nullptr;
    // Goes through the submenus and finds the item by its represented object, the words to search
    // for, not by its title.
    for (QAction* action : shown->projectImageMenu()->actions())
        if (auto* item = qobject_cast<platform::MenuItem*>(action); item && item->submenu())
            if (int index = platform::indexOfItemWithRepresentedObject(item->submenu(), QStringLiteral("canvas textures"));
                index >= 0)
                canvasTextures = qobject_cast<platform::MenuItem*>(item->submenu()->actions().at(index));
    ASSERT_TRUE(canvasTextures);
    EXPECT_EQ(canvasTextures->title(), QLatin1String("Canvas Textures"));
    canvasTextures->trigger();
    // Asserted because first() on an empty list is not allowed.
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened.first().toString(), QString(builtIn).replace(QStringLiteral("%@"), QStringLiteral("canvas+textures")));
    defaults().removeObjectForKey(QStringLiteral("Project Image Query Format"));
}

// A square source of one pure colour makes the cut and the grey parts easy to read from single
// pixels.
TEST_F(ProjectPopoverTest, CoversHaveTheirShapeRibbonAndSpine)
{
    // Both covers keep the height and become narrower: from 110 high comes 110 * 7 / 11 = 70 wide.
    const QImage source = filled(QSize(110, 110), Qt::red);
    const QImage journal = ProjectPopoverController::coverImageFromSource(source, false, false, true);
    ASSERT_EQ(journal.size(), QSize(70, 110));
    // Square at the spine, rounded at the right.
    EXPECT_EQ(qAlpha(journal.pixel(0, 0)), 255);
    // Column 69 and row 109 are the last ones, so these two pixels are the right-hand corners,
    // transparent where the rounding cuts them off.
    EXPECT_EQ(qAlpha(journal.pixel(69, 0)), 0);
    EXPECT_EQ(qAlpha(journal.pixel(69, 109)), 0);
    // The ribbon: 10 points wide at x = 35.
    EXPECT_EQ(QColor(journal.pixel(34, 55)), QColor(Qt::red));
    // In a grey pixel red and green are equal, while plain red has 255 and 0. The ribbon covers
    // columns 35 to 44, so 36 and 44 are grey and the probes at 34 and 46 are not.
    EXPECT_EQ(qRed(journal.pixel(36, 55)), qGreen(journal.pixel(36, 55))) << "grey in the ribbon";
    EXPECT_EQ(qRed(journal.pixel(44, 55)), qGreen(journal.pixel(44, 55)));
    EXPECT_EQ(QColor(journal.pixel(46, 55)), QColor(Qt::red));

    const QImage binder = ProjectPopoverController::coverImageFromSource(source, true, false, true);
    ASSERT_EQ(binder.size(), QSize(70, 110));
    // The same grey test inside the spine, which takes the 11 columns 0 to 10.
    EXPECT_EQ(qRed(binder.pixel(5, 55)), qGreen(binder.pixel(5, 55))) << "the spine is grey";
    EXPECT_EQ(QColor(binder.pixel(12, 55)), QColor(Qt::red)) << "11 points of spine";
    EXPECT_EQ(QColor(binder.pixel(40, 55)), QColor(Qt::red)) << "a binder has no ribbon";

    // Too narrow for a ribbon.
    const QImage small = ProjectPopoverController::coverImageFromSource(filled(QSize(10, 10), Qt::red), false, false, true);
    // The same proportion gives 10 * 7 / 11 = 6.36, cut down to 6.
    ASSERT_EQ(small.size(), QSize(6, 10));
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(QColor(small.pixel(x, 5)), QColor(Qt::red));
}

// Follows two pictures through the effects. The first stays the original for restoring, while the
// covers are made from the one the user chose last.
TEST_F(ProjectPopoverTest, EffectsStartFromTheUsersImageAndRestoreGoesBackToTheFirst)
{
    ProjectPopoverController* shown = popover();
    ASSERT_TRUE(shown);
    // Two flat colours, so that one pixel tells which picture a result was made from.
    const QImage first = filled(QSize(110, 110), Qt::blue);
    const QImage second = filled(QSize(110, 110), Qt::green);
    shown->projectImageView()->setImage(first);
    shown->takeProjectImageFrom(shown->projectImageView());
    EXPECT_EQ(project()->projectImage().size(), first.size());
    shown->projectImageView()->setImage(second);
    shown->takeProjectImageFrom(shown->projectImageView());
    // The second picture has replaced the first in the project, yet the original is still the blue
    // one.
    EXPECT_EQ(shown->originalProjectImage().pixelColor(5, 5), QColor(Qt::blue));

    // The effect actions are called without a sender, since they take the picture from the
    // controller.
    shown->journalfyProjectImage(nullptr);
    EXPECT_EQ(project()->projectImage().size(), QSize(70, 110));
    shown->binderfyProjectImage(nullptr);
    const QImage binder = project()->projectImage();
    EXPECT_EQ(binder.size(), QSize(70, 110)) << "made from the green square, not the journal cover";
    // Column 40 lies inside the journal's ribbon, 35 to 44. Pure green there shows that the binder
    // was not drawn on top of the journal cover.
    EXPECT_EQ(binder.pixelColor(40, 55), QColor(Qt::green));

    shown->restoreProjectImage(nullptr);
    // Restoring reaches past the covers and the green picture to the blue one, in the project and
    // in the view.
    EXPECT_EQ(project()->projectImage().pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(shown->projectImageView()->image().pixelColor(5, 5), QColor(Qt::blue));

    // A tint colours what is opaque in the image shown.
    shown->projectImageTintColorWell()->setColor(Qt::yellow);
    // Setting the well's colour is followed by its action, called by hand as for the image view.
    shown->takeProjectImageTintColorFrom(shown->projectImageTintColorWell());
    EXPECT_EQ(project()->projectImage().pixelColor(5, 5), QColor(Qt::yellow));
    // The shipped templates follow the briefcase; choosing one takes it.
    QMenu* templates = nullptr;
    for (QAction* action : shown->projectImageMenu()->actions())
        if (auto* item = qobject_cast<platform::MenuItem*>(action);
            item && item->title() == QLatin1String("Tintable Image Templates"))
            templates = item->submenu();
    ASSERT_TRUE(templates);
    // Entry 0 is the briefcase and entry 1 the first shipped template, so at least two are needed
    // before index 1 is read.
    ASSERT_GE(templates->actions().size(), 2) << "the built-in repository's templates are listed";
    auto* shipped = qobject_cast<platform::MenuItem*>(templates->actions().at(1));
    ASSERT_TRUE(shipped);
    shipped->trigger();
    // The item carries its picture as the represented object, and choosing it hands that picture
    // to the project.
    EXPECT_EQ(project()->projectImage().size(), shipped->representedObject().value<QImage>().size());
    EXPECT_EQ(shown->newlyDroppedProjectImage().size(), QSize(256, 256));

    // The briefcase template: a lid gap of 3 points between lid and body.
    const QImage briefcase = ProjectPopoverController::briefcaseImageWithColor(Qt::black);
    EXPECT_EQ(briefcase.size(), QSize(256, 256));
    // QImage counts rows from the top, so 256 - n is the row n points above the bottom. 100 lies
    // in the body, 171 in the gap, and 200 at the height of the handle.
    EXPECT_EQ(qAlpha(briefcase.pixel(128, 256 - 100)), 255);
    EXPECT_EQ(qAlpha(briefcase.pixel(128, 256 - 171)), 0);
    EXPECT_EQ(qAlpha(briefcase.pixel(128, 256 - 200)), 0) << "inside the handle";
    // At the same height as the pixel before, but at column 85, where the handle itself is opaque.
    EXPECT_EQ(qAlpha(briefcase.pixel(85, 256 - 200)), 255);
}

TEST_F(ProjectPopoverTest, MilestonesAreListedByDateWithTheTimeUnlessMidnight)
{
    ProjectPopoverController* shown = popover();
    ASSERT_TRUE(shown);
    tavlocore::TXTimestampManager* manager = project()->timestampManager();
    // Both times are made as local times and stored as UTC, so the list has to convert them back.
    // Otherwise Kickoff would not be at midnight outside UTC.
    const QDateTime later(QDate(2026, 3, 4), QTime(14, 30));
    const QDateTime earlier(QDate(2026, 1, 2), QTime(0, 0));
    // The later milestone is added first, so the expected order can come from sorting and not from
    // the order of adding.
    manager->addTimestamp(tavlocore::TXTimestamp::timestampWithNameDate(QStringLiteral("Launch"), later.toUTC()));
    manager->addTimestamp(tavlocore::TXTimestamp::timestampWithNameDate(QStringLiteral("Kickoff"), earlier.toUTC()));
    // Made after the project opened, the bar's controller does not follow
    // changes made elsewhere; its list is filled as its view loads.
    shown->fillMilestones();
    QComboBox* list = shown->milestonesPopUp();
    ASSERT_EQ(list->count(), 2);
    // Takes the default locale set in SetUp, the one the expected texts below are formatted with.
    const QLocale locale;
    EXPECT_EQ(list->itemText(0),
              QStringLiteral("Kickoff (%1)").arg(locale.toString(earlier.date(), QLocale::LongFormat)));
    // 14:30 is not midnight, so the time follows the date after a comma.
    EXPECT_EQ(list->itemText(1), QStringLiteral("Launch (%1, %2)")
                                     .arg(locale.toString(later.date(), QLocale::LongFormat),
                                          locale.toString(later.time(), QLocale::ShortFormat)));
    // Filling the list chooses nothing, and without a choice there is nothing to remove.
    EXPECT_EQ(list->currentIndex(), -1);
    EXPECT_FALSE(shown->removeMilestoneButton()->isEnabled());

    // Adding: the new one is chosen; a blank name adds nothing.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt, [](QWidget* accessory) {
        // The answer is queued before the click because the alert runs inside it; this callback
        // fills in the fields just before the button is pressed. The blanks around the name must
        // be trimmed.
        accessory->findChild<QLineEdit*>(QStringLiteral("milestoneNameField"))->setText(QStringLiteral("  Review  "));
        accessory->findChild<QDateTimeEdit*>(QStringLiteral("milestoneDatePicker"))
            ->setDateTime(QDateTime(QDate(2026, 2, 1), QTime(0, 0)));
    });
    shown->addMilestoneButton()->click();
    ASSERT_EQ(list->count(), 3);
    // 1 February falls between 2 January and 4 March, so the new milestone lands at index 1.
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_TRUE(list->currentText().startsWith(QLatin1String("Review (")));
    EXPECT_TRUE(shown->removeMilestoneButton()->isEnabled());
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt, [](QWidget* accessory) {
        accessory->findChild<QLineEdit*>(QStringLiteral("milestoneNameField"))->setText(QStringLiteral("   "));
    });
    shown->addMilestoneButton()->click();
    // The alert was confirmed, but a name of blanks alone is empty once trimmed, so the count
    // stays at 3.
    EXPECT_EQ(manager->timestamps().size(), 3);

    // Removing asks first.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    // The second button declines, so the milestone and the choice in the list both stay.
    shown->removeMilestoneButton()->click();
    EXPECT_EQ(manager->timestamps().size(), 3);
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    // Called directly this time, and it still asks. Review is still chosen, so that is the one
    // that goes.
    shown->removeMilestone(nullptr);
    EXPECT_EQ(manager->timestamps().size(), 2);
    EXPECT_EQ(list->count(), 2);
    // The removed milestone's neighbour is not chosen in its place.
    EXPECT_EQ(list->currentIndex(), -1);
}

// The length alone decides here. A text of another length is dropped and the field goes back to
// the identifier in use.
TEST_F(ProjectPopoverTest, TheIdentifierTakesExactlyThirtySixCharacters)
{
    ProjectPopoverController* shown = popover();
    ASSERT_TRUE(shown);
    shown->refresh();
    const QString before = project()->uuid();
    QLineEdit* field = shown->projectUUIDField();
    EXPECT_EQ(field->text(), before);
    // 16 + 16 + 4 = 36 characters, without the hyphens of a usual UUID, and it is accepted all the
    // same.
    const QString newer = QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123");
    struct Case {
        QString typed;
        QString kept;
    };
    // The lengths are 35, 36 and 37. The rows build on one another: the third must leave what the
    // second has stored.
    for (const Case& row : {Case{newer.left(35), before}, Case{newer, newer}, Case{newer + QLatin1Char('4'), newer}}) {
        field->setText(row.typed);
        shown->takeProjectUUIDFrom(field);
        EXPECT_EQ(project()->uuid(), row.kept) << row.typed.toStdString();
        // After a refusal the field shows the kept identifier, not what was typed.
        EXPECT_EQ(field->text(), row.kept);
    }
    // In this alert the second button confirms the reset, unlike the one for removing a milestone.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    shown->resetProjectUUIDButton()->click();
    EXPECT_NE(project()->uuid(), newer);
    EXPECT_EQ(project()->uuid().size(), 36);
    EXPECT_EQ(field->text(), project()->uuid());
}

// With the override off, the section shows the general settings greyed out. Switching it on copies
// them into the project's own preferences, and switching it off removes them again.
TEST_F(ProjectPopoverTest, BackupOverridesLiveInTheProjectPreferences)
{
    ProjectPopoverController* shown = popover();
    ASSERT_TRUE(shown);
    // Known general values, so that the texts and the copied values below can be foretold.
    defaults().setBoolForKey(false, QStringLiteral("Backup Projects Enabled"));
    defaults().setIntegerForKey(3, QStringLiteral("Backup Projects Frequency"));
    shown->refresh();
    EXPECT_FALSE(shown->backupsOverrideEnabledCheckbox()->isChecked());
    EXPECT_FALSE(shown->backupsEnabledCheckbox()->isEnabled());
    EXPECT_FALSE(shown->backupsFrequencyField()->isEnabled());
    EXPECT_FALSE(shown->backupsChooseButton()->isEnabled());
    EXPECT_EQ(shown->backupsFrequencyField()->text(), QLatin1String("3"));

    shown->backupsOverrideEnabledCheckbox()->click();
    // Read from the package's path, so the change must already have been written there and not
    // just be held by the window.
    QVariantMap preferences = tavlocore::TXProject::projectPreferencesForProjectAtPath(location);
    EXPECT_EQ(preferences.value(QStringLiteral("Backup")), QVariant(false));
    // The frequency 3 was not typed here; it was taken over from the general setting as the
    // override went on.
    EXPECT_EQ(preferences.value(QStringLiteral("Backup Frequency")).toLongLong(), 3);
    shown->backupsEnabledCheckbox()->click();
    // Keys sent to a disabled field would be lost, so the test stops here if switching backups on
    // has not freed it.
    ASSERT_TRUE(shown->backupsFrequencyField()->isEnabled());
    QLineEdit* frequency = shown->backupsFrequencyField();
    frequency->setFocus();
    frequency->selectAll();
    QTest::keyClicks(frequency, QStringLiteral("7"));
    QTest::keyClick(frequency, Qt::Key_Return);
    // The stepper follows the field, so both controls stand for the one stored number.
    EXPECT_EQ(shown->backupsFrequencyStepper()->value(), 7);
    preferences = tavlocore::TXProject::projectPreferencesForProjectAtPath(location);
    EXPECT_EQ(preferences.value(QStringLiteral("Backup")), QVariant(true));
    EXPECT_EQ(preferences.value(QStringLiteral("Backup Frequency")).toLongLong(), 7);

    // The projects folder itself is refused.
    const QString projects = folder.filePath(QStringLiteral("Projects"));
    ASSERT_TRUE(QDir().mkpath(projects));
    // Makes the folder about to be chosen the projects folder. The setting is static and outlives
    // the window, so the end of the test clears it.
    tavlocore::TXProject::setProjectsURL(QUrl::fromLocalFile(projects));
    // Choosing the folder and refusing it happen within one click, so both answers have to be
    // queued beforehand.
    test::AlertResponder::shared().queueChosenPath(projects);
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    shown->backupsChooseButton()->click();
    ASSERT_FALSE(test::AlertResponder::shared().alerts().isEmpty());
    EXPECT_EQ(test::AlertResponder::shared().alerts().last().request.informativeText,
              QLatin1String("Your backup folder cannot be your projects folder."));
    // The refusal leaves no folder key behind.
    EXPECT_FALSE(tavlocore::TXProject::projectPreferencesForProjectAtPath(location).contains(QStringLiteral("Backup Folder")));
    const QString chosen = folder.filePath(QStringLiteral("Backups"));
    ASSERT_TRUE(QDir().mkpath(chosen));
    test::AlertResponder::shared().queueChosenPath(chosen);
    shown->backupsChooseButton()->click();
    preferences = tavlocore::TXProject::projectPreferencesForProjectAtPath(location);
    // The folder is kept as a bookmark, whose bytes are not compared; the next line checks the
    // folder the controller gets from it.
    EXPECT_FALSE(preferences.value(QStringLiteral("Backup Folder Bookmark")).toByteArray().isEmpty());
    EXPECT_EQ(shown->projectBackupFolderOverrideURL(), QUrl::fromLocalFile(chosen));

    // Off again: all four keys go.
    shown->backupsOverrideEnabledCheckbox()->click();
    preferences = tavlocore::TXProject::projectPreferencesForProjectAtPath(location);
    // Removing the keys, instead of storing false or empty values, is what makes the general
    // settings count again.
    for (const char* key : {"Backup", "Backup Frequency", "Backup Folder Bookmark", "Backup Folder"})
        EXPECT_FALSE(preferences.contains(QLatin1String(key))) << key;
    EXPECT_FALSE(shown->backupsEnabledCheckbox()->isEnabled());
    tavlocore::TXProject::setProjectsURL(QUrl());
}

// The shelf has a controller of its own beside the popover's, with its own widgets for the same
// project.
TEST_F(ProjectPopoverTest, TheShelfCopyStacksTheTabsAndKeepsItsOwnControls)
{
    QWidget* shelf = module()->shelfView();
    ASSERT_TRUE(shelf);
    EXPECT_EQ(module()->shelfView(), shelf) << "built once";
    ProjectPopoverController* copy = module()->projectShelfPopoverController();
    ASSERT_TRUE(copy);
    // popover() makes the bar's controller here, and it must not be the shelf's.
    EXPECT_NE(copy, popover());
    EXPECT_TRUE(shelf->isAncestorOf(copy->milestonesPopUp()));
    // Milestones and password section, which the popover spreads over its tabs, sit in the same
    // view here.
    EXPECT_TRUE(shelf->isAncestorOf(copy->passwordSettings()->view()));
    EXPECT_FALSE(shelf->isAncestorOf(copy->mainTabSegments())) << "the segments stay behind";
    // The copy follows milestone changes: it was there when the project opened, or made then.
    project()->timestampManager()->addTimestamp(
        tavlocore::TXTimestamp::timestampWithNameDate(QStringLiteral("Shelf"), QDateTime::currentDateTimeUtc()));
    // fillMilestones() is not called here, unlike in the milestones test: the list has to take up
    // the change by itself.
    EXPECT_EQ(copy->milestonesPopUp()->count(), 1);
}

} // namespace
} // namespace tavlo::journeys

#include "ProjectPopoverTest.moc"
