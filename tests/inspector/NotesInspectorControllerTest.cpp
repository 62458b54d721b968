// The Notes module in a real project window: which note the window shows
// for a selection, when the note goes back to its asset, and how a loaded
// note is prepared.
#include "journeys/JourneyFixture.h"

#include "canvas/IdeaSpaceView.h"
#include "controls/text/NotesTextView.h"
#include "inspector/InspectorController.h"
#include "inspector/NotesInspectorController.h"
#include "platform/UndoManager.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/figures/TXUnknownFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

namespace tavlo::journeys {
namespace {

using inspector::NotesInspectorController;
using tavlocore::TXAttributedString;

// Each test gets a launched application with one new document and three pasted picture figures,
// captioned Alpha, Beta and Gamma, whose assets carry the notes. A test puts a note in an asset or
// in the window's text view, hands a selection to the modules through inspect(), and compares the
// window with the model. Text in the view reaches the model when the note is left or saved: by
// another selection, closing the window, a direct save or preparing the project save. SetUp() has
// to run in its order, since the canvas comes from the front window and the figures from the
// canvas.
class NotesInspectorControllerTest : public JourneyFixture {
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        // Has to come before launch(), so that the setting is in place when the application
        // starts; the document is made by newDocument: below.
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
        launch();
        ASSERT_TRUE(choose(QStringLiteral("newDocument:")));
        controller = frontController();
        ASSERT_TRUE(controller);
        activate(controller->window());
        view = qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView());
        ASSERT_TRUE(view);
        // Pasting goes through view, so it has to be set by now. A failed paste puts a null in the
        // vector, which the loop below reports.
        for (const char* text : {"Alpha", "Beta", "Gamma"})
            figures.push_back(pasteImageFigure(QString::fromLatin1(text)));
        // A fatal failure here ends SetUp(), and GoogleTest then skips the test body, so the tests
        // can use the three figures and their assets without checking them again.
        for (const auto& figure : figures) {
            ASSERT_TRUE(figure) << "a pasted picture makes a figure";
            ASSERT_TRUE(figure->asset()) << "and an asset for its file";
        }
        notes = qobject_cast<NotesInspectorController*>(controller->notesInspectorController());
        ASSERT_TRUE(notes);
    }

    // Removing the keys, instead of writing values back, restores the built-in defaults, so a font
    // or a switched-off fix set by one test does not reach the next.
    void TearDown() override
    {
        for (const char* key : {controls::kNotesFixReadabilityOnLoadDefault, inspector::kNotesFontDefault,
                                inspector::kNotesFontSizeDefault})
            defaults().removeObjectForKey(QLatin1String(key));
        JourneyFixture::TearDown();
    }

    // A picture pasted onto the canvas becomes a figure with an asset of
    // its own, which carries the note; its caption is set as the user would
    // type it.
    std::shared_ptr<tavlocore::TXAssetFigure> pasteImageFigure(const QString& caption)
    {
        view->setFocus(Qt::OtherFocusReason);
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QGuiApplication::clipboard()->setImage(image);
        // The count taken before the paste shows that back() is the new figure. Unless exactly one
        // figure was added, the result is null.
        const std::size_t before = view->drawing()->figures().size();
        if (!choose(QStringLiteral("paste:")) || view->drawing()->figures().size() != before + 1)
            return nullptr;
        auto figure = std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(view->drawing()->figures().back());
        if (figure)
            figure->setActiveText(TXAttributedString(caption));
        drain();
        return figure;
    }

    // What the bar hands its modules when these objects are selected.
    void inspect(const QVariantList& objects)
    {
        // The list goes straight to the bar and leaves the canvas selection as it is, so a test
        // can inspect objects that were not added to the drawing, such as a loose line.
        auto* bar = qobject_cast<inspector::InspectorController*>(controller->inspectorController());
        ASSERT_TRUE(bar);
        bar->refreshWithSelectedObjectsWorker(objects);
    }

    // The parameter fixes the type held in the variant to the base figure pointer. A variant made
    // from a derived pointer would carry a different type, and a lookup by the base type would
    // miss it.
    static QVariant object(const std::shared_ptr<tavlocore::TXBaseFigure>& figure) { return QVariant::fromValue(figure); }

