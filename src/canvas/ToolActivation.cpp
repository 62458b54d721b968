#include "canvas/ToolActivation.h"

#include "canvas/CanvasHost.h"
#include "canvas/IdeaSpaceView.h"
#include "canvas/tools/BrushTool.h"
#include "canvas/tools/CreationTool.h"
#include "canvas/tools/SelectTool.h"
#include "canvas/tools/TextTool.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXLineDecoration.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXShapeShifter.h"
#include "tavlocore/figures/TXTextFigure.h"

#include "hvcore/Alerts.h"
#include "hvcore/HVSystem.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace canvas {

using namespace tavlocore;

namespace {

const QStringList& brushNames()
{
    static const QStringList names = {QStringLiteral("Pencil"), QStringLiteral("Ballpoint"), QStringLiteral("FeltTip"),
                                      QStringLiteral("Highlighter"), QStringLiteral("PaintBrush")};
    return names;
}

QString toolKey(const char* format, qint64 tag)
{
    return QString::fromLatin1(format).arg(tag);
}

} // namespace

ToolActivation::ToolActivation(IdeaSpaceView* view, CanvasHost* host)
    : m_host(host)
{
    setView(view);
}

ToolActivation::~ToolActivation() = default;

void ToolActivation::setView(IdeaSpaceView* view)
{
    m_view = view;
}

bool ToolActivation::isReadOnly() const
{
    if (m_host)
        return m_host->isReadOnly();
    return m_view && m_view->isReadOnly();
}

std::shared_ptr<TXBaseTool> ToolActivation::cachedTool(const QString& key,
                                                       const std::function<std::shared_ptr<TXBaseTool>()>& make)
{
    auto& slot = m_tools[key];
    if (!slot)
        slot = make();
    return slot;
}

void ToolActivation::activate(const std::shared_ptr<TXBaseTool>& tool, int segment)
{
    m_selectedSegment = segment;
    if (m_view)
        m_view->setActiveTool(tool);
}

bool ToolActivation::isActiveTool(const QString& key) const
{
    const auto tool = m_tools.value(key);
    return tool && m_view && m_view->activeTool() == tool;
}

std::shared_ptr<TXBaseTool> ToolActivation::activateDrawingTool(int segment)
{
    switch (segment) {
    case kSelectSegment:
        return activateSelectionTool();
    case kTextSegment:
        return activateTextTool();
    case kLineSegment:
        return activateLineTool();
    case kFigureSegment:
        return activateFigureTool();
    case kBrushSegment:
        return activateBrushTool();
    default:
        return nullptr;
    }
}

std::shared_ptr<SelectTool> ToolActivation::activateSelectionTool(std::optional<qint64> menuTag)
{
    const qint64 tag = menuTag.value_or(m_currentSelectToolTag);
    auto tool = std::static_pointer_cast<SelectTool>(
        cachedTool(toolKey("SelectionTool %1", tag), [] { return makeSelectionTool(); }));
    tool->setMode(tag);
    if (tag < 0 || tag > 2)
        return nullptr;
    m_currentSelectToolTag = tag;
    activate(tool, kSelectSegment);
    return tool;
}

std::shared_ptr<TextTool> ToolActivation::activateTextTool()
{
    if (isReadOnly())
        return nullptr;
    auto tool = std::static_pointer_cast<TextTool>(cachedTool(QStringLiteral("TextTool"), [] { return makeTextTool(); }));
    activate(tool, kTextSegment);
    return tool;
}

std::shared_ptr<CreationTool> ToolActivation::activateLineTool(std::optional<qint64> menuTag)
{
    if (isReadOnly())
        return nullptr;
    const qint64 tag = menuTag.value_or(m_currentLineToolTag);
    if (tag < 0 || tag >= kLineKindCount)
        return nullptr;
    m_currentLineToolTag = tag;
    auto tool = std::static_pointer_cast<CreationTool>(
        cachedTool(toolKey("LineTool %1", tag), [tag] { return makeLineTool(tag); }));
    activate(tool, kLineSegment);
    return tool;
}

