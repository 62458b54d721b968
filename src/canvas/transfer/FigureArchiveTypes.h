#pragma once

#include <QString>

class QMimeData;

// Pasteboard types of the figure archive and the companions that travel with
// it. Each type keeps its pasteboard name; on this platform it is carried as
// the MIME format "application/x-" + name.
namespace canvas {

inline const QString kFigureArchivePasteboardType = QStringLiteral("com.quenfar.tavlo.FigureKeyedArchive");
inline const QString kProjectPathPasteboardType = QStringLiteral("com.quenfar.tavlo.ProjectPath");
inline const QString kCollectionUUIDPasteboardType = QStringLiteral("com.quenfar.tavlo.CollectionUUID");
inline const QString kCollectionParentFigureUUIDPasteboardType =
    QStringLiteral("com.quenfar.tavlo.CollectionParentFigureUUID");
inline const QString kAssetUUIDPasteboardType = QStringLiteral("com.quenfar.tavlo.TXAssetUUID");
inline const QString kResetOriginsIndicatorPasteboardType = QStringLiteral("com.quenfar.tavlo.ResetOriginsIndicator");
inline const QString kPlacementInfoPasteboardType = QStringLiteral("com.quenfar.tavlo.PlacementInfo");
inline const QString kFromStencilAssetUUIDPasteboardType = QStringLiteral("com.quenfar.tavlo.FromStencilAssetUUID");

// Markers added by other writers; they count by presence alone.
inline const QString kQuenfarPasteboardCutIndicator = QStringLiteral("com.quenfar.pasteboard.cut");
inline const QString kQuenfarPasteboardMoveIndicator = QStringLiteral("com.quenfar.pasteboard.move");
inline const QString kQuenfarPasteboardDuplicateIndicator = QStringLiteral("com.quenfar.pasteboard.duplicate");
// A file the select tool drags out of the window; canvases refuse drops
// that carry it, so the file cannot land back on one.
inline const QString kFromTavloSelectToolIndicatorPasteboardType =
    QStringLiteral("com.quenfar.tavlo.FromTavloSelectToolIndicator");

// The archive's package entry; the name every writer and the reader share.
inline const QString kFigureArchiveProjectPackageKey = QStringLiteral("Project Package");

QString mimeFormatForPasteboardType(const QString& type);
bool pasteboardHasType(const QMimeData& pasteboard, const QString& type);
QByteArray pasteboardDataForType(const QMimeData& pasteboard, const QString& type);
// Strings are UTF-8.
QString pasteboardStringForType(const QMimeData& pasteboard, const QString& type);
void setPasteboardDataForType(QMimeData& pasteboard, const QByteArray& data, const QString& type);
void setPasteboardStringForType(QMimeData& pasteboard, const QString& string, const QString& type);
// Adds a marker (an empty value).
void addPasteboardMarker(QMimeData& pasteboard, const QString& type);

} // namespace canvas
