/*
 * Runs the view's commands for preview captions, for text editing and for files attached to
 * figures, and checks menu state, figures, undo names and messages. A test builds figures around
 * one shared picture asset, selects them, asks the view to validate the menu action and then calls
 * the command directly. Clipboard files go through a reader that adds them to the project's
 * library and records the operation used. Attaching a file opens a sheet, so its result is there
 * only after finishSheets has run.
 */
#include "transfer/CopyCommandsTestFixture.h"

#include "IdeaSpaceViewFakeHost.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/transfer/FigureArchiveTypes.h"

#include "controls/text/HVTextView.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/preferences/TXPreferences.h"

#include "platform/MenuItem.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QMimeData>

#include <gtest/gtest.h>

using namespace tavlocore;
using transfertest::alerts;

namespace {

// The setting that holds the operation last chosen in the attach panel. It is cleared before and
// after each test, so a panel starts as if nothing had been chosen before.
const QString kInsertFileOperationKey = QStringLiteral("Insert File Operation");

// Files of the clipboard become assets of the project, as the project
// document makes them.
class LibraryAssetReader : public canvas::PasteAssetReader {
public:
    // Keeps a reference, so the space has to outlive the reader; the fixture below declares them
    // in that order.
    explicit LibraryAssetReader(const transfertest::ProjectSpace& space)
        : m_space(space)
    {
    }
    TXAssetList readAssetsFromPasteboardFileTransferOperation(const QMimeData* pasteboard, int operation) override
    {
        // Recorded before any file is tried, so a call that yields no asset is still noticed.
        operations.append(operation);
        TXAssetList assets;
        for (const QUrl& url : pasteboard->urls()) {
            // A file the library cannot add is skipped, so the list can be shorter than the
            // clipboard's, or empty.
            if (auto asset = m_space.library()->addAssetFromPathFileTransferOperation(url.toLocalFile(), operation))
                assets.append(asset);
        }
        return assets;
    }
    // One entry for each call, in order; empty means the clipboard's files were not asked for.
    QList<int> operations;

private:
    const transfertest::ProjectSpace& m_space;
};

class PreviewAttachmentCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TXPreferences::registerDefaults();
        alerts().reset();
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(kInsertFileOperationKey);
        // The reader and the host have to be in place before a test pastes or validates, as both
        // the commands and the view work through them.
        fixture.commands->setAssetReader(&reader);
        view()->setHost(&host);
        // The asset behind the image figures and the attachments that exist before a command runs.
        picture = fixture.space.addFileAsset(transfertest::writeImageFile(QStringLiteral("Harbour.png"), Qt::blue));
    }

    void TearDown() override
    {
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(kInsertFileOperationKey);
        // One test turns embedding off; removing the key brings the registered default back for
        // the others.
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(kTXPreferencesGeneralEmbedByDefault);
        alerts().reset();
    }

    // The properties are set before the figure joins the drawing, so tests can count on the first
    // undo step being that of a command.
    std::shared_ptr<TXImageFigure> imageFigure(const QRectF& bounds, bool captioned = false)
    {
        auto figure = TXImageFigure::create();
        fixture.space.quietly([&] {
            figure->setAssetUUID(picture->uuid());
            figure->setBounds(bounds);
            figure->setCaptionVisible(captioned);
        });
        return fixture.space.add(figure);
    }

    // The default place starts at x 400, clear of the image figures, which end at 300 or before.
    std::shared_ptr<TXTextFigure> textFigure(const QString& text, const QRectF& bounds = QRectF(400, 40, 120, 30))
    {
        return fixture.addText(text, bounds);
    }

    bool validates(const char* action) const
    {
        // The action name has to match exactly, with its colon where it has one:
        // togglePreviewCaption: has one, editSelectedFigureText has none.
        platform::MenuItem item{QString(), QLatin1String(action), QString()};
        return view()->validateMenuItem(&item);
    }

    QString validatedTitle(const char* action) const
    {
        // Validation may rewrite the title. The placeholder makes a title that was left alone
        // stand out in the comparison.
        platform::MenuItem item{QStringLiteral("Untitled"), QLatin1String(action), QString()};
        view()->validateMenuItem(&item);
        return item.title();
    }

    // The panel's answer, then the turn of the event loop that lets the
    // responder's queued delivery go, and with it the panel.
    static void finishSheets()
    {
        alerts().finishSheets();
        QCoreApplication::processEvents();
    }

    // Takes ownership of the data and hands it on to the fixture's clipboard.
    void copyToClipboard(std::unique_ptr<QMimeData> data) { fixture.pasteboard.setContents(std::move(data)); }

    canvas::IdeaSpaceView* view() const { return fixture.view(); }
    platform::UndoManager* undo() const { return fixture.space.undo(); }

    transfertest::CanvasFixture fixture;
    // Built from fixture.space, so it has to stay declared after the fixture.
    LibraryAssetReader reader{fixture.space};
    IdeaSpaceViewFakeHost host;
    TXAssetPointer picture;
};

