#pragma once

#include "tavlocore/styles/TXStyleListing.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <memory>

class QListWidget;
class QPushButton;

namespace tavlocore {
class TXStyleable;
}

namespace project {
class ProjectController;
}

namespace galleries {

// The style gallery as a sheet on a project window: the saved styles of the
// object's group (built-in, personal, the project's masters), by name. The
// chosen one goes to the window as `applyStyleFrom:`, so it reaches what
// the window's inspector shows, as one "Apply Style" step.
class StyleGallerySheet : public QDialog {
    Q_OBJECT
public:
    StyleGallerySheet(project::ProjectController* controller, const std::shared_ptr<tavlocore::TXStyleable>& item);
    ~StyleGallerySheet() override;

    QListWidget* styleList() const { return m_list; }
    QPushButton* applyButton() const { return m_apply; }
    QString group() const { return m_group; }

    // Applies the chosen style and closes the sheet.
    void applyChosenStyle();

private:
    // Under a heading for each place the styles are kept.
    void addStyles(const QList<tavlocore::TXListedStyle>& styles);

    QPointer<project::ProjectController> m_controller;
    QString m_group;
    QListWidget* m_list = nullptr;
    QPushButton* m_apply = nullptr;
};

} // namespace galleries
