// The query text's grammar: blank-separated terms, "phrases", and
// keyword terms (#tag, kind=, added<=0d, scope:, sort: …). A hand-written
// scanner, so user words never reach a pattern engine; only "/" patterns do,
// checked here by RE2 itself.
#include "tavlocore/query/TXQuery.h"

#include "tavlocore/query/TXQueryPattern.h"
#include "tavlocore/query/TXQueryText.h"
#include "tavlocore/query/TXQueryVocabulary.h"

#include "platform/Localization.h"

#include <QHash>

namespace tavlocore {

namespace {

using namespace queryvocabulary;

struct Token {
    // Holds the text without its quotation marks. It is never empty, since tokenize refuses blank
    // quotations and an unquoted token has at least one character.
    QString text;
    // For a quotation this is the place of the opening mark.
    int position = 0; // 1-based
    // Also true for grave accents, so `content` is only meaningful together with it.
    bool quoted = false;
    bool content = false; // between grave accents
};

constexpr int kMaximumDateAmount = 10000;
// The error message for "limit:" spells this number out, so the two must change together.
constexpr int kMaximumLimit = 1000000;

TXError queryError(int code, const QString& description)
{
    return TXError::make(kTXQueryErrorDomain, code, description);
}

// "%1" is the position, "%2" the term where the message names one.
TXError termError(int code, const char* english, const Token& token)
{
    // arg() fills the lowest-numbered marker left, so the position goes in first and the term
    // second. Putting the user's text in last also means a "%1" typed in the search is left as it
    // is.
    QString description = platform::localizedString(english).arg(token.position);
    if (description.contains(QLatin1String("%2")))
        description = description.arg(token.text);
    return queryError(code, description);
}

bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('`');
}

bool tokenize(const QString& text, std::vector<Token>* tokens, TXError* error)
{
    // A quotation mark ends a word even without a blank: foo"bar baz" gives foo at position 1 and
    // a phrase at position 4.
    const qsizetype length = text.size();
    qsizetype i = 0;
    while (i < length) {
        const QChar c = text.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // Tested before a token is added, so exactly the maximum is accepted. Options such as
        // "sort:" count as well, because they are tokens here.
        if (int(tokens->size()) >= kTXQueryMaximumTerms) {
            *error = queryError(kTXQueryErrorTooManyTerms,
                                platform::localizedString("The search has more than %1 terms.").arg(kTXQueryMaximumTerms));
            return false;
        }
        Token token;
        token.position = int(i) + 1;
        if (isQuote(c)) {
            // Only the same mark closes a quotation, so a grave accent inside double quotes is
            // ordinary text. There is no escape for the mark itself.
            const qsizetype close = text.indexOf(c, i + 1);
            if (close < 0) {
                *error = queryError(kTXQueryErrorUnclosedQuote,
                                    platform::localizedString("The quotation mark at position %1 is not closed.")
                                        .arg(token.position));
                return false;
            }
            token.content = c == QLatin1Char('`');
            // For "ab" with its marks, i is 0 and close is 3, so two characters are taken from
            // index 1. Blanks inside the marks are kept.
            token.text = text.mid(i + 1, close - i - 1);
            token.quoted = true;
            if (token.text.trimmed().isEmpty()) {
                *error = queryError(kTXQueryErrorEmptyTerm,
                                    platform::localizedString("The quotation at position %1 is empty.").arg(token.position));
                return false;
            }
            i = close + 1;
        } else {
            qsizetype end = i;
            // The character at `i` is neither blank nor a quotation mark, so the loop advances at
            // least once and the outer loop can't stall.
            while (end < length && !text.at(end).isSpace() && !isQuote(text.at(end)))
                ++end;
            token.text = text.mid(i, end - i);
            i = end;
        }
        tokens->push_back(token);
    }
    return true;
}

bool parseInteger(const QString& text, int maximum, int* value)
{
    // Nine digits at most is 999999999, which fits an int, so toInt() can't overflow. Leading
    // zeros count towards the nine.
    if (text.isEmpty() || text.size() > 9)
        return false;
    // Only ASCII digits pass, so signs must be removed by the caller.
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    *value = text.toInt();
    // `value` has been written by now even when it exceeds the maximum, so callers must go by the
    // return value.
    return *value <= maximum;
}

bool isWordKey(const QString& key)
{
    // Only a to z pass, so callers lower the case first. This keeps digits and punctuation out of
    // keys: "a1=b" stays plain text.
    if (key.isEmpty())
        return false;
    for (const QChar c : key) {
        if (c < QLatin1Char('a') || c > QLatin1Char('z'))
            return false;
    }
    return true;
}

// A milestone's metaString: letters, digits, "_" and "-", starting with a letter.
bool isMilestoneName(const QString& name)
{
    // Letters and digits of any script are accepted. The leading letter keeps names apart from
    // relative dates, which start with a digit or a sign.
    if (name.isEmpty() || !name.at(0).isLetter())
        return false;
    for (const QChar c : name) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('_') && c != QLatin1Char('-'))
            return false;
    }
    return true;
}

