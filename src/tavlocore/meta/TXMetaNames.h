#pragma once

#include <QString>
#include <QStringList>

namespace tavlocore {

// The written forms of meta names (resources after "@", custom data keys
// after "#", reference types after "^") that completions offer and lookups
// take back.
struct TXMetaNameForm {
    QChar metaSymbol;          // written first when `prefixedWithMetaSymbol`
    bool prefixedWithMetaSymbol = false;
    bool spacesRemoved = false;
    bool lowercased = false;
};

namespace metanames {

// The name without white space.
QString withoutSpaces(const QString& name);
QString writtenForm(const QString& name, const TXMetaNameForm& form);
// Whether the name holds the substring, ignoring case, written with or
// without its spaces; an empty substring matches every name.
bool nameContainsSubstring(const QString& name, const QString& substring);
// The name a written form stands for, ready to compare with comparableName:
// the meta symbol dropped, spaces removed, case folded.
QString comparableWrittenName(const QString& written, QChar metaSymbol);
QString comparableName(const QString& name);
// Case-insensitive order, then the exact text, so that lists are stable.
bool nameLessThan(const QString& a, const QString& b);

} // namespace metanames

} // namespace tavlocore
