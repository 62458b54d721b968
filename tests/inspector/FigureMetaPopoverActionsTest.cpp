// The Meta popover's Actions page on a real project window: the kind and
// its page, what each page writes to every selected figure, the file
// chooser, jump targets from the clipboard, scripts edited in the desktop's
// text editor and read back (never run), and the adornment check box.
#include "MetaPopoverFixture.h"

#include "support/DefaultDesktopApplications.h"

#include "hvcore/PathHelpers.h"
#include "platform/Pasteboard.h"
#include "platform/PropertyList.h"
#include "platform/TemporaryFolder.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/meta/TXBaseAction.h"
#include "tavlocore/project/TXProject.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QStyleOptionButton>
#include <QUuid>

#include <string_view>

#include <sys/stat.h>

namespace tavlo::journeys {
namespace {

using inspector::FigureMetaPopoverController;
using tavlocore::TXBaseAction;
using tavlocore::TXBaseJumpTarget;

// The name under which installScriptEditor registers the test's editor with the desktop.
const QString kScriptEditor = QStringLiteral("tavlo-test-script-editor.desktop");

// Every test starts with an empty clipboard and no stored choice about relative links, so a test
// that depends on either sets it up itself.
class FigureMetaPopoverActionsTest : public MetaPopoverFixture {
protected:
    void SetUp() override
    {
        MetaPopoverFixture::SetUp();
        // Given the key before its value is removed below, and let go in TearDown while the base
        // fixture is still set up.
        keptLinks = std::make_unique<KeptDefaults>(QStringList{QStringLiteral("Auto Relative Hyperlinks")});
        // With nothing stored, the default applies until a test writes a value.
        defaults().removeObjectForKey(QStringLiteral("Auto Relative Hyperlinks"));
        platform::Pasteboard::generalPasteboard().clearContents();
    }

    void TearDown() override
    {
        // Undoes SetUp in reverse order and leaves the base fixture for last. Emptying the
        // clipboard keeps a copied jump target from enabling the retrieve button in a later test.
        platform::Pasteboard::generalPasteboard().clearContents();
        keptLinks.reset();
        MetaPopoverFixture::TearDown();
    }

    // The figures selected and the popover open on its Actions page.
    FigureMetaPopoverController* actionsFor(const TXFigureList& figures)
    {
        // When the popover does not open, the null pointer is passed on without touching the page,
        // and the test's own assertion reports it.
        FigureMetaPopoverController* shown = metaPopoverFor(figures);
        if (shown)
            showMetaPage(shown, "Actions");
        return shown;
    }

    // Writes to the figure directly, past the popover, so what the popover shows may be out of
    // date until the test selects, refreshes or opens it again. An empty optional leaves the
    // figure without an action, which is not the same as an action that does nothing.
    void setAction(const std::shared_ptr<tavlocore::TXBaseFigure>& figure, const std::optional<TXBaseAction>& action)
    {
        quietly([&] { figure->setFigureAction(action); });
    }

    // The kind picked from the type pop-up by its tag.
    void chooseKind(FigureMetaPopoverController* shown, int tag)
    {
        // An assertion in a helper ends only the helper. The calling test goes on, so callers
        // check the pointer themselves first.
        ASSERT_TRUE(shown);
        // The tag is the action's type number, with -1 for the entry that removes the action, so
        // the order of the entries does not matter.
        choosePopUpItem(shown->actionTypePopUp(), shown->actionTypePopUp()->findData(tag));
    }

    // A disabled button ignores clicks, so without these checks a test would only find that
    // nothing happened and not why.
    static void click(QAbstractButton* button)
    {
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->isVisible());
        ASSERT_TRUE(button->isEnabled());
        QPoint at = button->rect().center();
        // A check box takes clicks on its box and title only.
        if (auto* box = qobject_cast<QCheckBox*>(button)) {
            QStyleOptionButton option;
            option.initFrom(box);
            // The style knows where the indicator lies; the centre of a wide check box may fall to
            // the right of its title.
            at = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
        }
        QTest::mouseClick(button, Qt::LeftButton, {}, at);
    }

    // The desktop's text editor, a stand-in that notes the files it is given.
    tavlo::test::DesktopApplication installScriptEditor()
    {
        // Registered for plain text, the type under which the script file is opened. The marker
        // file of the returned record lists what the editor was given.
        const tavlo::test::DesktopApplication editor = tavlo::test::installDefaultDesktopApplication(
            kScriptEditor, QStringLiteral("Script Editor"), QStringLiteral("text/plain"));
        // A fatal assertion cannot be used in a function that returns a value, so this only
        // records the failure, and the tests assert the identifier again before they go on.
        EXPECT_FALSE(editor.identifier.isEmpty()) << "the desktop never took the test's editor";
        return editor;
    }

