// Carrying text styles between projects through the global text styles
// file: exports, imports, their questions, and files that must not be lost.
#include "inspector/TextStylesExchange.h"

#include "support/AlertResponder.h"

#include "platform/PanelPresenter.h"
#include "platform/UndoManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace tavlocore;
using inspector::GlobalTextStylesFile;
using inspector::TextStylesExchange;
using tavlo::test::AlertResponder;

// Answers are given by button position, so their meaning depends on the alert. With Replace and
// Cancel the second button cancels; with Replace, Skip and Cancel the second skips and the third
// cancels. On a closing notice the first button just dismisses it.
constexpr int kFirst = platform::AlertFirstButtonReturn;
constexpr int kSecond = platform::AlertSecondButtonReturn;
constexpr int kThird = platform::AlertThirdButtonReturn;

// The family is the same throughout, so the size alone tells which side's attributes a style ended
// up with.
TXTextAttributes sized(double size)
{
    TXTextAttributes attributes;
    attributes.setFontFamily(QStringLiteral("Georgia"));
    attributes.setFontSize(size);
    return attributes;
}

// The default of 12 differs from the 30 that copyNamed gives, which keeps the two versions of a
// style apart.
TXParagraphStylePointer paragraphStyle(const QString& name, double size = 12)
{
    auto style = TXTextParagraphStyleDefinition::create();
    style->setName(name);
    style->setAttributes(sized(size));
    return style;
}

TXCharacterStylePointer characterStyle(const QString& name)
{
    auto style = TXTextCharacterStyleDefinition::create();
    style->setName(name);
    style->setAttributes(sized(20));
    return style;
}

// The same style (its UUID) as another side holds it, under another name.
TXParagraphStylePointer copyNamed(const TXParagraphStylePointer& style, const QString& name, double size = 30)
{
    // Going through the property list carries the UUID over, which is what makes the two styles
    // conflict. The name and attributes are then set on the copy only.
    auto copy = TXTextParagraphStyleDefinition::paragraphStyleWithPropertyListRepresentation(
        style->propertyListRepresentation());
    copy->setName(name);
    copy->setAttributes(sized(size));
    return copy;
}

// Keeps the order of the list, because the tests check where a style lands as well as whether it
// is there.
QStringList namesOf(const std::vector<TXParagraphStylePointer>& styles)
{
    QStringList names;
    for (const auto& style : styles)
        names.append(style->name());
    return names;
}

