// A user pastes text from another program as a list and as a table through
// Edit › Paste As, takes a paste back, and puts the online documents' start
// page on the canvas through Insert › Google Docs, in the real project window.
#include "CanvasJourneyFixture.h"

#include "canvas/transfer/FigurePlacement.h"
#include "canvas/transfer/WebEmbedURLs.h"
#include "tavlocore/library/TXAsset.h"

#include <QMenu>

namespace tavlo::journeys {
namespace {

// Both helpers return control to the test after settle(), so a check that follows sees the state
// once the triggered action has run.
class PasteAsCollectionJourney : public CanvasJourney {
protected:
    // The item of that action in the submenu of that title of a top-level menu.
    platform::MenuItem* itemInSubmenu(const char* submenuTitle, const char* action) const
    {
        // The action name alone does not settle the match: the item must also sit in a menu with
        // the given title. Titles are compared raw, so the caller has to include the mnemonic
        // ampersand, as in "Paste A&s".
        return menuItemWhere([&](const platform::MenuItem& item) {
            if (item.action() != QLatin1String(action))
                return false;
            // One item can be attached to several objects, and not each of them need be a menu.
            // qobject_cast gives null for the others, and they are passed over.
            for (QObject* owner : item.associatedObjects()) {
                if (auto* menu = qobject_cast<QMenu*>(owner); menu && menu->title() == QLatin1String(submenuTitle))
                    return true;
            }
            return false;
        });
    }

    // False means the item was missing or disabled, and in both cases nothing was triggered. Only
    // a missing item records a failure here; a disabled one is left for the caller's assertion to
    // report.
    bool chooseInSubmenu(const char* submenuTitle, const char* action)
    {
        platform::MenuItem* item = itemInSubmenu(submenuTitle, action);
        EXPECT_TRUE(item) << "no " << action << " in " << submenuTitle;
        if (!item || !item->isEnabled())
            return false;
        item->trigger();
        settle();
        return true;
    }

    void putTextOnClipboard(const QString& text)
    {
        // The clipboard takes ownership in setMimeData, so this object is neither deleted nor
        // touched afterwards.
        auto* contents = new QMimeData;
        contents->setText(text);
        QGuiApplication::clipboard()->setMimeData(contents);
        settle();
    }
};

TEST_F(PasteAsCollectionJourney, EditPasteAsListIsOneStepThatUndoTakesBackWhole)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    ASSERT_TRUE(figures(view).empty());

    // Text left on the clipboard by an earlier test would enable both items, so the check for
    // disabled items starts from an empty one.
    QGuiApplication::clipboard()->clear();
    settle();
    platform::MenuItem* list = itemInSubmenu("Paste A&s", "pasteAsList:");
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->isEnabled()) << "nothing to paste";
    EXPECT_FALSE(itemInSubmenu("Paste A&s", "pasteAsTable:")->isEnabled());

    // The first line becomes the root and loses its colon, and the two indented lines become its
    // items: "Packing:" is expected back as "Packing".
    putTextOnClipboard(QStringLiteral("Packing:\n\t- socks\n\t- book\n"));
    // Read before the paste so it can be compared after a single undo. Had the paste registered
    // two steps, the name of the remaining one would show up instead.
    const QString before = undoName(view);
    ASSERT_TRUE(chooseInSubmenu("Paste A&s", "pasteAsList:"));

    TXFigureList now = figures(view);
    ASSERT_EQ(now.size(), 1u);
    ASSERT_TRUE(now.front()->isCollection());
    // The static cast relies on the isCollection() assertion just above it.
    const auto pasted = std::static_pointer_cast<tavlocore::TXCollectionFigure>(now.front());
    EXPECT_TRUE(pasted->isListCollection());
    EXPECT_EQ(pasted->rootFigure()->activeText().string(), QStringLiteral("Packing"));
    for (const auto& item : pasted->allNonRootFigures())
        EXPECT_TRUE(item->isCheckmarkVisible());
    EXPECT_EQ(view->selectedFigures(), TXFigureList{pasted});
    EXPECT_EQ(undoName(view), QStringLiteral("Paste as List"));

    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_TRUE(figures(view).empty());
    EXPECT_EQ(undoName(view), before) << "the paste was one step";
    EXPECT_EQ(view->undoManager()->redoActionName(), QStringLiteral("Paste as List"));
}

TEST_F(PasteAsCollectionJourney, EditPasteAsTableFillsTheSelectedTable)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);

    // Two lines of two tab-separated cells make the four figures counted below: name, count,
    // apples and 3. The closing newline must not add a row.
    putTextOnClipboard(QStringLiteral("name\tcount\napples\t3\n"));
    ASSERT_TRUE(chooseInSubmenu("Paste A&s", "pasteAsTable:"));
    ASSERT_EQ(figures(view).size(), 1u);
    const auto table = std::dynamic_pointer_cast<tavlocore::TXCollectionFigure>(figures(view).front());
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->isTableCollection());
    EXPECT_EQ(table->allNonRootFigures().size(), 4u);
    EXPECT_EQ(undoName(view), QStringLiteral("Paste as Table"));

    // Nothing is clicked between the two pastes, so this one meets the selection the first one
    // left behind.
    putTextOnClipboard(QStringLiteral("pears\t5\n"));
    ASSERT_TRUE(chooseInSubmenu("Paste A&s", "pasteAsTable:"));
    EXPECT_EQ(figures(view).size(), 1u) << "no second table";
}

TEST_F(PasteAsCollectionJourney, InsertGoogleDocsMakesAWideWebViewInsideTheVisibleArea)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);

    ASSERT_TRUE(chooseInSubmenu("&Insert", "insertGoogleDocs:"));

    ASSERT_EQ(figures(view).size(), 1u);
    const auto figure = std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(figures(view).front());
    ASSERT_TRUE(figure);
    ASSERT_TRUE(figure->asset());
    EXPECT_EQ(figure->asset()->URL(), QUrl(canvas::kGoogleDocsStartAddress));
    EXPECT_EQ(figure->displayingAs(), tavlocore::kTXDisplayingAsLiveWebPage);
    EXPECT_EQ(figure->bounds().size(), QSizeF(1000, 600));
    // The visible area need not start at zero, so the margin is measured from its own corner: with
    // a left edge at 200, the figure may not start before 250.
    const QRectF visible = canvas::FigurePlacement(view).visibleRect();
    EXPECT_GE(figure->bounds().x(), visible.x() + 50);
    EXPECT_GE(figure->bounds().y(), visible.y() + 50);
    EXPECT_EQ(view->selectedFigures(), TXFigureList{figure});
    EXPECT_EQ(undoName(view), QStringLiteral("Insert WebView"));
}

} // namespace
} // namespace tavlo::journeys
