// Drags over a real canvas of a real project: what each drag would do,
// the feedback while it hovers, and what its drop makes.
#include "CopyCommandsTestFixture.h"

#include "canvas/SniporaManagerBase.h"
#include "canvas/tools/StickyLine.h"
#include "canvas/transfer/CanvasDragTypes.h"
#include "canvas/transfer/DropSources.h"

#include "controls/lists/DraggingInfo.h"
#include "platform/ExtendedAttributes.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/package/TXProjectPackage.h"
#include "tavlocore/render/TXImageCache.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QTest>

using namespace tavlocore;
using namespace transfertest;

namespace {

// Each event offers all three actions, so the one answered is the canvas's own choice and not a
// limit set by the source.
constexpr Qt::DropActions kAllActions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

// These defaults are removed before and after each test; a missing value means the canvas falls
// back to its own rule.
const QString kLocalLibraryDragEmbedKey = QStringLiteral("Local Library Drag Embed");
const QString kAutoEmbedYouTubeKey = QStringLiteral("Auto Embed YouTube Movie");
const QString kAcceptTaskPaperDragKey = QStringLiteral("Accept TaskPaper Drag");

// Files and pictures become assets of the project, as the project document
// makes them: each file URL, else a picture written out as a file.
class LibraryAssetReader : public canvas::PasteAssetReader {
public:
    // Keeps only a reference, so the project space has to outlive the reader.
    explicit LibraryAssetReader(const ProjectSpace& space)
        : m_space(space)
    {
    }
    TXAssetList readAssetsFromPasteboardFileTransferOperation(const QMimeData* pasteboard, int operation) override
    {
        // Noted before anything is read, so a test can tell that the reader was asked even when it
        // made nothing.
        operations.append(operation);
        TXAssetList assets;
        for (const QUrl& url : pasteboard->urls()) {
            // Web addresses are passed over, and a file that cannot be added is left out without
            // stopping the others.
            if (url.isLocalFile())
                if (auto asset = m_space.library()->addAssetFromPathFileTransferOperation(url.toLocalFile(), operation))
                    assets.append(asset);
        }
        // The picture counts only when no file became an asset. A browser drag with a web address
        // and PNG data therefore ends up here, while plain text gives an empty list.
        if (assets.isEmpty() && pasteboard->hasFormat(QStringLiteral("image/png"))) {
            const QString path = writeFile(QStringLiteral("Pasted Image.png"), pasteboard->data(QStringLiteral("image/png")));
            if (auto asset = m_space.library()->addAssetFromPathFileTransferOperation(path, 0))
                assets.append(asset);
        }
        return assets;
    }
    // One entry for each call, in order; nothing clears it during a test.
    QList<int> operations;

private:
    const ProjectSpace& m_space;
};

// A note app whose storage is one folder.
class FolderNoteStorage : public canvas::SniporaManagerBase {
public:
    bool isFileInNotesBin(const QUrl&) const override { return false; }
    bool isFileInSnipora(const QUrl& url) const override
    {
        // The slash keeps a neighbouring folder out: with /tmp/notes as the folder,
        // /tmp/notes2/a.txt does not match. The comparison is by text alone and does not resolve
        // links.
        return url.isLocalFile() && url.toLocalFile().startsWith(folder + QLatin1Char('/'));
    }
    // Has to be set before the storage is shared, as every path is measured against it.
    QString folder;
};

// The areas of the view painted while it records.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* view)
        : m_view(view)
    {
        // Watches the view from outside, so the view needs no subclass. The view is not owned and
        // has to outlive the recorder, whose destructor takes the filter off again.
        view->installEventFilter(this);
    }
    ~PaintRecorder() override { m_view->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Regions are added up in widget coordinates until the test clears them.
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        // False lets the event go on to the view, which still paints as usual.
        return false;
    }
    QRegion painted;

private:
    QWidget* m_view;
};

// The paths are not checked, so a drag can name a file that does not exist. The caller owns the
// data and has to keep it alive for the whole hover or drop; a temporary in the call does so until
// the call returns.
std::unique_ptr<QMimeData> filesDrag(const QStringList& paths)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data->setUrls(urls);
    return data;
}

QByteArray pngOf(const QColor& color)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Packs a target as a binary property list, the form in which the tests place it on a drag.
QByteArray jumpTargetData(const TXBaseJumpTarget& target)
{
    return platform::dataFromPropertyList(target.propertyList(), platform::PropertyListFormat::Binary);
}

// The members are public because the lambdas in the case tables reach them through a
// CanvasDropTest reference, which protected access from a derived test class would not allow.
class CanvasDropTest : public ::testing::Test {
public:
    void SetUp() override
    {
        alerts().reset();
        // The commands are given the address of the fixture's reader, so files in these tests go
        // through code whose calls can be inspected.
        canvas.commands->setAssetReader(&reader);
        // Embedding is the starting point for the operations expected below: a plain file drag
        // answers Copy, and Alt turns it into Link.
        canvas.space.project->setEmbeddingByDefault(true);
        for (const QString& key : {kLocalLibraryDragEmbedKey, kAutoEmbedYouTubeKey, kAcceptTaskPaperDragKey,
                                   canvas::kTXPreferencesIdeaspaceDragImageURLAction})
            defaults().removeObjectForKey(key);
    }