    static QString readText(const QString& path)
    {
        // A file that cannot be opened reads as an empty string, so a comparison with the expected
        // script fails instead of passing by accident.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    static void writeBytes(const QString& path, const QByteArray& bytes)
    {
        // Writes raw bytes, so byte order marks and broken sequences arrive as given. Truncating
        // leaves nothing of a longer earlier text, and the file is closed on return, so the bytes
        // are there for the next reader.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // Copies a target the way the popover expects to find it: its property list in binary form,
    // under the pasteboard type for jump targets.
    static void copyJumpTarget(const TXBaseJumpTarget& target)
    {
        auto contents = std::make_unique<QMimeData>();
        platform::setPasteboardDataForType(
            *contents, platform::dataFromPropertyList(target.propertyList(), platform::PropertyListFormat::Binary),
            tavlocore::kTXBaseJumpTargetPasteboardType);
        // The clipboard takes over the data object, so nothing is left here to free.
        platform::Pasteboard::generalPasteboard().setContents(std::move(contents));
    }

    // Lives from SetUp to TearDown, around the whole test.
    std::unique_ptr<KeptDefaults> keptLinks;
};

// Two choices look alike but store different things. Tag -1 removes the action, so figureAction is
// empty; the none type stores an action equal to actionNone. Both show page 0 of the details.
TEST_F(FigureMetaPopoverActionsTest, NoActionRemovesTheActionsAndDoNothingStoresOneThatDoesNothing)
{
    const TXFigureList shapes = addFigures(2);
    // The two figures get different kinds, so the pop-up can be seen to follow the first one.
    setAction(shapes[0], TXBaseAction::actionWithWebURL(QUrl(QStringLiteral("https://example.com"))));
    setAction(shapes[1], TXBaseAction::actionWithEmailToSubject(QStringLiteral("ann@example.com"), QString()));
    FigureMetaPopoverController* shown = actionsFor(shapes);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->actionTypePopUp()->currentData().toInt(), TXBaseAction::kTypeWeb) << "the first figure's kind";

    chooseKind(shown, -1);
    for (const auto& shape : shapes)
        EXPECT_FALSE(shape->figureAction());
    EXPECT_EQ(undoName(), QStringLiteral("Save Action"));
    EXPECT_EQ(shown->detailsTabView()->currentIndex(), 0);
    EXPECT_FALSE(shown->showActionsAdornmentCheckbox()->isEnabled());

    chooseKind(shown, TXBaseAction::kTypeNone);
    for (const auto& shape : shapes)
        EXPECT_EQ(shape->figureAction(), TXBaseAction::actionNone());
    EXPECT_EQ(shown->detailsTabView()->currentIndex(), 0);

    // Both shapes still store an action here, so the pop-up can fall back to -1 only because
    // nothing is selected.
    select({});
    shown->refresh();
    EXPECT_FALSE(shown->actionTypePopUp()->isEnabled()) << "nothing selected";
    EXPECT_EQ(shown->actionTypePopUp()->currentData().toInt(), -1);
}

// Each row names a kind, an input for its page and the action that both figures must then hold.
// The script row types nothing, because choosing that kind already stores an action with an empty
// script.
TEST_F(FigureMetaPopoverActionsTest, EachKindsPageWritesItsActionToEverySelectedFigure)
{
    const TXFigureList shapes = addFigures(2);
    const struct {
        const char* name;
        int kind;
        // Called after the kind is chosen, when its page is the one showing.
        std::function<void(FigureMetaPopoverController*)> input;
        TXBaseAction expected;
    } cases[] = {
        {"a navigation step", TXBaseAction::kTypeNavigation,
         [this](FigureMetaPopoverController* shown) {
             choosePopUpItem(shown->directionPopUp(), shown->directionPopUp()->findData(3));
         },
         TXBaseAction::actionWithDirection(3)},
        {"a web link with its title, trimmed", TXBaseAction::kTypeWeb,
         [](FigureMetaPopoverController* shown) {
             typeIntoField(shown->urlField(), QStringLiteral("  www.example.com/a "));
             typeIntoField(shown->webLinkTitleField(), QStringLiteral(" The A page  "));
         },
         TXBaseAction::actionWithWebURLTitle(QUrl(QStringLiteral("https://www.example.com/a")),
                                             QStringLiteral("The A page"))},
        {"a web address typed without a scheme", TXBaseAction::kTypeWeb,
         [](FigureMetaPopoverController* shown) { typeIntoField(shown->urlField(), QStringLiteral("example.com/b")); },
         TXBaseAction::actionWithWebURL(QUrl(QStringLiteral("example.com/b")))},
        {"a mail, trimmed", TXBaseAction::kTypeEmail,
         [](FigureMetaPopoverController* shown) {
             // Only the outer spaces go; those between the words of the subject stay.
             typeIntoField(shown->emailToField(), QStringLiteral("  ann@example.com "));
             typeIntoField(shown->emailSubjectField(), QStringLiteral(" Plans for May "));
         },
         TXBaseAction::actionWithEmailToSubject(QStringLiteral("ann@example.com"), QStringLiteral("Plans for May"))},
        {"a script, empty until edited", TXBaseAction::kTypeAppleScript, [](FigureMetaPopoverController*) {},
         TXBaseAction::actionWithAppleScript(QString())},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Clears both figures, so a case cannot pass on what the one before it wrote.
        for (const auto& shape : shapes)
            setAction(shape, std::nullopt);
        FigureMetaPopoverController* shown = actionsFor(shapes);
        ASSERT_TRUE(shown);
        chooseKind(shown, test.kind);
        // The number of a kind is also the index of its page, so the pages of the tab view have to
        // keep the order of the type constants.
        EXPECT_EQ(shown->detailsTabView()->currentIndex(), test.kind);
        test.input(shown);
        settle();
        for (const auto& shape : shapes)
            EXPECT_EQ(shape->figureAction(), test.expected);
        EXPECT_EQ(undoName(), QStringLiteral("Save Action"));
        // The Edit menu has to offer the same step that the undo manager names.
        EXPECT_EQ(editMenuUndoTitle(), undoTitle("Save Action"));
    }
}

// Only the first figure has a link, and only its title is edited. The second figure must still
// receive the whole action, address included, because an edit writes the page and not the single
// field.
TEST_F(FigureMetaPopoverActionsTest, TheFirstFiguresLinkShowsAndAnEditWritesItToAll)
{
    const TXFigureList shapes = addFigures(2);
    setAction(shapes[0], TXBaseAction::actionWithWebURLTitle(QUrl(QStringLiteral("https://example.com/caf%C3%A9")),
                                                             QStringLiteral("Café")));
    FigureMetaPopoverController* shown = actionsFor(shapes);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->urlField()->text(), QStringLiteral("https://example.com/café")) << "shown decoded";
    EXPECT_EQ(shown->webLinkTitleField()->text(), QStringLiteral("Café"));
    EXPECT_FALSE(shapes[1]->figureAction());