    // No range check: the index must be 0, 1 or 2, in the order of pasting.
    std::shared_ptr<tavlocore::TXAsset> asset(int index) const { return figures[std::size_t(index)]->asset(); }
    controls::NotesTextView* notesView() const { return notes->notesView(); }

    project::ProjectController* controller = nullptr;
    canvas::IdeaSpaceView* view = nullptr;
    std::vector<std::shared_ptr<tavlocore::TXAssetFigure>> figures;
    NotesInspectorController* notes = nullptr;
};

TEST_F(NotesInspectorControllerTest, ThreeSelectedFiguresShowTheFirstNoteOnly)
{
    asset(0)->setNote(TXAttributedString(QStringLiteral("first")));
    asset(1)->setNote(TXAttributedString(QStringLiteral("second")));
    inspect({object(figures[0]), object(figures[1]), object(figures[2])});
    notes->showNotesWindow(nullptr);
    ASSERT_TRUE(notes->isNotesWindowVisible());
    // Gamma has no note text and is still counted: an object passes the filter because it can
    // carry a note, not because it has one.
    EXPECT_EQ(notes->filteredObjects().size(), 3);
    EXPECT_EQ(notes->inspectedAsset(), asset(0));
    EXPECT_EQ(notesView()->string(), QStringLiteral("first"));
    EXPECT_EQ(notes->notesWindow()->windowTitle(), QStringLiteral("Notes for Figure \"Alpha\""));
}

TEST_F(NotesInspectorControllerTest, ALineAmongTheSelectionIsSkipped)
{
    const auto line = tavlocore::TXLineFigure::create();
    asset(1)->setNote(TXAttributedString(QStringLiteral("beta's")));
    // The line is first in the list, so the inspected object has to be the first one that passes
    // the filter, not the first one selected.
    inspect({object(line), object(figures[1])});
    notes->showNotesWindow(nullptr);
    EXPECT_EQ(notes->inspectedAsset(), asset(1));
    EXPECT_EQ(notesView()->string(), QStringLiteral("beta's"));
    EXPECT_FALSE(notesView()->isReadOnly());
}

TEST_F(NotesInspectorControllerTest, NothingWithANoteHidesTheModuleAndDisablesTheMenuItem)
{
    inspect({object(tavlocore::TXLineFigure::create())});
    EXPECT_TRUE(notes->filteredObjects().isEmpty());
    EXPECT_TRUE(notes->view()->isHidden());
    platform::MenuItem* item = menuItem(QStringLiteral("toggleNotesInspector:"));
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->isEnabled());

    inspect({object(figures[0])});
    EXPECT_FALSE(notes->view()->isHidden());
    // Looked up again so that its state is read after the second selection.
    item = menuItem(QStringLiteral("toggleNotesInspector:"));
    EXPECT_TRUE(item->isEnabled());
}

TEST_F(NotesInspectorControllerTest, ALockedFigureShowsItsNoteReadOnlyAndCloseSavesNothing)
{
    asset(0)->setNote(TXAttributedString(QStringLiteral("kept")));
    // Locked before the selection is handed over, so the note is loaded with the restriction
    // already in force.
    figures[0]->setRestriction(tavlocore::kTXRestrictionLocked);
    inspect({object(figures[0])});
    notes->showNotesWindow(nullptr);
    EXPECT_TRUE(notesView()->isReadOnly());
    EXPECT_EQ(notesView()->string(), QStringLiteral("kept"));
    // Set from code, since a read only view takes no typing. Closing would normally save the
    // view's text, and here it has to leave the asset's note as it was.
    notesView()->setAttributedString(TXAttributedString(QStringLiteral("changed behind the lock")));
    notes->hideNotesWindow(nullptr);
    EXPECT_EQ(asset(0)->note().string(), QStringLiteral("kept"));
}