    void TearDown() override
    {
        // A test may have shared a storage that lived in its own body and is gone by now, so the
        // shared pointer must not stay.
        canvas::SniporaManagerBase::setShared(nullptr);
        for (const QString& key : {kLocalLibraryDragEmbedKey, kAutoEmbedYouTubeKey, kAcceptTaskPaperDragKey,
                                   canvas::kTXPreferencesIdeaspaceDragImageURLAction})
            defaults().removeObjectForKey(key);
        // An answer still queued means a question the test counted on never came. This has to be
        // read before the reset below clears the queue.
        EXPECT_EQ(alerts().pendingAlertAnswers(), 0) << "an expected question was not asked";
        alerts().reset();
    }

    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }
    canvas::IdeaSpaceView* view() const { return canvas.view(); }
    // Converts from canvas to widget coordinates and rounds to whole pixels, so an expected
    // position should not hang on fractions.
    QPoint at(const QPointF& point) const { return view()->convertPointToWidget(point).toPoint(); }

    // Enters and moves over the point; the operation the canvas answers.
    Qt::DropAction hover(const QMimeData& data, const QPointF& point, Qt::KeyboardModifiers modifiers = {})
    {
        // Only the move's answer is returned; the enter event is there because a drag begins with
        // one.
        QDragEnterEvent enter(at(point), kAllActions, &data, Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(view(), &enter);
        return moveTo(data, point, modifiers);
    }

    // Moves on within a drag that has already entered, which lets a test go from one figure to
    // another without a new enter event.
    Qt::DropAction moveTo(const QMimeData& data, const QPointF& point, Qt::KeyboardModifiers modifiers = {})
    {
        QDragMoveEvent move(at(point), kAllActions, &data, Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(view(), &move);
        // A move event carries a drop action even when it was turned down, so acceptance is looked
        // at first and a refusal is reported as IgnoreAction.
        return move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
    }

    // Hovers, then drops; whether the canvas took the drop.
    bool drop(const QMimeData& data, const QPointF& point, Qt::KeyboardModifiers modifiers = {})
    {
        // The hover comes first, as in a real drag, so the drop meets the guide or glow that the
        // hover has set up.
        hover(data, point, modifiers);
        QDropEvent dropped(at(point), kAllActions, &data, Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(view(), &dropped);
        return dropped.isAccepted();
    }

    size_t figureCount() const { return canvas.space.drawing->figures().size(); }

    // Sets the figure up completely before it joins the drawing, and does so quietly, so the undo
    // steps a test checks come from the drop alone.
    std::shared_ptr<TXAssetFigure> addImageFigure(const QString& name, const QRectF& bounds, bool placeholder)
    {
        auto figure = TXImageFigure::create();
        const TXAssetPointer asset = canvas.space.addFileAsset(writeImageFile(name, Qt::red));
        canvas.space.quietly([&] {
            figure->setAssetUUID(asset->uuid());
            figure->setBounds(bounds);
            figure->setPlaceholder(placeholder);
        });
        return canvas.space.add(figure);
    }

    // The list joins the drawing first and gets its items afterwards, all at the top level and in
    // the order of the titles.
    std::shared_ptr<TXCollectionFigure> addList(const QRectF& bounds, const QStringList& titles)
    {
        auto list = canvas.space.add(TXCollectionFigure::create());
        canvas.space.quietly([&] {
            list->setBounds(bounds);
            for (const QString& title : titles) {
                auto item = TXTextFigure::create();
                item->setActiveText(TXAttributedString(title));
                list->addChildFigure(item, nullptr);
            }
        });
        return list;
    }

    // Empty when no alert was shown, so a comparison with a title fails plainly instead of reading
    // from an empty list.
    QString lastAlertTitle() const
    {
        return alerts().alerts().isEmpty() ? QString() : alerts().alerts().last().request.messageText;
    }

    CanvasFixture canvas;
    // Declared after canvas because its initializer uses canvas.space.
    LibraryAssetReader reader{canvas.space};
};

// --- What a drag would do ---

struct OperationCase {
    const char* name;
    // A function and not ready-made data, so each row builds its drag after its own preparation
    // has run.
    std::function<std::unique_ptr<QMimeData>(CanvasDropTest&)> data;
    Qt::KeyboardModifiers modifiers;
    Qt::DropAction expected;
    // Optional. It may change the project, the layer or a default; the loop puts these back after
    // the row.
    std::function<void(CanvasDropTest&)> prepare = {};
};

// The rules in order of strength: a refusing marker, a hidden layer or a read-only project gives
// Ignore. For files Ctrl gives Move, even together with Alt. Otherwise the choice between
// embedding and linking gives Copy or Link, and Alt swaps the two. Items of this project's
// organizer are linked, while those of another project are copied even with Alt.
TEST_F(CanvasDropTest, TheOperationFollowsTheDataTheMarkersAndTheKeys)
{
    const QString file = writeFile(QStringLiteral("Plan.txt"), "plan\n");
    const auto withFile = [file](CanvasDropTest&) { return filesDrag({file}); };
    // Adds one marker to a file drag that would otherwise be taken, so a refusal can come only
    // from the marker.
    const auto marked = [file](const QString& format) {
        return [file, format](CanvasDropTest&) {
            auto data = filesDrag({file});
            data->setData(format, QByteArray());
            return data;
        };
    };
    // Packs the organizer item of a space's own drawing. The space is captured by reference and
    // has to live until the loop has run.
    const auto packageOf = [](const ProjectSpace& space) {
        return [&space](CanvasDropTest&) {
            auto data = std::make_unique<QMimeData>();
            const TXAssetPointer item = space.library()->assetWithUUID(space.drawing->assetUUID());
            canvas::setPasteboardDataForType(
                *data, TXProjectPackage::packageForProjectContainingAssets(space.project, {item})->archive(),
                kTXProjectPackagePboardType);
            return data;
        };
    };
    const auto colour = [](CanvasDropTest&) {
        auto data = std::make_unique<QMimeData>();
        data->setColorData(QColor(Qt::green));
        return data;
    };
    // The marker lets the library's own setting decide in place of the project's. With the setting
    // at false the answer is Link although the project embeds; without a setting the project's
    // choice holds.
    const auto fromLocalLibrary = [file](CanvasDropTest&) {
        auto data = filesDrag({file});
        canvas::addPasteboardMarker(*data, canvas::kFromLocalLibraryIndicatorPasteboardType);
        return data;
    };
    // A second open project, whose items must not be taken for items of this one.
    CanvasFixture other(QStringLiteral("Other"));
    // An unfilled box, answering on its outline at (201, 220).
    const auto box = canvas.addShape(QRectF(200, 200, 60, 40));
    canvas.space.quietly([&] { box->setFillStyle(kTXFillStyleNone); });

    const OperationCase cases[] = {
        {"sections of the organizer", marked(canvas::kFromSectionsPasteboardType), {}, Qt::IgnoreAction},
        {"idea-space templates",
         marked(canvas::mimeFormatForPasteboardType(canvas::kFromIdeaSpaceTemplatesIndicatorPasteboardType)), {},
         Qt::IgnoreAction},
        {"the select tool's own file",
         marked(canvas::mimeFormatForPasteboardType(canvas::kFromTavloSelectToolIndicatorPasteboardType)), {},
         Qt::IgnoreAction},
        {"nothing the canvas takes",
         [](CanvasDropTest&) {
             auto data = std::make_unique<QMimeData>();
             data->setData(QStringLiteral("application/x-unknown"), "?");
             return data;
         },
         {}, Qt::IgnoreAction},
        {"a file, embedding", withFile, {}, Qt::CopyAction},
        {"a file with Alt", withFile, Qt::AltModifier, Qt::LinkAction},
        {"a file with Ctrl", withFile, Qt::ControlModifier, Qt::MoveAction},
        {"a file with Ctrl and Alt", withFile, Qt::ControlModifier | Qt::AltModifier, Qt::MoveAction},
        {"a file, linking", withFile, {}, Qt::LinkAction,
         [](CanvasDropTest& test) { test.canvas.space.project->setEmbeddingByDefault(false); }},
        {"a file with Alt, linking", withFile, Qt::AltModifier, Qt::CopyAction,
         [](CanvasDropTest& test) { test.canvas.space.project->setEmbeddingByDefault(false); }},
        {"the local library's own choice", fromLocalLibrary, {}, Qt::LinkAction,
         [](CanvasDropTest&) { defaults().setBoolForKey(false, kLocalLibraryDragEmbedKey); }},
        {"the local library's choice with Alt", fromLocalLibrary, Qt::AltModifier, Qt::CopyAction,
         [](CanvasDropTest&) { defaults().setBoolForKey(false, kLocalLibraryDragEmbedKey); }},
        {"the local library without a choice", fromLocalLibrary, {}, Qt::CopyAction},
        {"organizer items of this project", packageOf(canvas.space), {}, Qt::LinkAction},
        {"organizer items of another project", packageOf(other.space), Qt::AltModifier, Qt::CopyAction},
        {"a colour over a figure", colour, {}, Qt::CopyAction},
        {"a hidden layer", withFile, {}, Qt::IgnoreAction,
         [](CanvasDropTest& test) { test.canvas.space.quietly([&] { test.canvas.space.layer->setHidden(true); }); }},
        {"a read-only project", withFile, {}, Qt::IgnoreAction,
         [](CanvasDropTest& test) { test.canvas.space.project->setReadOnly(true); }},
    };
    for (const OperationCase& test : cases) {
        SCOPED_TRACE(test.name);
        if (test.prepare)
            test.prepare(*this);
        // Built after prepare, so the data may depend on what the row has changed.
        const std::unique_ptr<QMimeData> data = test.data(*this);
        // Every row hovers over the outline of the box, which only the colour row needs; the other
        // answers must hold over a figure too.
        EXPECT_EQ(hover(*data, QPointF(201, 220), test.modifiers), test.expected);
        // Ends the drag, so no row inherits the hover state of the one before.
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(view(), &leave);
        // Undoes whatever prepare may have changed, for every row, so the order of the table does
        // not matter.
        canvas.space.project->setReadOnly(false);
        canvas.space.quietly([&] { canvas.space.layer->setHidden(false); });
        canvas.space.project->setEmbeddingByDefault(true);
        defaults().removeObjectForKey(kLocalLibraryDragEmbedKey);
    }

    // A colour is taken only where a figure is.
    const auto green = colour(*this);
    // The point lies outside the box, which starts at (200, 200).
    EXPECT_EQ(hover(*green, QPointF(100, 100)), Qt::IgnoreAction);
}

TEST_F(CanvasDropTest, RefusedDragsDropNothingAndAReadOnlyProjectTakesNoFile)
{
    const QString file = writeFile(QStringLiteral("Refused.txt"), "no\n");
    // The library is counted as well as the figures: a refused drop must not leave an asset behind
    // without a figure.
    const qsizetype assetsBefore = canvas.space.library()->assets().size();
    auto sections = filesDrag({file});
    sections->setData(canvas::kFromSectionsPasteboardType, QByteArray());
    EXPECT_FALSE(drop(*sections, QPointF(100, 100)));

    canvas.space.project->setReadOnly(true);
    EXPECT_FALSE(drop(*filesDrag({file}), QPointF(100, 100)));
    // Writable again before the checks, which look only at what the two attempts left behind.
    canvas.space.project->setReadOnly(false);
    EXPECT_EQ(figureCount(), 0u);
    EXPECT_EQ(canvas.space.library()->assets().size(), assetsBefore);
    EXPECT_TRUE(alerts().alerts().isEmpty());
}

// --- Feedback while a drag hovers ---

TEST_F(CanvasDropTest, APlaceholderGlowsAndMetaOrShiftTurnsTheRuleRound)
{
    // A placeholder takes the file by default and an ordinary image does not. Meta or Shift turns
    // each answer into its opposite, so both figures are tried with and without the keys.
    const auto placeholder = addImageFigure(QStringLiteral("Empty.png"), QRectF(40, 40, 80, 60), true);
    const auto ordinary = addImageFigure(QStringLiteral("Photo.png"), QRectF(200, 40, 80, 60), false);
    const auto picture = filesDrag({writeImageFile(QStringLiteral("New.png"), Qt::blue)});

    const struct {
        const char* name;
        QPointF point;
        Qt::KeyboardModifiers modifiers;
        // Null means that nothing may glow in this row.
        std::shared_ptr<TXAssetFigure> glowing;
    } cases[] = {
        {"a placeholder", QPointF(80, 70), {}, placeholder},
        {"a placeholder with Meta", QPointF(80, 70), Qt::MetaModifier, nullptr},
        {"a placeholder with Shift", QPointF(80, 70), Qt::ShiftModifier, nullptr},
        {"an image figure", QPointF(240, 70), {}, nullptr},
        {"an image figure with Meta", QPointF(240, 70), Qt::MetaModifier, ordinary},
        {"an image figure with Shift", QPointF(240, 70), Qt::ShiftModifier, ordinary},
        {"the empty canvas", QPointF(150, 250), Qt::MetaModifier, nullptr},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The action stays Copy in all rows; the keys change where the file goes, not how it is
        // taken.
        EXPECT_EQ(hover(*picture, test.point, test.modifiers), Qt::CopyAction);
        EXPECT_EQ(view()->draggingOverPlaceholderFigure(), test.glowing);
        // The guide follows the glow: the bounds of the glowing figure, or a null rectangle
        // without one.
        EXPECT_EQ(view()->dropGuideRect(), test.glowing ? test.glowing->realizedBounds() : QRectF());
    }
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(view(), &leave);
    EXPECT_FALSE(view()->draggingOverPlaceholderFigure());
    EXPECT_TRUE(view()->dropGuideRect().isNull());

    // A refused drag shows no glow, even over a placeholder.
    auto refused = filesDrag({writeImageFile(QStringLiteral("Other.png"), Qt::blue)});
    refused->setData(canvas::kFromSectionsPasteboardType, QByteArray());
    // The same point at which the first row above made the placeholder glow.
    EXPECT_EQ(hover(*refused, QPointF(80, 70)), Qt::IgnoreAction);
    EXPECT_FALSE(view()->draggingOverPlaceholderFigure());
}

TEST_F(CanvasDropTest, MovingOverFiguresRepaintsOnlyTheOldAndTheNewGlow)
{
    const auto first = addImageFigure(QStringLiteral("One.png"), QRectF(20, 20, 60, 40), true);
    const auto second = addImageFigure(QStringLiteral("Two.png"), QRectF(250, 180, 60, 40), true);
    const auto picture = filesDrag({writeImageFile(QStringLiteral("Swap.png"), Qt::blue)});
    // The area a glow may touch, in the widget coordinates the recorder uses. It is rounded
    // outwards and widened by 2 pixels, which leaves room for rounding at the edges.
    const auto area = [&](const std::shared_ptr<TXAssetFigure>& figure) {
        return QRegion(view()->convertRectToWidget(canvas::stickyLineFeedbackArea(*figure, view()->hitTolerance()))
                           .toAlignedRect()
                           .adjusted(-2, -2, 2, 2));
    };

    PaintRecorder recorder(view());
    // The first showing and pictures decoded in the background repaint the
    // whole canvas; on a busy machine they can come in late.
    do {
        // Each round starts empty, waits for the decoders and then for late events. Only a round
        // in which nothing was painted ends the loop, so paints seen afterwards come from the
        // drag.
        recorder.painted = QRegion();
        TXImageCache::shared().waitForDecodes();
        QTest::qWait(20);
        canvas.shown.settle();
    } while (!recorder.painted.isEmpty());
    // The centre of the first figure, which covers x 20 to 80 and y 20 to 60.
    hover(*picture, QPointF(50, 40));
    canvas.shown.settle();
    ASSERT_FALSE(recorder.painted.isEmpty());
    EXPECT_TRUE(area(first).contains(recorder.painted.boundingRect())) << "only the first figure's glow";

    // Cleared so that only the change from the first figure to the second is measured.
    recorder.painted = QRegion();
    // A move without a new enter event, to the centre of the second figure.
    moveTo(*picture, QPointF(280, 200));
    canvas.shown.settle();
    EXPECT_EQ(view()->draggingOverPlaceholderFigure(), second);
    // Three checks belong together: nothing painted outside the two glows, something inside the
    // old one and something inside the new one. A full repaint would pass the last two but not
    // this one.
    EXPECT_TRUE(recorder.painted.subtracted(area(first) + area(second)).isEmpty()) << "nothing beyond the two glows";
    EXPECT_FALSE(recorder.painted.intersected(area(first)).isEmpty()) << "the old glow is taken away";
    EXPECT_FALSE(recorder.painted.intersected(area(second)).isEmpty());
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(view(), &leave);
}

// A placeholder inside a list can take the file itself or leave it to the list. Without keys the
// placeholder glows and the list shows no guide; with Meta it gives way and the list becomes the
// target.
TEST_F(CanvasDropTest, APlaceholderInAListShowsTheListsGuideWithMeta)
{
    const auto list = addList(QRectF(40, 40, 200, 120), {QStringLiteral("A"), QStringLiteral("B")});
    auto placeholder = TXImageFigure::create();
    const TXAssetPointer asset = canvas.space.addFileAsset(writeImageFile(QStringLiteral("Slot.png"), Qt::red));
    canvas.space.quietly([&] {
        placeholder->setAssetUUID(asset->uuid());
        placeholder->setBounds(QRectF(0, 0, 40, 30));
        placeholder->setPlaceholder(true);
        list->addChildFigure(placeholder, nullptr);
    });
    // Taken from the realized bounds because the list's layout places the item, whatever bounds
    // were set on it above.
    const QPointF onIt = placeholder->realizedBounds().center();
    const auto picture = filesDrag({writeImageFile(QStringLiteral("Fill.png"), Qt::blue)});

    hover(*picture, onIt);
    EXPECT_EQ(view()->draggingOverPlaceholderFigure(), placeholder);
    EXPECT_FALSE(view()->dropCollectionFigure());

    hover(*picture, onIt, Qt::MetaModifier);
    EXPECT_FALSE(view()->draggingOverPlaceholderFigure());
    EXPECT_EQ(view()->dropCollectionFigure(), list);
    EXPECT_FALSE(view()->dropGuideRect().isEmpty());
    // The list supplies its own guide area here, unlike a glowing figure, whose bounds are used.
    EXPECT_EQ(view()->dropGuideRect(), list->layout()->invalidationRectForDropGuide());

    // The guide goes with the drag.
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(view(), &leave);
    EXPECT_FALSE(view()->dropCollectionFigure());
    // The target is kept in two places, the view and the list's layout, and the end of the drag
    // has to clear both.
    EXPECT_FALSE(list->layout()->hasDropTarget());
}

// --- What drops make ---

TEST_F(CanvasDropTest, ADropOnAGlowingFigureSwapsItsFileAsOneStep)
{
    // An ordinary image, so Meta is needed below to make it the target of the swap.
    const auto ordinary = addImageFigure(QStringLiteral("Before.png"), QRectF(200, 40, 80, 60), false);
    const QString before = ordinary->asset()->fileURL();
    const QString replacement = writeImageFile(QStringLiteral("After.png"), Qt::blue);

    ASSERT_TRUE(drop(*filesDrag({replacement}), QPointF(240, 70), Qt::MetaModifier));
    // Compares the contents, because the project may hold the file under a path of its own.
    EXPECT_EQ(fileBytes(ordinary->asset()->fileURL()), fileBytes(replacement));
    EXPECT_EQ(view()->selectedFigures(), TXFigureList{ordinary});
    EXPECT_FALSE(view()->draggingOverPlaceholderFigure());
    EXPECT_EQ(figureCount(), 1u) << "no new figure";
    // Read through localizedString, so the check holds in any language the tests run in.
    EXPECT_EQ(canvas.space.undo()->undoActionName(), platform::localizedString("Swap File"));
    canvas.space.undo()->undo();
    // One undo has to bring the former file back.
    EXPECT_NE(fileBytes(ordinary->asset()->fileURL()), fileBytes(replacement));
    EXPECT_FALSE(before.isEmpty());
}

TEST_F(CanvasDropTest, AColourRecoloursTheFigureUnderThePointer)
{
    // An unfilled box answers on its outline.
    const auto shape = canvas.addShape(QRectF(100, 100, 80, 50));
    canvas.space.quietly([&] { shape->setFillStyle(kTXFillStyleNone); });
    // The colour stays stored while the fill style is none, so undo has two values to restore.
    const QColor formerFill = shape->fillColor();
    auto data = std::make_unique<QMimeData>();
    data->setColorData(QColor(Qt::magenta));

    // One unit inside the left edge at x 100; with no fill, a point further in would not hit the
    // box.
    ASSERT_TRUE(drop(*data, QPointF(101, 120)));
    EXPECT_EQ(shape->fillColor(), QColor(Qt::magenta));
    EXPECT_EQ(shape->fillStyle(), int(kTXFillStyleSolid)) << "an unfilled figure would not show it";
    EXPECT_EQ(canvas.space.undo()->undoActionName(), platform::localizedString("Set Color"));
    // Colour and fill style change together, so a single undo must bring back both.
    canvas.space.undo()->undo();
    EXPECT_EQ(shape->fillColor(), formerFill);
    EXPECT_EQ(shape->fillStyle(), int(kTXFillStyleNone));
    EXPECT_EQ(figureCount(), 1u);
}

TEST_F(CanvasDropTest, JumpTargetsBecomeIdeaSpaceLinksLocalWithinTheProject)
{
    const auto [elsewhere, elsewhereLayer] = canvas.space.addIdeaSpace(QStringLiteral("Elsewhere"));
    // Carries this project's identity and a title, as an organizer row would. The checks below
    // expect the drop to leave both out of the link.
    TXBaseJumpTarget local =
        TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(elsewhere->assetUUID());
    local.setProjectUUID(canvas.space.project->uuid());
    local.setProjectPath(canvas.space.project->location());
    local.setTitle(QStringLiteral("Elsewhere"));
    // Stays open to the end of the test; its project is the one the remote link has to name.
    CanvasFixture other(QStringLiteral("Far"));
    TXBaseJumpTarget remote = TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(other.space.drawing->assetUUID());
    remote.setProjectUUID(other.space.project->uuid());
    remote.setProjectPath(other.space.project->location());
    remote.setTitle(QStringLiteral("Far Away"));

    // Two organizer rows dragged together, one target each.
    std::vector<std::unique_ptr<QMimeData>> rows;
    for (const TXBaseJumpTarget& target : {local, remote}) {
        auto row = std::make_unique<QMimeData>();
        canvas::setPasteboardDataForType(*row, jumpTargetData(target), kTXBaseJumpTargetPasteboardType);
        rows.push_back(std::move(row));
    }
    // Takes over the rows and offers them as one drag, with each item's data still separate.
    platform::DraggedItemsMimeData data(std::move(rows));

    ASSERT_TRUE(drop(data, QPointF(60, 60)));
    const TXFigureList links = view()->selectedFigures();
    ASSERT_EQ(links.size(), 2u);
    // A link figure holds only the id of its jump; the target itself is looked up in the project.
    const auto targetOf = [&](const std::shared_ptr<TXBaseFigure>& figure) {
        return canvas.space.project->jumpTargetForJumpUUID(figure->jumpUUID());
    };
    const auto first = std::dynamic_pointer_cast<TXAssetFigure>(links.at(0));
    const auto second = std::dynamic_pointer_cast<TXAssetFigure>(links.at(1));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->asset()->type(), kTXAssetTypeFigureIdeaSpaceLink);
    ASSERT_TRUE(targetOf(first));
    // Compare the second link, which has to keep its project because it leads out of this one.
    EXPECT_TRUE(targetOf(first)->isJumpProjectUnspecified()) << "a link within the project keeps no project";
    EXPECT_TRUE(first->asset()->title().isEmpty());
    EXPECT_EQ(targetOf(first)->organizerItemAssetUUID(), elsewhere->assetUUID());
    ASSERT_TRUE(targetOf(second));
    EXPECT_EQ(targetOf(second)->projectUUID(), other.space.project->uuid());
    // The title is kept for a link to another project but left empty for a local one.
    EXPECT_EQ(second->asset()->title(), QStringLiteral("Far Away"));
    EXPECT_EQ(first->bounds().topLeft(), QPointF(60, 60)) << "at the drop point";

    // Both links came from one drop, so one undo has to remove them together.
    canvas.space.undo()->undo();
    EXPECT_EQ(figureCount(), 0u);
}

TEST_F(CanvasDropTest, DroppedFilesBecomeFiguresAndMissingOnesAreTold)
{
    const QString picture = writeImageFile(QStringLiteral("Sketch.png"), Qt::red);
    const QString text = writeFile(QStringLiteral("Notes.txt"), "notes\n");

    // The project embeds by default, so Alt turns this drop into links, which shows in the assets
    // as aliases.
    ASSERT_TRUE(drop(*filesDrag({picture, text}), QPointF(50, 50), Qt::AltModifier));
    TXFigureList made = view()->selectedFigures();
    ASSERT_EQ(made.size(), 2u);
    for (const auto& figure : made) {
        const auto file = std::dynamic_pointer_cast<TXAssetFigure>(figure);
        ASSERT_TRUE(file && file->asset());
        EXPECT_TRUE(file->asset()->isFileAnAlias()) << "Alt links the files";
    }
    EXPECT_EQ(made.front()->bounds().topLeft(), QPointF(50, 50));
    EXPECT_TRUE(alerts().alerts().isEmpty());
    canvas.space.undo()->undo();
    EXPECT_EQ(figureCount(), 0u) << "one step for the whole drop";

    // A file that is no longer there: the others still come, and the user hears why one did not.
    // Other tests of this binary write files of that name into the same folder.
    const QString gone = filesFolder() + QStringLiteral("/Gone.txt");
    QFile::remove(gone);
    // The missing file brings up an alert, and the alert needs an answer; TearDown would report it
    // if the question never came.
    alerts().queueAlertAnswer(1000);
    // Without Alt this time, so the picture that does arrive is embedded and is no alias.
    ASSERT_TRUE(drop(*filesDrag({picture, gone}), QPointF(50, 50)));
    EXPECT_EQ(lastAlertTitle(), platform::localizedString("File Error"));
    EXPECT_EQ(alerts().alerts().last().request.informativeText,
              platform::localizedString("Unable to insert file. Is this project read-only?"));
    made = view()->selectedFigures();
    // Two files were dragged; the missing one leaves no empty figure behind.
    ASSERT_EQ(made.size(), 1u);
    EXPECT_FALSE(std::dynamic_pointer_cast<TXAssetFigure>(made.front())->asset()->isFileAnAlias());
}

TEST_F(CanvasDropTest, FilesDroppedOnAListGoIntoIt)
{
    const auto list = addList(QRectF(40, 40, 200, 120), {QStringLiteral("A"), QStringLiteral("B")});
    const size_t before = list->childrenOfFigure(nullptr).size();
    // Centred and 4 units above the lower edge, so the point is still inside the list but near its
    // end.
    const QPointF inside(list->realizedBounds().center().x(), list->realizedBounds().bottom() - 4);
    const auto data = filesDrag({writeFile(QStringLiteral("Item.txt"), "item\n")});
    hover(*data, inside);
    // Shows that the hover chose the list before the drop relies on it. The drop hovers again by
    // itself.
    ASSERT_EQ(view()->dropCollectionFigure(), list);

    ASSERT_TRUE(drop(*data, inside));
    EXPECT_EQ(list->childrenOfFigure(nullptr).size(), before + 1);
    EXPECT_FALSE(view()->dropCollectionFigure()) << "the drop ends the guide";
    EXPECT_FALSE(list->layout()->hasDropTarget());
}

TEST_F(CanvasDropTest, TaskPaperTextBecomesAListUnlessTurnedOff)
{
    auto data = std::make_unique<QMimeData>();
    // A heading that ends in a colon with two indented tasks under it, enough for the text to be
    // read as an outline.
    data->setText(QStringLiteral("Trip:\n\t- book flights\n\t- pack\n"));

    ASSERT_TRUE(drop(*data, QPointF(60, 60)));
    // The whole outline is one figure with items inside it, so a single undo clears the drawing.
    ASSERT_EQ(figureCount(), 1u);
    const auto list = std::dynamic_pointer_cast<TXCollectionFigure>(canvas.space.drawing->figures().front());
    ASSERT_TRUE(list);
    EXPECT_EQ(canvas.space.undo()->undoActionName(), platform::localizedString("Paste as List"));
    canvas.space.undo()->undo();
    EXPECT_EQ(figureCount(), 0u);

    // Off, the text goes to the document's reader, which makes nothing of
    // it, so it lands as a text figure, as a paste of it would.
    defaults().setBoolForKey(false, kAcceptTaskPaperDragKey);
    const qsizetype alertsBefore = alerts().alerts().size();
    EXPECT_TRUE(drop(*data, QPointF(60, 60)));
    EXPECT_EQ(alerts().alerts().size(), alertsBefore);
    // Exactly one entry: only the second drop asked the reader, while the first was turned into a
    // list without it.
    EXPECT_EQ(reader.operations, QList<int>{kTXFileTransferOperationCopy});
    ASSERT_EQ(figureCount(), 1u);
    const auto text = std::dynamic_pointer_cast<TXTextFigure>(canvas.space.drawing->figures().front());
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->activeText().string().startsWith(QStringLiteral("Trip:")));
}

