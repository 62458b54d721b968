#include "inspector/FigureTextObjects.h"

#include <QComboBox>

namespace inspector {

std::vector<FigureTextObject> figureTextObjectsOfSelection(const QVariantList&, canvas::IdeaSpaceView*)
{
    return {};
}

void addFontsInCollectionHeadingToPopUp(QComboBox*, const QStringList&, const QString&)
{
}

void fillFontFamilyPopUp(QComboBox*)
{
}

} // namespace inspector
