#pragma once

#include <QObject>
#include <QString>

namespace controls {
class Popover;
}

namespace platform {
class ToolbarItem;
}

namespace project {

class ProjectController;

// The controller of a project window's insert-figure popover. The galleries
// provide it (ProjectWindowServices); the window owns it and the popover.
class InsertFigurePopoverControllerBase : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Closes the popover when it is shown; otherwise shows it below the
    // toolbar item (none: at the pointer in the window), on the list of
    // insertable things or, with a specific action such as "insertTable",
    // straight on that action's page.
    virtual void showPopoverWithProjectControllerPopoverRelativeToToolbarItemOptionalAction(
        ProjectController* controller, controls::Popover* popover, platform::ToolbarItem* toolbarItem,
        const QString& specificAction) = 0;
};

} // namespace project
