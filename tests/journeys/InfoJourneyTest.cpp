// The user renames a picture from the inspector bar's Info popover and takes
// the new title back with Edit › Undo.
#include "CanvasJourneyFixture.h"

#include "controls/Popover.h"
#include "inspector/InspectorController.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

namespace tavlo::journeys {
namespace {

// Adds nothing to CanvasJourney; the name only gives the test a suite of its own.
class InfoJourneyTest : public CanvasJourney {};

TEST_F(InfoJourneyTest, APictureIsRenamedInTheInfoPopoverAndUndoBringsTheOldTitleBack)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    view->setFocus(Qt::OtherFocusReason);
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QGuiApplication::clipboard()->setImage(image);
    // The picture comes in through the clipboard, so the image has to be set before paste: is
    // chosen.
    ASSERT_TRUE(choose(QStringLiteral("paste:")));
    ASSERT_EQ(view->drawing()->figures().size(), 1u);
    auto figure = std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(view->drawing()->figures().front());
    ASSERT_TRUE(figure && figure->asset());
    const QString oldTitle = figure->asset()->title();

    // Select it with a click, then open Info from the bar.
    view->clearSelection();
    settle();
    // The selection was cleared beforehand, so the count of one below shows that this click
    // selected the picture, not the paste.
    QTest::mouseClick(view, Qt::LeftButton, {}, at(view, figure->bounds().center()));
    settle();
    ASSERT_EQ(view->selectedFigures().size(), 1u);
    auto* infoButton = barControl<QPushButton>("infoButton");
    ASSERT_TRUE(infoButton) << "the bar shows the Info module for a picture";
    QTest::mouseClick(infoButton, Qt::LeftButton);
    settle();
    controls::Popover* popover = shownPopover();
    ASSERT_TRUE(popover) << "the info popover opened";
    // The field is found by its object name inside the popover's content. The pointer is kept for
    // the whole test, because the undo check reads the same field again.
    auto* titleField = popover->contentView()->findChild<QLineEdit*>(QStringLiteral("titleField"));
    ASSERT_TRUE(titleField);
    ASSERT_TRUE(titleField->isEnabled());
    EXPECT_EQ(titleField->text(), oldTitle);

    titleField->setFocus(Qt::MouseFocusReason);
    // Selecting everything makes the typed words replace the old title instead of being inserted
    // into it.
    titleField->selectAll();
    QTest::keyClicks(titleField, QStringLiteral("Harbour at dusk"));
    // Return commits the field; the asset's title is read only after this.
    QTest::keyClick(titleField, Qt::Key_Return);
    settle();
    EXPECT_EQ(figure->asset()->title(), QStringLiteral("Harbour at dusk"));
    // The expected title is built from the localized strings, so the check holds in other
    // languages too. In English it reads "Undo Set Title".
    EXPECT_EQ(menuItem(QStringLiteral("undo:"))->title(),
              platform::localizedFormat("Undo %@", {platform::localizedString("Set Title")}));

    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(figure->asset()->title(), oldTitle);
    EXPECT_EQ(titleField->text(), oldTitle) << "the popover follows the undone change";

    // View › Show Info reaches the same popover: it closes it, then shows it.
    activate(frontController()->window());
    // The popover is still open from the rename, so the first choice has to close it and only the
    // second shows it. The project window is activated before each, so that the command starts
    // from there.
    ASSERT_TRUE(choose(QStringLiteral("showInfoPopover:")));
    EXPECT_FALSE(shownPopover());
    activate(frontController()->window());
    ASSERT_TRUE(choose(QStringLiteral("showInfoPopover:")));
    EXPECT_TRUE(shownPopover());
}

} // namespace
} // namespace tavlo::journeys
