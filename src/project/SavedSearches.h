#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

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
    static constexpr qint64 kMaximumFileSize = 1024 * 1024;

    static QList<SavedSearch> savedSearchesAtPath(const QString& path);
    // The file's dictionary whose "searches" holds only the entries with a
    // string query, as a shelf keeps it in memory; a file that cannot be read
    // gives an empty "searches" and a line in the log.
    static QVariantMap savedSearchesInfoAtPath(const QString& path);
    // The file in the personal repository folder; none without one.
    static QList<SavedSearch> personalSavedSearches();

    // --- saved search changes ---
    // The file's path in the personal repository folder; empty without one.
    static QString personalSavedSearchesPath();
    // Each change reads the file afresh and makes its one change, so that
    // several windows keeping searches lose none of each other's, then writes
    // it whole and atomically as XML. A file that is there but cannot be read
    // is left as it is: false, with an error.
    // Puts the query first; the title is kept only when it names something
    // other than the query.
    static bool saveSearchAtPath(const QString& path, const QString& query, const QString& title,
                                 QString* error = nullptr);
    // The entry of `oldQuery` takes `newQuery`, keeps its title and goes
    // first. When no entry holds `oldQuery` any longer (another window
    // changed or deleted it), `newQuery` goes first with `title` as a save
    // would put it, so the file holds what the updating window shows.
    static bool updateOrSaveSearchAtPath(const QString& path, const QString& oldQuery, const QString& newQuery,
                                         const QString& title, QString* error = nullptr);
    // Gone already is no failure.
    static bool deleteSearchAtPath(const QString& path, const QString& query, QString* error = nullptr);
    static bool clearSearchesAtPath(const QString& path, QString* error = nullptr);
    // --- end of saved search changes ---
};

} // namespace project
