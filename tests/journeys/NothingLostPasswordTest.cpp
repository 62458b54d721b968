// A project password seals what the project holds wherever it lies: every
// file of the package, the summaries beside it for outside readers and the
// content index in the caches folder. Changing or removing the password
// leaves no file in the old form, and a change cut short at any step leaves
// no clear text beside a sealed package.
#include "NothingLostFixture.h"

#include "controls/SegmentedControl.h"
#include "hvcore/Folders.h"
#include "inspector/ChangePasswordController.h"
#include "inspector/InspectorController.h"
#include "inspector/InspectorModuleClasses.h"
#include "inspector/ProjectPasswordSettings.h"
#include "inspector/ProjectPopoverController.h"
#include "platform/PropertyList.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/package/TXPackageCrypto.h"
#include "tavlocore/package/TXPackageFaults.h"
#include "tavlocore/package/TXPackageFormat.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/search/TXContentIndex.h"
#include "tavlocore/tasks/TXProxyProject.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <set>

namespace tavlo::journeys {
namespace {

using tavlocore::TXProject;

const QString kSecret = QStringLiteral("Quarterly secret");
const QString kIdeaSpaceTitle = QStringLiteral("Quarterly review");
const QString kPassword = QStringLiteral("river stone 7");
const QString kOtherPassword = QStringLiteral("harbour light 3");

// A package whose first idea space, "Quarterly review", holds the task
// "Quarterly secret" (a checkbox makes it one), so that the summary, the
// thumbnail and the content index all know of it. Answers its identifier.
QString makeSecretPackage(const QString& location)
{
    QString identifier;
    const bool made = makeProjectPackage(location, [&](TXProject& project) {
        tavlocore::TXOrganizerItemManager* organizer = project.organizerItemManager();
        const tavlocore::TXAssetPointer space = organizer->firstDrawingAsset();
        space->setTitle(kIdeaSpaceTitle);
        auto drawing = organizer->loadDrawingWithAsset(space);
        auto text = tavlocore::TXTextFigure::create();
        text->setBounds(QRectF(40, 40, 220, 40));
        text->setActiveText(tavlocore::TXAttributedString(kSecret));
        text->setCheckmarkVisible(true);
        drawing->topLayer()->addFigure(text);
        organizer->closeDrawing(drawing);
        identifier = project.uuid();
    });
    return made ? identifier : QString();
}

// Every regular file under the folders, hidden ones and temporaries too.
QStringList filesUnder(const QStringList& folders, const QStringList& skipped = {})
{
    QStringList files;
    for (const QString& folder : folders) {
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const bool skip = std::any_of(skipped.cbegin(), skipped.cend(), [&](const QString& other) {
                return !other.isEmpty() && path.startsWith(other + QLatin1Char('/'));
            });
            if (!skip)
                files.append(path);
        }
    }
    return files;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The files in which the secret's word shows, in UTF-8 or UTF-16 of either
// order, whatever its case (the index keeps folded text).
QStringList filesShowingTheSecret(const QStringList& folders)
{
    QList<QByteArray> forms;
    for (const QString& word : {QStringLiteral("uarterly"), QStringLiteral("UARTERLY")}) {
        forms.append(word.toUtf8());
        QByteArray little;
        QByteArray big;
        for (const QChar c : word) {
            little.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
            big.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
        }
        forms << little << big;
    }
    QStringList showing;
    // The application's own resources hold nothing of a project.
    for (const QString& path : filesUnder(folders, {hvcore::applicationVersionResourcesFolder()})) {
        const QByteArray bytes = bytesOf(path);
        if (std::any_of(forms.cbegin(), forms.cend(), [&](const QByteArray& form) { return bytes.contains(form); }))
            showing.append(path);
    }
    return showing;
}

// Stored files: a logical name and its generation; pages are not sealed.
bool isStoredFile(const QString& relative)
{
    static const QRegularExpression generation(QStringLiteral("\\.[0-9]+$"));
    return relative.contains(generation)
        && !relative.startsWith(tavlocore::kTXPackageManifestPagesFolderName + QLatin1Char('/'));
}

// The stored files of the package that are (sealed) or are not (clear)
// in the sealed form.
QStringList storedFilesIn(const QString& package, bool sealed)
{
    QStringList found;
    const QDir root(package);
    for (const QString& path : filesUnder({package})) {
        const QString relative = root.relativeFilePath(path);
        if (isStoredFile(relative) && bytesOf(path).startsWith("TXE1") == sealed)
            found.append(relative);
    }
    return found;
}

QVariantMap manifestOf(const QString& package)
{
    return platform::propertyListFromData(bytesOf(package + QLatin1Char('/') + tavlocore::kTXPackageManifestFileName))
        .toMap();
}

// The generations under which the stored files and pages lie.
std::set<qint64> generationsIn(const QString& package)
{
    static const QRegularExpression generation(QStringLiteral("\\.([0-9]+)$"));
    std::set<qint64> generations;
    const QDir root(package);
    for (const QString& path : filesUnder({package})) {
        const QRegularExpressionMatch match = generation.match(root.relativeFilePath(path));
        if (match.hasMatch())
            generations.insert(match.captured(1).toLongLong());
    }
    return generations;
}

QVariantMap proxyOf(const QString& package)
{
    return platform::propertyListFromData(bytesOf(package + QLatin1Char('/') + tavlocore::kTXPackageProjectProxyName))
        .toMap();
}

bool hasThumbnail(const QString& package)
{
    return QFileInfo::exists(package + QLatin1Char('/') + tavlocore::kTXPackageQuickLookThumbnailName);
}

// Opens read-only with the password, whole: no problems, the task there.
bool opensWholeWith(const QString& package, const QString& password)
{
    tavlocore::TXError error;
    auto project = TXProject::projectAtPathWithPasswordReadOnly(package, password, true, &error);
    if (!project || !project->openingProblems().isEmpty())
        return false;
    tavlocore::TXOrganizerItemManager* organizer = project->organizerItemManager();
    auto drawing = organizer->loadDrawingWithAsset(organizer->firstDrawingAsset());
    bool found = false;
    if (drawing) {
        for (const auto& figure : drawing->figures())
            found = found || figure->activeText().string() == kSecret;
        organizer->closeDrawing(drawing);
    }
    project->close();
    return found;
}

void click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QApplication::processEvents();
}

test::AlertResponder::AccessoryInput typing(const QString& text)
{
    return [text](QWidget* accessory) {
        auto* field = qobject_cast<QLineEdit*>(accessory);
        if (!field)
            field = accessory->findChild<QLineEdit*>(QStringLiteral("Required"));
        ASSERT_TRUE(field);
        QTest::keyClicks(field, text);
    };
}

// The password controls of the window's project settings, as the user
// reaches them: Window › Project Settings…, then the "Advanced" segment.
inspector::ProjectPasswordSettings* passwordSection(project::ProjectController* controller,
                                                    const std::function<bool(const QString&)>& choose)
{
    auto* bar = qobject_cast<inspector::InspectorController*>(controller->inspectorController());
    if (!bar)
        return nullptr;
    controls::Popover* shown = bar->activePopover();
    if (!shown || !shown->isShown()) {
        if (!choose(QStringLiteral("showProjectSettings:")))
            return nullptr;
        shown = bar->activePopover();
    }
    auto* settings = shown ? qobject_cast<inspector::ProjectPopoverController*>(
                                 shown->property("inspectorPopoverController").value<QObject*>())
                           : nullptr;
    if (!settings)
        return nullptr;
    controls::SegmentedControl* segments = settings->mainTabSegments();
    const QPoint centre = segments->rectForSegment(5).center();
    QWidget* segment = segments->childAt(centre);
    if (!segment)
        return nullptr;
    QTest::mouseClick(segment, Qt::LeftButton, {}, segment->mapFrom(segments, centre));
    QApplication::processEvents();
    inspector::ProjectPasswordSettings* section = settings->passwordSettings();
    return section && section->passwordCheckbox()->isVisible() ? section : nullptr;
}

// Types the new password twice into the sheet that is up and sets it.
void setInSheet(inspector::ProjectPasswordSettings* section, const QString& password)
{
    inspector::ChangePasswordController* sheet = section->changePasswordController();
    ASSERT_TRUE(sheet) << "no change-password sheet";
    sheet->passwordField()->setFocus();
    QTest::keyClicks(sheet->passwordField(), password);
    sheet->confirmPasswordField()->setFocus();
    QTest::keyClicks(sheet->confirmPasswordField(), password);
    ASSERT_TRUE(sheet->setButton()->isEnabled());
    click(sheet->setButton());
    QApplication::processEvents();
}

// Small key derivations for the test's packages, no untitled project at
// launch, no preview run on opening; the content indexes of the test's
// projects leave the caches folder with it.
class PasswordScope {
public:
    PasswordScope()
    {
        tavlocore::testhooks::setKeyDerivationLimitsForNewPackages(1, 8192);
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
        defaults().setBoolForKey(false, QStringLiteral("Preview Update On Project Open"));
        inspector::registerFrameworkInspectorClasses();
    }
    ~PasswordScope()
    {
        tavlocore::testhooks::setPackageFaultHook({});
        defaults().removeObjectForKey(QStringLiteral("Preview Update On Project Open"));
        tavlocore::testhooks::setKeyDerivationLimitsForNewPackages(0, 0);
        for (const QString& identifier : std::as_const(identifiers))
            for (const char* suffix : {"", "-wal", "-shm", "-journal"})
                QFile::remove(QDir(tavlocore::TXContentIndex::indexFolder())
                                  .filePath(identifier + QStringLiteral(".sqlite") + QLatin1String(suffix)));
    }
    PasswordScope(const PasswordScope&) = delete;
    PasswordScope& operator=(const PasswordScope&) = delete;

