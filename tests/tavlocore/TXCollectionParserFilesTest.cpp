/*
 * Feeds mind map and outline files to the collection parser and compares the resulting trees,
 * notes, tags and links with what was written. The sample documents describe one and the same trip
 * in different formats, so a single expected description serves them all. Archives and folders are
 * written into the fixture's folder first and then parsed by path; two tests skip the parser and
 * read archive bytes straight into an outline. The last test gives the parser input that it must
 * refuse, and checks that nothing of an earlier result survives.
 */
#include "CollectionParserTestSupport.h"

#include "support/FolderFixture.h"

#include "tavlocore/parsing/TXMindMapFileReader.h"
#include "tavlocore/parsing/TXParseLimits.h"
#include "platform/ZipInMemory.h"

#include "platform/PropertyList.h"

#include <gtest/gtest.h>

using namespace tavlocore;

namespace {

class TXCollectionParserFiles : public tavlo::test::FolderFixture {
protected:
    // Packs the entries in memory, writes the archive to the fixture's folder and returns its path
    // for the parser. A failed packing is reported with EXPECT, since ASSERT cannot be used in a
    // function that returns a value.
    QString zipFile(const QString& name, const QList<std::pair<QString, QByteArray>>& entries)
    {
        const QString file = path(name);
        QString error;
        const QByteArray data = platform::zipDataWithEntries(entries, &error);
        EXPECT_FALSE(data.isEmpty()) << error.toStdString();
        write(file, data);
        return file;
    }
};

// A topic's own text comes after its subtopics here, so a reader meets "Flights" and "Hotel"
// before "Book" and must tie each text to the topic that encloses it. A task at 100 percent counts
// as checked and one at 50 as unchecked. The floating topic "Loose" is not part of the expected
// tree.
const QByteArray kMindManagerDocument = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<ap:Map xmlns:ap="http://schemas.mindjet.com/MindManager/Application/2003" xmlns:cor="http://schemas.mindjet.com/MindManager/Core/2003">
  <cor:Custom Uri="x"/>
  <ap:OneTopic>
    <ap:Topic OId="1">
      <ap:SubTopics>
        <ap:Topic>
          <ap:SubTopics>
            <ap:Topic><ap:Text PlainText="Flights"/><ap:Task TaskPercentage="100"/></ap:Topic>
            <ap:Topic><ap:Text PlainText="Hotel"/><ap:Task TaskPercentage="50"/></ap:Topic>
          </ap:SubTopics>
          <ap:Text PlainText="Book"/>
          <ap:NotesGroup><ap:NotesXhtmlData PreviewPlainText="Before May"/></ap:NotesGroup>
        </ap:Topic>
        <ap:Topic><ap:Text PlainText="Pack #luggage"/></ap:Topic>
      </ap:SubTopics>
      <ap:Text PlainText="Trip"/>
    </ap:Topic>
  </ap:OneTopic>
  <ap:FloatingTopics><ap:Topic><ap:Text PlainText="Loose"/></ap:Topic></ap:FloatingTopics>
</ap:Map>)";

// Progress 100 gives a checked item and 50 an unchecked one. The relationship between B and E
// leaves no trace in the expected tree.
const QByteArray kiThoughtsDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<iThoughts version="5.0" author="someone">
  <topics>
    <topic uuid="A" text="Trip">
      <topic uuid="B" text="Book" note="Before May">
        <topic uuid="C" text="Flights" task-progress="100"/>
        <topic uuid="D" text="Hotel" task-progress="50"/>
      </topic>
      <topic uuid="E" text="Pack #luggage"/>
    </topic>
  </topics>
  <relationships><relationship end1-uuid="B" end2-uuid="E"/></relationships>
</iThoughts>)";

// Completion is a plain true or false here, and branches nest directly under one another without a
// wrapping list.
const QByteArray kiMindMapDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<iMindMap version="1.0">
  <Branch text="Trip">
    <Branch text="Book" note="Before May">
      <Branch text="Flights" checked="true"/>
      <Branch text="Hotel" checked="false"/>
    </Branch>
    <Branch text="Pack #luggage"/>
  </Branch>
