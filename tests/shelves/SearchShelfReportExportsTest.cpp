// The search results as rich text and Markdown: the report of a real
// window's results, and the copies and files the shelf makes of it.
#include "shelves/SearchShelfFixture.h"

#include "controls/text/TextPasteboardTypes.h"
#include "controls/text/rtf/RichTextFileCodec.h"
#include "controls/text/rtf/RtfReader.h"
#include "controls/text/rtf/Rtfd.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "platform/Pasteboard.h"
#include "platform/UserDefaults.h"
#include "shelves/export/SearchResultsReport.h"
#include "support/AlertResponder.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/meta/TXDateStyles.h"
#include "tavlocore/meta/TXReferenceTypeManager.h"
#include "tavlocore/meta/TXResourceInstance.h"
#include "tavlocore/meta/TXResourceManager.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/query/TXQuery.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>

namespace tavlo::journeys {
namespace {

using namespace tavlocore;

// Tests place figures in a real project window, run a query over them and compare the resulting
// report, as Markdown or rich text, or the files and clipboard contents made from it. Report tests
// go from run() through sourceOf() straight to searchResultsReport(), while export tests put
// results on the shelf with searchOnShelf() and fire its actions. The shared AlertResponder
// answers panels and alerts, so a path or answer has to be queued before the action that asks for
// it. User defaults, the responder and the atomic write hook are shared state that outlives one
// test, so the fixture clears them.
class SearchShelfReportExportsTest : public SearchShelfFixture {
protected:
    void SetUp() override
    {
        SearchShelfFixture::SetUp();
        // Settings are removed rather than given values, so a test body starts from what the
        // report does with nothing set. A test that needs a setting writes it itself.
        for (const QString& key : reportDefaults())
            defaults().removeObjectForKey(key);
        test::AlertResponder::shared().reset();
    }

    void TearDown() override
    {
        // The write hook is shared by later tests too. Should a test end with its refusing hook
        // still in place, the atomic writes after it would fail as well, so an empty hook is put
        // back here.
        platform::setAtomicWriteBeforeRenameHook({});
        for (const QString& key : reportDefaults())
            defaults().removeObjectForKey(key);
        test::AlertResponder::shared().reset();
        // The base goes last, the reverse of SetUp, so the cleanup above still runs with the
        // window in place.
        SearchShelfFixture::TearDown();
    }

    // The report settings to clear around a test. A test that writes a further key needs it added
    // here, or its value stays behind for the tests that follow.
    static QStringList reportDefaults()
    {
        return {shelves::kSearchResultsExportTitleDefault,
                shelves::kSearchResultsExportTextHeaderDefault,
                shelves::kSearchResultsExportMarkdownHeaderDefault,
                shelves::kSearchExportRTFIncludesHyperlinkDefault,
                shelves::kSearchExportIncludeImagesDefault,
                shelves::kSearchExportAlwaysIncludePercentCompleteDefault,
                QStringLiteral("Export Markdown Assets Folder Name")};
    }

    std::shared_ptr<TXProject> project() const { return view->project(); }

    // The query the shelf runs, over the window's project.
    std::shared_ptr<TXQuery> run(const QString& text) const
    {
        // A query that is refused is recorded as a failure but still returned, because EXPECT does
        // not stop the caller.
        auto query = TXQuery::queryProject(project());
        EXPECT_TRUE(query->findFiguresWithQuery(text)) << text.toStdString();
        return query;
    }

    // Joins a query with the two callbacks the report uses for location titles and preview
    // pictures, both answered by the window's own shelf. The lambdas hold the shelf as a raw
    // pointer, so a source must not be used after the window is gone.
    shelves::SearchResultsReportSource sourceOf(const std::shared_ptr<TXQuery>& query)
    {
        shelves::SearchShelfController* shelf = searchShelf();
        shelves::SearchResultsReportSource source;
        source.query = query;
        source.project = project();
        source.locationTitle = [shelf](const std::shared_ptr<TXAsset>& asset, bool includeTitle) {
            return shelf->titleWithSectionForIdeaSpaceAsset(asset, includeTitle);
        };
        source.previewImage = [shelf](const std::shared_ptr<TXAsset>& asset, QSize size) {
            return shelf->previewImageForAssetOfSize(asset, size);
        };
        return source;
    }

