/*
 * Turns names into written forms and back into comparable ones, so that lookups ignore spaces,
 * case and a leading symbol.
 */
#include "tavlocore/meta/TXMetaNames.h"

namespace tavlocore::metanames {

QString withoutSpaces(const QString& name)
{
    QString result;
    result.reserve(name.size());
    for (const QChar c : name) {
        if (!c.isSpace())
            result.append(c);
    }
    return result;
}

QString writtenForm(const QString& name, const TXMetaNameForm& form)
{
    QString result = form.spacesRemoved ? withoutSpaces(name) : name;
    if (form.lowercased)
        result = result.toLower();
    // Comes last, so the symbol itself is never lowercased or stripped: "Due Date" with "#" and
    // all options gives "#duedate".
    if (form.prefixedWithMetaSymbol && !form.metaSymbol.isNull())
        result.prepend(form.metaSymbol);
    return result;
}

bool nameContainsSubstring(const QString& name, const QString& substring)
{
    if (substring.isEmpty())
        return true;
    // The second test lets "duedate" find "Due Date"; a substring of spaces alone shrinks to
    // nothing there and matches every name.
    return name.contains(substring, Qt::CaseInsensitive)
        || withoutSpaces(name).contains(withoutSpaces(substring), Qt::CaseInsensitive);
}

QString comparableName(const QString& name)
{
    return withoutSpaces(name).toCaseFolded();
}

QString comparableWrittenName(const QString& written, QChar metaSymbol)
{
    QString name = written.trimmed();
    // Drops one symbol only: "##a" is compared as "#a".
    if (!metaSymbol.isNull() && name.startsWith(metaSymbol))
        name.remove(0, 1);
    return comparableName(name);
}

bool nameLessThan(const QString& a, const QString& b)
{
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

} // namespace tavlocore::metanames