</iMindMap>)";

// Starts from a copy of extra, which carries a task or a note, and then sets the title and
// subnodes. Because insert replaces an existing key, extra cannot override those two.
QVariantMap mindNode(const QString& title, const QVariantList& subnodes = {}, const QVariantMap& extra = {})
{
    QVariantMap node = extra;
    node.insert(QStringLiteral("title"), QVariantMap{{QStringLiteral("text"), title}});
    node.insert(QStringLiteral("subnodes"), subnodes);
    return node;
}

// Builds the same trip as nested maps and serializes it as a property list. State 1 stands for the
// checked item and 0 for the unchecked one.
QByteArray mindNodeContents()
{
    const QVariantMap task1{{QStringLiteral("task"), QVariantMap{{QStringLiteral("state"), 1}}}};
    const QVariantMap task0{{QStringLiteral("task"), QVariantMap{{QStringLiteral("state"), 0}}}};
    const QVariantMap note{{QStringLiteral("note"), QVariantMap{{QStringLiteral("text"), QStringLiteral("Before May")}}}};
    const QVariantMap map{{QStringLiteral("mindMap"),
                           QVariantMap{{QStringLiteral("mainNodes"),
                                        QVariantList{mindNode(QStringLiteral("Trip"),
                                                              {mindNode(QStringLiteral("Book"),
                                                                        {mindNode(QStringLiteral("Flights"), {}, task1),
                                                                         mindNode(QStringLiteral("Hotel"), {}, task0)},
                                                                        note),
                                                               mindNode(QStringLiteral("Pack #luggage"))})}}}}};
    return platform::dataFromPropertyList(map);
}

// The title comes first, with its children in braces and a box before items that have a checked
// state. "Pack" appears without "#luggage", because the parser takes the hashtag out of the text
// and turns it into a tag.
const QString kTrip = QStringLiteral("Trip{Book{☑Flights,☐Hotel},Pack}");

} // namespace