    typeIntoField(shown->webLinkTitleField(), QStringLiteral("Coffee"));
    // %C3%A9 is é in percent-encoded UTF-8. Showing the address decoded must not change the link,
    // so the stored URL still has to equal the encoded one after the title edit.
    const TXBaseAction expected =
        TXBaseAction::actionWithWebURLTitle(QUrl(QStringLiteral("https://example.com/caf%C3%A9")), QStringLiteral("Coffee"));
    for (const auto& shape : shapes)
        EXPECT_EQ(shape->figureAction(), expected);

    // Leaving a field untouched writes nothing.
    const quint64 before = view->undoManager()->stepSerial();
    // Return makes the field send although its text is the same. The step serial is compared
    // because another write would carry the same undo name and go unnoticed.
    shown->urlField()->setFocus();
    QTest::keyClick(shown->urlField(), Qt::Key_Return);
    EXPECT_EQ(view->undoManager()->stepSerial(), before);
}

// Refreshes come for many reasons (focus, other panes); only another first
// figure or another action of it replaces what the page shows.
TEST_F(FigureMetaPopoverActionsTest, AKindNotWrittenYetStaysUntilTheFirstFigureOrItsActionChanges)
{
    // The pop-up can show a kind that no figure stores yet, so the page has to hold on to unsaved
    // input. The test goes through the three situations in turn: a plain refresh, another first
    // figure, and a changed action on the same first figure.
    const TXFigureList shapes = addFigures(2);
    FigureMetaPopoverController* shown = actionsFor({shapes[0]});
    ASSERT_TRUE(shown);
    chooseKind(shown, TXBaseAction::kTypeWeb);
    shown->urlField()->setFocus();
    // Typed without Return, so the text exists only in the field and a refresh that reloaded the
    // page would lose it.
    QTest::keyClicks(shown->urlField(), QStringLiteral("www.exa"));
    shown->refresh();
    EXPECT_EQ(shown->actionTypePopUp()->currentData().toInt(), TXBaseAction::kTypeWeb);
    EXPECT_EQ(shown->detailsTabView()->currentIndex(), TXBaseAction::kTypeWeb);
    EXPECT_EQ(shown->urlField()->text(), QStringLiteral("www.exa")) << "the typing goes on";

    // The earlier figure is still selected but no longer first, which is enough to drop the
    // unsaved kind and text.
    select({shapes[1], shapes[0]});
    EXPECT_EQ(shown->actionTypePopUp()->currentData().toInt(), -1) << "another first figure";
    EXPECT_TRUE(shown->urlField()->text().isEmpty());

    chooseKind(shown, TXBaseAction::kTypeFile);
    // The first figure stays the same and the File kind is still unsaved. Because the stored
    // action changes, the refresh has to give that kind up and show step 5.
    setAction(shapes[1], TXBaseAction::actionWithDirection(5));
    shown->refresh();
    EXPECT_EQ(shown->actionTypePopUp()->currentData().toInt(), TXBaseAction::kTypeNavigation) << "its action changed";
    EXPECT_EQ(shown->directionPopUp()->currentData().toInt(), 5);
}

// The same absolute address is typed in both rounds; the setting alone decides whether the figure
// stores its relative or its absolute form.
TEST_F(FigureMetaPopoverActionsTest, AnAppLinkIntoThisProjectIsStoredRelativeUnlessTheUserSaysOtherwise)
{
    const TXFigureList shapes = addFigures(1);
    TXBaseJumpTarget target = TXBaseJumpTarget::jumpTargetWithProject(*controller->project());
    target.setOrganizerItemAssetUUID(view->drawing()->assetUUID());
    const QUrl absolute = target.encodedAsHyperlinkURL();
    ASSERT_FALSE(absolute.isEmpty());
    // Built by reading the absolute address back into a target, so the expected value starts from
    // the same text that is typed.
    const QUrl relative = TXBaseJumpTarget::jumpTargetFromHyperlink(absolute)->encodedAsRelativeHyperlinkURL();
    // If the two forms were equal, both rounds would pass without telling them apart.
    ASSERT_NE(relative, absolute);

    for (const bool automatic : {true, false}) {
        SCOPED_TRACE(automatic ? "relative links on" : "relative links off");
        defaults().setBoolForKey(automatic, QStringLiteral("Auto Relative Hyperlinks"));
        // Removes the link of the round before, which would otherwise already be on the page when
        // the new address is typed.
        setAction(shapes[0], std::nullopt);
        FigureMetaPopoverController* shown = actionsFor(shapes);
        ASSERT_TRUE(shown);
        chooseKind(shown, TXBaseAction::kTypeWeb);
        // The encoded form is plain ASCII, so the typed keys give exactly the address that is
        // compared.
        typeIntoField(shown->urlField(), QString::fromUtf8(absolute.toEncoded()));
        ASSERT_TRUE(shapes[0]->figureAction());
        EXPECT_EQ(shapes[0]->figureAction()->webURL(), automatic ? relative : absolute);
    }
}

// Choosing the File kind is not enough to write an action, since there is no file yet; only a path
// from the panel is. A cancelled panel leaves both the action and the undo stack as they were.
TEST_F(FigureMetaPopoverActionsTest, AFileIsChosenInAPanelAndTheFileKindWithoutOneWritesNothing)
{
    const TXFigureList shapes = addFigures(2);
    const QString earlier = folder.filePath(QStringLiteral("earlier.txt"));
    const QString chosen = folder.filePath(QStringLiteral("chosen.txt"));
    writeBytes(earlier, "earlier");
    writeBytes(chosen, "chosen");
    setAction(shapes[0], TXBaseAction::actionWithFileURL(QUrl::fromLocalFile(earlier)));

    FigureMetaPopoverController* shown = actionsFor({shapes[0]});
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->filePathField()->text(), hvcore::stringByAbbreviatingWithTildeInPath(earlier));
    EXPECT_EQ(shown->actionFileURL(), QUrl::fromLocalFile(earlier));

