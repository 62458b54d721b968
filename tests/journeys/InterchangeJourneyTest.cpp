// What other programs hand a user and take from them: an outline brought in
// as a mind map keeps its notes and links, its PDF holds every item however
// far the map grew, copies carry HTML and HTML pastes, and a mind-map
// package is a file to pick.
#include "CanvasJourneyFixture.h"
#include "ImportAnswers.h"
#include "OutputJourneySupport.h"

#include "platform/FilePackages.h"
#include "tavlocore/meta/TXBaseAction.h"

#include <QDir>
#include <QTimer>

namespace tavlo::journeys {
namespace {

// Feeds outlines, HTML and a package folder to the program and inspects the figures, clipboard,
// PDF text and panel requests that result. writeOutline produces a predictable outline whose notes
// and links derive from the item names, so the tests can work out what to expect from an item's
// text. insertAsMindMap queues the answers, runs the command and returns the map. The ticker moves
// the fixture's clock and runs only while the PDF is being exported.
class InterchangeJourneyTest : public CanvasJourney {
protected:
    void SetUp() override
    {
        CanvasJourney::SetUp();
        // The exporters write at most one idea space per second of the clock.
        QObject::connect(&ticker, &QTimer::timeout, [this] { clock.advance(1000); });
        // With an interval of 0 the timer fires on each pass of the event loop, and each tick
        // moves the clock on by 1000 ms. It is only configured here; the PDF test starts it.
        ticker.setInterval(0);
    }

    void TearDown() override
    {
        // Each tick uses the fixture's clock, so the ticker stops before the base class tears
        // down.
        ticker.stop();
        CanvasJourney::TearDown();
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value; the path is
    // returned even if the file could not be opened. The file is closed on return, ready to be
    // read.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly)) << path.toStdString();
        out.write(bytes);
        return path;
    }

    // An outline of `count` top items, each with a child and a grandchild,
    // every item with a note and a web link; the first item's text is HTML.
    QString writeOutline(int count)
    {
        QByteArray body;
        // Leaves the element open, so the caller decides whether it takes children or ends at
        // once.
        auto item = [](const QByteArray& name, const QByteArray& text) {
            return "<outline text=\"" + text + "\" _note=\"Note of " + name + "\" url=\"https://example.org/" + name
                 + "\"";
        };
        for (int index = 1; index <= count; ++index) {
            const QByteArray name = "Item" + QByteArray::number(index);
            // The markup is escaped so that the XML parser hands it over as text. Only the text
            // differs: the note and link of this item still use Item1.
            const QByteArray text = index == 1 ? QByteArray("&lt;b&gt;Bold&lt;/b&gt; item") : name;
            // For index 2 this nests Item2b in Item2a in Item2. The grandchild closes itself and
            // the two closing tags end its parents, which makes three items for each step of the
            // count.
            body += item(name, text) + ">" + item(name + "a", name + "a") + ">" + item(name + "b", name + "b")
                  + "/></outline></outline>";
        }
        return writeFile(QStringLiteral("Trip.opml"), "<?xml version=\"1.0\"?><opml version=\"2.0\"><head><title>Trip"
                                                      "</title></head><body>"
                                                          + body + "</body></opml>");
    }

    // Insert › File… with the outline, converted to a mind map in the
    // import question.
    std::shared_ptr<tavlocore::TXCollectionFigure> insertAsMindMap(canvas::IdeaSpaceView* view, const QString& path)
    {
        // The answers must be waiting before the command runs, since the command asks for them.
        queueInsertFileAsMindMap(path);
        if (!choose(QStringLiteral("insertFile:")))
            return nullptr;
        test::AlertResponder::shared().finishSheets();
        settle();
        // Returns the first mind map in the drawing, which is the inserted one as long as the
        // project had none before.
        for (const auto& figure : figures(view))
            if (auto collection = std::dynamic_pointer_cast<tavlocore::TXCollectionFigure>(figure);
                collection && collection->isMindmapCollection())
                return collection;
        return nullptr;
    }

    QTimer ticker;
};

TEST_F(InterchangeJourneyTest, AnOutlineInsertedAsAMindMapKeepsEveryItemsNoteAndLink)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto map = insertAsMindMap(view, writeOutline(3));
    ASSERT_TRUE(map);
    const TXFigureList items = map->childrenOfFigureRecursively(nullptr, true);
    // Three top items with a child and a grandchild each make 9; the outline's title, Trip, is not
    // among them.
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(map->childrenOfFigure(nullptr).front()->activeText().string(), QStringLiteral("Bold item"))
        << "HTML is read as text";
    for (const auto& item : items) {
        const QString text = item->activeText().string();
        // Turns the one text that differs from its name back into Item1, from which its note and
        // link were built.
        const QString name = text == QStringLiteral("Bold item") ? QStringLiteral("Item1") : text;
        EXPECT_EQ(item->note().string(), QStringLiteral("Note of ") + name);
        const auto action = item->figureAction();
        ASSERT_TRUE(action) << name.toStdString();
        EXPECT_EQ(action->type(), int(tavlocore::TXBaseAction::kTypeWeb));
        EXPECT_EQ(action->webURL(), QUrl(QStringLiteral("https://example.org/") + name));
    }
}

TEST_F(InterchangeJourneyTest, ThePDFOfAMindMapGrownPastTheIdeaSpaceHoldsEveryItem)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto map = insertAsMindMap(view, writeOutline(30));
    ASSERT_TRUE(map);
    // Without this the test could pass on a map that fits the idea space and would say nothing
    // about overflow.
    ASSERT_GT(map->bounds().bottom(), 768.0) << "the map reaches below the default idea space";

