// Opening a figure from the canvas: the action first, then the figure's own
// jump, then its asset, then editing; and where outside files and links go.
#include "transfer/CopyCommandsTestFixture.h"

#include "IdeaSpaceViewFakeHost.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/SniporaManagerBase.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXGroupFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/meta/TXBaseAction.h"

#include "controls/text/CurrentEvent.h"
#include "platform/Alert.h"
#include "platform/Contacts.h"
#include "platform/OpenWithApplications.h"
#include "platform/UserDefaults.h"

#include "support/DesktopApplications.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

using namespace tavlocore;
using transfertest::alerts;

namespace {

// Opens figures through the canvas view and checks where each one ends up. The figures, assets and
// jumps are built in the fixture's project, while a fake host records what the view asks for in
// separate lists: outside URLs, application links, jumps, named calls, play requests and alias
// repairs. A test sets the host's answers first, such as desktopOpens or playsMedia, then opens a
// figure, then reads the lists, clearing them between opens because they accumulate. Alerts and
// user defaults outlive a single test, so the test class resets them around each one.
platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// An address book that knows the contacts it is given.
class FakeContactStore : public platform::ContactStore {
public:
    // Identifiers are compared exactly and the first match in list order wins. An unknown
    // identifier gives an empty optional, the case in which the card test expects people to be
    // found by mail address instead.
    std::optional<platform::Contact> unifiedContactWithIdentifier(const QString& identifier) const override
    {
        for (const platform::Contact& contact : contacts)
            if (contact.identifier == identifier)
                return contact;
        return std::nullopt;
    }
    // The list's order is kept, and the card test depends on it: it expects P1 before P3.
    QList<platform::Contact> contactsInDefaultContainer() const override { return contacts; }

    QList<platform::Contact> contacts;
};

// A note app whose notes bin holds every file.
class EverythingIsANote : public canvas::SniporaManagerBase {
public:
    // Any local path counts as a note, whatever its folder or extension, so a test can use a file
    // from its temporary folder.
    bool isFileInNotesBin(const QUrl& url) const override { return url.isLocalFile(); }
};

// Members are destroyed in reverse order, so the folder and the host go before the fixture that
// owns the view. That is why TearDown has to detach the host.
class FigureOpeningTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        alerts().reset();
        // Must come before any open, since the tests read their results from this host.
        fixture.view()->setHost(&host);
    }

    void TearDown() override
    {
        // The host is destroyed before the fixture, so the view must let go of the pointer while
        // it is still valid.
        fixture.view()->setHost(nullptr);
        // A key left behind would change later tests. With the link scheme still set to http, for
        // instance, the row that expects https for a link without a scheme would fail.
        for (const QString& key : {canvas::kDefaultLinkSchemeKey, canvas::kOpenInObsidianKey,
                                   canvas::kDoubleClickInlinePDFAnnotationsKey})
            defaults().removeObjectForKey(key);
        alerts().reset();
    }

    // Puts a new shape on the canvas and gives it the action. Shapes suit these tests because they
    // take no text: when no step handles the opening, open returns false instead of starting the
    // editor.
    std::shared_ptr<TXBaseShape> shapeWithAction(const std::optional<TXBaseAction>& action)
    {
        const auto shape = fixture.addShape(QRectF(10, 10, 60, 40));
        fixture.space.quietly([&] { shape->setFigureAction(action); });
        return shape;
    }

    // A figure of the file: a copy in the project, or an alias to it.
    std::shared_ptr<TXAssetFigure> fileFigure(const QString& path, int operation = 0)
    {
        TXAssetPointer asset;
        // Operation 0 copies the file into the project, so the asset's path differs from the one
        // passed in. Operation 1 makes an alias that keeps pointing at the original, which the
        // moved file, vault and note app tests rely on.
        fixture.space.quietly([&] { asset = fixture.space.library()->addAssetFromPathFileTransferOperation(path, operation); });
        // An ASSERT cannot be used in a function that returns a value, so a failed import is only
        // reported here and the code below has to cope with a null asset.
        EXPECT_TRUE(asset) << path.toStdString();
        auto figure = TXAssetFigure::create();
        fixture.space.quietly([&] {
            figure->setAssetUUID(asset ? asset->uuid() : QString());
            figure->setBounds(QRectF(100, 100, 60, 60));
        });
        return fixture.space.add(figure);
    }

    // The asset carries a URL and no file, so opening it has to lead to the link itself.
    std::shared_ptr<TXAssetFigure> webFigure(const QUrl& url)
    {
        TXAssetPointer asset;
        fixture.space.quietly([&] {
            asset = fixture.space.library()->addAssetOfTypeWithTitle(kTXAssetTypeFigureWebURL, QStringLiteral("Link"));
            asset->setURL(url);
        });
        auto figure = TXAssetFigure::create();
        fixture.space.quietly([&] {
            figure->setAssetUUID(asset->uuid());
            figure->setBounds(QRectF(200, 100, 60, 60));
        });
        return fixture.space.add(figure);
    }

    // Registers the figure as a jump target in the project and returns the identifier that an
    // action or a figure stores in place of the target. One caller runs this inside its own
    // quietly block, so the two calls nest.
    QString registeredJumpToFigure(const std::shared_ptr<TXBaseFigure>& figure)
    {
        QString jump;
        fixture.space.quietly(
            [&] { jump = fixture.space.project->jumpUUIDForJumpTarget(TXBaseJumpTarget::jumpTargetWithFigure(*figure)); });
        return jump;
    }

    QString fileIn(const QString& relative, const QByteArray& bytes = "x")
    {
        const QString path = folder.filePath(relative);
        // QFile does not create folders, so a path such as "My Notes/Daily/a b&c=d.md" needs its
        // parents made first.
        QDir().mkpath(QFileInfo(path).path());
        // The file is closed when this object goes out of scope, so the bytes are on disk before a
        // caller uses the path. A second call with the same name replaces the content.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // True means that some step took the opening, and that includes an action of none and the
    // start of text editing. False means that the figure was refused or that no step could handle
    // it.
    bool open(const std::shared_ptr<TXBaseFigure>& figure) { return fixture.view()->openFigure(figure); }

    transfertest::CanvasFixture fixture;
    IdeaSpaceViewFakeHost host;
    QTemporaryDir folder;
};