std::shared_ptr<CreationTool> ToolActivation::activateFigureTool(std::optional<qint64> menuTag)
{
    if (isReadOnly())
        return nullptr;
    const qint64 tag = menuTag.value_or(m_currentFigureToolTag);
    const QStringList names = shapeNames();
    // Without a menu item for the tag the tool draws the default shape.
    const QString shape = tag >= 0 && tag < names.size() ? names.at(int(tag)) : QString();
    m_currentFigureToolTag = tag;
    auto tool = std::static_pointer_cast<CreationTool>(
        cachedTool(toolKey("FigureTool %1", tag), [shape] { return makeFigureToolWithShape(shape); }));
    activate(tool, kFigureSegment);
    return tool;
}

std::shared_ptr<BrushTool> ToolActivation::activateBrushTool(std::optional<qint64> menuTag)
{
    if (isReadOnly())
        return nullptr;
    if (!passesMemoryCheck()) {
        activateSelectionTool();
        return nullptr;
    }
    const qint64 tag = menuTag.value_or(m_currentBrushToolTag);
    m_currentBrushToolTag = tag;
    auto tool = std::static_pointer_cast<BrushTool>(
        cachedTool(toolKey("BrushTool %1", tag), [tag] { return makeBrushTool(tag); }));
    activate(tool, kBrushSegment);
    return tool;
}

std::shared_ptr<BrushTool> ToolActivation::activateEraserTool()
{
    if (isReadOnly())
        return nullptr;
    auto tool =
        std::static_pointer_cast<BrushTool>(cachedTool(QStringLiteral("EraserTool"), [] { return makeEraserTool(); }));
    activate(tool, kBrushSegment);
    return tool;
}

std::shared_ptr<CreationTool> ToolActivation::activateLineToolEx()
{
    if (isReadOnly())
        return nullptr;
    if (isActiveTool(toolKey("LineTool %1", m_currentLineToolTag)))
        m_currentLineToolTag = (m_currentLineToolTag + 1) % kLineKindCount;
    return activateLineTool();
}

std::shared_ptr<CreationTool> ToolActivation::activateFigureToolEx()
{
    if (isReadOnly())
        return nullptr;
    if (isActiveTool(toolKey("FigureTool %1", m_currentFigureToolTag)))
        m_currentFigureToolTag = (m_currentFigureToolTag + 1) % qMax<qint64>(1, shapeNames().size());
    return activateFigureTool();
}

std::shared_ptr<BrushTool> ToolActivation::activateBrushToolEx()
{
    if (isReadOnly())
        return nullptr;
    if (isActiveTool(toolKey("BrushTool %1", m_currentBrushToolTag)))
        m_currentBrushToolTag = (m_currentBrushToolTag + 1) % kBrushCount;
    return activateBrushTool();
}

std::shared_ptr<SelectTool> ToolActivation::makeSelectionTool()
{
    return std::make_shared<SelectTool>();
}

std::shared_ptr<TextTool> ToolActivation::makeTextTool()
{
    return TextTool::creationTool();
}

std::shared_ptr<CreationTool> ToolActivation::makeLineTool(qint64 lineKind)
{
    auto line = TXLineFigure::create();
    line->disableUndo(true);
    line->setupWithDefaultStyle();
    line->setBounds(line->constrainBounds(QRectF()));
    line->setLineType(int(platform::UserDefaults::standardUserDefaults().integerForKeyWithDefault("Insert Line Type", 0)));
    auto tool = CreationTool::creationToolWithTemplateFigure(line);
    if (lineKind == 1) {
        line->setTailDecoration(QString());
        line->setTailDecorationFilled(false);
        line->setHeadDecoration(TXLineDecoration::wingedDecoration());
        line->setHeadDecorationFilled(true);
    } else if (lineKind == 2) {
        line->setHeadDecoration(TXLineDecoration::wingedDecoration());
        line->setHeadDecorationFilled(true);
        line->setTailDecoration(TXLineDecoration::wingedDecoration());
        line->setTailDecorationFilled(true);
    }
    return tool;
}

std::shared_ptr<CreationTool> ToolActivation::makeFigureToolWithShape(const QString& shapeName)
{
    auto figure = TXTextFigure::create();
    figure->disableUndo(true);
    figure->setupWithDefaultStyle();
    const TXShapeShifter* shifter = TXShapeShifter::shapeShifterWithName(shapeName);
    figure->setShapeShifterName(shifter ? shifter->internalName() : TXShapeShifter::defaultShapeName());
    figure->setBounds(figure->constrainBounds(QRectF()));
    return CreationTool::creationToolWithTemplateFigure(figure);
}

QString ToolActivation::brushNameForNumber(qint64 brushNumber)
{
    return brushNumber >= 0 && brushNumber < brushNames().size() ? brushNames().at(int(brushNumber)) : QString();
}

