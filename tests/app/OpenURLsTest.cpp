/*
 * Hands items to AppDelegate::applicationOpenURLs as a command line or a link would, and checks
 * which projects end up open, whether the window moved to the linked idea space, and which alerts
 * came up. OpenURLsFixture builds the folder of sample files before each test and keeps the
 * identifiers that links need. A table of OpenCase values drives the project, asset and link
 * forms, while separate tests cover a damaged project, settings links, search links and style
 * files. Alerts are answered through the shared AlertResponder, so a test queues its answers
 * before it calls the delegate and reads the recorded alerts afterwards.
 */
#include "DocumentControllerFixture.h"

#include "app/AppDelegate.h"
#include "app/LaunchArguments.h"
#include "hvcore/PathHelpers.h"
#include "platform/Alert.h"
#include "platform/UserDefaults.h"
#include "project/NavigationController.h"
#include "search/QuickFindController.h"
#include "tavlocore/figures/TXFigureStyleKeys.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/styles/TXStyleGroups.h"
#include "tavlocore/styles/TXStyleManager.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"

#include <QLineEdit>
#include <QUrlQuery>

using tavlo::test::AlertResponder;
using tavlo::test::DocumentControllerTestBase;

namespace {

// What one call hands to the application: items as a command line gives
// them, with "{dir}" for the test's folder, "{item}" for the second idea
// space of Plan.tavlo (in lower case), "{planUUID}" for Plan's identifier and
// "{planLink}" for the link to that idea space.
struct OpenCase {
    // Also becomes the last part of the test's name, so it must be unique in the table and hold
    // only letters, digits and underscores, as GoogleTest requires.
    const char* name;
    // Placeholders stand here because the table is built before any fixture exists, when neither
    // the folder nor the identifiers are known. OpenURLsFixture::items() fills them in while the
    // test runs.
    QStringList items;
    // When true, the test opens Plan before the call, so Plan appears in openAfter even if the
    // items open nothing, as in OtherDefaultsCommand.
    bool planOpenBefore;
    // File names of the user's open projects afterwards, in opening order.
    QStringList openAfter;
    // Whether Plan's window went to the second idea space.
    bool showsItem;
    // Each alert as its title and a part of its message, in order.
    QList<std::pair<QString, QString>> alerts;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OpenCase. A failing case is then printed by its name and not as raw bytes.
std::ostream& operator<<(std::ostream& out, const OpenCase& openCase)
{
    return out << openCase.name;
}

const QString kCannotOpenItem = QStringLiteral("Cannot Open Item");
const QString kCannotOpenLink = QStringLiteral("Cannot Open Link");
const QString kPlan = QStringLiteral("Plan.tavlo");

// Plan.tavlo with two idea spaces, a damaged project and two other files.
class OpenURLsFixture : public DocumentControllerTestBase {
protected:
    // A failed ASSERT ends this method at once, and GoogleTest then skips the test body, so the
    // tests can rely on both identifiers being set.
    void SetUp() override
    {
        // Links and asset files point at the second idea space.
        tavlocore::TXError error;
        auto project = tavlocore::TXProject::projectAtPathWithPassword(path(kPlan), QString(),
                                                                       &error);
        ASSERT_TRUE(project) << error.localizedDescription.toStdString();
        tavlocore::TXOrganizerItemManager* manager = project->organizerItemManager();
        for (const char* title : {"First", "Second"}) {
            const auto drawing = manager->createDrawingWithTitleParentAtIndex(QString::fromLatin1(title), nullptr, -1);
            ASSERT_TRUE(drawing);
            manager->saveDrawingOnSuccessClearEdits(drawing, true);
            // Each round overwrites the last value: after "First" and then "Second" the field
            // holds the identifier of "Second", which is the idea space the links aim at.
            itemUUID = drawing->assetUUID();
        }
        ASSERT_TRUE(project->saveOnSuccessClearEdits(true, &error)) << error.localizedDescription.toStdString();
        // Read while the project is still at hand, since links by identifier need it after the
        // project is closed.
        planUUID = project->uuid();
        // The cases start with Plan closed. Those that need it open say so through planOpenBefore
        // or call open() themselves.
        project->close();

        makePackage(path(QStringLiteral("Damaged.tavlo")));
        // The root tag is never closed, so the manifest is not well-formed XML. The package exists
        // on disk, which sets this failure apart from that of a missing project.
        write(path(QStringLiteral("Damaged.tavlo/Manifest.plist")), "<plist>damaged");
        // Plain text in place of style data makes the import fail in the DamagedStyleFile case.
        // The test of a successful import exports a file of its own.
        write(path(QStringLiteral("Bold.tavloStyle")), "styles");
        write(path(QStringLiteral("notes.txt")), "notes");
    }

