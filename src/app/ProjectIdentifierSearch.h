#pragma once

#include "platform/FileSearch.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace app {

// Where a project search looks, in order, and how far.
struct ProjectSearchScope : platform::FileSearchScope {
    // The projects folder, the folders of the recent projects, the external
    // repositories, then the home folder; the project backups folder
    // excluded.
    static ProjectSearchScope standardScope(const QList<QUrl>& recentProjectURLs);
};

// Finds the project package that carries an identifier, for a link whose
// project has moved: a platform::FileSearch that ends at its first match or
// its bounds. Main thread API.
class ProjectIdentifierSearch : public QObject {
    Q_OBJECT
public:
    explicit ProjectIdentifierSearch(QObject* parent = nullptr);

    // Replaces a running search, which then reports nothing.
    void startSearchForIdentifier(const QString& identifier, const ProjectSearchScope& scope);
    void cancel();
    bool isSearching() const;

    // Whether the package carries the identifier, ignoring case: its
    // identifier attribute, or, where the file system keeps no attributes,
    // the identifier in its Project.plist (not for protected packages).
    // Any thread.
    static bool packageMatchesIdentifier(const QString& path, const QString& identifier);

signals:
    // On the main thread, once per search that was neither cancelled nor
    // replaced: the package found, or an empty path.
    void searchFinished(const QString& identifier, const QString& path);

private:
    void walkFinished(const platform::FileSearchResult& result);

    // Cancels a running walk and waits for it to stop when destroyed.
    platform::FileSearch m_search;
    QString m_identifier;
    platform::FileSearchScope m_scope;
};

} // namespace app
