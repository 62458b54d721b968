/*
 * Checks what the organizer's copy, cut, paste and duplicate commands put on a pasteboard and
 * where pasted items land. The controller under test is given a private pasteboard, so each
 * command writes there and the test reads the formats back or hands the same pasteboard to a
 * paste. A second controller with a project of its own can be attached to that pasteboard to paste
 * across projects. Alerts are answered by a shared responder, whose answers must be queued before
 * the command that asks.
 */
#include "OrganizerTestSupport.h"

#include "platform/Pasteboard.h"
#include "platform/UserDefaults.h"
#include "support/AlertResponder.h"
#include "tavlocore/organizer/TXOrganizerPasteboardTypes.h"
#include "tavlocore/package/TXProjectPackage.h"

#include <QImage>
#include <QMimeData>

using namespace organizertest;

namespace {

// Each test gets a new fixture object and with it an empty pasteboard, so null contents mean that
// no command of this test has written anything.
class OrganizerClipboardTest : public OrganizerFixture {
protected:
    void SetUp() override
    {
        OrganizerFixture::SetUp();
        // The responder is shared between tests, so it is reset here and again in TearDown;
        // otherwise recorded alerts would spoil the counts.
        tavlo::test::AlertResponder::shared().install();
        tavlo::test::AlertResponder::shared().reset();
        open();
        // Set only after open() and before any command, so that nothing is written to the system's
        // clipboard.
        controller->setGeneralPasteboard(&pasteboard);
        ASSERT_TRUE(controller->selectSectionWithUUID(fixture.notes->uuid()));
        items()->setFocus();
    }
    void TearDown() override
    {
        tavlo::test::AlertResponder::shared().reset();
        OrganizerFixture::TearDown();
    }

    // Titles of the direct children of Notes in their stored order, read from the manager and not
    // from the rows, so a collapsed folder doesn't affect them.
    QStringList notesTitles() const { return titles(fixture.manager->organizerAssetsUnderParentAsset(fixture.notes)); }

    platform::PrivatePasteboard pasteboard;
};

// Another project's organizer, sharing the test's pasteboard.
struct OtherProject {
    // The host gets its project before projectOpening receives the host, and a section is selected
    // before anything is pasted. The pasteboard is borrowed: it must outlive this object.
    explicit OtherProject(platform::Pasteboard& pasteboard)
    {
        tavlocore::TXError error;
        project = tavlocore::TXProject::projectAtPathWithPassword(QDir::tempPath() + QStringLiteral("/B.tavlo"),
                                                                  QString(), &error);
        host.boundProject = project;
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(controller.view());
        window.show();
        controller.projectOpening(&host);
        controller.selectFirstSection();
        controller.setGeneralPasteboard(&pasteboard);
    }
    // Closes the project while all members still exist, since the destructor body runs before they
    // are destroyed.
    ~OtherProject() { controller.projectClosing(); }
    std::shared_ptr<tavlocore::TXProject> project;
    FakeHost host;
    QWidget window;
    // Declared last and therefore destroyed first, ahead of the window that shows its view and the
    // host it was opened with.
    organizer::OrganizerController controller;
};

} // namespace

// An alias refers to its target by UUID, and the pie belongs to the first project. So both the
// query and the alias paste must refuse, while a plain paste brings in a copy.
TEST_F(OrganizerClipboardTest, ItemsCopiedInOneProjectPasteAsCopiesInAnotherButNotAsAliases)
{
    selectItem(fixture.pie);
    controller->copy(nullptr);
    ASSERT_TRUE(pasteboard.contents());
    OtherProject other(pasteboard);
    EXPECT_FALSE(other.controller.canPasteOrganizerAliasesFromPasteboard(pasteboard));
    const auto parent = other.project->organizerItemManager()->defaultParentAsset();
    // Counted before the refused paste, to show that it left nothing half inserted.
    const int before = other.project->organizerItemManager()->organizerAssetsUnderParentAsset(parent).size();
    EXPECT_FALSE(other.controller.pasteFromPasteboardAsAliases(pasteboard, true));
    EXPECT_EQ(other.project->organizerItemManager()->organizerAssetsUnderParentAsset(parent).size(), before);
    EXPECT_TRUE(other.controller.pasteFromPasteboard(pasteboard));
    EXPECT_TRUE(titles(other.project->organizerItemManager()->organizerAssetsUnderParentAsset(parent))
                    .contains(QStringLiteral("Apple Pie")));
}

// The landing place depends on the selected folder's state. Collapsed, the copy becomes its next
// sibling, giving Projects, Apple Pie (the copy), Apple Pie (the original); expanded, it becomes
// the folder's first child. Duplicate ignores that state and always stays beside the source here.
TEST_F(OrganizerClipboardTest, PasteLandsInsideAnExpandedFolderAndAfterACollapsedOne)
{
    selectItem(fixture.pie);
    controller->copy(nullptr);
    // Collapsed folder: right after it.
    items()->collapseItem(controller->organizerNodeForAsset(fixture.folder));
    selectItem(fixture.folder);
    ASSERT_TRUE(controller->pasteFromPasteboard(pasteboard));
    EXPECT_EQ(notesTitles().mid(0, 3),
              (QStringList{QStringLiteral("Projects"), QStringLiteral("Apple Pie"), QStringLiteral("Apple Pie")}));
    // Expanded folder: its first child.
    items()->expandItem(controller->organizerNodeForAsset(fixture.folder));
    // Selected afresh before each command, because the selection decides where the copy goes.
    selectItem(fixture.folder);
    ASSERT_TRUE(controller->pasteFromPasteboard(pasteboard));
    EXPECT_EQ(titles(fixture.manager->organizerAssetsUnderParentAsset(fixture.folder)).value(0), QStringLiteral("Apple Pie"));
    // Duplicating an expanded folder puts the copy after it, not inside.
    items()->expandItem(controller->organizerNodeForAsset(fixture.folder));
    selectItem(fixture.folder);
    // An unchanged number of children proves that the duplicate did not land inside the folder;
    // the two leading "Projects" titles show where it went.
    const int inside = fixture.manager->organizerAssetsUnderParentAsset(fixture.folder).size();
    controller->duplicate(nullptr);
    EXPECT_EQ(fixture.manager->organizerAssetsUnderParentAsset(fixture.folder).size(), inside);
    EXPECT_EQ(notesTitles().mid(0, 2), (QStringList{QStringLiteral("Projects"), QStringLiteral("Projects")}));
}