// "[+-]<n><unit>" with the units d, w, m, y.
bool parseRelativeDate(const QString& value, int* amount, QChar* unit)
{
    // The shortest form is one digit and a unit, as in "0d".
    if (value.size() < 2)
        return false;
    const QChar last = value.back().toLower();
    if (last != QLatin1Char('d') && last != QLatin1Char('w') && last != QLatin1Char('m') && last != QLatin1Char('y'))
        return false;
    // "-2W" gives the unit w and the digits "-2", then sign -1 and "2", so the amount is -2. One
    // sign is removed at most: "+-2d" fails in parseInteger.
    QString digits = value.chopped(1);
    int sign = 1;
    if (digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+'))) {
        sign = digits.startsWith(QLatin1Char('-')) ? -1 : 1;
        digits.remove(0, 1);
    }
    int magnitude = 0;
    if (!parseInteger(digits, kMaximumDateAmount, &magnitude))
        return false;
    *amount = sign * magnitude;
    *unit = last;
    return true;
}

// True with the term when `token` is a hash term.
bool parseHashTerm(const Token& token, TXQueryTerm* term, TXError* error)
{
    const QString rest = token.text.mid(1);
    const QString lower = rest.toLower();
    // "#" and "#/" name neither a tag nor a set.
    if (rest.isEmpty() || rest == QLatin1String("/")) {
        *error = termError(kTXQueryErrorEmptyTerm, "A tag name is missing after “#” at position %1.", token);
        return false;
    }
    // The length test lets a bare "#meta/" through to the tag set branch below, where it means the
    // set named "meta". "#label/" works the same way.
    if (lower.startsWith(QLatin1String("meta/")) && rest.size() > 5) {
        term->type = TXQueryTerm::Type::Meta;
        term->value = lower.mid(5);
        if (!metaFlags().contains(term->value)) {
            *error = termError(kTXQueryErrorUnknownKeyword, "“%2” at position %1 is not a known meta flag.", token);
            return false;
        }
        return true;
    }
    if (lower.startsWith(QLatin1String("label/")) && rest.size() > 6) {
        term->type = TXQueryTerm::Type::Label;
        // The label keeps its case and isn't compacted, as the matching compares it without regard
        // to case.
        term->value = rest.mid(6);
        return true;
    }
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    // Without a slash, indexOf() gives -1, which can't equal size - 1 because `rest` isn't empty.
    // "#work/" has its first slash at 4 of 5 characters and so names a set.
    if (slash == rest.size() - 1) {
        term->type = TXQueryTerm::Type::TagSet;
        term->value = TXQueryText::compactName(rest.chopped(1));
        return true;
    }
    term->type = TXQueryTerm::Type::Tag;
    // The first slash divides set from tag, so in "#a/b/c" the set is "a" and the tag part is
    // "b/c".
    if (slash > 0) {
        // "#set/tag": the tag of that set.
        term->field = TXQueryText::compactName(rest.left(slash));
        term->value = TXQueryText::compactName(rest.mid(slash + 1));
    } else if (slash == 0) {
        *error = termError(kTXQueryErrorEmptyTerm, "A tag set name is missing in “%2” at position %1.", token);
        return false;
    } else {
        term->value = TXQueryText::compactName(rest);
    }
    return true;
}

