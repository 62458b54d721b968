// A user draws a figure, gives it a web link on the Meta popover's Actions
// page and double-clicks it: the link goes to the desktop. Edit › Undo
// takes the link back, and the figure opens for editing again.
#include "inspector/MetaPopoverFixture.h"

#include "project/NavigationController.h"
#include "tavlocore/meta/TXBaseAction.h"

namespace tavlo::journeys {
namespace {

using tavlocore::TXBaseAction;

const QString kAdornedFigureEditsKey = QStringLiteral("Double Click Adorned Figure Edits");

class MetaPopoverActionsJourneyTest : public MetaPopoverFixture {
protected:
    void SetUp() override
    {
        MetaPopoverFixture::SetUp();
        keptOpening = std::make_unique<KeptDefaults>(QStringList{kAdornedFigureEditsKey});
        defaults().setBoolForKey(false, kAdornedFigureEditsKey);
    }

    void TearDown() override
    {
        MetaPopoverFixture::TearDown();
        keptOpening.reset();
    }

    // What the window hands to the desktop, as the desktop would take it.
    void watchDesktop()
    {
        controller->navigationController()->setURLOpener(project::NavigationURLOpener([this](const QUrl& url) {
            atDesktop << QString::fromUtf8(url.toEncoded());
            return true;
        }));
    }

    std::unique_ptr<KeptDefaults> keptOpening;
    QStringList atDesktop;
};

TEST_F(MetaPopoverActionsJourneyTest, AFigureGetsAWebLinkThatADoubleClickOpensAndUndoTakesItBack)
{
    watchDesktop();
    const auto figure = drawShape(view, QRectF(120, 120, 160, 80));
    ASSERT_TRUE(figure);
    const QPointF centre = figure->bounds().center();
    click(view, centre);
    ASSERT_EQ(view->selectedFigures(), TXFigureList{figure});
    settle();

    // Meta, then the Actions segment; the figure has no action yet.
    inspector::FigureMetaPopoverController* shown = openMetaPopover();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(isMetaPopoverShown());
    showMetaPage(shown, "Actions");
    ASSERT_TRUE(shown->actionTypePopUp()->isVisible());
    EXPECT_EQ(shown->actionTypePopUp()->currentData().toInt(), -1);

    // The web link kind shows its page; the address typed and Return.
    choosePopUpItem(shown->actionTypePopUp(), shown->actionTypePopUp()->findData(TXBaseAction::kTypeWeb));
    ASSERT_TRUE(shown->urlField()->isVisible());
    EXPECT_FALSE(figure->figureAction()) << "no address yet";
    typeIntoField(shown->urlField(), QStringLiteral("www.example.com/plan"));
    settle();
    ASSERT_EQ(figure->figureAction(),
              TXBaseAction::actionWithWebURL(QUrl(QStringLiteral("https://www.example.com/plan"))));
    EXPECT_EQ(shown->urlField()->text(), QStringLiteral("https://www.example.com/plan"));
    EXPECT_EQ(editMenuUndoTitle(), undoTitle("Save Action"));

    // The canvas opens the figure's action on a double click.
    closeMetaPopover();
    click(view, QPointF(600, 500));
    doubleClick(view, centre);
    EXPECT_EQ(atDesktop, QStringList{QStringLiteral("https://www.example.com/plan")});
    EXPECT_FALSE(view->isFigureEditing());

    undo();
    settle();
    EXPECT_FALSE(figure->figureAction());
    atDesktop.clear();
    click(view, QPointF(600, 500));
    doubleClick(view, centre);
    EXPECT_TRUE(atDesktop.isEmpty());
    EXPECT_TRUE(view->isFigureEditing()) << "without its link the figure opens for typing";
    view->stopEditingFigure();
}

} // namespace
} // namespace tavlo::journeys