// One card becomes a file in the project. Two cards in the same data are turned down as a whole,
// with an alert and with no asset for the first one either.
TEST_F(CanvasDropTest, AContactBecomesItsCardFileAndSeveralAreRefused)
{
    auto two = std::make_unique<QMimeData>();
    two->setData(canvas::kVCardDragFormat, "BEGIN:VCARD\nFN:Ada\nEND:VCARD\nBEGIN:VCARD\nFN:Grace\nEND:VCARD\n");
    const qsizetype assetsBefore = canvas.space.library()->assets().size();
    // Queued before the drop, because the alert is answered while the drop is still being handled.
    alerts().queueAlertAnswer(1000);
    EXPECT_FALSE(drop(*two, QPointF(60, 60)));
    EXPECT_EQ(lastAlertTitle(), platform::localizedString("Dragging Multiple Contacts"));
    EXPECT_EQ(figureCount(), 0u);
    EXPECT_EQ(canvas.space.library()->assets().size(), assetsBefore);

    // The name comes from the card, so it cannot lead the file elsewhere.
    const struct {
        const char* format;
        QByteArray card;
        // Empty where the exact name is left open; the row then checks only that it holds no slash
        // and ends in .vcf.
        QString fileName;
    } cases[] = {
        {"text/vcard", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ada Lovelace\r\nEND:VCARD\r\n", QStringLiteral("Ada Lovelace.vcf")},
        {"text/x-vcard", "BEGIN:VCARD\nFN:../../Grace/Hopper\nEND:VCARD\n", QString()},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.format);
        auto one = std::make_unique<QMimeData>();
        one->setData(QString::fromLatin1(test.format), test.card);
        ASSERT_TRUE(drop(*one, QPointF(60, 60)));
        // The selection holds only the figure of the latest drop, although the figures of earlier
        // rows stay in the drawing.
        ASSERT_EQ(view()->selectedFigures().size(), 1u);
        const auto figure = std::dynamic_pointer_cast<TXAssetFigure>(view()->selectedFigures().front());
        ASSERT_TRUE(figure && figure->asset());
        const QString name = figure->asset()->fileName();
        EXPECT_FALSE(name.contains(QLatin1Char('/')));
        EXPECT_TRUE(name.endsWith(QStringLiteral(".vcf")));
        if (!test.fileName.isEmpty())
            EXPECT_EQ(name, test.fileName);
        EXPECT_FALSE(figure->asset()->isFileAnAlias()) << "the card moves into the project";
        // The card is stored byte for byte, with the line ends it came with: CRLF in the first
        // row, LF in the second.
        EXPECT_EQ(fileBytes(figure->asset()->fileURL()), test.card);
    }
}