std::shared_ptr<BrushTool> ToolActivation::makeBrushTool(qint64 brushNumber)
{
    auto tool = std::make_shared<BrushTool>();
    tool->setBrush(brushNameForNumber(brushNumber));
    return tool;
}

std::shared_ptr<BrushTool> ToolActivation::makeEraserTool()
{
    auto tool = std::make_shared<BrushTool>();
    tool->setBrush(QStringLiteral("Eraser"));
    return tool;
}

QStringList ToolActivation::shapeNames()
{
    const QVariant value = platform::UserDefaults::standardUserDefaults().objectForKey("Shapes");
    QStringList candidates;
    if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList) {
        for (const QVariant& item : value.toList()) {
            if (item.typeId() == QMetaType::QString)
                candidates << item.toString();
        }
    } else if (value.typeId() == QMetaType::QString) {
        candidates = value.toString().split(QLatin1Char(','));
    }
    QStringList names;
    for (const QString& candidate : candidates) {
        if (const TXShapeShifter* shifter = TXShapeShifter::shapeShifterWithName(candidate.trimmed()))
            names << shifter->internalName();
    }
    return names.isEmpty() ? TXShapeShifter::builtInShapeNames() : names;
}

quint32 ToolActivation::memoryInMBRequiredForSize(const QSizeF& size)
{
    if (!(size.width() > 0) || !(size.height() > 0))
        return 0;
    // Four bytes a pixel, twice over.
    const double megabytes = std::ceil(size.width() * size.height() * 4.0 * 2.0 / (1024.0 * 1024.0));
    if (!std::isfinite(megabytes) || megabytes >= double(std::numeric_limits<quint32>::max()))
        return std::numeric_limits<quint32>::max();
    return quint32(megabytes);
}

QString ToolActivation::formattedMemorySize(quint32 megabytes)
{
    const QLocale locale;
    if (megabytes <= 999)
        return platform::localizedString("%1 MB").arg(locale.toString(megabytes));
    QString number = locale.toString(megabytes / 1000.0, 'f', 3);
    const QChar point = locale.decimalPoint().isEmpty() ? QLatin1Char('.') : locale.decimalPoint().at(0);
    if (number.contains(point)) {
        while (number.endsWith(QLatin1Char('0')))
            number.chop(1);
        if (number.endsWith(point))
            number.chop(1);
    }
    return platform::localizedString("%1 GB").arg(number);
}

bool ToolActivation::passesMemoryCheck()
{
    const quint32 installed = m_installedMemory ? m_installedMemory() : hvcore::HVSystem::memoryInMegabytes();
    const auto drawing = m_view ? m_view->drawing() : nullptr;
    const quint32 required = drawing ? memoryInMBRequiredForSize(drawing->size()) : 0;
    if (installed < required) {
        hvcore::HVRunWarningAlert(
            platform::localizedString("Not Enough Memory"),
            platform::localizedString("Unfortunately, you don't have enough memory to enable sketching for an idea "
                                      "space this large. Please use the idea space dimensions inspector to reduce "
                                      "its size."));
        return false;
    }
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    if (required > (installed >> 1) && !defaults.boolForKey("Scribble Hide Memory Warning")) {
        QString message = platform::localizedString(
            "Enabling the sketching tools for an idea space this large would require %@ of memory, which is more "
            "than half your installed memory.\r\rYou can choose to continue, or cancel and use the idea space "
            "dimensions inspector to reduce its size, then try the sketching tools again.");
        message.replace(QStringLiteral("%@"), formattedMemorySize(required));
        auto alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
            platform::localizedString("Memory Warning"), platform::localizedString("Continue"),
            platform::localizedString("Cancel"), QString(), message);
        alert.setKeyEquivalentForButton(platform::AlertFirstButtonReturn, QKeySequence(Qt::Key_Return));
        alert.setKeyEquivalentForButton(platform::AlertFirstButtonReturn + 1, QKeySequence(Qt::Key_Escape));
        alert.setShowsSuppressionButton(true);
        alert.setSuppressionButtonState(false);
        const int answer = alert.runModal();
        if (alert.suppressionButtonState())
            defaults.setBoolForKey(true, "Scribble Hide Memory Warning");
        if (answer != platform::AlertFirstButtonReturn)
            return false;
    }
    return true;
}

} // namespace canvas