    // The popover showed the first figure's file just before. That path has to be gone, or
    // choosing the File kind would write it to this figure.
    shown = actionsFor({shapes[1]});
    EXPECT_TRUE(shown->filePathField()->text().isEmpty());
    const quint64 unchosen = view->undoManager()->stepSerial();
    chooseKind(shown, TXBaseAction::kTypeFile);
    EXPECT_FALSE(shapes[1]->figureAction()) << "no file, nothing written, even after another figure's";
    EXPECT_EQ(view->undoManager()->stepSerial(), unchosen);

    // The panel is answered while the click is being handled, so the answer has to be queued
    // before it.
    test::AlertResponder::shared().queueChosenPath(chosen);
    click(shown->chooseFileButton());
    ASSERT_EQ(test::AlertResponder::shared().panels().size(), 1);
    // A copy of what the popover asked for: one existing file, no folders and no multiple
    // selection.
    const platform::PanelRequest asked = test::AlertResponder::shared().panels().front().request;
    EXPECT_EQ(asked.prompt, QStringLiteral("Choose"));
    EXPECT_TRUE(asked.canChooseFiles);
    EXPECT_FALSE(asked.canChooseDirectories);
    EXPECT_FALSE(asked.allowsMultipleSelection);
    EXPECT_EQ(shapes[1]->figureAction(), TXBaseAction::actionWithFileURL(QUrl::fromLocalFile(chosen)));
    EXPECT_EQ(shown->filePathField()->text(), hvcore::stringByAbbreviatingWithTildeInPath(chosen));
    EXPECT_EQ(undoName(), QStringLiteral("Save Action"));

