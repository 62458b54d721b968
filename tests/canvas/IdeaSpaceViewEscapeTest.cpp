/*
 * Sends Escape to the view repeatedly and checks after each press what is still selected and what
 * the host was asked to end. The fixture builds a shape, a text and a list with two entries, and a
 * table then runs through starting states such as text editing, playing media, a visible search or
 * another active tool. The fake host supplies those states and clears them when the view ends
 * them, so the next press meets the changed situation. The view and host are shared by all
 * sequences of the table, which therefore begin by resetting the host.
 */
#include "IdeaSpaceViewFakeHost.h"
#include "tavlocore/view/ViewTestSupport.h"

#include "canvas/IdeaSpaceView.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

using namespace tavlocore;
using canvas::IdeaSpaceView;

namespace {

// Escape pressed again and again over one starting state: what each press
// leaves selected and asks of the window.
class IdeaSpaceViewEscapeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture.drawing->setSize(QSizeF(1000, 800));
        view = shown.view;
        view->setHost(&host);
        shape = TXBaseShape::create();
        shape->setBounds(QRectF(500, 100, 80, 60));
        fixture.add(shape);
        text = TXTextFigure::create();
        text->setBounds(QRectF(500, 300, 120, 40));
        fixture.add(text);
        list = TXCollectionFigure::create();
        fixture.context->quietly([&] {
            // The list joins the layer before it is filled, so its entries are added to a list
            // that already belongs to the drawing.
            fixture.layer->addFigure(list);
            list->moveToPoint(QPointF(60, 60));
            for (const char* name : {"One", "Two"}) {
                auto entry = TXTextFigure::create();
                entry->setBounds(QRectF(0, 0, 100, 20));
                entry->setActiveText(TXAttributedString(QString::fromLatin1(name)));
                list->addChildFigure(entry, nullptr);
            }
        });
        // A null parent stands for the top level of the list, where both entries were added, so
        // this is one of them and not the list itself.
        item = list->childrenOfFigure(nullptr).front();
        view->setDrawing(fixture.drawing);
    }

    // The event is handled before this returns, so the checks can follow directly. The result
    // tells whether the key was taken.
    bool pressEscape()
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &press);
        return press.isAccepted();
    }

    DrawingFixture fixture;
    IdeaSpaceViewFakeHost host;
    ScrolledView<IdeaSpaceView> shown;
    IdeaSpaceView* view = nullptr;
    std::shared_ptr<TXBaseShape> shape;
    std::shared_ptr<TXTextFigure> text;
    std::shared_ptr<TXCollectionFigure> list;
    std::shared_ptr<TXBaseFigure> item;
};

TEST_F(IdeaSpaceViewEscapeTest, EachPressEndsOneLevelOfActivity)
{
    // What is going on when the first Escape arrives, apart from the selection and the tool.
    enum Start { Plain, Editing, Media, Search };
    // The state expected after one press. Calls and activations add up over the sequence, because
    // the host is reset only at its start: one "stop media" from the first press is still listed
    // after the second.
    struct Press {
        TXFigureList selection;
        QStringList windowCalls;
        int selectToolActivations;
    };
    struct Sequence {
        const char* what;
        Start start;
        bool otherTool;
        std::function<TXFigureList()> selection;
        std::vector<Press> presses;
    };
    const auto none = TXFigureList();
    // With another tool active, the first press switches back to the selection tool. An entry of a
    // list also gives way to its list in that same press, while a plain figure stays selected
    // until the second. A press that ends editing, media or a search leaves the selection alone.
    const Sequence sequences[] = {
        {"an item of a list: the list, then nothing, then nothing more",
         Plain, false, [&] { return TXFigureList{item}; },
         {{{list}, {}, 0}, {none, {}, 0}, {none, {}, 0}}},
        {"a typed text ends and keeps its figure",
         Editing, false, [&] { return TXFigureList{text}; },
         {{{text}, {}, 0}, {none, {}, 0}}},
        {"the media of the figure stops and the figure stays",
         Media, false, [&] { return TXFigureList{shape}; },
         {{{shape}, {"stop media"}, 0}, {none, {"stop media"}, 0}}},
        {"the search goes before the selection",
         Search, false, [&] { return TXFigureList{shape, text}; },
         {{{shape, text}, {"cancel search"}, 0}, {none, {"cancel search"}, 0}}},
        {"another tool gives way and takes the list, clearing nothing",
         Plain, true, [&] { return TXFigureList{item}; },
         {{{list}, {}, 1}, {none, {}, 1}}},
        {"another tool gives way while the search ends",
         Search, true, [&] { return TXFigureList{shape}; },
         {{{shape}, {"cancel search"}, 1}, {none, {"cancel search"}, 1}}},
        {"another tool with a plain figure selected keeps the selection",
         Plain, true, [&] { return TXFigureList{shape}; },
         {{{shape}, {}, 1}, {none, {}, 1}}},
    };
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.what);
        // The host carries over from the sequence before, so its log, counter and state are all
        // set anew. The tool flag needs this most, since activating the selection tool turns it on
        // for good.
        host.calls.clear();
        host.selectionToolActivations = 0;
        host.selectionToolActive = !sequence.otherTool;
        host.searchVisible = sequence.start == Search;
        host.playingFigure = sequence.start == Media ? shape : nullptr;
        view->addFiguresAsOnlySelection(sequence.selection());
        // Editing starts only after the selection is made, since selecting figures afterwards
        // could disturb it.
        if (sequence.start == Editing)
            ASSERT_TRUE(view->startEditingFigureWithEvent(text, TXEvent()));
        int number = 0;
        for (const Press& press : sequence.presses) {
            SCOPED_TRACE(++number);
            EXPECT_TRUE(pressEscape());
            EXPECT_FALSE(view->isFigureEditing());
            EXPECT_EQ(view->selectedFigures(), press.selection);
            // What the window is asked to end; refreshes and focus are not the point here.
            QStringList calls = host.calls;
            // Filters a copy, so the host's own log keeps growing for the next press.
            calls.removeIf([](const QString& call) {
                return call != QLatin1String("stop media") && call != QLatin1String("cancel search");
            });
            EXPECT_EQ(calls, press.windowCalls);
            EXPECT_EQ(host.selectionToolActivations, press.selectToolActivations);
        }
    }
}

TEST_F(IdeaSpaceViewEscapeTest, AFigureWithoutViewerOrPlayerGoesStraightToTheSelection)
{
    view->addFigureAsOnlySelection(shape);
    // Confirms the starting point: no viewer and no player that the first Escape could end instead
    // of the selection.
    EXPECT_FALSE(view->isViewingFigure(shape));
    EXPECT_EQ(view->videoFigureBeingPlayed(), nullptr);
    EXPECT_TRUE(pressEscape());
    EXPECT_TRUE(view->isNothingSelected());
    EXPECT_FALSE(shown.window->isFullScreen());
    EXPECT_TRUE(pressEscape()) << "an empty selection outside full screen still takes the key";
}

} // namespace
