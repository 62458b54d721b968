// The sync-file and file-backed commands of a canvas of a real project: the
// panels' texts and choices, what each direction does at connection, the
// file-backed figure's one direction, a lost file, and conversion with undo.
#include "IdeaSpaceViewFakeHost.h"
#include "transfer/CopyCommandsTestFixture.h"

#include "canvas/commands/SyncFilePanels.h"

#include "controls/text/rtf/RichTextFileCodec.h"
#include "controls/text/rtf/Rtfd.h"

#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/text/TXTextFiles.h"

#include "platform/MenuItem.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

using namespace tavlocore;
using namespace transfertest;

namespace {

// A file that can't be opened gives the same empty array as an empty file, so comparing with
// non-empty text also proves that the file exists.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The direction pop-up set to the item with that tag.
tavlo::test::AlertResponder::AccessoryInput direction(int tag, QStringList* offered = nullptr)
{
    // The closure stores the raw pointer and fills the list only when it is run with a panel's
    // accessory, so the caller's list must outlive that panel. A failed ASSERT_TRUE in here leaves
    // just the closure, and the test itself runs on.
    return [tag, offered](QWidget* accessory) {
        auto* popUp = accessory ? accessory->findChild<QComboBox*>() : nullptr;
        ASSERT_TRUE(popUp);
        if (offered)
            for (int index = 0; index < popUp->count(); ++index)
                offered->append(popUp->itemText(index));
        // The tag is looked up as item data, not as a position. For a tag that isn't offered,
        // findData gives -1 and the pop-up ends up with no current item.
        popUp->setCurrentIndex(popUp->findData(tag));
    };
}

// Each test starts with one selected two-line text figure and an empty temporary folder. Members
// are destroyed in reverse order, so the canvas goes before the host its view points to, and the
// folder with the files goes last.
class SyncFileCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(outside.isValid());
        controls::RichTextFileCodec::install();
        canvas.view()->setHost(&host);
        // The responder is reached through a function and outlives a single test. Clearing it here
        // and in TearDown keeps queued answers and recorded panels from reaching another test,
        // which would upset the size checks and the front() lookups.
        alerts().reset();
        text = canvas.addText(QStringLiteral("Shopping list\nmilk"), QRectF(100, 100, 200, 40));
        // Adding the figure may leave steps on the undo stack. Emptying it means that undo() in a
        // test reverts that test's own command.
        canvas.space.undo()->removeAllActions();
        // The commands are called with a null sender and are given no figure, so the selection is
        // what tells them which one to work on.
        view()->addFigureAsOnlySelection(text);
    }
    void TearDown() override { alerts().reset(); }

    canvas::IdeaSpaceView* view() const { return canvas.view(); }
    platform::UndoManager* undo() const { return canvas.space.undo(); }
    QString path(const QString& name) const { return outside.filePath(name); }

    QTemporaryDir outside;
    IdeaSpaceViewFakeHost host;
    CanvasFixture canvas{QStringLiteral("Sync")};
    std::shared_ptr<TXTextFigure> text;
};

} // namespace