TEST_F(CanvasDropTest, ACancelledVideoQuestionDropsNothingAndLeavesNoGuide)
{
    const auto list = addList(QRectF(40, 40, 200, 120), {QStringLiteral("A")});
    // Over the list on purpose: the hover sets a drop guide there, which the cancelled drop then
    // has to take away.
    const QPointF inside(list->realizedBounds().center().x(), list->realizedBounds().bottom() - 4);
    auto data = std::make_unique<QMimeData>();
    data->setUrls({QUrl(QStringLiteral("https://www.youtube.com/watch?v=dQw4w9WgXcQ"))});
    // The answer that cancels the import question.
    alerts().queueAlertAnswer(1002);

    EXPECT_FALSE(drop(*data, inside));
    EXPECT_EQ(lastAlertTitle(), platform::localizedString("YouTube Import"));
    // The one figure is the list itself.
    EXPECT_EQ(figureCount(), 1u);
    EXPECT_FALSE(view()->dropCollectionFigure()) << "a later paste must not go into the list";
    EXPECT_FALSE(canvas.space.undo()->canUndo());
}

TEST_F(CanvasDropTest, AStencilDroppedAsFiguresIsPastedAndReported)
{
    const auto shape = canvas.addShape(QRectF(10, 10, 30, 30));
    // The same data a copy command would put on the clipboard, so the drop runs the code path of a
    // paste.
    auto data = copyOf(canvas.space, {shape});
    canvas::setPasteboardStringForType(*data, QStringLiteral("STENCIL-1"), canvas::kFromStencilAssetUUIDPasteboardType);
    QStringList reported;
    QObject observer;
    platform::NotificationCenter::defaultCenter().addObserver(
        &observer, QStringLiteral("Stencil Instantiated"), nullptr,
        [&](const platform::Notification& note) { reported.append(*static_cast<const QString*>(note.object)); });

    ASSERT_TRUE(drop(*data, QPointF(200, 150)));
    EXPECT_EQ(figureCount(), 2u);
    // Comparing the whole list also catches a second report for the same drop.
    EXPECT_EQ(reported, QStringList{QStringLiteral("STENCIL-1")});
    ASSERT_EQ(view()->selectedFigures().size(), 1u);
    // A single copied figure carries a link to itself too; it still drops as the figure.
    EXPECT_EQ(view()->selectedFigures().front()->kind(), shape->kind());
    // The original sits at (10, 10), so the copy has to be moved to the pointer and not kept in
    // place.
    EXPECT_EQ(view()->selectedFigures().front()->realizedBounds().topLeft(), QPointF(200, 150));
}

