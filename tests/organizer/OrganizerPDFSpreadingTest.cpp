// An idea space showing PDF pages spread over copies of itself: which ones
// are offered, what the copies show and are called, and that the spread is
// one undo step, one rebuild and one save.
#include "OrganizerTestSupport.h"

#include "support/PDFTestFiles.h"

#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/render/TXPDFDocuments.h"


using namespace organizertest;

namespace {

// Holds an integer; an absent key, 0 and other values are treated differently, as the preview test
// shows.
const QString kPreviewsKey = QStringLiteral("Spread PDF Generates Previews");

// A figure of the PDF on that page; an icon when `preview` is false.
struct Page {
    // The page count of the PDF, which also identifies it: {5, 1} and {5, 2} are two figures of
    // the same 5-page file.
    int pdf;
    int page;
    bool preview = true;
};

// notesShowing() sets up a folder with a source idea space and selects it; a test then spreads it
// or asks whether it may, and reads the folder back with titlesUnder() and pagesUnder(), which
// list the same items in the same order.
class OrganizerPDFSpreadingTest : public OrganizerFixture {
protected:
    void SetUp() override
    {
        OrganizerFixture::SetUp();
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(kPreviewsKey);
        open();
        controller->selectSectionWithUUID(fixture.notes->uuid());
        ASSERT_EQ(controller->currentSectionAsset(), fixture.notes);
    }
    void TearDown() override
    {
        // The defaults outlive a single test, so a value set by the preview test would otherwise
        // reach later ones.
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(kPreviewsKey);
        OrganizerFixture::TearDown();
        tavlocore::TXPDFDocuments::shared().closeAll();
    }

    // PDFs of the project by their page counts, written once each.
    TXAssetPointer pdfAsset(int pages)
    {
        // Figures refer to a PDF by asset UUID, so asking twice for 5 pages must give the same
        // asset, or the two figures would count as showing different PDFs.
        if (const auto found = pdfs.find(pages); found != pdfs.end())
            return found->second;
        const QString path = fixture.storage.filePath(QStringLiteral("Handout %1.pdf").arg(pages));
        EXPECT_TRUE(tavlo::test::writePDFFile(path, pages, QSizeF(60, 80)));
        const TXAssetPointer asset =
            fixture.library->addAssetFromPathFileTransferOperation(path, tavlocore::kTXFileTransferOperationCopy);
        EXPECT_TRUE(asset);
        pdfs[pages] = asset;
        return asset;
    }

    // An idea space "Notes" in a folder of its own, showing the pages side by side.
    TXAssetPointer notesShowing(const std::vector<Page>& pages, const QString& folderTitle)
    {
        const TXAssetPointer folder =
            fixture.manager->createFolderWithTitleParentAtIndex(folderTitle, fixture.notes, -1);
        const TXAssetPointer notes = fixture.addIdeaSpace(QStringLiteral("Notes"), folder);
        // Comes after the source, so a test can see that copies go in between and not at the end
        // of the folder.
        fixture.addIdeaSpace(QStringLiteral("After"), folder);
        addPages(notes, pages);
        // Set-up steps are dropped from the undo history; what can be undone later then stems from
        // the spread alone.
        fixture.project->undoManager()->removeAllActions();
        // The assets were added through the manager, so the outline is rebuilt here before the new
        // folder's node is looked up and expanded and the source selected. The calls around the
        // reload announce the change and its end.
        controller->organizerDataSourceWillChange();
        controller->reloadOrganizerList();
        controller->organizerDataSourceChanged();
        items()->expandItem(controller->organizerNodeForAsset(folder));
        selectItem(notes);
        return notes;
    }

    // The figures are 60 wide and 70 apart, so x runs 0, 70, 140. The drawing is closed again at
    // the end, since a use left open would show in the use count that a test expects to be 0.
    void addPages(const TXAssetPointer& ideaSpace, const std::vector<Page>& pages)
    {
        const auto drawing = fixture.manager->loadDrawingWithAsset(ideaSpace);
        ASSERT_TRUE(drawing);
        double x = 0;
        for (const Page& page : pages) {
            auto figure = tavlocore::TXAssetFigure::create();
            figure->setAssetUUID(pdfAsset(page.pdf)->uuid());
            figure->setDisplayingAs(page.preview ? tavlocore::kTXDisplayingAsPreview : tavlocore::kTXDisplayingAsIcon);
            figure->setBounds(QRectF(x, 0, 60, 80));
            figure->setDisplayPage(page.page);
            drawing->topLayer()->addFigure(figure);
            x += 70;
        }
        fixture.manager->closeDrawing(drawing);
    }

