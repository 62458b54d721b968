#pragma once

#include <QList>
#include <QString>

namespace project {

// A search kept by the search shelf, as the query typing menus offer it.
struct SavedSearch {
    QString title;
    QString query;

    bool operator==(const SavedSearch&) const = default;
};

// The searches in "Saved Searches.plist", in file order. A missing, damaged
// or oversized file gives none; entries without a string query are skipped
// and the query stands in for a missing title.
class SavedSearches {
public:
    static inline const QString kFileName = QStringLiteral("Saved Searches.plist");
    // Far beyond any hand-kept list; a larger file is not read at all.
    static constexpr qint64 kMaximumFileSize = 4 * 1024 * 1024;

    static QList<SavedSearch> savedSearchesAtPath(const QString& path);
    // The file in the personal repository folder; none without one.
    static QList<SavedSearch> personalSavedSearches();
};

} // namespace project