TEST(SyncFilePanels, TheTypeListNamesOneTwoOrThreeExtensions)
{
    // The rows cover each form of the list: a single name, two joined by "or" without a comma,
    // three with a comma before "or", and an empty list that gives an empty string.
    const struct {
        QStringList extensions;
        const char* listed;
    } rows[] = {
        {{QStringLiteral("txt")}, "txt"},
        {{QStringLiteral("txt"), QStringLiteral("md")}, "txt or md"},
        {{QStringLiteral("txt"), QStringLiteral("md"), QStringLiteral("rtf")}, "txt, md, or rtf"},
        {{}, ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(canvas::typeListForExtensions(row.extensions), QString::fromLatin1(row.listed));
}

TEST_F(SyncFileCommandsTest, ANewFileSuggestsTheFirstLineAndImportOnlyKeepsTheText)
{
    // Two spaces, 56 letters and two spaces make 60 characters. The suggested name is cut to 40
    // first and trimmed afterwards: two spaces and 38 letters remain, then 38 letters. Trimming
    // first would give 40 letters.
    const QString long60 = QStringLiteral("  ") + QString(56, QLatin1Char('a')) + QStringLiteral("  ");
    canvas.space.quietly([&] { text->setActiveText(TXAttributedString(long60 + QStringLiteral("\nmore lines"))); });
    // Answers are queued before the command is called, because the panel is answered while the
    // command runs. Tag 2 is the import-only direction.
    alerts().queueChosenPath(path(QStringLiteral("List.md")), direction(2));

    view()->connectToNewSyncFile(nullptr);
    ASSERT_EQ(alerts().panels().size(), 1);
    const auto& asked = alerts().panels().front().request;
    EXPECT_EQ(asked.title, QStringLiteral("Sync Figure with New File"));
    EXPECT_EQ(asked.prompt, QStringLiteral("Create Sync File"));
    EXPECT_EQ(asked.message, QStringLiteral("Create a txt, md, or rtf file to sync with this figure."));
    EXPECT_EQ(asked.nameFieldStringValue, QString(38, QLatin1Char('a'))) << "40 characters, trimmed";
    EXPECT_EQ(text->syncFile(), QUrl::fromLocalFile(path(QStringLiteral("List.md"))));
    EXPECT_EQ(text->syncFileDirection(), 2);
    EXPECT_EQ(text->activeText().string(), long60 + QStringLiteral("\nmore lines"))
        << "the new file got the figure's text before anything came back";
    // The file gets the text with its outer spaces and second line intact, so cutting and trimming
    // affect the suggested name alone.
    EXPECT_EQ(contents(path(QStringLiteral("List.md"))), (long60 + QStringLiteral("\nmore lines")).toUtf8());
}

TEST_F(SyncFileCommandsTest, AnExistingFileReplacesTheTextUnlessTheFigureOnlyExports)
{
    QFile file(path(QStringLiteral("Notes.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file's words differ from the figure's, so the check after connecting shows which side
    // won.
    file.write("From the file");
    file.close();
    // Tag 0 is not export only, so the existing file's text is expected to replace the figure's.
    alerts().queueChosenPath(path(QStringLiteral("Notes.txt")), direction(0));
    view()->connectToExistingSyncFile(nullptr);
    ASSERT_EQ(alerts().panels().size(), 1);
    EXPECT_TRUE(alerts().panels().front().request.message.contains(
        QStringLiteral("Unless export only, this will replace the current contents of this figure.")));
    EXPECT_EQ(text->activeText().string(), QStringLiteral("From the file"));

    // Export only: the figure's text goes to the file instead.
    text->setSyncFile(QUrl());
    // With the old connection dropped, the figure gets words that differ from the file's again.
    // Had both sides been equal, the export could not be told from doing nothing.
    canvas.space.quietly([&] { text->setActiveText(TXAttributedString(QStringLiteral("Mine"))); });
    alerts().queueChosenPath(path(QStringLiteral("Notes.txt")), direction(1));
    view()->connectToExistingSyncFile(nullptr);
    EXPECT_EQ(text->activeText().string(), QStringLiteral("Mine"));
    EXPECT_EQ(contents(path(QStringLiteral("Notes.txt"))), QByteArray("Mine"));
}

TEST_F(SyncFileCommandsTest, AFileBackedFigureOffersAndTakesOnlyExportOnly)
{
    // No accessory input is passed here, as converting to a backing file involves no choice of
    // direction in this test.
    alerts().queueChosenPath(path(QStringLiteral("Backing.txt")));
    view()->convertToFileBackedTextFigure(nullptr);
    ASSERT_TRUE(text->isFileBackedTextFigure());
    QStringList offered;
    // The list is filled while the panel is answered, so it can be checked only after
    // connectToNewSyncFile has returned.
    alerts().queueChosenPath(path(QStringLiteral("Copy.txt")), direction(1, &offered));
    view()->connectToNewSyncFile(nullptr);
    // Comparing the whole list proves that the other directions are absent from the pop-up, not
    // just that this one is present.
    EXPECT_EQ(offered, QStringList{QStringLiteral("Export Only")});
    EXPECT_EQ(text->effectiveSyncFileDirection(), 1);

    // The menu command reads the wanted direction from its sender's tag. Both other directions are
    // tried, and the stored value must stay 1 after each, so the limit holds outside the panel as
    // well.
    for (int tag : {0, 2}) {
        platform::MenuItem item;
        item.setTag(tag);
        view()->changeSyncFileDirection(&item);
        EXPECT_EQ(text->syncFileDirection(), 1) << tag;
    }
}

TEST_F(SyncFileCommandsTest, ARevealedFileThatIsGoneOffersToDisconnect)
{
    alerts().queueChosenPath(path(QStringLiteral("Gone.txt")), direction(0));
    view()->connectToNewSyncFile(nullptr);
    ASSERT_FALSE(text->syncFile().isEmpty());
    // The file is removed after connecting, so the figure still holds its URL when the reveal
    // command finds nothing at that path.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("Gone.txt"))));
    // The first button is Disconnect, as the title list below confirms, and that is why the sync
    // file ends up empty.
    alerts().queueAlertAnswer(platform::AlertFirstButtonReturn);

    view()->revealSyncFileInFinder(nullptr);
    ASSERT_EQ(alerts().alerts().size(), 1);
    const auto& alert = alerts().alerts().front().request;
    EXPECT_EQ(alert.messageText, QStringLiteral("File Not Found"));
    EXPECT_EQ(alert.buttonTitles(), (QStringList{QStringLiteral("Disconnect"), QStringLiteral("Create New Sync File..."),
                                                 QStringLiteral("Close")}));
    EXPECT_TRUE(text->syncFile().isEmpty());
}

TEST_F(SyncFileCommandsTest, DisconnectingTheSyncFileAsksAndNamesTheFile)
{
    alerts().queueChosenPath(path(QStringLiteral("Kept.txt")), direction(0));
    view()->connectToNewSyncFile(nullptr);
    // The second button is Cancel here. Each call to disconnectSyncFile asks anew, so each needs
    // its own queued answer.
    alerts().queueAlertAnswer(platform::AlertSecondButtonReturn);
    view()->disconnectSyncFile(nullptr);
    EXPECT_FALSE(text->syncFile().isEmpty()) << "Cancel changes nothing";
    alerts().queueAlertAnswer(platform::AlertFirstButtonReturn);
    view()->disconnectSyncFile(nullptr);
    EXPECT_TRUE(text->syncFile().isEmpty());
    EXPECT_TRUE(alerts().alerts().back().request.informativeText.contains(QStringLiteral("Kept.txt")));
    // Disconnecting clears the figure's link and leaves the file on disk.
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Kept.txt"))));
}

TEST_F(SyncFileCommandsTest, ConvertingUndoAndRedoKeepTheTextAndTheFile)
{
    alerts().queueChosenPath(path(QStringLiteral("Backed.md")));
    view()->convertToFileBackedTextFigure(nullptr);
    ASSERT_EQ(alerts().panels().size(), 1);
    EXPECT_EQ(alerts().panels().front().request.title, QStringLiteral("Convert Figure To File-Backed Figure"));
    ASSERT_TRUE(text->isFileBackedTextFigure());
    // The asset refers to the file at the chosen place, which the path comparison after redo
    // confirms.
    EXPECT_TRUE(text->asset()->isFileAnAlias());
    EXPECT_EQ(contents(path(QStringLiteral("Backed.md"))), QByteArray("Shopping list\nmilk"));
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Convert To File-Backed Figure"));

    undo()->undo();
    EXPECT_FALSE(text->isFileBackedTextFigure());
    EXPECT_EQ(text->activeText().string(), QStringLiteral("Shopping list\nmilk"));
    // Undo takes the figure back to its own text but doesn't delete the file, so redo can attach
    // the same path again.
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Backed.md"))));
    undo()->redo();
    ASSERT_TRUE(text->isFileBackedTextFigure());
    EXPECT_EQ(text->asset()->fileURL(), QFileInfo(path(QStringLiteral("Backed.md"))).absoluteFilePath());

    alerts().queueAlertAnswer(platform::AlertFirstButtonReturn);
    view()->disconnectFromBackingFile(nullptr);
    EXPECT_FALSE(text->isFileBackedTextFigure());
    EXPECT_TRUE(alerts().alerts().back().request.informativeText.contains(
        QStringLiteral("the file is left where it is")));
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Disconnect From Backing File"));
    // This undoes the disconnection, not the conversion: the figure returns to its file-backed
    // state.
    undo()->undo();
    EXPECT_TRUE(text->isFileBackedTextFigure()) << "undo connects the same file again";
}

TEST_F(SyncFileCommandsTest, RichTextWithAPictureBecomesAnRTFDAfterAskingAboutTheName)
{
    const QString picture = path(QStringLiteral("Dot.png"));
    QImage dot(4, 4, QImage::Format_ARGB32);
    dot.fill(Qt::red);
    ASSERT_TRUE(dot.save(picture));
    TXAssetPointer attachment;
    canvas.space.quietly([&] {
        attachment = canvas.space.library()->addAssetFromPathFileTransferOperation(picture, kTXFileTransferOperationCopy);
        TXTextAttributes attributes;
        // In the figure's text a picture is one attachment character whose attributes carry the
        // asset's uuid.
        attributes.setAttachment(attachment->uuid());
        TXAttributedString withPicture(QStringLiteral("Look "));
        withPicture.appendAttributedString(
            TXAttributedString(QString(QChar(TXAttributedString::kAttachmentCharacter)), attributes));
        text->setActiveText(withPicture);
    });
    // The folder occupies the name the command will really use. The panel is answered with
    // Notes.rtf, but text with a picture is written as Notes.rtfd, so a separate alert has to ask
    // about replacing it.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Notes.rtfd"))));

    // The second button declines the replacement, and the whole conversion is then dropped.
    alerts().queueAlertAnswer(platform::AlertSecondButtonReturn);
    alerts().queueChosenPath(path(QStringLiteral("Notes.rtf")));
    view()->convertToFileBackedTextFigure(nullptr);
    EXPECT_FALSE(text->isFileBackedTextFigure()) << "the existing RTFD was not replaced";
    ASSERT_EQ(alerts().alerts().size(), 1);

    // The same choice is made again, this time accepting with the first button.
    alerts().queueAlertAnswer(platform::AlertFirstButtonReturn);
    alerts().queueChosenPath(path(QStringLiteral("Notes.rtf")));
    view()->convertToFileBackedTextFigure(nullptr);
    ASSERT_TRUE(text->isFileBackedTextFigure());
    EXPECT_EQ(QFileInfo(text->asset()->fileURL()).fileName(), QStringLiteral("Notes.rtfd"));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Notes.rtfd/TXT.rtf"))));
    // The name picked in the panel is not written as well; the folder is the one result.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Notes.rtf"))));
}

TEST_F(SyncFileCommandsTest, AnRTFDBackingFileChangedOutsideBringsItsPicture)
{
    const QString dot = path(QStringLiteral("Dot.png"));
    QImage red(4, 4, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(dot));
    canvas.space.quietly([&] {
        const TXAssetPointer attachment =
            canvas.space.library()->addAssetFromPathFileTransferOperation(dot, kTXFileTransferOperationCopy);
        TXTextAttributes attributes;
        attributes.setAttachment(attachment->uuid());
        TXAttributedString withPicture(QStringLiteral("Look "));
        withPicture.appendAttributedString(
            TXAttributedString(QString(QChar(TXAttributedString::kAttachmentCharacter)), attributes));
        text->setActiveText(withPicture);
    });
    alerts().queueChosenPath(path(QStringLiteral("Backed.rtf")));
    view()->convertToFileBackedTextFigure(nullptr);
    ASSERT_TRUE(text->isFileBackedTextFigure());
    // The path is read back from the asset because the chosen .rtf name has become .rtfd.
    const QString backing = text->asset()->fileURL();
    ASSERT_EQ(QFileInfo(backing).fileName(), QStringLiteral("Backed.rtfd"));
    // The height with the 4 by 4 picture is kept as the baseline for the 30 by 50 one that
    // follows.
    const double smallPictureHeight = text->bounds().height();

    // Another program puts a larger picture into the folder's text.
    QImage blue(30, 50, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && blue.save(&buffer, "PNG"));
    controls::RichTextDocument document;
    TXTextAttributes picture;
    // Inside the document a picture goes by its file name, the key of its bytes in attachments.
    // After reading, the figure's text must hold a project asset's uuid instead.
    picture.setAttachment(QStringLiteral("Blue.png"));
    document.text = TXAttributedString(QStringLiteral("Sky "));
    document.text.appendAttributedString(
        TXAttributedString(QString(QChar(TXAttributedString::kAttachmentCharacter)), picture));
    document.attachments.insert(QStringLiteral("Blue.png"), png);
    ASSERT_TRUE(controls::Rtfd::writeFolder(document, backing));
    // Calling the handler directly stands in for the file watcher's notice, so the test doesn't
    // depend on when the system reports a change.
    text->watchedTextFileDidChange(backing);

    ASSERT_EQ(text->activeText().string(),
              QStringLiteral("Sky ") + QChar(TXAttributedString::kAttachmentCharacter));
    // "Sky " fills indexes 0 to 3, so the attachment character is at 4.
    const QString uuid = text->activeText().attributesAtIndex(4).attachment();
    const TXAssetPointer asset = canvas.space.library()->assetWithUUID(uuid);
    ASSERT_TRUE(asset) << "the picture is the project's";
    // Pixel (3, 3) lies within both the red and the blue picture, so its colour tells which one
    // the asset holds.
    EXPECT_EQ(QImage(asset->fileURL()).pixelColor(3, 3), QColor(Qt::blue));
    EXPECT_GE(text->bounds().height(), 50.0) << "the figure makes room for the picture";
    EXPECT_GT(text->bounds().height(), smallPictureHeight);

    // Changed words around the same picture keep its asset: no copy is left behind.
    const int assets = canvas.space.library()->count();
    // Replacing the three characters of "Sky" gives "Blue sky " with nine characters, which moves
    // the attachment from index 4 to 9.
    document.text.replaceCharactersInRangeWithString({0, 3}, QStringLiteral("Blue sky"));
    ASSERT_TRUE(controls::Rtfd::writeFolder(document, backing));
    text->watchedTextFileDidChange(backing);
    ASSERT_EQ(text->activeText().string(),
              QStringLiteral("Blue sky ") + QChar(TXAttributedString::kAttachmentCharacter));
    // The same uuid and an unchanged library count together show that the picture was recognised
    // rather than imported again.
    EXPECT_EQ(text->activeText().attributesAtIndex(9).attachment(), uuid);
    EXPECT_EQ(canvas.space.library()->count(), assets);

    // A folder whose picture cannot be read keeps the words, never a broken attachment.
    document.attachments.clear();
    document.text.replaceCharactersInRangeWithString({0, 8}, QStringLiteral("Sea"));
    ASSERT_TRUE(controls::Rtfd::writeFolder(document, backing));
    text->watchedTextFileDidChange(backing);
    // The attachment character is dropped while the space before it stays, hence the trailing
    // space.
    EXPECT_EQ(text->activeText().string(), QStringLiteral("Sea "));
    EXPECT_EQ(text->activeText().numberOfAttachments(), 0);
}