// Term means the token became a condition, Option that it changed the syntax's settings. Text
// means the token wasn't recognized and the next reading should be tried, while Failed comes with
// the error set.
enum class Outcome { Term, Option, Text, Failed };

Outcome parseKeywordTerm(const Token& token, const QString& key, const QString& value, TXQuerySyntax* syntax,
                         TXError* error)
{
    const QString lower = value.toLower();
    if (key == QLatin1String("scope")) {
        const auto it = scopesByName().constFind(lower);
        if (it == scopesByName().cend()) {
            *error = termError(kTXQueryErrorUnknownKeyword, "“%2” at position %1 is not a known scope.", token);
            return Outcome::Failed;
        }
        // A later "scope:" replaces an earlier one, as do "limit:" and "group:", while "sort:" and
        // "include:" add up.
        syntax->scope = it.value();
        return Outcome::Option;
    }
    if (key == QLatin1String("sort")) {
        // A bare "sort:#" isn't a tag set and goes to the lookup by name. Sorting by a tag set is
        // ascending.
        if (lower.startsWith(QLatin1Char('#')) && lower.size() > 1) {
            syntax->sortDescriptors.push_back({TXQuerySortKey::TagSet, true, TXQueryText::compactName(value.mid(1))});
            return Outcome::Option;
        }
        const auto it = sortsByName().constFind(lower);
        if (it == sortsByName().cend()) {
            *error = termError(kTXQueryErrorUnknownKeyword, "“%2” at position %1 is not a known sort order.", token);
            return Outcome::Failed;
        }
        syntax->sortDescriptors.push_back(it.value());
        return Outcome::Option;
    }
    if (key == QLatin1String("limit")) {
        int limit = 0;
        // parseInteger checks only the upper bound, so zero is refused here.
        if (!parseInteger(value, kMaximumLimit, &limit) || limit < 1) {
            *error = termError(kTXQueryErrorBadNumber, "“%2” at position %1 needs a whole number from 1 to 1000000.",
                               token);
            return Outcome::Failed;
        }
        syntax->limit = limit;
        return Outcome::Option;
    }
    if (key == QLatin1String("include")) {
        if (lower != QLatin1String("nocheckbox") && lower != QLatin1String("instances")) {
            *error = termError(kTXQueryErrorUnknownKeyword, "“%2” at position %1 is not a known include option.", token);
            return Outcome::Failed;
        }
        // Repeating an option leaves one entry.
        if (!syntax->includes.contains(lower))
            syntax->includes.append(lower);
        return Outcome::Option;
    }
    if (key == QLatin1String("group")) {
        if (lower.startsWith(QLatin1Char('#')) && lower.size() > 1) {
            syntax->grouping = TXQueryGroupDescriptor{TXQueryGroupKey::TagSet, TXQueryText::compactName(value.mid(1))};
            return Outcome::Option;
        }
        const auto it = groupsByName().constFind(lower);
        if (it == groupsByName().cend()) {
            *error = termError(kTXQueryErrorUnknownKeyword, "“%2” at position %1 is not a known grouping.", token);
            return Outcome::Failed;
        }
        syntax->grouping = TXQueryGroupDescriptor{it.value(), {}};
        return Outcome::Option;
    }
    // An unknown key isn't an error, so words that happen to contain a colon, such as "note:abc",
    // can still be searched for.
    return Outcome::Text;
}