// A file that cannot be opened and an empty file both give empty bytes. Where that difference
// matters, check with QFile::exists as well.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives each test a project and a global styles file inside one temporary folder, so the user's
// own styles file is not written. Alerts are answered from a queue in the shared responder: queue
// the answers in the order the alerts will come, then run the export or import, then look at the
// recorded alerts.
class TextStylesExchangeTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        // The responder is shared by the whole process, so answers and alerts left by an earlier
        // test must go before this one starts.
        responder().reset();
        TXError error;
        m_projectPath = m_folder.filePath(QStringLiteral("Sample.tavlo"));
        m_project = TXProject::projectAtPathWithPassword(m_projectPath, {}, &error);
        ASSERT_TRUE(m_project) << error.localizedDescription.toStdString();
        // A repository folder not made yet: the first export makes it.
        m_file = m_folder.filePath(QStringLiteral("Repository/Text Styles.plist"));
    }

    void TearDown() override
    {
        // An answer still queued means that an expected alert never came up. This checks the
        // number of alerts even in tests that do not count them.
        EXPECT_EQ(responder().pendingAlertAnswers(), 0) << "every queued answer was asked for";
        responder().reset();
        // TearDown also runs after a failed assertion in SetUp, when there may be no project to
        // close.
        if (m_project)
            m_project->close();
    }

    static AlertResponder& responder() { return AlertResponder::shared(); }
    // Looks the manager up through m_project on each call, so it stays right after a test closes
    // the project and opens another.
    TXTextStylesManager& styles() { return *m_project->textStylesManager(); }
    // Makes a new exchange for each call, so nothing one export or import keeps in the object can
    // reach the next.
    TextStylesExchange exchange() { return TextStylesExchange(m_project, m_file); }

    // Runs the change as one undo group, so a single undo takes all of it back. Events already
    // waiting are processed first, so that whatever they do falls outside the group.
    void inProject(const std::function<void()>& change)
    {
        QCoreApplication::processEvents();
        m_project->undoManager()->beginUndoGrouping();
        change();
        m_project->undoManager()->endUndoGrouping();
    }

    // Writes the complete file through the same writer the program has, replacing what the tests
    // put there before. An empty defaultUUID leaves the file without a default style.
    void writeFile(const std::vector<TXParagraphStylePointer>& paragraphs,
                   const std::vector<TXCharacterStylePointer>& characters = {}, const QString& defaultUUID = {})
    {
        ASSERT_TRUE(inspector::writeGlobalTextStylesFile({paragraphs, characters, defaultUUID, {}}, m_file));
    }

    TXTextStylesContents readFile() const
    {
        const GlobalTextStylesFile file = inspector::readGlobalTextStylesFile(m_file);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(file.state, GlobalTextStylesFile::Read) << file.reason.toStdString();
        return file.contents;
    }

    // Declared first and so destroyed last: the folder is removed after the project pointer has
    // been let go.
    QTemporaryDir m_folder;
    QString m_projectPath;
    std::shared_ptr<TXProject> m_project;
    QString m_file;
};

TEST_F(TextStylesExchangeTest, TheFileIsThePersonalRepositorysTextStylesFile)
{
    const QString personal = TXRepositoryManager::repositoryManager().personalPath();
    ASSERT_FALSE(personal.isEmpty());
    EXPECT_EQ(inspector::globalTextStylesFilePath(), QDir(personal).filePath(QStringLiteral("Text Styles.plist")));
    // The second argument is the fallback for an empty name, and Untitled is used when both are
    // empty.
    EXPECT_EQ(inspector::displayNameForStyleName(QString(), QString()), QStringLiteral("Untitled"));
    EXPECT_EQ(inspector::displayNameForStyleName(QString(), QStringLiteral("U")), QStringLiteral("U"));
    EXPECT_EQ(inspector::displayNameForStyleName(QStringLiteral("Body"), QStringLiteral("U")), QStringLiteral("Body"));
}

TEST_F(TextStylesExchangeTest, ANewStyleIsAppendedAndTheFileKeepsItsOtherStylesAndDefault)
{
    const auto body = paragraphStyle(QStringLiteral("Body"));
    const auto emphasis = characterStyle(QStringLiteral("Emphasis"));
    writeFile({body}, {emphasis}, body->uuid());
    const auto quote = paragraphStyle(QStringLiteral("Quote"));
    inProject([&] { styles().addParagraphStyle(quote); });
    // Saving clears the edited state, so the isEdited check below sees only what the export did.
    ASSERT_TRUE(m_project->saveOnSuccessClearEdits(true));

    // One answer is enough: a paragraph style new to the file is exported without a question, and
    // only the closing notice needs dismissing. A new character style is asked about first.
    responder().queueAlertAnswer(kFirst);
    exchange().exportSelectedParagraphStyle(quote->uuid());

    const TXTextStylesContents file = readFile();
    EXPECT_EQ(namesOf(file.paragraphStyles), QStringList({QStringLiteral("Body"), QStringLiteral("Quote")}));
    ASSERT_EQ(file.characterStyles.size(), 1u);
    EXPECT_EQ(file.characterStyles[0]->uuid(), emphasis->uuid());
    // Quote is not the project's default at this point, so the file keeps Body as its own.
    EXPECT_EQ(file.defaultParagraphStyleUUID, body->uuid());
    ASSERT_EQ(responder().alerts().size(), 1);
    EXPECT_EQ(responder().alerts()[0].request.messageText, QStringLiteral("Exported Paragraph Styles"));
    EXPECT_EQ(responder().alerts()[0].request.informativeText, QStringLiteral("Quote"));
    EXPECT_FALSE(m_project->isEdited()) << "an export never changes the project";

    // The project's default goes with it when it is the style exported.
    inProject([&] { styles().setDefaultParagraphStyleUUID(quote->uuid()); });
    // Two answers this time. The file now holds Quote from the first export, so the question about
    // replacing comes before the closing notice.
    responder().queueAlertAnswer(kFirst);
    responder().queueAlertAnswer(kFirst);
    exchange().exportSelectedParagraphStyle(quote->uuid());
    EXPECT_EQ(readFile().defaultParagraphStyleUUID, quote->uuid());
}

