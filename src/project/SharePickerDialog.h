#pragma once

#include "canvas/CanvasHost.h"
#include "platform/OpenWithApplications.h"

#include <QByteArray>
#include <QDialog>
#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QListWidget;

namespace project {

// Where a shared text or image can go on the desktop: a mail (xdg-email),
// the clipboard, a file, or an application that opens its type. The
// desktop has no share sheet of its own, so the window offers this one.
class SharePickerDialog : public QDialog {
    Q_OBJECT
public:
    explicit SharePickerDialog(const canvas::SharedItem& item, QWidget* parent = nullptr);

    // "text/plain" or "image/png".
    QString mimeType() const;
    // In order: "Email", "Copy", "Save…", then the applications.
    QStringList choiceTitles() const;
    // The choices as sharing services a menu item can stand for: the
    // identifiers "email", "copy" and "save", then the applications' own.
    struct Service {
        QString identifier;
        QString title;
    };
    static QList<Service> servicesForMimeType(const QString& mimeType);
    // Runs the choice of that identifier as choose() does; false when there
    // is none.
    bool chooseService(const QString& identifier);
    // Runs the choice; the outcome comes with shareFinished. A failure keeps
    // the picker open and says why.
    void choose(int index);
    QString statusText() const;

    // The temporary folders of every share handed to another program,
    // which reads them after the hand-off; called when the application
    // quits. A share that failed has removed its folder already.
    static void removeTemporaryFolders();

signals:
    // Once per choice: true only when the choice did its work (for a mail,
    // when xdg-email exited 0).
    void shareFinished(bool done);

private:
    void mail();
    void copy();
    void save();
    void openWithApplication(const QString& identifier);
    void finish(bool done, const QString& reason = {});
    // The item as a file of its own in a new private temporary folder,
    // kept until quit; empty, with no folder left, on failure.
    QString writeItemToTemporaryFile(QString* error) const;
    // The folder of a file that no program was given.
    static void removeTemporaryFolderOf(const QString& file);
    QByteArray itemData() const;

    canvas::SharedItem m_item;
    // An image's PNG, encoded on a worker from the moment the picker opens.
    QFuture<QByteArray> m_encodedImage;
    QList<platform::OpenWithApplication> m_applications;
    QListWidget* m_list = nullptr;
    QLabel* m_status = nullptr;
};

} // namespace project
