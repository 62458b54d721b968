/*
 * Compiles a user's regular expression with RE2 and runs it on text. Both factories end in
 * patternWithOptionsError, which checks the length, compiles, and gives either a shared pattern or
 * null with an error. Searches run on a UTF-8 copy of the bounded text, since RE2 works on bytes,
 * so firstMatchIn has to turn byte offsets back into UTF-16 units.
 */
#include "tavlocore/query/TXQueryPattern.h"

#include "tavlocore/query/TXQuerySyntax.h"

#include "platform/Localization.h"

#include <re2/re2.h>

namespace tavlocore {

TXQueryPattern::TXQueryPattern(Private, QString pattern, std::unique_ptr<re2::RE2> engine)
    : m_pattern(std::move(pattern)), m_engine(std::move(engine))
{
}

// Defined here because the header only declares RE2, and the unique_ptr needs the complete type to
// delete the engine.
TXQueryPattern::~TXQueryPattern() = default;

std::shared_ptr<const TXQueryPattern> TXQueryPattern::patternWithStringError(const QString& pattern, int position,
                                                                            TXError* error)
{
    return patternWithOptionsError(pattern, Options{}, position, error);
}

// --- pattern options ---
std::shared_ptr<const TXQueryPattern> TXQueryPattern::patternWithOptionsError(const QString& pattern,
                                                                             Options patternOptions, int position,
                                                                             TXError* error)
{
    // Callers that pass no `error` still get the null result.
    const auto fail = [&](int at, const QString& reason) {
        if (error) {
            *error = TXError::make(kTXQueryErrorDomain, kTXQueryErrorBadPattern,
                                   platform::localizedString("The regular expression at position %1 is not valid: %2")
                                       .arg(QString::number(at), reason));
        }
        return nullptr;
    };
    if (pattern.isEmpty())
        return fail(position, platform::localizedString("it is empty."));
    if (pattern.size() > kMaximumLength)
        return fail(position, platform::localizedString("it is longer than %1 characters.").arg(kMaximumLength));
    re2::RE2::Options options;
    options.set_case_sensitive(!patternOptions.caseInsensitive);
    options.set_dot_nl(patternOptions.dotMatchesLineEnds);
    // A bad pattern is ordinary user input and is reported through `error`, so RE2 need not log it
    // as well.
    options.set_log_errors(false);
    options.set_max_mem(kMaximumProgramBytes);
    options.set_encoding(re2::RE2::Options::EncodingUTF8);
    const QByteArray utf8 = pattern.toUtf8();
    auto engine = std::make_unique<re2::RE2>(re2::StringPiece(utf8.constData(), size_t(utf8.size())), options);
    if (!engine->ok()) {
        // RE2 names the offending part; its place in the pattern gives the position.
        const QString part = QString::fromStdString(engine->error_arg());
        // With "x[b-a]" at position 7 RE2 names "b-a", found at offset 2, so the error says 9. A
        // part that is empty or not found leaves the pattern's own position.
        const qsizetype offset = part.isEmpty() ? -1 : pattern.indexOf(part);
        const int at = position + int(offset < 0 ? 0 : offset);
        QString reason = QString::fromStdString(engine->error());
        if (engine->error_code() == re2::RE2::ErrorPatternTooLarge)
            reason = platform::localizedString("it needs too much memory.");
        return fail(at, reason);
    }
    return std::make_shared<const TXQueryPattern>(Private{}, pattern, std::move(engine));
}
// --- end of pattern options ---

namespace {

// The limit counts UTF-16 units before the conversion, so the bytes may number up to three times
// as many.
QByteArray boundedUtf8(const QString& text)
{
    return (text.size() > TXQueryPattern::kMaximumTextLength ? text.left(TXQueryPattern::kMaximumTextLength) : text)
        .toUtf8();
}

} // namespace

// An empty match counts here: "x*" matches "abc", although firstMatchIn finds nothing in it.
bool TXQueryPattern::matches(const QString& text) const
{
    const QByteArray utf8 = boundedUtf8(text);
    return re2::RE2::PartialMatch(re2::StringPiece(utf8.constData(), size_t(utf8.size())), *m_engine);
}

std::optional<std::pair<qsizetype, qsizetype>> TXQueryPattern::firstMatchIn(const QString& text) const
{
    const QByteArray utf8 = boundedUtf8(text);
    const re2::StringPiece input(utf8.constData(), size_t(utf8.size()));
    size_t from = 0;
    // The end itself is a valid start, so an empty text is still tried once.
    while (from <= input.size()) {
        re2::StringPiece match;
        if (!m_engine->Match(input, from, input.size(), re2::RE2::UNANCHORED, &match, 1))
            return std::nullopt;
        const size_t start = size_t(match.data() - input.data());
        if (!match.empty()) {
            // Decoding the bytes before the match gives its UTF-16 start: in "aéb" the "b" lies at
            // byte 3 but at index 2.
            const qsizetype begin = QString::fromUtf8(utf8.constData(), qsizetype(start)).size();
            const qsizetype length = QString::fromUtf8(match.data(), qsizetype(match.size())).size();
            return std::make_pair(begin, length);
        }
        // After an empty match the search resumes at the next character, skipping UTF-8
        // continuation bytes (10xxxxxx) so that it never starts inside one. For "x*" on "éx" the
        // empty match at byte 0 moves `from` to 1, then 2, where "x" is found and returned as
        // start 1, length 1.
        from = start + 1;
        while (from < input.size() && (uchar(input[from]) & 0xC0) == 0x80)
            ++from;
    }
    return std::nullopt;
}

} // namespace tavlocore
