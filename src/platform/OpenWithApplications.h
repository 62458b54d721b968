#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

class QMenu;
class QObject;

namespace platform {

// An application of the desktop that opens files, as its desktop entry
// describes it.
struct OpenWithApplication {
    // The desktop entry's id ("org.example.Viewer.desktop").
    QString identifier;
    QString displayName;
    // Null when the entry names no icon.
    QIcon icon;
};

// The MIME type names of the files (by name and, where the name does not
// tell, by content), each once, in the order of the files.
QStringList mimeTypesOfFiles(const QList<QUrl>& files);

// The applications that can open a file of every one of the types, each
// once, sorted by display name; none for no types.
QList<OpenWithApplication> applicationsForMimeTypes(const QStringList& mimeTypes);

// The desktop's default application for the type; none when it has none.
std::optional<OpenWithApplication> defaultApplicationForMimeType(const QString& mimeType);

// Whether the desktop has an application for links of the scheme
// ("x-scheme-handler/<scheme>").
bool hasApplicationForURLScheme(const QString& scheme);

// Hands the files to the application of the desktop entry; false, with the
// desktop's reason, when there is no such application or it cannot start.
bool launchApplicationWithURLs(const QString& identifier, const QList<QUrl>& files, QString* error = nullptr);

// --- tag editor ---
// Whether a desktop entry of that id ("org.example.Viewer.desktop") is
// installed.
bool isApplicationInstalled(const QString& identifier);
// --- end of tag editor ---

// Replaces the menu's items with one per application that opens all the
// files: titled with its name, with its icon, sending `action` to `target`
// with the application's identifier as represented object. No files or no
// application leave the menu empty.
void fillOpenWithMenuForURLsWithActionTarget(QMenu* menu, const QList<QUrl>& files, const QString& action,
                                             QObject* target);

} // namespace platform
