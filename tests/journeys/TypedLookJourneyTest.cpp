// A new user types into a styled text figure and builds a mind map from
// Insert: what shows while typing is what the canvas shows afterwards, and
// the new map lands where it hides nothing.
#include "CanvasJourneyFixture.h"

#include "controls/HVZoomScrollView.h"
#include "controls/text/HVTextView.h"
#include "tavlocore/render/TXTextLayoutCache.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

namespace tavlo::journeys {
namespace {

// Types into text figures on the canvas through the real editor and compares what the editor shows
// with what the figure holds and how the canvas lays it out. start launches and gives a fresh
// canvas; key presses then go either to the window, for shortcuts, or to the figure editor, for
// text. Widths come from two sides, the canvas layout in drawing units and the editor's document
// in widget pixels, so the zoom has to be applied before they are compared.
class TypedLookJourney : public CanvasJourney {
protected:
    // The check is not fatal because a fatal assertion cannot return a value; a test asserts on
    // the view it gets.
    canvas::IdeaSpaceView* start()
    {
        launch();
        canvas::IdeaSpaceView* view = newProject();
        EXPECT_TRUE(view);
        return view;
    }

    // Goes to the window, so it serves shortcuts such as zooming. Keys meant for an open editor go
    // through keyInEditor.
    void typeKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(frontController()->window(), key, modifiers);
        settle();
    }

    // Needs an open editor. The editor is asked for at each call, so after Tab or Return the next
    // key goes to the one then in use.
    void keyInEditor(canvas::IdeaSpaceView* view, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(view->figureEditor(), key, modifiers);
        settle();
    }

    void type(canvas::IdeaSpaceView* view, const QString& text)
    {
        QTest::keyClicks(view->figureEditor(), text);
        settle();
    }

    // A text figure of its own look, put there as if pasted from elsewhere.
    std::shared_ptr<tavlocore::TXTextFigure> addStyledText(canvas::IdeaSpaceView* view, const QString& text,
                                                           const QRectF& frame, const tavlocore::TXTextAttributes& look)
    {
        auto figure = tavlocore::TXTextFigure::create();
        platform::UndoManager* undo = view->undoManager();
        // Keeps the figure out of the undo history, so that the next undo name belongs to what the
        // test itself does. The call must be paired with the enabling one below, or later edits
        // would not be recorded either.
        undo->disableUndoRegistration();
        figure->setupWithDefaultStyle();
        // The given look is set after the default style, so that the style does not replace it.
        // The text carries no attributes of its own and relies on those defaults.
        figure->setDefaultActiveTextAttributes(look);
        figure->setActiveText(tavlocore::TXAttributedString(text));
        figure->setBounds(frame);
        view->activeLayer()->addFigure(figure);
        undo->enableUndoRegistration();
        settle();
        return figure;
    }

    // Takes the last figure in the list as the newest. An empty list, or a last figure that is no
    // collection, gives null; the static cast rests on that isCollection() check.
    static std::shared_ptr<tavlocore::TXCollectionFigure> newestCollection(const canvas::IdeaSpaceView* view)
    {
        const TXFigureList all = figures(view);
        return all.empty() || !all.back()->isCollection()
            ? nullptr
            : std::static_pointer_cast<tavlocore::TXCollectionFigure>(all.back());
    }

    // The width the canvas gives the text on one line, in drawing units.
    static double drawnWidth(const tavlocore::TXAssetFigure& figure)
    {
        // The limit of 100000 is far wider than the short texts used here, so nothing wraps and
        // the size is that of a single line.
        return tavlocore::TXLaidOutText(figure.activeText(), figure.defaultActiveTextAttributes(), 100000).size().width();
    }

