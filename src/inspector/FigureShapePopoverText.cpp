#include "inspector/FigureShapePopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"

#include <QWidget>

namespace inspector {

QWidget* FigureShapePopoverController::makeTextTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("textTab"));
    return tab;
}

void FigureShapePopoverController::setupTextTab()
{
}

void FigureShapePopoverController::addFontsInCollectionHeading(const QStringList&, const QString&)
{
}

void FigureShapePopoverController::refreshText()
{
}

void FigureShapePopoverController::handleTextStorageDidProcessEditing(const platform::Notification&)
{
}

void FigureShapePopoverController::takeFontFamilyFrom(QObject*)
{
}

void FigureShapePopoverController::takeFontFaceFrom(QObject*)
{
}

void FigureShapePopoverController::takeFontSizeFrom(QObject*)
{
}

void FigureShapePopoverController::takeTextAttributeFrom(QObject*)
{
}

void FigureShapePopoverController::takeTextKernFrom(QObject*)
{
}

void FigureShapePopoverController::useDefaultTextKern(QObject*)
{
}

void FigureShapePopoverController::takeTextCapitalizationFrom(QObject*)
{
}

void FigureShapePopoverController::takeMarkdownFrom(QObject*)
{
}

void FigureShapePopoverController::takeDetectInlineMetaFrom(QObject*)
{
}

void FigureShapePopoverController::takeHorizontalAlignmentFrom(QObject*)
{
}

void FigureShapePopoverController::takeVerticalAlignmentFrom(QObject*)
{
}

} // namespace inspector
