/*
 * Runs sample query texts through the parser and checks what comes back, with no project or items
 * involved. Tables of texts go to TXQuery::parseStringError, and each row states either the error
 * code and the place to be named, or the typed term, option, sorting, grouping or scope expected.
 * Texts that must be refused also go through queryWithStringError, so the two ways in have to
 * agree. The last test covers the folding of case, accents and spacing, which shows up again in
 * the term values expected by the earlier tables.
 */
#include "QueryTestSupport.h"

#include "tavlocore/query/TXQueryText.h"

using namespace querytest;

// Similar mistakes have different codes: nothing after "kind=" is an unknown kind, after "ext=" or
// "sort:" an empty term, and after "modified>=" a bad date. The rows built from the limits go one
// character or one term too far. The row of quotes stays one below the length limit, so that the
// empty phrase at its start is what gets reported.
TEST(TXQueryParserTest, MalformedTextGivesAnErrorNamingThePosition)
{
    struct ErrorCase {
        QString text;
        int code;
        // Text the description must hold (the position, the term).
        QString mentions;
    };
    // Positions count from 1 over the whole text: in 'apple "pie' the word and the space take 1 to
    // 6, so the quote is at 7. In a broken pattern the count carries on inside the term, so the
    // open bracket of "/ab[c" is at 4. A lone "/" reports 2, the place where its pattern would
    // have begun.
    const std::vector<ErrorCase> cases = {
        {QStringLiteral("\"unclosed"), kTXQueryErrorUnclosedQuote, QStringLiteral("1")},
        {QStringLiteral("apple \"pie"), kTXQueryErrorUnclosedQuote, QStringLiteral("7")},
        {QStringLiteral("\"a\" \"b"), kTXQueryErrorUnclosedQuote, QStringLiteral("5")},
        {QStringLiteral("\"\""), kTXQueryErrorEmptyTerm, QStringLiteral("1")},
        {QStringLiteral("\"   \""), kTXQueryErrorEmptyTerm, QStringLiteral("1")},
        {QStringLiteral("kind=spaceship"), kTXQueryErrorUnknownKind, QStringLiteral("spaceship")},
        {QStringLiteral("kind="), kTXQueryErrorUnknownKind, QStringLiteral("1")},
        {QStringLiteral("kind<ideaspace"), kTXQueryErrorUnknownKind, QStringLiteral("1")},
        {QStringLiteral("apple added<=5q"), kTXQueryErrorBadDate, QStringLiteral("7")},
        {QStringLiteral("modified>="), kTXQueryErrorBadDate, QStringLiteral("modified")},
        {QStringLiteral("added<=-"), kTXQueryErrorBadDate, QStringLiteral("1")},
        {QStringLiteral("added<=~1d"), kTXQueryErrorBadDate, QStringLiteral("1")},
        {QStringLiteral("added<=1.5d"), kTXQueryErrorBadDate, QStringLiteral("1")},
        {QStringLiteral("added<=99999d"), kTXQueryErrorBadDate, QStringLiteral("1")},
        {QStringLiteral("added=2026-12-01"), kTXQueryErrorBadDate, QStringLiteral("1")},
        {QStringLiteral("#"), kTXQueryErrorEmptyTerm, QStringLiteral("1")},
        {QStringLiteral("apple # pie"), kTXQueryErrorEmptyTerm, QStringLiteral("7")},
        {QStringLiteral("#/"), kTXQueryErrorEmptyTerm, QStringLiteral("1")},
        {QStringLiteral("#/urgent"), kTXQueryErrorEmptyTerm, QStringLiteral("1")},
        {QStringLiteral("#meta/shiny"), kTXQueryErrorUnknownKeyword, QStringLiteral("shiny")},
        {QStringLiteral("scope:everywhere"), kTXQueryErrorUnknownKeyword, QStringLiteral("everywhere")},
        {QStringLiteral("scope:"), kTXQueryErrorEmptyTerm, QStringLiteral("1")},
        {QStringLiteral("sort:colour"), kTXQueryErrorUnknownKeyword, QStringLiteral("colour")},
        {QStringLiteral("sort:"), kTXQueryErrorEmptyTerm, QStringLiteral("1")},
        {QStringLiteral("include:everything"), kTXQueryErrorUnknownKeyword, QStringLiteral("1")},
        {QStringLiteral("limit:0"), kTXQueryErrorBadNumber, QStringLiteral("1")},
        {QStringLiteral("limit:ten"), kTXQueryErrorBadNumber, QStringLiteral("1")},
        {QStringLiteral("limit:99999999999999999999"), kTXQueryErrorBadNumber, QStringLiteral("1")},
        {QStringLiteral("rating=high"), kTXQueryErrorBadNumber, QStringLiteral("1")},
        {QStringLiteral("progress<101"), kTXQueryErrorBadNumber, QStringLiteral("1")},
        {QStringLiteral("ext="), kTXQueryErrorEmptyTerm, QStringLiteral("1")},
        {QStringLiteral("`inside"), kTXQueryErrorUnclosedQuote, QStringLiteral("1")},
        {QStringLiteral("``"), kTXQueryErrorEmptyTerm, QStringLiteral("1")},
        // Patterns name the place of the fault inside them.
        {QStringLiteral("apple /a(b"), kTXQueryErrorBadPattern, QStringLiteral("position 8")},
        {QStringLiteral("/ab[c"), kTXQueryErrorBadPattern, QStringLiteral("position 4")},
        {QStringLiteral("x /ok /a**"), kTXQueryErrorBadPattern, QStringLiteral("position 9")},
        {QStringLiteral("/"), kTXQueryErrorBadPattern, QStringLiteral("position 2")},
        {QStringLiteral("/((((((((((a{1000}){1000}){1000})))))))))"), kTXQueryErrorBadPattern, QStringLiteral("position")},
        {QStringLiteral("@"), kTXQueryErrorEmptyTerm, QStringLiteral("1")},
        {QStringLiteral("a ^"), kTXQueryErrorEmptyTerm, QStringLiteral("3")},
        {QStringLiteral("=^"), kTXQueryErrorEmptyTerm, QStringLiteral("1")},
        {QStringLiteral("group:colour"), kTXQueryErrorUnknownKeyword, QStringLiteral("colour")},
        {QStringLiteral("group:"), kTXQueryErrorEmptyTerm, QStringLiteral("1")},
        {QString(kTXQueryMaximumLength + 1, QLatin1Char('a')), kTXQueryErrorTooLong,
         QString::number(kTXQueryMaximumLength)},
        {QStringLiteral("a ").repeated(kTXQueryMaximumTerms + 1), kTXQueryErrorTooManyTerms,
         QString::number(kTXQueryMaximumTerms)},
        {QStringLiteral("\"").repeated(kTXQueryMaximumLength - 1), kTXQueryErrorEmptyTerm, QStringLiteral("1")},
    };
    for (const ErrorCase& c : cases) {
        // The label is cut to 60 characters because the rows built from the limits would otherwise
        // flood the failure output.
        const std::string label = c.text.left(60).toStdString();
        TXError error;
        // The text is tried twice, first parsed alone and then made into a query object, and must
        // be refused with the same code both times.
        EXPECT_FALSE(TXQuery::parseStringError(c.text, &error)) << label;
        EXPECT_EQ(error.domain, kTXQueryErrorDomain) << label;
        EXPECT_EQ(error.code, c.code) << label << ": " << error.localizedDescription.toStdString();
        // This looks for a substring, so the wording of a description may change as long as the
        // position, term or limit stays in it.
        EXPECT_TRUE(error.localizedDescription.contains(c.mentions))
            << label << ": " << error.localizedDescription.toStdString();
        EXPECT_FALSE(TXQuery::queryWithStringError(c.text, &error)) << label;
        EXPECT_EQ(error.code, c.code) << label;
    }
}

