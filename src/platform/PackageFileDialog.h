#pragma once

#include "platform/PanelPresenter.h"

#include <QFileDialog>
#include <QPointer>

namespace platform {

// The Qt file dialog of an open or save panel. Packages (see FilePackages.h)
// are chosen as single items instead of being entered, and replacing an
// existing item is confirmed through the alert service.
class PackageFileDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit PackageFileDialog(const PanelRequest& request, QWidget* parent = nullptr);
    ~PackageFileDialog() override;

    PanelAnswer answer() const;
    // Gives the accessory view back to its former parent.
    void releaseAccessory();

    void accept() override;
    // The allowed types changed while the dialog shows.
    void setAllowedFileTypes(const QStringList& extensions);

private:
    void applyAllowedFileTypes();
    void acceptSave(const QStringList& files);
    void acceptOpen(const QStringList& files);
    void stepOutOfPackage(const QString& path);
    bool confirmReplacing(const QString& path);

    PanelRequest m_request;
    QList<QUrl> m_chosen;
    QPointer<QWidget> m_accessory;
    QPointer<QWidget> m_accessoryParent;
};

} // namespace platform