Outcome parseComparisonTerm(const Token& token, TXQueryTerm* term, TXError* error)
{
    const QString& text = token.text;
    qsizetype opAt = -1;
    // The first operator character splits the term; later ones belong to the value.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('=')) {
            opAt = i;
            break;
        }
    }
    // Covers both no operator (-1) and one with no key before it (0), as in "=foo".
    if (opAt <= 0)
        return Outcome::Text;
    const QString key = text.left(opAt).toLower();
    if (!isWordKey(key))
        return Outcome::Text;
    qsizetype valueAt = opAt + 1;
    const QChar op = text.at(opAt);
    // In "added<=0d" the operator is at 5, the "=" at 6 is skipped and the value "0d" starts at 7.
    // After "=" a second "=" isn't skipped and becomes part of the value.
    const bool orEqual = valueAt < text.size() && text.at(valueAt) == QLatin1Char('=') && op != QLatin1Char('=');
    if (orEqual)
        ++valueAt;
    if (op == QLatin1Char('='))
        term->comparison = TXQueryComparison::Equal;
    else if (op == QLatin1Char('<'))
        term->comparison = orEqual ? TXQueryComparison::LessOrEqual : TXQueryComparison::Less;
    else
        term->comparison = orEqual ? TXQueryComparison::GreaterOrEqual : TXQueryComparison::Greater;
    const QString value = text.mid(valueAt);
    // Set before the key is known to be valid, so a Text outcome leaves traces in `term` that
    // parseToken has to clear.
    term->field = key;

    if (key == QLatin1String("kind")) {
        const auto it = kindsByName().constFind(value.toLower());
        if (term->comparison != TXQueryComparison::Equal || it == kindsByName().cend()) {
            *error = termError(kTXQueryErrorUnknownKind, "“%2” at position %1 is not a known kind.", token);
            return Outcome::Failed;
        }
        term->type = TXQueryTerm::Type::Kind;
        term->kind = it.value();
        term->value = value.toLower();
        return Outcome::Term;
    }
    if (key == QLatin1String("ext")) {
        QString extension = value.toLower();
        // One leading dot is dropped, so "ext=.pdf" equals "ext=pdf", and "ext=." fails as empty.
        if (extension.startsWith(QLatin1Char('.')))
            extension.remove(0, 1);
        if (term->comparison != TXQueryComparison::Equal || extension.isEmpty()) {
            *error = termError(kTXQueryErrorEmptyTerm, "“%2” at position %1 needs a file extension after “=”.", token);
            return Outcome::Failed;
        }
        term->type = TXQueryTerm::Type::Extension;
        term->value = extension;
        return Outcome::Term;
    }
    if (isDateKey(key)) {
        // A failed attempt leaves amount and unit untouched, so the same term can then be read as
        // a milestone.
        if (parseRelativeDate(value, &term->amount, &term->unit)) {
            term->type = TXQueryTerm::Type::RelativeDate;
            return Outcome::Term;
        }
        if (isMilestoneName(value)) {
            term->type = TXQueryTerm::Type::MilestoneDate;
            // The name is lowered here, and this form is what the milestone lookup receives and
            // what the dates are stored under. Whether the milestone exists is found out only at
            // evaluation.
            term->value = value.toLower();
            return Outcome::Term;
        }
        *error = termError(kTXQueryErrorBadDate,
                           "“%2” at position %1 needs a date such as 0d, -1w, 2m or a milestone name.", token);
        return Outcome::Failed;
    }
    if (isNumberKey(key)) {
        int number = 0;
        // Any comparison is allowed, but the number itself must be from 0 to 100.
        if (!parseInteger(value, 100, &number)) {
            *error = termError(kTXQueryErrorBadNumber, "“%2” at position %1 needs a whole number from 0 to 100.", token);
            return Outcome::Failed;
        }
        term->type = TXQueryTerm::Type::Number;
        term->amount = number;
        return Outcome::Term;
    }
    return Outcome::Text;
}