    QString makePackage(const QString& location)
    {
        const QString identifier = makeSecretPackage(location);
        if (!identifier.isEmpty())
            identifiers.append(identifier);
        return identifier;
    }

private:
    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }
    QStringList identifiers;
};

} // namespace

TEST_F(NothingLostTest, PasswordSealsEveryFileOfThePackageAndTheCache)
{
    PasswordScope scope;
    const QString location = pathOf(QStringLiteral("Plans.tavlo"));
    ASSERT_FALSE(scope.makePackage(location).isEmpty());
    const QStringList where{folder.path(), hvcore::applicationCachesFolder()};
    const auto choosing = [this](const QString& action) { return choose(action); };

    // The previews are made and saved, and the project opened again later,
    // as a user would before deciding to protect it.
    launch();
    project::ProjectController* controller = openProjectWindow(location);
    ASSERT_TRUE(controller);
    ASSERT_TRUE(choose(QStringLiteral("generateMissingIdeaSpacePreviews:")));
    activate(controller->window());
    ASSERT_TRUE(choose(QStringLiteral("saveDocument:")));
    ASSERT_TRUE(choose(QStringLiteral("performClose:")));
    ASSERT_TRUE(projects().isEmpty());
    controller = openProjectWindow(location);
    ASSERT_TRUE(controller);

    const QStringList before = filesShowingTheSecret(where);
    ASSERT_TRUE(before.contains(location + QLatin1Char('/') + tavlocore::kTXPackageProjectProxyName)) << "the summary";
    ASSERT_TRUE(std::any_of(before.cbegin(), before.cend(), [](const QString& path) {
        return path.startsWith(tavlocore::TXContentIndex::indexFolder());
    })) << "the content index";
    ASSERT_TRUE(hasThumbnail(location));
    const QStringList clear = storedFilesIn(location, false);
    ASSERT_TRUE(std::any_of(clear.cbegin(), clear.cend(), [](const QString& name) {
        return name.contains(QStringLiteral("/Preview.png."));
    })) << "the idea space's preview";

    inspector::ProjectPasswordSettings* section = passwordSection(controller, choosing);
    ASSERT_TRUE(section);
    click(section->passwordCheckbox());
    ASSERT_NO_FATAL_FAILURE(setInSheet(section, kPassword));
    ASSERT_TRUE(controller->project()->isPasswordProtected());
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty()) << "nothing went wrong";

    const auto expectSealed = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(filesShowingTheSecret(where), QStringList());
        EXPECT_EQ(storedFilesIn(location, false), QStringList()) << "every stored file is sealed";
        EXPECT_FALSE(hasThumbnail(location));
        const QVariantMap proxy = proxyOf(location);
        EXPECT_TRUE(proxy.value(QStringLiteral("Password Protected")).toBool());
        EXPECT_TRUE(proxy.value(QStringLiteral("Interesting Figures")).toList().isEmpty());
        EXPECT_FALSE(tavlocore::TXProxyProject::proxyProjectForProjectAtPath(location));
    };
    expectSealed("after the password was set");

    // A later edit and save, and an autosave, write nothing in the clear.
    pasteText(QStringLiteral("Quarterly addendum"));
    activate(controller->window());
    ASSERT_TRUE(choose(QStringLiteral("saveDocument:")));
    advance(120);
    expectSealed("after a later save");

    activate(controller->window());
    ASSERT_TRUE(choose(QStringLiteral("performClose:")));
    ASSERT_TRUE(projects().isEmpty());
    expectSealed("after closing");
    EXPECT_TRUE(TXProject::projectRequiresPasswordAtPath(location));
    EXPECT_FALSE(TXProject::canProjectBeOpenedAtPathWithPassword(location, QString()));
    EXPECT_TRUE(opensWholeWith(location, kPassword));

    // Opening asks for the password; the project comes whole.
    test::AlertResponder::shared().reset();
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt, typing(kPassword));
    controller = openProjectWindow(location);
    ASSERT_TRUE(controller);
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(test::AlertResponder::shared().alerts().at(0).request.messageText, QStringLiteral("Project Password"));
    EXPECT_TRUE(controller->project()->isPasswordProtected());
    expectSealed("opened again");
}