    QStringList markdownLines(const QString& text, const QString& assetsFolder = QString())
    {
        // Splitting keeps the empty parts, so a blank line of the report stays in the list and an
        // index matches the line's place in the report.
        return shelves::searchResultsReport(sourceOf(run(text)), true, assetsFolder).string().split(QLatin1Char('\n'));
    }

    QString linkOf(const TXBaseFigure& figure) const
    {
        // The expected link is worked out from the figure's jump target instead of being written
        // down. markdownLinkTarget encodes the characters that would break the round brackets of a
        // Markdown link.
        return shelves::markdownLinkTarget(TXBaseJumpTarget::jumpTargetWithFigure(figure).encodedAsHyperlinkURL());
    }

    QString projectLink() const
    {
        return shelves::markdownLinkTarget(
            TXBaseJumpTarget::jumpTargetWithProjectURL(project()->locationURL()).encodedAsHyperlinkURL());
    }

    // The window's idea space titled Monday in a section Work, beside a
    // second section.
    void placeInWorkMonday()
    {
        TXOrganizerItemManager* organizer = project()->organizerItemManager();
        const auto monday = project()->assetLibrary()->assetWithUUID(view->drawing()->assetUUID());
        // An ASSERT in a helper returns from the helper alone, so the calling test carries on even
        // when the placing stopped here.
        ASSERT_TRUE(monday);
        const auto section = organizer->sectionContainingOrganizerAsset(monday);
        ASSERT_TRUE(section);
        quietly([&] {
            monday->setTitle(QStringLiteral("Monday"));
            section->setTitle(QStringLiteral("Work"));
            organizer->createSectionWithTitleParentAtIndex(QStringLiteral("Home"), nullptr, -1);
        });
        // The expected result title "[Work/Monday]" names the section before the idea space, and
        // the test that uses it counts on the project having more than one section.
        ASSERT_TRUE(organizer->hasMultipleSections());
    }

    QString addResource(const QString& name) const
    {
        // Figures are tied to resources by uuid, so the uuid of the stored resource is what
        // callers get back.
        return project()->resourceManager()->addResource(TXResource::resourceWithNameEmailImage(name, {}, {})).uuid();
    }

    // A picture of the size as a new image figure's asset, shown as a preview.
    std::shared_ptr<TXImageFigure> addImage(const QString& folder, const QString& name, QSize size)
    {
        // The library takes an asset from a path, so the picture has to be on disk first. It is
        // added with the copy operation, and the figure then refers to the library's asset by
        // uuid, not to the file in the folder.
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const QString path = QDir(folder).filePath(name);
        EXPECT_TRUE(picture.save(path));
        const auto asset =
            project()->assetLibrary()->addAssetFromPathFileTransferOperation(path, kTXFileTransferOperationCopy);
        EXPECT_TRUE(asset);
        auto image = TXImageFigure::create();
        image->setAssetUUID(asset->uuid());
        add(image, QRectF(300, 40, 80, 60));
        quietly([&] { image->setDisplayingAs(kTXDisplayingAsPreview); });
        return image;
    }

    platform::UserDefaults& defaults() const { return platform::UserDefaults::standardUserDefaults(); }

    // The shelf showing the results of the text.
    shelves::SearchShelfController* searchOnShelf(const QString& text)
    {
        shelves::SearchShelfController* shelf = showSearchShelf();
        EXPECT_TRUE(shelf);
        if (!shelf)
            return nullptr;
        shelf->performSearchWithText(text);
        settle();
        // An empty result is a failure, since an export would have nothing to write, yet the shelf
        // is still returned. Null comes back just for a missing shelf, which is why callers follow
        // up with ASSERT_TRUE.
        EXPECT_TRUE(shelf->query() && !shelf->query()->resultingFigures().empty()) << text.toStdString();
        return shelf;
    }