TEST_F(NotesInspectorControllerTest, ClosingSavesThenEmptiesAndReopeningLoadsAgain)
{
    inspect({object(figures[0])});
    notes->showNotesWindow(nullptr);
    notesView()->setAttributedString(TXAttributedString(QStringLiteral("written")));
    // The new text is so far in the view alone; the asset gets it at the close below.
    EXPECT_TRUE(asset(0)->note().isEmpty());
    notes->hideNotesWindow(nullptr);
    EXPECT_FALSE(notes->isNotesWindowVisible());
    EXPECT_EQ(asset(0)->note().string(), QStringLiteral("written"));
    // A note kept by an asset is undone through its library's undo manager, unlike a figure's own
    // note, which goes to the canvas's.
    EXPECT_EQ(asset(0)->library()->undoManager()->undoActionName(), QStringLiteral("Set Note"));
    EXPECT_TRUE(notesView()->attributedString().isEmpty());
    EXPECT_FALSE(notes->inspectedAsset());

    // No new selection is handed over: the module still has its filtered objects after the close
    // and loads the note from them again.
    notes->showNotesWindow(nullptr);
    EXPECT_EQ(notesView()->string(), QStringLiteral("written"));
}

TEST_F(NotesInspectorControllerTest, AnUnchangedNoteRegistersNoUndo)
{
    asset(0)->setNote(TXAttributedString(QStringLiteral("same")));
    inspect({object(figures[0])});
    notes->showNotesWindow(nullptr);
    platform::UndoManager* undo = asset(0)->library()->undoManager();
    drain();
    // Read after setNote() and after the window has loaded the note, so the name to compare with
    // already includes whatever those two steps registered.
    const QString before = undo->undoActionName();
    // Two ways of saving are tried on the unchanged note: the direct call, and the save that comes
    // with moving to another figure.
    notes->saveNoteToInspectedAsset();
    inspect({object(figures[1])});
    EXPECT_EQ(undo->undoActionName(), before);
    EXPECT_EQ(asset(0)->note().string(), QStringLiteral("same"));
}

TEST_F(NotesInspectorControllerTest, AnUndoneNoteIsNotWrittenBackFromTheWindow)
{
    inspect({object(figures[0])});
    notes->showNotesWindow(nullptr);
    notesView()->setAttributedString(TXAttributedString(QStringLiteral("draft")));
    notes->saveNoteToInspectedAsset();
    ASSERT_EQ(asset(0)->note().string(), QStringLiteral("draft"));
    platform::UndoManager* undo = asset(0)->library()->undoManager();
    drain();
    ASSERT_EQ(undo->undoActionName(), QStringLiteral("Set Note"));
    undo->undo();
    ASSERT_TRUE(asset(0)->note().isEmpty());
    // The window was still on the first figure during the undo, and this move makes it save.
    // Writing "draft" back here would silently cancel the undo.
    inspect({object(figures[1])});
    EXPECT_TRUE(asset(0)->note().isEmpty()) << "the undo stands";
}

TEST_F(NotesInspectorControllerTest, PreparingTheProjectSaveTakesTheOpenNote)
{
    inspect({object(figures[2])});
    notes->showNotesWindow(nullptr);
    notesView()->setAttributedString(TXAttributedString(QStringLiteral("before saving")));
    // The window stays open and the selection stays the same, so this call alone has to bring the
    // text into the asset before the project is written.
    controller->prepareForProjectSave();
    EXPECT_EQ(asset(2)->note().string(), QStringLiteral("before saving"));
}

TEST_F(NotesInspectorControllerTest, SwitchingToAnotherKindOfObjectSavesAndShowsItsNote)
{
    inspect({object(figures[0])});
    notes->showNotesWindow(nullptr);
    notesView()->setAttributedString(TXAttributedString(QStringLiteral("figure note")));
    inspect({QVariant::fromValue(view->drawing())});
    EXPECT_EQ(asset(0)->note().string(), QStringLiteral("figure note"));
    // Only the beginning is compared, because the idea space's own name follows the quote and the
    // test does not set it.
    EXPECT_TRUE(notes->notesWindow()->windowTitle().startsWith(QStringLiteral("Notes for Idea Space \"")))
        << notes->notesWindow()->windowTitle().toStdString();
    EXPECT_FALSE(notesView()->isReadOnly());

    // Nothing inspected: an empty note that cannot be edited.
    inspect({});
    EXPECT_EQ(notes->notesWindow()->windowTitle(), QStringLiteral("Notes"));
    EXPECT_TRUE(notesView()->isReadOnly());
}

