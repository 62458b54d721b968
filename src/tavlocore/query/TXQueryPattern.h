#pragma once

#include "tavlocore/TXError.h"

#include <QString>

#include <memory>
#include <optional>

namespace re2 {
class RE2;
}

namespace tavlocore {

// A user's regular expression, run only by RE2: matching time grows with
// the text, never with backtracking, and the compiled program has a bounded
// size. Case is ignored and "." matches line ends, as the search shelf's
// highlighting does. Immutable, so one pattern may serve several threads.
class TXQueryPattern {
public:
    static constexpr int kMaximumLength = 1000;
    static constexpr qint64 kMaximumProgramBytes = 2 * 1024 * 1024;
    // Texts are searched in their first 4 MiB characters at most.
    static constexpr qsizetype kMaximumTextLength = 4 * 1024 * 1024;

    // Null with an error naming the position (1-based in the query text,
    // where `position` is that of the pattern's first character).
    static std::shared_ptr<const TXQueryPattern> patternWithStringError(const QString& pattern, int position,
                                                                       TXError* error);
    // --- pattern options ---
    // The same with the case and line-end rules chosen; null for a pattern
    // RE2 refuses.
    struct Options {
        bool caseInsensitive = true;
        bool dotMatchesLineEnds = true;
    };
    static std::shared_ptr<const TXQueryPattern> patternWithOptionsError(const QString& pattern, Options options,
                                                                        int position, TXError* error);
    // --- end of pattern options ---
    ~TXQueryPattern();

    const QString& pattern() const { return m_pattern; }
    bool matches(const QString& text) const;
    // The first match of non-zero length: start and length in UTF-16 units.
    std::optional<std::pair<qsizetype, qsizetype>> firstMatchIn(const QString& text) const;

    // For the implementation.
    struct Private {};
    TXQueryPattern(Private, QString pattern, std::unique_ptr<re2::RE2> engine);

private:
    QString m_pattern;
    std::unique_ptr<re2::RE2> m_engine;
};

} // namespace tavlocore
