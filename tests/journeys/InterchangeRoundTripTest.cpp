// Files that leave through File › Export Figures As and come back through
// Insert: an outline's titles, notes, links and tags survive every outline
// and mind-map format, Markdown reads back as the figure's text, TaskPaper
// writes tags as @tag and a table stays rows in rich text.
#include "CanvasJourneyFixture.h"
#include "ImportAnswers.h"

#include "controls/text/rtf/RtfReader.h"
#include "project/MarkdownPreview.h"
#include "tavlocore/meta/TXBaseAction.h"


namespace tavlo::journeys {
namespace {

// What the user sees of an item: its text, note, link and tags.
QString itemLook(const tavlocore::TXBaseFigure& item)
{
    // An item without a link may have no action at all; its link column is then left empty.
    const auto action = item.figureAction();
    QStringList tags = item.apiTags();
    // Sorted so that a format may return the tags in another order and still compare equal.
    tags.sort();
    // The four values are filled in by a single arg call, so a percent sign followed by a digit in
    // an item's text is not taken for a placeholder.
    return QStringLiteral("%1 | %2 | %3 | %4")
        .arg(item.activeText().string(), item.note().string().trimmed(),
             action ? action->webURL().toString() : QString(), tags.join(QLatin1Char(',')));
}

// Every item below the map's title, depth first, each with its depth.
QStringList mapLooks(const tavlocore::TXCollectionFigure& map)
{
    QStringList looks;
    // A std::function, because the lambda has to call itself by name.
    const std::function<void(const std::shared_ptr<tavlocore::TXBaseFigure>&, int)> walk =
        [&](const std::shared_ptr<tavlocore::TXBaseFigure>& parent, int depth) {
            for (const auto& child : map.childrenOfFigure(parent)) {
                // Two spaces for each level: a top item has none, its child two, as in
                // kOutlineLooks.
                looks << QString(depth * 2, QLatin1Char(' ')) + itemLook(*child);
                walk(child, depth + 1);
            }
        };
    // A null parent stands for the top level, so the walk starts below the title, which roundTrip
    // checks separately.
    walk(nullptr, 0);
    return looks;
}

std::string lines(const QStringList& looks)
{
    // One string with line breaks lets a failed comparison show the two outlines as readable text.
    return looks.join(QLatin1Char('\n')).toStdString();
}

// Two levels and three items cover the cases that could get lost: escaped markup in a text, an
// item with two tags, one without a link and one without a note.
const QByteArray kOutline = "<?xml version=\"1.0\"?><opml version=\"2.0\"><head><title>Trip</title></head><body>"
                            "<outline text=\"&lt;b&gt;Book&lt;/b&gt; flights\" _note=\"Window seat\" "
                            "url=\"https://example.org/flights\" category=\"urgent\">"
                            "<outline text=\"Compare fares\" _note=\"Three sites\" category=\"money,urgent\"/>"
                            "</outline>"
                            "<outline text=\"Pack\" url=\"https://example.org/list\" category=\"home\"/>"
                            "</body></opml>";

// What itemLook gives for kOutline. The markup is gone from the first text, and a missing link or
// note leaves its column empty but keeps the separators.
const QStringList kOutlineLooks = {
    QStringLiteral("Book flights | Window seat | https://example.org/flights | urgent"),
    QStringLiteral("  Compare fares | Three sites |  | money,urgent"),
    QStringLiteral("Pack |  | https://example.org/list | home"),
};

// Gives the tests both directions of the trip: the insert helpers queue an answer, run a command
// and return the collection it left selected, while exportAs saves the current selection. Both
// depend on the selection, so roundTrip clears it between steps.
class InterchangeRoundTripTest : public CanvasJourney {
protected:
    // An existing file of that name is replaced. The file is closed on return, so an insert
    // command can read it straight away.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly)) << path.toStdString();
        out.write(bytes);
        return path;
    }

