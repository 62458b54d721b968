#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

class QAbstractButton;
class QWidget;

namespace controls {
class HVSlider;
class Popover;
}

namespace tavlocore {
class TXStyleable;
}

namespace project {

class ProjectController;

// What a gallery page may ask of the window, popover or sheet that shows it.
// The optional members answer null when the host has no such control.
class EmbeddedGalleryControllerDelegate {
public:
    virtual ~EmbeddedGalleryControllerDelegate() = default;
    virtual ProjectController* projectController() const = 0;
    // The page is done: the host closes.
    virtual void closeWindow() = 0;
    // What a style choice applies to; none when the host does not say,
    // which is not the same as an empty list.
    virtual std::optional<QList<std::shared_ptr<tavlocore::TXStyleable>>> styleableObjects() const
    {
        return std::nullopt;
    }
    virtual QAbstractButton* chooseButton() const { return nullptr; }
    virtual QAbstractButton* drillDownButton() const { return nullptr; }
    virtual QAbstractButton* repositoryButton() const { return nullptr; }
    virtual QAbstractButton* chooseAsMastersThemeButton() const { return nullptr; }
    virtual controls::HVSlider* zoomSlider() const { return nullptr; }
    virtual controls::Popover* popover() const { return nullptr; }
};

// A gallery page a host places in its own view and drives through these
// steps, in this order: setupUI once the view exists, willShow once it is
// in place, choose/toggleRepository from the host's buttons, willClose
// before it is taken out. Every step does nothing here.
class EmbeddedGalleryController : public QObject {
    Q_OBJECT
public:
    explicit EmbeddedGalleryController(EmbeddedGalleryControllerDelegate* delegate, QObject* parent = nullptr)
        : QObject(parent)
        , m_delegate(delegate)
    {
    }

    EmbeddedGalleryControllerDelegate* embeddedGalleryDelegate() const { return m_delegate; }
    // Made on first use; the host's layout takes it over.
    virtual QWidget* view() = 0;

    virtual void setupUI() {}
    virtual void refresh() {}
    virtual void willShow() {}
    // The view may already be out of its window.
    virtual void willClose() {}
    virtual void choose(QObject* /*sender*/) {}
    // True when the page stepped back inside itself.
    virtual bool handledBackButton() { return false; }
    virtual void toggleRepository(QObject* /*sender*/) {}

private:
    EmbeddedGalleryControllerDelegate* m_delegate = nullptr;
};

} // namespace project
