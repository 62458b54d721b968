#include "hvcore/HVComparePathsByName.h"

#include <QByteArray>
#include <QLocale>

#include <unicode/ucol.h>

#include <memory>

namespace hvcore {

namespace {

struct CollatorClose {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};

// A collator may not be used by two threads at once, so each has its own.
UCollator* fileNameCollator()
{
    thread_local std::unique_ptr<UCollator, CollatorClose> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        // The user's language; the C locale's collation would be code-point
        // order, so it gets the neutral one that sorts as people read.
        const QString language = QLocale().name();
        const QByteArray locale = language == QLatin1String("C") ? QByteArray() : language.toLatin1();
        std::unique_ptr<UCollator, CollatorClose> made(ucol_open(locale.constData(), &status));
        if (U_FAILURE(status) || !made)
            return std::unique_ptr<UCollator, CollatorClose>();
        ucol_setAttribute(made.get(), UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
        return made;
    }();
    return collator.get();
}

QString fileNameOfPath(const QString& path)
{
    qsizetype end = path.size();
    while (end > 1 && path.at(end - 1) == QLatin1Char('/'))
        --end;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'), end - 1);
    return path.mid(slash + 1, end - slash - 1);
}

int compareNames(const QString& first, const QString& second)
{
    if (UCollator* collator = fileNameCollator()) {
        const UCollationResult result =
            ucol_strcoll(collator, reinterpret_cast<const UChar*>(first.utf16()), int32_t(first.size()),
                         reinterpret_cast<const UChar*>(second.utf16()), int32_t(second.size()));
        return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
    }
    return first.compare(second, Qt::CaseInsensitive);
}

} // namespace

bool HVComparePathsByName(const QString& first, const QString& second)
{
    const int order = compareNames(fileNameOfPath(first), fileNameOfPath(second));
    return order != 0 ? order < 0 : first < second;
}

} // namespace hvcore