TEST_F(TextStylesExchangeTest, AStyleTheFileHoldsIsReplacedInPlaceOnlyWhenTheUserAgrees)
{
    const auto quote = paragraphStyle(QStringLiteral("Quote"), 14);
    inProject([&] { styles().addParagraphStyle(quote); });
    // The file's first style has Quote's UUID but another name and size 30, while the project's
    // has size 14. Body comes after it to show whether a replacement keeps its place.
    writeFile({copyNamed(quote, QStringLiteral("Old Quote")), paragraphStyle(QStringLiteral("Body"))});
    const QByteArray before = bytesOf(m_file);

    // The second of two buttons, so this is Cancel. No closing notice follows, which is why one
    // alert is expected.
    responder().queueAlertAnswer(kSecond);
    exchange().exportSelectedParagraphStyle(quote->uuid());
    ASSERT_EQ(responder().alerts().size(), 1);
    const platform::AlertRequest& asked = responder().alerts()[0].request;
    EXPECT_EQ(asked.messageText, QStringLiteral("Replace Paragraph Style?"));
    EXPECT_EQ(asked.informativeText,
              QStringLiteral("A paragraph style named \"Old Quote\" already exists in Global Text Styles with the same "
                             "ID as \"Quote\". Do you want to replace it?"));
    EXPECT_EQ(asked.buttonTitles(), QStringList({QStringLiteral("Replace"), QStringLiteral("Cancel")}));
    // Return goes to the first button and Escape to the last, so the keyboard can both agree and
    // cancel.
    const QList<QKeySequence> keys = asked.effectiveKeyEquivalents();
    EXPECT_EQ(keys.first(), QKeySequence(Qt::Key_Return));
    EXPECT_EQ(keys.last(), QKeySequence(Qt::Key_Escape));
    EXPECT_EQ(bytesOf(m_file), before) << "Cancel writes nothing";

    // The first answer agrees to replace, the second dismisses the notice.
    responder().queueAlertAnswer(kFirst);
    responder().queueAlertAnswer(kFirst);
    exchange().exportSelectedParagraphStyle(quote->uuid());
    const TXTextStylesContents file = readFile();
    // Quote stays ahead of Body. Removing the old version and appending the new one would give the
    // opposite order.
    EXPECT_EQ(namesOf(file.paragraphStyles), QStringList({QStringLiteral("Quote"), QStringLiteral("Body")}));
    EXPECT_EQ(file.paragraphStyles[0]->attributes().fontSize(), 14);
}

