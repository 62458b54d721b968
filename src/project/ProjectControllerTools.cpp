/*
 * Switches the project window between its drawing tools and builds the menus that choose their
 * variants. An activate method settles and stores the variant, if its tool has any, and takes one
 * tool each from the primary and the secondary cache; handToolsToPanes then brings toolbar, panes,
 * listeners and controls up to date. The Ex forms first step to the next variant when the current
 * one is already active in the primary pane.
 */
#include "project/ProjectController.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/ToolImages.h"
#include "canvas/tools/BrushTool.h"
#include "canvas/tools/CreationTool.h"
#include "canvas/tools/SelectTool.h"
#include "canvas/tools/TextTool.h"
#include "controls/SegmentedControl.h"
#include "organizer/OrganizerController.h"
#include "project/ProjectControllerHosts.h"
#include "project/ProjectDocument.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXShapeShifter.h"

#include "hvcore/HVSystem.h"
#include "platform/ActionDispatch.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"

#include <QMenu>

namespace project {

using canvas::ToolActivation;

namespace {

// The brush selector of the scribble inspector: its segments are the brushes.
constexpr int kBrushSelectorTag = 666;

// isToolAction looks actions up here, so a tool command absent from the list would skip
// validateToolAction and be judged by later rows of the menu validation. The static is built once,
// on the first call.
const QStringList& toolActions()
{
    static const QStringList actions = QStringList{
        QStringLiteral("activateDrawingTool:"), QStringLiteral("activateSelectionTool:"),
        QStringLiteral("activateTextTool:"),    QStringLiteral("activateLineTool:"),
        QStringLiteral("activateFigureTool:"),  QStringLiteral("activateLineToolEx:"),
        QStringLiteral("activateFigureToolEx:"), QStringLiteral("activateBrushTool:"),
        QStringLiteral("activateEraserTool:"),  QStringLiteral("activateBrushToolEx:")};
    return actions;
}

// The action of a segment of the drawing-tools control; empty for another segment.
QString segmentAction(int segment)
{
    switch (segment) {
    case ToolActivation::kSelectSegment:
        return QStringLiteral("activateSelectionTool:");
    case ToolActivation::kTextSegment:
        return QStringLiteral("activateTextTool:");
    case ToolActivation::kLineSegment:
        return QStringLiteral("activateLineTool:");
    case ToolActivation::kFigureSegment:
        return QStringLiteral("activateFigureTool:");
    // The eraser shows as this segment too, yet a click on it asks for the brush.
    case ToolActivation::kBrushSegment:
        return QStringLiteral("activateBrushTool:");
    default:
        return {};
    }
}

// A menu item sender picks the variant by its tag; every other sender keeps
// the one chosen last.
qint64 variantTag(QObject* sender, qint64 current)
{
    if (const auto* item = qobject_cast<platform::MenuItem*>(sender))
        return item->tag();
    return current;
}

// The menu has no parent, so it belongs to whoever calls the create methods below. Tooltips are
// switched on because QMenu does not show them by default and the line items carry some.
QMenu* newToolMenu()
{
    auto* menu = new QMenu;
    QFont font = menu->font();
    font.setPointSizeF(12);
    menu->setFont(font);
    menu->setToolTipsVisible(true);
    return menu;
}

platform::MenuItem* addToolItem(QMenu* menu, const char* title, const char* action, int tag, const QIcon& image)
{
    platform::MenuItem* item = platform::addItemWithTitleActionKeyEquivalent(
        menu, platform::localizedString(title), QString::fromLatin1(action), QString());
    item->setTag(tag);
    item->setIcon(image);
    return item;
}

// The toolbar follows the tool however it was chosen (a key, a menu, the
// inspector): the segment selected, and a segment with variants showing the
// image of the variant in use.
void showToolInControl(controls::SegmentedControl* tools, int segment, qint64 variant)
{
    if (!tools)
        return;
    tools->setSelectedSegment(segment);
    const QMenu* menu = tools->menuForSegment(segment);
    if (!menu)
        return;
    // The icon comes from the item whose tag equals the variant: with the line submenu and variant
    // 2, the bidirectional line. When no tag matches, the segment keeps the image it has.
    for (QAction* action : menu->actions()) {
        const auto* item = qobject_cast<platform::MenuItem*>(action);
        if (item && item->tag() == variant) {
            tools->setImageForSegment(item->icon(), segment);
            return;
        }
    }
}

} // namespace

// Activation ------------------------------------------------------------------

bool ProjectController::isDocumentReadOnly() const
{
    const ProjectDocument* document = projectDocument();
    return !document || document->isReadOnly();
}

void ProjectController::handToolsToPanes(const std::shared_ptr<tavlocore::TXBaseTool>& primary,
                                         const std::shared_ptr<tavlocore::TXBaseTool>& secondary, int segment)
{
    m_drawingToolSegment = segment;
    // These members must already hold the new tag when an activate method calls in, or the toolbar
    // would show the previous variant. Text and brush pass -1.
    const qint64 variant = segment == ToolActivation::kSelectSegment ? m_currentSelectToolTag
                         : segment == ToolActivation::kLineSegment   ? m_currentLineToolTag
                         : segment == ToolActivation::kFigureSegment ? m_currentFigureToolTag
                                                                     : -1;
    showToolInControl(toolbarDrawingToolsControl(), segment, variant);
    if (m_contentController)
        m_contentController->setActiveToolForPrimarySecondary(primary, secondary);
    emit drawingToolActivated(segment);
    validateControls();
}

bool ProjectController::isPrimaryPaneTool(const QString& key) const
{
    // The same object must sit in the cache and in the primary pane; a key with nothing cached
    // gives false. The Ex commands rely on this to tell a first press, which only activates, from
    // a repeated one, which steps on.
    const auto tool = m_cachedPrimaryDrawingTools.cachedToolForKey(key);
    return tool && m_contentController && m_contentController->activeToolForPrimary(true) == tool;
}

void ProjectController::activateDrawingTool(QObject* sender)
{
    // A sender without the property counts as segment 0, since toInt on an invalid QVariant gives
    // 0. No sender, or a segment outside the five known ones, yields an empty action and nothing
    // is sent.
    const QString action = sender ? segmentAction(sender->property("selectedSegment").toInt()) : QString();
    if (!action.isEmpty() && validateToolAction(action))
        platform::sendAction(action, this, sender);
}

void ProjectController::activateSelectionTool(QObject* sender)
{
    const qint64 tag = variantTag(sender, m_currentSelectToolTag);
    // The tag is checked before it is stored, so a refused one leaves both the remembered mode and
    // the active tool as they were.
    if (tag < 0 || tag >= ToolActivation::kSelectModeCount)
        return;
    m_currentSelectToolTag = tag;
    handToolsToPanes(m_cachedPrimaryDrawingTools.selectionTool(tag), m_cachedSecondaryDrawingTools.selectionTool(tag),
                     ToolActivation::kSelectSegment);
}

void ProjectController::activateTextTool(QObject*)
{
    if (isDocumentReadOnly())
        return;
    handToolsToPanes(m_cachedPrimaryDrawingTools.textTool(), m_cachedSecondaryDrawingTools.textTool(),
                     ToolActivation::kTextSegment);
}

void ProjectController::activateLineTool(QObject* sender)
{
    if (isDocumentReadOnly())
        return;
    const qint64 tag = variantTag(sender, m_currentLineToolTag);
    if (tag < 0 || tag >= ToolActivation::kLineKindCount)
        return;
    m_currentLineToolTag = tag;
    handToolsToPanes(m_cachedPrimaryDrawingTools.lineTool(tag), m_cachedSecondaryDrawingTools.lineTool(tag),
                     ToolActivation::kLineSegment);
}

void ProjectController::activateFigureTool(QObject* sender)
{
    if (isDocumentReadOnly())
        return;
    const qint64 tag = variantTag(sender, m_currentFigureToolTag);
    m_currentFigureToolTag = tag;
    handToolsToPanes(m_cachedPrimaryDrawingTools.figureTool(tag), m_cachedSecondaryDrawingTools.figureTool(tag),
                     ToolActivation::kFigureSegment);
}

void ProjectController::activateBrushTool(QObject* sender)
{
    if (isDocumentReadOnly())
        return;
    const auto* canvas = qobject_cast<canvas::IdeaSpaceView*>(activeIdeaSpaceView());
    const auto drawing = canvas ? canvas->drawing() : nullptr;
    // The requirement is worked out from the size of the drawing on the active canvas, and is 0
    // without one. On a failed check the remembered brush stays unchanged, since its tag is stored
    // only further down.
    const quint32 required = drawing ? ToolActivation::memoryInMBRequiredForSize(drawing->size()) : 0;
    if (!ToolActivation::passesMemoryCheck(hvcore::HVSystem::memoryInMegabytes(), required)) {
        activateSelectionTool(sender);
        return;
    }
    qint64 tag = variantTag(sender, m_currentBrushToolTag);
    // A menu item's tag goes first. Otherwise the inspector's selector, known by its tag property,
    // gives its segment: segment 2 means brush 2. Any other sender keeps the brush chosen last.
    if (!qobject_cast<platform::MenuItem*>(sender) && sender && sender->property("tag").toInt() == kBrushSelectorTag)
        tag = sender->property("selectedSegment").toInt();
    m_currentBrushToolTag = tag;
    handToolsToPanes(m_cachedPrimaryDrawingTools.brushTool(tag), m_cachedSecondaryDrawingTools.brushTool(tag),
                     ToolActivation::kBrushSegment);
}

void ProjectController::activateEraserTool(QObject*)
{
    if (isDocumentReadOnly())
        return;
    // The remembered brush tag is left alone, so activateBrushTool can return to the same brush
    // after erasing.
    handToolsToPanes(m_cachedPrimaryDrawingTools.eraserTool(), m_cachedSecondaryDrawingTools.eraserTool(),
                     ToolActivation::kBrushSegment);
}

void ProjectController::activateLineToolEx(QObject* sender)
{
    if (isDocumentReadOnly())
        return;
    // The step wraps: from the last kind, kLineKindCount - 1, the remainder is 0. activateLineTool
    // then picks up the stepped tag because a sender that is not a menu item keeps the stored one.
    if (isPrimaryPaneTool(ToolActivation::lineToolKey(m_currentLineToolTag)))
        m_currentLineToolTag = (m_currentLineToolTag + 1) % ToolActivation::kLineKindCount;
    activateLineTool(sender);
}

void ProjectController::activateFigureToolEx(QObject* sender)
{
    if (isDocumentReadOnly())
        return;
    // qMax keeps the divisor at 1 or more, as a remainder by zero is undefined; with an empty
    // shape list the tag becomes 0.
    if (isPrimaryPaneTool(ToolActivation::figureToolKey(m_currentFigureToolTag)))
        m_currentFigureToolTag = (m_currentFigureToolTag + 1) % qMax<qint64>(1, ToolActivation::shapeNames().size());
    activateFigureTool(sender);
}

void ProjectController::activateBrushToolEx(QObject* sender)
{
    if (isDocumentReadOnly())
        return;
    if (isPrimaryPaneTool(ToolActivation::brushToolKey(m_currentBrushToolTag)))
        m_currentBrushToolTag = (m_currentBrushToolTag + 1) % ToolActivation::kBrushCount;
    activateBrushTool(sender);
}

bool ProjectCanvasHost::isSelectionToolActivated() const
{
    return m_controller->isSelectionToolActivated();
}

// Validation --------------------------------------------------------------------

bool ProjectController::isToolAction(const QString& action)
{
    return toolActions().contains(action);
}

bool ProjectController::validateToolAction(const QString& action)
{
    // The action plays no part: every tool, selection included, gets the same answer. It takes a
    // canvas with a visible active layer, a document that can be changed, and no trash selected in
    // the organizer; without an organizer the trash test passes.
    const auto* canvas = qobject_cast<canvas::IdeaSpaceView*>(activeIdeaSpaceView());
    const auto layer = canvas ? canvas->activeLayer() : nullptr;
    if (!layer || layer->isHidden() || isDocumentReadOnly())
        return false;
    return !(m_organizerController && m_organizerController->isTrashSelected());
}

// Menus of the drawing-tools control ---------------------------------------------

QMenu* ProjectController::createSelectionToolSubmenu() const
{
    QMenu* menu = newToolMenu();
    addToolItem(menu, "Select", "activateSelectionTool:", 0, canvas::selectionToolImage(0));
    addToolItem(menu, "Select Only Figures", "activateSelectionTool:", 1, canvas::selectionToolImage(1));
    addToolItem(menu, "Select Only Scribbles", "activateSelectionTool:", 2, canvas::selectionToolImage(2));
    return menu;
}

QMenu* ProjectController::createLineToolSubmenu() const
{
    QMenu* menu = newToolMenu();
    addToolItem(menu, "Line", "activateLineTool:", 0, canvas::lineToolImage(0))
        ->setToolTip(platform::localizedString("Draw a line"));
    addToolItem(menu, "Directional Line", "activateLineTool:", 1, canvas::lineToolImage(1))
        ->setToolTip(platform::localizedString("Draw a directional line"));
    addToolItem(menu, "Bidirectional Line", "activateLineTool:", 2, canvas::lineToolImage(2))
        ->setToolTip(platform::localizedString("Draw a bidirectional line"));
    return menu;
}

QMenu* ProjectController::createFigureToolSubmenu() const
{
    QMenu* menu = newToolMenu();
    const QStringList names = ToolActivation::shapeNames();
    // The loop index becomes the tag, so the order of shapeNames decides which shape a remembered
    // m_currentFigureToolTag stands for.
    for (int index = 0; index < names.size(); ++index) {
        const tavlocore::TXShapeShifter* shifter = tavlocore::TXShapeShifter::shapeShifterWithName(names.at(index));
        platform::MenuItem* item = platform::addItemWithTitleActionTargetTagRepresentedObject(
            menu, shifter->displayableName(), QStringLiteral("activateFigureTool:"), nullptr,
            index, shifter->internalName());
        item->setIcon(canvas::shapeToolImage(shifter->internalName()));
    }
    return menu;
}

} // namespace project