bool parseToken(const Token& token, TXQuerySyntax* syntax, TXError* error)
{
    TXQueryTerm term;
    term.position = token.position;
    const QString& text = token.text;
    // Quotations are settled first, so a quoted "#tag" or "sort:title" is searched for as text.
    if (token.quoted) {
        term.type = token.content ? TXQueryTerm::Type::Content : TXQueryTerm::Type::Phrase;
        term.value = TXQueryText::fold(text);
        syntax->terms.push_back(term);
        return true;
    }
    const QChar first = text.at(0);
    if (first == QLatin1Char('#')) {
        if (!parseHashTerm(token, &term, error))
            return false;
        syntax->terms.push_back(term);
        return true;
    }
    // "=^" has to be caught here: parseComparisonTerm sees an operator without a key and would
    // leave it as plain text.
    if (first == QLatin1Char('@') || first == QLatin1Char('^') || text.startsWith(QLatin1String("=^"))) {
        const bool referenced = text.startsWith(QLatin1String("=^"));
        const QString name = text.mid(referenced ? 2 : 1);
        if (name.isEmpty()) {
            *error = termError(kTXQueryErrorEmptyTerm, "A name or “*” is missing in “%2” at position %1.", token);
            return false;
        }
        term.type = first == QLatin1Char('@') ? TXQueryTerm::Type::Resource
            : referenced                       ? TXQueryTerm::Type::Referenced
                                               : TXQueryTerm::Type::Reference;
        // "*" is kept as it is, because the matching tests for exactly that string.
        term.value = name == QLatin1String("*") ? name : TXQueryText::compactName(name);
        syntax->terms.push_back(term);
        return true;
    }
    if (first == QLatin1Char('/')) {
        term.type = TXQueryTerm::Type::Pattern;
        term.value = text.mid(1);
        // Compiled here only to report mistakes early; the term keeps just the string. The pattern
        // starts one character after the slash, hence position + 1.
        if (!TXQueryPattern::patternWithStringError(term.value, token.position + 1, error))
            return false;
        syntax->terms.push_back(term);
        return true;
    }
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon > 0) {
        const QString key = text.left(colon).toLower();
        const QString value = text.mid(colon + 1);
        if (isWordKey(key)) {
            if (value.isEmpty() && (key == QLatin1String("scope") || key == QLatin1String("sort")
                                    || key == QLatin1String("limit") || key == QLatin1String("include")
                                    || key == QLatin1String("group"))) {
                *error = termError(kTXQueryErrorEmptyTerm, "“%2” at position %1 needs a value after “:”.", token);
                return false;
            }
            switch (parseKeywordTerm(token, key, value, syntax, error)) {
            case Outcome::Failed:
                return false;
            case Outcome::Option:
            case Outcome::Term:
                return true;
            case Outcome::Text:
                break;
            }
        }
    }
    switch (parseComparisonTerm(token, &term, error)) {
    case Outcome::Failed:
        return false;
    case Outcome::Term:
        syntax->terms.push_back(term);
        return true;
    case Outcome::Option:
    case Outcome::Text:
        break;
    }
    // parseComparisonTerm may have filled in field and comparison before giving up: "x=5" leaves
    // the field "x". A fresh term keeps them out of the text search.
    term = TXQueryTerm{};
    term.position = token.position;
    term.type = TXQueryTerm::Type::Text;
    term.value = TXQueryText::fold(text);
    // A word that folds to nothing is dropped, since an empty string is contained in every text
    // and would test nothing.
    if (!term.value.isEmpty())
        syntax->terms.push_back(term);
    return true;
}

} // namespace

std::optional<TXQuerySyntax> TXQuery::parseStringError(const QString& text, TXError* error)
{
    // The helpers write through their error pointer without checking it, so they get this local
    // one and `error` may be null.
    TXError failure;
    std::optional<TXQuerySyntax> result;
    if (text.size() > kTXQueryMaximumLength) {
        failure = queryError(kTXQueryErrorTooLong,
                             platform::localizedString("The search is longer than %1 characters.").arg(kTXQueryMaximumLength));
    } else {
        std::vector<Token> tokens;
        TXQuerySyntax syntax;
        bool ok = tokenize(text, &tokens, &failure);
        // After a failed tokenize the list may still hold the earlier tokens; `ok` keeps them from
        // being parsed and the first error from being overwritten.
        for (const Token& token : tokens) {
            if (!ok)
                break;
            ok = parseToken(token, &syntax, &failure);
        }
        // The syntax is handed over only when every token was accepted, so callers never see a
        // partly parsed query. An empty or blank text succeeds with no terms.
        if (ok)
            result = std::move(syntax);
    }
    if (error)
        *error = result ? TXError{} : failure;
    return result;
}

} // namespace tavlocore