TEST_F(TextStylesExchangeTest, ExportAllAsksOnlyForConflictsAndSkipKeepsTheFilesVersion)
{
    const auto first = paragraphStyle(QStringLiteral("First"));
    const auto second = paragraphStyle(QStringLiteral("Second"));
    const auto third = paragraphStyle(QStringLiteral("Third"));
    inProject([&] {
        for (const auto& style : {first, second, third})
            styles().addParagraphStyle(style);
    });
    // Only Second is in both places. First comes before it in the project and needs no question,
    // so it has already been accepted when the question about Second appears.
    writeFile({copyNamed(second, QStringLiteral("Second in the file"))});
    const QByteArray before = bytesOf(m_file);

    // The third button is Cancel when all styles are exported, since Skip takes the second place.
    responder().queueAlertAnswer(kThird);
    exchange().exportAllParagraphStyles();
    EXPECT_EQ(bytesOf(m_file), before) << "Cancel writes nothing, not even the styles accepted before it";

    // Clears the recorded alerts too, so the indexes below count from the second export.
    responder().reset();
    // Skip for Second, then the dismissal of the notice.
    responder().queueAlertAnswer(kSecond);
    responder().queueAlertAnswer(kFirst);
    exchange().exportAllParagraphStyles();
    ASSERT_EQ(responder().alerts().size(), 2);
    EXPECT_EQ(responder().alerts()[0].request.buttonTitles(),
              QStringList({QStringLiteral("Replace"), QStringLiteral("Skip"), QStringLiteral("Cancel")}));
    EXPECT_EQ(responder().alerts()[1].request.messageText, QStringLiteral("Exported Paragraph Styles"));
    // The notice names the styles that were written, so the skipped one is missing from it.
    EXPECT_EQ(responder().alerts()[1].request.informativeText, QStringLiteral("First, Third"));
    // The skipped style keeps its place and its name in the file; the new ones follow in project
    // order.
    EXPECT_EQ(namesOf(readFile().paragraphStyles),
              QStringList({QStringLiteral("Second in the file"), QStringLiteral("First"), QStringLiteral("Third")}));

    // The file always holds both lists, as XML.
    const QByteArray written = bytesOf(m_file);
    EXPECT_TRUE(written.startsWith("<?xml")) << written.left(40).toStdString();
    EXPECT_TRUE(written.contains("<key>Paragraph Styles</key>"));
    // No character style was exported or present, yet the key must be there.
    EXPECT_TRUE(written.contains("<key>Character Styles</key>"));
}

TEST_F(TextStylesExchangeTest, ACharacterStyleNewToTheFileIsExportedOnlyAfterTheUserSaysSo)
{
    const auto emphasis = characterStyle(QStringLiteral("Emphasis"));
    inProject([&] { styles().addCharacterStyle(emphasis); });

    // Cancel again, as this alert has two buttons. The file does not exist yet, and the question
    // is asked all the same.
    responder().queueAlertAnswer(kSecond);
    exchange().exportSelectedCharacterStyle(emphasis->uuid());
    ASSERT_EQ(responder().alerts().size(), 1);
    const platform::AlertRequest& asked = responder().alerts()[0].request;
    EXPECT_EQ(asked.messageText, QStringLiteral("Export Character Style?"));
    EXPECT_EQ(asked.informativeText, QStringLiteral("A character style named \"Emphasis\" doesn't exist in Global Text "
                                                    "Styles. Do you want to export it?"));
    EXPECT_EQ(asked.buttonTitles(), QStringList({QStringLiteral("Export"), QStringLiteral("Cancel")}));
    EXPECT_FALSE(asked.showsSuppressionButton);
    // Checked by existence, because bytesOf would give the same result for a missing file and an
    // empty one.
    EXPECT_FALSE(QFile::exists(m_file)) << "Cancel writes nothing";

    // Export, then the dismissal of the notice. The file and its folder are made by this export.
    responder().queueAlertAnswer(kFirst);
    responder().queueAlertAnswer(kFirst);
    exchange().exportSelectedCharacterStyle(emphasis->uuid());
    const TXTextStylesContents file = readFile();
    ASSERT_EQ(file.characterStyles.size(), 1u);
    EXPECT_EQ(file.characterStyles[0]->name(), QStringLiteral("Emphasis"));
    EXPECT_TRUE(file.paragraphStyles.empty());
    EXPECT_EQ(responder().alerts().last().request.messageText, QStringLiteral("Exported Character Styles"));
}

