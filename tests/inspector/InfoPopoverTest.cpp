// The info popover on a real project window: what its fields show for the
// inspected items (one, several, mixed), which of them can be edited, the
// identifier conflict, and the file, permission and icon actions.
#include "journeys/CanvasJourneyFixture.h"

#include "controls/HVImageView.h"
#include "inspector/InfoInspectorController.h"
#include "inspector/InfoPopoverController.h"
#include "inspector/InspectorController.h"
#include "platform/MenuItem.h"
#include "platform/UndoManager.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"

#include <QFile>
#include <QImage>
#include <QInputMethodEvent>

#include <functional>

namespace tavlo::journeys {
namespace {

using inspector::InfoPopoverController;
using tavlocore::TXAsset;
using tavlocore::TXAssetFigure;
using tavlocore::TXAssetLibrary;
using tavlocore::TXBaseFigure;

// Tests place figures with the helpers below, hand them to `inspect` and read the popover's
// fields. The popover is driven through its own action methods where a signal from the widget
// would not come by itself.
class InfoPopoverTest : public CanvasJourney {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use `view`,
    // `controller` and `bar()` without checking them again.
    void SetUp() override
    {
        CanvasJourney::SetUp();
        launch();
        view = newProject();
        ASSERT_TRUE(view);
        controller = frontController();
        ASSERT_TRUE(bar());
    }

    // The two defaults removed here are those the language and address tests change. Defaults
    // outlive the project window, so a value left behind would alter what later tests see.
    void TearDown() override
    {
        defaults().removeObjectForKey(tavlocore::kTXAssetOCRRecognitionLanguagesKey);
        defaults().removeObjectForKey(canvas::kDefaultLinkSchemeKey);
        view = nullptr;
        CanvasJourney::TearDown();
    }

    // Null if the front window's inspector is of another class; SetUp asserts on that once for all
    // tests.
    inspector::InspectorController* bar() const
    {
        return qobject_cast<inspector::InspectorController*>(controller->inspectorController());
    }

    std::shared_ptr<TXAssetLibrary> library() const { return view->drawing()->project()->assetLibrary(); }

    // A PNG written into the test's folder.
    QString writeImage(const QString& name)
    {
        // The picture is the same under each name, so the tests tell files apart by name alone. A
        // name used twice in one test would overwrite the earlier file, which matters for aliases,
        // as they go on using it.
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = folder.filePath(name);
        image.save(path, "PNG");
        return path;
    }

    // A figure showing the asset, put there without an undo step.
    template <class Figure = tavlocore::TXImageFigure>
    std::shared_ptr<TXAssetFigure> addFigureWithAsset(const std::shared_ptr<TXAsset>& asset)
    {
        auto figure = Figure::create();
        platform::UndoManager* undo = view->undoManager();
        // Keeps the preparation off the undo stack, so the undo names checked later come from the
        // popover's edits. The enabling call below must stay paired with this one, or those edits
        // would leave no undo step either.
        undo->disableUndoRegistration();
        figure->setupWithDefaultStyle();
        figure->setAssetUUID(asset->uuid());
        // The position follows from the number of figures already there: the first lands at x =
        // 100, the second at 160. At 50 wide, that leaves a gap of 10, so figures do not overlap.
        // The count is read before the new figure is added.
        figure->setBounds(QRectF(100 + 60 * double(view->drawing()->figures().size()), 100, 50, 40));
        view->activeLayer()->addFigure(figure);
        undo->enableUndoRegistration();
        return figure;
    }

    // The last argument 0 puts a copy in the project, which the location field then reports as
    // embedded. Null if the library does not take the file.
    std::shared_ptr<TXAssetFigure> embeddedImage(const QString& name)
    {
        const auto asset = library()->addAssetFromPathFileTransferOperation(writeImage(name), 0);
        return asset ? addFigureWithAsset(asset) : nullptr;
    }

    // The last argument 1 leaves the file where it is and the asset points at it. Deleting it from
    // the test's folder, as the dates test does, therefore leaves the alias with nothing to find.
    std::shared_ptr<TXAssetFigure> aliasedImage(const QString& name)
    {
        const auto asset = library()->addAssetFromPathFileTransferOperation(writeImage(name), 1);
        return asset ? addFigureWithAsset(asset) : nullptr;
    }

    // The asset is made from a type and a title, without a file, which is why the location menu
    // later has nothing to open for it.
    std::shared_ptr<TXAssetFigure> textFigure(const QString& title)
    {
        const auto asset = library()->addAssetOfTypeWithTitle(tavlocore::kTXAssetTypeFigureText, title);
        return addFigureWithAsset<tavlocore::TXTextFigure>(asset);
    }

    // Shown by the default image figure class: for these tests the type of the asset makes it a
    // web link, not the class of the figure.
    std::shared_ptr<TXAssetFigure> webLinkFigure(const QString& title)
    {
        const auto asset = library()->addAssetOfTypeWithTitle(tavlocore::kTXAssetTypeFigureWebURL, title);
        return addFigureWithAsset(asset);
    }