    // Needs planUUID and itemUUID, so it gives a useful link only after SetUp has run.
    QString planLink() const
    {
        // The empty last argument names no figure, so the link leads to the idea space as a whole.
        auto target = tavlocore::TXBaseJumpTarget::jumpTargetWithProjectURLOrganizerItemAssetUUIDFigureUUID(
            QUrl::fromLocalFile(path(kPlan)), itemUUID, QString());
        // The target carries the project's identifier besides its file URL. The same link is used
        // with Plan open and with Plan closed.
        target.setProjectUUID(planUUID);
        // Full encoding keeps reserved and non-ASCII characters percent-encoded, so the text can
        // stand in for an item and be parsed as a URL again.
        return target.encodedAsHyperlinkURL().toString(QUrl::FullyEncoded);
    }

    // Each item is taken by value because replace() changes the string in place, and the table's
    // own text must stay as it is. With the folder /tmp/t, "{dir}/Plan.tavlo" becomes
    // "/tmp/t/Plan.tavlo"; text without placeholders passes through unchanged.
    QStringList items(const QStringList& written) const
    {
        QStringList result;
        for (QString item : written)
            result << item.replace(QStringLiteral("{dir}"), m_folder.path())
                          .replace(QStringLiteral("{planLink}"), planLink())
                          .replace(QStringLiteral("{planUUID}"), planUUID)
                          .replace(QStringLiteral("{item}"), itemUUID.toLower());
        return result;
    }

    // Reduces each document's path to its last part, so "/tmp/t/Plan.tavlo" is compared as
    // "Plan.tavlo" and the expected lists need not know the test's folder. The order is that of
    // the controller's list.
    QStringList openProjectNames() const
    {
        QStringList names;
        for (project::ProjectDocument* document : controller->nonRepositoryDocuments())
            names << hvcore::lastPathComponent(document->fileURL().toLocalFile());
        return names;
    }

    // Looks the document up by its file URL on every call, so the result follows the current
    // state. It is null when the document found is not a ProjectDocument, and callers that cannot
    // count on an open Plan must check for that.
    project::ProjectDocument* plan() const
    {
        return qobject_cast<project::ProjectDocument*>(
            controller->documentForURL(QUrl::fromLocalFile(path(kPlan))));
    }

    // Also called in cases that end with no project open, where the expected answer is false.
    bool planShowsItem() const { return windowShowsItem(plan(), itemUUID); }

    // Built after the base class part and destroyed before it, so the base fixture outlives the
    // delegate. GoogleTest makes a new fixture, and with it a new delegate, for each test.
    app::AppDelegate delegate;
    QString itemUUID;
    QString planUUID;
};

// Adds the table parameter in a class of its own, so the TEST_F tests can go on using
// OpenURLsFixture without one.
class OpenURLsTest : public OpenURLsFixture, public testing::WithParamInterface<OpenCase> {};

TEST_P(OpenURLsTest, OpensEachItemOrSaysWhyNot)
{
    const OpenCase& openCase = GetParam();
    if (openCase.planOpenBefore) {
        ASSERT_TRUE(open(path(kPlan), true));
        // Plan must not show the second idea space yet; otherwise a true showsItem later would not
        // prove that the link caused the jump.
        ASSERT_FALSE(planShowsItem());
    }
    // Queues one answer for each expected alert, before the call that raises them.
    // LinkNamingNoPlaceBesideAGoodOne, for example, queues one and MissingFilesBesideAGoodOne
    // queues two.
    for (qsizetype index = 0; index < openCase.alerts.size(); ++index)
        AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);