TEST_F(PreviewAttachmentCommandsTest, CaptionsShowOnEveryPreviewUntilAllHaveOneThenGoAway)
{
    const auto captionedA = imageFigure(QRectF(20, 20, 80, 60), true);
    const auto captionedB = imageFigure(QRectF(120, 20, 80, 60), true);
    const auto bare = imageFigure(QRectF(220, 20, 80, 60));
    const auto attached = textFigure(QStringLiteral("Notes"));
    // This gives the text figure an attachment, which still does not make it a figure with a
    // caption.
    fixture.space.quietly([&] { attached->setSecondaryAssetUUID(picture->uuid()); });
    // The lock does not keep the caption from being hidden and shown again with the others.
    fixture.space.quietly([&] { captionedB->setRestrictions(kTXRestrictionLocked); });
    fixture.select({captionedA, captionedB, bare, attached});

    // Two of the three image figures have a caption, and one without is enough for the command to
    // offer showing them.
    EXPECT_EQ(validatedTitle("togglePreviewCaption:"), QStringLiteral("Show Caption"));
    view()->togglePreviewCaption(nullptr);
    for (const auto& figure : {captionedA, captionedB, bare})
        EXPECT_TRUE(figure->isDisplayingAsPreviewWithCaptions());
    EXPECT_FALSE(attached->isCaptionVisible()) << "a text figure with an attachment never takes a caption";
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Show Caption"));

    // All three image figures have one now, so the command turns round. The text figure has none
    // and does not count.
    EXPECT_EQ(validatedTitle("togglePreviewCaption:"), QStringLiteral("Hide Caption"));
    view()->togglePreviewCaption(nullptr);
    for (const auto& figure : {captionedA, captionedB, bare})
        EXPECT_FALSE(figure->isDisplayingAsPreviewWithCaptions());
    // The undo name differs from the menu title, Remove rather than Hide, so the two are checked
    // apart.
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Remove Caption"));

    // The first undo brings all captions back. The second takes back the showing, which had
    // changed just the bare figure, so the other two keep theirs.
    undo()->undo();
    EXPECT_TRUE(bare->isDisplayingAsPreviewWithCaptions());
    undo()->undo();
    EXPECT_TRUE(captionedA->isCaptionVisible());
    EXPECT_FALSE(bare->isCaptionVisible());

    fixture.select({attached});
    EXPECT_FALSE(validates("togglePreviewCaption:"));
}

TEST_F(PreviewAttachmentCommandsTest, EditTextOpensTheOneEditableFigureAndEditCaptionSelectsTheCaption)
{
    const auto captioned = imageFigure(QRectF(20, 20, 120, 90), true);
    fixture.space.quietly([&] { captioned->setActiveText(TXAttributedString(QStringLiteral("Old caption"))); });
    const auto other = textFigure(QStringLiteral("Other"));

    fixture.select({captioned, other});
    EXPECT_FALSE(validates("editSelectedFigureText"));
    // Called although the menu item is disabled, to show that the command itself also refuses two
    // figures.
    view()->editSelectedFigureText(nullptr);
    EXPECT_FALSE(view()->figureBeingEdited()) << "two editable figures: nothing";
    EXPECT_FALSE(validates("renamePreviewCaption:"));

    fixture.select({other});
    EXPECT_TRUE(validates("editSelectedFigureText"));
    view()->editSelectedFigureText(nullptr);
    EXPECT_EQ(view()->figureBeingEdited(), other);
    // Ends the session before the selection changes, so the caption edit starts from a view that
    // is editing nothing.
    view()->stopEditingFigure();

    fixture.select({captioned});
    ASSERT_TRUE(validates("renamePreviewCaption:"));
    view()->renamePreviewCaption(nullptr);
    ASSERT_EQ(view()->figureBeingEdited(), captioned);
    // The whole caption is selected, so typing replaces it.
    EXPECT_EQ(view()->figureEditor()->textCursor().selectedText(), QStringLiteral("Old caption"));
    // The editor lies over the caption's strip, not the picture.
    const QRectF editor = view()->convertRectFromWidget(QRectF(view()->figureEditor()->geometry()));
    // One unit of slack, since the editor's widget geometry is in whole pixels.
    EXPECT_GE(editor.top(), captioned->captionBounds().top() - 1);
    view()->stopEditingFigure();
}

