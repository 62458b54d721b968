// The organizer's outline as a user sees it after picking an item: its rows
// have no row views of their own, so they draw the standard way, selection
// included, without separator lines.
#include "JourneyFixture.h"
#include "OrganizerJourneySupport.h"

#include "controls/lists/HVOutlineView.h"
#include "controls/lists/HVTableRowView.h"
#include "organizer/OrganizerController.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace tavlo::journeys {
namespace {

// Checks the painted pixels of a selected organizer row. It builds and opens a two-item project,
// clicks the second item, grabs the viewport as an image and compares single pixels with the
// palette's highlight and the table's grid colour. The row rectangle is used both for the click
// and for choosing the pixels, so the outline must not scroll or change its layout in between.
class OrganizerRowDrawingJourneyTest : public JourneyFixture {
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
    }

    QTemporaryDir folder;
};

TEST_F(OrganizerRowDrawingJourneyTest, APickedItemDrawsTheStandardSelectionWithoutSeparators)
{
    const QString location = folder.filePath(QStringLiteral("Rows.tavlo"));
    ASSERT_TRUE(makeProjectPackage(location, [](tavlocore::TXProject& project) {
        tavlocore::TXOrganizerItemManager* organizer = project.organizerItemManager();
        for (const char* title : {"First", "Second"})
            organizer->closeDrawing(
                organizer->createDrawingWithTitleParentAtIndex(QString::fromLatin1(title), nullptr, -1));
    }));
    launch();
    documents().openDocumentWithContentsOfURLDisplayCompletionHandler(
        QUrl::fromLocalFile(location), true, [](platform::Document*, bool, const platform::Error& error) {
            EXPECT_FALSE(error) << error.localizedDescription.toStdString();
        });
    settle();
    project::ProjectController* controller = frontController();
    ASSERT_TRUE(controller);
    activate(controller->window());

    controls::HVOutlineView* items = controller->organizer()->organizerOutlineView();
    const auto second = ideaSpaceTitled(*controller, QStringLiteral("Second"));
    ASSERT_TRUE(second);
    // The rows are worked out only after the window is active; a result of -1 stops the test
    // before a rectangle is taken from it.
    const int row = items->rowForItem(controller->organizer()->organizerNodeForAsset(second));
    ASSERT_GE(row, 0);
    const QRect rowRect = items->rectOfRow(row);
    QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, rowRect.center());
    advance(QApplication::doubleClickInterval() / 1000.0 + 0.1);
    // Confirms the selection first, so a wrong colour further down points to the drawing and not
    // to a click that missed.
    ASSERT_EQ(controller->organizer()->currentlySelectedOrganizerAsset(), second);

    const QImage image = items->viewport()->grab().toImage();
    // Null here means the row has no view of its own, so the pixels below come from the outline's
    // own painting.
    EXPECT_EQ(items->rowViewAtRow(row, true), nullptr);
    // The standard selection fills the row; no grid line is drawn along its bottom.
    const int x = 1;
    const QColor middle(image.pixel(x, rowRect.center().y()));
    const QColor highlight = items->palette().color(QPalette::Active, QPalette::Highlight);
    // Each channel may differ by up to 8: a highlight red of 48 accepts 40 to 56.
    EXPECT_NEAR(middle.red(), highlight.red(), 8);
    EXPECT_NEAR(middle.green(), highlight.green(), 8);
    EXPECT_NEAR(middle.blue(), highlight.blue(), 8);
    EXPECT_NE(QColor(image.pixel(x, rowRect.bottom())).rgb(), controls::HVTableRowView::gridColor(items).rgb());
}

} // namespace
} // namespace tavlo::journeys