    // Goes through urlsForArguments, so the table covers the reading of plain paths, file URLs and
    // app links as well as the opening. The other tests pass QUrl values straight to the delegate.
    delegate.applicationOpenURLs(app::urlsForArguments(items(openCase.items)));
    // The open projects and the window are looked at only after this wait. The settings, search
    // and style tests do without it and check right after the call.
    waitForOpens();

    EXPECT_EQ(openProjectNames(), openCase.openAfter);
    EXPECT_EQ(planShowsItem(), openCase.showsItem);
    const auto& asked = AlertResponder::shared().alerts();
    // Has to be fatal: the loop below uses one index for both lists and would run past the end of
    // the expected ones if more alerts had come up.
    ASSERT_EQ(asked.size(), openCase.alerts.size());
    for (qsizetype index = 0; index < asked.size(); ++index) {
        EXPECT_EQ(asked[index].request.messageText, openCase.alerts[index].first);
        // Only a part of the message is compared, because the full text can hold the test's
        // folder, which differs from run to run.
        EXPECT_TRUE(asked[index].request.informativeText.contains(openCase.alerts[index].second))
            << asked[index].request.informativeText.toStdString();
    }
    // Where Plan is open at the end, its window must be visible too, even in cases that also raise
    // an alert for another item.
    if (project::ProjectDocument* document = plan()) {
        EXPECT_TRUE(document->projectController()->window()->isVisible());
    }
}

// Some neighbouring cases differ in one detail. An asset folder named "Second {item}" or
// "Second{item}" leads to a jump, while a folder that is just "{item}" opens Plan without one. A
// "Library" under "Plan" instead of "Plan.tavlo" opens nothing and raises no alert, yet the same
// path under the absent "Gone.tavlo" raises one. Cases with a bad item beside a good one put the
// bad one first, which shows that a failure does not stop the items after it.
INSTANTIATE_TEST_SUITE_P(
    Forms, OpenURLsTest,
    testing::Values(
        OpenCase{"Package", {"{dir}/Plan.tavlo"}, false, {kPlan}, false, {}},
        OpenCase{"PackageAsFileURL", {"file://{dir}/Plan.tavlo/"}, false, {kPlan}, false, {}},
        OpenCase{"OpenPackageComesToTheFront", {"{dir}/Plan.tavlo"}, true, {kPlan}, false, {}},
        OpenCase{"AssetInThePackageLibrary",
                 {"{dir}/Plan.tavlo/Library/Drawings/Second {item}/Second.tavloAsset"},
                 false,
                 {kPlan},
                 true,
                 {}},
        OpenCase{"AssetInALibraryFolderBesideTheProject",
                 {"{dir}/Plan.tavloLibrary/Drawings/Second{item}/Second.tavloAsset"},
                 false,
                 {kPlan},
                 true,
                 {}},
        OpenCase{"AssetFolderOfExactlyAUUIDOpensWithoutAJump",
                 {"{dir}/Plan.tavlo/Library/Drawings/{item}/Second.tavloAsset"},
                 false,
                 {kPlan},
                 false,
                 {}},
        OpenCase{"AssetOutsideALibraryIsIgnored",
                 {"{dir}/Plan/Library/Drawings/Second {item}/Second.tavloAsset"},
                 false,
                 {},
                 false,
                 {}},
        OpenCase{"AssetWhoseProjectIsGone",
                 {"{dir}/Gone.tavlo/Library/Drawings/Second {item}/Second.tavloAsset"},
                 false,
                 {},
                 false,
                 {{kCannotOpenItem, "Gone.tavlo"}}},
        OpenCase{"DamagedStyleFile",
                 {"{dir}/Bold.tavloStyle"},
                 false,
                 {},
                 false,
                 {{QStringLiteral("Style Import Error"), "Unable to import style."}}},
        // Neither a write nor a delete, and no jump target either.
        OpenCase{"OtherDefaultsCommand", {"tavlo://defaults-other?Key=1"}, true, {kPlan}, false, {}},
        OpenCase{"SearchLinkWithNoProjectOpen", {"tavlo://search?query=plans"}, false, {}, false, {}},
        OpenCase{"LinkOfAnOpenProject", {"{planLink}"}, true, {kPlan}, true, {}},
        OpenCase{"LinkOfAClosedProjectAtItsLocation", {"{planLink}"}, false, {kPlan}, true, {}},
        OpenCase{"LinkByIdentifierOfAnOpenProject",
                 {"tavlo://project?uuid={planUUID}&item={item}"},
                 true,
                 {kPlan},
                 true,
                 {}},
        OpenCase{"LinkIntoTheCurrentProject", {"tavlo://?item={item}"}, true, {kPlan}, true, {}},
        OpenCase{"LinkIntoTheCurrentProjectWithNoneOpen",
                 {"tavlo://?item={item}"},
                 false,
                 {},
                 false,
                 {{kCannotOpenLink, "no project is open"}}},
        OpenCase{"LinkOfTheWelcomeProject",
                 {"tavlo://project/welcome?item={item}"},
                 false,
                 {},
                 false,
                 // The link reaches the Welcome project's opener; this test has no
                 // Welcome archive to unpack.
                 {{"Welcome Project Unavailable", "could not unpack its Welcome project"}}},
        OpenCase{"LinkNamingNoPlaceBesideAGoodOne",
                 {"tavlo://project?colour=blue", "{dir}/Plan.tavlo"},
                 false,
                 {kPlan},
                 false,
                 {{kCannotOpenLink, "“tavlo://project?colour=blue” does not name a place"}}},
        OpenCase{"OtherSchemeBesideAGoodOne",
                 {"https://example.com/page", "{dir}/Plan.tavlo"},
                 false,
                 {kPlan},
                 false,
                 {{kCannotOpenItem, "does not know how to open “https://example.com/page”"}}},
        OpenCase{"OtherFileType",
                 {"{dir}/notes.txt"},
                 false,
                 {},
                 false,
                 {{kCannotOpenItem, "does not know how to open"}}},
        OpenCase{"MissingFilesBesideAGoodOne",
                 {"{dir}/Missing.tavlo", "{dir}/Missing.txt", "{dir}/Plan.tavlo"},
                 false,
                 {kPlan},
                 false,
                 {{kCannotOpenItem, "cannot find “"}, {kCannotOpenItem, "Missing.txt”"}}},
        // Schemes are compared as written; QUrl would fold this one to "tavlo".
        OpenCase{"SchemeInCapitalsIsNoTavloLink",
                 {"TAVLO://project{dir}/Plan.tavlo?item={item}"},
                 true,
                 {kPlan},
                 false,
                 {{kCannotOpenItem, "cannot find “"}}}),
    [](const testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

// The project document may tell first why it could not open the project.
TEST_F(OpenURLsFixture, ADamagedProjectIsNamedAndTheNextItemStillOpens)
{
    // Two answers cover both possible alerts, one from the document and one from the application.
    // The test does not fix which of them appear.
    for (int answer = 0; answer < 2; ++answer)
        AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);

    // The damaged project comes first on purpose: Plan can only be open at the end if the delegate
    // carried on after the failure.
    delegate.applicationOpenURLs(
        {QUrl::fromLocalFile(path(QStringLiteral("Damaged.tavlo"))), QUrl::fromLocalFile(path(kPlan))});
    waitForOpens();

    EXPECT_EQ(openProjectNames(), QStringList{kPlan});
    const auto& asked = AlertResponder::shared().alerts();
    // Without this check the loop below would pass on an empty list, and a failure that nobody was
    // told about would go unnoticed.
    ASSERT_FALSE(asked.isEmpty());
    for (const auto& alert : asked)
        EXPECT_TRUE(alert.request.informativeText.contains(QStringLiteral("Damaged.tavlo")))
            << alert.request.informativeText.toStdString();
}

// --- app-scheme commands ---
platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// Settings links change only what the user confirms, one alert per key.
class SettingsLinksTest : public OpenURLsFixture {
protected:
    // Runs even after a failed ASSERT in the test body, so values written to the standard defaults
    // do not carry over into the next test.
    void TearDown() override
    {
        for (const QString& key : {kFirst, kSecond})
            defaults().removeObjectForKey(key);
    }

    // Percent sequences in the text reach the URL as written, so a link can hold an encoded blank
    // or "&" inside a name or value.
    static QUrl link(const char* text) { return QUrl(QString::fromUtf8(text)); }

    // The blanks inside the name make the links spell it with %20, and show that trimming must
    // take off only the outer ones.
    const QString kFirst = QStringLiteral("Link Test First");
    const QString kSecond = QStringLiteral("Link Test Second");
};

// The query holds three pairs. " Link Test First " is trimmed and asked about, the name of two
// blanks is dropped, and "Link Test Second" is asked about next, which leaves two alerts. The
// "%26" must stay encoded until the pairs are split, or "b" would count as a further name.
TEST_F(SettingsLinksTest, AWriteLinkAsksForEachKeyInOrderAndWritesOnlyWhatIsConfirmed)
{
    // The callback looks at the alert's input field while the question is still open. That is the
    // moment to check that the value is offered for editing and that nothing has been stored yet.
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, {}, [this](QWidget* accessory) {
        auto* field = qobject_cast<QLineEdit*>(accessory);
        ASSERT_TRUE(field);
        EXPECT_EQ(field->text(), QStringLiteral("1.5"));
        EXPECT_FALSE(defaults().objectForKey(kFirst).isValid()) << "nothing is written before the button";
    });
    // The second button cancels, so the second key must stay unset although the first was
    // confirmed in the same link.
    AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);