TEST_F(NothingLostTest, PasswordChangeLeavesOnlyTheNewSeal)
{
    PasswordScope scope;
    const QString location = pathOf(QStringLiteral("Plans.tavlo"));
    ASSERT_FALSE(scope.makePackage(location).isEmpty());
    const auto choosing = [this](const QString& action) { return choose(action); };
    launch();
    project::ProjectController* controller = openProjectWindow(location);
    ASSERT_TRUE(controller);
    inspector::ProjectPasswordSettings* section = passwordSection(controller, choosing);
    ASSERT_TRUE(section);
    click(section->passwordCheckbox());
    ASSERT_NO_FATAL_FAILURE(setInSheet(section, kPassword));
    activate(controller->window());
    ASSERT_TRUE(choose(QStringLiteral("performClose:")));
    test::AlertResponder::shared().reset();
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt, typing(kPassword));
    controller = openProjectWindow(location);
    ASSERT_TRUE(controller);
    ASSERT_TRUE(controller->project()->isPasswordProtected());

    // Change: the current password first, then the new one twice.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt, typing(kPassword));
    section = passwordSection(controller, choosing);
    ASSERT_TRUE(section);
    click(section->changePasswordButton());
    ASSERT_NO_FATAL_FAILURE(setInSheet(section, kOtherPassword));
    ASSERT_TRUE(controller->project()->userPassesPasswordCheck(kOtherPassword));

    // Every stored file and page was written again under the new keys: one
    // generation, the manifest's; nothing sealed under the old one is left.
    const qint64 generation = manifestOf(location).value(QStringLiteral("Generation")).toLongLong();
    EXPECT_EQ(generationsIn(location), std::set<qint64>{generation});
    EXPECT_EQ(storedFilesIn(location, false), QStringList());
    EXPECT_EQ(filesShowingTheSecret({folder.path(), hvcore::applicationCachesFolder()}), QStringList());
    EXPECT_FALSE(hasThumbnail(location));
    EXPECT_TRUE(proxyOf(location).value(QStringLiteral("Password Protected")).toBool());
    EXPECT_FALSE(TXProject::canProjectBeOpenedAtPathWithPassword(location, kPassword));
    EXPECT_TRUE(opensWholeWith(location, kOtherPassword));
}