TEST_F(TXCollectionParserFiles, MindMapFilesGiveTheirTrees)
{
    struct Case {
        const char* name;
        QString file;
        std::function<bool(TXCollectionParser&, const QString&)> parse;
    };
    // This format comes both as a plain folder and as an archive. In the folder, contents.xml lies
    // directly inside; in the zipped case below, it lies under a folder name within the archive,
    // and both have to be found.
    QDir().mkpath(path("Package.mindnode"));
    write(path("Package.mindnode/contents.xml"), mindNodeContents());
    // Each row carries its own parse call, so one loop can check all the formats. The extra
    // thumbnail entry in the first archive must not disturb the reading.
    const Case cases[] = {
        {"MindManager", zipFile("Trip.mmap", {{"Document.xml", kMindManagerDocument}, {"bin/thumb.png", "png"}}),
         [](TXCollectionParser& p, const QString& f) { return p.parseMindManagerFile(f); }},
        {"iThoughts", zipFile("Trip.itmz", {{"mapdata.xml", kiThoughtsDocument}}),
         [](TXCollectionParser& p, const QString& f) { return p.parseiThoughtsFile(f); }},
        {"iMindMap", zipFile("Trip.imx", {{"mapdata.xml", kiMindMapDocument}}),
         [](TXCollectionParser& p, const QString& f) { return p.parseiMindMapFile(f); }},
        {"MindNode package", path("Package.mindnode"),
         [](TXCollectionParser& p, const QString& f) { return p.parseMindNodeFile(f); }},
        {"MindNode zipped", zipFile("Zipped.mindnode", {{"Trip.mindnode/contents.xml", mindNodeContents()}}),
         [](TXCollectionParser& p, const QString& f) { return p.parseMindNodeFile(f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The parser is given a pointer to the resolver, so names is declared first and is
        // destroyed after the parser.
        MemoryMetaNames names;
        TXCollectionParser parser(nullptr);
        parser.setInlineMetaResolver(&names);
        ASSERT_TRUE(c.parse(parser, c.file)) << parser.errorString().toStdString();
        EXPECT_EQ(describeTree(parser), kTrip);
        // The children of the hierarchy are the items under the title: Book at 0 and Pack at 1.
        // Trip itself is not among them.
        const auto& book = parser.figureHierarchy()->children.at(0)->figure;
        EXPECT_EQ(parser.noteForFigureUUID(book->uuid()), QStringLiteral("Before May"));
        const auto& pack = parser.figureHierarchy()->children.at(1)->figure;
        // Figures keep tag UUIDs rather than names, so the expected value is the UUID that the
        // resolver holds for "luggage".
        EXPECT_EQ(pack->tagUUIDs(), QSet<QString>{names.tags.value(QStringLiteral("luggage"))});
    }
}

// Notes as other programs write them: the XHTML alone, or beside a preview
// that is older than it; links other than web addresses are not kept.
TEST_F(TXCollectionParserFiles, MindManagerNotesComeFromTheirXHTML)
{
    struct Case {
        const char* name;
        // XML placed inside the "Leaf" topic, right after its text.
        QByteArray topic;
        QString note;
        QString link;
    };
    // In the first case the line break and indentation before "first" shrink to one space, each
    // paragraph starts a new line, the empty paragraph leaves an empty line, and a br breaks the
    // line. The link loses its surrounding spaces. In the second, the XHTML wins over the preview;
    // its literal needs the longer delimiter because alert(1) followed by a quote would end a
    // plain raw string. In the third, a carriage return with a line feed becomes a single line
    // feed.
    const Case cases[] = {
        {"XHTML alone",
         R"(<ap:NotesGroup><ap:NotesXhtmlData><xhtml:html xmlns:xhtml="http://www.w3.org/1999/xhtml">
              <xhtml:p>Call <xhtml:span style="font-weight:bold">Anna</xhtml:span>
                 first</xhtml:p>
              <xhtml:div><xhtml:p>then Ben</xhtml:p></xhtml:div>
              <xhtml:p/>
              <xhtml:p>line<xhtml:br/>break</xhtml:p>
            </xhtml:html></ap:NotesXhtmlData></ap:NotesGroup>
            <ap:Hyperlink Url=" https://example.com/anna "/>)",
         QStringLiteral("Call Anna first\nthen Ben\n\nline\nbreak"), QStringLiteral("https://example.com/anna")},
        {"XHTML over its preview",
         R"x(<ap:NotesGroup><ap:NotesXhtmlData PreviewPlainText="stale"><xhtml:html xmlns:xhtml="http://www.w3.org/1999/xhtml">
              <xhtml:p>fresh</xhtml:p></xhtml:html></ap:NotesXhtmlData></ap:NotesGroup>
            <ap:Hyperlink Url="javascript:alert(1)"/>)x",
         QStringLiteral("fresh"), QString()},
        {"preview alone",
         R"(<ap:NotesGroup><ap:NotesXhtmlData PreviewPlainText="one&#13;&#10;two"/></ap:NotesGroup>
            <ap:Hyperlink Url="file:///etc/passwd"/>)",
         QStringLiteral("one\ntwo"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The root element declares the ap prefix, so the fragment may use it undeclared. The
        // xhtml prefix is not declared here, which is why the fragments that need it bring their
        // own declaration.
        const QByteArray document = R"(<ap:Map xmlns:ap="http://schemas.mindjet.com/MindManager/Application/2003"><ap:OneTopic><ap:Topic>
            <ap:SubTopics><ap:Topic><ap:Text PlainText="Leaf"/>)" + c.topic + R"(</ap:Topic></ap:SubTopics>
            <ap:Text PlainText="Centre"/></ap:Topic></ap:OneTopic></ap:Map>)";
        QString error;
        TXOutline outline;
        ASSERT_TRUE(readMindMapData(TXMindMapFileKind::MindManager,
                                    platform::zipDataWithEntries({{QStringLiteral("Document.xml"), document}}, &error), 0,
                                    outline, &error))
            << error.toStdString();
        // The central topic is not counted among the items, so "Leaf" is the sole entry. This has
        // to be an ASSERT, because the lines below index into the list.
        ASSERT_EQ(outline.items.size(), 1u);
        EXPECT_EQ(outline.items[0].text.string(), QStringLiteral("Leaf"));
        EXPECT_EQ(outline.items[0].note, c.note);
        EXPECT_EQ(outline.items[0].link, c.link);
    }
}

// Tags as a comma-separated attribute are trimmed and each taken once.
TEST_F(TXCollectionParserFiles, NestedTopicTagsAreTrimmedAndTakenOnce)
{
    // The attribute splits at its commas into "urgent", "home", an empty piece and "urgent" again.
    // Trimming makes the first and last equal, the empty piece is dropped, and the order of first
    // appearance is kept.
    const QByteArray document = R"(<iThoughts><topics><topic text="Centre">
        <topic text="Leaf" tags=" urgent ,home,,urgent " link="mailto:someone@example.com"/></topic></topics></iThoughts>)";
    QString error;
    TXOutline outline;
    ASSERT_TRUE(readMindMapData(TXMindMapFileKind::iThoughts,
                                platform::zipDataWithEntries({{QStringLiteral("mapdata.xml"), document}}, &error), 0, outline,
                                &error))
        << error.toStdString();
    ASSERT_EQ(outline.items.size(), 1u);
    EXPECT_EQ(outline.items[0].tagNames, (QStringList{QStringLiteral("urgent"), QStringLiteral("home")}));
    // The mailto address is not a web address, so no link is kept.
    EXPECT_TRUE(outline.items[0].link.isEmpty());
}

