#pragma once

#include "inspector/collections/FigureInsertingCollectionInspectorController.h"

namespace inspector {

inline constexpr const char* kMindmapFlagsChangedNotification = kCollectionFlagsChangedNotification;

// The mind map module, with buttons that insert a child or a sibling text
// figure into the map; Alt turns the sibling button to insert before.
class FigureMindmapInspectorController : public FigureInsertingCollectionInspectorController {
    Q_OBJECT
public:
    FigureMindmapInspectorController();
    ~FigureMindmapInspectorController() override;

    Q_INVOKABLE void showMindmapPopover(QObject* sender) { showPopover(sender); }
};

} // namespace inspector