    // Read again after the successful choice, so only the cancelled panel can make a difference.
    const quint64 before = view->undoManager()->stepSerial();
    test::AlertResponder::shared().queuePanelCancel();
    click(shown->chooseFileButton());
    EXPECT_EQ(shapes[1]->figureAction(), TXBaseAction::actionWithFileURL(QUrl::fromLocalFile(chosen)));
    EXPECT_EQ(view->undoManager()->stepSerial(), before) << "a cancelled panel writes nothing";
}

// The page first has no target and only tells the user what to do. Retrieving one from the
// clipboard writes the action at once, without a further step.
TEST_F(FigureMetaPopoverActionsTest, AJumpTargetComesFromTheClipboardAndIsDescribed)
{
    const TXFigureList shapes = addFigures(2);
    FigureMetaPopoverController* shown = actionsFor({shapes[0]});
    ASSERT_TRUE(shown);
    chooseKind(shown, TXBaseAction::kTypeJump);
    EXPECT_FALSE(shapes[0]->figureAction()) << "no target yet";
    EXPECT_EQ(shown->targetInfoField()->text(), QStringLiteral("First, copy a figure or idea space..."));
    EXPECT_FALSE(shown->retrieveFromClipboardButton()->isEnabled()) << "nothing copied";

    // Copied while the page is open, so the button has to become enabled because the clipboard
    // changed, not because the page was opened again.
    copyJumpTarget(TXBaseJumpTarget::jumpTargetWithFigure(*shapes[1]));
    settle();
    click(shown->retrieveFromClipboardButton());
    ASSERT_TRUE(shapes[0]->figureAction());
    ASSERT_EQ(shapes[0]->figureAction()->type(), TXBaseAction::kTypeJump);
    // The action holds only a UUID; the target itself is kept by the project and has to be looked
    // up there.
    const auto stored = controller->project()->jumpTargetForJumpUUID(shapes[0]->figureAction()->jumpTargetUUID());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->figureUUID(), shapes[1]->uuid());
    EXPECT_TRUE(stored->isJumpProjectUnspecified()) << "stored relative to the project";
    EXPECT_EQ(undoName(), QStringLiteral("Save Action"));
    EXPECT_EQ(shown->targetInfoField()->text(), QStringLiteral("A figure on this idea space"));
    EXPECT_FALSE(shown->ideaSpacePreviewImage()->image().isNull());

    // Shown again from the stored action.
    select({});
    // Nothing was selected in between, so the description and the preview must come from the
    // stored action and cannot be left over from the retrieval.
    shown = actionsFor({shapes[0]});
    EXPECT_EQ(shown->targetInfoField()->text(), QStringLiteral("A figure on this idea space"));
    EXPECT_FALSE(shown->ideaSpacePreviewImage()->image().isNull());

    // The remaining kinds of target, run in order on the same figure. The refused one comes last,
    // so it also shows that the action written by the case before it survives.
    const struct {
        const char* name;
        TXBaseJumpTarget target;
        QString info;
        // True when the target cannot be used: then the alert is expected, nothing may change and
        // the info text of the row is not looked at.
        bool alert;
    } cases[] = {
        {"this idea space", TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(view->drawing()->assetUUID()),
         QStringLiteral("This idea space"), false},
        {"a figure in another project",
         TXBaseJumpTarget::jumpTargetWithProjectURLOrganizerItemAssetUUIDFigureUUID(
             QUrl::fromLocalFile(QStringLiteral("/elsewhere/Plans.tavlo")), QUuid::createUuid().toString(QUuid::WithoutBraces),
             QUuid::createUuid().toString(QUuid::WithoutBraces)),
         QStringLiteral("A figure in project 'Plans'"), false},
        {"an idea space this project does not have",
         TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(QUuid::createUuid().toString(QUuid::WithoutBraces)),
         QString(), true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Clears the alerts recorded so far, so the count below belongs to this case.
        test::AlertResponder::shared().reset();
        // Taken before the click, for the refused target, which has to leave both the action and
        // the description as they were.
        const std::optional<TXBaseAction> before = shapes[0]->figureAction();
        const QString infoBefore = shown->targetInfoField()->text();
        if (test.alert)
            test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
        copyJumpTarget(test.target);
        settle();
        click(shown->retrieveFromClipboardButton());
        ASSERT_EQ(test::AlertResponder::shared().alerts().size(), test.alert ? 1 : 0);
        if (test.alert) {
            EXPECT_EQ(test::AlertResponder::shared().alerts().front().request.messageText,
                      QStringLiteral("Idea Space Not Found"));
            EXPECT_EQ(shapes[0]->figureAction(), before) << "nothing written";
            EXPECT_EQ(shown->targetInfoField()->text(), infoBefore);
            continue;
        }
        EXPECT_EQ(shown->targetInfoField()->text(), test.info);
        const auto written = controller->project()->jumpTargetForJumpUUID(shapes[0]->figureAction()->jumpTargetUUID());
        ASSERT_TRUE(written);
        EXPECT_EQ(written->organizerItemAssetUUID(), test.target.organizerItemAssetUUID());
        // A target in this project has an empty project path and shows a picture; the one in Plans
        // names a file of its own and shows none.
        EXPECT_EQ(shown->ideaSpacePreviewImage()->image().isNull(), !test.target.projectPath().isEmpty())
            << "a preview only of this project's idea spaces";
    }

    platform::Pasteboard::generalPasteboard().clearContents();
    // Gives the change of the clipboard time to reach the open page.
    settle();
    EXPECT_FALSE(shown->retrieveFromClipboardButton()->isEnabled()) << "the clipboard emptied";
}