    // Names are trimmed, names of only blanks left out, values decoded.
    delegate.applicationOpenURLs({link("tavlo://defaults-write?%20Link%20Test%20First%20=1.5&%20%20=x&"
                                       "Link%20Test%20Second=a%26b")});

    const auto& asked = AlertResponder::shared().alerts();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].request.messageText, QStringLiteral("Set Advanced Setting"));
    EXPECT_TRUE(asked[0].request.informativeText.contains(u'"' + kFirst + u'"'));
    EXPECT_TRUE(asked[1].request.informativeText.contains(u'"' + kSecond + u'"'));
    // The expected value is a double, although the link and the input field hold it as text.
    EXPECT_EQ(defaults().objectForKey(kFirst), QVariant(1.5));
    EXPECT_FALSE(defaults().objectForKey(kSecond).isValid()) << "cancelled";
}

// A web page may hand over such a link: no key that points the program at
// an address, a script, a template or a file or folder is offered.
TEST_F(SettingsLinksTest, AWriteLinkCannotChangeKeysThatSteerAddressesScriptsTemplatesOrFiles)
{
    // The last key is written in lower case and must be refused like the capitalised ones.
    const QStringList refused = {
        QStringLiteral("Tavlo CLI Appcast URL"),      QStringLiteral("Quenfar Secure Home URL"),
        QStringLiteral("Mathjax URL String"),         QStringLiteral("Mermaid URL String"),
        QStringLiteral("Highlight URL String"),       QStringLiteral("Documentation URL"),
        QStringLiteral("Projects Folder"),            QStringLiteral("Project Backups Folder"),
        QStringLiteral("Personal Repository Folder"), QStringLiteral("Export Filename Template"),
        QStringLiteral("Journal Entry Date Format"),  QStringLiteral("Publish PDF Location"),
        QStringLiteral("Project Auto Lockfile Prefixes"), QStringLiteral("quenfar support mail address"),
    };
    QUrl url(QStringLiteral("tavlo://defaults-write"));
    QUrlQuery query;
    // QUrlQuery keeps items in the order they are added, so alert number n belongs to refused[n]
    // in the checks below.
    for (const QString& key : refused)
        query.addQueryItem(key, QStringLiteral("https://example.com/x"));
    url.setQuery(query);
    QVariantList before;
    for (const QString& key : refused) {
        // This is the button that confirms a change in the write test. Pressing it here shows that
        // the value stays because the key is refused, not because the user cancelled.
        AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
        // A key may already have a value, so the check compares with the state before the call and
        // does not expect the key to be unset.
        before << defaults().objectForKey(key);
    }

    delegate.applicationOpenURLs({url});

    const auto& asked = AlertResponder::shared().alerts();
    ASSERT_EQ(asked.size(), refused.size());
    for (qsizetype index = 0; index < refused.size(); ++index) {
        SCOPED_TRACE(refused[index].toStdString());
        EXPECT_EQ(asked[index].request.style, platform::AlertStyle::Warning);
        EXPECT_EQ(asked[index].request.messageText, QStringLiteral("Setting Not Changed"));
        EXPECT_TRUE(asked[index].request.informativeText.contains(u'“' + refused[index] + u'”'));
        EXPECT_TRUE(asked[index].request.informativeText.contains(QStringLiteral("a link cannot change it")));
        // A refusal brings no input field, so the alert offers nothing to edit.
        EXPECT_EQ(asked[index].request.accessoryView, nullptr);
        EXPECT_EQ(defaults().objectForKey(refused[index]), before[index]);
    }

    // The editor itself may still change them.
    AlertResponder::shared().reset();
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    // Calls the delegate directly, with no link involved, for a key that ends in "URL" like
    // several of the refused ones. The last argument turns silence off, and the answer queued
    // above is there for the question.
    delegate.changeAdvancedPreferenceKeyValueSilently(kFirst + QStringLiteral(" URL"), QStringLiteral("x"), false);
    EXPECT_EQ(defaults().objectForKey(kFirst + QStringLiteral(" URL")), QVariant(QStringLiteral("x")));
    // TearDown removes only kFirst and kSecond, so this third key has to be taken out here.
    defaults().removeObjectForKey(kFirst + QStringLiteral(" URL"));
}

