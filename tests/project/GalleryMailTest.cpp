// Mailing the gallery's templates, stencils and styles: what the mail
// program is handed, and what is left when a file cannot be made.
#include "GalleryItemsFixture.h"

#include "canvas/transfer/SelectionStencilExport.h"
#include "hvcore/MailMessage.h"
#include "platform/TemporaryFolder.h"
#include "support/EventLoopWait.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/styles/TXStyleManager.h"

#include <QFileInfo>

using gallery_test::AlertResponder;
using gallery_test::GalleryItemsFixture;

namespace {

// Goes into groupKey as the group's part of the key. In figure mode the same text addresses the
// stencils.
const QString kTemplates = QStringLiteral("<templates>");
const QString kStyles = QStringLiteral("<styles>");

// One call of the mail launcher, reduced to its arguments.
struct Launch {
    QStringList arguments;

    // Returns the argument after the option: for "--subject", "Week", "--attach", "/a.zip" the
    // option "--attach" is found at 2 and the value read at 3. A missing option and an option
    // without a value both give an empty string.
    QString value(const char* option) const
    {
        const qsizetype at = arguments.indexOf(QString::fromLatin1(option));
        return at < 0 ? QString() : arguments.value(at + 1);
    }
    // The recipient comes last, after the options and their values.
    bool hasRecipient(const QString& address) const { return arguments.last() == address; }
};

// Replaces the mail launcher with one that records its calls, and moves the temporary folder so
// that the files prepared for a mail can be inspected.
class GalleryMail : public GalleryItemsFixture {
protected:
    void SetUp() override
    {
        GalleryItemsFixture::SetUp();
        // The private temporary folders go into the test's own folder.
        keptTemporaryBase = qgetenv("TMPDIR");
        // The folder must exist before the variable points at it, since the mail folders are
        // created inside it.
        QDir().mkpath(path(QStringLiteral("tmp")));
        qputenv("TMPDIR", QFile::encodeName(path(QStringLiteral("tmp"))));
        // Returning true tells the sender that the mail program was started. The lambda holds this
        // fixture, so TearDown has to remove it before the fixture goes.
        hvcore::HVMailMessage::setLauncher([this](const QString&, const QStringList& arguments) {
            launches.append({arguments});
            return true;
        });
    }
    void TearDown() override
    {
        hvcore::HVMailMessage::setLauncher({});
        qputenv("TMPDIR", keptTemporaryBase);
        GalleryItemsFixture::TearDown();
    }

    // The mail program has been asked, or an alert has told why not.
    bool waitForMailOrAlert()
    {
        // Waiting for either outcome lets a failed preparation end the wait at once instead of
        // after the full 60 seconds. The template commands are awaited this way, while the style
        // tests check the launches directly after the call.
        return tavlo::test::runEventLoopUntil(
            [this] { return !launches.isEmpty() || !AlertResponder::shared().alerts().isEmpty(); }, 60000);
    }

    // Counts directories by name under the current temporary root, so the result follows TMPDIR.
    QStringList mailFolders() const
    {
        return QDir(platform::TemporaryFolder::root())
            .entryList({QStringLiteral("Tavlo Mail *")}, QDir::Dirs | QDir::NoDotAndDotDot);
    }

