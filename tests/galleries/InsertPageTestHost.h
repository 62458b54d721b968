#pragma once

// The outside of an Insert page as the Insert popover gives it: the project
// controller (none where the page only fills in a text), the choose button
// and a window that closes.
#include "project/EmbeddedGalleryController.h"

#include <QAbstractButton>

namespace tavlo::test {

class InsertPageTestHost : public project::EmbeddedGalleryControllerDelegate {
public:
    project::ProjectController* projectController() const override { return controller; }
    void closeWindow() override { ++closings; }
    QAbstractButton* chooseButton() const override { return choose; }

    project::ProjectController* controller = nullptr;
    QAbstractButton* choose = nullptr;
    int closings = 0;
};

} // namespace tavlo::test