TEST_F(TXCollectionParserFiles, OPMLFilesAndText)
{
    // The title comes from the head. "Book" is named by its text attribute and "Pack" by a title
    // attribute alone, and both must be accepted as an item's name.
    const QByteArray opml = R"(<?xml version="1.0" encoding="UTF-8"?>
<opml version="2.0">
  <head><title>Trip</title><dateCreated>Mon, 01 Jan 2024</dateCreated></head>
  <body>
    <outline text="Book" _note="Before May">
      <outline text="Flights" _status="checked"/>
      <outline text="Hotel" _status="unchecked"/>
    </outline>
    <outline title="Pack"/>
  </body>
</opml>)";
    write(path("Trip.opml"), opml);
    TXCollectionParser parser(nullptr);
    ASSERT_TRUE(parser.parseOPMLFile(path("Trip.opml"))) << parser.errorString().toStdString();
    EXPECT_EQ(describeTree(parser), kTrip);
    // Parses again with the same parser, so the earlier tree must be replaced and not added to.
    // Without a title in the head and with two top outlines, neither can serve as the title, and
    // the description starts with ∅.
    ASSERT_TRUE(parser.parseOPMLText(QString::fromUtf8(opml).replace(QStringLiteral("<title>Trip</title>"), QString())));
    EXPECT_EQ(describeTree(parser), QStringLiteral("∅{Book{☑Flights,☐Hotel},Pack}"));
    ASSERT_TRUE(parser.parseOPMLText(QStringLiteral("<opml><body><outline text='Only'><outline text='a'/></outline></body></opml>")));
    EXPECT_EQ(describeTree(parser), QStringLiteral("Only{a}")) << "a single top outline is the title";
}