    // The popover as the module hands it these objects (what a folder pane
    // or an empty selection gives it), opened first for a picture.
    InfoPopoverController* showFor(const QVariantList& objects)
    {
        // The popover is opened on a real object first and given the wanted ones afterwards. Each
        // call therefore adds one more figure, "opener.png", to the idea space, which a test that
        // counts or compares figures has to allow for.
        const auto picture = embeddedImage(QStringLiteral("opener.png"));
        InfoPopoverController* popover = inspect({object(picture)});
        if (!popover)
            return nullptr;
        // Set on the module directly, past the inspector bar, so an empty list or folders reach
        // the popover just as given.
        popover->inspectorModuleController()->setFilteredObjects(objects);
        popover->refresh();
        return popover;
    }

    // Inspects the objects and opens the popover for them.
    InfoPopoverController* inspect(const QVariantList& objects)
    {
        // `showFor` calls back into this method, but with one picture in the list, so the
        // recursion ends after one step.
        if (objects.isEmpty())
            return showFor({});
        bar()->refreshWithSelectedObjectsWorker(objects);
        auto* module = qobject_cast<inspector::InfoInspectorController*>(
            bar()->moduleControllerWithName(QStringLiteral("InfoInspectorController")));
        if (!module)
            return nullptr;
        // Opened only if it is not already up, so a test can call `inspect` several times and
        // watch the same popover change its objects.
        if (!module->infoPopoverController() || !module->infoPopoverController()->popover()
            || !module->infoPopoverController()->popover()->isShown())
            module->showInfoPopover(nullptr);
        settle();
        InfoPopoverController* popover = module->infoPopoverController();
        // An explicit refresh, so the fields are up to date for the new objects even when the
        // popover was open already.
        if (popover)
            popover->refresh();
        return popover;
    }

    static QVariant object(const std::shared_ptr<TXBaseFigure>& figure) { return QVariant::fromValue(figure); }
    // A QVariant remembers the static type it was made from, so a pointer to the derived class
    // would be stored as another type than a pointer to the base. The upcast makes each figure
    // arrive as the one type.
    static QVariant object(const std::shared_ptr<TXAssetFigure>& figure)
    {
        return QVariant::fromValue(std::static_pointer_cast<TXBaseFigure>(figure));
    }
    // The folder test passes its organizer folders through this overload.
    static QVariant object(const std::shared_ptr<TXAsset>& asset) { return QVariant::fromValue(asset); }

    // Validation is asked by action name, so a temporary item with neither title nor key does the
    // job.
    bool isEnabled(InfoPopoverController* popover, const char* action)
    {
        platform::MenuItem item(QString(), QString::fromLatin1(action), QString());
        return popover->validateMenuItem(&item);
    }

