#pragma once

#include "inspector/InspectorPopoverController.h"
#include "project/EmbeddedGalleryController.h"

#include <QPointer>
#include <QVariantList>

namespace project {
class GalleryController;
}

namespace inspector {

// The style popover of the style module: the style gallery of the objects'
// group (idea-space styles for an idea space). A click applies a style to
// them and leaves the popover open, a double-click applies and closes.
class StylePopoverController : public InspectorPopoverController, public project::EmbeddedGalleryControllerDelegate {
    Q_OBJECT
public:
    StylePopoverController();
    ~StylePopoverController() override;

    void willShow() override;
    void refresh() override;
    void willClose() override;

    // The host of the gallery page.
    project::ProjectController* projectController() const override;
    void closeWindow() override;
    // What a chosen style goes to: the module's filtered objects that take styles.
    std::optional<QList<std::shared_ptr<tavlocore::TXStyleable>>> styleableObjects() const override;
    controls::Popover* popover() const override { return InspectorPopoverController::popover(); }

    project::GalleryController* galleryController() const;
    // The group the page was last set up for, and the objects it was set up for.
    QString shownStyleGroup() const { return m_shownGroup; }
    const QVariantList& previousStyleableObjects() const { return m_previousStyleableObjects; }
    // How often the page was set up again (tests).
    int setupCount() const { return m_setupCount; }

protected:
    QWidget* loadView() override;

private:
    void setupForObjects(const QVariantList& objects);
    void closePage();

    QPointer<project::GalleryController> m_galleryController;
    bool m_pageShown = false;
    QVariantList m_previousStyleableObjects;
    QString m_shownGroup;
    int m_setupCount = 0;
};

} // namespace inspector