    static QString readText(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened reads as an empty string, so it shows up as missing text in
        // the caller's own check.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // The shelf's export menu item with that title, as the user picks it.
    static void pickExportMenuItem(shelves::SearchShelfController* shelf, const QString& title)
    {
        ASSERT_TRUE(shelf->exportMenu());
        // Triggering the action tests the item's title and its connection to the shelf as well as
        // the export behind it. The first exact match ends the search, so the failure below is
        // reached when no item has the title.
        for (QAction* action : shelf->exportMenu()->actions()) {
            if (action->text() == title) {
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no item " << title.toStdString();
    }

    // What the trash of the test's own home holds.
    static QStringList trashedNames()
    {
        // In the freedesktop trash the trashed files lie in Trash/files under the data home. A
        // trash that does not exist yet gives an empty list.
        return QDir(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Trash/files"))
            .entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    }
};

TEST_F(SearchShelfReportExportsTest, AGroupedResultReadsAsTheThirteenLineExample)
{
    placeInWorkMonday();
    const auto call = addText(QRectF(40, 40, 160, 30), QStringLiteral("Call the bank"));
    const auto letter = addText(QRectF(40, 120, 160, 30), QStringLiteral("Bank letter"));
    const QDateTime due(QDate(2026, 3, 9), QTime(17, 0));
    const auto source = project()->referenceTypeManager()->addReferenceType(
        TXReferenceType::referenceTypeWithNameColor(QStringLiteral("Source"), Qt::blue));
    // Each property set here accounts for lines in the expected report: the progress, the due
    // date, the reference under its heading and the note under its heading. Leaving one out would
    // shift the lines after it.
    quietly([&] {
        call->setCheckmarkVisible(true);
        call->setPercentComplete(40);
        call->setUseDueDate(true);
        call->setDueDateTechnique(1);
        call->setDueDate(due);
        call->addReference(TXReference{
            source.uuid(), project()->jumpUUIDForJumpTarget(TXBaseJumpTarget::jumpTargetWithFigure(*letter))});
        call->setNote(TXAttributedString(QStringLiteral("Bring the statement")));
    });

    const auto query = run(QStringLiteral("call group:progress"));
    // Both texts mention the bank but just one has the word "call". The letter is there as the
    // target of the reference, and as a second result it would add lines of its own.
    ASSERT_EQ(query->resultingFigures().size(), 1u);
    QString group;
    // A grouping can hold groups without items, so the title is taken from the group that has the
    // single result.
    for (const auto& each : query->resultingGroupedItems().groups)
        if (!each.items.empty())
            group = each.title;
    // Were the title already in capitals, comparing it with toUpper() below would pass even if the
    // report changed nothing.
    ASSERT_NE(group, group.toUpper()) << "the heading's upper case is the report's";
    const QStringList lines = shelves::searchResultsReport(sourceOf(query), true).string().split(QLatin1Char('\n'));

    // The date and time are formatted with the default locale, as the expected line has to follow
    // the settings of the machine the test runs on.
    const QLocale locale;
    const QString dueText = formattedDateWithStyle(due.date(), TXDateStyle::Short, locale) + QLatin1Char(' ')
        + formattedTimeWithStyle(due.time(), TXDateStyle::Short, locale);
    // Order and blank lines count here, since the comparison goes index by index. The square
    // brackets around the location stand unescaped inside the link text, unlike brackets that
    // belong to a figure's own text, which the report escapes.
    const QStringList expected{
        QStringLiteral("# Search Results Grouped by ") + query->resultingGroupByTitle(),
        QStringLiteral("Project: [%1](%2)").arg(project()->name(), projectLink()),
        QString(), // the date, below
        QStringLiteral("Query: call group:progress"),
        QString(),
        QStringLiteral("## ") + group.toUpper(),
        QStringLiteral("[Call the bank [Work/Monday]](%1)").arg(linkOf(*call)),
        QStringLiteral("Progress: 40%"),
        QStringLiteral("Due: ") + dueText,
        QStringLiteral("References:"),
        QStringLiteral("- Source: [Bank letter](%1)").arg(linkOf(*letter)),
        QStringLiteral("Notes:"),
        QStringLiteral("Bring the statement"),
    };
    // Stopping on a different count keeps lines[i] within range in the loop, and prints the whole
    // report instead of a run of shifted mismatches.
    ASSERT_EQ(lines.size(), expected.size()) << lines.join(QLatin1Char('\n')).toStdString();
    for (qsizetype i = 0; i < expected.size(); ++i) {
        // The moment the report was made is not known to the test, so the third line is checked
        // for its label and for something after it: "Date: " is 6 characters, hence a size above
        // 6.
        if (i == 2)
            EXPECT_TRUE(lines[i].startsWith(QStringLiteral("Date: ")) && lines[i].size() > 6) << lines[i].toStdString();
        else
            EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
    }
}

TEST_F(SearchShelfReportExportsTest, ResourcesAndTagsAreNamedAsEachFormWritesThem)
{
    const auto figure = addText(QRectF(40, 40, 160, 30), QStringLiteral("Plan the launch"));
    const QString design = addResource(QStringLiteral("Design Team"));
    const QString blank = addResource(QStringLiteral("  "));
    const QString ann = addResource(QStringLiteral("Ann"));
    const auto set = TXAssetTagSet::assetTagSetWithName(QStringLiteral("Status"));
    set->addTag(TXAssetTag::assetTagWithNameImage(QStringLiteral("Urgent")));
    set->addTag(TXAssetTag::assetTagWithNameImage(QStringLiteral("Flagged")));
    set->tagWithName(QStringLiteral("Flagged"))->setEmoji(QStringLiteral("🚩"));
    project()->addProjectTagSet(set);
    project()->saveProjectTagSets();
    const auto urgent = set->tagWithName(QStringLiteral("Urgent"));
    const auto flagged = set->tagWithName(QStringLiteral("Flagged"));
    ASSERT_TRUE(urgent && flagged);
    // The figure stores tag uuids, so the project has to find the tag from its uuid. Comparing the
    // pointers shows that it finds this very tag, the one given the emoji.
    ASSERT_EQ(project()->findTagWithUUID(flagged->uuid()), flagged);
    quietly([&] {
        for (const QString& uuid : {design, blank, ann})
            figure->associateWithResourceUUIDWithInfo(uuid, TXResourceInstance{});
        figure->setFigureTagUUIDs({urgent->uuid(), flagged->uuid()});
    });
    shelves::SearchShelfController* shelf = showSearchShelf();
    ASSERT_TRUE(shelf);

    // In Markdown a resource gets an @ and loses its spaces, so "Design Team" becomes the single
    // word "@DesignTeam", while the plain form keeps the name as it is. Using contains() leaves
    // the order of the names open.
    const QStringList markdownResources = shelf->resourceNamesForFigure(*figure, true);
    EXPECT_TRUE(markdownResources.contains(QStringLiteral("@DesignTeam")));
    EXPECT_TRUE(markdownResources.contains(QStringLiteral("@Ann")));
    EXPECT_EQ(markdownResources.size(), 2) << "the blank name is left out";
    const QStringList plainResources = shelf->resourceNamesForFigure(*figure, false);
    EXPECT_TRUE(plainResources.contains(QStringLiteral("Design Team")));
    EXPECT_EQ(plainResources.size(), 2);

    // Markdown writes # and the tag's meta string for both tags. In the plain form a tag without
    // an emoji shows its name, and one with an emoji shows its meta string followed by the emoji
    // in brackets.
    const QStringList markdownTags = shelf->tagNamesForFigure(*figure, true);
    EXPECT_TRUE(markdownTags.contains(QStringLiteral("#") + urgent->metaString()));
    EXPECT_TRUE(markdownTags.contains(QStringLiteral("#") + flagged->metaString()));
    const QStringList plainTags = shelf->tagNamesForFigure(*figure, false);
    EXPECT_TRUE(plainTags.contains(urgent->name()));
    EXPECT_TRUE(plainTags.contains(QStringLiteral("%1 (🚩)").arg(flagged->metaString())));

    // Joined by a comma alone in the report's lines.
    const QStringList lines = markdownLines(QStringLiteral("launch"));
    // The expected line is joined from the list the shelf gave above, so the report has to use the
    // same names in the same order.
    EXPECT_TRUE(lines.contains(QStringLiteral("Resources: ") + markdownResources.join(QLatin1Char(','))))
        << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Tags: ") + markdownTags.join(QLatin1Char(','))));
}

TEST_F(SearchShelfReportExportsTest, MarkdownLinkTextsAreEscapedAndTargetsEncoded)
{
    const auto figure = addText(QRectF(40, 40, 160, 30), QStringLiteral("a]b"));
    const auto other = addText(QRectF(40, 120, 160, 30), QStringLiteral("c\\d [e]"));
    // The query names a grouping and no word to look for, and both figures are expected among its
    // results.
    const QStringList lines = markdownLines(QStringLiteral("group:organizer"));
    EXPECT_TRUE(lines.contains(QStringLiteral("[a\\]b](%1)").arg(linkOf(*figure))))
        << lines.join(QLatin1Char('\n')).toStdString();
    // The backslashes are doubled once more for C++: the figure's text is c\d [e], and the report
    // has to show c\\d \[e\]. An unescaped ] could close the link text too early.
    EXPECT_TRUE(lines.contains(QStringLiteral("[c\\\\d \\[e\\]](%1)").arg(linkOf(*other))));

    // A space or a closing round bracket could end a Markdown link target early, and angle
    // brackets have a meaning of their own there, so these are percent-encoded. Characters such as
    // _ ? and = stay as they are.
    const struct {
        const char* url;
        const char* target;
    } targets[] = {{"https://example.com/a b", "https://example.com/a%20b"},
                   {"https://example.com/x_(y)", "https://example.com/x_%28y%29"},
                   {"https://example.com/?q=<a>", "https://example.com/?q=%3Ca%3E"}};
    for (const auto& c : targets)
        EXPECT_EQ(shelves::markdownLinkTarget(QUrl(QString::fromUtf8(c.url))), QString::fromUtf8(c.target)) << c.url;
}

TEST_F(SearchShelfReportExportsTest, TokensTypedIntoTheQueryShowAsTyped)
{
    addText(QRectF(40, 40, 160, 30), QStringLiteral("Budget"));
    // The typed query itself contains a token of the title template. With a project named P the
    // title has to read "budget {%ProjectTitle} of P": filling in the query first and then
    // replacing tokens in the whole result would turn the typed token into P as well.
    defaults().setObjectForKey(QStringLiteral("{%SearchQuery} of {%ProjectTitle}"),
                               shelves::kSearchResultsExportTitleDefault);
    const QString typed = QStringLiteral("budget {%ProjectTitle}");
    const auto query = TXQuery::queryProject(project());
    query->findFiguresWithQuery(typed);
    for (const bool markdown : {true, false}) {
        const QStringList lines =
            shelves::searchResultsReport(sourceOf(query), markdown).string().split(QLatin1Char('\n'));
        // The query stands at index 3, after the title, project and date lines, so at least four
        // lines are needed before indexing.
        ASSERT_GE(lines.size(), 4);
        EXPECT_EQ(lines[0], (markdown ? QStringLiteral("# ") : QString()) + typed + QStringLiteral(" of ")
                                + project()->name());
        EXPECT_EQ(lines[3], QStringLiteral("Query: ") + typed);
    }
}

TEST_F(SearchShelfReportExportsTest, WithoutResultsTheActionsAskAndCopyNothing)
{
    shelves::SearchShelfController* shelf = showSearchShelf();
    ASSERT_TRUE(shelf);
    ASSERT_FALSE(shelf->hasResults());
    // The change count is compared rather than the contents, so a copy that put equal contents on
    // the clipboard would be noticed too.
    const qint64 before = platform::Pasteboard::generalPasteboard().changeCount();
    for (void (shelves::SearchShelfController::*action)(QObject*) :
         {&shelves::SearchShelfController::copyResultsAsRTF, &shelves::SearchShelfController::exportResultsAsRTF,
          &shelves::SearchShelfController::copyResultsAsMarkdown,
          &shelves::SearchShelfController::exportResultsAsMarkdown,
          &shelves::SearchShelfController::exportResultsAsMarkdownWithAssets})
        (shelf->*action)(nullptr);
    EXPECT_EQ(platform::Pasteboard::generalPasteboard().changeCount(), before);
    EXPECT_TRUE(test::AlertResponder::shared().panels().isEmpty());
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());
}

TEST_F(SearchShelfReportExportsTest, MarkdownWithAssetsCopiesTheFilesAndTrashesTheOlderCopies)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pictures = QDir(folder.path()).filePath(QStringLiteral("pictures"));
    ASSERT_TRUE(QDir().mkpath(pictures));
    const auto image = addImage(pictures, QStringLiteral("View (1).png"), QSize(40, 30));
    quietly([&] { image->asset()->setTitle(QStringLiteral("Harbour view")); });
    shelves::SearchShelfController* shelf = searchOnShelf(QStringLiteral("kind=image"));
    ASSERT_TRUE(shelf);

    const QString markdown = QDir(folder.path()).filePath(QStringLiteral("Report.md"));
    const QString copied = QDir(folder.path()).filePath(QStringLiteral("Report Assets/%1/View (1).png")
                                                            .arg(image->asset()->assetContainer()));
    // The first round makes the copy and the second finds it already there, which is what sends
    // the older file to the trash. A path is queued in each round because each export asks for
    // one.
    for (int round = 0; round < 2; ++round) {
        test::AlertResponder::shared().queueChosenPath(markdown);
        shelf->exportResultsAsMarkdownWithAssets(nullptr);
        ASSERT_TRUE(QFile::exists(copied)) << round;
    }
    EXPECT_TRUE(trashedNames().contains(QStringLiteral("View (1).png"))) << trashedNames().join(u' ').toStdString();
    const QString text = readText(markdown);
    // The link text is the file name, not the asset's title "Harbour view". QString::arg replaces
    // the lowest-numbered marker, here %1, so the encoded %20, %28 and %29 come through untouched
    // although they look like markers.
    const QString line = QStringLiteral("![View (1).png](Report%20Assets/%1/View%20%281%29.png)")
                             .arg(image->asset()->assetContainer());
    EXPECT_TRUE(text.split(QLatin1Char('\n')).contains(line)) << text.toStdString();
    const test::AlertResponder::AskedPanel& panel = test::AlertResponder::shared().panels().last();
    EXPECT_EQ(panel.request.title, QStringLiteral("Export Markdown With Assets"));
    EXPECT_EQ(panel.request.allowedFileTypes, (QStringList{QStringLiteral("md"), QStringLiteral("markdown")}));
    EXPECT_EQ(panel.request.nameFieldStringValue, project()->name());
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());
}

TEST_F(SearchShelfReportExportsTest, AnAssetFileThatCannotBeCopiedIsNamedInAnAlertAndKeepsItsLine)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto image = addImage(folder.path(), QStringLiteral("Gone.png"), QSize(20, 20));
    // The library's own file is removed while the figure keeps its asset, so the export still has
    // a picture to list but no file to copy.
    ASSERT_TRUE(platform::FileSystem::removeItem(image->asset()->fileURL()));
    shelves::SearchShelfController* shelf = searchOnShelf(QStringLiteral("kind=image"));
    ASSERT_TRUE(shelf);
    const QString markdown = QDir(folder.path()).filePath(QStringLiteral("Lost.md"));
    test::AlertResponder::shared().queueChosenPath(markdown);
    // The action asks for the path first and raises the alert later, during the same call, so both
    // answers have to be waiting before it starts.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    shelf->exportResultsAsMarkdownWithAssets(nullptr);

    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
    const platform::AlertRequest& alert = test::AlertResponder::shared().alerts().first().request;
    EXPECT_TRUE(alert.informativeText.contains(QStringLiteral("Lost.md")));
    EXPECT_TRUE(alert.informativeText.contains(QStringLiteral("Gone.png"))) << alert.informativeText.toStdString();
    // The Markdown file is still written and keeps the picture's line, so one missing file does
    // not cost the rest of the report.
    EXPECT_TRUE(readText(markdown).contains(QStringLiteral("![Gone.png](Lost%20Assets/")));
}

TEST_F(SearchShelfReportExportsTest, AFolderSettingThatLeavesTheFolderFallsBackToTheFileName)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto image = addImage(folder.path(), QStringLiteral("Map.png"), QSize(20, 20));
    quietly([&] { image->asset()->setTitle(QStringLiteral("Harbour map")); });
    shelves::SearchShelfController* shelf = searchOnShelf(QStringLiteral("kind=image"));
    ASSERT_TRUE(shelf);
    // The report goes one level below the temporary folder, so a copy that followed "../Elsewhere"
    // would land inside that folder, where the check below can see it.
    const QString exports = QDir(folder.path()).filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(exports));
    // One setting climbs out to a sibling, one is the parent itself and one holds a separator. For
    // each the assets go to a folder with the report's bare name, "Trip" for Trip.md, whereas
    // without a setting Report.md gets "Report Assets".
    for (const char* setting : {"../Elsewhere", "..", "a/b"}) {
        defaults().setObjectForKey(QString::fromUtf8(setting), QStringLiteral("Export Markdown Assets Folder Name"));
        test::AlertResponder::shared().queueChosenPath(QDir(exports).filePath(QStringLiteral("Trip.md")));
        shelf->exportResultsAsMarkdownWithAssets(nullptr);
        EXPECT_TRUE(QFile::exists(QDir(exports).filePath(
            QStringLiteral("Trip/%1/Map.png").arg(image->asset()->assetContainer()))))
            << setting;
        EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("Elsewhere")))) << setting;
        EXPECT_FALSE(QFile::exists(QDir(exports).filePath(QStringLiteral("a")))) << setting;
    }
}