TEST_F(NothingLostTest, PasswordRemovalLeavesEveryFileReadableInTheClear)
{
    PasswordScope scope;
    const QString location = pathOf(QStringLiteral("Plans.tavlo"));
    ASSERT_FALSE(scope.makePackage(location).isEmpty());
    const auto choosing = [this](const QString& action) { return choose(action); };
    launch();
    project::ProjectController* controller = openProjectWindow(location);
    ASSERT_TRUE(controller);
    inspector::ProjectPasswordSettings* section = passwordSection(controller, choosing);
    ASSERT_TRUE(section);
    click(section->passwordCheckbox());
    ASSERT_NO_FATAL_FAILURE(setInSheet(section, kPassword));
    activate(controller->window());
    ASSERT_TRUE(choose(QStringLiteral("performClose:")));
    test::AlertResponder::shared().reset();
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt, typing(kPassword));
    controller = openProjectWindow(location);
    ASSERT_TRUE(controller);
    ASSERT_TRUE(controller->project()->isPasswordProtected());
    ASSERT_TRUE(proxyOf(location).value(QStringLiteral("Password Protected")).toBool()) << "the summary said nothing";

    // Turning protection off asks for the password.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt, typing(kPassword));
    section = passwordSection(controller, choosing);
    ASSERT_TRUE(section);
    click(section->passwordCheckbox());
    ASSERT_FALSE(controller->project()->isPasswordProtected());

    // No sealed file is left to confuse a reader; all of one generation.
    const QVariantMap manifest = manifestOf(location);
    EXPECT_FALSE(manifest.contains(QStringLiteral("Encryption")));
    EXPECT_FALSE(manifest.contains(QStringLiteral("MAC")));
    EXPECT_EQ(generationsIn(location), std::set<qint64>{manifest.value(QStringLiteral("Generation")).toLongLong()});
    EXPECT_EQ(storedFilesIn(location, true), QStringList());
    EXPECT_FALSE(TXProject::projectRequiresPasswordAtPath(location));
    EXPECT_TRUE(opensWholeWith(location, QString()));

    // The summaries for outside readers are back, the task among them,
    // though its idea space was never opened while protected.
    EXPECT_TRUE(hasThumbnail(location));
    EXPECT_FALSE(proxyOf(location).contains(QStringLiteral("Password Protected")));
    const auto proxy = tavlocore::TXProxyProject::proxyProjectForProjectAtPath(location);
    ASSERT_TRUE(proxy);
    QStringList titles;
    for (const tavlocore::TXProxyFigure& figure : proxy->interestingProxyFigures())
        titles.append(figure.title());
    EXPECT_EQ(titles, QStringList{kSecret});
}

