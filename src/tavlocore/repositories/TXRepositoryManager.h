#pragma once

#include <QString>
#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <utility>

namespace tavlocore {

// File names inside every repository folder.
inline const QString kTXRepositoryIdeaSpaceTemplatesProjectName = QStringLiteral("Idea Space Templates.tavlo");
inline const QString kTXRepositoryStencilsProjectName = QStringLiteral("Stencils.tavlo");
// The folder of a repository's figure and idea-space styles.
inline const QString kTXRepositoryStylesFolderName = QStringLiteral("Styles");
// Only the personal repository has one.
inline const QString kTXRepositoryEmojiFileName = QStringLiteral("Emoji.plist");
inline const QString kTXRepositoryMasterMarkdownStylesFileName = QStringLiteral("Master Markdown Styles.txt");

// Repositories are folders of shared resources, searched in a fixed order:
// the built-in one, the user's personal one, then external ones. Each holds
// an idea-space templates project and a stencils project. Paths are absolute;
// an empty path means there is no such repository. Main thread only.
class TXRepositoryManager {
public:
    // Writes a complete project package at `path` (a staging place beside
    // its final one) and closes it; true on success.
    using ProjectFactory = std::function<bool(const QString& path)>;

    // Follows the application's folders: the built-in repository is the
    // versioned resources folder (the unpacked built-in archive), the
    // personal one "Repository" in the versioned support folder.
    static TXRepositoryManager& repositoryManager();

    // Fixed folders, for tools and tests.
    TXRepositoryManager(const QString& bundledPath, const QString& personalPath,
                        const QStringList& externalPaths = {});

    QString bundledPath() const;
    QString personalPath() const;
    QStringList externalPaths() const { return m_externalPaths; }

    // In search order, each folder once; external ones only when asked.
    QStringList allRepositoryPathsIncludingExternal(bool includeExternal) const;

    // The repository folder holding `path`, compared by whole path
    // components (so "Repository 2" is not inside "Repository"); empty when
    // none does. Read-only, so the reading thread of an open may ask.
    QString repositoryPathContainingFile(const QString& path) const;
    bool isPersonalRepository(const QString& repository) const;
    bool isBundledRepository(const QString& repository) const;
    bool isExternalRepository(const QString& repository) const;
    // The title menus show for a repository: "Bundled", "Personal", an
    // external folder's name; anything else (the masters) as it is.
    QString titleForRepository(const QString& repository) const;
    // --- repository for title ---
    // The inverse: the first repository in search order (external ones
    // included) with that title; a title no repository has (the masters)
    // comes back as it is.
    QString repositoryForTitle(const QString& title) const;
    // --- end of repository for title ---

    QString ideaSpaceTemplatesPathForRepository(const QString& repository) const;
    QString stencilsPathForRepository(const QString& repository) const;
    // The path is the stencils project of a repository, or lies inside it.
    bool isStencilsPath(const QString& path) const;
    // --- personal repository projects ---
    // The path is the personal repository's idea-space templates project or
    // stencils project, or lies inside it (whole path components).
    bool isPersonalIdeaSpaceTemplatesPath(const QString& path) const;
    bool isPersonalStencilsPath(const QString& path) const;
    // --- end of personal repository projects ---
    QString stylesPathForRepository(const QString& repository) const;
    QUrl personalEmojiFileURL() const;
    // The global master Markdown style file; empty without a personal
    // repository. The file need not exist.
    QUrl personalMasterMarkdownStylesFileURL() const;

    // Without a factory, createDefaultProjectsForRepository() makes only the
    // repository folder; the project layer installs one at start-up.
    void setProjectFactory(ProjectFactory factory) { m_projectFactory = std::move(factory); }

    // Makes the repository folder and, through the factory, whichever of its
    // two projects is missing; existing projects are never touched. A project
    // appears under its final name only once it is complete. False (with a
    // message) when the folder or a project could not be made.
    bool createDefaultProjectsForRepository(const QString& repository, QString* error = nullptr);

    // --- external repository list ---
    // The external folders as absolute paths, in list order. The shared
    // manager keeps the list, with a bookmark per folder, in the user
    // default "External Repositories"; fixed managers only in memory.
    QStringList friendlyExternalPaths() const { return m_externalPaths; }
    // False when the URL names no existing folder or no bookmark can be
    // made for it. A folder already listed is not listed twice.
    bool addExternalRepositoryURL(const QUrl& url);
    void removeExternalRepositoriesAtIndexes(const QList<int>& indexes);
    // The entries at the indexes move, in their order, to the place that
    // row `index` had before they were taken out.
    void moveExternalRepositoriesFromIndexesToIndex(const QList<int>& indexes, int index);
    // Reads the stored list, each folder by its bookmark (a moved one is
    // found and its bookmark renewed); the shared manager does it when first
    // asked.
    void loadExternalRepositories();
    // --- end of external repository list ---

private:
    TXRepositoryManager() = default;
    bool createProject(const QString& repository, const QString& name, QString* error);
    // --- external repository list ---
    void storeExternalRepositories() const;
    QList<QByteArray> m_externalBookmarks;
    // --- end of external repository list ---

    bool m_followsApplicationFolders = true;
    QString m_bundledPath;
    QString m_personalPath;
    QStringList m_externalPaths;
    ProjectFactory m_projectFactory;
};

} // namespace tavlocore
