/*
 * Supplies an empty view 27 pixels high, and on each refresh clears the module's filtered objects
 * and hides that view.
 */
#include "inspector/MediaController.h"

#include <QWidget>

namespace inspector {

MediaController::MediaController() : InspectorModuleController(QStringLiteral("MediaController")) {}

QWidget* MediaController::loadView()
{
    auto* view = new QWidget;
    view->setFixedHeight(27);
    return view;
}

void MediaController::refresh()
{
    setFilteredObjects({});
    view()->hide();
}

void MediaController::stop(QObject*) {}

} // namespace inspector
