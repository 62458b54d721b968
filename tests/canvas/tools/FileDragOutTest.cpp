/*
 * Drives the select tool with mouse events on a canvas in a shown window and checks the
 * Command-Option-Shift press that drags a copy of a file out. Most tests add a file figure, select
 * it, press on empty canvas, and then look at the tool, the status messages and the files on disk.
 * Others call the copy functions directly to see what the drag offers before, during and after the
 * copying. The current copy is shared by the whole process through fileDragOutCopyPath, so the
 * fixture removes it after each test.
 */
#include "../IdeaSpaceViewFakeHost.h"
#include "../transfer/TransferTestSupport.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/tools/FileDragOut.h"
#include "canvas/tools/FileDragOutCopy.h"
#include "canvas/tools/SelectRubberbandTool.h"
#include "canvas/tools/SelectTool.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/view/TXEvent.h"

#include "controls/HVZoomScrollView.h"
#include "controls/lists/DraggingInfo.h"
#include "platform/RunLoop.h"
#include "platform/TemporaryFolder.h"

#include <QCoreApplication>
#include <QDragMoveEvent>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <sys/stat.h>

using namespace tavlocore;
using transfertest::fileBytes;
using transfertest::writeFile;

namespace {

// Qt reports the Command key as ControlModifier on macOS, and Option as AltModifier.
constexpr Qt::KeyboardModifiers kDragOut = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
const QByteArray kPlanBytes("Plan: first this, then that.\n");

class FileDragOutTest : public ::testing::Test {
protected:
    // The canvas gets its host and a shown window before the drawing and the tool. The drawing's
    // size is set quietly, so it is no undo step that a test could mistake for one of the drag.
    void SetUp() override
    {
        space.quietly([&] { space.drawing->setSize(QSizeF(1000, 800)); });
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        auto* scrollView = new controls::HVZoomScrollView;
        layout->addWidget(scrollView);
        view = new canvas::IdeaSpaceView;
        scrollView->setDocumentView(view, QSizeF(1000, 800));
        view->setHost(&host);
        window->resize(800, 600);
        window->show();
        view->setDrawing(space.drawing);
        tool = std::make_shared<canvas::SelectTool>();
        view->setActiveTool(tool);
        // Lets the pending show and layout events run, so the geometry is settled before a test
        // converts points to window coordinates.
        QCoreApplication::processEvents();
    }

    // The tool and the drawing are detached while the view still exists, and the window goes last.
    // The copy is removed first because it belongs to the process and not to the fixture; a later
    // test that expects an empty path would otherwise find it.
    void TearDown() override
    {
        canvas::removeFileDragOutCopy();
        view->setActiveTool(nullptr);
        view->setDrawing(nullptr);
        window.reset();
    }

    // The transfer operation decides how the library takes the file in: a copy by default, or an
    // alias for a linked file. The figure covers x 100 to 180 and y 100 to 160, well away from the
    // points where the tests press.
    std::shared_ptr<TXAssetFigure> addFileFigure(const QString& name, int transfer = kTXFileTransferOperationCopy)
    {
        const QString source = writeFile(name, kPlanBytes);
        TXAssetPointer asset;
        space.quietly([&] { asset = space.library()->addAssetFromPathFileTransferOperation(source, transfer); });
        // ASSERT cannot be used in a function that returns a value, so a missing asset is reported
        // here and the figure gets an empty UUID instead of a null pointer being read.
        EXPECT_TRUE(asset);
        auto figure = TXAssetFigure::create();
        figure->setAssetUUID(asset ? asset->uuid() : QString());
        figure->setBounds(QRectF(100, 100, 80, 60));
        return space.add(figure);
    }

    TXAssetPointer assetOf(const std::shared_ptr<TXAssetFigure>& figure) const
    {
        return space.library()->assetWithUUID(figure->assetUUID());
    }