TEST_F(TXCollectionParserFiles, DamagedAndHostileFilesFailAndKeepNothing)
{
    // Ten megabytes of one byte inflate from a few kilobytes: far past the ratio.
    const QString bomb = zipFile("Bomb.itmz", {{"mapdata.xml", QByteArray(10 << 20, ' ')}});
    // The entity points at a file outside the document. The parse must fail as a whole, rather
    // than go on with the entity left empty or filled in.
    const QString dtd = zipFile("Dtd.itmz", {{"mapdata.xml", "<?xml version='1.0'?><!DOCTYPE x [<!ENTITY e SYSTEM 'file:///etc/passwd'>]>"
                                                             "<iThoughts><topics><topic text='&e;'/></topics></iThoughts>"}});
    // The document itself is good, but it is stored under a name that the reader does not look
    // for.
    const QString noEntry = zipFile("Other.mmap", {{"Other.xml", kMindManagerDocument}});
    // The reverse case: the entry has the expected name and holds well-formed XML, but its root
    // element belongs to another format.
    const QString wrongDocument = zipFile("Wrong.mmap", {{"Document.xml", kiThoughtsDocument}});
    const QString broken = zipFile("Broken.imx", {{"mapdata.xml", "<iMindMap><Branch text='a'>"}});
    write(path("NotZip.itmz"), "this is not a zip archive");
    // A zip archive keeps its directory at the end, so the first 40 bytes alone cannot be opened
    // as one.
    write(path("Truncated.mmap"), QFile(noEntry).open(QIODevice::ReadOnly) ? read(noEntry).left(40) : QByteArray());
    write(path("Bad.mindnode/contents.xml"), "<plist><dict><key>mindMap</key>");
    // Built in a lambda that is called at once, so the working buffer stays local. Both loops run
    // to and including kTXParseMaxDepth, which nests kTXParseMaxDepth + 1 branches. They are all
    // closed properly, so depth is the sole reason to refuse the file.
    const QString deep = [&] {
        QByteArray xml = "<iMindMap>";
        for (int i = 0; i <= kTXParseMaxDepth; ++i)
            xml += "<Branch text='x'>";
        for (int i = 0; i <= kTXParseMaxDepth; ++i)
            xml += "</Branch>";
        return zipFile("Deep.imx", {{"mapdata.xml", xml + "</iMindMap>"}});
    }();

    struct Case {
        const char* name;
        std::function<bool(TXCollectionParser&)> parse;
    };
    // The cases fail at different stages: opening the file, reading the archive, finding the
    // entry, parsing the XML and recognizing the document. The last one passes a folder where a
    // file is expected, reusing the folder written for the damaged property list.
    const Case cases[] = {
        {"zip bomb", [&](TXCollectionParser& p) { return p.parseiThoughtsFile(bomb); }},
        {"document type with an external entity", [&](TXCollectionParser& p) { return p.parseiThoughtsFile(dtd); }},
        {"missing entry", [&](TXCollectionParser& p) { return p.parseMindManagerFile(noEntry); }},
        {"another kind's document", [&](TXCollectionParser& p) { return p.parseMindManagerFile(wrongDocument); }},
        {"broken XML", [&](TXCollectionParser& p) { return p.parseiMindMapFile(broken); }},
        {"too deep", [&](TXCollectionParser& p) { return p.parseiMindMapFile(deep); }},
        {"not a zip", [&](TXCollectionParser& p) { return p.parseiThoughtsFile(path("NotZip.itmz")); }},
        {"truncated zip", [&](TXCollectionParser& p) { return p.parseMindManagerFile(path("Truncated.mmap")); }},
        {"damaged property list", [&](TXCollectionParser& p) { return p.parseMindNodeFile(path("Bad.mindnode")); }},
        {"missing file", [&](TXCollectionParser& p) { return p.parseMindManagerFile(path("Nowhere.mmap")); }},
        {"a folder", [&](TXCollectionParser& p) { return p.parseOPMLFile(path("Bad.mindnode")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TXCollectionParser parser(nullptr);
        // Fills the parser with a good result first, an item "earlier" with "result" under it.
        // Without this, the checks for emptiness below would pass even if a failed parse left old
        // figures behind.
        ASSERT_TRUE(parser.parseCRTabDelimitedHierarchicalText(QStringLiteral("earlier\n\tresult")));
        EXPECT_FALSE(c.parse(parser));
        // A failure must leave a message as well as return false. The hierarchy is still
        // dereferenced below, so it has to remain a valid, empty root and not become null.
        EXPECT_FALSE(parser.errorString().isEmpty());
        EXPECT_TRUE(parser.figures().empty());
        EXPECT_TRUE(parser.figureHierarchy()->children.empty());
    }
}