// The index a save of an earlier session left in the caches folder goes
// too, though nothing asked it anything in this one.
TEST_F(NothingLostTest, PasswordSetRightAfterOpeningTakesTheEarlierIndexOffTheDisk)
{
    PasswordScope scope;
    const QString location = pathOf(QStringLiteral("Plans.tavlo"));
    const QString identifier = scope.makePackage(location);
    ASSERT_FALSE(identifier.isEmpty());
    const QString index = QDir(tavlocore::TXContentIndex::indexFolder()).filePath(identifier + QStringLiteral(".sqlite"));
    ASSERT_FALSE(filesShowingTheSecret({tavlocore::TXContentIndex::indexFolder()}).isEmpty());

    auto project = TXProject::projectAtPathWithPassword(location, QString());
    ASSERT_TRUE(project);
    ASSERT_TRUE(project->setPassword(kPassword));
    EXPECT_FALSE(QFileInfo::exists(index));
    EXPECT_EQ(filesShowingTheSecret({tavlocore::TXContentIndex::indexFolder()}), QStringList());
    // Its index now lives in memory.
    ASSERT_TRUE(project->contentIndex()->open());
    EXPECT_TRUE(project->contentIndex()->indexPath().isEmpty());
    project->close();
    EXPECT_EQ(filesShowingTheSecret({folder.path(), hvcore::applicationCachesFolder()}), QStringList());
}