    TXEvent event(TXEventType type, const QPointF& point, Qt::KeyboardModifiers modifiers) const
    {
        return TXEvent::mouseEvent(type, view->convertPointToWindow(point), modifiers, 1);
    }
    // Calls the view's handler directly, so the press does not depend on Qt finding the widget
    // under the pointer or on the window having focus.
    void press(const QPointF& point, Qt::KeyboardModifiers modifiers)
    {
        view->mouseDown(event(TXEventType::LeftMouseDown, point, modifiers));
    }
    void dragAndRelease(const QPointF& from, const QPointF& to, Qt::KeyboardModifiers modifiers)
    {
        press(from, modifiers);
        view->mouseDragged(event(TXEventType::LeftMouseDragged, to, modifiers));
        view->mouseUp(event(TXEventType::LeftMouseUp, to, modifiers));
    }

    // What a drag over the canvas with this data makes of its move.
    bool canvasTakesDragMove(const QMimeData& data)
    {
        // Qt's drag events carry widget coordinates, while the tests think in canvas points.
        const QPointF at = view->convertPointToWidget(QPointF(400, 400));
        // The enter has to come first, because Qt passes drag moves on to the widget that accepted
        // the enter. The answer is read from the move alone.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(view, &enter);
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(view, &move);
        return move.isAccepted();
    }

    // Members are destroyed in reverse order, so the space and the host outlive the window and the
    // tool that work with them.
    transfertest::ProjectSpace space{QStringLiteral("Drag")};
    IdeaSpaceViewFakeHost host;
    std::unique_ptr<QWidget> window;
    // The fixture does not delete the view; it is used only as long as the window exists.
    canvas::IdeaSpaceView* view = nullptr;
    std::shared_ptr<canvas::SelectTool> tool;
};

TEST_F(FileDragOutTest, ACommandOptionShiftPressDragsOutAPrivateCopyOfTheSelectedFiguresFile)
{
    const auto figure = addFileFigure(QStringLiteral("Plan.txt"));
    const QString original = assetOf(figure)->fileURL();
    view->addFigureAsOnlySelection(figure);
    const size_t figuresBefore = space.drawing->figures().size();

    // Away from the figure: the selected figure is dragged, not what lies under the press.
    dragAndRelease(QPointF(600, 500), QPointF(640, 540), kDragOut);

    // Still true after the release. Only the next press ends this state, as the last lines of the
    // test check.
    EXPECT_TRUE(tool->isDraggingToFinder());
    const QString copy = canvas::fileDragOutCopyPath();
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_NE(copy, original);
    // The copy keeps the file's own name, so it needs a folder of its own to stay apart from other
    // copies.
    EXPECT_EQ(QFileInfo(copy).fileName(), QStringLiteral("Plan.txt"));
    EXPECT_EQ(fileBytes(copy), kPlanBytes);
    EXPECT_EQ(fileBytes(original), kPlanBytes) << "the project's own file stays as it was";
    const QFileInfo folder(QFileInfo(copy).absolutePath());
    EXPECT_EQ(folder.absolutePath(), platform::TemporaryFolder::root());
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(folder.absoluteFilePath()).constData(), &status), 0);
    // The mask drops the file type bits: a folder's mode of 040700 becomes 0700, which is read,
    // write and enter for the owner and nothing for group or others.
    EXPECT_EQ(status.st_mode & 0777, 0700u) << "only this user reads the copy";

    // The gesture's drag and release belonged to the drag: no band, no
    // connected figure for the Command-release.
    EXPECT_EQ(tool->helperTool(), nullptr);
    EXPECT_EQ(view->selectedFigures(), TXFigureList{figure});
    EXPECT_EQ(space.drawing->figures().size(), figuresBefore);
    EXPECT_FALSE(space.undo()->canUndo());
    // The refusal message contains the word “dragged”, so an empty filter means that no refusal
    // was shown. Other messages, such as those for hovering, may be there.
    EXPECT_TRUE(host.statusMessages.filter(QStringLiteral("dragged")).isEmpty());

    // The next press is the tool's own again.
    press(QPointF(600, 500), {});
    EXPECT_FALSE(tool->isDraggingToFinder());
}

