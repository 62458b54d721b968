// The inline variables offered to the user, and the text each one types.
#include "galleries/InlineVariableCatalogue.h"

#include "tavlocore/meta/TXCustomVariable.h"
#include "tavlocore/meta/TXInlineVariables.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

using namespace galleries;
using namespace tavlocore;

namespace {

// Checks the catalogue of inline variables at three levels: the groups and their variables, the
// formats each kind offers, and the flat list of entries made by combining the two. An entry's
// token is the variable's token, followed by a format suffix when its kind has formats.
// inlineVariableText then puts delimiters around that token to give the text that is typed, while
// custom variables go through customVariableText with delimiters of their own. No application is
// launched; the tests compare what the catalogue functions return.
int countOfKind(InlineVariableKind kind)
{
    int count = 0;
    // Walks the grouped catalogue and not the flat entries, so a date counts once here although it
    // yields four entries.
    for (const InlineVariableGroup& group : inlineVariableCatalogue())
        for (const InlineVariable& variable : group.variables)
            count += variable.kind == kind ? 1 : 0;
    return count;
}

} // namespace

TEST(InlineVariableCatalogueTest, SixGroupsHold74EntriesInTheirOrder)
{
    QStringList headings;
    for (const InlineVariableGroup& group : inlineVariableCatalogue())
        headings.append(QString::fromLatin1(group.heading));
    // Lists compare in order, so moving a group fails as surely as renaming one.
    EXPECT_EQ(headings, QStringList({"Project Related", "Organizer Related", "Idea Space Related", "Figure Related",
                                     "Asset Related", "Container Figure Related"}));
    EXPECT_EQ(countOfKind(InlineVariableKind::Plain), 20);
    EXPECT_EQ(countOfKind(InlineVariableKind::Date), 9);
    EXPECT_EQ(countOfKind(InlineVariableKind::Time), 9);

    const QList<InlineVariableEntry> entries = inlineVariableEntries();
    // Follows from the counts above: 20 plain variables give one entry each, 9 dates give four and
    // 9 times give two, so 20 + 36 + 18 = 74. It is an ASSERT because the indexed reads below need
    // the entries to be there. Adding a variable means changing both its kind's count and this
    // total.
    ASSERT_EQ(entries.size(), 74);
    QSet<QString> tokens;
    for (const InlineVariableEntry& entry : entries)
        tokens.insert(entry.token);
    // The set drops duplicates, so two entries with one token would make it smaller than 74.
    EXPECT_EQ(tokens.size(), 74) << "every entry types its own token";

    // The first group in full, then the ends of the others.
    const QStringList projectTokens = {
        kInlineVariableProjectTitle,
        kInlineVariableProjectFilePath,
        kInlineVariableProjectURL,
        kInlineVariableProjectDateCreated + kInlineVariableSuffixShort,
        kInlineVariableProjectDateCreated + kInlineVariableSuffixMedium,
        kInlineVariableProjectDateCreated + kInlineVariableSuffixLong,
        kInlineVariableProjectDateCreated + kInlineVariableSuffixFull,
        kInlineVariableProjectTimeCreated + kInlineVariableSuffixShort,
        kInlineVariableProjectTimeCreated + kInlineVariableSuffixMedium,
        kInlineVariableProjectDateSaved + kInlineVariableSuffixShort,
        kInlineVariableProjectDateSaved + kInlineVariableSuffixMedium,
        kInlineVariableProjectDateSaved + kInlineVariableSuffixLong,
        kInlineVariableProjectDateSaved + kInlineVariableSuffixFull,
        kInlineVariableProjectTimeSaved + kInlineVariableSuffixShort,
        kInlineVariableProjectTimeSaved + kInlineVariableSuffixMedium,
    };
    QStringList first;
    // Takes as many entries as the expected list holds: 3 plain ones, then 4 + 2 for creation and
    // 4 + 2 for saving, 15 in all.
    for (const InlineVariableEntry& entry : entries.mid(0, projectTokens.size()))
        first.append(entry.token);
    EXPECT_EQ(first, projectTokens);
    // Index 15 is the first entry after those 15, so it also proves that the first group holds
    // nothing more.
    EXPECT_EQ(entries.at(15).token, kInlineVariableSectionTitle);
    // The string_view makes this a comparison of characters; two plain C strings would be compared
    // by address.
    EXPECT_EQ(entries.at(15).group->heading, std::string_view("Organizer Related"));
    // The last variable is a time, and times end with the medium format.
    EXPECT_EQ(entries.last().token, kInlineVariableContainerFigureTimeModified + kInlineVariableSuffixMedium);

    // Variables outside the catalogue are not offered.
    for (const QString& left : {kInlineVariableFigureText, kInlineVariableFigureNote, kInlineVariableIdeaSpaceNumber,
                                kInlineVariableIdeaSpaceSheetNumber, kInlineVariableIdeaSpaceCount})
        EXPECT_FALSE(tokens.contains(left)) << qPrintable(left);
    // A token that is offered, as a counterpart to the absent ones above.
    EXPECT_TRUE(tokens.contains(kInlineVariableJournalSubtitle));
}