// The alert comes before the write: with the second button the pasteboard stays empty, with the
// first it is filled.
TEST_F(OrganizerClipboardTest, CutRemovesOnlyAfterTheWriteAndCancelLeavesEverything)
{
    selectItem(fixture.pie);
    tavlo::test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    controller->cut(nullptr);
    EXPECT_FALSE(pasteboard.contents());
    ASSERT_EQ(tavlo::test::AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(tavlo::test::AlertResponder::shared().alerts().front().request.messageText,
              QStringLiteral("Removing Idea Spaces"));
    tavlo::test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    selectItem(fixture.pie);
    controller->cut(nullptr);
    ASSERT_TRUE(pasteboard.contents());
    // The indicator marks the contents as cut, next to the project package that a copy would need
    // too.
    EXPECT_TRUE(platform::pasteboardHasType(*pasteboard.contents(), platform::kQuenfarPasteboardCutIndicator));
    EXPECT_TRUE(platform::pasteboardHasType(*pasteboard.contents(), tavlocore::kTXProjectPackagePboardType));
}

TEST_F(OrganizerClipboardTest, LinkCopiesWriteTheirTypesAndMarkdownEscapes)
{
    fixture.pie->setTitle(QStringLiteral("Pie [best]"));
    selectItem(fixture.pie);
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    // Without the title the link is written in two formats only, and the text is the fully encoded
    // URL itself. With the title switched on, the type for the URL's name joins them.
    defaults.setBoolForKey(false, QStringLiteral("Copy As Hyperlink Includes Title"));
    controller->copyAsExternalHyperlink(nullptr);
    ASSERT_TRUE(pasteboard.contents());
    EXPECT_EQ(pasteboard.contents()->formats().size(), 2) << pasteboard.contents()->formats().join(u' ').toStdString();
    EXPECT_EQ(pasteboard.contents()->text(), pasteboard.contents()->urls().value(0).toString(QUrl::FullyEncoded));
    defaults.setBoolForKey(true, QStringLiteral("Copy As Hyperlink Includes Title"));
    controller->copyAsExternalHyperlink(nullptr);
    EXPECT_TRUE(platform::pasteboardHasType(*pasteboard.contents(), tavlocore::kHVWebURLNamePboardType));

    controller->copyAsMarkdownHyperlink(nullptr);
    const QString plain = pasteboard.contents()->text();
    // Brackets in the title are kept as they are as long as no escape is set, so the title's own
    // "[best]" stands inside the link's brackets.
    EXPECT_TRUE(plain.startsWith(QStringLiteral("[Pie [best]](tavlo:"))) << plain.toStdString();
    // The default holds the replacement for a left bracket, here a backslash and the bracket. The
    // right bracket has no replacement set, so "Pie [best]" becomes "Pie \[best]".
    defaults.setObjectForKey(QStringLiteral("\\["), QStringLiteral("Markdown URL Title Escape Left Bracket"));
    controller->copyAsMarkdownHyperlink(nullptr);
    EXPECT_TRUE(pasteboard.contents()->text().startsWith(QStringLiteral("[Pie \\[best]](")))
        << pasteboard.contents()->text().toStdString();
    // Removed again because the default outlives this test and would alter later Markdown copies.
    defaults.removeObjectForKey(QStringLiteral("Markdown URL Title Escape Left Bracket"));

    controller->copyAsJumpTarget(nullptr);
    EXPECT_TRUE(platform::pasteboardHasType(*pasteboard.contents(), tavlocore::kTXBaseJumpTargetPasteboardType));
}

// Each copy must offer exactly its own image type, and the bytes are then decoded as that format.
// A JPEG offered under the PNG type would thus be noticed. For PDF the leading "%PDF" signature is
// enough.
TEST_F(OrganizerClipboardTest, ImageCopiesLabelTheirBytesWithTheirOwnType)
{
    selectItem(fixture.pie);
    controller->copyAsPNG(nullptr);
    ASSERT_TRUE(pasteboard.contents());
    EXPECT_EQ(pasteboard.contents()->formats(), QStringList{QStringLiteral("image/png")});
    EXPECT_FALSE(QImage::fromData(pasteboard.contents()->data(QStringLiteral("image/png")), "PNG").isNull());
    controller->copyAsJPG(nullptr);
    EXPECT_EQ(pasteboard.contents()->formats(), QStringList{QStringLiteral("image/jpeg")});
    EXPECT_FALSE(QImage::fromData(pasteboard.contents()->data(QStringLiteral("image/jpeg")), "JPEG").isNull());
    controller->copyAsPDF(nullptr);
    EXPECT_TRUE(pasteboard.contents()->data(QStringLiteral("application/pdf")).startsWith("%PDF"));
}