    static QByteArray contentsOf(const QString& path)
    {
        QFile in(path);
        // A file that cannot be opened reads as empty, so a failed export shows up in the caller's
        // checks on the contents.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    // The collection the last command left selected.
    static std::shared_ptr<tavlocore::TXCollectionFigure> selectedCollection(canvas::IdeaSpaceView* view)
    {
        // Gives null when nothing or more than one figure is selected, and also when the single
        // figure is not a collection.
        const TXFigureList selected = view->selectedFigures();
        return selected.size() == 1 ? std::dynamic_pointer_cast<tavlocore::TXCollectionFigure>(selected.front())
                                    : nullptr;
    }

    // Insert › File… with an outline, made a mind map in the import question.
    std::shared_ptr<tavlocore::TXCollectionFigure> insertOutlineAsMindMap(canvas::IdeaSpaceView* view,
                                                                          const QString& path)
    {
        // The outline needs its answer to the import question queued along with the path, which
        // sets this apart from insertFileWith.
        queueInsertFileAsMindMap(path);
        return insertWith(view, "insertFile:");
    }

    // Insert › Mind Map from File… (or Table from File…) with the file.
    std::shared_ptr<tavlocore::TXCollectionFigure> insertFileWith(canvas::IdeaSpaceView* view, const char* action,
                                                                  const QString& path)
    {
        test::AlertResponder::shared().queueChosenPath(path);
        return insertWith(view, action);
    }

    // Shared last part of both inserts. The caller must have queued the answers already; a command
    // that cannot be chosen gives null.
    std::shared_ptr<tavlocore::TXCollectionFigure> insertWith(canvas::IdeaSpaceView* view, const char* action)
    {
        if (!choose(QString::fromLatin1(action)))
            return nullptr;
        test::AlertResponder::shared().finishSheets();
        settle();
        return selectedCollection(view);
    }

    // The outline inserted as a mind map, exported with the command and
    // inserted again: every item as the outline gave it.
    void roundTrip(canvas::IdeaSpaceView* view, const QString& outline, const char* action, const char* extension)
    {
        // Adds the command to each failure message, as the same checks run for several formats.
        SCOPED_TRACE(action);
        const auto map = insertOutlineAsMindMap(view, outline);
        ASSERT_TRUE(map && map->isMindmapCollection());
        // Checks the import before anything is exported, so a later difference can be put down to
        // the export or to reading it back.
        ASSERT_EQ(lines(mapLooks(*map)), lines(kOutlineLooks)) << "the import itself";

        const QString exported = folder.filePath(QStringLiteral("Exported.") + QLatin1String(extension));
        // Exports the map just inserted, which is still selected. A true result means only that
        // the command could be chosen, hence the check for the file that follows.
        ASSERT_TRUE(exportAs(action, exported)) << "disabled";
        ASSERT_TRUE(QFileInfo::exists(exported)) << "nothing written";

        // With the first map still selected, a second insert that added nothing could pass it off
        // as the result. The comparison of back with map guards against the same mistake.
        ASSERT_TRUE(choose(QStringLiteral("selectNone:")));
        const bool opml = QLatin1String(extension) == QLatin1String("opml");
        // An outline file comes back through Insert File and the import question, the other
        // formats through the mind-map command, which needs only the path.
        const auto back =
            opml ? insertOutlineAsMindMap(view, exported) : insertFileWith(view, "insertMindMapFile:", exported);
        ASSERT_TRUE(back && back != map) << "the export does not read back";
        // mapLooks leaves out the root, so the title from the outline's head is compared here.
        EXPECT_EQ(back->rootFigure()->activeText().string(), QStringLiteral("Trip"));
        EXPECT_EQ(lines(mapLooks(*back)), lines(kOutlineLooks));
        // Leaves nothing selected for the next format. The maps themselves stay in the drawing,
        // which does no harm because results are found by selection and not by counting.
        ASSERT_TRUE(choose(QStringLiteral("selectNone:")));
    }

    // A File › Export Figures As item with the selection, saved at the path.
    bool exportAs(const char* action, const QString& path)
    {
        // Queued first, because the save panel opens while the command runs.
        test::AlertResponder::shared().queueChosenPath(path);
        return choose(QString::fromLatin1(action));
    }
};

TEST_F(InterchangeRoundTripTest, AnImportedOutlineKeepsTitlesNotesLinksAndTagsThroughOPML)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    roundTrip(view, writeFile(QStringLiteral("Trip.opml"), kOutline), "exportCollectionAsOPML:", "opml");
}

TEST_F(InterchangeRoundTripTest, AnImportedOutlineKeepsTitlesNotesLinksAndTagsThroughEachMindMapFile)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const QString outline = writeFile(QStringLiteral("Trip.opml"), kOutline);
    const struct {
        const char* action;
        const char* extension;
    } formats[] = {
        {"exportCollectionAsMMAP:", "mmap"},
        {"exportCollectionAsITMZ:", "itmz"},
        {"exportCollectionAsMindNode:", "mindnode"},
        {"exportCollectionAsiMindMap:", "imx"},
    };
    // All formats share one project and one outline file. A fatal failure in roundTrip ends only
    // that call, so the remaining formats are still tried.
    for (const auto& format : formats)
        roundTrip(view, outline, format.action, format.extension);
}