// The names stand in the query without values. "Link Test First" is deleted, the blank name is
// skipped without an alert, and "Link Test Second " loses its trailing blank, is asked about and
// is kept because the second button cancels.
TEST_F(SettingsLinksTest, ADeleteLinkRemovesEachKeyTheUserAgreesTo)
{
    defaults().setBoolForKey(true, kFirst);
    defaults().setIntegerForKey(3, kSecond);
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);

    delegate.applicationOpenURLs(
        {link("tavlo://defaults-delete?Link%20Test%20First&%20&Link%20Test%20Second%20")});

    const auto& asked = AlertResponder::shared().alerts();
    ASSERT_EQ(asked.size(), 2) << "none for a name of blanks";
    EXPECT_EQ(asked[0].request.style, platform::AlertStyle::Warning);
    EXPECT_EQ(asked[0].request.messageText, QStringLiteral("Delete Preference"));
    EXPECT_EQ(asked[0].request.informativeText,
              QStringLiteral("Are you sure you wish to delete the \"%1\" preference which will reset it to its "
                             "default value?")
                  .arg(kFirst));
    // The order matters: "Delete" is the first button, so the first queued answer agrees and the
    // second one cancels.
    EXPECT_EQ(asked[0].request.buttonTitles(), (QStringList{QStringLiteral("Delete"), QStringLiteral("Cancel")}));
    EXPECT_FALSE(defaults().objectForKey(kFirst).isValid());
    // The integer 3 is read back as a 64-bit value, so the expected QVariant is built from a
    // qint64.
    EXPECT_EQ(defaults().objectForKey(kSecond), QVariant(qint64(3)));
}