// Runs one shape per kind of action and compares all the places an action can lead to, so a row
// also fails when something extra is opened.
TEST_F(FigureOpeningTest, EachKindOfActionReachesTheWindow)
{
    const auto target = fixture.addShape(QRectF(300, 300, 20, 20));
    const QString jump = registeredJumpToFigure(target);
    const QUrl document = QUrl::fromLocalFile(fileIn(QStringLiteral("plan.txt")));
    struct Case {
        const char* name;
        TXBaseAction action;
        QList<QUrl> urls;
        QStringList calls;
        int jumps;
    };
    // The first row still expects true from open, with every list empty. In the mail row the
    // subject "a b&c" becomes a%20b%26c. The link without a scheme gets https because no preferred
    // scheme is stored, and its query ?b=1 is kept.
    const Case cases[] = {
        {"nothing", TXBaseAction::actionNone(), {}, {}, 0},
        {"first item", TXBaseAction::actionWithDirection(0), {}, {QStringLiteral("selectFirstOrganizerItem")}, 0},
        {"last item", TXBaseAction::actionWithDirection(1), {}, {QStringLiteral("selectLastOrganizerItem")}, 0},
        {"previous item", TXBaseAction::actionWithDirection(2), {}, {QStringLiteral("selectPreviousOrganizerItem")}, 0},
        {"next item", TXBaseAction::actionWithDirection(3), {}, {QStringLiteral("selectNextOrganizerItem")}, 0},
        {"back", TXBaseAction::actionWithDirection(4), {}, {QStringLiteral("goBackwardInHistory")}, 0},
        {"forward", TXBaseAction::actionWithDirection(5), {}, {QStringLiteral("goForwardInHistory")}, 0},
        {"web link without scheme", TXBaseAction::actionWithWebURL(QUrl(QStringLiteral("example.com/a?b=1"))),
         {QUrl(QStringLiteral("https://example.com/a?b=1"))}, {}, 0},
        {"web link", TXBaseAction::actionWithWebURL(QUrl(QStringLiteral("http://example.org/x"))),
         {QUrl(QStringLiteral("http://example.org/x"))}, {}, 0},
        {"mail", TXBaseAction::actionWithEmailToSubject(QStringLiteral("ann@example.com"), QStringLiteral("a b&c")),
         {QUrl::fromEncoded("mailto:ann%40example.com?subject=a%20b%26c")}, {}, 0},
        {"file", TXBaseAction::actionWithFileURL(document), {document}, {}, 0},
        {"jump", TXBaseAction::actionWithJumpTargetUUID(jump), {}, {}, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The host keeps adding to its lists, so without this each row would also see the results
        // of the rows before it.
        host.outsideURLs.clear();
        host.calls.clear();
        host.openedJumpTargets.clear();
        const auto figure = shapeWithAction(test.action);
        EXPECT_TRUE(open(figure));
        EXPECT_EQ(host.outsideURLs, test.urls);
        EXPECT_EQ(host.calls, test.calls);
        // Has to be an ASSERT, because front() below must not be called on an empty list.
        ASSERT_EQ(host.openedJumpTargets.size(), test.jumps);
        if (test.jumps) {
            EXPECT_EQ(host.openedJumpTargets.front().figureUUID(), target->uuid());
        }
        EXPECT_TRUE(alerts().alerts().isEmpty());
    }
}

// In "a b&c=d?" the characters &, = and ? all have a meaning inside a query. A bare & would end
// the subject after "a b", so they become %26, %3D and %3F.
TEST_F(FigureOpeningTest, AMailSubjectIsEncodedAsAQueryValue)
{
    EXPECT_TRUE(open(shapeWithAction(
        TXBaseAction::actionWithEmailToSubject(QStringLiteral("ann@example.com"), QStringLiteral("a b&c=d?")))));
    ASSERT_EQ(host.outsideURLs.size(), 1);
    EXPECT_EQ(host.outsideURLs.front().scheme(), QStringLiteral("mailto"));
    // FullyEncoded is needed because the default form of query() decodes some escapes, such as
    // %20, and would hide what was really sent.
    EXPECT_EQ(host.outsideURLs.front().query(QUrl::FullyEncoded), QStringLiteral("subject=a%20b%26c%3Dd%3F"));
}

// The stored scheme replaces the built-in https only where the link has none; the action table
// shows that a link with its own scheme is left alone.
TEST_F(FigureOpeningTest, AWebLinkWithoutSchemeTakesThePreferredOne)
{
    defaults().setObjectForKey(QStringLiteral("http"), canvas::kDefaultLinkSchemeKey);
    EXPECT_TRUE(open(shapeWithAction(TXBaseAction::actionWithWebURL(QUrl(QStringLiteral("example.com/a"))))));
    EXPECT_EQ(host.outsideURLs, QList<QUrl>{QUrl(QStringLiteral("http://example.com/a"))});
}

TEST_F(FigureOpeningTest, ALinkOfTheProgramIsFollowedInsideIt)
{
    const auto target = fixture.addShape(QRectF(300, 300, 20, 20));
    // The action is of the web kind but carries a link made from a jump target. It has to be
    // recognised before anything goes to the desktop, and decoded back to the same figure.
    const QUrl link = TXBaseJumpTarget::jumpTargetWithFigure(*target).encodedAsHyperlinkURL();
    EXPECT_TRUE(open(shapeWithAction(TXBaseAction::actionWithWebURL(link))));
    EXPECT_TRUE(host.outsideURLs.isEmpty());
    ASSERT_EQ(host.openedJumpTargets.size(), 1);
    EXPECT_EQ(host.openedJumpTargets.front().figureUUID(), target->uuid());
}

TEST_F(FigureOpeningTest, ANoneActionOpensNothingNotEvenTheEditor)
{
    // A text figure is used because it can be edited. A shape would not enter editing in any case,
    // so it could not show that the none action stops the opening there.
    const auto text = fixture.addText(QStringLiteral("Title"), QRectF(10, 10, 80, 30));
    fixture.space.quietly([&] { text->setFigureAction(TXBaseAction::actionNone()); });
    EXPECT_TRUE(open(text));
    EXPECT_FALSE(fixture.view()->isFigureEditing());
    EXPECT_TRUE(host.outsideURLs.isEmpty());
}

TEST_F(FigureOpeningTest, AScriptNeverRunsAndTheErrorIsTold)
{
    // The answer has to be queued before the open, because the alert is raised during it.
    alerts().queueAlertAnswer(platform::AlertFirstButtonReturn);
    const auto text = fixture.addText(QStringLiteral("Run me"), QRectF(10, 10, 80, 30));
    fixture.space.quietly(
        [&] { text->setFigureAction(TXBaseAction::actionWithAppleScript(QStringLiteral("do shell script \"rm x\""))); });
    // The script counts as not handled, so the opening moves on. This figure has no jump and no
    // asset, which leaves editing, and starting the editor makes the result true.
    EXPECT_TRUE(open(text)) << "nothing handled it, so the figure is edited";
    ASSERT_EQ(alerts().alerts().size(), 1);
    EXPECT_EQ(alerts().alerts().front().request.messageText, QStringLiteral("AppleScript Error"));
    EXPECT_EQ(alerts().alerts().front().request.informativeText,
              QStringLiteral("An uknown error occurred in the AppleScript code."));
    EXPECT_EQ(fixture.view()->figureBeingEdited(), text);
}

TEST_F(FigureOpeningTest, AnActionThatFailsFallsToTheOwnJumpThenToTheAsset)
{
    // The host still records each URL but reports that the desktop did not open it, so the lists
    // show every attempt in order.
    host.desktopOpens = false;
    const auto target = fixture.addShape(QRectF(300, 300, 20, 20));
    const QUrl web(QStringLiteral("https://example.com/"));

    const auto jumping = shapeWithAction(TXBaseAction::actionWithWebURL(web));
    fixture.space.quietly([&] { jumping->setJumpUUID(registeredJumpToFigure(target)); });
    EXPECT_TRUE(open(jumping));
    // The web address was tried first, and only its failure led to the figure's own jump.
    EXPECT_EQ(host.outsideURLs, QList<QUrl>{web});
    ASSERT_EQ(host.openedJumpTargets.size(), 1);
    EXPECT_EQ(host.openedJumpTargets.front().figureUUID(), target->uuid());

    host.outsideURLs.clear();
    const auto file = fileFigure(fileIn(QStringLiteral("notes.txt")));
    fixture.space.quietly([&] { file->setFigureAction(TXBaseAction::actionWithWebURL(web)); });
    EXPECT_TRUE(open(file));
    // Two entries in this order show the fall from the action to the asset: first the action's
    // link, then the file. Both fail, so the figure ends up in the editor.
    EXPECT_EQ(host.outsideURLs, (QList<QUrl>{web, QUrl::fromLocalFile(file->asset()->fileURL())}));
    EXPECT_EQ(fixture.view()->figureBeingEdited(), file) << "nothing opened the file";

    // An unknown jump makes the action fail, and this shape has no own jump, asset or text to fall
    // back on, so false is the only result left.
    const auto stale = shapeWithAction(TXBaseAction::actionWithJumpTargetUUID(QStringLiteral("NO-SUCH-JUMP")));
    EXPECT_FALSE(open(stale)) << "a shape takes no text";
}

TEST_F(FigureOpeningTest, AFigureBeingRecordedIntoDoesNotOpen)
{
    const auto figure = shapeWithAction(TXBaseAction::actionWithWebURL(QUrl(QStringLiteral("https://example.com/"))));
    // The check for recording comes before the action: the link would open normally, yet it is not
    // even tried.
    host.recordingFigure = figure;
    EXPECT_FALSE(open(figure));
    EXPECT_TRUE(host.outsideURLs.isEmpty());
}

// Both kinds of asset go to the outside list and not to the application links, which are kept for
// notes, vaults and contacts. Since the desktop accepts them, editing does not start.
TEST_F(FigureOpeningTest, AnAssetOpensItsLinkOrItsFile)
{
    const QUrl link(QStringLiteral("https://example.com/page"));
    EXPECT_TRUE(open(webFigure(link)));
    const auto file = fileFigure(fileIn(QStringLiteral("report.txt")));
    EXPECT_TRUE(open(file));
    EXPECT_EQ(host.outsideURLs, (QList<QUrl>{link, QUrl::fromLocalFile(file->asset()->fileURL())}));
    EXPECT_FALSE(fixture.view()->isFigureEditing());
    EXPECT_TRUE(host.applicationLinks.isEmpty());
}

TEST_F(FigureOpeningTest, AMovedFileGoesToTheDocumentsRepair)
{
    const QString path = fileIn(QStringLiteral("moved.txt"));
    // An alias is needed here, because a copy inside the project would survive the removal of the
    // original.
    const auto figure = fileFigure(path, 1);
    ASSERT_TRUE(QFile::remove(path));
    // Checks the starting point: the asset must already know that its file is lost, or the open
    // below would test something else.
    ASSERT_TRUE(figure->asset()->needsUserAssistanceToResolve());
    EXPECT_TRUE(open(figure));
    // The repair is asked for once, with a list that holds just this asset. Handing it over counts
    // as handled, so open returns true.
    EXPECT_EQ(host.aliasRepairs, QList<QList<TXAssetPointer>>{{figure->asset()}});
    EXPECT_TRUE(host.outsideURLs.isEmpty());
}

TEST_F(FigureOpeningTest, PlayingOrViewingInPlaceFollowsTheFileKindTheGroupTheSettingAndOption)
{
    const auto picture = fileFigure(transfertest::writeImageFile(QStringLiteral("in-place.png"), Qt::red));
    const auto pdf = fileFigure(fileIn(QStringLiteral("paper.pdf"), "%PDF-1.4\n"));
    const auto grouped = fileFigure(transfertest::writeImageFile(QStringLiteral("grouped.png"), Qt::green));
    fixture.space.quietly([&] {
        // fileFigure has already put the picture on the layer, so it is taken off before it joins
        // the group, and then the group goes on the layer in its place.
        fixture.space.layer->removeFigure(grouped);
        auto group = TXGroupFigure::create();
        group->addMember(grouped);
        fixture.space.layer->addFigure(group);
    });
    // Option reverses whatever the figure would do without it. A lone picture plays in place, so
    // Option sends it outside; a PDF without the setting and a grouped picture go outside, so
    // Option brings them in place.
    const struct {
        const char* name;
        std::shared_ptr<TXAssetFigure> figure;
        bool pdfSetting;
        bool option;
        bool inPlace;
    } cases[] = {
        {"a picture", picture, false, false, true},
        {"a picture with Option", picture, false, true, false},
        {"a PDF", pdf, false, false, false},
        {"a PDF with the setting", pdf, true, false, true},
        {"a PDF with Option", pdf, false, true, true},
        {"in a group", grouped, false, false, false},
        {"in a group with Option", grouped, false, true, true},
    };
    host.playsMedia = true;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        host.playRequests.clear();
        host.outsideURLs.clear();
        // Written for every row, also when false, so that the one row with the setting on does not
        // affect those after it.
        defaults().setBoolForKey(test.pdfSetting, canvas::kDoubleClickInlinePDFAnnotationsKey);
        // The scope object holds the modifier keys until the end of the pass, so it has to be
        // created before the open and stay alive through it.
        const controls::CurrentEventModifiersScope modifiers(test.option ? Qt::AltModifier : Qt::NoModifier);
        EXPECT_TRUE(open(test.figure));
        // Exactly one of the two lists gets an entry in each row: a figure is either played in
        // place or sent outside, not both.
        EXPECT_EQ(host.playRequests.size(), test.inPlace ? 1 : 0);
        EXPECT_EQ(host.outsideURLs.size(), test.inPlace ? 0 : 1);
    }
}

