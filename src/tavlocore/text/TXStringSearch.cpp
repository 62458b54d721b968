/*
 * Finds a term by handing both strings to ICU's collation search, using one collator that is built
 * on first use and lent to every later search. An empty input, a missing collator or a failed or
 * fruitless search all end in the same not-found range.
 */
#include "tavlocore/text/TXStringSearch.h"

#include <QLocale>

#include <unicode/ucol.h>
#include <unicode/usearch.h>

#include <memory>

namespace tavlocore {

namespace {

struct CollatorCloser {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};
struct SearchCloser {
    void operator()(UStringSearch* search) const { usearch_close(search); }
};

// Opened once: a collator costs far more to make than a search does.
UCollator* primaryCollator()
{
    static const std::unique_ptr<UCollator, CollatorCloser> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        const QByteArray locale = QLocale().name().toLatin1();
        UCollator* made = ucol_open(locale.constData(), &status);
        if (U_FAILURE(status)) {
            // ICU calls do nothing when handed a failing status, so it is reset before the second
            // attempt.
            status = U_ZERO_ERROR;
            made = ucol_open("", &status);
        }
        // The null result is kept too: the static is set once, so neither a failure nor a later
        // change of locale is looked at again.
        if (U_FAILURE(status))
            return std::unique_ptr<UCollator, CollatorCloser>();
        ucol_setStrength(made, UCOL_PRIMARY);
        return std::unique_ptr<UCollator, CollatorCloser>(made);
    }();
    return collator.get();
}

const UChar* utf16(const QString& string)
{
    return reinterpret_cast<const UChar*>(string.utf16());
}

} // namespace

TXTextRange rangeOfStringIgnoringCaseAndDiacritics(const QString& text, const QString& term)
{
    const TXTextRange none{-1, 0};
    UCollator* collator = primaryCollator();
    if (term.isEmpty() || text.isEmpty() || !collator)
        return none;
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UStringSearch, SearchCloser> search(usearch_openFromCollator(
        utf16(term), int32_t(term.size()), utf16(text), int32_t(text.size()), collator, nullptr, &status));
    if (U_FAILURE(status) || !search)
        return none;
    const int32_t start = usearch_first(search.get(), &status);
    if (U_FAILURE(status) || start == USEARCH_DONE)
        return none;
    // The length comes from the match, not the term: "STRASSE" has 7 units, but the "Straße" it
    // finds has 6.
    return TXTextRange{int(start), int(usearch_getMatchedLength(search.get()))};
}

} // namespace tavlocore