    // The pages each idea space under the parent shows, in figure order.
    std::vector<std::vector<int>> pagesUnder(const TXAssetPointer& parent)
    {
        // Holds one entry per item, empty when the item has no asset figures or no drawing, so
        // positions match those of titlesUnder().
        std::vector<std::vector<int>> shown;
        for (const TXAssetPointer& item : fixture.manager->organizerAssetsUnderParentAsset(parent)) {
            std::vector<int> pages;
            if (const auto drawing = fixture.manager->weakDrawingWithAsset(item)) {
                for (const auto& figure : drawing->figures()) {
                    if (const auto page = std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(figure))
                        pages.push_back(page->displayPage());
                }
            }
            shown.push_back(pages);
        }
        return shown;
    }

    QStringList titlesUnder(const TXAssetPointer& parent) const
    {
        return titles(fixture.manager->organizerAssetsUnderParentAsset(parent));
    }

    // Asks the way the menu does, about the current selection, so the idea space has to be
    // selected first.
    bool offered()
    {
        platform::MenuItem item(QStringLiteral("Spread"), QStringLiteral("spreadPDF:"), QString());
        return controller->validateMenuItem(&item);
    }

    std::map<int, TXAssetPointer> pdfs;
};

TEST_F(OrganizerPDFSpreadingTest, OnlyAnIdeaSpaceWithOneMultiPagePDFLeftToShowIsOffered)
{
    // The number of figures decides, not the page they show: two figures of a 2-page PDF leave
    // nothing to show, while one figure on page 5 of 5 still passes, 1 being less than 5.
    // Single-page PDFs and icons do not count, in whatever order they come.
    const struct {
        const char* name;
        std::vector<Page> pages;
        bool offered;
    } cases[] = {
        {"one figure of a 5-page PDF", {{5, 1}}, true},
        // Offered, though the spread then has nothing to add.
        {"the last page shown", {{5, 5}}, true},
        {"as many figures as pages", {{2, 1}, {2, 2}}, false},
        {"two multi-page PDFs", {{5, 1}, {3, 1}}, false},
        {"a single-page PDF besides", {{5, 1}, {1, 1}}, true},
        {"a single-page PDF first", {{1, 1}, {5, 1}}, true},
        {"a PDF shown as an icon", {{5, 1, false}}, false},
        {"no PDF", {}, false},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TXAssetPointer notes = notesShowing(c.pages, QStringLiteral("Case %1").arg(++number));
        EXPECT_EQ(controller->canSpreadPDFWithOrganizerNode(controller->organizerNodeForAsset(notes)), c.offered);
        EXPECT_EQ(offered(), c.offered);
        EXPECT_EQ(fixture.manager->useCountOfDrawingWithAsset(notes), 0) << "the look closes the drawing";
    }
}

TEST_F(OrganizerPDFSpreadingTest, TheAnswerIsKeptUntilTheDrawingChanges)
{
    const TXAssetPointer notes = notesShowing({{5, 1}}, QStringLiteral("Kept"));
    ASSERT_TRUE(offered());
    // A second multi-page PDF on the same idea space takes the command away.
    addPages(notes, {{3, 1}});
    EXPECT_FALSE(offered());
    EXPECT_FALSE(offered());
    // And another item selected asks afresh.
    selectItem(fixture.pie);
    EXPECT_FALSE(offered());
}

TEST_F(OrganizerPDFSpreadingTest, CopiesFollowTheSourceShowingTheNextPagesNamedAfterThem)
{
    // A copy moves on by the number of figures of the spread PDF. From pages 1 and 2 of 5, the
    // first copy shows 3 and 4; the second would show 5 and 6, so 6 is held at 5 and the title
    // names page 5 alone.
    const struct {
        const char* name;
        std::vector<Page> pages;
        QStringList titles;
        std::vector<std::vector<int>> shown;
    } cases[] = {
        {"one figure from page 1 of 5",
         {{5, 1}},
         {"Notes", "Notes (page 2)", "Notes (page 3)", "Notes (page 4)", "Notes (page 5)", "After"},
         {{1}, {2}, {3}, {4}, {5}, {}}},
        // The last copy's second figure stays on the last page.
        {"two figures from pages 1 and 2 of 5",
         {{5, 1}, {5, 2}},
         {"Notes", "Notes (pages 3 - 4)", "Notes (page 5)", "After"},
         {{1, 2}, {3, 4}, {5, 5}, {}}},
        {"one figure from page 3 of 5",
         {{5, 3}},
         {"Notes", "Notes (page 4)", "Notes (page 5)", "After"},
         {{3}, {4}, {5}, {}}},
        // Other PDFs' figures are copied as they are.
        {"a single-page PDF besides",
         {{1, 1}, {4, 2}},
         {"Notes", "Notes (page 3)", "Notes (page 4)", "After"},
         {{1, 2}, {1, 3}, {1, 4}, {}}},
        {"the last page shown", {{5, 5}}, {"Notes", "After"}, {{5}, {}}},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TXAssetPointer notes = notesShowing(c.pages, QStringLiteral("Case %1").arg(++number));
        const TXAssetPointer folder =
            fixture.library->assetWithUUID(fixture.library->organizerParentUUID(notes->uuid()));
        // Saving first clears the edited flag, so the flag checked after the spread tells whether
        // the spread saved its own change.
        ASSERT_TRUE(fixture.project->saveOnSuccessClearEdits(true));
        // The rebuilds the set-up asked for are done first.
        for (int i = 0; i < 3; ++i)
            turn();
        const int reloads = controller->organizerReloadCount();
        const bool copies = c.titles.size() > 2;

        controller->spreadPDF(nullptr);
        // Several turns, so that a second, delayed rebuild would also be counted.
        for (int i = 0; i < 3; ++i)
            turn();

        EXPECT_EQ(titlesUnder(folder), c.titles);
        EXPECT_EQ(pagesUnder(folder), c.shown);
        EXPECT_EQ(controller->organizerReloadCount() - reloads, copies ? 1 : 0) << "one rebuild";
        EXPECT_FALSE(fixture.project->isEdited()) << "the spread is saved";
        if (!copies) {
            // With nothing to add, no empty undo step may be left behind.
            EXPECT_FALSE(fixture.project->undoManager()->canUndo());
            continue;
        }
        EXPECT_EQ(fixture.project->undoManager()->undoMenuItemTitle(),
                  QStringLiteral("Undo Spread PDF Across Idea Spaces"));
        fixture.project->undoManager()->undo();
        EXPECT_EQ(titlesUnder(folder), (QStringList{"Notes", "After"})) << "one step takes every copy away";
        EXPECT_FALSE(fixture.project->undoManager()->canUndo());
    }
}

TEST_F(OrganizerPDFSpreadingTest, ThePreviewSettingChoosesWhatIsDrawnForTheCopies)
{
    const struct {
        const char* name;
        // An empty setting means the key is absent, and an empty thumbnailsOnly means no preview
        // request is expected.
        std::optional<qint64> setting;
        std::optional<bool> thumbnailsOnly;
    } cases[] = {
        {"by default a preview", std::nullopt, false},
        {"0 draws nothing", 0, std::nullopt},
        {"another value a thumbnail", 2, true},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& defaults = platform::UserDefaults::standardUserDefaults();
        if (c.setting)
            defaults.setIntegerForKey(*c.setting, kPreviewsKey);
        else
            defaults.removeObjectForKey(kPreviewsKey);
        const TXAssetPointer notes = notesShowing({{3, 1}}, QStringLiteral("Case %1").arg(++number));
        const TXAssetPointer folder =
            fixture.library->assetWithUUID(fixture.library->organizerParentUUID(notes->uuid()));
        // Drops any requests made during set-up, leaving those of the spread.
        host.previewRequests.clear();

        controller->spreadPDF(nullptr);

        const tavlocore::TXAssetList all = fixture.manager->organizerAssetsUnderParentAsset(folder);
        // A 3-page PDF from page 1 gives two copies: Notes, page 2, page 3, After. The copies are
        // at 1 and 2, and one request must name both in that order.
        ASSERT_EQ(all.size(), 4);
        const QStringList made{all.at(1)->uuid(), all.at(2)->uuid()};
        for (const TXAssetPointer& copy : {all.at(1), all.at(2)})
            EXPECT_TRUE(copy->doesPreviewImageFileNeedUpdating()) << "marked for a new preview either way";
        if (!c.thumbnailsOnly) {
            EXPECT_TRUE(host.previewRequests.empty());
            continue;
        }
        ASSERT_EQ(host.previewRequests.size(), 1u);
        EXPECT_EQ(host.previewRequests.front().uuids, made);
        EXPECT_EQ(host.previewRequests.front().thumbnailsOnly, *c.thumbnailsOnly);
    }
}

TEST_F(OrganizerPDFSpreadingTest, AReadOnlyProjectIsNotOfferedNorSpread)
{
    const TXAssetPointer notes = notesShowing({{5, 1}}, QStringLiteral("Read Only"));
    const TXAssetPointer folder = fixture.library->assetWithUUID(fixture.library->organizerParentUUID(notes->uuid()));
    host.readOnly = true;
    EXPECT_FALSE(offered());
    // Called directly, past the menu's validation, so the command has to refuse a read-only
    // project by itself.
    controller->spreadPDF(nullptr);
    EXPECT_EQ(titlesUnder(folder), (QStringList{"Notes", "After"}));
}

} // namespace
