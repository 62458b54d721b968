#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace platform {
class MenuItem;
}

namespace inspector {

class ProjectPopoverController;

// One family of the project settings popover's controls. The popover owns
// its sections, places each view on its tab and forwards its refresh,
// project opening and closing and menu validation to them; every instance
// of the popover (bar, detached panel, shelf) has its own sections.
class ProjectSettingsSection : public QObject {
    Q_OBJECT
public:
    explicit ProjectSettingsSection(ProjectPopoverController& popover);
    ~ProjectSettingsSection() override;

    // Built on the first call.
    QWidget* view();
    bool isViewLoaded() const { return m_view; }

    virtual void refresh() {}
    virtual void projectOpening() {}
    virtual void projectClosing() {}
    // Whether the item is enabled, for the items this section validates;
    // nothing for the others.
    virtual std::optional<bool> validateMenuItem(platform::MenuItem* /*item*/) { return std::nullopt; }

    ProjectPopoverController& popoverController() const { return m_popover; }

protected:
    virtual QWidget* loadView() = 0;

private:
    ProjectPopoverController& m_popover;
    QPointer<QWidget> m_view;
};

} // namespace inspector
