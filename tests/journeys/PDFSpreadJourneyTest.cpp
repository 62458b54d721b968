// A user pastes a 5-page PDF onto an idea space called Notes and spreads it
// over idea spaces from the organizer's context menu, takes the spread back
// with one Undo, then shows two pages side by side and spreads them from
// the Organizer menu.
#include "CanvasJourneyFixture.h"
#include "OrganizerJourneySupport.h"

#include "support/PDFTestFiles.h"

#include "controls/lists/HVOutlineView.h"
#include "organizer/OrganizerController.h"
#include "project/PreviewRenderWorker.h"
#include "project/ProjectController.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/render/TXPDFDocuments.h"

#include <QMenu>

namespace tavlo::journeys {
namespace {

class PDFSpreadJourneyTest : public PDFCanvasJourney {
protected:
    organizer::OrganizerController& organizer() const { return *frontController()->organizer(); }
    controls::HVOutlineView* items() const { return organizer().organizerOutlineView(); }

    // The titles of the items outline's idea-space rows, top to bottom.
    QStringList rowTitles() const
    {
        QStringList titles;
        for (int row = 0; row < items()->numberOfRows(); ++row)
            if (const tavlocore::TXAssetPointer asset = organizer().assetForOrganizerRow(row);
                asset && asset->isTypeOfOrganizerIdeaSpace())
                titles.append(asset->title());
        return titles;
    }

    QPoint centreOfRowTitled(const QString& title) const
    {
        for (int row = 0; row < items()->numberOfRows(); ++row)
            if (const tavlocore::TXAssetPointer asset = organizer().assetForOrganizerRow(row);
                asset && asset->title() == title)
                return items()->rectOfRow(row).center();
        return {-1, -1};
    }

    // A right-click on the row as the window system delivers it.
    QMenu* rightClickRow(const QString& title)
    {
        return rightClickInOutline(*items(), centreOfRowTitled(title), [this] { settle(); });
    }

    // The pages the PDF figures of the idea space show, in figure order.
    std::vector<int> pagesOf(const QString& title) const
    {
        const auto current = frontController()->project();
        std::vector<int> pages;
        for (const tavlocore::TXAssetPointer& asset : current->assetLibrary()->assets()) {
            if (!asset->isTypeOfOrganizerIdeaSpace() || asset->title() != title)
                continue;
            if (const auto drawing = current->organizerItemManager()->weakDrawingWithAsset(asset))
                for (const auto& figure : drawing->figures())
                    if (const auto page = std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(figure))
                        pages.push_back(page->displayPage());
        }
        return pages;
    }
};

TEST_F(PDFSpreadJourneyTest, SpreadAPDFOverIdeaSpacesFromTheContextMenuAndTheOrganizerMenu)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto current = frontController()->project();
    const tavlocore::TXAssetPointer notes = current->assetLibrary()->assetWithUUID(view->drawing()->assetUUID());
    ASSERT_TRUE(notes);
    notes->setTitle(QStringLiteral("Notes"));
    const auto pdf = pasteFile(view, QStringLiteral("Handout.pdf"), pdfBytes(5));
    ASSERT_TRUE(pdf);
    ASSERT_TRUE(pdf->isPDFDocumentDrawingPreview());
    settle();
    ASSERT_EQ(rowTitles(), QStringList{QStringLiteral("Notes")});

    // Right-click › "Spread PDF Across Idea Spaces".
    QMenu* menu = rightClickRow(QStringLiteral("Notes"));
    ASSERT_TRUE(menu) << "no context menu came up";
    ASSERT_TRUE(chooseInMenu(menu, "Spread PDF Across Idea Spaces"));
    settle();
    EXPECT_EQ(rowTitles(), (QStringList{"Notes", "Notes (page 2)", "Notes (page 3)", "Notes (page 4)",
                                        "Notes (page 5)"}));
    EXPECT_EQ(pagesOf(QStringLiteral("Notes")), std::vector<int>{1}) << "the source keeps its page";
    EXPECT_EQ(pagesOf(QStringLiteral("Notes (page 4)")), std::vector<int>{4});
    EXPECT_FALSE(current->isEdited()) << "the spread saves the project";
    // The window draws the copies' previews on its worker, one after another.
    const auto copiesWithoutPreview = [&] {
        int missing = 0;
        for (const tavlocore::TXAssetPointer& asset : current->assetLibrary()->assets())
            if (asset->isTypeOfOrganizerIdeaSpace() && asset->title().startsWith(QStringLiteral("Notes ("))
                && asset->doesPreviewImageFileNeedUpdating())
                ++missing;
        return missing;
    };
    for (int round = 0; round < 50 && copiesWithoutPreview() > 0; ++round) {
        project::PreviewRenderWorker::shared().waitForIdle();
        settle();
    }
    EXPECT_EQ(copiesWithoutPreview(), 0);

    // One Undo, with the organizer in focus, takes every copy away.
    QTest::mouseClick(items()->viewport(), Qt::LeftButton, {}, centreOfRowTitled(QStringLiteral("Notes")));
    items()->setFocus(Qt::OtherFocusReason);
    settle();
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    settle();
    EXPECT_EQ(rowTitles(), QStringList{QStringLiteral("Notes")});

    // A second figure of the same PDF beside the first, on page 2.
    view = qobject_cast<canvas::IdeaSpaceView*>(frontController()->activeIdeaSpaceView());
    ASSERT_TRUE(view);
    view->setFocus(Qt::OtherFocusReason);
    view->addFigureAsOnlySelection(pdf);
    ASSERT_TRUE(choose(QStringLiteral("copy:")));
    ASSERT_TRUE(choose(QStringLiteral("paste:")));
    const TXFigureList pasted = view->selectedFigures();
    ASSERT_EQ(pasted.size(), 1u);
    const auto second = std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(pasted.front());
    ASSERT_TRUE(second && second->asset() == pdf->asset()) << "the pasted page shows the same document";
    second->setDisplayPage(2);
    settle();

    // Organizer › "Spread PDF Across Idea Spaces", the row selected by a click.
    QTest::mouseClick(items()->viewport(), Qt::LeftButton, {}, centreOfRowTitled(QStringLiteral("Notes")));
    settle();
    platform::MenuItem* item = menuItem(QStringLiteral("spreadPDF:"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->title(), QStringLiteral("Spread PDF Across Idea Spaces"));
    ASSERT_TRUE(choose(QStringLiteral("spreadPDF:")));
    settle();
    EXPECT_EQ(rowTitles(), (QStringList{"Notes", "Notes (pages 3 - 4)", "Notes (page 5)"}));
    EXPECT_EQ(pagesOf(QStringLiteral("Notes (pages 3 - 4)")), (std::vector<int>{3, 4}));
    EXPECT_EQ(pagesOf(QStringLiteral("Notes (page 5)")), (std::vector<int>{5, 5}));
}

} // namespace
} // namespace tavlo::journeys