// Edit writes the script to a file and opens it, and a second Edit opens that same file without
// writing it again. Otherwise whatever the user had already changed in the editor would be lost.
// Only Save brings the text back into the action.
TEST_F(FigureMetaPopoverActionsTest, EditingAScriptTwiceOpensOneFileInTheDesktopsTextEditor)
{
    const tavlo::test::DesktopApplication editor = installScriptEditor();
    ASSERT_FALSE(editor.identifier.isEmpty());
    const TXFigureList shapes = addFigures(1);
    const QString source = QStringLiteral("display dialog \"Hello\"");
    setAction(shapes[0], TXBaseAction::actionWithAppleScript(source));
    FigureMetaPopoverController* shown = actionsFor(shapes);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->detailsTabView()->currentIndex(), TXBaseAction::kTypeAppleScript);
    EXPECT_FALSE(shown->saveCodeButton()->isEnabled()) << "nothing to read back before Edit";

    click(shown->editCodeButton());
    const QUrl file = shown->appleScriptFileURLForFigureUUID(shapes[0]->uuid());
    ASSERT_TRUE(file.isLocalFile());
    const QString path = file.toLocalFile();
    // The editor runs on its own, so the test waits for its marker file. One line with the plain
    // path shows that it was given a single local file.
    EXPECT_EQ(tavlo::test::waitForFileLines(editor.markerPath), QStringList{path}) << "handed over as a file";
    const QFileInfo info(path);
    EXPECT_EQ(info.fileName(), QStringLiteral("Script.applescript"));
    const QString scriptFolder = info.absolutePath();
    EXPECT_TRUE(QFileInfo(scriptFolder).fileName().startsWith(QLatin1String("Tavlo")));
    // The prefix has 5 characters, so a length of 11 leaves 6 more that make up the rest of the
    // folder's name.
    EXPECT_EQ(QFileInfo(scriptFolder).fileName().size(), 11);
    // Both sides are made canonical, so a symbolic link on the way to the temporary folder does
    // not make the same folder look like two.
    EXPECT_EQ(QFileInfo(QFileInfo(scriptFolder).absolutePath()).canonicalFilePath(),
              QFileInfo(platform::TemporaryFolder::root()).canonicalFilePath());
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(scriptFolder).constData(), &status), 0);
    // The mask removes the file type bits from the mode. What is left must be 0700, so only the
    // owner can list or enter the folder that holds the script.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_EQ(readText(path), source);
    // Save becomes available once there is a file to read back.
    EXPECT_TRUE(shown->saveCodeButton()->isEnabled());

    // The user edits the file; Edit again opens it as it is.
    writeBytes(path, "beep 2");
    // Without the marker of the first opening, only the second one can satisfy the wait below.
    QFile::remove(editor.markerPath);
    click(shown->editCodeButton());
    EXPECT_EQ(tavlo::test::waitForFileLines(editor.markerPath), QStringList{path});
    EXPECT_EQ(shown->appleScriptFileURLForFigureUUID(shapes[0]->uuid()), file);
    EXPECT_EQ(readText(path), QStringLiteral("beep 2")) << "not written again";

    // Takes the text from the file as the user left it, so the action now holds the edited script
    // and no longer the one it started with.
    click(shown->saveCodeButton());
    EXPECT_EQ(shapes[0]->figureAction(), TXBaseAction::actionWithAppleScript(QStringLiteral("beep 2")));
    EXPECT_EQ(undoName(), QStringLiteral("Save Action"));
}