TEST_F(NotesInspectorControllerTest, ALoadedNoteIsMadeReadableUnlessSwitchedOff)
{
    TXAttributedString note(QStringLiteral("ink"));
    tavlocore::TXTextAttributes black;
    black.setForegroundColor(Qt::black);
    // Start and length: the whole of "ink" is black.
    note.setAttributesInRange(black, tavlocore::TXTextRange{0, 3});
    asset(0)->setNote(note);
    inspect({object(figures[0])});
    notes->showNotesWindow(nullptr);
    // The colour is taken out of the view's copy; the asset keeps its black text, as the check
    // after the close shows.
    EXPECT_FALSE(notesView()->attributedString().attributesAtIndex(0).has(
        tavlocore::TXTextAttributeKey::ForegroundColor));
    notes->hideNotesWindow(nullptr);
    EXPECT_EQ(asset(0)->note(), note) << "a note the user did not change is not rewritten";

    defaults().setBoolForKey(false, QLatin1String(controls::kNotesFixReadabilityOnLoadDefault));
    // Reopening is enough for the changed setting to count, since it is read when a note is
    // loaded.
    notes->showNotesWindow(nullptr);
    EXPECT_EQ(notesView()->attributedString().attributesAtIndex(0).foregroundColor(), QColor(Qt::black));
}

TEST_F(NotesInspectorControllerTest, AnEmptyNoteTypesInTheNotesFont)
{
    // Both defaults are set before the window opens. With no text to take attributes from, the
    // typing attributes have to come from them.
    defaults().setObjectForKey(QStringLiteral("DejaVu Serif"), QLatin1String(inspector::kNotesFontDefault));
    defaults().setIntegerForKey(17, QLatin1String(inspector::kNotesFontSizeDefault));
    inspect({object(figures[0])});
    notes->showNotesWindow(nullptr);
    const tavlocore::TXTextAttributes typing = notesView()->typingAttributes();
    EXPECT_EQ(typing.fontFamily(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(typing.fontSize(), 17.0);
    EXPECT_FALSE(typing.has(tavlocore::TXTextAttributeKey::ForegroundColor));
}

TEST_F(NotesInspectorControllerTest, AFigureWithoutAnAssetShowsAndKeepsItsOwnNote)
{
    const auto label = tavlocore::TXTextFigure::create();
    label->setBounds(QRectF(300, 300, 80, 20));
    label->setActiveText(TXAttributedString(QStringLiteral("Label")));
    view->activeLayer()->addFigure(label);
    label->setNote(TXAttributedString(QStringLiteral("its own")));
    // The precondition of the test: without an asset the note is stored in the figure itself, and
    // ownNote() reads it there.
    ASSERT_FALSE(label->noteAsset());
    ASSERT_EQ(label->ownNote().string(), QStringLiteral("its own"));
    // Of a kind this version cannot read: written back as read, so no note.
    const auto unknown = tavlocore::TXUnknownFigure::create(99, QByteArray());

    // The unknown figure comes first, so a filter that let it through would show in the count and
    // in the inspected object.
    inspect({object(unknown), object(label)});
    notes->showNotesWindow(nullptr);
    ASSERT_EQ(notes->filteredObjects().size(), 1);
    EXPECT_EQ(notes->inspectedFigure(), label);
    EXPECT_FALSE(notes->inspectedAsset());
    EXPECT_EQ(notesView()->string(), QStringLiteral("its own"));
    EXPECT_EQ(notes->notesWindow()->windowTitle(), QStringLiteral("Notes for Figure \"Label\""));

    notesView()->setAttributedString(TXAttributedString(QStringLiteral("rewritten")));
    // Moving on saves the label's note into the figure and registers the undo with the canvas. The
    // module then switches from an inspected figure to an inspected asset, and the one no longer
    // in use has to be empty.
    inspect({object(figures[0])});
    EXPECT_EQ(label->ownNote().string(), QStringLiteral("rewritten"));
    EXPECT_EQ(view->undoManager()->undoActionName(), QStringLiteral("Set Note"));
    EXPECT_EQ(notes->inspectedAsset(), asset(0));
    EXPECT_FALSE(notes->inspectedFigure());

    // Locked, it shows its note read only.
    label->setRestriction(tavlocore::kTXRestrictionLocked);
    inspect({object(label)});
    EXPECT_TRUE(notesView()->isReadOnly());
    notesView()->setAttributedString(TXAttributedString(QStringLiteral("behind the lock")));
    notes->hideNotesWindow(nullptr);
    EXPECT_EQ(label->ownNote().string(), QStringLiteral("rewritten"));
}

} // namespace
} // namespace tavlo::journeys