TEST_F(PreviewAttachmentCommandsTest, APastedAttachmentReusesTheProjectsAssetNamedOnTheClipboard)
{
    const auto figure = textFigure(QStringLiteral("Report"));
    fixture.select({figure});
    auto data = std::make_unique<QMimeData>();
    // The clipboard carries both an asset UUID and a file. The UUID belongs to this project, so it
    // wins and the file stays unused.
    canvas::setPasteboardStringForType(*data, picture->uuid(), canvas::kAssetUUIDPasteboardType);
    data->setUrls({QUrl::fromLocalFile(transfertest::writeFile(QStringLiteral("unused.txt"), "x"))});
    copyToClipboard(std::move(data));
    const QStringList assetsBefore = fixture.space.assetUUIDs();

    ASSERT_TRUE(validates("pasteAttachment:"));
    view()->pasteAttachment(nullptr);
    EXPECT_EQ(figure->secondaryAsset(), picture);
    EXPECT_EQ(fixture.space.assetUUIDs(), assetsBefore) << "no file is copied";
    // No recorded operation means the reader was not asked at all.
    EXPECT_TRUE(reader.operations.isEmpty());
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Paste Attachment"));
    undo()->undo();
    // The figure had no attachment before, and undo returns it to that state.
    EXPECT_FALSE(figure->secondaryAsset());
}

TEST_F(PreviewAttachmentCommandsTest, AnotherProjectsAssetUUIDGivesWayToTheClipboardsFile)
{
    const auto figure = textFigure(QStringLiteral("Report"));
    // Starts with an attachment, to show that pasting replaces it.
    fixture.space.quietly([&] { figure->setSecondaryAssetUUID(picture->uuid()); });
    fixture.select({figure});
    auto data = std::make_unique<QMimeData>();
    // No asset of this project has this UUID, so the paste falls back to the file set next.
    canvas::setPasteboardStringForType(*data, QStringLiteral("ASSET-OF-ANOTHER-PROJECT"),
                                       canvas::kAssetUUIDPasteboardType);
    data->setUrls({QUrl::fromLocalFile(transfertest::writeFile(QStringLiteral("Minutes.txt"), "minutes"))});
    copyToClipboard(std::move(data));

    view()->pasteAttachment(nullptr);
    ASSERT_TRUE(figure->secondaryAsset());
    EXPECT_NE(figure->secondaryAsset(), picture) << "the earlier attachment is replaced";
    EXPECT_EQ(figure->secondaryAsset()->fileName(), QStringLiteral("Minutes.txt"));
    // No test setting is in force here, so the copy comes from the registered default.
    EXPECT_EQ(reader.operations, QList<int>{kTXFileTransferOperationCopy}) << "the project embeds by default";
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Paste Attachment"));
}

TEST_F(PreviewAttachmentCommandsTest, AClipboardNoAssetComesFromIsToldAndChangesNothing)
{
    const auto figure = textFigure(QStringLiteral("Report"));
    fixture.select({figure});
    auto data = std::make_unique<QMimeData>();
    // Plain text holds neither an asset UUID nor a file, so there is nothing to make an attachment
    // from.
    data->setText(QStringLiteral("just words"));
    copyToClipboard(std::move(data));
    alerts().queueAlertAnswer(platform::AlertFirstButtonReturn);

    view()->pasteAttachment(nullptr);
    ASSERT_EQ(alerts().alerts().size(), 1);
    EXPECT_EQ(alerts().alerts().first().request.messageText, QStringLiteral("Paste Error"));
    EXPECT_EQ(alerts().alerts().first().request.informativeText,
              QStringLiteral("Unable to create an attachment for this figure."));
    // Looks at the stored UUID, not the asset, so a UUID that leads to no asset would also be
    // caught.
    EXPECT_TRUE(figure->secondaryAssetUUID().isEmpty());
    EXPECT_FALSE(undo()->canUndo());
}

