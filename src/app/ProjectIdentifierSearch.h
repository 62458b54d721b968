#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

namespace app {

// Where a project search looks, in order, and how far.
struct ProjectSearchScope {
    // Walked in this order; a folder already walked is not walked again.
    QStringList folders;
    // Never entered (the project backups folder).
    QStringList excludedFolders;
    int maximumDepth = 24;
    qint64 maximumEntries = 2'000'000;
    int timeLimitMilliseconds = 20'000;

    // The projects folder, the folders of the recent projects, the external
    // repositories, then the home folder; the project backups folder
    // excluded.
    static ProjectSearchScope standardScope(const QList<QUrl>& recentProjectURLs);
};

// Finds the project package that carries an identifier, for a link whose
// project has moved. The walk runs off the main thread; hidden folders, the
// trash, the excluded folders and the insides of packages are never entered,
// links are not followed, and the walk ends at its first match or its
// bounds. Main thread API.
class ProjectIdentifierSearch : public QObject {
    Q_OBJECT
public:
    explicit ProjectIdentifierSearch(QObject* parent = nullptr);
    // Cancels a running walk and waits for it to stop.
    ~ProjectIdentifierSearch() override;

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
    struct Walk;
    std::shared_ptr<Walk> m_walk;
};

} // namespace app