TEST_F(SearchShelfReportExportsTest, AnExportThatCannotBeWrittenShowsAnAlertNamingTheFile)
{
    addText(QRectF(40, 40, 160, 30), QStringLiteral("Budget"));
    shelves::SearchShelfController* shelf = searchOnShelf(QStringLiteral("budget"));
    ASSERT_TRUE(shelf);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (void (shelves::SearchShelfController::*action)(QObject*) :
         {&shelves::SearchShelfController::exportResultsAsMarkdown, &shelves::SearchShelfController::exportResultsAsRTF}) {
        // Clearing the responder in each round lets the count of 1 below stand for this export's
        // alert alone.
        test::AlertResponder::shared().reset();
        const QString name = action == &shelves::SearchShelfController::exportResultsAsRTF ? QStringLiteral("Budget.rtf")
                                                                                           : QStringLiteral("Budget.md");
        test::AlertResponder::shared().queueChosenPath(QDir(folder.path()).filePath(name));
        test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
        // The disk refuses the file just before it would take its name.
        platform::setAtomicWriteBeforeRenameHook([](const QString&) { return false; });
        (shelf->*action)(nullptr);
        platform::setAtomicWriteBeforeRenameHook({});
        // The hook steps in before the rename that would give the file its chosen name, so a
        // refused write must leave nothing under that name.
        EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath(name)));
        ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1) << name.toStdString();
        const platform::AlertRequest& alert = test::AlertResponder::shared().alerts().first().request;
        EXPECT_TRUE((alert.messageText + alert.informativeText).contains(name)) << alert.informativeText.toStdString();
    }
}