// The counterpart of the rows that go one past the limits: the largest sizes must still pass. An
// empty or blank text is a valid query, not an empty term.
TEST(TXQueryParserTest, InputAtTheBoundsIsAccepted)
{
    // The row of "a " terms is 2 * kTXQueryMaximumTerms characters long and the nested brackets
    // take 1000, so both have to fit in kTXQueryMaximumLength; lowering that limit alone can make
    // them fail. Brackets outside a "/" pattern are plain text, so neither unbalanced nor deeply
    // nested ones are an error.
    const QStringList texts = {
        QString(kTXQueryMaximumLength, QLatin1Char('a')),
        QStringLiteral("a ").repeated(kTXQueryMaximumTerms),
        QString(kTXQueryMaximumLength, QLatin1Char('(')),
        QStringLiteral("(").repeated(500) + QStringLiteral(")").repeated(500),
        QString(),
        QStringLiteral("   \t\n "),
    };
    for (const QString& text : texts) {
        TXError error;
        EXPECT_TRUE(TXQuery::parseStringError(text, &error)) << error.localizedDescription.toStdString();
        EXPECT_FALSE(error);
    }
}

// A sign such as "=", ":" or "<=" makes a typed term when a known field stands before it.
// Otherwise the text stays an ordinary word: "a=b", "10:30" and "<=0d" parse as Text and give no
// error.
TEST(TXQueryParserTest, TermsParseIntoTypedNodes)
{
    using Type = TXQueryTerm::Type;
    // A row spells out the parts its type does not use as well, as empty strings, Equal and 0, so
    // a value that leaks into the wrong part also fails the test.
    struct TermCase {
        const char* text;
        Type type;
        const char* value;
        const char* field;
        TXQueryComparison comparison;
        int amount;
        char unit;
    };
    const auto eq = TXQueryComparison::Equal;
    // Values come back folded, except that a label keeps its case, as in VeryImportant.
    // "Modified>-1W" becomes field modified, comparison Greater, amount -1 and unit w.
    // "added>=KickOff" is kept as the name kickoff, so parsing it needs no project.
    // "#Status/Active" puts status in the field and active in the value, while the closing slash
    // of "#status/" asks for the whole set and puts its name in the value.
    const std::vector<TermCase> cases = {
        {"Café", Type::Text, "cafe", "", eq, 0, 0},
        {"\"Big  Red Car\"", Type::Phrase, "big red car", "", eq, 0, 0},
        {"#Urgent", Type::Tag, "urgent", "", eq, 0, 0},
        {"#Status/Active", Type::Tag, "active", "status", eq, 0, 0},
        {"#status/", Type::TagSet, "status", "", eq, 0, 0},
        {"#meta/Noted", Type::Meta, "noted", "", eq, 0, 0},
        {"#Label/VeryImportant", Type::Label, "VeryImportant", "", eq, 0, 0},
        {"#label/", Type::TagSet, "label", "", eq, 0, 0},
        {"#meta/", Type::TagSet, "meta", "", eq, 0, 0},
        {"ext=PDF", Type::Extension, "pdf", "ext", eq, 0, 0},
        {"added<=0d", Type::RelativeDate, "", "added", TXQueryComparison::LessOrEqual, 0, 'd'},
        {"modified>=-7d", Type::RelativeDate, "", "modified", TXQueryComparison::GreaterOrEqual, -7, 'd'},
        {"Modified>-1W", Type::RelativeDate, "", "modified", TXQueryComparison::Greater, -1, 'w'},
        {"due<2m", Type::RelativeDate, "", "due", TXQueryComparison::Less, 2, 'm'},
        {"done=+1y", Type::RelativeDate, "", "done", eq, 1, 'y'},
        {"added>=KickOff", Type::MilestoneDate, "kickoff", "added", TXQueryComparison::GreaterOrEqual, 0, 0},
        {"priority>=3", Type::Number, "", "priority", TXQueryComparison::GreaterOrEqual, 3, 0},
        {"10:30", Type::Text, "10:30", "", eq, 0, 0},
        {"note:draft", Type::Text, "note:draft", "", eq, 0, 0},
        {"a=b", Type::Text, "a=b", "", eq, 0, 0},
        {"<=0d", Type::Text, "<=0d", "", eq, 0, 0},
        {"`Big  Report`", Type::Content, "big report", "", eq, 0, 0},
        {"/\\bmac[0-9]", Type::Pattern, "\\bmac[0-9]", "", eq, 0, 0},
        {"@Anna_Berg", Type::Resource, "anna_berg", "", eq, 0, 0},
        {"@*", Type::Resource, "*", "", eq, 0, 0},
        {"^BlockedBy", Type::Reference, "blockedby", "", eq, 0, 0},
        {"^*", Type::Reference, "*", "", eq, 0, 0},
        {"=^*", Type::Referenced, "*", "", eq, 0, 0},
        {"=^BlockedBy", Type::Referenced, "blockedby", "", eq, 0, 0},
        {"kind=MindMap", Type::Kind, "mindmap", "kind", eq, 0, 0},
    };
    for (const TermCase& c : cases) {
        TXError error;
        const auto syntax = TXQuery::parseStringError(QString::fromUtf8(c.text), &error);
        ASSERT_TRUE(syntax) << c.text << ": " << error.localizedDescription.toStdString();
        // The count must be checked before front() is read, which is undefined on an empty vector.
        ASSERT_EQ(syntax->terms.size(), 1u) << c.text;
        const TXQueryTerm& term = syntax->terms.front();
        EXPECT_EQ(term.type, c.type) << c.text;
        EXPECT_EQ(term.value, QString::fromUtf8(c.value)) << c.text;
        EXPECT_EQ(term.field, QString::fromUtf8(c.field)) << c.text;
        EXPECT_EQ(term.comparison, c.comparison) << c.text;
        EXPECT_EQ(term.amount, c.amount) << c.text;
        // A unit of 0 in the row means that the term has none, and is compared as a null QChar.
        EXPECT_EQ(term.unit, c.unit ? QChar(QLatin1Char(c.unit)) : QChar()) << c.text;
        EXPECT_EQ(term.position, 1) << c.text;
    }
}

