#pragma once

#include <QString>

namespace platform {

// Private temporary folders. Every folder is made by mkdtemp (mode 0700,
// a name no one can predict), inside a per-user root that is itself 0700.
class TemporaryFolder {
public:
    // The per-user root "tavlo-<uid>" in QDir::tempPath(), made on first use
    // and checked on every call. A root that is a link, not a folder or not
    // owned by this user is never used; a private root with an unpredictable
    // name takes its place. Empty on failure.
    static QString root(QString* error = nullptr);

    // A new folder in root() from a single-component template ending in
    // "XXXXXX", such as "Tavlo Archive XXXXXX". Empty on failure.
    static QString createUniqueFolder(const QString& templateName, QString* error = nullptr);

    // The same from a full template path; the folder that holds it must exist.
    static QString createUniqueFolderAtTemplatePath(const QString& templatePath,
                                                    QString* error = nullptr);

    // root() for another base folder; what root() does, without remembering it.
    static QString prepareRootIn(const QString& base, QString* error = nullptr);
};

} // namespace platform