TEST_F(FileDragOutTest, ACopyLastsUntilTheNextDragOrTheQuit)
{
    const auto figure = addFileFigure(QStringLiteral("Plan.txt"));
    view->addFigureAsOnlySelection(figure);
    // The drag goes to the point it came from, so the press alone has to make the copy, without
    // any distance moved.
    dragAndRelease(QPointF(600, 500), QPointF(600, 500), kDragOut);
    const QString first = canvas::fileDragOutCopyPath();
    ASSERT_TRUE(QFileInfo::exists(first)) << "a receiver may still be reading it after the drop";

    dragAndRelease(QPointF(600, 500), QPointF(600, 500), kDragOut);
    const QString second = canvas::fileDragOutCopyPath();
    ASSERT_TRUE(QFileInfo::exists(second));
    // Both copies are called Plan.txt, so the folders are what tells them apart.
    EXPECT_NE(QFileInfo(second).absolutePath(), QFileInfo(first).absolutePath());
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(first).absolutePath())) << "the earlier copy went with its folder";

    // The signal is invoked by name, since it is private to QCoreApplication and cannot be emitted
    // from here. The direct connection runs its handlers before the call returns, so the next
    // lines can check the result, and the application itself keeps running.
    QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection);
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(second).absolutePath()));
    EXPECT_TRUE(canvas::fileDragOutCopyPath().isEmpty());
}