// Options may stand anywhere among the terms. They are collected in members of their own and add
// nothing to terms, but they still take up room in the text that term positions are counted in.
TEST(TXQueryParserTest, OptionsAreKeptApartFromTheTerms)
{
    TXError error;
    const auto syntax = TXQuery::parseStringError(
        QStringLiteral("include:nocheckbox apple scope:section/ sort:title \"pie crust\" sort:#Life limit:25 kind=ofolder"),
        &error);
    ASSERT_TRUE(syntax) << error.localizedDescription.toStdString();
    ASSERT_EQ(syntax->terms.size(), 3u);
    // "include:nocheckbox" takes characters 1 to 18 and the space is 19, so apple starts at 20.
    EXPECT_EQ(syntax->terms[0].position, 20);
    EXPECT_EQ(syntax->terms[1].type, TXQueryTerm::Type::Phrase);
    // A phrase is placed at its opening quote, not at its first letter.
    EXPECT_EQ(syntax->terms[1].position, 52);
    EXPECT_EQ(syntax->terms[2].kind, TXQueryKind::Folder);
    EXPECT_EQ(syntax->scope, TXQueryScope::SectionTree);
    // Both sort options are kept in the order written, although a phrase stands between them. The
    // order matters because a later key breaks the ties of an earlier one.
    const std::vector<TXQuerySortDescriptor> sorts = {{TXQuerySortKey::Title, true, {}},
                                                      {TXQuerySortKey::TagSet, true, QStringLiteral("life")}};
    EXPECT_EQ(syntax->sortDescriptors, sorts);
    EXPECT_EQ(syntax->limit, 25);
    EXPECT_EQ(syntax->includes, QStringList{QStringLiteral("nocheckbox")});
    // Without a group option the grouping stays unset rather than holding some default key.
    EXPECT_FALSE(syntax->grouping);

    // Grouping takes the keys of sorting; a tag set by its name.
    const std::pair<const char*, TXQueryGroupDescriptor> groupings[] = {
        {"group:kind", {TXQueryGroupKey::Kind, {}}},       {"group:Due", {TXQueryGroupKey::Due, {}}},
        {"group:startdue", {TXQueryGroupKey::ActionDate, {}}}, {"group:organizer", {TXQueryGroupKey::Organizer, {}}},
        {"group:#Life Areas", {TXQueryGroupKey::TagSet, QStringLiteral("life")}},
        {"group:rating", {TXQueryGroupKey::Rating, {}}},
    };
    // A space ends the option, so in "group:#Life Areas" the set is named by Life alone, folded to
    // life.
    for (const auto& [text, grouping] : groupings) {
        // The error pointer may be null when the caller needs just the result.
        const auto parsed = TXQuery::parseStringError(QString::fromLatin1(text), nullptr);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(parsed->grouping, grouping) << text;
    }

    // The scope words the organizer's menu types.
    const std::pair<const char*, TXQueryScope> scopes[] = {
        {"scope:project", TXQueryScope::Project},   {"scope:section", TXQueryScope::Section},
        {"scope:section/", TXQueryScope::SectionTree}, {"scope:journal", TXQueryScope::Journal},
        {"scope:archive", TXQueryScope::Archive},   {"scope:trash", TXQueryScope::Trash},
        {"SCOPE:Ideaspace/", TXQueryScope::IdeaSpaceTree},
    };
    // A closing slash widens the scope to the tree below, as with Section and SectionTree. The
    // option and its word are read without regard to case, as "SCOPE:Ideaspace/" shows.
    for (const auto& [text, scope] : scopes)
        EXPECT_EQ(TXQuery::parseStringError(QString::fromLatin1(text), nullptr)->scope, scope) << text;
}