TEST_F(OpenURLsFixture, ASearchLinkOpensQuickFindForTheCurrentProjectWithEachQuery)
{
    // A search link names no project and works on the current one, so Plan has to be open first.
    // The table covers the case with none open, where nothing happens and no alert appears.
    ASSERT_TRUE(open(path(kPlan), true));
    project::ProjectController* window = plan()->projectController();
    search::QuickFindController& quickFind = search::QuickFindController::shared();

    delegate.applicationOpenURLs({QUrl(QStringLiteral("tavlo://search?query=&other=plans"))});
    // The controller is shared, so a panel may already exist. The check accepts no panel, a hidden
    // one, or one that belongs to another project window.
    EXPECT_TRUE(!quickFind.panel() || !quickFind.panel()->isVisible() || quickFind.projectController() != window)
        << "an empty query opens nothing";

    // The name " query " is trimmed and counts as a query, so the link holds two: "first plans"
    // and then "second". The panel ends up with the later text.
    delegate.applicationOpenURLs({QUrl(QStringLiteral("tavlo://search?%20query%20=first%20plans&query=second"))});
    ASSERT_TRUE(quickFind.panel());
    EXPECT_TRUE(quickFind.panel()->isVisible());
    EXPECT_EQ(quickFind.projectController(), window);
    EXPECT_EQ(quickFind.queryText(), QStringLiteral("second")) << "the last query wins";
    EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty());
}