TEST(InlineVariableCatalogueTest, DatesOfferFourFormatsAndTimesTwo)
{
    struct Case {
        InlineVariableKind kind;
        QStringList titles;
        QStringList suffixes;
        QStringList styles;
    };
    // The order within each list matters, because the entries follow it: short comes first and the
    // longest format last. Suffixes and style tokens are separate fields and are checked
    // separately.
    const Case cases[] = {
        {InlineVariableKind::Date,
         {"Short Format", "Medium Format", "Long Format", "Full Format"},
         {kInlineVariableSuffixShort, kInlineVariableSuffixMedium, kInlineVariableSuffixLong, kInlineVariableSuffixFull},
         {"*SHORT", "*MEDIUM", "*LONG", "*FULL"}},
        {InlineVariableKind::Time,
         {"Short Format", "Medium Format"},
         {kInlineVariableSuffixShort, kInlineVariableSuffixMedium},
         {"*SHORT", "*MEDIUM"}},
        {InlineVariableKind::Plain, {}, {}, {}},
    };
    for (const Case& c : cases) {
        QStringList titles, suffixes, styles;
        // For the plain kind this loop runs zero times, so the three lists stay empty and match
        // the empty row.
        for (const InlineVariableFormat& format : inlineVariableFormatsOfKind(c.kind)) {
            titles.append(QString::fromLatin1(format.title));
            suffixes.append(format.suffix);
            styles.append(format.styleToken);
        }
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(suffixes, c.suffixes);
        EXPECT_EQ(styles, c.styles);
    }
}

TEST(InlineVariableCatalogueTest, EveryVariableHasItsTitlesAndPlainOnesASample)
{
    for (const InlineVariableGroup& group : inlineVariableCatalogue()) {
        for (const InlineVariable& variable : group.variables) {
            // The pointer is tested before its first character is read, so both a null and an
            // empty title fail without a null being followed.
            EXPECT_TRUE(variable.pageTitle && *variable.pageTitle) << qPrintable(variable.token);
            EXPECT_TRUE(variable.menuTitle && *variable.menuTitle) << qPrintable(variable.token);
            EXPECT_FALSE(variable.token.isEmpty());
            // Works in both directions: a plain variable without a sample fails, and so does a
            // date or time that has one.
            EXPECT_EQ(variable.kind == InlineVariableKind::Plain, variable.pageSample != nullptr)
                << qPrintable(variable.token);
        }
    }
    const InlineVariable& first = inlineVariableCatalogue().first().variables.first();
    // The page title and menu title differ for this variable, so swapping the two fields would be
    // noticed.
    EXPECT_STREQ(first.pageTitle, "Title");
    EXPECT_STREQ(first.menuTitle, "Project Title");
    EXPECT_STREQ(first.pageSample, "My Project");
}

TEST(InlineVariableCatalogueTest, TheLongFormatOfTheProjectsCreationDateTypesItsPartsInOrder)
{
    const QString token = kInlineVariableProjectDateCreated + kInlineVariableSuffixLong;
    bool found = false;
    // A plain entry has no format, so the pointer is tested before its title is read. Token and
    // title must match in the same entry; a match spread over two entries does not count.
    for (const InlineVariableEntry& entry : inlineVariableEntries())
        found = found || (entry.token == token && entry.format && QByteArray(entry.format->title) == "Long Format");
    EXPECT_TRUE(found);
    // The format suffix belongs inside the delimiters: prefix, variable, long suffix, closing
    // delimiter. The function is given the token with its suffix already attached.
    EXPECT_EQ(inlineVariableText(token), kInlineVariableFormatPrefix + kInlineVariableProjectDateCreated
                                             + kInlineVariableSuffixLong + kInlineVariableFormatSuffix);
}

TEST(InlineVariableCatalogueTest, CustomVariablesKeepTheirOwnDelimiters)
{
    const QString text = customVariableText(QStringLiteral("Client"));
    // The name goes in unchanged between the custom delimiters, so "Client" gives prefix, Client,
    // suffix.
    EXPECT_EQ(text, TXCustomVariable::syntaxPrefix() + QStringLiteral("Client") + TXCustomVariable::syntaxSuffix());
    // Neither end may match the built-in delimiters, which keeps the two kinds of variable apart
    // in typed text.
    EXPECT_FALSE(text.startsWith(kInlineVariableFormatPrefix));
    EXPECT_FALSE(text.endsWith(kInlineVariableFormatSuffix));
}
