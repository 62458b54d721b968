#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;

namespace tavlocore {
class TXAssetFigure;
}

namespace canvas {

// The user default that cuts suggested file names (unsigned, 40 when unset).
inline const QString kExportNameMaxLengthKey = QStringLiteral("Export Name Max Length");

// The extensions as the panels' messages name them: "txt", "txt or md",
// "txt, md, or rtf".
QString typeListForExtensions(const QStringList& extensions);
// The figure's title, its first line, cut to kExportNameMaxLengthKey
// characters and trimmed; empty when nothing is left.
QString suggestedFileNameForFigure(const tavlocore::TXAssetFigure& figure);
// A help button whose identifier names the documentation page it opens
// (through "showDocumentation:" up the responder chain).
QWidget* helpButtonWithIdentifier(const QString& identifier, QWidget* parent);
// The direction row: "Sync Direction", the pop-up (tags 0 to 2; only
// "Export Only" for a file-backed figure) and the help button, centred.
QWidget* syncDirectionAccessory(bool fileBacked, QComboBox** popUp);
// The tag of the pop-up's chosen item.
int selectedSyncDirection(const QComboBox* popUp);
// The help button alone, for the conversion's panel.
QWidget* fileBackedHelpAccessory();

} // namespace canvas
