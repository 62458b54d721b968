#pragma once

#include <QHash>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

namespace viewers {

// Local pages are served under this scheme, each folder under a host of its
// own, so that a page is of its folder's origin and of no other.
inline constexpr char kWebDocumentScheme[] = "tavlo-doc";

// Makes the scheme known to the web engine. It must run before the
// application object exists, so the library runs it as the program loads;
// later calls do nothing.
void registerWebDocumentScheme();

// Serves the files of the folders handed to it, each under its own host.
// A request whose path leaves its folder, through ".." or a link, gets
// nothing. Main thread only.
class WebDocumentSchemeHandler : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    explicit WebDocumentSchemeHandler(QObject* parent = nullptr);

    // The address of the file, its folder being served under a new host
    // from now on; empty when the file's folder does not exist.
    QUrl addressForFile(const QString& path);
    // The folder of an address made by addressForFile, empty for others.
    QString folderForAddress(const QUrl& url) const;
    // Stops serving the folder of the address.
    void forgetAddress(const QUrl& url);

    // The file that a decoded path inside the folder names, through every
    // link; empty when that file is not inside the folder (the folder
    // itself included) or does not exist. `folder` is canonical.
    static QString servedFilePath(const QString& folder, const QString& relativePath);

    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    // Host token to the canonical folder.
    QHash<QString, QString> m_folders;
};

} // namespace viewers
