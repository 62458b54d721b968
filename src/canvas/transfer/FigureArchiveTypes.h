#pragma once

#include "platform/Pasteboard.h"
#include "tavlocore/organizer/TXOrganizerPasteboardTypes.h"

#include <QString>

// Pasteboard types of the figure archive and the companions that travel with
// it. Each type keeps its pasteboard name; on this platform it is carried as
// the MIME format "application/x-" + name.
namespace canvas {

using tavlocore::kFigureArchivePasteboardType;
inline const QString kProjectPathPasteboardType = QStringLiteral("com.quenfar.tavlo.ProjectPath");
inline const QString kCollectionUUIDPasteboardType = QStringLiteral("com.quenfar.tavlo.CollectionUUID");
inline const QString kCollectionParentFigureUUIDPasteboardType =
    QStringLiteral("com.quenfar.tavlo.CollectionParentFigureUUID");
inline const QString kAssetUUIDPasteboardType = QStringLiteral("com.quenfar.tavlo.TXAssetUUID");
inline const QString kResetOriginsIndicatorPasteboardType = QStringLiteral("com.quenfar.tavlo.ResetOriginsIndicator");
inline const QString kPlacementInfoPasteboardType = QStringLiteral("com.quenfar.tavlo.PlacementInfo");
inline const QString kFromStencilAssetUUIDPasteboardType = QStringLiteral("com.quenfar.tavlo.FromStencilAssetUUID");

// Markers added by other writers; they count by presence alone.
using platform::kQuenfarPasteboardCutIndicator;
using platform::kQuenfarPasteboardDuplicateIndicator;
using platform::kQuenfarPasteboardMoveIndicator;
// A file the select tool drags out of the window; canvases refuse drops
// that carry it, so the file cannot land back on one.
using platform::carriesDragOutMarker;
using platform::kFromTavloSelectToolIndicatorPasteboardType;

// The archive's package entry; the name every writer and the reader share.
inline const QString kFigureArchiveProjectPackageKey = QStringLiteral("Project Package");

// The MIME form of the types, shared with every other writer and reader.
using platform::addPasteboardMarker;
using platform::mimeFormatForPasteboardType;
using platform::pasteboardDataForType;
using platform::pasteboardHasType;
using platform::pasteboardStringForType;
using platform::setPasteboardDataForType;
using platform::setPasteboardStringForType;

} // namespace canvas