    // The width the editor gives its text on one line, in widget pixels.
    static double typedWidth(controls::HVTextView* editor)
    {
        return editor->document()->idealWidth();
    }
};

TEST_F(TypedLookJourney, TheEditorShowsTheFiguresFontSizeAndColourAtTheZoom)
{
    canvas::IdeaSpaceView* view = start();
    ASSERT_TRUE(view);
    tavlocore::TXTextAttributes look;
    // The default family is used so that the comparison of family names does not depend on a
    // particular font being installed.
    look.setFontFamily(QFont().defaultFamily());
    look.setFontSize(24);
    look.setFontWeight(700);
    look.setItalic(true);
    look.setForegroundColor(QColor(200, 0, 0));
    const auto figure = addStyledText(view, QStringLiteral("Hello there"), QRectF(60, 60, 400, 60), look);
    controls::HVZoomScrollView* zoom = view->enclosingScrollView();
    ASSERT_TRUE(zoom);

    struct Case {
        const char* name;
        Qt::Key key;
    };
    for (const Case& c : {Case{"actual size", Qt::Key_0}, Case{"zoomed in", Qt::Key_Equal}}) {
        SCOPED_TRACE(c.name);
        // Ends any editing left from the pass before, so the zoom shortcut does not meet an open
        // editor.
        view->stopEditingFigure();
        typeKey(c.key, Qt::ControlModifier);
        // The zoomed case presses the shortcut twice in all. The scale is then read from the
        // scroll view, so the checks do not depend on the size of a zoom step.
        if (c.key == Qt::Key_Equal)
            typeKey(c.key, Qt::ControlModifier);
        const double scale = zoom->magnification();
        // A zoomed figure may lie partly outside the view, and the double click needs its centre
        // in sight.
        view->scrollRectToVisible(figure->bounds());
        settle();
        doubleClick(view, figure->bounds().center());
        ASSERT_EQ(view->figureBeingEdited(), figure);
        controls::HVTextView* editor = view->figureEditor();
        ASSERT_TRUE(editor && editor->isVisible());
        const QFont font = editor->document()->defaultFont();
        EXPECT_EQ(font.family(), look.fontFamily());
        // The editor's font grows with the zoom while the figure's does not: at a scale of 1.5 the
        // editor has 36 points for the figure's 24.
        EXPECT_DOUBLE_EQ(font.pointSizeF(), 24 * scale);
        EXPECT_TRUE(font.bold());
        EXPECT_TRUE(font.italic());
        EXPECT_EQ(editor->palette().color(QPalette::Text), look.foregroundColor());
        // The words take the room on screen the canvas gives them.
        EXPECT_NEAR(typedWidth(editor), drawnWidth(*figure) * scale, drawnWidth(*figure) * scale * 0.05);

        // What is typed takes the same look, and ends as the figure's own text.
        editor->moveCursor(QTextCursor::End);
        type(view, QStringLiteral("!"));
        keyInEditor(view, Qt::Key_Escape);
        EXPECT_FALSE(view->isFigureEditing());
        EXPECT_EQ(figure->activeText().string(), QStringLiteral("Hello there!"));
        // Still 24 at either zoom. If the editor's enlarged size were written back, a scale of 1.5
        // would leave 36 here.
        EXPECT_DOUBLE_EQ(figure->activeTextAttributes().fontSize(), 24);
        EXPECT_EQ(figure->activeTextAttributes().foregroundColor(), look.foregroundColor());
        // Puts the text back for the next pass, which would otherwise end with "Hello there!!".
        figure->setActiveText(tavlocore::TXAttributedString(QStringLiteral("Hello there")));
    }
}

TEST_F(TypedLookJourney, InsertMindMapHidesNothingAndItsTitleIsAsWideAsItsText)
{
    canvas::IdeaSpaceView* view = start();
    ASSERT_TRUE(view);
    const QRectF visible = view->visibleRect();
    tavlocore::TXTextAttributes look;
    look.setFontSize(18);
    // Across the top third, where a new figure goes by default.
    const QRectF top = visible.adjusted(10, 10, -10, 0);
    // The note covers the upper half of the view. In a visible area of 1000 by 600 at the origin
    // it is 980 by 300 from (10, 10), which leaves 290 below it for the map.
    const auto note = addStyledText(view, QStringLiteral("Already here"),
                                    QRectF(top.topLeft(), QSizeF(top.width(), visible.height() / 2)), look);

    ASSERT_TRUE(choose(QStringLiteral("createMindmap:")));
    const auto map = newestCollection(view);
    ASSERT_TRUE(map && map->isMindmapCollection());
    EXPECT_EQ(undoName(view), QStringLiteral("Insert Mind Map"));
    const auto root = map->rootFigure();
    ASSERT_TRUE(root);
    ASSERT_EQ(view->figureBeingEdited(), root) << "the title is open for typing";
    EXPECT_FALSE(map->drawingBounds().intersects(note->drawingBounds())) << "the map covers no figure";
    EXPECT_TRUE(view->visibleRect().contains(map->bounds())) << "in sight while typed";

    type(view, QStringLiteral("Trip"));
    // Width and editor geometry are copied while the title is short, to be compared once the
    // longer text is in.
    const double shortWidth = root->bounds().width();
    const QRect editorShort = view->figureEditor()->geometry();
    type(view, QStringLiteral(" to the mountains in spring"));
    EXPECT_GT(view->figureEditor()->geometry().width(), editorShort.width()) << "the editor grows with the text";
    keyInEditor(view, Qt::Key_Tab);
    ASSERT_TRUE(view->isFigureEditing()) << "Tab made a child, open for typing";
    // Read after Tab has closed the title's editor, so this is the width the figure keeps.
    const auto root_width = root->bounds().width();
    const auto asset = std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(root);
    ASSERT_TRUE(asset);
    // The margin counts once on each side: text 200 wide with a margin of 8 should give 216,
    // within 4 units. Both sides are in drawing units, so no zoom is applied.
    EXPECT_NEAR(root_width, drawnWidth(*asset) + 2 * asset->internalMargin(), 4) << "as wide as its text";
    EXPECT_LT(shortWidth, root_width);

    type(view, QStringLiteral("Boots"));
    // Return closes this child and opens the next one beside it. Tab made the first and two
    // Returns make two more, so three children are expected, in the order typed.
    keyInEditor(view, Qt::Key_Return);
    type(view, QStringLiteral("Tent"));
    keyInEditor(view, Qt::Key_Return);
    type(view, QStringLiteral("Map"));
    keyInEditor(view, Qt::Key_Escape);
    const TXFigureList children = map->childrenOfFigure(root);
    ASSERT_EQ(children.size(), 3u);
    QStringList names;
    for (const auto& child : children)
        names << child->activeText().string();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Boots"), QStringLiteral("Tent"), QStringLiteral("Map")}));
}

} // namespace
} // namespace tavlo::journeys