    // The path has no extension; the file is expected with .pdf appended.
    const QString pdf = folder.filePath(QStringLiteral("Trip"));
    test::AlertResponder::shared().queueChosenPath(pdf);
    ticker.start();
    // The result is kept instead of asserted at once, so the ticker is stopped even when the
    // command is disabled.
    const bool chosen = choose(QStringLiteral("exportDocumentAsPDF:"));
    ticker.stop();
    ASSERT_TRUE(chosen) << "File › Export › PDF… is disabled";
    // Runs of white space and line breaks become single spaces, so an item's text can be found
    // even where the PDF breaks it between words.
    const QString text = textOfPDF(pdf + QStringLiteral(".pdf")).simplified();
    ASSERT_FALSE(text.isEmpty()) << "no PDF written";
    for (const auto& item : map->childrenOfFigureRecursively(nullptr, true)) {
        const QString itemText = item->activeText().string();
        EXPECT_TRUE(text.contains(itemText)) << itemText.toStdString() << " is cut off";
    }
}

TEST_F(InterchangeJourneyTest, CopyingAListGivesItsItemsAsHTMLAndHTMLAlonePastesAsBoldText)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    addList(view, {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")});
    ASSERT_TRUE(choose(QStringLiteral("selectAll:")));
    ASSERT_EQ(view->selectedFigures().size(), 1u);
    ASSERT_TRUE(choose(QStringLiteral("copy:")));
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(copied && copied->hasHtml());
    // Taken as a copy, because the clipboard's data is replaced further down and the pointer must
    // not be used after that.
    const QString html = copied->html();
    // The search leaves out the closing bracket, so list items that carry attributes are counted
    // too.
    EXPECT_EQ(html.count(QStringLiteral("<li")), 3) << html.toStdString();
    for (const char* name : {"Alpha", "Beta", "Gamma"})
        EXPECT_TRUE(html.contains(QLatin1String(name))) << name;

    ASSERT_TRUE(choose(QStringLiteral("selectNone:")));
    auto* browserCopy = new QMimeData;
    browserCopy->setHtml(QStringLiteral("<p><b>Hi</b></p>"));
    // The clipboard takes ownership of the data, so it is not deleted here. It holds HTML and no
    // plain text to fall back on.
    QGuiApplication::clipboard()->setMimeData(browserCopy);
    settle();
    ASSERT_TRUE(choose(QStringLiteral("paste:"))) << "Edit › Paste is disabled for HTML";
    for (const auto& asked : test::AlertResponder::shared().alerts())
        ADD_FAILURE() << "alert: " << asked.request.messageText.toStdString();
    // The selection was cleared before the paste, so what is selected now came from it.
    const TXFigureList pasted = view->selectedFigures();
    ASSERT_EQ(pasted.size(), 1u);
    const tavlocore::TXAttributedString text = pasted.front()->activeText();
    EXPECT_EQ(text.string().trimmed(), QStringLiteral("Hi"));
    ASSERT_FALSE(text.string().isEmpty());
    // Boldness is read at the letter H and not at index 0, since white space may come before it,
    // as the trimmed comparison above allows.
    EXPECT_TRUE(text.attributesAtIndex(text.string().indexOf(QLatin1Char('H'))).isBold());
}

TEST_F(InterchangeJourneyTest, TheInsertPanelsPickAMindMapPackageAsAFile)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const QString package = folder.filePath(QStringLiteral("Plan.mindnode"));
    // The package is a directory, here an empty one, whose name ends in .mindnode.
    ASSERT_TRUE(QDir().mkpath(package));
    for (const char* action : {"insertFile:", "insertMindMapFile:"}) {
        // The panel is cancelled, so nothing is inserted; only the request it was opened with
        // matters.
        test::AlertResponder::shared().queuePanelCancel();
        ASSERT_TRUE(choose(QString::fromLatin1(action))) << action;
        test::AlertResponder::shared().finishSheets();
        settle();
        ASSERT_FALSE(test::AlertResponder::shared().panels().isEmpty());
        // The last recorded panel is the one this pass of the loop opened, so each command is
        // judged by its own request.
        EXPECT_TRUE(platform::panelCanChoosePath(test::AlertResponder::shared().panels().last().request, package))
            << action << " cannot pick the package";
    }
}

} // namespace
} // namespace tavlo::journeys