TEST(TXQueryParserTest, FoldingIgnoresCaseDiacriticsAndSpacing)
{
    // Ligatures and number forms come apart into plain letters, so the single character Ⅻ becomes
    // xii, and a combining accent is dropped. Runs of whitespace shrink to one space and vanish at
    // the ends. The row with @, [, ` and { holds the ASCII neighbours of A to Z and a to z, which
    // a range check off by one would change; its control character is not whitespace and stays.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Crème Brûlée"), QStringLiteral("creme brulee")},
        {QStringLiteral("  ÅNGSTRÖM\t\tunit "), QStringLiteral("angstrom unit")},
        {QStringLiteral("ﬁne"), QStringLiteral("fine")},
        {QStringLiteral("Ⅻ"), QStringLiteral("xii")},
        {QStringLiteral("e\u0301"), QStringLiteral("e")},
        {QStringLiteral("  Plain ASCII\tText\r\nLINE \v\f "), QStringLiteral("plain ascii text line")},
        {QStringLiteral("A\u0001B@[`{Zz~"), QStringLiteral("a\u0001b@[`{zz~")},
        {QStringLiteral("   "), QString()},
        {QString(), QString()},
    };
    for (const auto& [text, folded] : cases)
        EXPECT_EQ(TXQueryText::fold(text), folded) << text.toStdString();
    // compactName folds and also takes out the inner spaces, giving a form that fits in an
    // unquoted term such as "#lifeareas/".
    EXPECT_EQ(TXQueryText::compactName(QStringLiteral("Life Areas")), QStringLiteral("lifeareas"));
}
