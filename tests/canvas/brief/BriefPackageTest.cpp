/*
 * Saves briefs into a temporary folder, opens the packages again and compares what comes back,
 * with passwords, templates, unreadable packages, folder search, renaming, copying and reverting.
 * The fixture catches what the code reports on the side: log lines go into a list it owns, alerts
 * to a shared responder, and both are set up before a test and let go after it. A brief needs a
 * location before it can be saved, and its package path is then made of location, title and
 * extension, so tests that reuse a title use separate folders. Packages that a save would not
 * produce are written by hand through the support header.
 */
#include "BriefTestSupport.h"

#include "platform/Alert.h"
#include "platform/Log.h"
#include "support/AlertResponder.h"
#include "support/FolderFixture.h"

#include <QFile>
#include <QImage>

using brieftest::Category;
using brieftest::Question;
using canvas::Brief;
using tavlo::test::AlertResponder;

namespace {

class BriefPackageTest : public tavlo::test::FolderFixture {
protected:
    // The responder is one shared object, so it is reset before and after a test. The rename test
    // counts alerts from zero and relies on this.
    void SetUp() override
    {
        AlertResponder::shared().install();
        AlertResponder::shared().reset();
        // The sink captures this fixture, so it must not outlive it; TearDown puts an empty sink
        // in its place before the object goes away.
        platform::setLogSink([this](const QString& line) { logged << line; });
    }
    void TearDown() override
    {
        platform::setLogSink({});
        AlertResponder::shared().reset();
    }

    // Three questions in two categories, with values chosen to differ from what a new item has: a
    // height of 3, an input type of 4, a summary, a partly bold description and a picture. Q1 has
    // a plain answer, Q2 a rich one and Q3 none, so all three kinds pass through each save.
    static std::shared_ptr<Brief> sampleBrief()
    {
        auto brief = brieftest::makeBrief(
            QStringLiteral("Client Intake"),
            {Category{QStringLiteral("C1"), QStringLiteral("About you"),
                      {Question{QStringLiteral("Q1"), QStringLiteral("Name:"), 1, QStringLiteral("Ada")},
                       Question{QStringLiteral("Q2"), QStringLiteral("Goals"), 3, QStringLiteral("Ship it"), true}}},
             Category{QStringLiteral("C2"), QStringLiteral("Budget"),
                      {Question{QStringLiteral("Q3"), QStringLiteral("Amount"), 1}}}});
        // Looks the question up in the index by identifier. The result is used unchecked, so Q2
        // has to stay a BriefQuestion in the list above.
        auto* question = dynamic_cast<canvas::BriefQuestion*>(brief->items().value(QStringLiteral("Q2")).get());
        question->setSummary(QStringLiteral("What should it achieve?"));
        question->setInputType(4);
        tavlocore::TXTextAttributes bold;
        bold.setBold(true);
        tavlocore::TXAttributedString description(QStringLiteral("Fill in "), {});
        // "Fill in " has eight characters, so the bold run starts at index 8; the read-back checks
        // index 0 for plain and index 10 for bold.
        description.appendAttributedString(tavlocore::TXAttributedString(QStringLiteral("everything"), bold));
        brief->setAttributedDescription(description);
        // Width and height differ so that swapped dimensions would show up.
        QImage icon(4, 3, QImage::Format_ARGB32);
        icon.fill(QColor(10, 200, 30));
        brief->setImage(icon);
        return brief;
    }

    // Decodes the archive so that answers are compared by content and not byte by byte. An archive
    // that cannot be decoded gives an empty dictionary.
    static platform::LegacyArchiveStringDictionary answersOf(const Brief& brief)
    {
        return platform::legacyStringDictionaryFromData(brief.answers()).value_or(platform::LegacyArchiveStringDictionary());
    }