TEST_F(FigureOpeningTest, AMarkdownFileOfANotesVaultOpensInTheVaultsApplication)
{
    const QString vault = folder.filePath(QStringLiteral("My Notes"));
    // This hidden folder is what marks "My Notes" as a vault. The note lies one folder deeper, so
    // the search has to climb from the file to find it.
    QDir().mkpath(vault + QStringLiteral("/.obsidian"));
    const QString note = fileIn(QStringLiteral("My Notes/Daily/a b&c=d.md"));
    const QString outside = fileIn(QStringLiteral("loose.md"));
    const QString text = fileIn(QStringLiteral("My Notes/plain.txt"));
    using canvas::IdeaSpaceView;
    EXPECT_TRUE(IdeaSpaceView::obsidianOpenURLIfAppropriateForFilePath(note).isEmpty()) << "no application yet";

    tavlo::test::installDesktopApplication(QStringLiteral("tavlo-test-vault-notes.desktop"), QStringLiteral("Vault Notes"),
                                           {QStringLiteral("x-scheme-handler/obsidian")});
    // The desktop notices new entries through a file monitor of its own.
    QElapsedTimer waited;
    waited.start();
    // Polls every 20 ms for up to 5 seconds. If the handler does not show up, the loop ends and
    // the expectations below fail instead of the test hanging.
    while (!platform::hasApplicationForURLScheme(QStringLiteral("obsidian")) && waited.elapsed() < 5000)
        QThread::msleep(20);
    const QUrl link = IdeaSpaceView::obsidianOpenURLIfAppropriateForFilePath(note);
    // The vault is named after its folder, and the file is given relative to it with its
    // extension. The slash, & and = inside the path are escaped as %2F, %26 and %3D so that they
    // cannot split the query.
    EXPECT_EQ(link.toEncoded(), QByteArray("obsidian://open?vault=My%20Notes&file=Daily%2Fa%20b%26c%3Dd.md"));
    EXPECT_TRUE(IdeaSpaceView::obsidianOpenURLIfAppropriateForFilePath(outside).isEmpty()) << "in no vault";
    EXPECT_TRUE(IdeaSpaceView::obsidianOpenURLIfAppropriateForFilePath(text).isEmpty()) << "not Markdown";

    // Added as an alias so that the asset's path stays inside the vault; a copy in the project
    // would have a different path.
    const auto figure = fileFigure(note, 1);
    EXPECT_TRUE(open(figure));
    EXPECT_EQ(host.applicationLinks, QList<QUrl>{link});
    EXPECT_TRUE(host.outsideURLs.isEmpty());

    // With the key unset the vault link was used, so this turns off something that is on by
    // default. The same figure then opens as a plain file.
    defaults().setBoolForKey(false, canvas::kOpenInObsidianKey);
    EXPECT_TRUE(open(figure));
    EXPECT_EQ(host.outsideURLs, QList<QUrl>{QUrl::fromLocalFile(note)});
}