// Every case overwrites the file that Edit made and then presses Save. Either the decoded text
// ends up in the action, or one alert explains the failure and the old script stays.
TEST_F(FigureMetaPopoverActionsTest, SaveReadsTheScriptInItsEncodingAndKeepsTheActionWhenItCannot)
{
    const tavlo::test::DesktopApplication editor = installScriptEditor();
    ASSERT_FALSE(editor.identifier.isEmpty());
    const TXFigureList shapes = addFigures(1);
    const QString kept = QStringLiteral("say \"kept\"");
    setAction(shapes[0], TXBaseAction::actionWithAppleScript(kept));
    FigureMetaPopoverController* shown = actionsFor(shapes);
    ASSERT_TRUE(shown);
    // Needed once, to create the file and enable Save; the cases then work on the same path.
    click(shown->editCodeButton());
    const QString path = shown->appleScriptFileURLForFigureUUID(shapes[0]->uuid()).toLocalFile();
    ASSERT_FALSE(path.isEmpty());

    const QString words = QStringLiteral("say “Grüße” ✓");
    // Builds the bytes by hand, the mark first and then two bytes for each character, so the
    // expected input does not depend on the encoder of a library.
    const auto utf16 = [&](bool littleEndian) {
        QByteArray bytes = littleEndian ? QByteArray("\xff\xfe", 2) : QByteArray("\xfe\xff", 2);
        for (const QChar c : words) {
            // The opening quote is U+201C, so its low byte is 1C and its high byte 20.
            // Little-endian writes 1C 20 and big-endian 20 1C, and reading in the wrong order
            // would give another character.
            const char low = char(c.unicode() & 0xff), high = char(c.unicode() >> 8);
            bytes.append(littleEndian ? low : high).append(littleEndian ? high : low);
        }
        return bytes;
    };
    // 1048576 bytes are still read, and one byte more is refused.
    const qint64 limit = 1024 * 1024;
    // The limit is tested on both sides. Among the failures, C3 begins a two-byte UTF-8 character
    // but 28 cannot continue it, and chopping one byte off the UTF-16 text leaves half a character
    // at the end.
    const struct {
        const char* name;
        QByteArray bytes;
        // Empty when reading has to fail.
        std::optional<QString> read;
    } cases[] = {
        {"UTF-16, little-endian by its mark", utf16(true), words},
        {"UTF-16, big-endian by its mark", utf16(false), words},
        {"UTF-8 with a mark", QByteArray("\xef\xbb\xbf") + words.toUtf8(), words},
        {"UTF-8", words.toUtf8(), words},
        {"exactly the limit", QByteArray(limit, 'a'), QString(limit, QLatin1Char('a'))},
        {"one byte over the limit", QByteArray(limit + 1, 'a'), std::nullopt},
        {"bytes that are no UTF-8", QByteArray("say \xc3\x28"), std::nullopt},
        {"UTF-16 cut in a character", utf16(true).chopped(1), std::nullopt},
        {"gone", QByteArray(), std::nullopt},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        test::AlertResponder::shared().reset();
        // Puts the original script back, so a refused read can be told from the text that the case
        // before it stored.
        setAction(shapes[0], TXBaseAction::actionWithAppleScript(kept));
        // Selected again so that the popover takes up the action just set behind its back.
        select(shapes);
        // Compares the characters; two plain char pointers would be compared by address. The file
        // is deleted here, so the bytes of this row are not used.
        if (std::string_view(test.name) == "gone")
            QFile::remove(path);
        else
            writeBytes(path, test.bytes);
        // An answer is queued only where an alert is expected, and before the click that brings it
        // up.
        if (!test.read)
            test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
        click(shown->saveCodeButton());
        if (test.read) {
            EXPECT_EQ(shapes[0]->figureAction(), TXBaseAction::actionWithAppleScript(*test.read));
            EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());
            continue;
        }
        // The figure must keep the earlier script as a whole, not an empty one or the part that
        // could be decoded.
        EXPECT_EQ(shapes[0]->figureAction(), TXBaseAction::actionWithAppleScript(kept)) << "the script it had";
        ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
        const platform::AlertRequest alert = test::AlertResponder::shared().alerts().front().request;
        EXPECT_EQ(alert.messageText, QStringLiteral("Unable to Read Script"));
        EXPECT_TRUE(alert.informativeText.startsWith(QLatin1String("Unable to read AppleScript source code. ")));
        EXPECT_GT(alert.informativeText.size(), QStringLiteral("Unable to read AppleScript source code. ").size())
            << "with the reason";
    }
}