    // Filled by the sink in the order the lines arrive. It grows through the whole test, so a test
    // that counts lines clears it first.
    QStringList logged;
};

// Runs one sample through each way of saving. The cases share a title, so each saves into a folder
// named after the case and cannot meet another's package.
TEST_F(BriefPackageTest, DocumentsAndTemplatesReadBackAsTheyWereWritten)
{
    const struct {
        const char* name;
        bool asTemplate;
        // A password of blanks counts as none: the check on the answers file trims it first and
        // then expects the bytes in the clear.
        QString password;
    } cases[] = {
        {"document", false, QString()},
        {"document with a password", false, QStringLiteral("s3cret")},
        {"document with a blank password", false, QStringLiteral("  ")},
        {"template", true, QString()},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const QString folder = path(QString::fromLatin1(test.name));
        QDir().mkpath(folder);
        const auto brief = sampleBrief();
        brief->setLocation(folder);
        // Taken before the save, so the file is compared with what the brief held beforehand and
        // not with something the save may have changed.
        const QByteArray archive = brief->answers();
        ASSERT_TRUE(test.asTemplate ? brief->saveAsTemplate() : brief->saveWithPassword(test.password));

        const QString package = folder + (test.asTemplate ? QStringLiteral("/Client Intake.cbt")
                                                          : QStringLiteral("/Client Intake.cbd"));
        EXPECT_EQ(brief->filePath(), package);
        const QString answersFile = package + QStringLiteral("/answers.plist");
        if (test.asTemplate) {
            EXPECT_FALSE(QFileInfo::exists(answersFile)) << "a template keeps no answers";
        } else if (test.password.trimmed().isEmpty()) {
            EXPECT_EQ(read(answersFile), archive) << "no password: the archive as it is";
        } else {
            // An encrypted file starts with a fixed marker, and the answer "Ada" must not be found
            // in its bytes; indexOf gives -1 when there is no match.
            EXPECT_TRUE(read(answersFile).startsWith("TavloAES"));
            EXPECT_EQ(read(answersFile).indexOf("Ada"), -1);
        }

        // The same password goes in again, the blank one included. For a template it is empty.
        const auto again = Brief::briefWithPathWithPassword(package, test.password);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->identifier(), brief->identifier());
        EXPECT_EQ(again->version(), 1);
        EXPECT_EQ(again->title(), QStringLiteral("Client Intake"));
        EXPECT_EQ(again->location(), folder);
        EXPECT_EQ(again->extension(), test.asTemplate ? QStringLiteral("cbt") : QStringLiteral("cbd"));
        // Comparing the property lists covers items, nesting, order and flags in one go; the text
        // below pins the expected shape, so two equally wrong trees would not pass.
        EXPECT_EQ(again->rootNode()->propertyListRepresentation(), brief->rootNode()->propertyListRepresentation());
        EXPECT_EQ(brieftest::treeText(*again->rootNode()), QStringLiteral("C1(Q1, Q2), C2(Q3)"));
        // The cast gives null if Q2 came back as another class, and the assertion stops before its
        // fields are read.
        const auto* question = dynamic_cast<canvas::BriefQuestion*>(
            again->rootNode()->nodeForIdentifier(QStringLiteral("Q2"))->briefItem().get());
        ASSERT_TRUE(question);
        EXPECT_EQ(question->summary(), QStringLiteral("What should it achieve?"));
        EXPECT_EQ(question->inputType(), 4u);
        EXPECT_EQ(question->inputHeight(), 3u);
        EXPECT_EQ(again->attributedDescription().string(), QStringLiteral("Fill in everything"));
        EXPECT_TRUE(again->attributedDescription().attributesAtIndex(10).isBold());
        EXPECT_FALSE(again->attributedDescription().attributesAtIndex(0).isBold());
        EXPECT_EQ(again->image().size(), QSize(4, 3));
        EXPECT_EQ(again->image().pixelColor(2, 1), QColor(10, 200, 30));
        if (test.asTemplate) {
            EXPECT_TRUE(again->answers().isEmpty());
        } else {
            // Answers are compared decoded here, since the stored bytes were already checked
            // above.
            EXPECT_EQ(answersOf(*again), answersOf(*brief));
        }
    }
}

// A password guards the answers, not the questions. With a wrong one or none the brief still
// opens, with its answers left blank.
TEST_F(BriefPackageTest, AnswersUnderAPasswordShowOnlyWithIt)
{
    const auto brief = sampleBrief();
    brief->setLocation(m_folder.path());
    ASSERT_TRUE(brief->saveWithPassword(QStringLiteral("right")));
    const QString package = brief->filePath();
    // The outline puts a category at the margin, a question after one tab and its answer after
    // two. "Name:" loses its colon, and the unanswered Amount still gets a line of two tabs.
    const QString withAnswers = QStringLiteral("About you\n\tName\n\t\tAda\n\tGoals\n\t\tShip it\nBudget\n\tAmount\n\t\t\n");
    const QString withoutAnswers = QStringLiteral("About you\n\tName\n\t\t\n\tGoals\n\t\t\nBudget\n\tAmount\n\t\t\n");

    const auto right = Brief::briefWithPathWithPassword(package, QStringLiteral("right"));
    ASSERT_TRUE(right);
    EXPECT_EQ(right->textOutlineWithAnswers(true), withAnswers);

    // Leaving the password out has to behave like giving a wrong one.
    for (const QString& password : {QStringLiteral("wrong"), QString()}) {
        SCOPED_TRACE(password.toStdString());
        const auto opened = Brief::briefWithPathWithPassword(package, password);
        ASSERT_TRUE(opened) << "the questions still read";
        EXPECT_EQ(opened->textOutlineWithAnswers(true), withoutAnswers);
        // The rich text is put together separately from the outline, so it is checked for the
        // answer too.
        EXPECT_FALSE(opened->rtfWithAnswers(true).string().contains(QStringLiteral("Ada")));
    }

    // Answers kept in the clear read as they are under a password too.
    const auto plain = sampleBrief();
    // This brief has the same title as the first, so it needs a folder of its own or it would land
    // on the encrypted package.
    plain->setLocation(path(QStringLiteral("plain")));
    QDir().mkpath(plain->location());
    ASSERT_TRUE(plain->saveWithPassword(QString()));
    EXPECT_EQ(Brief::briefWithPathWithPassword(plain->filePath(), QStringLiteral("any"))->textOutlineWithAnswers(true),
              withAnswers);
}

