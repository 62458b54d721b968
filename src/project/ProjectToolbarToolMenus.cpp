/*
 * Builds the drop-down menus of the toolbar's selection, line and figure tools. The first two come
 * from fixed tables and the third from the shapes that can be looked up by name, with each icon
 * drawn from the shape's own path. Items carry an action name, a tag counted from 0 and no target,
 * so the tag or the represented object tells the handler which tool was chosen. Each call makes a
 * new menu.
 */
#include "project/ProjectController.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/ToolActivation.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "project/ProjectToolbarImages.h"
#include "tavlocore/figures/TXShapeShifter.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPalette>

namespace project {

namespace {

// One row of a fixed tool menu. The title and tool tip are localization keys, and a null tool tip
// leaves the item without one of its own; `tinted` asks for the icon in the highlight colour.
struct ToolMenuEntry {
    const char* title;
    const char* image;
    const char* toolTip;
    bool tinted;
};

// The menu has no parent, so whoever receives it must take ownership.
QMenu* newToolMenu()
{
    auto* menu = new QMenu;
    QFont font = QApplication::font(menu);
    font.setPointSize(12);
    menu->setFont(font);
    // QMenu does not show its actions' tool tips unless told to.
    menu->setToolTipsVisible(true);
    return menu;
}

QMenu* toolMenu(const char* action, std::initializer_list<ToolMenuEntry> entries)
{
    QMenu* menu = newToolMenu();
    const QColor blue = QApplication::palette().color(QPalette::Highlight);
    // Tags follow the order of the entries, so reordering a table changes what its tags mean:
    // "Select" is 0, "Select Only Figures" 1 and "Select Only Scribbles" 2.
    int tag = 0;
    for (const ToolMenuEntry& entry : entries) {
        platform::MenuItem* item = platform::addItemWithTitleActionTargetTagRepresentedObject(
            menu, platform::localizedString(entry.title), QString::fromLatin1(action), nullptr, tag++, QVariant());
        const QIcon image = toolbarImageNamed(QString::fromLatin1(entry.image));
        item->setIcon(entry.tinted ? tintedImage(image, blue) : image);
        if (entry.toolTip)
            item->setToolTip(platform::localizedString(entry.toolTip));
    }
    return menu;
}

// The shape's outline in a square of 16 points.
QIcon shapeImage(const tavlocore::TXShapeShifter& shifter)
{
    // The pixmap is 32 pixels wide, and the painter's scale lets the drawing code below keep to 16
    // units.
    constexpr int kScale = 2;
    QPixmap pixmap(16 * kScale, 16 * kScale);
    pixmap.fill(Qt::transparent);
    QRectF bounds(0.5, 0.5, 15, 15);
    // The oval is narrowed from 15 to 13 units, spanning 1.5 to 14.5.
    if (shifter.internalName() == QStringLiteral("Oval"))
        bounds.adjust(1.0, 0, -1.0, 0);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kScale, kScale);
    painter.setPen(QPen(QApplication::palette().color(QPalette::ButtonText), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shifter.bezierPathWithBounds(bounds));
    painter.end();
    return QIcon(pixmap);
}

} // namespace

QMenu* ProjectController::createSelectionToolSubmenu() const
{
    return toolMenu("activateSelectionTool:",
                    {{"Select", "ToolbarToolsSelectTemplate", nullptr, false},
                     {"Select Only Figures", "square.on.square.squareshape.controlhandles", nullptr, true},
                     {"Select Only Scribbles", "scribble", nullptr, true}});
}

QMenu* ProjectController::createLineToolSubmenu() const
{
    return toolMenu("activateLineTool:",
                    {{"Line", "ToolbarToolsLine", "Draw a line", false},
                     {"Directional Line", "ToolbarToolsLineDirectional", "Draw a directional line", true},
                     {"Bidirectional Line", "ToolbarToolsLineBidirectional", "Draw a bidirectional line", true}});
}

QMenu* ProjectController::createFigureToolSubmenu() const
{
    QMenu* menu = newToolMenu();
    int tag = 0;
    for (const QString& name : canvas::ToolActivation::shapeNames()) {
        const tavlocore::TXShapeShifter* shifter = tavlocore::TXShapeShifter::shapeShifterWithName(name);
        // A name without a shape is skipped before the tag is counted up, so tags have no gaps but
        // may differ from positions in shapeNames(). If the second of three names is missing, the
        // third gets tag 1. The internal name stored with the item identifies the shape
        // regardless.
        if (!shifter)
            continue;
        platform::MenuItem* item = platform::addItemWithTitleActionTargetTagRepresentedObject(
            menu, shifter->displayableName(), QStringLiteral("activateFigureTool:"), nullptr, tag++,
            shifter->internalName());
        item->setIcon(shapeImage(*shifter));
    }
    return menu;
}

} // namespace project