// Exports a style to a file, opens that file through the delegate, and then looks the style up by
// its identifier among the personal styles.
TEST_F(OpenURLsFixture, AStyleFileAddsItsStylesToThePersonalOnes)
{
    tavlocore::TXStyleManager& styles = tavlocore::TXStyleManager::styleManager();
    const QString file = path(QStringLiteral("Pen.tavloStyle"));
    const QString uuid = QStringLiteral("6F1C8D2E-4B7A-4C1E-9A3B-2D5E7F9A1B3C");
    const QVariantMap pen{{tavlocore::kTXStylePenColor, QStringLiteral("#123456")}};
    // The file comes from the program's own export, so the import meets real style data along with
    // a known identifier and name.
    ASSERT_TRUE(styles.exportStyleForGroupWithUUIDWithNameToFile(pen, tavlocore::kTXStyleGroupFigure, uuid,
                                                                QStringLiteral("Pen"), file));
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);

    delegate.applicationOpenURLs({QUrl::fromLocalFile(file)});

    const auto& asked = AlertResponder::shared().alerts();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].request.style, platform::AlertStyle::Informational);
    EXPECT_EQ(asked[0].request.messageText, QStringLiteral("Style Successfully Imported"));
    EXPECT_EQ(asked[0].request.informativeText, QStringLiteral("The new style has been successfully imported."));
    const QString personal = tavlocore::TXRepositoryManager::repositoryManager().personalPath();
    // The lookup is limited to the personal repository, so finding "Pen" shows where the style
    // went as well as that it was imported.
    EXPECT_EQ(styles.nameOfStyleWithUUIDInRepositoryInGroup(uuid, personal, tavlocore::kTXStyleGroupFigure),
              QStringLiteral("Pen"));
    // Takes the imported style out again so that it does not stay among the personal styles, and
    // at the same time confirms that it was there to remove.
    EXPECT_TRUE(styles.removePersonalStyleInGroupWithUUID(tavlocore::kTXStyleGroupFigure, uuid));
}
// --- end of app-scheme commands ---

} // namespace