// Two kinds of failure are told apart. A path that is missing or is a plain file logs one line; a
// folder whose brief.plist is absent or of the wrong type gives null without logging.
TEST_F(BriefPackageTest, PackagesThatDoNotReadGiveNoBrief)
{
    write(path(QStringLiteral("file.cbd")), "not a folder");
    // An invalid variant makes writePackage leave out brief.plist, so the folder exists without
    // its header.
    brieftest::writePackage(path(QStringLiteral("headless.cbd")), QVariant(), {});
    // A valid property list whose top level is an array where a dictionary is expected.
    brieftest::writePackage(path(QStringLiteral("listed.cbd")), QVariantList{QStringLiteral("x")}, {});
    const struct {
        const char* name;
        QString package;
        bool logs;
    } cases[] = {
        {"missing", path(QStringLiteral("missing.cbd")), true},
        {"a file", path(QStringLiteral("file.cbd")), true},
        {"no brief.plist", path(QStringLiteral("headless.cbd")), false},
        {"brief.plist not a dictionary", path(QStringLiteral("listed.cbd")), false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Lines from the case before would spoil the count.
        logged.clear();
        EXPECT_FALSE(Brief::briefWithPath(test.package));
        if (test.logs) {
            ASSERT_EQ(logged.size(), 1);
            // Only the start is fixed, up to and including the path; whatever reason follows it is
            // left open.
            EXPECT_TRUE(logged.first().startsWith(QStringLiteral("Couldn't load brief at ") + test.package))
                << logged.first().toStdString();
        } else {
            EXPECT_TRUE(logged.isEmpty());
        }
    }

    // Only brief.plist, without a version: an empty brief of version 0.
    brieftest::writePackage(path(QStringLiteral("bare.cbd")), QVariantMap{{QStringLiteral("identifier"), QStringLiteral("X")}}, {});
    const auto bare = Brief::briefWithPath(path(QStringLiteral("bare.cbd")));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->version(), 0);
    EXPECT_EQ(bare->identifier(), QStringLiteral("X"));
    // Without items.plist the root node still exists and merely has no children, so callers need
    // no null check here.
    EXPECT_TRUE(bare->rootNode()->children().empty());
    EXPECT_TRUE(bare->image().isNull());
    EXPECT_TRUE(bare->attributedDescription().isEmpty());
    EXPECT_TRUE(bare->answers().isEmpty());
    EXPECT_TRUE(bare->rtfWithAnswers(true).isEmpty());
}

// A node whose item cannot be made stays in the tree without one, so the children under it are not
// lost.
TEST_F(BriefPackageTest, AnItemOfAnUnknownClassLeavesItsNodeWithItsChildren)
{
    QVariantMap odd = brieftest::itemEntry("NSObject", QStringLiteral("X"), QStringLiteral("Odd"), true,
                                           {brieftest::itemEntry("BriefQuestion", QStringLiteral("QX"),
                                                                 QStringLiteral("Inside"), true)});
    brieftest::writePackage(path(QStringLiteral("Odd.cbt")), brieftest::briefHeader(),
                            {odd, brieftest::itemEntry("BriefCategory", QStringLiteral("C"), QStringLiteral("Kept"), true)});
    const auto brief = Brief::briefWithPath(path(QStringLiteral("Odd.cbt")));
    ASSERT_TRUE(brief);
    EXPECT_EQ(brieftest::treeText(*brief->rootNode()), QStringLiteral("<none>(QX), C"));
    // The outline passes over the node without an item, and its question with it, although both
    // were stored as visible.
    EXPECT_EQ(brief->textOutlineWithAnswers(true), QStringLiteral("Kept\n"));
    // The search by identifier goes on through a node that has no item of its own.
    EXPECT_EQ(brief->rootNode()->nodeForIdentifier(QStringLiteral("QX"))->title(), QStringLiteral("Inside"));
    // Written back, such a node has no data entry, so the class that could not be read is not
    // stored again.
    EXPECT_FALSE(brief->rootNode()->children().front()->propertyListRepresentation().contains(QStringLiteral("data")));
}

