// Figure and idea-space styles: master styles of a project, personal
// styles, lookups across the repositories, style files, and a master
// style's change reaching every figure that adopts it.
#include "TXProjectTestSupport.h"

#include "tavlocore/figures/TXFigureStyleKeys.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/styles/TXMasterStyles.h"
#include "tavlocore/styles/TXStyleFile.h"
#include "tavlocore/styles/TXStyleManager.h"

#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QThread>

#include <thread>

using namespace tavlocore;
using namespace projecttest;

namespace {

// Holds these two keys and nothing else, so a test can compare a whole stored style with it. The
// width is stored as a double even when a caller passes the integer 1.
QVariantMap penStyle(const QString& colour, double width)
{
    return {{kTXStylePenColor, colour}, {kTXStylePenWidth, width}};
}

TXStyleManager& styles()
{
    return TXStyleManager::styleManager();
}

QString personal()
{
    return TXRepositoryManager::repositoryManager().personalPath();
}

// Builds the path by hand from the group name instead of asking the manager, so the tests also pin
// down where a group is stored: one property list per group, directly under Styles.
QString personalFile(const QString& group = kTXStyleGroupFigure)
{
    return personal() + QStringLiteral("/Styles/") + group + QStringLiteral(".plist");
}

// The style notifications posted while it lives, as "name uuid".
struct PostedStyles {
    // All four names are registered with this object as the observer, which lets the destructor
    // drop them with one call. The callback captures this, so an instance has to stay where it was
    // made: a copy would not be registered, and its destructor would not remove the original's
    // entries.
    PostedStyles()
    {
        for (const QString& name : {kTXStyleManagerStyleModified, kTXStyleManagerStyleRemoved,
                                    kTXStyleManagerStylesRefreshed, kTXAssetFigureStyleChanged}) {
            platform::NotificationCenter::defaultCenter().addObserver(this, name, nullptr,
                                                                      [this](const platform::Notification& n) {
                // Keeps the result over all posts: after one delivery on another thread the flag
                // stays false, whatever arrives later.
                onMainThread = onMainThread && QThread::currentThread() == qApp->thread();
                // The notifications name their style under two different keys. The second key is
                // looked up as the fallback of the first, so one line serves both kinds.
                const QString subject = n.userInfo.value(kTXStyleManagerStyleUUIDKey,
                                                         n.userInfo.value(kTXAssetFigureStyleKeyKey)).toString();
                // A notification with neither key has an empty subject, which would leave "name "
                // with a space at its end. Trimming turns that into the bare name, the form in
                // which a refresh is looked for in the style file test.
                posted.append((n.name + u' ' + subject).trimmed());
            });
        }
    }
    ~PostedStyles() { platform::NotificationCenter::defaultCenter().removeObserver(this); }

