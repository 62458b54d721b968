#pragma once

#include "project/EmbeddedGalleryController.h"

#include "controls/text/HVSlider.h"

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QToolButton>

#include <memory>
#include <optional>

class QEvent;
class QWidget;

namespace project {
class GalleryController;
class ProjectController;
}

namespace tavlocore {
class TXStyleable;
}

namespace galleries {

// The template, stencil and style gallery page in a window of its own: the
// one free-standing window in which a new project starts from an idea-space
// template, or a sheet on a project window that adds an idea space or
// applies a style. The window owns its controller; the new-project window
// is hidden, not closed, and found again among the top-level windows.
class GalleryWindowController : public QObject, public project::EmbeddedGalleryControllerDelegate {
    Q_OBJECT
public:
    GalleryWindowController();
    ~GalleryWindowController() override;

    // The new-project window, brought back with its page as it was.
    static GalleryWindowController* newDocumentFromIdeaSpaceGallery();
    // A sheet of templates for a new idea space; none on a read-only project.
    static GalleryWindowController* addIdeaSpaceViaGalleryForProjectController(project::ProjectController* controller);
    // A sheet of the styles of the item's group (an idea space's or a
    // figure's); none without a window.
    static GalleryWindowController* showStyleGalleryForProjectControllerForStyleableItem(
        project::ProjectController* controller, const std::shared_ptr<tavlocore::TXStyleable>& item);
    // The new-project window's controller once made; it may be hidden.
    static GalleryWindowController* existingNewProjectWindowController();

    // The frame a new new-project window takes before it is centred: the
    // stored one while some screen shows it, else 980 by 650 at the origin.
    static QRect newProjectWindowFrameFromString(const QString& stored);
    static QString stringFromFrame(const QRect& frame);
    static QRect frameFromString(const QString& text);
    static bool isWindowFrameVisible(const QRect& frame);
    // The user-defaults key of a named window frame.
    static QString frameDefaultsKeyForName(const QString& name);

    // Made on first use, after the page is set up.
    QDialog* window();
    bool isWindowLoaded() const { return m_window != nullptr; }
    bool isSheet() const;
    project::GalleryController* galleryController() const;
    void setProjectController(project::ProjectController* controller);

    void showWindow(QObject* sender);
    // Titles the drill-down button of the new-project window "Empty" while
    // Alt is held in the event, "Blank" otherwise; null counts as Alt up.
    void applicationKeyFlagsChanged(const QEvent* event);

    // The window's buttons: each runs the page's command of that name.
    Q_INVOKABLE void toggleRepository(QObject* sender);
    Q_INVOKABLE void addCollection(QObject* sender);
    Q_INVOKABLE void drillDown(QObject* sender);
    Q_INVOKABLE void chooseAsMastersTheme(QObject* sender);
    Q_INVOKABLE void choose(QObject* sender);
    Q_INVOKABLE void cancel(QObject* sender);

    // What the page asks of its host.
    project::ProjectController* projectController() const override;
    void closeWindow() override;
    std::optional<QList<std::shared_ptr<tavlocore::TXStyleable>>> styleableObjects() const override;
    QAbstractButton* chooseButton() const override;
    QAbstractButton* drillDownButton() const override;
    QAbstractButton* repositoryButton() const override;
    QAbstractButton* chooseAsMastersThemeButton() const override;
    controls::HVSlider* zoomSlider() const override;

    QPushButton* cancelButton() const { return m_cancelButton; }
    QToolButton* addCollectionButton() const { return m_addCollectionButton; }
    // Until the page's view takes its place.
    QWidget* placeholderView() const { return m_placeholderView; }

private:
    void loadWindow();
    void windowDidLoad();
    // The named frame's size, if one is stored and some screen shows it.
    void restoreFrameFromName(const QString& name);
    void saveFrameUnderName(const QString& name) const;
    void beginSheetOnProjectWindow();

    QPointer<QPushButton> m_chooseAsMastersThemeButton;
    QPointer<QPushButton> m_chooseButton;
    QPointer<QToolButton> m_repositoryButton;
    QPointer<QPushButton> m_drillDownButton;
    QPointer<controls::HVSlider> m_zoomSlider;
    QPointer<project::ProjectController> m_projectController;
    QPointer<project::GalleryController> m_galleryController;
    QPointer<QWidget> m_placeholderView;
    QPointer<QPushButton> m_cancelButton;
    QPointer<QToolButton> m_addCollectionButton;
    QPointer<QDialog> m_window;
    bool m_observingFlags = false;
};

} // namespace galleries