TEST_F(InterchangeRoundTripTest, MarkdownOfATextThatLooksLikeMarkupReadsBackAsThatText)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    pasteText(QStringLiteral("<repair> *not bold*"));
    ASSERT_EQ(view->selectedFigures().size(), 1u);
    // Makes sure the paste kept the characters literally, so that the Markdown is tested on text
    // which only looks like markup.
    ASSERT_EQ(view->selectedFigures().front()->activeText().string(), QStringLiteral("<repair> *not bold*"));

    const QString path = folder.filePath(QStringLiteral("Repair.md"));
    ASSERT_TRUE(exportAs("exportAsMarkdown:", path));
    const QString markdown = QString::fromUtf8(contentsOf(path));
    const QString html = project::MarkdownPreview::htmlForMarkdown(markdown);
    // Reads the Markdown through the preview's own conversion. The angle brackets must arrive
    // escaped and the asterisks as plain characters; had the export left them bare, they would
    // turn into a tag and emphasis.
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;repair&gt; *not bold*"))) << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("<em>"))) << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("<repair>"))) << html.toStdString();
}

TEST_F(InterchangeRoundTripTest, TaskPaperOfATaggedMapWritesTagsAfterTheText)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    // Only Compare fares has a status, and only Book flights has a child, so the expected lines
    // below differ in form.
    const QByteArray tasks = "<?xml version=\"1.0\"?><opml version=\"2.0\"><head><title>Trip</title></head><body>"
                             "<outline text=\"Book flights\" category=\"urgent\">"
                             "<outline text=\"Compare fares\" _status=\"unchecked\" category=\"money\"/>"
                             "</outline>"
                             "<outline text=\"Pack\" category=\"home\"/>"
                             "</body></opml>";
    ASSERT_TRUE(insertOutlineAsMindMap(view, writeFile(QStringLiteral("Tasks.opml"), tasks)));
    const QString path = folder.filePath(QStringLiteral("Trip.taskpaper"));
    ASSERT_TRUE(exportAs("exportCollectionAsTaskPaper:", path));
    const QStringList lines = QString::fromUtf8(contentsOf(path)).split(QLatin1Char('\n'));
    // Top items are indented by one tab and the child by two. Book flights has a child and is
    // written with a colon after its tag, while the two items without children start with a dash.
    for (const char* line : {"\tBook flights @urgent:", "\t\t- Compare fares @money", "\t- Pack @home"})
        EXPECT_TRUE(lines.contains(QLatin1String(line))) << line << " in:\n" << lines.join('\n').toStdString();
}

TEST_F(InterchangeRoundTripTest, RichTextOfATableReadsBackWithItsRows)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    // The file has a heading line and two data lines, so the table should have three rows.
    const auto table = insertFileWith(view, "insertTableFile:",
                                      writeFile(QStringLiteral("Fares.csv"), "Site,Fare\nNorth,120\nSouth,95\n"));
    ASSERT_TRUE(table && table->isTableCollection());

    const QString path = folder.filePath(QStringLiteral("Fares.rtf"));
    ASSERT_TRUE(exportAs("exportAsRTF:", path));
    const QByteArray rtf = contentsOf(path);
    // In RTF this control word begins the definition of a table row, so three of them mean that
    // the heading, North and South each stayed a row.
    EXPECT_EQ(rtf.count("\\trowd"), 3) << rtf.toStdString();
    const controls::RichTextReadResult read = controls::RtfReader::read(rtf);
    ASSERT_TRUE(read.ok) << read.problems.join(QLatin1Char('\n')).toStdString();
    const QString text = read.document.text.string();
    // The reader's text separates the cells of a row with a tab, so finding both values joined by
    // one shows that they are still in the same row.
    for (const char* row : {"Site\tFare", "North\t120", "South\t95"})
        EXPECT_TRUE(text.contains(QLatin1String(row))) << row << " in " << text.toStdString();
}

} // namespace
} // namespace tavlo::journeys
