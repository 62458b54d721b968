// Lists the user makes from a selection, from a dropped outline and from a
// dropped brief start 500 points wide; a brief's list wears the brief list
// style the project offers.
#include "CanvasJourneyFixture.h"

#include "../canvas/brief/BriefTestSupport.h"

#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/styles/TXMasterStyles.h"
#include "tavlocore/styles/TXStylePackage.h"

#include <QDropEvent>

namespace tavlo::journeys {
namespace {

// Makes a list in three ways, from selected figures, a dropped outline file and a dropped brief,
// and checks that each comes out 500 wide. The dropped files are written to the test's folder and
// delivered as a hand-built sequence of drag events, with the answer to the import alert queued
// beforehand. Every test then fetches its result through one helper that insists on a single list
// on the canvas. The brief test also stores a style package under the identifier here and expects
// the new list to carry it.
const QString kBriefListStyle = QStringLiteral("6F72BFAA-EB16-4201-ACCD-F5372073E17C");

class CollectionWidthsJourney : public CanvasJourney {
protected:
    // The application is launched here, after the base set-up, so each test can begin by opening a
    // project.
    void SetUp() override
    {
        CanvasJourney::SetUp();
        launch();
    }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        // The file is closed when it goes out of scope on return, so its bytes are written out
        // before a caller drops the path.
        return path;
    }

    QString writeBrief()
    {
        const auto brief = brieftest::makeBrief(
            QStringLiteral("Intake"),
            {brieftest::Category{QStringLiteral("C1"), QStringLiteral("About you"),
                                 {brieftest::Question{QStringLiteral("Q1"), QStringLiteral("Name:"), 1}}}});
        // The location is set before saving so that the template is written inside the test's
        // folder, and the path is read after saving.
        brief->setLocation(folder.path());
        EXPECT_TRUE(brief->saveAsTemplate());
        return brief->filePath();
    }

    // Another program's file dragged onto the canvas and dropped there.
    bool dropFile(canvas::IdeaSpaceView* view, const QString& path, const QPointF& point)
    {
        // The events keep a pointer to this data without owning it. It can live on the stack
        // because each event is handled before sendEvent returns.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        const QPoint spot = at(view, point);
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        QDragEnterEvent enter(spot, actions, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(view, &enter);
        QDragMoveEvent move(spot, actions, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(view, &move);
        // A real drag does not end in a drop where the last move was refused, so the drop is not
        // sent and the caller gets false.
        if (!move.isAccepted())
            return false;
        QDropEvent drop(spot, actions, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(view, &drop);
        settle();
        return drop.isAccepted();
    }

    // Null unless the canvas holds exactly one figure and that figure is a list. A source text
    // left beside the list, or a dropped file placed as an ordinary figure, therefore fails the
    // test too.
    static std::shared_ptr<tavlocore::TXCollectionFigure> onlyList(canvas::IdeaSpaceView* view)
    {
        const TXFigureList now = figures(view);
        if (now.size() != 1u)
            return nullptr;
        auto list = std::dynamic_pointer_cast<tavlocore::TXCollectionFigure>(now.front());
        return list && list->isListCollection() ? list : nullptr;
    }
};

TEST_F(CollectionWidthsJourney, CollectIntoListMakesAListFiveHundredPointsWide)
{
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    platform::UndoManager* undo = view->undoManager();
    undo->disableUndoRegistration();
    double y = 100;
    // One text is long and one is a single letter, yet both figures are 120 wide, so a width of
    // 500 cannot have been taken from either.
    for (const char* text : {"a rather long first line of text to collect", "b"}) {
        auto figure = tavlocore::TXTextFigure::create();
        figure->setupWithDefaultStyle();
        figure->setActiveText(tavlocore::TXAttributedString(QString::fromLatin1(text)));
        figure->setBounds(QRectF(100, y, 120, 30));
        view->activeLayer()->addFigure(figure);
        y += 60;
    }
    undo->enableUndoRegistration();
    settle();
    click(view, QPointF(130, 115));
    // The second figure spans y 160 to 190, so a shift-click at 175 adds it to the selection.
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, at(view, QPointF(130, 175)));
    settle();
    ASSERT_EQ(view->selectedFigures().size(), 2u);

    ASSERT_TRUE(choose(QStringLiteral("collectIntoList:")));
    const auto list = onlyList(view);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->allNonRootFigures().size(), 2u);
    EXPECT_DOUBLE_EQ(list->bounds().width(), 500.0);
}

TEST_F(CollectionWidthsJourney, ADroppedOutlineBecomesAListFiveHundredPointsWide)
{
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const QString outline = writeFile(QStringLiteral("Trip.opml"),
                                      "<?xml version=\"1.0\"?><opml version=\"2.0\"><head><title>Trip</title></head>"
                                      "<body><outline text=\"Book flights\"/><outline text=\"Pack\"/></body></opml>");
    // "Import", converting the outline to a list.
    test::AlertResponder::shared().queueAlertAnswer(1000);

    // The alert's answer has to be waiting by now, because the result is examined as soon as the
    // drop returns.
    ASSERT_TRUE(dropFile(view, outline, QPointF(150, 120)));
    const auto list = onlyList(view);
    ASSERT_TRUE(list);
    // The outline's two entries become first-level items, and its head title is not counted among
    // them.
    EXPECT_EQ(list->childrenOfFigure(nullptr).size(), 2u);
    EXPECT_DOUBLE_EQ(list->bounds().width(), 500.0);
}

TEST_F(CollectionWidthsJourney, ADroppedBriefBecomesAWideListInTheBriefListStyle)
{
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    // A throwaway list is created just to ask which style group lists belong to. The package has
    // to be filed under that same key to be on offer for a list.
    const QString group =
        tavlocore::TXCollectionFigure::create(QString(), tavlocore::TXListLayout::collectionLayout())->keyForStyleGroup();
    const QVariantMap style{{QStringLiteral("penWidth"), 3}};
    // The style must be in the project before the drop. Its pen width of 3 is checked on the list
    // afterwards, which shows that the style's values were applied and not merely its identifier
    // noted.
    ASSERT_TRUE(view->project()->masterStyles()->setPackage(
        tavlocore::TXStylePackage{kBriefListStyle, QStringLiteral("Brief List"), group, style}));
    const QString brief = writeBrief();
    // "Convert to List".
    test::AlertResponder::shared().queueAlertAnswer(1000);

    ASSERT_TRUE(dropFile(view, brief, QPointF(150, 120)));
    const auto list = onlyList(view);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->rootFigure()->activeText().string(), QStringLiteral("Intake"));
    EXPECT_EQ(list->styleUUID(), kBriefListStyle);
    EXPECT_DOUBLE_EQ(list->penWidth(), 3.0);
    EXPECT_DOUBLE_EQ(list->bounds().width(), 500.0);
    EXPECT_EQ(undoName(view), QStringLiteral("Insert List"));
}

} // namespace
} // namespace tavlo::journeys