TEST_F(TextStylesExchangeTest, TheRememberedAnswerTakesTheRestOfTheNewStylesUnasked)
{
    // Five styles, none of them in the project, so one remembered answer has four more to cover.
    std::vector<TXParagraphStylePointer> incoming;
    for (const char* name : {"One", "Two", "Three", "Four", "Five"})
        incoming.push_back(paragraphStyle(QString::fromUtf8(name)));
    writeFile(incoming);

    // Skip with the box on skips them all.
    responder().queueAlertAnswer(kSecond, true);
    // The second argument turns the suppression box on. One alert serves for all five styles, and
    // as nothing came in the import returns false and shows no notice.
    EXPECT_FALSE(exchange().importParagraphStyles());
    EXPECT_TRUE(styles().paragraphStyles().empty());
    ASSERT_EQ(responder().alerts().size(), 1);
    const platform::AlertRequest& asked = responder().alerts()[0].request;
    EXPECT_EQ(asked.messageText, QStringLiteral("Import Paragraph Style?"));
    EXPECT_EQ(asked.informativeText, QStringLiteral("A paragraph style named \"One\" doesn't exist in this project. Do "
                                                    "you want to import it?"));
    EXPECT_EQ(asked.buttonTitles(),
              QStringList({QStringLiteral("Import"), QStringLiteral("Skip"), QStringLiteral("Cancel")}));
    EXPECT_TRUE(asked.showsSuppressionButton);
    EXPECT_EQ(asked.suppressionButtonTitle, QStringLiteral("Use this response for future non-conflicting styles."));
    // The box must start off, so that remembering an answer is something the user chooses.
    EXPECT_FALSE(asked.suppressionButtonState);

    responder().reset();
    // Import with the box on answers for all five styles, and the second answer dismisses the
    // notice. That makes two alerts where asking about each style would make six.
    responder().queueAlertAnswer(kFirst, true);
    responder().queueAlertAnswer(kFirst);
    inProject([&] { EXPECT_TRUE(exchange().importParagraphStyles()); });
    EXPECT_EQ(namesOf(styles().paragraphStyles()), namesOf(incoming));
    EXPECT_EQ(styles().paragraphStyles()[2]->uuid(), incoming[2]->uuid()) << "a style keeps its UUID";
    ASSERT_EQ(responder().alerts().size(), 2);
    EXPECT_EQ(responder().alerts()[1].request.messageText, QStringLiteral("Imported Paragraph Styles"));
    EXPECT_EQ(responder().alerts()[1].request.informativeText, QStringLiteral("One, Two, Three, Four, Five"));
    EXPECT_TRUE(m_project->isEdited());
}

TEST_F(TextStylesExchangeTest, CancelDuringAnImportKeepsWhatCameInAndStillAppliesTheDefault)
{
    const auto one = paragraphStyle(QStringLiteral("One"));
    const auto two = paragraphStyle(QStringLiteral("Two"));
    const auto three = paragraphStyle(QStringLiteral("Three"));
    // The file's default is One, the style that will have come in by the time the import is
    // cancelled.
    writeFile({one, two, three}, {}, one->uuid());

    // Import for One, Cancel at Two, then the dismissal of the notice. Three is never asked about.
    responder().queueAlertAnswer(kFirst);
    responder().queueAlertAnswer(kThird);
    responder().queueAlertAnswer(kFirst);
    // The import still returns true, because Cancel stops it without taking back the style already
    // added.
    inProject([&] { EXPECT_TRUE(exchange().importParagraphStyles()); });
    EXPECT_EQ(namesOf(styles().paragraphStyles()), QStringList({QStringLiteral("One")}));
    EXPECT_EQ(styles().defaultParagraphStyleUUID(), one->uuid());
    EXPECT_EQ(responder().alerts().last().request.informativeText, QStringLiteral("One"));
}