TEST_F(SearchShelfReportExportsTest, TheRichTextFileAndCopyHoldTheTitleAndThePicture)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto image = addImage(folder.path(), QStringLiteral("Dock.png"), QSize(200, 100));
    quietly([&] { image->asset()->setTitle(QStringLiteral("Harbour dock")); });
    shelves::SearchShelfController* shelf = searchOnShelf(QStringLiteral("kind=image"));
    ASSERT_TRUE(shelf);

    // A picture makes the report an RTFD, on the panel and on the clipboard.
    const QString path = QDir(folder.path()).filePath(QStringLiteral("Report.rtfd"));
    test::AlertResponder::shared().queueChosenPath(path);
    pickExportMenuItem(shelf, QStringLiteral("Export Results as Rich Text..."));
    ASSERT_FALSE(test::AlertResponder::shared().panels().isEmpty());
    EXPECT_EQ(test::AlertResponder::shared().panels().last().request.allowedFileTypes,
              QStringList{QStringLiteral("rtfd")});
    controls::RichTextFileCodec codec;
    QString error;
    // The flag goes with the format: true for the RTFD folder, false for the plain RTF file read
    // further down.
    const auto read = codec.readRichText(path, true, nullptr, &error);
    ASSERT_TRUE(read) << error.toStdString();
    EXPECT_TRUE(read->string().startsWith(QStringLiteral("Search Results Grouped by"))) << read->string().toStdString();
    EXPECT_TRUE(read->string().contains(QStringLiteral("Harbour dock")));
    const controls::RichTextReadResult package = controls::Rtfd::readFolder(path);
    ASSERT_EQ(package.document.attachments.size(), 1);
    // The source picture is 200 by 100, yet the attachment measures 64 by 64, so what the report
    // holds is a preview of fixed size and not the picture's file.
    EXPECT_EQ(QImage::fromData(package.document.attachments.first()).size(), QSize(64, 64));

    pickExportMenuItem(shelf, QStringLiteral("Copy Results as Rich Text"));
    const QMimeData* copied = platform::Pasteboard::generalPasteboard().contents();
    ASSERT_TRUE(copied);
    // The clipboard offers both forms, so an application that takes no RTFD can still paste the
    // text as RTF.
    EXPECT_TRUE(copied->hasFormat(QLatin1String(controls::kRTFDPasteboardType)));
    EXPECT_TRUE(copied->hasFormat(QLatin1String(controls::kRTFPasteboardType)));
    EXPECT_TRUE(copied->text().contains(QStringLiteral("Harbour dock")));

    // Without pictures, plain RTF.
    defaults().setBoolForKey(false, shelves::kSearchExportIncludeImagesDefault);
    const QString plain = QDir(folder.path()).filePath(QStringLiteral("Plain.rtf"));
    test::AlertResponder::shared().queueChosenPath(plain);
    shelf->exportResultsAsRTF(nullptr);
    // The file type the panel offers follows the report's contents: with pictures turned off, the
    // same results are saved as rtf instead of rtfd.
    EXPECT_EQ(test::AlertResponder::shared().panels().last().request.allowedFileTypes,
              QStringList{QStringLiteral("rtf")});
    const auto flat = codec.readRichText(plain, false, nullptr, &error);
    ASSERT_TRUE(flat) << error.toStdString();
    EXPECT_TRUE(flat->string().contains(QStringLiteral("Harbour dock")));
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());
}

