/*
 * Checks how header and footer texts are filled from a page's values and where they land on the
 * sheet. The text cases start from one sample page, vary its counts and pass through
 * headerTextForFormat or footerTextForFormat, which differ in the placeholders they fill. The
 * position cases give the same sheet, text size and margins to headerOrigin and footerOrigin,
 * upright and turned, so the results can be compared.
 */
#include "output/PrintPageBorder.h"

#include <gtest/gtest.h>

using namespace output;

namespace {

PageBorderValues threePageValues()
{
    PageBorderValues values;
    values.projectTitle = QStringLiteral("Plans");
    values.sectionTitle = QStringLiteral("Work");
    values.ideaSpaceTitle = QStringLiteral("Garden");
    values.ideaSpaceNumber = 4;
    values.ideaSpaceCount = 9;
    values.pageCount = 3;
    values.sheetNumber = 2;
    values.numberOfSheets = 3;
    // This format is itself made of placeholders, so {{IdeaSpaceNumberWithSheetInfo}} is filled in
    // two steps: 4, 2 and 3 give 4.2/3.
    values.sheetInfoFormat = QStringLiteral("{{IdeaSpaceNumber}}.{{IdeaSpaceSheetNumber}}/{{IdeaSpaceNumberOfSheets}}");
    values.customVariables = {{QStringLiteral("Client"), QStringLiteral("Acme")}};
    return values;
}

} // namespace

TEST(PrintPageBorder, VariablesOfTheHeaderAndTheFooter)
{
    PageBorderValues single = threePageValues();
    // A page count of 1 reduces the sheet info to the bare number 4 although the format is still
    // set. The zero counters print as 0, not as empty text.
    single.pageCount = 1;
    single.sheetNumber = 0;
    single.numberOfSheets = 0;
    struct Case {
        const char* name;
        bool header;
        PageBorderValues values;
        QString format;
        QString expected;
    } cases[] = {
        {"sheet info on a page of three", true, threePageValues(), QStringLiteral("{{IdeaSpaceNumberWithSheetInfo}}"),
         QStringLiteral("4.2/3")},
        {"one page reads as the number", true, single, QStringLiteral("{{IdeaSpaceNumberWithSheetInfo}}"),
         QStringLiteral("4")},
        {"sheets of one page are 0", true, single, QStringLiteral("{{IdeaSpaceSheetNumber}}/{{IdeaSpaceNumberOfSheets}}"),
         QStringLiteral("0/0")},
        {"the header names the section", true, threePageValues(), QStringLiteral("{{SectionTitle}}: {{IdeaSpaceTitle}}"),
         QStringLiteral("Work: Garden")},
        {"the footer leaves it as typed", false, threePageValues(),
         QStringLiteral("{{SectionTitle}}: {{IdeaSpaceTitle}}"), QStringLiteral("{{SectionTitle}}: Garden")},
        {"no root section is empty", true, threePageValues(), QStringLiteral("[{{RootSectionTitle}}]"),
         QStringLiteral("[]")},
        {"custom variables and counts", false, threePageValues(),
         QStringLiteral("{$Client} {{ProjectTitle}} {{IdeaSpaceNumber}} of {{IdeaSpaceCount}}"),
         QStringLiteral("Acme Plans 4 of 9")},
        {"case matters", true, threePageValues(), QStringLiteral("{{ideaspacetitle}}"), QStringLiteral("{{ideaspacetitle}}")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = c.header ? headerTextForFormat(c.format, c.values) : footerTextForFormat(c.format, c.values);
        EXPECT_EQ(text, c.expected);
    }
}

TEST(PrintPageBorder, UprightTextsSitInTheMiddleOfTheirMargins)
{
    const PageBorderMargins margins{36, 24, 30, 40};
    const QSizeF sheet(612, 792);
    const QSizeF text(100, 12);
    // y counts upward from the lower paper edge.
    EXPECT_EQ(headerOrigin(sheet, text, margins, true), QPointF(256, 792 - (12 + 36) / 2.0));
    EXPECT_EQ(footerOrigin(sheet, text, margins, true), QPointF(256, (24 - 12) / 2.0));
}

TEST(PrintPageBorder, TurnedTextsRunAlongTheSideMargins)
{
    const PageBorderMargins margins{36, 24, 30, 40};
    const QSizeF sheet(612, 792);
    const QSizeF text(100, 12);
    // The axes are turned by a quarter, so x runs along the 792 side and is negative: the text
    // reaches from -446 to -346, with its middle at -396, half the sheet's height.
    EXPECT_EQ(headerOrigin(sheet, text, margins, false), QPointF(-(100 + 792) / 2.0, 612 - 40 - 12));
    EXPECT_EQ(footerOrigin(sheet, text, margins, false), QPointF(-(792 + 100) / 2.0, 30));
}