TEST_F(CanvasDropTest, TagsOfTheDragJoinTheNewFiguresAssets)
{
    auto set = TXAssetTagSet::assetTagSetWithName(QStringLiteral("Status"));
    // Only a tag that belongs to a tag set of the project counts as known, so the set is added
    // before the drop.
    const auto known = TXAssetTag::assetTagWithNameImage(QStringLiteral("Open"));
    set->addTag(known);
    canvas.space.quietly([&] { canvas.space.project->addProjectTagSet(set); });
    auto data = filesDrag({writeFile(QStringLiteral("Tagged.txt"), "tagged\n")});
    canvas::setPasteboardDataForType(
        *data,
        platform::dataFromPropertyList(QVariantList{known->uuid(), QStringLiteral("11111111-2222-3333-4444-555555555555")},
                                       platform::PropertyListFormat::XML),
        canvas::kTagUUIDsPasteboardType);

    ASSERT_TRUE(drop(*data, QPointF(60, 60)));
    ASSERT_EQ(view()->selectedFigures().size(), 1u);
    const auto figure = std::dynamic_pointer_cast<TXAssetFigure>(view()->selectedFigures().front());
    ASSERT_TRUE(figure && figure->asset());
    EXPECT_EQ(figure->asset()->tagUUIDs(), QStringList{known->uuid()}) << "unknown tags are left out";
}

