/*
 * Reads OPML into outlines, writes them out and reads them again, and checks that nothing is lost
 * on the way. The shape helpers turn an outline into one line of text, so nesting and item texts
 * are compared in a single check, while notes, tags and check boxes need checks of their own. The
 * last test covers reading alone, with an overlong note given to both the OPML and the Markdown
 * reader.
 */
#include "support/RegressionInputs.h"

#include "tavlocore/export/TXOutlineTextWriter.h"
#include "tavlocore/parsing/TXInlineMeta.h"
#include "tavlocore/parsing/TXOPMLReader.h"
#include "tavlocore/parsing/TXOutlineTextReader.h"
#include "tavlocore/parsing/TXParseLimits.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tavlocore;

namespace {

// Passed to both readers, so their results are compared under the same options.
constexpr quint32 kKeepMeta = kTXTextImportIgnoreInlineTags | kTXTextImportIgnoreInlineResources;

// The outline's items as "text(children…)", the title first when there is one.
QString shape(const std::vector<TXOutlineItem>& items)
{
    // An untitled item holding "a", followed by "b", gives ""("a") "b". Children are handled by
    // the same function, and an empty list gives an empty string.
    QStringList parts;
    for (const TXOutlineItem& item : items)
        parts.append(QLatin1Char('"') + item.text.string() + QLatin1Char('"')
                     + (item.children.empty() ? QString() : QLatin1Char('(') + shape(item.children) + QLatin1Char(')')));
    return parts.join(QLatin1Char(' '));
}

QString shape(const TXOutline& outline)
{
    const QString items = shape(outline.items);
    // The two-argument arg() fills both places in one pass, so a "%2" inside a title stays plain
    // text.
    return outline.hasTitle ? QStringLiteral("title \"%1\": %2").arg(outline.title.text.string(), items) : items;
}

TXOutline readOPML(const QString& text)
{
    TXOutline outline;
    QString error;
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // After a failure the caller still gets whatever was read.
    EXPECT_TRUE(readOPMLText(text, kKeepMeta, outline, &error)) << error.toStdString();
    return outline;
}

} // namespace

TEST(OPMLRoundTrip, ASavedInputWithAnItemWithoutTextWritesWhatReadsBack)
{
    const QByteArray input = tavlo::test::regressionInput("CollectionParser-opml-empty-item.opml");
    ASSERT_FALSE(input.isEmpty());
    // The first byte chose the reader.
    const TXOutline read = readOPML(QString::fromUtf8(input.mid(1)));
    EXPECT_EQ(shape(read), QStringLiteral("\"\"(\"a\") \"b\""));
    const QString written = opmlTextForOutline(read, true);
    const TXOutline again = readOPML(written);
    EXPECT_EQ(shape(again), shape(read));
    // The second writing must equal the first to the letter, which also catches differences that
    // shape leaves out.
    EXPECT_EQ(opmlTextForOutline(again, true), written);
}

TEST(OPMLRoundTrip, AnOnlyTopItemKeepsWhatTheHeadsTitleCannotHold)
{
    // Each body has one top item above "a", and the expected shape shows that item becoming the
    // title although the head is empty.
    const struct {
        const char* name;
        const char* body;
        const char* shape;
    } cases[] = {
        {"no text", R"(<outline text=""><outline text="a"/></outline>)", R"(title "": "a")"},
        {"a note", R"(<outline text="T" _note="Why"><outline text="a"/></outline>)", R"(title "T": "a")"},
        {"tags", R"(<outline text="T" category="red"><outline text="a"/></outline>)", R"(title "T": "a")"},
        {"a check box", R"(<outline text="T" _status="checked"><outline text="a"/></outline>)", R"(title "T": "a")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TXOutline read = readOPML(QStringLiteral("<opml version=\"2.0\"><head/><body>%1</body></opml>")
                                            .arg(QString::fromUtf8(c.body)));
        EXPECT_EQ(shape(read), QString::fromUtf8(c.shape));
        const TXOutline again = readOPML(opmlTextForOutline(read, true));
        EXPECT_EQ(shape(again), shape(read));
        // The shape holds only texts, so a note, tag or check mark lost in writing would show up
        // only here.
        EXPECT_EQ(again.title.note, read.title.note);
        EXPECT_EQ(again.title.tagNames, read.title.tagNames);
        EXPECT_EQ(again.title.checkable, read.title.checkable);
        EXPECT_EQ(again.title.checked, read.title.checked);
    }
}

TEST(OPMLRoundTrip, TextsThatLookLikeHTMLReadBackAsWritten)
{
    TXOutline outline;
    // "R&amp;D" is meant letter for letter and must not come back as "R&D"; the double space must
    // survive too. With four top items and no title, a reader that made one of them the title
    // would change the shape.
    for (const char* text : {"Use <b> for bold", "R&amp;D", "<i>two  spaces</i>", "a < b & c > d"}) {
        TXOutlineItem item;
        item.text = TXAttributedString(QString::fromUtf8(text));
        outline.items.push_back(item);
    }
    const TXOutline back = readOPML(opmlTextForOutline(outline, true));
    EXPECT_EQ(shape(back), shape(outline));
}

TEST(OPMLRoundTrip, ANotePastTheItemLimitIsCutWithItsMark)
{
    // Ten characters over the limit, so the note has to be cut.
    const QString longNote = QString(kTXParseMaxItemCharacters + 10, QLatin1Char('n'));
    const std::function<QString()> notesOf[] = {
        [&] {
            const TXOutline outline = readOPML(
                QStringLiteral("<opml><body><outline text=\"a\" _note=\"%1\"/><outline text=\"b\"/></body></opml>")
                    .arg(longNote));
            // An empty note fails the checks below, where front() on an empty list would be
            // undefined.
            return outline.items.empty() ? QString() : outline.items.front().note;
        },
        [&] {
            // A paragraph under an item, and one more past the cut.
            TXOutlineTextReadResult result;
            QString error;
            EXPECT_TRUE(readOutlineText(TXAttributedString(QStringLiteral("- a\n%1\nmore\n- b\n").arg(longNote)),
                                        kTXOutlineTextFormatMarkdown, kKeepMeta, result, &error))
                << error.toStdString();
            return result.outline.items.empty() ? QString() : result.outline.items.front().note;
        },
    };
    for (const auto& noteOf : notesOf) {
        const QString note = noteOf();
        EXPECT_EQ(note.size(), kTXParseMaxItemCharacters);
        EXPECT_TRUE(note.startsWith(QStringLiteral("nnnn")));
        // The mark is four characters long and counts towards the limit, which leaves the limit
        // minus four for the note's own text.
        EXPECT_TRUE(note.endsWith(QStringLiteral(" [\u2026]"))) << note.right(8).toStdString();
    }
}