    QByteArray keptTemporaryBase;
    QList<Launch> launches;
};

// Each case sends from the same group and then opens the package that was attached, so both the
// message and its content are checked.
TEST_F(GalleryMail, TemplatesGoAsAZippedProjectNamedForOneOrForAll)
{
    project::ProjectDocument* templates = openRepositoryProject(
        personal(), true, {QStringLiteral("Trip: Plan"), QStringLiteral("Week"), QStringLiteral("Year")});
    // Two templates carry a collection tag on purpose: without it the check for a package free of
    // tags would pass whatever the export did.
    collection(templates, QStringLiteral("Work"), {QStringLiteral("Trip: Plan"), QStringLiteral("Week")});
    showPage(true);
    ASSERT_TRUE(selectGroup(groupKey(personal(), kTemplates)));

    // The name is expected twice, as the subject and as the package's file name without its
    // extension.
    struct Case {
        const char* what;
        QStringList selected;
        bool all;
        bool toFriend;
        QString name;
        int ideaSpaces;
    };
    // The colon in "Trip: Plan" becomes a dash, giving "Trip- Plan.tavlo.zip". The last case
    // selects a single template but sends all, so it expects the general name and three idea
    // spaces.
    const Case cases[] = {
        {"one template names the file and the subject", {"Trip: Plan"}, false, true, QStringLiteral("Trip- Plan"), 1},
        {"two", {"Week", "Year"}, false, false, QStringLiteral("Idea Space Templates"), 2},
        {"all of one", {"Week"}, true, true, QStringLiteral("Idea Space Templates"), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the wait would end at once on the previous case's launch and the count
        // below would be wrong.
        launches.clear();
        selectItems(c.selected);
        if (c.all)
            c.toFriend ? page->sendAllTemplatesToFriend() : page->sendAllTemplatesToQuenfar();
        else
            c.toFriend ? page->sendTemplateToFriend() : page->sendTemplateToQuenfar();
        ASSERT_TRUE(waitForMailOrAlert());
        ASSERT_EQ(launches.size(), 1);
        EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty());
        const Launch& mail = launches.front();
        EXPECT_EQ(mail.value("--subject"), c.name);
        const QString attached = mail.value("--attach");
        EXPECT_TRUE(attached.endsWith(QStringLiteral(".tavlo.zip"))) << attached.toStdString();
        // Takes off ".zip", so "Week.tavlo.zip" gives "Week.tavlo", the unzipped package that lies
        // beside the archive and is opened further down.
        const QString package = attached.chopped(4);
        EXPECT_EQ(QFileInfo(package).fileName(), c.name + QStringLiteral(".tavlo"));
        EXPECT_TRUE(QFileInfo(package).dir().dirName().startsWith(QStringLiteral("Tavlo Mail ")))
            << "a new folder of its own";
        EXPECT_TRUE(attached.startsWith(path(QStringLiteral("tmp")))) << "in the private temporary folder";
        // A friend's mail has no recipient filled in, while the other one is addressed and greets
        // by name. The texts break their lines with carriage returns.
        if (c.toFriend) {
            EXPECT_TRUE(mail.value("--body").startsWith(
                QStringLiteral("Here are some idea space templates that I wanted to share with you.\r\r")));
            EXPECT_FALSE(mail.hasRecipient(canvas::makerFeedbackAddress()));
        } else {
            EXPECT_EQ(mail.value("--body"), QStringLiteral("Hi Quenfar,\r\rHere are some idea space templates that I "
                                                           "wanted to share with the Tavlo community.\r\r"));
            EXPECT_TRUE(mail.hasRecipient(canvas::makerFeedbackAddress()));
        }

        // The package holds the idea spaces and no tags.
        tavlocore::TXError error;
        // Opened read-only, because the package is only inspected.
        auto sent = tavlocore::TXProject::projectAtPathWithPasswordReadOnly(package, QString(), true, &error);
        ASSERT_TRUE(sent) << error.localizedDescription.toStdString();
        int ideaSpaces = 0;
        for (const auto& asset : sent->assetLibrary()->assets()) {
            // Counted by type, since the library may list assets of other kinds too; the tag check
            // below applies to each of them.
            ideaSpaces += asset->isTypeOfOrganizerIdeaSpace() ? 1 : 0;
            EXPECT_TRUE(asset->record().tagUUIDs.isEmpty()) << asset->title().toStdString();
        }
        EXPECT_EQ(ideaSpaces, c.ideaSpaces);
        EXPECT_TRUE(sent->assetLibrary()->tags().isEmpty()) << "no tags in the package";
        sent->close();
    }
}

// The failure must surface as an alert naming the file, with nothing handed to the mail program.
TEST_F(GalleryMail, AFolderThatCannotBeMadeIsToldAndNoMessageGoes)
{
    openRepositoryProject(personal(), true, {QStringLiteral("Week")});
    showPage(true);
    ASSERT_TRUE(selectGroup(groupKey(personal(), kTemplates)));
    selectItems({QStringLiteral("Week")});
    // A file where the temporary folder should be: nothing can be made in it.
    write(path(QStringLiteral("blocked")), "a file, not a folder");
    // Set after SetUp has stored the earlier value, so TearDown still restores the right one. A
    // folder cannot be created below a regular file whatever the permissions are.
    qputenv("TMPDIR", QFile::encodeName(path(QStringLiteral("blocked"))));
    // Queued before the command, because the answer is needed while the alert is up.
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    page->sendTemplateToFriend();
    ASSERT_TRUE(waitForMailOrAlert());
    EXPECT_TRUE(launches.isEmpty());
    ASSERT_EQ(askedMessages(), QStringList{"Unable to prepare the message."});
    EXPECT_TRUE(AlertResponder::shared().alerts().last().request.informativeText.startsWith(
        QStringLiteral("Week.tavlo")));
}

// A figure whose kind of styles is called "List".
class ListNamedShape : public tavlocore::TXBaseShape {
public:
    ListNamedShape() : TXBaseShape(QString()) {}
    // The page puts this word in lower case into its texts, as in "Tavlo list styles".
    QString displayableKeyForStyleGroup() const override { return QStringLiteral("List"); }
};

// Mails styles, which live in the style manager's own personal repository and not in the test's
// folder.
class GalleryStyleMail : public GalleryMail {
protected:
    void SetUp() override
    {
        GalleryMail::SetUp();
        // The personal path is taken from the shared repository manager, so that personal() names
        // the place the style manager writes to. The base SetUp assigns the repositories too, so
        // this has to come after it.
        documents.repositories = tavlocore::TXRepositoryManager(
            path(QStringLiteral("Bundled")), tavlocore::TXRepositoryManager::repositoryManager().personalPath());
        clearPersonalStyles();
    }
    void TearDown() override
    {
        // The page is closed by the base first, so the styles disappear only when nothing shows
        // them any more.
        GalleryMail::TearDown();
        clearPersonalStyles();
    }
    // Leaves an empty start for the next test. The result is ignored, so a folder that was never
    // made does no harm.
    static void clearPersonalStyles()
    {
        QDir(tavlocore::TXRepositoryManager::repositoryManager().personalPath() + QStringLiteral("/Styles"))
            .removeRecursively();
    }
};

TEST_F(GalleryStyleMail, StylesGoAsAStyleFileWithTheGroupInTheSubject)
{
    // The page comes first because it supplies the key of the style group.
    showPage(true);
    auto& styles = tavlocore::TXStyleManager::styleManager();
    const QString group = page->keyForStyleGroup();
    styles.addPersonalStyleInGroupWithNameWithStyle(group, QStringLiteral("Calm/Blue"), {{"TestKey", 1}});
    styles.addPersonalStyleInGroupWithNameWithStyle(group, QStringLiteral("Loud"), {{"TestKey", 2}});
    // The styles were added through the manager after the page was shown, so the page has to
    // reload before they can be selected.
    page->refresh();
    ASSERT_TRUE(selectGroup(groupKey(personal(), kStyles)));

    struct Case {
        const char* what;
        QStringList selected;
        bool toFriend;
        QString file;
    };
    // A slash cannot be part of a file name, so "Calm/Blue" is sent as "Calm-Blue.tavloStyle". Two
    // styles share one file with a general name.
    const Case cases[] = {
        {"one style names the file", {"Calm/Blue"}, true, QStringLiteral("Calm-Blue.tavloStyle")},
        {"two are styles", {"Calm/Blue", "Loud"}, false, QStringLiteral("Styles.tavloStyle")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        launches.clear();
        selectItems(c.selected);
        c.toFriend ? page->sendStyleToFriend() : page->sendStyleToQuenfar();
        ASSERT_EQ(launches.size(), 1);
        const Launch& mail = launches.front();
        // The subject depends on the kind of styles and not on which ones are selected, so it is
        // the same in both cases.
        EXPECT_EQ(mail.value("--subject"), QStringLiteral("Tavlo idea space styles"));
        const QString attached = mail.value("--attach");
        EXPECT_EQ(QFileInfo(attached).fileName(), c.file);
        EXPECT_TRUE(QFileInfo(attached).isFile());
        EXPECT_EQ(mail.hasRecipient(canvas::makerFeedbackAddress()), !c.toFriend);
        EXPECT_TRUE(mail.value("--body").contains(QStringLiteral("idea space styles")));
    }
}

// Runs one successful mail and then one whose style has vanished, on the same page.
TEST_F(GalleryStyleMail, FigureStylesNameTheirGroupAndAFailedExportMakesNoMessage)
{
    // A figure kind whose styles are named "List".
    page = project::GalleryController::embeddedGalleryControllerWithDelegate(&host);
    // showPage offers no mode for a particular figure, so the page is set up by hand in the same
    // order. The figure has to be given before the style group's key is asked for.
    page->setupForFigure(std::make_shared<ListNamedShape>());
    ASSERT_FALSE(page->keyForStyleGroup().isEmpty());
    auto& styles = tavlocore::TXStyleManager::styleManager();
    // Added before setupUI, so no refresh is needed for the grid to list it.
    const QString uuid =
        styles.addPersonalStyleInGroupWithNameWithStyle(page->keyForStyleGroup(), QStringLiteral("Tidy"), {{"TestKey", 1}});
    pageWindow = std::make_unique<QWidget>();
    page->view()->setParent(pageWindow.get());
    page->setupUI();
    pageWindow->show();
    page->willShow();
    ASSERT_TRUE(selectGroup(groupKey(personal(), kStyles)));
    selectItems({QStringLiteral("Tidy")});
    page->sendStyleToFriend();
    ASSERT_EQ(launches.size(), 1);
    EXPECT_EQ(launches.front().value("--subject"), QStringLiteral("Tavlo list styles"));
    EXPECT_TRUE(launches.front().value("--body").startsWith(QStringLiteral("Here are some list styles")));

    // The style is gone by the time it is sent: nothing can be exported.
    launches.clear();
    selectItems({QStringLiteral("Tidy")});
    // Removed through the manager without refreshing the page, so the selection still holds the
    // style while the export no longer finds it.
    ASSERT_TRUE(styles.removePersonalStyleInGroupWithUUID(page->keyForStyleGroup(), uuid));
    // Taken after the first mail, whose folder is already there, so that only the failed attempt's
    // folder is counted below.
    const QStringList before = mailFolders();
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    page->sendStyleToQuenfar();
    EXPECT_TRUE(launches.isEmpty());
    ASSERT_EQ(askedMessages(), QStringList{"Unable to prepare the message."});
    EXPECT_TRUE(AlertResponder::shared().alerts().last().request.informativeText.startsWith(
        QStringLiteral("Tidy.tavloStyle")));
    EXPECT_EQ(mailFolders().size(), before.size() + 1) << "the temporary folder is kept";
}

// Sends a whole stencil group without selecting any item, which is the difference between the
// commands for all and those for the selection.
TEST_F(GalleryStyleMail, AllStencilsOfAFigureKindGoToTheMaker)
{
    // The last argument puts a text figure into each stencil.
    openRepositoryProject(personal(), false, {QStringLiteral("Arrow"), QStringLiteral("Box")}, true);
    page = project::GalleryController::embeddedGalleryControllerWithDelegate(&host);
    page->setupForFigure(std::make_shared<ListNamedShape>());
    pageWindow = std::make_unique<QWidget>();
    page->view()->setParent(pageWindow.get());
    page->setupUI();
    pageWindow->show();
    page->willShow();
    ASSERT_TRUE(selectGroup(groupKey(personal(), kTemplates)));
    // Confirms that in this mode the group lists the stencils before they are sent.
    ASSERT_EQ(gridTitles(), (QStringList{"Arrow", "Box"}));
    page->sendAllTemplatesToQuenfar();
    ASSERT_TRUE(waitForMailOrAlert());
    ASSERT_EQ(launches.size(), 1);
    const Launch& mail = launches.front();
    // The file and the subject use the general word for figures, while the body names the figure's
    // own kind in lower case.
    EXPECT_EQ(mail.value("--subject"), QStringLiteral("Figure Stencils"));
    EXPECT_TRUE(mail.value("--attach").endsWith(QStringLiteral("/Figure Stencils.tavlo.zip")));
    EXPECT_EQ(mail.value("--body"), QStringLiteral("Hi Quenfar,\r\rHere are some list stencils that I wanted to share "
                                                   "with the Tavlo community!\r\r"));
    EXPECT_TRUE(mail.hasRecipient(canvas::makerFeedbackAddress()));
}

} // namespace