    canvas::IdeaSpaceView* view = nullptr;
    project::ProjectController* controller = nullptr;
};

// What the fields show, for selections of several shapes.
struct ShownCase {
    // Also the suffix of the generated test's name, so it has to be unique and made of letters,
    // digits or underscores. The name "Nothing" has a further role: the test accepts an empty
    // selection for that case only.
    const char* name;
    // Builds the selection.
    std::function<QVariantList(InfoPopoverTest&)> select;
    // Empty: not checked.
    QString heading;
    // Unlike the heading, an empty title, identifier or UUID is a real expectation: the field must
    // then be empty.
    QString title;
    bool titleEnabled;
    QString identifier;
    bool identifierEnabled;
    // "uuid" stands for the first figure's own UUID.
    QString uuid;
    // This and the location are left uncompared when a location is given but `locationShown` is
    // false, as in the web link case.
    QString fileName;
    QString location;
    // Whether the location field is visible, which is checked in every case.
    bool locationShown;
};

// GoogleTest makes one test per row of the table below. The row's `select` builds its figures
// through this object once the project is open.
class InfoPopoverShownTest : public InfoPopoverTest, public ::testing::WithParamInterface<ShownCase> {
public:
    // The test reaches the fixture's helpers through these.
    using InfoPopoverTest::aliasedImage;
    using InfoPopoverTest::embeddedImage;
    using InfoPopoverTest::object;
    using InfoPopoverTest::textFigure;
    using InfoPopoverTest::webLinkFigure;
    // Filled by `remember` for the cases that expect a figure's own UUID; it stays null when
    // nothing is selected.
    std::shared_ptr<TXBaseFigure> firstFigure;
};

// Turns the figures into a selection in the order given and keeps the first for the UUID check.
QVariantList remember(InfoPopoverShownTest& test, const std::vector<std::shared_ptr<TXAssetFigure>>& figures)
{
    QVariantList objects;
    for (const auto& figure : figures) {
        // One figure that could not be made empties the whole selection. The test then fails at
        // its first assertion, instead of quietly checking a smaller selection.
        if (!figure)
            return {};
        objects << InfoPopoverShownTest::object(figure);
    }
    if (!figures.empty())
        test.firstFigure = figures.front();
    return objects;
}

// The fields show this both when the items differ and when there is no item to show a value for.
const QString kMixed = QStringLiteral("--");

// The lambdas only run inside a test, not when the table is built, so they can rely on an open
// project.
const ShownCase kShownCases[] = {
    {"Nothing", [](InfoPopoverTest&) { return QVariantList(); }, QStringLiteral("Information"), kMixed, false,
     kMixed, false, kMixed, kMixed, QString(), false},
    {"TwoFiguresOfOneKind",
     [](InfoPopoverTest& test) {
         // The cast holds because these rows are handed only to InfoPopoverShownTest, which passes
         // itself to `select`.
         auto& shown = static_cast<InfoPopoverShownTest&>(test);
         // A braced list is evaluated from left to right, so "a.png" is both made and remembered
         // first. Different names give a mixed title and file name, while the shared kind still
         // gives a common heading.
         return remember(shown, {shown.embeddedImage(QStringLiteral("a.png")), shown.embeddedImage(QStringLiteral("b.png"))});
     },
     QStringLiteral("PNG image"), kMixed, false, kMixed, false, kMixed, kMixed,
     QStringLiteral("Embedded within the project."), true},
    {"FiguresOfTwoKinds",
     [](InfoPopoverTest& test) {
         auto& shown = static_cast<InfoPopoverShownTest&>(test);
         // With two kinds there is no common type name, so the heading falls back to the number of
         // items. The text has no file, yet next to an embedded image the location still reads as
         // embedded and not as a mix.
         return remember(shown, {shown.textFigure(QStringLiteral("Note")), shown.embeddedImage(QStringLiteral("c.png"))});
     },
     QStringLiteral("Information (2 items selected)"), kMixed, false, kMixed, false, kMixed, kMixed,
     QStringLiteral("Embedded within the project."), true},
    {"OneEmbeddedImage",
     [](InfoPopoverTest& test) {
         auto& shown = static_cast<InfoPopoverShownTest&>(test);
         // A single image is the fully editable case. The identifier is empty but enabled, as
         // opposed to the "--" of a multiple selection, which is disabled.
         return remember(shown, {shown.embeddedImage(QStringLiteral("d.png"))});
     },
     QStringLiteral("PNG image"), QStringLiteral("d.png"), true, QString(), true, QStringLiteral("uuid"),
     QStringLiteral("d.png"), QStringLiteral("Embedded within the project."), true},
    {"OneWebLinkHasNoFileTitle",
     [](InfoPopoverTest& test) {
         auto& shown = static_cast<InfoPopoverShownTest&>(test);
         // The location field is hidden here while a text is given for it, so neither that text
         // nor the file name is compared. The title is shown but locked; the identifier can still
         // be edited.
         return remember(shown, {shown.webLinkFigure(QStringLiteral("Site"))});
     },
     QString(), QStringLiteral("Site"), false, QString(), true, QStringLiteral("uuid"), QString(),
     QStringLiteral("Embedded within the project."), false},
    {"AliasAndEmbeddedMixed",
     [](InfoPopoverTest& test) {
         auto& shown = static_cast<InfoPopoverShownTest&>(test);
         // One alias and one embedded file are enough for the mixed wording; the alias comes
         // first, so the text cannot simply be that of the first item.
         return remember(shown, {shown.aliasedImage(QStringLiteral("e.png")), shown.embeddedImage(QStringLiteral("f.png"))});
     },
     QString(), kMixed, false, kMixed, false, kMixed, kMixed, QStringLiteral("Mix of aliased and embedded files."),
     true},
    {"TwoAliases",
     [](InfoPopoverTest& test) {
         auto& shown = static_cast<InfoPopoverShownTest&>(test);
         return remember(shown, {shown.aliasedImage(QStringLiteral("g.png")), shown.aliasedImage(QStringLiteral("h.png"))});
     },
     QString(), kMixed, false, kMixed, false, kMixed, kMixed, QStringLiteral("Aliases to files outside the project."),
     true},
};

TEST_P(InfoPopoverShownTest, FieldsShowTheCombinedValues)
{
    const ShownCase& shown = GetParam();
    // Runs after SetUp, since the helpers need the project's library and its active layer.
    const QVariantList objects = shown.select(*this);
    ASSERT_EQ(objects.isEmpty(), QString::fromLatin1(shown.name) == QLatin1String("Nothing")) << "the selection was made";
    InfoPopoverController* popover = inspect(objects);
    ASSERT_TRUE(popover);
    if (!shown.heading.isEmpty())
        EXPECT_EQ(popover->infoHeadingField()->text(), shown.heading);
    EXPECT_EQ(popover->titleField()->text(), shown.title);
    EXPECT_EQ(popover->titleField()->isEnabled(), shown.titleEnabled);
    EXPECT_EQ(popover->identifierField()->text(), shown.identifier);
    EXPECT_EQ(popover->identifierField()->isEnabled(), shown.identifierEnabled);
    // The UUID is created while the test runs, so the table can only hold a marker, which is
    // replaced here by the first figure's UUID.
    EXPECT_EQ(popover->uuidField()->text(),
              shown.uuid == QLatin1String("uuid") ? firstFigure->uuid() : shown.uuid);
    if (shown.location.isEmpty() || shown.locationShown) {
        EXPECT_EQ(popover->fileNameOnlyField()->text(), shown.fileName);
        EXPECT_EQ(popover->locationField()->text(), shown.location);
    }
    EXPECT_EQ(!popover->locationField()->isHidden(), shown.locationShown);
    // With nothing to inspect the popover stays open, so each group of controls is checked for its
    // neutral state: dates read "--", boxes and icon controls are disabled, and the address is
    // empty.
    if (objects.isEmpty()) {
        for (QLineEdit* date : {popover->dateCreatedField(), popover->dateModifiedField(), popover->dateAddedField()})
            EXPECT_EQ(date->text(), kMixed);
        for (QCheckBox* box : {popover->restrictionsPrintCheckbox(), popover->restrictionsExportCheckbox(),
                               popover->restrictionsPresentCheckbox(), popover->allowSharingEnabledCheckbox()})
            EXPECT_FALSE(box->isEnabled());
        EXPECT_FALSE(popover->customIconView()->isEnabled());
        EXPECT_FALSE(popover->customIconEmojiField()->isEnabled());
        EXPECT_TRUE(popover->urlField()->text().isEmpty());
    }
}

// The row's name replaces GoogleTest's running number, so a failure reads as "OneEmbeddedImage"
// and not as an index.
INSTANTIATE_TEST_SUITE_P(Selections, InfoPopoverShownTest, ::testing::ValuesIn(kShownCases),
                         [](const ::testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.name); });

TEST_F(InfoPopoverTest, AnAliasWithoutAPathCannotBeFound)
{
    // The file record is put on the asset by hand, as an alias with a name but no path. Adding a
    // real file through the library would have filled in where it is.
    const auto asset = library()->addAssetOfTypeWithTitle(tavlocore::kTXAssetTypeFigureImage, QStringLiteral("Lost"));
    tavlocore::TXAssetFile file;
    file.fileName = QStringLiteral("lost.png");
    file.isAlias = true;
    asset->setFile(file);
    const auto figure = addFigureWithAsset(asset);
    InfoPopoverController* popover = inspect({object(figure)});
    ASSERT_TRUE(popover);
    // The stored name "lost.png" is not shown: without a file that can be found, the name falls
    // back to "--".
    EXPECT_EQ(popover->fileNameOnlyField()->text(), kMixed);
    EXPECT_EQ(popover->locationField()->text(), QStringLiteral("Aliased file cannot be found."));
}

TEST_F(InfoPopoverTest, DatesOnOneDayAreNotMixedAndMissingOnesRepeatTheCreatedDate)
{
    const auto first = webLinkFigure(QStringLiteral("One"));
    const auto second = webLinkFigure(QStringLiteral("Two"));
    const QDateTime morning(QDate(2026, 3, 4), QTime(9, 0));
    // The second date is six hours later, 15:00 on the same day. The field compares what it shows,
    // which is the same for both, so times that differ within a day do not count as mixed.
    first->asset()->setAddedDate(morning);
    second->asset()->setAddedDate(morning.addSecs(6 * 3600));
    InfoPopoverController* popover = inspect({object(first), object(second)});
    ASSERT_TRUE(popover);
    EXPECT_NE(popover->dateAddedField()->text(), kMixed);
    EXPECT_FALSE(popover->dateAddedField()->text().isEmpty());

    // Only the second date moves, to 5 March against 4 March, and one differing day is enough to
    // make the field mixed.
    second->asset()->setAddedDate(morning.addDays(1));
    popover->refresh();
    EXPECT_EQ(popover->dateAddedField()->text(), kMixed);

    // An alias whose file is gone has no file dates: modified repeats created.
    const auto lost = aliasedImage(QStringLiteral("gone.png"));
    ASSERT_TRUE(lost);
    // Removed only after the figure is made, because the library needs the file to be there when
    // it is added as an alias.
    QFile::remove(folder.filePath(QStringLiteral("gone.png")));
    popover = inspect({object(lost)});
    EXPECT_EQ(popover->dateModifiedField()->text(), popover->dateCreatedField()->text());
}

TEST_F(InfoPopoverTest, AMasterInstanceShowsItsIdentifierReadOnly)
{
    const auto figure = embeddedImage(QStringLiteral("m.png"));
    figure->setIdentifier(QStringLiteral("logo"));
    InfoPopoverController* popover = inspect({object(figure)});
    ASSERT_TRUE(popover);
    EXPECT_TRUE(popover->identifierField()->isEnabled());
    // Two fresh UUIDs that belong to no real master are enough: the link alone locks the field,
    // while the identifier stays readable.
    figure->setMasterAssetUUIDMasterFigureUUID(TXAsset::newUUID(), TXAsset::newUUID());
    popover->refresh();
    EXPECT_EQ(popover->identifierField()->text(), QStringLiteral("logo"));
    EXPECT_FALSE(popover->identifierField()->isEnabled());
}

// The conflict is followed through a whole edit: typed, cleared, and replaced by a free
// identifier.
TEST_F(InfoPopoverTest, TypingAnotherFiguresIdentifierWarnsAndTheWarningJumps)
{
    const auto taken = embeddedImage(QStringLiteral("t.png"));
    const auto typed = embeddedImage(QStringLiteral("u.png"));
    taken->setIdentifier(QStringLiteral("intro"));
    InfoPopoverController* popover = inspect({object(typed)});
    ASSERT_TRUE(popover);
    QLineEdit* field = popover->identifierField();
    field->setFocus();
    // No Return is sent, so the warning has to come from the typing itself and not from a
    // committed value.
    QTest::keyClicks(field, QStringLiteral("intro"));
    EXPECT_TRUE(popover->identifierConflictJumpTarget().has_value()) << "warned at the last keystroke";
    EXPECT_FALSE(popover->identifierWarningButton()->isHidden());
    // Clearing the field must withdraw the jump target and hide the button together; a button left
    // showing would have nowhere to lead.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_FALSE(popover->identifierConflictJumpTarget().has_value());
    EXPECT_TRUE(popover->identifierWarningButton()->isHidden());

    // Its own identifier is no conflict.
    QTest::keyClicks(field, QStringLiteral("own"));
    // Return commits the identifier to the figure. From then on one figure in the project does
    // carry "own", and the search must leave out the inspected figure itself.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(typed->identifier(), QStringLiteral("own"));
    EXPECT_FALSE(popover->identifierConflictJumpTarget().has_value());
}

// The same rule for an idea space as for a figure: the inspected object's own use of an identifier
// does not count, and another object's use does.
TEST_F(InfoPopoverTest, AnIdeaSpaceUsedOnlyByItselfIsNoConflict)
{
    const auto drawing = view->drawing();
    drawing->setIdentifier(QStringLiteral("home"));
    InfoPopoverController* popover = inspect({QVariant::fromValue(drawing)});
    ASSERT_TRUE(popover);
    EXPECT_EQ(popover->identifierField()->text(), QStringLiteral("home"));
    // Asked directly with a string and not through typing, so only the search is tested here.
    EXPECT_FALSE(popover->jumpTargetForIdentifierConflict(QStringLiteral("home")).has_value());
    const auto figure = embeddedImage(QStringLiteral("h.png"));
    // The popover still inspects the idea space, so this figure is a second user of "home" and
    // becomes a target to jump to.
    figure->setIdentifier(QStringLiteral("home"));
    EXPECT_TRUE(popover->jumpTargetForIdentifierConflict(QStringLiteral("home")).has_value());
}

// Setting a field's text from code does not count as an edit by the user, so each change is
// followed by a call to the action that takes the value from the field.
TEST_F(InfoPopoverTest, TitleAndAddressEdits)
{
    const auto figure = embeddedImage(QStringLiteral("p.png"));
    InfoPopoverController* popover = inspect({object(figure)});
    ASSERT_TRUE(popover);
    const QString before = figure->asset()->title();

    popover->titleField()->setText(QStringLiteral("   "));
    popover->takeTitleFrom(popover->titleField());
    EXPECT_EQ(figure->asset()->title(), before) << "a title of spaces changes nothing";

    // The outer spaces are trimmed, so "  Cover  " is stored as "Cover". The text of spaces above
    // trims to nothing, which is why it leaves the title alone.
    popover->titleField()->setText(QStringLiteral("  Cover  "));
    popover->takeTitleFrom(popover->titleField());
    EXPECT_EQ(figure->asset()->title(), QStringLiteral("Cover"));
    EXPECT_EQ(view->undoManager()->undoActionName(), QStringLiteral("Set Title"));

    // No scheme is typed and none is set in the defaults here, so https is put in front. The field
    // must show the completed address too, not only the asset.
    popover->urlField()->setText(QStringLiteral("example.com/a"));
    popover->takeURLFrom(popover->urlField());
    EXPECT_EQ(figure->asset()->URL(), QUrl(QStringLiteral("https://example.com/a")));
    EXPECT_EQ(popover->urlField()->text(), QStringLiteral("https://example.com/a"));

    // A scheme in the defaults takes the place of https for addresses typed without one.
    defaults().setObjectForKey(QStringLiteral("http"), canvas::kDefaultLinkSchemeKey);
    popover->urlField()->setText(QStringLiteral("example.org"));
    popover->takeURLFrom(popover->urlField());
    EXPECT_EQ(figure->asset()->URL(), QUrl(QStringLiteral("http://example.org")));
    EXPECT_EQ(view->undoManager()->undoActionName(), QStringLiteral("Set URL"));

    // A scheme that is no scheme cannot change what the address means.
    defaults().setObjectForKey(QStringLiteral("evil/../x:"), canvas::kDefaultLinkSchemeKey);
    // The unusable default is passed over and https is used again, so the host stays "example.net"
    // instead of becoming part of some other address.
    popover->urlField()->setText(QStringLiteral("example.net"));
    popover->takeURLFrom(popover->urlField());
    EXPECT_EQ(figure->asset()->URL(), QUrl(QStringLiteral("https://example.net")));

    // An empty field removes the address; no scheme may be put in front of nothing.
    popover->urlField()->clear();
    popover->takeURLFrom(popover->urlField());
    EXPECT_TRUE(figure->asset()->URL().isEmpty());
}

// Print permission over two figures, by which one restricts itself.
struct PermissionCase {
    // Used as the suffix of the generated test's name, so it must be unique and free of spaces.
    const char* name;
    bool firstRestricted;
    bool secondRestricted;
    // The box says what is allowed and the flags above what is restricted, so the sense is
    // reversed: no restriction gives Checked, both restricted give Unchecked.
    Qt::CheckState state;
    bool enabled;
};

class InfoPermissionTest : public InfoPopoverTest, public ::testing::WithParamInterface<PermissionCase> {};

// The two mixed rows differ only in which figure is restricted, and only the one whose first
// figure is restricted expects a disabled box. The order of the selection therefore matters to the
// enabling, though not to the state.
const PermissionCase kPermissionCases[] = {
    {"FirstRestrictedSecondNot", true, false, Qt::PartiallyChecked, false},
    {"SecondRestrictedFirstNot", false, true, Qt::PartiallyChecked, true},
    {"NeitherRestricted", false, false, Qt::Checked, true},
    {"BothRestricted", true, true, Qt::Unchecked, true},
};

TEST_P(InfoPermissionTest, PrintCheckboxStateAndEnabling)
{
    const PermissionCase& permission = GetParam();
    const auto first = embeddedImage(QStringLiteral("1.png"));
    const auto second = embeddedImage(QStringLiteral("2.png"));
    // Restrictions are set before the popover inspects the figures, so it reads them in its first
    // refresh.
    if (permission.firstRestricted)
        first->setRestriction(tavlocore::kTXRestrictionNoPrint);
    if (permission.secondRestricted)
        second->setRestriction(tavlocore::kTXRestrictionNoPrint);
    InfoPopoverController* popover = inspect({object(first), object(second)});
    ASSERT_TRUE(popover);
    EXPECT_EQ(popover->restrictionsPrintCheckbox()->checkState(), permission.state);
    EXPECT_EQ(popover->restrictionsPrintCheckbox()->isEnabled(), permission.enabled);
    // The export box has to stay checked in every row, which shows that a print restriction does
    // not spill over into the other permissions.
    EXPECT_EQ(popover->restrictionsExportCheckbox()->checkState(), Qt::Checked);
}

INSTANTIATE_TEST_SUITE_P(Permissions, InfoPermissionTest, ::testing::ValuesIn(kPermissionCases),
                         [](const ::testing::TestParamInfo<PermissionCase>& info) {
                             return std::string(info.param.name);
                         });

// The second figure carries the restriction because that is the mixed case whose box is enabled
// and can be clicked.
TEST_F(InfoPopoverTest, AClickedMixedPrintBoxAllowsEverywhereAndOffRestrictsEverywhere)
{
    const auto first = embeddedImage(QStringLiteral("3.png"));
    const auto second = embeddedImage(QStringLiteral("4.png"));
    second->setRestriction(tavlocore::kTXRestrictionNoPrint);
    InfoPopoverController* popover = inspect({object(first), object(second)});
    ASSERT_TRUE(popover);
    QCheckBox* box = popover->restrictionsPrintCheckbox();
    ASSERT_EQ(box->checkState(), Qt::PartiallyChecked);
    ASSERT_TRUE(box->isEnabled());
    // The click goes to the left end of the widget, where the indicator is. A check box reacts
    // only over its indicator and label, and the middle of a wide one may lie beyond them.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    // Passing false leaves inherited restrictions out, so this reads what the click wrote on each
    // figure itself.
    EXPECT_FALSE(first->isRestrictionEnabledIncludeInherited(tavlocore::kTXRestrictionNoPrint, false));
    EXPECT_FALSE(second->isRestrictionEnabledIncludeInherited(tavlocore::kTXRestrictionNoPrint, false));
    EXPECT_EQ(view->undoManager()->undoActionName(), QStringLiteral("Set Permission"));

    // Setting the state from code sends no clicked signal, so the action is called by hand.
    box->setCheckState(Qt::Unchecked);
    popover->takePrintRestrictionFrom(box);
    EXPECT_TRUE(first->isRestrictionEnabledIncludeInherited(tavlocore::kTXRestrictionNoPrint, false));
    EXPECT_TRUE(second->isRestrictionEnabledIncludeInherited(tavlocore::kTXRestrictionNoPrint, false));
}

// The menu is validated for an embedded file, for an item without a file and for a mixed
// selection, each in the same popover.
TEST_F(InfoPopoverTest, LocationMenuValidation)
{
    const auto embedded = embeddedImage(QStringLiteral("v.png"));
    InfoPopoverController* popover = inspect({object(embedded)});
    ASSERT_TRUE(popover);
    EXPECT_TRUE(isEnabled(popover, "openWithFinder:"));
    EXPECT_TRUE(isEnabled(popover, "revealInFinder:"));
    // There is nothing to embed when the file is already in the project; further down, one alias
    // in the selection is enough to enable the command.
    EXPECT_FALSE(isEnabled(popover, "embedWithinProject:"));
    EXPECT_TRUE(isEnabled(popover, "swapFile:"));

    const auto text = textFigure(QStringLiteral("Words"));
    popover = inspect({object(text)});
    EXPECT_FALSE(isEnabled(popover, "openWithFinder:")) << "no file";
    EXPECT_FALSE(isEnabled(popover, "swapFile:")) << "a text is the figure's own";

    const auto alias = aliasedImage(QStringLiteral("w.png"));
    popover = inspect({object(embedded), object(alias)});
    EXPECT_TRUE(isEnabled(popover, "embedWithinProject:"));
    EXPECT_TRUE(isEnabled(popover, "swapFile:")) << "several: enabled, and the action does nothing";
    // Kept to compare afterwards: with two items the action must neither ask for a file nor change
    // the alias.
    const QString aliasFile = alias->asset()->fileURL();
    popover->swapFile(nullptr);
    EXPECT_TRUE(test::AlertResponder::shared().panels().isEmpty());
    EXPECT_EQ(alias->asset()->fileURL(), aliasFile);
}

TEST_F(InfoPopoverTest, EmbeddingAsksOnceThenSeversEveryAlias)
{
    const auto alias = aliasedImage(QStringLiteral("x.png"));
    const auto embedded = embeddedImage(QStringLiteral("y.png"));
    InfoPopoverController* popover = inspect({object(alias), object(embedded)});
    ASSERT_TRUE(popover);
    // Queued before the action runs, since the confirmation is answered from within it; the first
    // button agrees to embedding.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    popover->embedWithinProject(nullptr);
    // Only one of the two items is an alias, so this count also shows that the already embedded
    // one causes no alert of its own.
    EXPECT_EQ(test::AlertResponder::shared().alerts().size(), 1) << "one confirmation, no failure";
    EXPECT_FALSE(alias->asset()->isFileAnAlias());
    EXPECT_FALSE(embedded->asset()->isFileAnAlias());
    EXPECT_EQ(popover->locationField()->text(), QStringLiteral("Embedded within the project."));
}

TEST_F(InfoPopoverTest, CancellingTheEmbedConfirmationChangesNothing)
{
    const auto alias = aliasedImage(QStringLiteral("z.png"));
    InfoPopoverController* popover = inspect({object(alias)});
    ASSERT_TRUE(popover);
    // The second button cancels, and the alias must then still be an alias.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    popover->embedWithinProject(nullptr);
    EXPECT_TRUE(alias->asset()->isFileAnAlias());
}

TEST_F(InfoPopoverTest, TheSwapPanelNamesAnAliasWithoutItsAliasExtension)
{
    const auto asset = library()->addAssetOfTypeWithTitle(tavlocore::kTXAssetTypeFigureImage, QStringLiteral("Pic"));
    tavlocore::TXAssetFile file;
    // The name carries two extensions, and only the last goes: "Holiday.png.alias" becomes
    // "Holiday.png", with the picture's own extension kept.
    file.fileName = QStringLiteral("Holiday.png.alias");
    file.isAlias = true;
    asset->setFile(file);
    EXPECT_EQ(InfoPopoverController::swapDisplayNameOfAsset(*asset), QStringLiteral("Holiday.png"));

    const auto figure = addFigureWithAsset(asset);
    InfoPopoverController* popover = inspect({object(figure)});
    ASSERT_TRUE(popover);
    // The panel is answered with a cancel, so no file is swapped, but its request is recorded and
    // its wording can be checked.
    test::AlertResponder::shared().queuePanelCancel();
    popover->swapFile(nullptr);
    ASSERT_EQ(test::AlertResponder::shared().panels().size(), 1);
    EXPECT_EQ(test::AlertResponder::shared().panels().front().request.message,
              QStringLiteral("The alias to the file 'Holiday.png' can be swapped out for a similar kind of file."));
    EXPECT_EQ(test::AlertResponder::shared().panels().front().request.prompt, QStringLiteral("Swap"));
}

TEST_F(InfoPopoverTest, TheLanguageMenuTicksTheDefaultsThenTheChosenLanguage)
{
    InfoPopoverController* popover = inspect({object(embeddedImage(QStringLiteral("o.png")))});
    ASSERT_TRUE(popover);
    const QStringList supported{QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("fr")};
    // Collects the identifiers of the ticked entries in menu order. Actions that are not menu
    // items of the platform class are passed over by the failed cast.
    const auto ticked = [](QMenu* menu) {
        QStringList identifiers;
        for (QAction* action : menu->actions())
            if (auto* item = qobject_cast<platform::MenuItem*>(action);
                item && item->state() == platform::ControlStateValueOn)
                identifiers << item->representedObject().toString();
        return identifiers;
    };
    // No language has been chosen yet, so the ticks are those of the second argument, the default
    // languages.
    QMenu* menu = popover->makeOCRLanguageMenu(supported, {QStringLiteral("en"), QStringLiteral("fr")});
    EXPECT_EQ(ticked(menu), (QStringList{QStringLiteral("en"), QStringLiteral("fr")}));
    EXPECT_EQ(menu->actions().front()->text(), QStringLiteral("Preferred Language"));
    platform::MenuItem* german = nullptr;
    for (QAction* action : menu->actions())
        if (auto* item = qobject_cast<platform::MenuItem*>(action);
            item && item->representedObject() == QStringLiteral("de"))
            german = item;
    // Asserted before use, because the search above leaves the pointer null when no entry stands
    // for "de".
    ASSERT_TRUE(german);
    EXPECT_EQ(german->title(), QStringLiteral("German (de)"));
    popover->setOCRPreferredLanguage(german);
    // The test owns the menus it asks for. The German entry belongs to this one, so the menu may
    // only go after the choice has been made with it.
    delete menu;
    // The same defaults are passed as before, yet only "de" is ticked: a language the user chose
    // replaces the defaults and is not added to them.
    menu = popover->makeOCRLanguageMenu(supported, {QStringLiteral("en"), QStringLiteral("fr")});
    EXPECT_EQ(ticked(menu), QStringList{QStringLiteral("de")});
    delete menu;
}

TEST_F(InfoPopoverTest, OCRTextIsTypedForEveryItem)
{
    const auto first = embeddedImage(QStringLiteral("r1.png"));
    const auto second = embeddedImage(QStringLiteral("r2.png"));
    InfoPopoverController* popover = inspect({object(first), object(second)});
    ASSERT_TRUE(popover);
    // As with the title and address, setting the text only prepares the value; the call that
    // follows takes it from the field.
    popover->ocrField()->setText(QStringLiteral("Seen text"));
    popover->takeOCRFrom(popover->ocrField());
    EXPECT_EQ(view->undoManager()->undoActionName(), QStringLiteral("Set OCR"));
    // A rescan only queues work and returns at once.
    popover->ocrRescan(nullptr);
}

// Covers which icon shows for several folders and which folder receives a new one. Showing depends
// on how many of them have an icon; setting goes to the first folder.
TEST_F(InfoPopoverTest, IconsOfTwoFoldersAndTheEmojiField)
{
    const auto organizer = view->drawing()->project()->organizerItemManager();
    const auto first = organizer->createFolderWithTitleParentAtIndex(QStringLiteral("One"), nullptr, 0);
    const auto second = organizer->createFolderWithTitleParentAtIndex(QStringLiteral("Two"), nullptr, 1);
    ASSERT_TRUE(first && second);
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    first->setCustomIcon(red);

    // Folders are not figures on the canvas, so they are handed to the popover through `showFor`
    // and not through the inspector bar.
    InfoPopoverController* popover = showFor({object(first), object(second)});
    ASSERT_TRUE(popover);
    EXPECT_TRUE(popover->customIconView()->isEnabled());
    EXPECT_FALSE(popover->customIconView()->image().isNull()) << "an icon then none: the first folder's shows";
    // Both folders get the very same picture, and still none shows: what counts is that two icons
    // exist, not whether they differ.
    second->setCustomIcon(red);
    popover->refresh();
    EXPECT_TRUE(popover->customIconView()->image().isNull()) << "two icons: none shows";

    // One emoji sets the first folder's icon only, and the field empties.
    second->setCustomIcon(QImage());
    // Both icons are cleared, so any icon found after the emoji is typed must come from the emoji.
    first->setCustomIcon(QImage());
    popover->refresh();
    QLineEdit* field = popover->customIconEmojiField();
    field->setFocus();
    // As the desktop's emoji input commits it.
    QInputMethodEvent typed;
    // One emoji, but four bytes in UTF-8 and two code units in a QString, so a field that judged
    // by the length of its text would take it for two characters.
    typed.setCommitString(QString::fromUtf8("\xF0\x9F\x8C\xB5"));
    // The event is delivered before this call returns, so the icon and the emptied field can be
    // checked right away.
    QApplication::sendEvent(field, &typed);
    EXPECT_FALSE(first->customIcon().isNull());
    EXPECT_TRUE(second->customIcon().isNull());
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_FALSE(popover->customIconView()->image().isNull());

    // A picture given to the icon view becomes the first folder's icon, kept small.
    QImage photo(1000, 800, QImage::Format_RGB32);
    // Scaled to a width of 256, a 1000 by 800 picture is about 205 high. The checks ask for
    // exactly 256 one way and less than 256 the other, so the proportions must be kept while the
    // rounding may vary.
    photo.fill(Qt::blue);
    popover->customIconView()->setImage(photo);
    popover->takeCustomIconFrom(popover->customIconView());
    EXPECT_EQ(first->customIcon().width(), 256);
    EXPECT_LT(first->customIcon().height(), 256);
    EXPECT_TRUE(second->customIcon().isNull());

    // The palette button hands the keys to the emoji field.
    popover->showCustomIconEmojiCharacterPalette(popover->customIconCharacterPaletteButton());
    // The window's focus widget is compared, which holds even when the window is not the active
    // one and the field itself would not report having focus.
    EXPECT_EQ(field->window()->focusWidget(), field);
}

} // namespace
} // namespace tavlo::journeys