    QStringList posted;
    bool onMainThread = true;
};

TEST(TXStyleManager, MasterStyleUUIDsComeFromTheirNames)
{
    // The same name has to give the same UUID on each call, since a master style is found again by
    // it. One letter more, "Ovals", has to give another.
    const QString oval = TXStyleManager::masterStyleUUIDWithName(QStringLiteral("Oval"));
    EXPECT_EQ(TXStyleManager::masterStyleUUIDWithName(QStringLiteral("Oval")), oval);
    EXPECT_NE(TXStyleManager::masterStyleUUIDWithName(QStringLiteral("Ovals")), oval);
    // The stored form is upper case; comparing the UUID with its own upper-case copy shows that no
    // lower-case digit is left in it.
    EXPECT_EQ(oval, oval.toUpper());
    EXPECT_TRUE(TXStyleManager::isValidMasterStyleUUID(oval));
    EXPECT_FALSE(TXStyleManager::isValidMasterStyleUUID(TXBaseFigure::newUUID())) << "random UUIDs are personal";
    EXPECT_FALSE(TXStyleManager::isValidMasterStyleUUID(QStringLiteral("not a UUID")));
    EXPECT_FALSE(TXStyleManager::isValidMasterStyleUUID(QString()));
}

TEST(TXStyleManager, AMasterStyleAddedWithAKnownUUIDIsReplacedWhereItStands)
{
    SavedProject saved;
    TXProject& project = *saved.project;
    QStringList uuids;
    // The three styles are added in one step in the order A, B, C, and that order is what the
    // later comparisons rely on.
    step(project, [&] {
        for (const QString& name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
            uuids.append(styles().addMasterStyleToProjectInGroupWithNameWithStyle(project, kTXStyleGroupFigure, name,
                                                                                  penStyle(QStringLiteral("#ff0000"), 1)));
    });
    ASSERT_EQ(uuids.size(), 3);
    // Without a UUID passed in, the one handed back is derived from the name, so it can be
    // computed here independently.
    EXPECT_EQ(uuids[1], TXStyleManager::masterStyleUUIDWithName(QStringLiteral("B")));
    // Reads through saved.project on each call and not through the project reference, so it can
    // still be used after saved.reload(). Name and colour are joined, as in "A:#ff0000", to
    // compare order, names and styles in one go.
    const auto names = [&] {
        QStringList found;
        for (const TXStylePackage& package : saved.project->masterStyles()->packagesInGroup(kTXStyleGroupFigure))
            found.append(package.name + u':' + package.style.value(kTXStylePenColor).toString());
        return found;
    };
    const QStringList before = names();
    step(project, [&] {
        // The UUID is given here and wins over the name: the style is now called "Renamed" but
        // keeps the UUID that was derived from "B". A UUID therefore can't be recomputed from the
        // current name of a style.
        EXPECT_EQ(styles().addMasterStyleToProjectInGroupWithNameWithStyleWithUUID(
                      project, kTXStyleGroupFigure, QStringLiteral("Renamed"), penStyle(QStringLiteral("#00ff00"), 2),
                      uuids[1]),
                  uuids[1]);
    });
    // Only the middle entry differs, from "B:#ff0000" to "Renamed:#00ff00". A style that was
    // removed and appended again would stand after C.
    const QStringList after{QStringLiteral("A:#ff0000"), QStringLiteral("Renamed:#00ff00"), QStringLiteral("C:#ff0000")};
    EXPECT_EQ(names(), after);
    project.undoManager()->undo();
    EXPECT_EQ(names(), before);
    project.undoManager()->redo();
    EXPECT_EQ(names(), after);
    // Saved after the redo, so what is reloaded is the changed list and not the first one.
    ASSERT_TRUE(project.saveOnSuccessClearEdits(true));
    saved.reload();
    EXPECT_EQ(names(), after) << "kept in the project";
    EXPECT_TRUE(saved.project->openingProblems().isEmpty());
}

TEST(TXStyleManager, PersonalStylesLiveInThePersonalRepositoryAndAnnounceTheirChanges)
{
    PostedStyles posted;
    // No UUID is passed, so the manager makes one and returns it. An empty string is the sign that
    // nothing was added, as the last check of this test shows.
    const QString uuid = styles().addPersonalStyleInGroupWithNameWithStyle(kTXStyleGroupFigure, QStringLiteral("Red"),
                                                                          penStyle(QStringLiteral("#ff0000"), 3));
    ASSERT_FALSE(uuid.isEmpty());
    EXPECT_TRUE(QFile::exists(personalFile()));
    EXPECT_TRUE(styles().isPersonalStyleWithUUIDInGroup(uuid, kTXStyleGroupFigure));
    EXPECT_FALSE(styles().isPersonalStyleWithUUIDInGroup(uuid, kTXStyleGroupIdeaSpace)) << "groups are apart";
    EXPECT_EQ(styles().uuidOfStyleWithNameInRepositoryInGroup(QStringLiteral("RED"), personal(), kTXStyleGroupFigure),
              uuid)
        << "names compare ignoring case";
    // A second style gives the sorting below something to order, and gives the count a way to tell
    // replacing from adding.
    const QString other = styles().addPersonalStyleInGroupWithNameWithStyle(kTXStyleGroupFigure, QStringLiteral("Blue"),
                                                                           penStyle(QStringLiteral("#0000ff"), 1));
    // Adding under a UUID that is already there replaces the style, name included: Red becomes
    // Crimson and the same UUID comes back.
    EXPECT_EQ(styles().addPersonalStyleInGroupWithNameWithStyleWithUUID(kTXStyleGroupFigure, QStringLiteral("Crimson"),
                                                                        penStyle(QStringLiteral("#990000"), 3), uuid),
              uuid);
    const TXStylePackages packages = styles().stylePackagesForRepositoryForGroup(personal(), kTXStyleGroupFigure);
    // Three additions leave two packages because the third reused a UUID. The count also needs a
    // personal figure group that was empty when the test began.
    EXPECT_EQ(packages.size(), 2);
    EXPECT_EQ(styles().nameOfStyleWithUUIDInRepositoryInGroup(uuid, personal(), kTXStyleGroupFigure),
              QStringLiteral("Crimson"));
    // With no preferred UUIDs the order is by name, so Blue comes before Crimson although it was
    // added later.
    EXPECT_EQ(styles().sortedStyleUUIDsForPackagesInRepositoryForGroupFirstUUIDs(packages, personal(),
                                                                                 kTXStyleGroupFigure, {}),
              (QStringList{other, uuid}))
        << "by name";
    // The preferred UUID moves to the front against the order of names. "MISSING" is in no package
    // and is left out of the result, not passed through.
    EXPECT_EQ(styles().sortedStyleUUIDsForPackagesInRepositoryForGroupFirstUUIDs(
                  packages, personal(), kTXStyleGroupFigure, {uuid, QStringLiteral("MISSING")}),
              (QStringList{uuid, other}))
        << "the first UUIDs the packages hold come first";
    EXPECT_TRUE(styles().removePersonalStyleInGroupWithUUID(kTXStyleGroupFigure, uuid));
    // The second removal finds nothing and says so by returning false. It must not post either,
    // which the list of notifications below confirms.
    EXPECT_FALSE(styles().removePersonalStyleInGroupWithUUID(kTXStyleGroupFigure, uuid));
    EXPECT_FALSE(styles().isPersonalStyleWithUUIDInGroup(uuid, kTXStyleGroupFigure));
    // One entry for each change that took effect, in order: Red added, Blue added, Red replaced by
    // Crimson, Crimson removed. Adding and replacing post the same notification.
    const QStringList expected{kTXStyleManagerStyleModified + u' ' + uuid, kTXStyleManagerStyleModified + u' ' + other,
                               kTXStyleManagerStyleModified + u' ' + uuid, kTXStyleManagerStyleRemoved + u' ' + uuid};
    EXPECT_EQ(posted.posted, expected);
    // Joined to a path the way personalFile does it, this group would give
    // Styles/../Elsewhere.plist, which lies outside the Styles folder. An empty UUID reports that
    // the group was not accepted.
    EXPECT_TRUE(styles()
                    .addPersonalStyleInGroupWithNameWithStyle(QStringLiteral("../Elsewhere"), QStringLiteral("x"),
                                                              penStyle(QStringLiteral("#000000"), 1))
                    .isEmpty())
        << "a group names a file: only the known ones are written";
}

TEST(TXStyleManager, LookupsSearchTheProjectsMastersBeforeTheRepositories)
{
    SavedProject saved;
    TXProject& project = *saved.project;
    // The personal style is stored under the UUID that the name "Shared" gives a master. The
    // master added later gets the same UUID, so two styles answer to it and the order of the
    // search becomes visible.
    const QString uuid = TXStyleManager::masterStyleUUIDWithName(QStringLiteral("Shared"));
    styles().addPersonalStyleInGroupWithNameWithStyleWithUUID(kTXStyleGroupFigure, QStringLiteral("Personal copy"),
                                                              penStyle(QStringLiteral("#0000ff"), 1), uuid);
    // Before the master exists the search goes past the project and finds the personal copy.
    EXPECT_EQ(styles().nameOfStyleWithUUIDInGroupIncludeMastersInProject(uuid, kTXStyleGroupFigure, &project),
              QStringLiteral("Personal copy"));
    styles().addMasterStyleToProjectInGroupWithNameWithStyle(project, kTXStyleGroupFigure, QStringLiteral("Shared"),
                                                             penStyle(QStringLiteral("#ff0000"), 1));
    EXPECT_EQ(styles().nameOfStyleWithUUIDInGroupIncludeMastersInProject(uuid, kTXStyleGroupFigure, &project),
              QStringLiteral("Shared"));
    // Without a project there are no masters to look at, so the personal copy is found again
    // although the master is still in the project.
    EXPECT_EQ(styles().nameOfStyleWithUUIDInGroupIncludeMastersInProject(uuid, kTXStyleGroupFigure, nullptr),
              QStringLiteral("Personal copy"));
    // The name and the style have to come from the same place: red belongs to the master, while
    // the personal copy is blue.
    EXPECT_EQ(styles().styleWithUUIDInGroupIncludeMastersInProject(uuid, kTXStyleGroupFigure, &project)
                  ->value(kTXStylePenColor),
              QVariant(QStringLiteral("#ff0000")));
    EXPECT_TRUE(styles().isMasterStyleWithUUIDInGroupInProject(uuid, kTXStyleGroupFigure, &project));
    // The masters have a path of their own, so calls that take a repository path work on them as
    // well. The checks below use it for listing the packages and for finding a UUID by name.
    const QString masters = TXStyleManager::respositoryPathForProject(project);
    EXPECT_EQ(styles().repositoryPathOfStyleWithUUIDInGroupIncludeMastersInProject(uuid, kTXStyleGroupFigure, &project),
              masters);
    EXPECT_EQ(styles().repositoryPathOfStyleWithUUIDInGroupIncludeMastersInProject(uuid, kTXStyleGroupFigure, nullptr),
              personal());
    EXPECT_EQ(styles().stylePackagesForRepositoryForGroup(masters, kTXStyleGroupFigure).keys(), QList<QString>{uuid})
        << "the masters pass as a repository";
    EXPECT_EQ(styles().uuidOfStyleWithNameInRepositoryInGroup(QStringLiteral("shared"), masters, kTXStyleGroupFigure),
              uuid);
    EXPECT_FALSE(styles().styleWithUUIDInGroupIncludeMastersInProject(QStringLiteral("MISSING"), kTXStyleGroupFigure,
                                                                      &project));
    // Updating does not create: an unknown UUID gives false, even with a project at hand.
    EXPECT_FALSE(styles().updateStyleWithUUIDInGroupWithStyleWithProject(QStringLiteral("MISSING"),
                                                                         kTXStyleGroupFigure, {}, &project));
}

TEST(TXStyleManager, ThePriorStyleIsTheStyleStillThereThatTheFigureCameFrom)
{
    SavedProject saved;
    TXProject& project = *saved.project;
    const QString master = styles().addMasterStyleToProjectInGroupWithNameWithStyle(
        project, kTXStyleGroupFigure, QStringLiteral("Master"), penStyle(QStringLiteral("#ff0000"), 1));
    auto& figure = *saved.shape;
    // The figure takes the look and the UUID together. The UUID marks it as adopting the master.
    figure.setAttributesWithStyleStyleUUID(penStyle(QStringLiteral("#ff0000"), 1), master);
    EXPECT_EQ(styles().effectivePriorStyleUUIDForStyleableInGroupProject(figure, kTXStyleGroupFigure, &project), master);
    // Any width other than the style's own 1 will do here. The figure stops adopting the style, so
    // its styleUUID is emptied, but it still remembers where its look came from.
    figure.setPenWidth(8);
    EXPECT_TRUE(figure.styleUUID().isEmpty());
    EXPECT_EQ(styles().effectivePriorStyleUUIDForStyleableInGroupProject(figure, kTXStyleGroupFigure, &project), master)
        << "changed by hand, it still came from the master";
    // The figure itself isn't touched here. The answer changes because a remembered UUID counts
    // only as long as a style with it can be found.
    styles().removeMasterStyleFromProjectInGroupWithUUID(project, kTXStyleGroupFigure, master);
    EXPECT_TRUE(styles().effectivePriorStyleUUIDForStyleableInGroupProject(figure, kTXStyleGroupFigure, &project)
                    .isEmpty());
}

TEST(TXStyleManager, AStyleNotFoundLeavesTheFigureAlone)
{
    SavedProject saved;
    auto& figure = *saved.shape;
    // No style is registered under "KNOWN". The figure takes the UUID as given, which is enough to
    // see later whether it was overwritten.
    figure.setAttributesWithStyleStyleUUID(penStyle(QStringLiteral("#00ff00"), 2), QStringLiteral("KNOWN"));
    const QVariantMap look = figure.currentStyle();
    const std::optional<QVariantMap> missing =
        styles().styleWithUUIDInGroupIncludeMastersInProject(QStringLiteral("GONE"), kTXStyleGroupFigure,
                                                             saved.project.get());
    ASSERT_FALSE(missing);
    // Does what a caller does who passes the result of a failed lookup straight on: value_or turns
    // it into an empty map, still paired with the UUID that was not found. The figure has to
    // ignore both, for otherwise it would claim a style whose look it doesn't have.
    figure.setAttributesWithStyleStyleUUID(missing.value_or(QVariantMap()), QStringLiteral("GONE"));
    EXPECT_EQ(figure.currentStyle(), look);
    EXPECT_EQ(figure.styleUUID(), QStringLiteral("KNOWN"));
    // The same rule holds for an idea space. This one had no style before, so its UUID has to stay
    // empty.
    saved.drawing->setAttributesWithStyleStyleUUID({}, QStringLiteral("GONE"));
    EXPECT_TRUE(saved.drawing->styleUUID().isEmpty());
}

// A project of idea spaces whose figures adopt the master style "Frame",
// saved and reopened so that no idea space is in memory.
struct AdoptingProject {
    // Builds three idea spaces that adopt "Paper", each holding one figure that adopts "Frame" and
    // one that did so until its width was changed, and a fourth idea space that uses neither
    // style.
    AdoptingProject()
    {
        // This reference is meant for the time before the reload; after it the constructor goes
        // through saved.project again.
        TXProject& project = *saved.project;
        frame = styles().addMasterStyleToProjectInGroupWithNameWithStyle(project, kTXStyleGroupFigure,
                                                                         QStringLiteral("Frame"),
                                                                         penStyle(QStringLiteral("#ff0000"), 2));
        paper = styles().addMasterStyleToProjectInGroupWithNameWithStyle(
            project, kTXStyleGroupIdeaSpace, QStringLiteral("Paper"), {{kTXStyleFillColor, QStringLiteral("#ffffee")}});
        for (int i = 0; i < 3; ++i) {
            auto drawing = project.organizerItemManager()->createDrawingWithTitleParentAtIndex(
                QStringLiteral("Adopting %1").arg(i), nullptr, -1);
            spaces.append(drawing->assetUUID());
            // The look written here is the same as that of the master "Paper". An update that
            // reaches the idea space is then visible as a change from #ffffee to another colour.
            drawing->setAttributesWithStyleStyleUUID({{kTXStyleFillColor, QStringLiteral("#ffffee")}}, paper);
            auto adopting = TXBaseShape::create();
            adopting->setAttributesWithStyleStyleUUID(penStyle(QStringLiteral("#ff0000"), 2), frame);
            drawing->topLayer()->addFigure(adopting);
            adopters.append(adopting->uuid());
            auto deviating = TXBaseShape::create();
            deviating->setAttributesWithStyleStyleUUID(penStyle(QStringLiteral("#ff0000"), 2), frame);
            // Has to come after the style is set. Changing the width from 2 to 9 by hand ends the
            // adoption, whereas setting the style afterwards would start it again.
            deviating->setPenWidth(9);
            drawing->topLayer()->addFigure(deviating);
            deviators.append(deviating->uuid());
        }
        auto plain = project.organizerItemManager()->createDrawingWithTitleParentAtIndex(QStringLiteral("Plain"),
                                                                                        nullptr, -1);
        // A plain figure is added so that this idea space is not empty; it differs from the others
        // in having no style to follow.
        plain->topLayer()->addFigure(TXBaseShape::create());
        plainSpace = plain->assetUUID();
        // EXPECT and not ASSERT, because the ASSERT macros return from the function on failure and
        // can't be used in a constructor.
        EXPECT_TRUE(project.saveOnSuccessClearEdits(true));
        saved.reload();
        // The reload brings back the idea space of the saved project itself. It is closed and its
        // pointer dropped, so that no drawing is loaded when a test starts.
        saved.project->organizerItemManager()->closeDrawing(saved.drawing);
        saved.drawing.reset();
    }

    // Looks the idea space up by its UUID in the project as it is now, so callers need not keep
    // drawings between an update, an undo and a redo.
    std::shared_ptr<TXBaseDrawing> space(int index)
    {
        return saved.project->organizerItemManager()->weakDrawingWithAsset(
            saved.project->assetLibrary()->assetWithUUID(spaces[index]));
    }

    SavedProject saved;
    QString frame;
    QString paper;
    // The three lists run in parallel: entry i of adopters and entry i of deviators are figures in
    // the idea space at entry i of spaces. UUIDs are kept and not pointers, since these stay valid
    // over the reload.
    QStringList spaces;
    QStringList adopters;
    QStringList deviators;
    QString plainSpace;
};

TEST(TXStyleManager, AMasterStyleChangeReachesEveryAdopterAsOneUndoStep)
{
    AdoptingProject adopting;
    TXProject& project = *adopting.saved.project;
    // Both updates share one step, so a single undo further down has to take back the figure style
    // and the idea space style together.
    step(project, [&] {
        EXPECT_TRUE(styles().updateStyleWithUUIDInGroupWithStyleWithProject(
            adopting.frame, kTXStyleGroupFigure, penStyle(QStringLiteral("#0000ff"), 4), &project));
        EXPECT_TRUE(styles().updateStyleWithUUIDInGroupWithStyleWithProject(
            adopting.paper, kTXStyleGroupIdeaSpace, {{kTXStyleFillColor, QStringLiteral("#eeeeff")}}, &project));
    });
    // The setup closed all drawings, so what is loaded now was read by the update. That is why the
    // check stands before anything else asks for an idea space.
    for (const auto& drawing : project.organizerItemManager()->loadedDrawings())
        EXPECT_NE(drawing->assetUUID(), adopting.plainSpace) << "an idea space without the style is not read";
    for (int i = 0; i < adopting.spaces.size(); ++i) {
        // The drawing is fetched only now, after the update. Its figures were out of memory
        // before, so a change that reached loaded figures only would show up here.
        const auto drawing = adopting.space(i);
        const auto adopter = drawing->findFigureWithUUID(adopting.adopters[i]);
        // The new style is penStyle("#0000ff", 4), which makes the expected colour 0, 0, 255 and
        // the width 4 in place of red and 2.
        EXPECT_EQ(adopter->penColor(), QColor(0, 0, 255)) << i;
        EXPECT_EQ(adopter->penWidth(), 4);
        // A figure changed by its master still adopts it. If the update counted as a change by
        // hand, the UUID would be empty and the next update would pass the figure by.
        EXPECT_EQ(adopter->styleUUID(), adopting.frame);
        const auto deviator = drawing->findFigureWithUUID(adopting.deviators[i]);
        EXPECT_EQ(deviator->penColor(), QColor(255, 0, 0)) << "a figure changed by hand no longer adopts the style";
        EXPECT_EQ(drawing->fillColor(), QColor(0xee, 0xee, 0xff));
    }
    // Saving between the update and the undo makes sure that the undo also works once the changed
    // idea spaces have been written.
    ASSERT_TRUE(project.saveOnSuccessClearEdits(true));
    project.undoManager()->undo();
    // The pen and the fill come from different styles and different idea spaces, yet the one undo
    // has to restore both: red in idea space 1 and #ffffee in idea space 2.
    EXPECT_EQ(adopting.space(1)->findFigureWithUUID(adopting.adopters[1])->penColor(), QColor(255, 0, 0));
    EXPECT_EQ(adopting.space(2)->fillColor(), QColor(0xff, 0xff, 0xee));
    // The master goes back together with its adopters. Otherwise the figures would be red while
    // the style they name is blue.
    EXPECT_EQ(project.masterStyles()->packageWithUUIDInGroup(adopting.frame, kTXStyleGroupFigure)
                  ->style.value(kTXStylePenColor),
              QVariant(QStringLiteral("#ff0000")));
    project.undoManager()->redo();
    EXPECT_EQ(adopting.space(0)->findFigureWithUUID(adopting.adopters[0])->penWidth(), 4);
}

TEST(TXStyleManager, NotificationsFromAnotherThreadArriveOnTheMainThread)
{
    PostedStyles posted;
    // The post is made on the worker. The join waits for that call to return, so what is checked
    // next is not a matter of timing.
    std::thread worker([] { postStyleNotification(kTXStyleManagerStyleModified, {{kTXStyleManagerStyleUUIDKey, "X"}}); });
    worker.join();
    EXPECT_TRUE(posted.posted.isEmpty()) << "not on the worker";
    // Runs the events waiting for the main thread, and the delayed notification with them. The
    // test itself runs no event loop, so nothing would arrive without this call.
    QCoreApplication::processEvents();
    EXPECT_EQ(posted.posted, QStringList{kTXStyleManagerStyleModified + QStringLiteral(" X")});
    EXPECT_TRUE(posted.onMainThread);
}

TEST(TXStyleManager, StyleFilesCarryStylesFromOneSetOfStylesToAnother)
{
    SavedProject saved;
    const QString master = styles().addMasterStyleToProjectInGroupWithNameWithStyle(
        *saved.project, kTXStyleGroupFigure, QStringLiteral("Master"), penStyle(QStringLiteral("#ff0000"), 1));
    const QString mine = styles().addPersonalStyleInGroupWithNameWithStyle(kTXStyleGroupFigure, QStringLiteral("Mine"),
                                                                          penStyle(QStringLiteral("#00ff00"), 2));
    const QString file = tavlo::test::TestEnvironment::root() + QStringLiteral("/Styles.tavloStyle");
    TXError error;
    // One UUID is a master's, one is personal and one is unknown. The unknown one is passed over
    // and the export still succeeds with the other two.
    ASSERT_TRUE(styles().exportStylesForGroupProjectWithUUIDsToFile(kTXStyleGroupFigure, saved.project.get(),
                                                                   {master, mine, QStringLiteral("MISSING")}, file,
                                                                   &error))
        << text(error);
    // Removed from the personal styles so that finding it again after the import can only be due
    // to the file. The master was never in the personal repository to begin with.
    ASSERT_TRUE(styles().removePersonalStyleInGroupWithUUID(kTXStyleGroupFigure, mine));
    // Created after the removal, so the list holds only what the import posts.
    PostedStyles posted;
    ASSERT_TRUE(styles().importStylesFromFile(file, &error)) << text(error);
    // An import goes into the personal repository. The master arrives there under the UUID it has
    // in the project.
    EXPECT_EQ(styles().nameOfStyleWithUUIDInRepositoryInGroup(master, personal(), kTXStyleGroupFigure),
              QStringLiteral("Master"));
    EXPECT_EQ(styles().stylePackagesForRepositoryForGroup(personal(), kTXStyleGroupFigure).value(mine).style,
              penStyle(QStringLiteral("#00ff00"), 2));
    EXPECT_TRUE(posted.posted.contains(kTXStyleManagerStylesRefreshed));

    const QString single = tavlo::test::TestEnvironment::root() + QStringLiteral("/One.tavloStyle");
    // The empty string stands where the UUID goes. The idea space group is used to see that the
    // file carries its group and doesn't fall back on figures.
    ASSERT_TRUE(styles().exportStyleForGroupWithUUIDWithNameToFile(penStyle(QStringLiteral("#123456"), 5),
                                                                  kTXStyleGroupIdeaSpace, QString(),
                                                                  QStringLiteral("Fresh"), single, &error));
    const auto contents = TXStyleFile::readFile(single, false, &error);
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->group, kTXStyleGroupIdeaSpace);
    ASSERT_EQ(contents->styles.size(), 1u);
    EXPECT_FALSE(contents->styles[0].uuid.isEmpty()) << "a style without UUID gets one";
    // Here not one of the UUIDs can be found, so there is nothing to write and the export fails,
    // unlike the one above that had two styles left.
    EXPECT_FALSE(styles().exportStylesForGroupProjectWithUUIDsToFile(kTXStyleGroupFigure, nullptr,
                                                                    {QStringLiteral("MISSING")}, single, &error));
}

// Starts from a complete header that can be read and then lays the overrides over it. A case can
// thus spoil one entry and leave the rest intact; with {} the header stays as it is.
QByteArray styleFileWith(const QVariantMap& overrides, const QVariant& styles)
{
    QVariantMap map{{QStringLiteral("Format"), QStringLiteral("com.quenfar.tavlo.styles")},
                    {QStringLiteral("Format Version"), 1},
                    {QStringLiteral("Group"), kTXStyleGroupFigure},
                    {QStringLiteral("Styles"), styles}};
    // insert replaces the value of a key that exists, so an override of "Group" takes the place of
    // the default.
    for (auto it = overrides.cbegin(); it != overrides.cend(); ++it)
        map.insert(it.key(), it.value());
    return platform::dataFromPropertyList(map);
}

TEST(TXStyleManager, ADamagedStyleFileIsRefusedAndChangesNothing)
{
    styles().addPersonalStyleInGroupWithNameWithStyle(kTXStyleGroupFigure, QStringLiteral("Kept"),
                                                      penStyle(QStringLiteral("#ff0000"), 1));
    // The exact bytes of the personal file before the first import. The lambda is called on the
    // spot so that the result can be const.
    const QByteArray personalBefore = [] {
        QFile file(personalFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // A record without anything wrong in it. The cases that use it are refused for their header or
    // their length alone.
    const QVariantList good{QVariantMap{{QStringLiteral("UUID"), TXBaseFigure::newUUID()},
                                        {QStringLiteral("Name"), QStringLiteral("Fine")},
                                        {QStringLiteral("Style"), penStyle(QStringLiteral("#000000"), 1)}}};
    // A label for the failure message and the whole contents of the file to import.
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // The rows go from the outside in: bytes that don't parse, a header with one wrong entry, then
    // a list of styles that is no list or holds no record. A file with no usable record is
    // refused, not taken as an empty import. The last row is 5 * 1024 * 1024 = 5242880 spaces.
    const Case cases[] = {
        {"not a property list", QByteArray("<<garbage>>")},
        {"truncated", styleFileWith({}, good).left(60)},
        {"another format", styleFileWith({{QStringLiteral("Format"), QStringLiteral("com.example.other")}}, good)},
        {"no version", styleFileWith({{QStringLiteral("Format Version"), QStringLiteral("one")}}, good)},
        {"a group that climbs out", styleFileWith({{QStringLiteral("Group"), QStringLiteral("../../Figure")}}, good)},
        {"styles no list", styleFileWith({}, QStringLiteral("styles"))},
        {"no style in it", styleFileWith({}, QVariantList{QStringLiteral("no record")})},
        {"too large", QByteArray(5 * 1024 * 1024, ' ')},
    };
    for (const Case& c : cases) {
        const QString path = tavlo::test::TestEnvironment::root() + QStringLiteral("/Damaged.tavloStyle");
        QFile file(path);
        // All cases write to the same path, and their lengths differ widely. Truncating keeps the
        // end of a longer case from staying behind a shorter one.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        // Closing writes out what QFile still buffers. The import opens the file by its path and
        // would otherwise see only part of it.
        file.close();
        // A new error for each case, so a description found below was set by this import and not
        // by the one before.
        TXError error;
        EXPECT_FALSE(styles().importStylesFromFile(path, &error)) << c.what;
        EXPECT_FALSE(error.localizedDescription.isEmpty()) << c.what;
        QFile after(personalFile());
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        // Compares bytes, not styles, so even writing the same styles anew in another form would
        // be noticed.
        EXPECT_EQ(after.readAll(), personalBefore) << c.what;
    }
    TXError error;
    // Neither a folder nor a path that doesn't exist can be read as a file, and both have to end
    // in a plain failure.
    EXPECT_FALSE(styles().importStylesFromFile(tavlo::test::TestEnvironment::root(), &error)) << "a folder";
    EXPECT_FALSE(styles().importStylesFromFile(QStringLiteral("/nonexistent/x.tavloStyle"), &error));
}

TEST(TXStyleManager, StyleFilesAreReadOnlyAsFarAsTheyHoldStyles)
{
    const QString uuid = TXBaseFigure::newUUID();
    // Four records of which one remains. The second has the same UUID as the first once case is
    // ignored, the third has no valid UUID, and the fourth has a string where its style should be.
    const QVariantList records{
        QVariantMap{{QStringLiteral("UUID"), uuid.toLower()},
                    {QStringLiteral("Name"), QString(3000, u'n')},
                    {QStringLiteral("Style"),
                     QVariantMap{{kTXStylePenColor, QStringLiteral("#ff0000")},
                                 {kTXStylePenWidth, QStringLiteral("3.5")},
                                 {kTXStyleShadowed, QStringLiteral("yes")},
                                 {kTXStyleFillColor, 12},
                                 {kTXStyleOpacity, 1.0e300},
                                 {kTXStyleFamilyName, QString(5000, u'f')},
                                 {QStringLiteral("script"), QStringLiteral("rm -rf /")}}}},
        QVariantMap{{QStringLiteral("UUID"), uuid}, {QStringLiteral("Name"), QStringLiteral("Twin")},
                    {QStringLiteral("Style"), QVariantMap()}},
        QVariantMap{{QStringLiteral("UUID"), QStringLiteral("not a uuid")}, {QStringLiteral("Style"), QVariantMap()}},
        QVariantMap{{QStringLiteral("UUID"), TXBaseFigure::newUUID()}, {QStringLiteral("Style"), QStringLiteral("x")}},
    };
    TXError error;
    // The false asks for a strict reading that drops keys no style knows; the same data is read
    // with true at the end to show the difference.
    const auto contents = TXStyleFile::readData(styleFileWith({}, records), false, &error);
    ASSERT_TRUE(contents) << text(error);
    ASSERT_EQ(contents->styles.size(), 1u) << "one record per UUID, and only records";
    const TXStylePackage& package = contents->styles[0];
    // The record gave the UUID in lower case and it comes back in upper case. Without that, the
    // twin would not have been recognised as the same style.
    EXPECT_EQ(package.uuid, uuid) << "UUIDs in their stored form";
    // A name that is too long is shortened and the record kept: 3000 characters become 1024.
    EXPECT_EQ(package.name.size(), 1024);
    // Of seven entries three remain. The text "3.5" becomes the number 3.5 and "yes" becomes true.
    // The fill given as 12, the opacity of 1.0e300, the family name of 5000 characters and the
    // unknown key are left out, while the record itself stays.
    const QVariantMap expected{{kTXStylePenColor, QStringLiteral("#ff0000")},
                               {kTXStylePenWidth, 3.5},
                               {kTXStyleShadowed, true}};
    EXPECT_EQ(package.style, expected);
    const auto kept = TXStyleFile::readData(styleFileWith({}, records), true, &error);
    EXPECT_EQ(kept->styles[0].style.value(QStringLiteral("script")), QVariant(QStringLiteral("rm -rf /")))
        << "the application's own stores keep what a newer version wrote";
}

TEST(TXStyleManager, ADamagedPersonalFileIsPutAsideNotWrittenOver)
{
    // Opening a QFile for writing doesn't create missing folders, and no style has been stored yet
    // that would have made this one.
    QDir().mkpath(personal() + QStringLiteral("/Styles"));
    QFile file(personalFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("damaged beyond reading");
    file.close();
    // Reading the damaged file gives no styles and no crash. The file is looked at before anything
    // is added, so the manager already knows it as unreadable or empty at that point.
    EXPECT_TRUE(styles().stylePackagesForRepositoryForGroup(personal(), kTXStyleGroupFigure).isEmpty());
    EXPECT_FALSE(styles()
                     .addPersonalStyleInGroupWithNameWithStyle(kTXStyleGroupFigure, QStringLiteral("New"),
                                                               penStyle(QStringLiteral("#ff0000"), 1))
                     .isEmpty());
    // The part after "damaged-" is matched with a wildcard, so the test doesn't depend on how
    // these names are made unique.
    const QStringList aside = QDir(personal() + QStringLiteral("/Styles"))
                                  .entryList({QStringLiteral("Figure.plist.damaged-*")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    QFile kept(personal() + QStringLiteral("/Styles/") + aside.first());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The bytes put aside have to be those written above, so that whatever the file held can still
    // be recovered by hand.
    EXPECT_EQ(kept.readAll(), QByteArray("damaged beyond reading"));
    // The new file starts from nothing and holds just the style that was added.
    EXPECT_EQ(styles().stylePackagesForRepositoryForGroup(personal(), kTXStyleGroupFigure).size(), 1);
}

TEST(TXStyleManager, ADamagedMasterStylesFileLosesOnlyTheMasterStyles)
{
    SavedProject saved;
    styles().addMasterStyleToProjectInGroupWithNameWithStyle(*saved.project, kTXStyleGroupFigure,
                                                             QStringLiteral("Master"),
                                                             penStyle(QStringLiteral("#ff0000"), 1));
    ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));
    // Asked for while the project is open; the name is needed below to write to the same file in
    // the package.
    const QString name = saved.project->masterStyles()->dataFileName();
    // Closed before its package is opened a second time for writing, so the two don't work on the
    // same files at once.
    saved.project->close();
    {
        // The block ends the life of the transaction and the store before the project is opened
        // again.
        auto store = TXPackageStore::open(saved.path, {}, false);
        ASSERT_TRUE(store);
        TXPackageTransaction transaction(*store);
        // This is a valid property list, but "Groups" holds a string. The damage lies in the
        // structure, so parsing alone doesn't reveal it.
        ASSERT_TRUE(transaction.writeFile(name, platform::dataFromPropertyList(QVariantMap{
                                                    {QStringLiteral("Groups"), QStringLiteral("not groups")}})));
        ASSERT_TRUE(transaction.commit());
    }
    auto reopened = reopen(saved.path);
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(reopened->masterStyles()->packagesInGroup(kTXStyleGroupFigure).empty());
    // Exactly one problem is reported, for the one file that was damaged.
    EXPECT_EQ(reopened->openingProblems().size(), 1);
    // The project opens and still has its idea space: the loss stays within the master styles.
    EXPECT_TRUE(reopened->assetLibrary()->assetWithUUID(saved.ideaSpaceUUID));
    reopened->close();
}

} // namespace