TEST_F(CanvasDropTest, ABrowserPictureKeepsThePageTitleAndTheChosenAddress)
{
    // A picture as a browser offers it: the image data, the address of the page, the page title
    // and a piece of HTML that names the image's own address. Each drop gets new data.
    const auto browserDrag = [] {
        auto data = std::make_unique<QMimeData>();
        data->setData(QStringLiteral("image/png"), pngOf(Qt::darkCyan));
        // Not a local file, so the reader makes no asset from it and takes the PNG data.
        data->setUrls({QUrl(QStringLiteral("https://example.org/gallery"))});
        // The address, a line break and then the title. The control character ends the title, so
        // what follows it must not show up in the asset.
        const QString mozilla = QStringLiteral("https://example.org/gallery\nHarbour at dawn\x01junk");
        // The format holds UTF-16, two bytes for each unit, hence the size times two. No
        // terminating zero is included.
        data->setData(canvas::kMozillaURLDragFormat,
                      QByteArray(reinterpret_cast<const char*>(mozilla.utf16()), mozilla.size() * 2));
        data->setData(canvas::kHTMLDragFormat,
                      "<meta charset='utf-8'><img alt=\"x\" src=\"https://cdn.example.org/harbour.jpg\">");
        return data;
    };
    // The setting picks which address is kept: 0 and 2 give that of the image, 1 that of the page,
    // and 7 none at all.
    const struct {
        int action;
        QString url;
    } cases[] = {
        {0, QStringLiteral("https://cdn.example.org/harbour.jpg")},
        {1, QStringLiteral("https://example.org/gallery")},
        {2, QStringLiteral("https://cdn.example.org/harbour.jpg")},
        {7, QString()},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.action);
        defaults().setIntegerForKey(test.action, canvas::kTXPreferencesIdeaspaceDragImageURLAction);
        ASSERT_TRUE(drop(*browserDrag(), QPointF(60, 60)));
        ASSERT_EQ(view()->selectedFigures().size(), 1u);
        const auto figure = std::dynamic_pointer_cast<TXAssetFigure>(view()->selectedFigures().front());
        ASSERT_TRUE(figure && figure->asset());
        EXPECT_EQ(figure->asset()->type(), kTXAssetTypeFigureImage);
        // Checked in every row: the title stays whichever address is chosen.
        EXPECT_EQ(figure->asset()->title(), QStringLiteral("Harbour at dawn"));
        EXPECT_EQ(figure->asset()->URL().toString(), test.url);
    }
}