TEST_F(SearchShelfReportExportsTest, RichTextTitlesCarryTheirLinksUnlessTheSettingSaysNo)
{
    const auto call = addText(QRectF(40, 40, 160, 30), QStringLiteral("Call the bank"));
    const auto letter = addText(QRectF(40, 120, 160, 30), QStringLiteral("Bank letter"));
    const auto source = project()->referenceTypeManager()->addReferenceType(
        TXReferenceType::referenceTypeWithNameColor(QStringLiteral("Source"), Qt::blue));
    quietly([&] {
        call->setCheckmarkVisible(true);
        call->setPercentComplete(40);
        call->addReference(TXReference{
            source.uuid(), project()->jumpUUIDForJumpTarget(TXBaseJumpTarget::jumpTargetWithFigure(*letter))});
    });
    const auto query = run(QStringLiteral("call"));
    // Reads the link at the first character of the first match. The search is case-sensitive, so
    // "Call the bank" is not confused with the query text "call", and "Bank letter" is found in
    // the reference, as the letter is not a result itself.
    const auto linkAt = [](const TXAttributedString& text, const QString& part) {
        const qsizetype at = text.string().indexOf(part);
        EXPECT_GE(at, 0) << part.toStdString();
        return text.attributesAtIndex(int(at)).link();
    };
    const QString callLink = TXBaseJumpTarget::jumpTargetWithFigure(*call).encodedAsHyperlinkURL().toString();
    const QString letterLink = TXBaseJumpTarget::jumpTargetWithFigure(*letter).encodedAsHyperlinkURL().toString();
    // The same query serves both rounds, so a difference between the two reports comes from the
    // setting. It is written before the report is built.
    for (const bool hyperlinks : {true, false}) {
        defaults().setBoolForKey(hyperlinks, shelves::kSearchExportRTFIncludesHyperlinkDefault);
        const TXAttributedString text = shelves::searchResultsReport(sourceOf(query), false).text;
        const QStringList lines = text.string().split(QLatin1Char('\n'));
        // Rich text words its lines differently from Markdown: "40% completed" instead of
        // "Progress: 40%", and a tab instead of "- " before a reference.
        EXPECT_TRUE(lines.contains(QStringLiteral("40% completed"))) << text.string().toStdString();
        EXPECT_TRUE(lines.contains(QStringLiteral("\tSource: Bank letter")));
        // An empty string means the text carries no link. The setting governs the result titles
        // alone, so the reference below is expected to keep its link in both rounds.
        EXPECT_EQ(linkAt(text, QStringLiteral("Call the bank")), hyperlinks ? callLink : QString());
        EXPECT_EQ(linkAt(text, QStringLiteral("Bank letter")), letterLink) << "reference titles keep theirs";
        const TXTextAttributes title = text.attributesAtIndex(0);
        EXPECT_TRUE(title.isBold());
        EXPECT_EQ(title.fontSize(), 18);
    }
}

} // namespace
} // namespace tavlo::journeys
