/*
 * Exports figures as Markdown, renders the result with the application's own preview and checks
 * the HTML. Text that a user typed must come back as the same characters, while structure that the
 * exporter adds itself, such as lists, must come back as markup. The checks look at the HTML and
 * not at the Markdown between, so the way of escaping may change as long as both sides agree.
 */
#include "tavlocore/CollectionTestSupport.h"

#include "project/MarkdownPreview.h"

#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/export/TXCollectionExport.h"
#include "tavlocore/export/TXTextExportInfo.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <gtest/gtest.h>

using namespace tavlocore;

namespace {

std::shared_ptr<TXTextFigure> textFigure(const QString& text)
{
    auto figure = TXTextFigure::create();
    figure->setActiveText(TXAttributedString(text));
    figure->setBounds(QRectF(0, 0, 120, 20));
    return figure;
}

// The exporter appends to an attributed string; only its plain characters matter here, since they
// are the Markdown that gets rendered.
QString markdownOf(const DrawingFixture& fixture, const TXFigureList& figures)
{
    TXAttributedString buffer;
    fixture.drawing->attributedStringWithExportInfoForSelectedFiguresIntoBuffer(
        TXTextExportInfo::exportAsPlainTextWithFormat(kTXTextExportFormatMarkdown), figures, buffer);
    return buffer.string();
}

QString htmlOf(const QString& markdown)
{
    return project::MarkdownPreview::htmlForMarkdown(markdown);
}

} // namespace

TEST(MarkdownExportReadBack, PlainTextReadsBackAsWrittenNotAsMarkup)
{
    struct Case {
        QString text;
        QString html; // what the reader must show
        QStringList absent;
    };
    // The html column holds the text after HTML escaping, so "<repair>" is expected as
    // "&lt;repair&gt;" while the asterisks stay literal. Each row also names the tags that would
    // appear if its text were taken as markup. The last row includes a lone backslash, which must
    // survive too.
    const Case cases[] = {
        {QStringLiteral("<repair> *not bold*"), QStringLiteral("&lt;repair&gt; *not bold*"), {"<em>", "<repair>"}},
        {QStringLiteral("# not a heading"), QStringLiteral("# not a heading"), {"<h1>"}},
        {QStringLiteral("- not a list"), QStringLiteral("- not a list"), {"<ul>"}},
        {QStringLiteral("1. not numbered"), QStringLiteral("1. not numbered"), {"<ol>"}},
        {QStringLiteral("> not quoted"), QStringLiteral("&gt; not quoted"), {"<blockquote>"}},
        {QStringLiteral("[a](b) `c` _d_ \\e"), QStringLiteral("[a](b) `c` _d_ \\e"), {"<a ", "<code>", "<em>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // A fresh drawing per row keeps the text of one case out of the export of the next.
        DrawingFixture fixture;
        const auto figure = fixture.add(textFigure(c.text));
        const QString html = htmlOf(markdownOf(fixture, {figure}));
        EXPECT_TRUE(html.contains(c.html)) << html.toStdString();
        for (const QString& absent : c.absent)
            EXPECT_FALSE(html.contains(absent)) << html.toStdString();
    }
}

TEST(MarkdownExportReadBack, ListItemsAndNotesAreEscapedButTheListStaysAList)
{
    collectiontest::CollectionFixture<TXListLayout> fixture;
    auto first = textFigure(QStringLiteral("*starred*"));
    fixture.context->quietly([&] { first->setNote(TXAttributedString(QStringLiteral("<b>note</b>"))); });
    fixture.addItems({first, textFigure(QStringLiteral("# plain"))});
    TXTextExportInfo info = TXTextExportInfo::exportAsPlainTextWithFormatOptions(kTXTextExportFormatMarkdown, 16);
    TXAttributedString buffer;
    fixture.drawing->attributedStringWithExportInfoForSelectedFiguresIntoBuffer(info, {fixture.collection}, buffer);
    const QString html = htmlOf(buffer.string());
    // Two items must give two list entries: escaping applies to the text of the items and not to
    // the markers that the exporter writes. "# plain" would otherwise become a heading inside its
    // entry.
    EXPECT_EQ(html.count(QStringLiteral("<li>")), 2) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("*starred*"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("# plain"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;note&lt;/b&gt;"))) << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("<em>")) || html.contains(QStringLiteral("<h1>"))) << html.toStdString();
}

// Markdown joins neighbouring lists of the same kind unless something stands between them. Merged
// lists would still give 2 + 2 = 4 entries but just one "<ul>", so it is the count of lists that
// detects the merge.
TEST(MarkdownExportReadBack, TwoListsOneAfterTheOtherStayTwoLists)
{
    DrawingFixture fixture;
    TXFigureList lists;
    for (const QString& name : {QStringLiteral("a"), QStringLiteral("b")}) {
        auto collection = fixture.add(TXCollectionFigure::create(QString(), TXListLayout::collectionLayout()));
        fixture.context->quietly([&] {
            collection->addChildFigure(textFigure(name + QStringLiteral("1")), nullptr);
            collection->addChildFigure(textFigure(name + QStringLiteral("2")), nullptr);
        });
        lists.push_back(collection);
    }
    const QString html = htmlOf(markdownOf(fixture, lists));
    EXPECT_EQ(html.count(QStringLiteral("<ul>")), 2) << html.toStdString();
    EXPECT_EQ(html.count(QStringLiteral("<li>")), 4) << html.toStdString();
}