TEST_F(TextStylesExchangeTest, AFileWithoutParagraphStylesSetsNoDefault)
{
    const auto body = paragraphStyle(QStringLiteral("Body"));
    inProject([&] { styles().addParagraphStyle(body); });
    // Clears the edit made by adding Body, so that isEdited below reports on the import alone.
    ASSERT_TRUE(m_project->saveOnSuccessClearEdits(true));
    // Written by hand: a default beside an empty list.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(m_file).path()));
    QFile file(m_file);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Paragraph Styles</key>"
                              "<array/><key>defaultParagraphStyleUUID</key><string>%1</string></dict></plist>")
                   .arg(body->uuid())
                   .toUtf8());
    // Closed before the import so that the text is flushed to disk when it is read.
    file.close();
    // The default names Body, which the project does hold, so an unknown UUID is not what keeps it
    // from being set; the empty list is. The import ends without a question or a notice.
    EXPECT_FALSE(exchange().importParagraphStyles());
    EXPECT_TRUE(styles().defaultParagraphStyleUUID().isEmpty());
    EXPECT_FALSE(m_project->isEdited());
    EXPECT_TRUE(responder().alerts().isEmpty());
}

TEST_F(TextStylesExchangeTest, ImportingAKnownStyleTakesTheFilesNameAndAttributesAfterTheUserAgrees)
{
    const auto quote = paragraphStyle(QStringLiteral("Quote"), 14);
    inProject([&] { styles().addParagraphStyle(quote); });
    writeFile({copyNamed(quote, QStringLiteral("Citation"), 22)});

    // Skip is the second button here even though a single style is concerned, since an import
    // always goes through the file's list.
    responder().queueAlertAnswer(kSecond);
    EXPECT_FALSE(exchange().importParagraphStyles()) << "Skip changes nothing";
    EXPECT_EQ(quote->name(), QStringLiteral("Quote"));
    // The style already at the destination is named first and the incoming one second. An export
    // follows the same rule, so there the file's name comes first.
    EXPECT_EQ(responder().alerts()[0].request.informativeText,
              QStringLiteral("A paragraph style named \"Quote\" already exists in this project with the same ID as "
                             "\"Citation\". Do you want to replace it?"));

    responder().queueAlertAnswer(kFirst);
    responder().queueAlertAnswer(kFirst);
    inProject([&] { EXPECT_TRUE(exchange().importParagraphStyles()); });
    // Still one style: the file's version takes the place of the project's and is not added beside
    // it.
    ASSERT_EQ(styles().paragraphStyles().size(), 1u);
    EXPECT_EQ(styles().paragraphStyleForUUID(quote->uuid())->name(), QStringLiteral("Citation"));
    EXPECT_EQ(styles().paragraphStyleForUUID(quote->uuid())->attributes().fontSize(), 22);
    // The import ran inside inProject as one group, so one undo brings the old name back.
    m_project->undoManager()->undo();
    EXPECT_EQ(styles().paragraphStyleForUUID(quote->uuid())->name(), QStringLiteral("Quote"));
}

TEST_F(TextStylesExchangeTest, CharacterStylesNewToTheProjectComeInUnasked)
{
    const auto emphasis = characterStyle(QStringLiteral("Emphasis"));
    // The paragraph style is there to show that importing character styles leaves it alone.
    writeFile({paragraphStyle(QStringLiteral("Body"))}, {emphasis});
    // This answers the closing notice. Importing works the other way round from exporting: a new
    // character style comes in without a question, while a new paragraph style is asked about.
    responder().queueAlertAnswer(kFirst);
    inProject([&] { EXPECT_TRUE(exchange().importCharacterStyles()); });
    ASSERT_EQ(styles().characterStyles().size(), 1u);
    EXPECT_EQ(styles().characterStyles()[0]->uuid(), emphasis->uuid());
    EXPECT_TRUE(styles().paragraphStyles().empty()) << "only the character styles come";
    ASSERT_EQ(responder().alerts().size(), 1);
    EXPECT_EQ(responder().alerts()[0].request.messageText, QStringLiteral("Imported Character Styles"));
}

