#pragma once

#include <QString>

#include <array>

class QComboBox;

namespace canvas {

// The file transfer operation last chosen for an inserted or attached file
// (0 copy, 1 alias, 2 move), stored after each insertion.
inline const QString kInsertFileOperationKey = QStringLiteral("Insert File Operation");

// The stored operation; without one, copying when files are embedded by
// default, else aliasing.
int insertFileOperation();
void setInsertFileOperation(int operation);

// The open panels' pop-up of the three operations, titled in their order
// (English texts, localized); its item index is the operation, the stored
// one chosen at first.
QComboBox* fileTransferOperationPopUp(const std::array<const char*, 3>& titles);

} // namespace canvas