// --- Extended attributes of note files ---

TEST_F(CanvasDropTest, ANoteAttributeUnderThePlainNameMovesToTheSuffixedOne)
{
    // Deleted with everything in it when the test ends.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Note.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("a note\n");
    file.close();
    // Tells a file system without user attributes from a real error: the first skips the test, the
    // second fails it.
    platform::ExtendedAttributeStatus status = platform::ExtendedAttributeStatus::Ok;
    if (!platform::setExtendedAttribute(path, QStringLiteral("com.quenfar.snipora:SourceURL"),
                                        "https://notes.example/1", nullptr, &status)) {
        if (status == platform::ExtendedAttributeStatus::Unsupported)
            GTEST_SKIP() << "the file system keeps no user attributes";
        FAIL();
    }
    const QUrl url = QUrl::fromLocalFile(path);
    // Asks for the suffixed name while the file has only the plain one. The value has to be found
    // and then moved, so the next two checks look at the file itself for the new name and the
    // missing old one.
    EXPECT_EQ(view()->getExtendedAttributeInFile(QStringLiteral("com.quenfar.snipora:SourceURL#S"), url),
              QStringLiteral("https://notes.example/1"));
    EXPECT_EQ(platform::extendedAttribute(path, QStringLiteral("com.quenfar.snipora:SourceURL#S")),
              QByteArray("https://notes.example/1"));
    EXPECT_FALSE(platform::extendedAttribute(path, QStringLiteral("com.quenfar.snipora:SourceURL")));
    // Read again: it is found under its new name.
    EXPECT_EQ(view()->getExtendedAttributeInFile(QStringLiteral("com.quenfar.snipora:SourceURL#S"), url),
              QStringLiteral("https://notes.example/1"));
    // A name found in neither form gives an empty string.
    EXPECT_TRUE(view()->getExtendedAttributeInFile(QStringLiteral("com.quenfar.snipora:Other#S"), url).isEmpty());

    // A note file dropped from the storage keeps the page it came from.
    FolderNoteStorage storage;
    storage.folder = folder.path();
    // Shared as a plain pointer to a local object, so it is valid only within this test; TearDown
    // takes it away.
    canvas::SniporaManagerBase::setShared(&storage);
    // The file lies in the storage's folder, which marks it as a note, and by now its address is
    // stored under the suffixed name.
    ASSERT_TRUE(drop(*filesDrag({path}), QPointF(60, 60)));
    ASSERT_EQ(view()->selectedFigures().size(), 1u);
    const auto figure = std::dynamic_pointer_cast<TXAssetFigure>(view()->selectedFigures().front());
    ASSERT_TRUE(figure && figure->asset());
    EXPECT_EQ(figure->asset()->URL(), QUrl(QStringLiteral("https://notes.example/1")));
}

} // namespace
