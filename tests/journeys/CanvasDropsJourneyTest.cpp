// Files dragged from another program onto the canvas of a project window,
// and taken back with Edit › Undo.
#include "CanvasJourneyFixture.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetTypes.h"

#include <QDropEvent>
#include <QImage>

namespace tavlo::journeys {
namespace {

// Files are written to the test's folder, dragged over the canvas and dropped by sending it the
// events a real drag would bring, and the resulting figures are compared with what was dropped.
// SetUp launches the application, so a test starts by making its project. writeFile and writeImage
// supply the paths, dropFiles delivers them in one drop, and fileNames turns figures back into
// names to compare. Both tests end by checking that one undo removes everything the drop brought.
class CanvasDropsJourney : public CanvasJourney {
protected:
    void SetUp() override
    {
        CanvasJourney::SetUp();
        launch();
    }

    // The file is closed when the function returns, so its bytes are on disk before the caller
    // uses the path. An existing file of that name is overwritten.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }

    QString writeImage(const QString& name)
    {
        QImage image(30, 20, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels until it is filled.
        image.fill(QColor(20, 120, 200));
        const QString path = folder.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    // Another program's files dragged over the canvas to the point and
    // dropped there; whether the canvas took them.
    bool dropFiles(canvas::IdeaSpaceView* view, const QStringList& paths, const QPointF& point)
    {
        // The events keep only a pointer to this data. It can live on the stack because sendEvent
        // returns after the event has been handled.
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls.append(QUrl::fromLocalFile(path));
        data.setUrls(urls);
        const QPoint spot = at(view, point);
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        QDragEnterEvent enter(spot, actions, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(view, &enter);
        QDragMoveEvent move(spot, actions, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(view, &move);
        // Whether the files are welcome is judged by the move, and a refused drag ends without a
        // drop event.
        if (!move.isAccepted())
            return false;
        QDropEvent drop(spot, actions, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(view, &drop);
        // Lets work put off by the drop finish before the caller counts figures.
        settle();
        return drop.isAccepted();
    }

    static QStringList fileNames(const TXFigureList& figures)
    {
        QStringList names;
        for (const auto& figure : figures) {
            const auto file = std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(figure);
            // A figure without a file gives an empty name instead of being skipped, so names stay
            // in step with the figures.
            names.append(file && file->asset() ? file->asset()->fileName() : QString());
        }
        return names;
    }
};

TEST_F(CanvasDropsJourney, AnImageAndATextFileDroppedTogetherGoWithOneUndo)
{
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const QString image = writeImage(QStringLiteral("Harbour.png"));
    const QString text = writeFile(QStringLiteral("Notes.txt"), "Things to see\n");

    ASSERT_TRUE(dropFiles(view, {image, text}, QPointF(150, 120)));
    const TXFigureList dropped = figures(view);
    // Checked before front() is used below, which needs at least one figure.
    ASSERT_EQ(dropped.size(), 2u);
    // The figures come in the order of the paths, which is why front() is the image.
    EXPECT_EQ(fileNames(dropped), (QStringList{QStringLiteral("Harbour.png"), QStringLiteral("Notes.txt")}));
    EXPECT_EQ(dropped.front()->kind(), tavlocore::TXFigureKind::Image);
    EXPECT_EQ(dropped.front()->bounds().topLeft(), QPointF(150, 120)) << "where it was dropped";
    EXPECT_EQ(view->selectedFigures(), dropped);
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());

    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_TRUE(figures(view).empty()) << "both figures went with one undo";
    ASSERT_TRUE(choose(QStringLiteral("redo:")));
    // Names are compared, so the test does not depend on redo bringing back the same figure
    // objects.
    EXPECT_EQ(fileNames(figures(view)), fileNames(dropped));
}

// The outline asks how it comes in; the picture comes in as it is.
TEST_F(CanvasDropsJourney, AnOPMLFileInTheDropBecomesAListAfterItsQuestion)
{
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const QString image = writeImage(QStringLiteral("Harbour.png"));
    const QString outline = writeFile(QStringLiteral("Trip.opml"),
                                      "<?xml version=\"1.0\"?><opml version=\"2.0\"><head><title>Trip</title></head>"
                                      "<body><outline text=\"Book flights\"/><outline text=\"Pack\"/></body></opml>");
    // "Import", with the question's choice to convert the outline to a list.
    test::AlertResponder::shared().queueAlertAnswer(1000);

    // The answer had to be queued by now, since the question comes up while the drop is handled.
    ASSERT_TRUE(dropFiles(view, {image, outline}, QPointF(150, 120)));
    const auto& asked = test::AlertResponder::shared().alerts();
    // One question for two files: the image raises none.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.front().request.messageText, platform::localizedString("OPML File Import"));
    const TXFigureList dropped = figures(view);
    ASSERT_EQ(dropped.size(), 2u);
    // Figures are counted by type, so the test does not depend on the order in which the list and
    // the image arrive.
    int lists = 0;
    int images = 0;
    for (const auto& figure : dropped) {
        if (const auto list = std::dynamic_pointer_cast<tavlocore::TXCollectionFigure>(figure)) {
            ++lists;
            // Passing nullptr asks for the top level, where the outline's two entries, "Book
            // flights" and "Pack", belong; its title "Trip" is not an item.
            EXPECT_EQ(list->childrenOfFigure(nullptr).size(), 2u);
        } else if (figure->kind() == tavlocore::TXFigureKind::Image) {
            ++images;
        }
    }
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(images, 1);

    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_TRUE(figures(view).empty()) << "the list and the image went with one undo";
}

} // namespace
} // namespace tavlo::journeys
