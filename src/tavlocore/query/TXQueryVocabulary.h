#pragma once

#include "tavlocore/query/TXQuerySyntax.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace tavlocore::queryvocabulary {

// The words the query text knows after "kind=", "#meta/", "scope:" and
// "sort:", and the keys of comparison terms. Internal to the parser.
const QHash<QString, TXQueryKind>& kindsByName();
const QStringList& metaFlags();
const QHash<QString, TXQueryScope>& scopesByName();
const QHash<QString, TXQuerySortDescriptor>& sortsByName();
// "group:" takes the keys of "sort:".
const QHash<QString, TXQueryGroupKey>& groupsByName();
bool isDateKey(const QString& key);
bool isNumberKey(const QString& key);

} // namespace tavlocore::queryvocabulary