TEST_F(FigureOpeningTest, ANoteOfTheNoteAppOpensThere)
{
    EverythingIsANote manager;
    canvas::SniporaManagerBase::setShared(&manager);
    const QString path = fileIn(QStringLiteral("a note & more.rtf"));
    const auto figure = fileFigure(path, 1);
    EXPECT_TRUE(open(figure));
    // The manager lives on this test's stack, so the shared pointer is cleared before it
    // disappears. This comes before the ASSERT below, which would leave the function early and
    // skip it.
    canvas::SniporaManagerBase::setShared(nullptr);
    ASSERT_EQ(host.applicationLinks.size(), 1);
    // The whole path is one query value, so its slashes are escaped too, and the & in the file
    // name becomes %26.
    EXPECT_EQ(host.applicationLinks.front(),
              QUrl::fromEncoded("snipora://openNote?path=" + QUrl::toPercentEncoding(path)));
    EXPECT_TRUE(host.outsideURLs.isEmpty());
}

TEST_F(FigureOpeningTest, AContactCardShowsItsPersonOnlyWhenTheAddressBookKnowsThem)
{
    // On the card the identifier reads ABC\:1, with the colon escaped. It has to be unescaped to
    // ABC:1 to match the address book.
    const QByteArray card = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\r\nEMAIL:ann@example.com\r\n"
                            "X-ABUID:ABC\\:1\r\nEND:VCARD\r\n";
    const QByteArray withoutIdentifier = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\r\nEMAIL:ann@example.com\r\nEND:VCARD\r\n";
    FakeContactStore known;
    known.contacts = {{QStringLiteral("ABC:1"), {QStringLiteral("ann@example.com")}}};
    FakeContactStore byAddress;
    // Nobody here has the card's identifier, so the match is by mail address. P1 matches through
    // its second address and P3 through its only one, while P2 is left out.
    byAddress.contacts = {{QStringLiteral("P1"), {QStringLiteral("x@example.com"), QStringLiteral("ann@example.com")}},
                          {QStringLiteral("P2"), {QStringLiteral("bob@example.com")}},
                          {QStringLiteral("P3"), {QStringLiteral("ann@example.com")}}};
    // The row without an identifier uses a store whose person has the card's very address, and
    // still expects no link: the address is consulted only for a card that has an identifier. The
    // damaged card has one but lacks its END line, so it names nobody.
    const struct {
        const char* name;
        QByteArray content;
        const platform::ContactStore* store;
        QList<QUrl> links;
    } cases[] = {
        {"no address book", card, nullptr, {}},
        {"a known person", card, &known, {QUrl(QStringLiteral("addressbook://ABC:1"))}},
        {"people with the address", card, &byAddress,
         {QUrl(QStringLiteral("addressbook://P1")), QUrl(QStringLiteral("addressbook://P3"))}},
        {"no identifier", withoutIdentifier, &known, {}},
        {"a damaged card", "BEGIN:VCARD\r\nX-ABUID:ABC\\:1\r\n", &known, {}},
    };
    int index = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        host.contacts = test.store;
        host.applicationLinks.clear();
        host.outsideURLs.clear();
        // The counter gives each row its own file, card-0.vcf to card-4.vcf, so no row rewrites
        // the card of an earlier one.
        const auto figure = fileFigure(fileIn(QStringLiteral("card-%1.vcf").arg(index++), test.content));
        EXPECT_TRUE(open(figure));
        EXPECT_EQ(host.applicationLinks, test.links);
        EXPECT_EQ(host.outsideURLs.size(), test.links.isEmpty() ? 1 : 0) << "the card itself opens";
    }
}