TEST_F(FileDragOutTest, OtherPressesAreNoFileDrag)
{
    const auto file = addFileFigure(QStringLiteral("Plan.txt"));
    auto text = TXTextFigure::create();
    text->setBounds(QRectF(300, 100, 80, 40));
    space.add(text);

    // Each case breaks one condition of the file drag: exactly one figure selected, a figure that
    // has a file, and Shift and Command both held.
    struct Case {
        const char* name;
        TXFigureList selection;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {
        {"nothing selected", {}, kDragOut},
        {"a figure without a file", {text}, kDragOut},
        {"two figures", {file, text}, kDragOut},
        {"without Shift", {file}, Qt::ControlModifier | Qt::AltModifier},
        {"without Command", {file}, Qt::AltModifier | Qt::ShiftModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->addFiguresAsOnlySelection(c.selection);
        press(QPointF(600, 500), c.modifiers);
        EXPECT_FALSE(tool->isDraggingToFinder());
        EXPECT_TRUE(canvas::fileDragOutCopyPath().isEmpty());
        // The figures end at x 380 and y 160, so a press at (600, 500) hits neither, and the tool
        // falls back to its rubberband.
        EXPECT_EQ(tool->helperTool(), tool->rubberbandHelper()) << "an ordinary press on empty canvas";
        // Ends the rubberband, so the next case starts from a tool with no gesture under way.
        view->mouseUp(event(TXEventType::LeftMouseUp, QPointF(600, 500), c.modifiers));
    }
}

TEST_F(FileDragOutTest, AFileThatCannotBeCopiedStartsNoDragAndTheStatusBarSaysWhy)
{
    struct Case {
        const char* name;
        int transfer;
    };
    for (const Case& c : {Case{"embedded", kTXFileTransferOperationCopy}, Case{"linked", kTXFileTransferOperationAlias}}) {
        SCOPED_TRACE(c.name);
        // Keeps the messages of the case before out of the count and out of the failure text.
        host.statusMessages.clear();
        const auto figure = addFileFigure(QStringLiteral("Gone %1.txt").arg(QLatin1String(c.name)), c.transfer);
        const QString file = assetOf(figure)->fileURL();
        // The file goes away while the asset and its figure stay, so the press finds a valid
        // selection and fails only at the copying.
        ASSERT_TRUE(QFile::remove(file));
        view->addFigureAsOnlySelection(figure);

        dragAndRelease(QPointF(600, 500), QPointF(640, 540), kDragOut);

        EXPECT_TRUE(canvas::fileDragOutCopyPath().isEmpty());
        // Hovering describes the canvas too; the refusal is told once.
        const QString refusal =
            QStringLiteral("“Gone %1.txt” cannot be dragged out: The file cannot be found.").arg(QLatin1String(c.name));
        // The count compares whole messages, so others do not disturb it. Press, drag and release
        // have all run by now, and together they may tell the refusal once.
        EXPECT_EQ(host.statusMessages.count(refusal), 1) << host.statusMessages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(view->selectedFigures(), TXFigureList{figure}) << "the press did nothing else";
        EXPECT_EQ(tool->helperTool(), nullptr);
        // The pattern matches folders directly under the temporary root, so a folder left over
        // from any earlier drag would fail this too.
        EXPECT_TRUE(QDir(platform::TemporaryFolder::root()).entryList({QStringLiteral("Tavlo Drag *")}, QDir::Dirs).isEmpty())
            << "no folder is left behind";
    }
}

TEST_F(FileDragOutTest, TheDragOffersTheCopyWithTheMarkerAndACanvasRefusesIt)
{
    const QString copy = canvas::makeFileDragOutCopy(writeFile(QStringLiteral("Plan.txt"), kPlanBytes));
    ASSERT_FALSE(copy.isEmpty());
    const std::unique_ptr<QMimeData> offered = canvas::fileDragOutMimeData(copy);
    // The formats are compared in order, with the file list before the marker.
    EXPECT_EQ(offered->formats(),
              (QStringList{QStringLiteral("text/uri-list"),
                           QStringLiteral("application/x-com.quenfar.tavlo.FromTavloSelectToolIndicator")}));
    EXPECT_EQ(offered->urls(), QList<QUrl>{QUrl::fromLocalFile(copy)});

    // The canvas is asked in two ways, through its own dragging info with itself as the source and
    // through Qt's drag events. Both have to refuse, or dropping the copy would add the file to
    // the drawing again.
    controls::DraggingInfo info;
    // The pasteboard is only borrowed; the offered data is declared earlier and so outlives the
    // info.
    info.draggingPasteboard = offered.get();
    info.draggingSource = view;
    EXPECT_EQ(view->dragOperationForDraggingInfo(info), Qt::IgnoreAction);
    EXPECT_FALSE(canvasTakesDragMove(*offered));
    EXPECT_TRUE(space.drawing->figures().empty());
}

TEST_F(FileDragOutTest, ALargeFileIsCopiedWhileTheDragRunsAndOfferedOnceComplete)
{
    // Past the size copied at the press, with bytes that tell the chunks apart.
    QByteArray bytes(int(canvas::kFileDragOutCopyAtPressLimit) + 3 * 1024 * 1024 + 17, '\0');
    // The values run 0, 4, 8, 13 and rise by 31 every seven bytes, so the pattern repeats only
    // after 7 × 256 = 1792 bytes. A chunk with a power-of-two size written in its neighbour's
    // place therefore changes the content.
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 31 / 7);
    const QString source = writeFile(QStringLiteral("Atlas.bin"), bytes);
    TXAssetPointer asset;
    space.quietly(
        [&] { asset = space.library()->addAssetFromPathFileTransferOperation(source, kTXFileTransferOperationCopy); });
    ASSERT_TRUE(asset);
    // Built by hand because addFileFigure writes the short plan text, which is below the limit for
    // copying at the press.
    auto figure = TXAssetFigure::create();
    figure->setAssetUUID(asset->uuid());
    figure->setBounds(QRectF(100, 100, 80, 60));
    space.add(figure);
    view->addFigureAsOnlySelection(figure);

    // The press starts the drag without waiting for the copy.
    dragAndRelease(QPointF(600, 500), QPointF(640, 540), kDragOut);
    EXPECT_TRUE(tool->isDraggingToFinder());
    // The destination is known at once, though the file there may still be growing.
    const QString copy = canvas::fileDragOutCopyPath();
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_EQ(QFileInfo(copy).fileName(), QStringLiteral("Atlas.bin"));
    // The main run loop has to turn while the copy goes on. QFileInfo caches what it has read, so
    // a new one is made for each look at the size.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return QFileInfo(copy).size() == bytes.size(); }, 30));
    // Equal size does not show that the chunks are in the right order, so the content is compared
    // as well.
    EXPECT_EQ(fileBytes(copy), bytes);
    EXPECT_EQ(fileBytes(asset->fileURL()), bytes) << "the project's own file stays as it was";
}

TEST_F(FileDragOutTest, ACopyMadeDuringTheDragIsOfferedOnlyWhenReady)
{
    const QString source = writeFile(QStringLiteral("Plan.txt"), kPlanBytes);
    QString error;
    const std::shared_ptr<canvas::FileDragOutCopy> copy = canvas::startFileDragOutCopy(source, &error);
    ASSERT_TRUE(copy) << error.toStdString();
    int earlyAsks = 0;
    // Set before anything asks for the URLs, so that the first early request is counted.
    copy->setNotReadyHandler([&] { ++earlyAsks; });
    const std::unique_ptr<QMimeData> offered = canvas::fileDragOutMimeData(copy);
    // Listing the formats is no request for the data: the count below is 1 after this call and a
    // single one to urls().
    EXPECT_EQ(offered->formats(),
              (QStringList{QStringLiteral("text/uri-list"),
                           QStringLiteral("application/x-com.quenfar.tavlo.FromTavloSelectToolIndicator")}));

    // Ready only once the main thread has heard of it: a drop before then gets nothing.
    EXPECT_FALSE(copy->isReady());
    EXPECT_TRUE(offered->urls().isEmpty());
    EXPECT_EQ(earlyAsks, 1);
    // Waiting for either outcome lets a failed copy end the wait at once, and the next line then
    // prints its reason.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return copy->isReady() || copy->hasFailed(); }, 30));
    ASSERT_TRUE(copy->isReady()) << copy->error().toStdString();
    // The same data object, empty a moment ago, now has the URL, so it looks at the copy when
    // asked and not when it is made.
    EXPECT_EQ(offered->urls(), QList<QUrl>{QUrl::fromLocalFile(copy->destination())});
    // In a URI list every line ends with a carriage return and a line feed, the last one included.
    EXPECT_EQ(offered->data(QStringLiteral("text/uri-list")),
              QUrl::fromLocalFile(copy->destination()).toEncoded() + "\r\n");
    EXPECT_EQ(fileBytes(copy->destination()), kPlanBytes);
    EXPECT_EQ(copy->destination(), canvas::fileDragOutCopyPath());

    // A source that cannot be read fails on the worker, and says why.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QString failure;
    const auto failing = canvas::startFileDragOutCopy(folder.path(), &error);
    ASSERT_TRUE(failing) << "a folder exists, so the press lets it start";
    // The handler is set after the start and still misses nothing, since the outcome reaches the
    // main thread only when its run loop turns below.
    failing->setFailureHandler([&](const QString& reason) { failure = reason; });
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return failing->isReady() || failing->hasFailed(); }, 30));
    EXPECT_TRUE(failing->hasFailed());
    EXPECT_FALSE(failure.isEmpty());
    // A failed copy can still be wrapped as drag data; it simply has no URL to give.
    const std::unique_ptr<QMimeData> nothing = canvas::fileDragOutMimeData(failing);
    EXPECT_TRUE(nothing->urls().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(failing->destination())) << "no part of a copy is left";
}

} // namespace