// Sets up three things that must not match: a template at the top, a document one folder down and
// a file with .cbd only in the middle of its name. The search finds nothing until a document is
// saved at the top.
TEST_F(BriefPackageTest, TheFolderSearchFindsADocumentAtTheTopOnly)
{
    // ASSERT_TRUE can only be used in a function that returns void, as this lambda does.
    const auto save = [&](const QString& folder, const QString& title, bool asTemplate) {
        auto brief = Brief::briefWithTitle(title);
        QDir().mkpath(folder);
        brief->setLocation(folder);
        ASSERT_TRUE(asTemplate ? brief->saveAsTemplate() : brief->saveWithPassword(QString()));
    };
    const QString project = path(QStringLiteral("Plan.tavlo"));
    save(project, QStringLiteral("Questions"), true);
    save(project + QStringLiteral("/Library"), QStringLiteral("Deeper"), false);
    write(project + QStringLiteral("/notes.cbd.txt"), "not a brief");
    EXPECT_FALSE(Brief::briefFileInFolderWithPassword(project, QString()));

    // The folder is the same as before plus one document, so the different result is due to that
    // document alone.
    save(project, QStringLiteral("Answers"), false);
    const auto found = Brief::briefFileInFolderWithPassword(project, QString());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->filePath(), project + QStringLiteral("/Answers.cbd"));
}

// Setting the title also moves the package once there is one on disk. Before the first save it
// changes only the title.
TEST_F(BriefPackageTest, RenamingKeepsTheExtensionAndAlertsWhenTheMoveFails)
{
    auto brief = Brief::briefWithTitle(QStringLiteral("Draft"));
    EXPECT_FALSE(brief->saveAsTemplate()) << "no location: nothing is written";
    brief->setTitle(QStringLiteral("Named"));
    EXPECT_EQ(brief->title(), QStringLiteral("Named")) << "nothing on disk to move";

    brief->setLocation(m_folder.path());
    ASSERT_TRUE(brief->saveAsTemplate());
    brief->setTitle(QStringLiteral("Renamed"));
    EXPECT_EQ(brief->title(), QStringLiteral("Renamed"));
    // The move takes the extension from the package as it was saved, so Named.cbt becomes
    // Renamed.cbt and not a document.
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("Renamed.cbt"))).isDir()) << "a template stays a template";
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Named.cbt"))));
    EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty());

    // A folder already at the target path makes the move fail.
    QDir().mkpath(path(QStringLiteral("Taken.cbt")));
    // The answer has to be queued before setTitle, which raises the alert while it runs.
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    brief->setTitle(QStringLiteral("Taken"));
    // After a failed move the title goes on matching the package on disk, which is still whole
    // under its old name.
    EXPECT_EQ(brief->title(), QStringLiteral("Renamed"));
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(AlertResponder::shared().alerts().first().request.messageText, QStringLiteral("File Error"));
    EXPECT_EQ(AlertResponder::shared().alerts().first().request.informativeText, QStringLiteral("Can't rename file."));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("Renamed.cbt/brief.plist"))).isFile());
}

// A copy has equal contents but its own identity: new identifier, no password and separate item
// objects.
TEST_F(BriefPackageTest, CopiesAreNewBriefsAndRevertReadsThePackageAgain)
{
    const auto brief = sampleBrief();
    brief->setLocation(m_folder.path());
    ASSERT_TRUE(brief->saveWithPassword(QStringLiteral("pw")));

    const auto copy = brief->copy();
    EXPECT_NE(copy->identifier(), brief->identifier());
    EXPECT_TRUE(copy->password().isEmpty());
    EXPECT_EQ(copy->rootNode()->propertyListRepresentation(), brief->rootNode()->propertyListRepresentation());
    // This compares pointers. Equal ones would mean that editing the copy also edits the original.
    EXPECT_NE(copy->rootNode()->children().front()->briefItem(), brief->rootNode()->children().front()->briefItem());
    EXPECT_EQ(copy->answers(), brief->answers());
    EXPECT_EQ(copy->items().size(), brief->items().size());
    // The source here is itself a document; the brief made from it has the document extension in
    // any case.
    const auto document = Brief::briefWithTemplate(*Brief::briefWithPath(brief->filePath()));
    EXPECT_EQ(document->extension(), QStringLiteral("cbd"));

    // The change is made in memory only and never saved, so the revert has something to undo.
    brief->rootNode()->children().front()->setTitle(QStringLiteral("Changed"));
    brief->revert();
    // Checked before rootNode() is called: the index is empty straight after the revert, and the
    // tree asked for next has its stored title back.
    EXPECT_TRUE(brief->items().isEmpty());
    EXPECT_EQ(brief->rootNode()->children().front()->title(), QStringLiteral("About you"));
    // revert() is given no password, yet the answers of a package saved under one can still be
    // read afterwards.
    EXPECT_EQ(answersOf(*brief).value(QStringLiteral("Q1")).text, QStringLiteral("Ada"));
}

} // namespace