TEST_F(PreviewAttachmentCommandsTest, AttachingAFileUsesAndRemembersTheChosenOperation)
{
    const auto figure = textFigure(QStringLiteral("Report"));
    fixture.space.quietly([&] { figure->setSecondaryAssetUUID(picture->uuid()); });
    fixture.select({figure});
    // With embedding off and no remembered choice, the panel should propose the alias operation.
    platform::UserDefaults::standardUserDefaults().setBoolForKey(false, kTXPreferencesGeneralEmbedByDefault);
    const QString chosen = transfertest::writeFile(QStringLiteral("Plan.txt"), "plan");
    // No operation has this value, so it shows whether the panel's callback ran.
    int proposed = -1;
    alerts().queueChosenPath(chosen, [&](QWidget* accessory) {
        // The accessory is the pop-up itself, and its index serves as the operation's value.
        auto* popUp = qobject_cast<QComboBox*>(accessory);
        ASSERT_TRUE(popUp);
        proposed = popUp->currentIndex();
        popUp->setCurrentIndex(kTXFileTransferOperationAlias);
    });

    ASSERT_TRUE(validates("attachFile:"));
    view()->attachFile(nullptr);
    // The sheet has to finish before any result is checked; attachFile only opens it.
    finishSheets();
    EXPECT_EQ(proposed, kTXFileTransferOperationAlias) << "never chosen before, and embedding is off";
    ASSERT_EQ(alerts().panels().size(), 1);
    EXPECT_EQ(alerts().panels().first().request.prompt, QStringLiteral("Attach File"));
    EXPECT_TRUE(alerts().panels().first().sheet);
    ASSERT_TRUE(figure->secondaryAsset());
    EXPECT_TRUE(figure->secondaryAsset()->isFileAnAlias());
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Paste Attachment"));
    // The choice is stored as well as used.
    EXPECT_EQ(platform::UserDefaults::standardUserDefaults().integerForKey(kInsertFileOperationKey),
              kTXFileTransferOperationAlias);

    // The next attach starts on the operation chosen last.
    alerts().queuePanelCancel([&](QWidget* accessory) { proposed = qobject_cast<QComboBox*>(accessory)->currentIndex(); });
    // Cleared, so the index read from the first panel cannot satisfy the last check. The callback
    // runs later, when the sheet finishes.
    proposed = -1;
    view()->attachFile(nullptr);
    finishSheets();
    EXPECT_EQ(proposed, kTXFileTransferOperationAlias);
}

TEST_F(PreviewAttachmentCommandsTest, AFileThatCannotBeAddedIsToldAndTheFigureKeepsItsAttachment)
{
    const auto figure = textFigure(QStringLiteral("Report"));
    fixture.space.quietly([&] { figure->setSecondaryAssetUUID(picture->uuid()); });
    fixture.select({figure});
    const QString chosen = transfertest::writeFile(QStringLiteral("Vanishing.txt"), "gone soon");
    alerts().queueChosenPath(chosen);
    // Answers the error message that appears once the chosen file cannot be added.
    alerts().queueAlertAnswer(platform::AlertFirstButtonReturn);
    view()->attachFile(nullptr);
    // Gone before the sheet closes.
    QFile::remove(chosen);
    // The file is taken in when the sheet finishes, by which time it no longer exists.
    finishSheets();
    ASSERT_EQ(alerts().alerts().size(), 1);
    EXPECT_EQ(alerts().alerts().first().request.messageText, QStringLiteral("File Error"));
    // The old attachment is given up only when a new asset is there to replace it.
    EXPECT_EQ(figure->secondaryAsset(), picture);
}

TEST_F(PreviewAttachmentCommandsTest, RemovingAttachmentsNamesAStepOnlyWhenOneWasRemoved)
{
    const auto withOne = textFigure(QStringLiteral("With"));
    const auto without = textFigure(QStringLiteral("Without"), QRectF(400, 100, 120, 30));
    fixture.space.quietly([&] { withOne->setSecondaryAssetUUID(picture->uuid()); });

    fixture.select({without});
    // With no attachment in the selection the command is disabled, and calling it directly leaves
    // no undo step behind.
    EXPECT_FALSE(validates("removeAttachment:"));
    view()->removeAttachment(nullptr);
    EXPECT_FALSE(undo()->canUndo());

    fixture.select({withOne, without});
    // One figure with an attachment is enough to enable the command; the other is passed over.
    ASSERT_TRUE(validates("removeAttachment:"));
    view()->removeAttachment(nullptr);
    EXPECT_TRUE(withOne->secondaryAssetUUID().isEmpty());
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Remove Attachment"));
    undo()->undo();
    // Undo restores the same asset, not just some attachment.
    EXPECT_EQ(withOne->secondaryAsset(), picture);
}

TEST_F(PreviewAttachmentCommandsTest, NoPreviewImageNoMermaidAndReadOnlyDisableTheirCommands)
{
    const auto image = imageFigure(QRectF(20, 20, 80, 60));
    const auto text = textFigure(QStringLiteral("Text"));
    fixture.select({image, text});
    EXPECT_FALSE(validates("openPreviewFile:"));
    EXPECT_FALSE(validates("mermaidRerenderToWidth:"));
    view()->openPreviewFile(nullptr);
    // The fake host collects the URLs it is asked to open, so an empty list shows that none
    // reached it.
    EXPECT_TRUE(host.outsideURLs.isEmpty());

    fixture.select({text});
    // Enabled while the host is writable, so the refusal of this action below comes from
    // host.readOnly.
    EXPECT_TRUE(validates("attachFile:"));
    host.readOnly = true;
    for (const char* action : {"attachFile:", "editSelectedFigureText", "togglePreviewCaption:", "removeAttachment:",
                               "singlePageSpreadPDF:"})
        EXPECT_FALSE(validates(action)) << action;
}

} // namespace