// A script with visible text can be tested but only leads to a message. An empty one, or one of
// white space alone, leaves the button disabled.
TEST_F(FigureMetaPopoverActionsTest, TestingAScriptSaysScriptsCannotRunHere)
{
    const TXFigureList shapes = addFigures(1);
    const struct {
        const char* name;
        QString script;
        // Also says whether the button is enabled, since the message can only come from a script
        // that may be tested.
        bool alert;
    } cases[] = {
        {"a script", QStringLiteral("do shell script \"touch ran\""), true},
        {"an empty script", QString(), false},
        {"white space only", QStringLiteral(" \n\t"), false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        test::AlertResponder::shared().reset();
        setAction(shapes[0], TXBaseAction::actionWithAppleScript(test.script));
        FigureMetaPopoverController* shown = actionsFor(shapes);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->testCodeButton()->isEnabled(), test.alert);
        if (test.alert) {
            test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
            click(shown->testCodeButton());
        } else {
            // A disabled button cannot be clicked, so the handler is called directly; it has to
            // notice the blank script by itself and stay silent.
            shown->testCode(shown->testCodeButton());
        }
        ASSERT_EQ(test::AlertResponder::shared().alerts().size(), test.alert ? 1 : 0);
        if (test.alert) {
            const platform::AlertRequest alert = test::AlertResponder::shared().alerts().front().request;
            EXPECT_EQ(alert.messageText, QStringLiteral("AppleScript Error"));
            // The full text is compared, so any change of the wording has to be made here too.
            EXPECT_EQ(alert.informativeText,
                      QStringLiteral("AppleScript is not available on this system, so scripts cannot run here."));
        }
        EXPECT_EQ(shapes[0]->figureAction(), TXBaseAction::actionWithAppleScript(test.script)) << "nothing written";
    }
}

// One click changes the adornment of all selected figures that have an action, as a single step
// that one undo takes back.
TEST_F(FigureMetaPopoverActionsTest, TheCheckboxShowsTheActionAdornmentOfEveryFigureWithAnAction)
{
    const TXFigureList shapes = addFigures(2);
    FigureMetaPopoverController* shown = actionsFor(shapes);
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->showActionsAdornmentCheckbox()->isEnabled()) << "no action to show";

    for (const auto& shape : shapes)
        setAction(shape, TXBaseAction::actionWithDirection(2));
    // The actions were set past the popover, so selecting again is what enables the check box.
    select(shapes);
    ASSERT_TRUE(shown->showActionsAdornmentCheckbox()->isEnabled());
    // The starting state is read and not assumed; the test only needs the click to reverse it and
    // the undo to restore it.
    const bool was = shapes[0]->areActionsVisible();
    EXPECT_EQ(shown->showActionsAdornmentCheckbox()->isChecked(), was);
    click(shown->showActionsAdornmentCheckbox());
    for (const auto& shape : shapes)
        EXPECT_EQ(shape->areActionsVisible(), !was);
    EXPECT_EQ(undoName(), QStringLiteral("Set Show Actions"));
    undo();
    for (const auto& shape : shapes)
        EXPECT_EQ(shape->areActionsVisible(), was);
}

// Goes from writable to read-only and back, so the disabled controls can be put down to the
// project's state and not to a page that never worked.
TEST_F(FigureMetaPopoverActionsTest, InAReadOnlyProjectThePageIsDisabled)
{
    const TXFigureList shapes = addFigures(1);
    // Gives the page a kind with a control of its own, so the direction pop-up can be checked
    // along with the type pop-up.
    setAction(shapes[0], TXBaseAction::actionWithDirection(1));
    FigureMetaPopoverController* shown = actionsFor(shapes);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->actionTypePopUp()->isEnabled());

    controller->project()->setReadOnly(true);
    // The controls are checked only after the figures are selected again, which brings the page up
    // to date with the project.
    select(shapes);
    // The controls have different classes, so the list names their common base type to let one
    // loop check them all.
    for (QWidget* control : std::initializer_list<QWidget*>{shown->actionTypePopUp(), shown->directionPopUp(),
                                                            shown->showActionsAdornmentCheckbox()})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();

    // Being read-only must not leave a trace: after the same steps in a writable project, the page
    // works again.
    controller->project()->setReadOnly(false);
    select(shapes);
    EXPECT_TRUE(shown->actionTypePopUp()->isEnabled());
}

} // namespace
} // namespace tavlo::journeys