// Set and removed through the project API the settings call, cut short at
// each step of the commit as a power cut would; then opened for writing
// as the next session would, with whichever password opens it.
TEST_F(NothingLostTest, PasswordChangeCutShortAtAnyStepLeavesNoClearTextBesideASealedPackage)
{
    PasswordScope scope;
    const struct {
        const char* name;
        QString from;
        QString to;
    } changes[] = {
        {"protect", QString(), kPassword},
        {"remove", kPassword, QString()},
    };
    for (const auto& change : changes) {
        const auto prepared = [&](const QString& name) -> std::shared_ptr<TXProject> {
            const QString location = pathOf(name + QStringLiteral(".tavlo"));
            if (scope.makePackage(location).isEmpty())
                return nullptr;
            auto project = TXProject::projectAtPathWithPassword(location, QString());
            if (project && !change.from.isEmpty() && !project->setPassword(change.from))
                return nullptr;
            return project;
        };
        const auto apply = [&](TXProject& project) {
            return change.to.isEmpty() ? project.clearPassword() : project.setPassword(change.to);
        };
        size_t steps = 0;
        {
            auto project = prepared(QLatin1String(change.name) + QStringLiteral(" steps"));
            ASSERT_TRUE(project);
            tavlocore::testhooks::setPackageFaultHook([&](tavlocore::TXPackageStep, const QString&) {
                ++steps;
                return tavlocore::TXPackageFault::None;
            });
            ASSERT_TRUE(apply(*project));
            tavlocore::testhooks::setPackageFaultHook({});
            project->close();
        }
        ASSERT_GT(steps, 6u) << change.name;
        for (size_t index = 0; index < steps; ++index) {
            SCOPED_TRACE(std::string(change.name) + " cut at step " + std::to_string(index));
            const QString name = QStringLiteral("%1 %2").arg(QLatin1String(change.name)).arg(index);
            auto project = prepared(name);
            ASSERT_TRUE(project);
            const QString location = project->location();
            size_t call = 0;
            tavlocore::testhooks::setPackageFaultHook([&](tavlocore::TXPackageStep, const QString&) {
                return call++ == index ? tavlocore::TXPackageFault::Crash : tavlocore::TXPackageFault::None;
            });
            apply(*project);
            tavlocore::testhooks::setPackageFaultHook({});
            project->close();
            project.reset();

            const bool sealed = TXProject::projectRequiresPasswordAtPath(location);
            const QString password = sealed ? kPassword : QString();
            // Stored copies a cut leaves go with the next writable open; the
            // summaries beside a sealed package never show anything.
            if (sealed) {
                EXPECT_TRUE(proxyOf(location).value(QStringLiteral("Password Protected")).toBool());
                EXPECT_FALSE(hasThumbnail(location));
            }
            ASSERT_TRUE(opensWholeWith(location, password));
            tavlocore::TXError error;
            auto reopened = TXProject::projectAtPathWithPasswordReadOnly(location, password, false, &error);
            ASSERT_TRUE(reopened) << error.localizedDescription.toStdString();
            // The next save puts right what the cut left.
            ASSERT_TRUE(reopened->saveOnSuccessClearEdits(true, &error)) << error.localizedDescription.toStdString();
            reopened->close();
            if (sealed) {
                EXPECT_EQ(filesShowingTheSecret({location}), QStringList());
                EXPECT_FALSE(hasThumbnail(location));
            } else {
                const auto proxy = tavlocore::TXProxyProject::proxyProjectForProjectAtPath(location);
                ASSERT_TRUE(proxy) << "the summary reads again";
                EXPECT_EQ(proxy->interestingProxyFigures().size(), 1);
                EXPECT_TRUE(hasThumbnail(location));
            }
        }
    }
}

} // namespace tavlo::journeys
