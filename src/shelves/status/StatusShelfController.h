#pragma once

#include "project/ShelfController.h"

namespace shelves {

// The shelf's "Status" module: an empty page for now.
class StatusShelfController : public project::ShelfModuleController {
    Q_OBJECT
public:
    explicit StatusShelfController(project::ShelfController* shelfController);
    QString title() const override;
};

} // namespace shelves