TEST_F(FigureOpeningTest, ACalendarFileIsReadThenOpened)
{
    const auto event = fileFigure(fileIn(QStringLiteral("meeting.ics"),
                                         "BEGIN:VCALENDAR\nVERSION:2.0\nBEGIN:VEVENT\nUID:m1\nSUMMARY:Meet\n"
                                         "END:VEVENT\nEND:VCALENDAR\n"));
    // Both END lines are missing, so no event can be read from it. The result is the same as for
    // the good file: one outside URL, the file itself.
    const auto damaged = fileFigure(fileIn(QStringLiteral("damaged.ics"), "BEGIN:VCALENDAR\nBEGIN:VEVENT\n"));
    for (const auto& figure : {event, damaged}) {
        host.outsideURLs.clear();
        EXPECT_TRUE(open(figure));
        EXPECT_EQ(host.outsideURLs, QList<QUrl>{QUrl::fromLocalFile(figure->asset()->fileURL())});
    }
    // With the desktop refusing, the readable event is tried and then the file is tried once more
    // as a plain file, which makes two entries. Editing is the last resort and keeps the result
    // true.
    host.desktopOpens = false;
    host.outsideURLs.clear();
    EXPECT_TRUE(open(event));
    EXPECT_EQ(host.outsideURLs.size(), 2) << "the event, then the file plainly";
    EXPECT_EQ(fixture.view()->figureBeingEdited(), event);
}

} // namespace