TEST_F(TextStylesExchangeTest, AFileThatDoesNotReadAsStylesIsNeverWrittenOver)
{
    const auto quote = paragraphStyle(QStringLiteral("Quote"));
    inProject([&] { styles().addParagraphStyle(quote); });
    // Contents that must survive an export byte for byte. An empty file is treated as unreadable
    // too, unlike a missing file, which an export simply creates.
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"not a property list", QByteArray("My notes about styles")},
        {"no dictionary", QByteArray("<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>a</string></array>"
                                     "</plist>")},
        {"styles that are no list",
         QByteArray("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Paragraph Styles</key><string>a"
                    "</string></dict></plist>")},
        {"an empty file", QByteArray()},
    };
    ASSERT_TRUE(QDir().mkpath(QFileInfo(m_file).path()));
    for (const Case& c : cases) {
        QFile file(m_file);
        // Truncate drops the previous case's bytes, so a shorter text is not followed by the rest
        // of a longer one.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        // Flushes the bytes before the export reads the file.
        file.close();
        responder().reset();
        // Dismisses the alert about the unreadable file, the only one the export may show: no
        // notice of success follows.
        responder().queueAlertAnswer(kFirst);
        exchange().exportAllParagraphStyles();
        EXPECT_EQ(bytesOf(m_file), c.bytes) << c.what;
        ASSERT_EQ(responder().alerts().size(), 1) << c.what;
        EXPECT_EQ(responder().alerts()[0].request.messageText,
                  QStringLiteral("The Global Text Styles File Cannot Be Read"))
            << c.what;
        // The path is part of the message so that the user can find the file in question.
        EXPECT_TRUE(responder().alerts()[0].request.informativeText.contains(m_file)) << c.what;
        EXPECT_FALSE(exchange().importParagraphStyles()) << c.what;
    }
}

TEST_F(TextStylesExchangeTest, AFailedWriteIsShownWithThePath)
{
    const auto quote = paragraphStyle(QStringLiteral("Quote"));
    inProject([&] { styles().addParagraphStyle(quote); });
    // A file where the repository folder should be.
    QFile blocker(m_folder.filePath(QStringLiteral("Repository")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // Dismisses the failure alert. It comes in place of the closing notice, so the count below
    // stays at one.
    responder().queueAlertAnswer(kFirst);
    exchange().exportSelectedParagraphStyle(quote->uuid());
    ASSERT_EQ(responder().alerts().size(), 1);
    EXPECT_EQ(responder().alerts()[0].request.messageText,
              QStringLiteral("Unable to export paragraph style to global text styles at ") + m_file);
}

TEST_F(TextStylesExchangeTest, NothingIsImportedIntoAReadOnlyProjectOrFromNoFile)
{
    // The project is writable here and the file does not exist yet, so the missing file is what
    // rules out the import.
    EXPECT_FALSE(exchange().canImport());
    EXPECT_FALSE(exchange().importParagraphStyles());
    writeFile({paragraphStyle(QStringLiteral("Body"))});
    EXPECT_TRUE(exchange().canImport());
    // Saved so that the project can be opened again from its path, then closed before that path is
    // opened a second time.
    ASSERT_TRUE(m_project->saveOnSuccessClearEdits(true));
    m_project->close();
    TXError error;
    // Replaces the fixture's project, so exchange, styles and TearDown all work on the read-only
    // one from here on.
    m_project = TXProject::projectAtPathWithPasswordReadOnly(m_projectPath, {}, true, &error);
    ASSERT_TRUE(m_project) << error.localizedDescription.toStdString();
    // The styles file is still in place and could be imported a moment ago, so read-only access is
    // the one thing that has changed.
    EXPECT_FALSE(exchange().canImport());
    EXPECT_FALSE(exchange().importParagraphStyles());
    EXPECT_TRUE(styles().paragraphStyles().empty());
    // Covers both refusals, with no file and with a read-only project: they return false without
    // telling the user anything.
    EXPECT_TRUE(responder().alerts().isEmpty());
}

} // namespace
