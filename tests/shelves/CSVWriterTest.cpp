/*
 * Checks the text CSVWriter builds, first one field at a time through field(), then as whole
 * records read back through text(). A field is wrapped when it holds the separator, a quote or a
 * line break, or when Always asks for it.
 */
#include "shelves/export/CSVWriter.h"

#include <gtest/gtest.h>

namespace {

using shelves::CSVWriter;
using Quoting = CSVWriter::Quoting;

struct FieldCase {
    const char* value;
    Quoting quoting;
    const char* field;
};

TEST(CSVWriter, QuotesWhatNeedsItAndDoublesItsQuotes)
{
    // An inner quote is doubled and the whole is wrapped. The semicolon stays bare because the
    // default separator is a comma.
    const FieldCase cases[] = {
        {"plain", Quoting::AsNeeded, "plain"},
        {"", Quoting::AsNeeded, ""},
        {"", Quoting::Always, "\"\""},
        {"plain", Quoting::Always, "\"plain\""},
        {"a,b", Quoting::AsNeeded, "\"a,b\""},
        {"say \"hi\"", Quoting::AsNeeded, "\"say \"\"hi\"\"\""},
        {"say \"hi\"", Quoting::Always, "\"say \"\"hi\"\"\""},
        {"two\nlines", Quoting::AsNeeded, "\"two\nlines\""},
        {"carriage\rreturn", Quoting::AsNeeded, "\"carriage\rreturn\""},
        {"semi;colon", Quoting::AsNeeded, "semi;colon"},
    };
    const CSVWriter csv;
    for (const FieldCase& entry : cases)
        EXPECT_EQ(csv.field(QString::fromUtf8(entry.value), entry.quoting), QString::fromUtf8(entry.field))
            << entry.value;
}

TEST(CSVWriter, SeparatesFieldsAndEndsEveryRecord)
{
    CSVWriter csv;
    csv.addRecord({QStringLiteral("Title"), QStringLiteral("Cost, net")});
    csv.addField(QStringLiteral("a"), Quoting::Always);
    csv.addField(QString());
    csv.endRecord();
    // No field was added since the last record end, so this adds an empty line.
    csv.endRecord();
    EXPECT_EQ(csv.text(), QStringLiteral("Title,\"Cost, net\"\n\"a\",\n\n"));
}

TEST(CSVWriter, TakesItsSeparatorAndRecordEnd)
{
    CSVWriter csv(QLatin1Char(';'), QStringLiteral("\r\n"));
    // With ; as separator the comma is ordinary text: a,b stays bare and c;d is quoted.
    csv.addRecord({QStringLiteral("a,b"), QStringLiteral("c;d")});
    EXPECT_EQ(csv.text(), QStringLiteral("a,b;\"c;d\"\r\n"));
}

} // namespace
