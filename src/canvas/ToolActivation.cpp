/*
 * Builds the canvas tools on demand, keeps each under a text key, and answers whether there is
 * memory enough for sketching. A getter such as lineTool() forms the key and hands cachedTool() a
 * maker, which runs only when the key has no tool yet; the static make functions can also be
 * called directly and then cache nothing. Line and figure tools are built around a template figure
 * given the default style, brush tools around a brush loaded by name. The memory functions use
 * none of the cached tools: a size becomes megabytes, and passesMemoryCheck() compares those with
 * the installed amount.
 */
#include "canvas/ToolActivation.h"

#include "canvas/tools/BrushTool.h"
#include "canvas/tools/CreationTool.h"
#include "canvas/tools/SelectTool.h"
#include "canvas/tools/TextTool.h"

#include "tavlocore/brushes/TXBaseBrush.h"
#include "tavlocore/figures/TXLineDecoration.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXShapeShifter.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/preferences/TXPreferences.h"

#include "hvcore/Alerts.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace canvas {

using namespace tavlocore;

namespace {

// The position in this list is the brush number, so reordering it changes which brush a number
// loads.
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

std::shared_ptr<TXBaseTool> ToolActivation::cachedTool(const QString& key,
                                                       const std::function<std::shared_ptr<TXBaseTool>()>& make)
{
    // The reference points into the hash, so make() must not add to m_tools while it runs. A maker
    // that returns null leaves the key without a tool, and the next call tries again.
    auto& slot = m_tools[key];
    if (!slot)
        slot = make();
    return slot;
}

QString ToolActivation::selectionToolKey(qint64 mode)
{
    return toolKey("SelectionTool %1", mode);
}

QString ToolActivation::lineToolKey(qint64 lineKind)
{
    return toolKey("LineTool %1", lineKind);
}

QString ToolActivation::figureToolKey(qint64 menuIndex)
{
    return toolKey("FigureTool %1", menuIndex);
}

QString ToolActivation::brushToolKey(qint64 brushNumber)
{
    return toolKey("BrushTool %1", brushNumber);
}

std::shared_ptr<SelectTool> ToolActivation::selectionTool(qint64 mode)
{
    // Each mode has a tool of its own. The cast is unchecked, here and in the getters below, so
    // two tool types must not share a key.
    auto tool =
        std::static_pointer_cast<SelectTool>(cachedTool(selectionToolKey(mode), [] { return makeSelectionTool(); }));
    // Set on every call, because the maker is not told the mode and a cached tool's mode may have
    // changed since.
    tool->setMode(mode);
    return tool;
}

std::shared_ptr<TextTool> ToolActivation::textTool()
{
    return std::static_pointer_cast<TextTool>(cachedTool(QStringLiteral("TextTool"), [] { return makeTextTool(); }));
}

std::shared_ptr<CreationTool> ToolActivation::lineTool(qint64 lineKind)
{
    return std::static_pointer_cast<CreationTool>(
        cachedTool(lineToolKey(lineKind), [lineKind] { return makeLineTool(lineKind); }));
}

std::shared_ptr<CreationTool> ToolActivation::figureTool(qint64 menuIndex)
{
    return std::static_pointer_cast<CreationTool>(cachedTool(figureToolKey(menuIndex), [menuIndex] {
        // The list is read only when the tool is first made. An index past its end, say 12 with 10
        // shapes, gives an empty name.
        const QStringList names = shapeNames();
        const bool listed = menuIndex >= 0 && menuIndex < names.size();
        return makeFigureToolWithShape(listed ? names.at(int(menuIndex)) : QString());
    }));
}

std::shared_ptr<BrushTool> ToolActivation::brushTool(qint64 brushNumber)
{
    return std::static_pointer_cast<BrushTool>(
        cachedTool(brushToolKey(brushNumber), [brushNumber] { return makeBrushTool(brushNumber); }));
}

std::shared_ptr<BrushTool> ToolActivation::eraserTool()
{
    return std::static_pointer_cast<BrushTool>(
        cachedTool(QStringLiteral("EraserTool"), [] { return makeEraserTool(); }));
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
    // Kind 0 keeps the ends that the default style gave the line; kind 1 clears the tail, so that
    // a decoration from the style does not remain there.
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
    // The template is copied because replace() changes a string in place, and "%@" is not a marker
    // that arg() would fill.
    const auto styleKey = [](const QString& fragment) {
        return QString(kTXPreferencesFigureAttributesTemplate).replace(QLatin1String("%@"), fragment);
    };
    auto figure = TXTextFigure::create();
    figure->disableUndo(true);
    // The key for shapes in general is set before the first style setup; the key of the actual
    // shape takes its place further down, once the shape is known.
    figure->setKeyForSpecificStyleDisplayableKey(styleKey(QStringLiteral("Shape")), QString());
    figure->setupWithDefaultStyle();
    const TXShapeShifter* shifter = TXShapeShifter::shapeShifterWithName(shapeName);
    figure->setShapeShifterName(shifter ? shifter->internalName() : TXShapeShifter::defaultShapeName());
    // What was saved for this very shape wins over what was saved for shapes.
    figure->setKeyForSpecificStyleDisplayableKey(styleKey(figure->shapeShifterName()),
                                                 figure->shapeShifter() ? figure->shapeShifter()->displayableName() : QString());
    // Styled a second time only when the user has a style of their own, now that the specific key
    // is set; otherwise the style from above stays.
    if (figure->hasUserOverriddenDefaultStyle() || figure->hasUserOverriddenDefaultMasterStyle())
        figure->setupWithDefaultStyle();
    figure->setBounds(figure->constrainBounds(QRectF()));
    return CreationTool::creationToolWithTemplateFigure(figure);
}

QString ToolActivation::brushNameForNumber(qint64 brushNumber)
{
    // Numbers outside 0 to 4 give an empty name, which makeBrushTool() turns into a null brush.
    return brushNumber >= 0 && brushNumber < brushNames().size() ? brushNames().at(int(brushNumber)) : QString();
}

std::shared_ptr<BrushTool> ToolActivation::makeBrushTool(qint64 brushNumber)
{
    auto tool = std::make_shared<BrushTool>();
    const QString name = brushNameForNumber(brushNumber);
    tool->setBrush(name.isEmpty() ? nullptr : TXBaseBrush::loadWithInternalName(name));
    return tool;
}

std::shared_ptr<BrushTool> ToolActivation::makeEraserTool()
{
    auto tool = std::make_shared<BrushTool>();
    tool->setBrush(TXBaseBrush::loadWithInternalName(QStringLiteral("Eraser")));
    return tool;
}

QStringList ToolActivation::shapeNames()
{
    const QVariant value = platform::UserDefaults::standardUserDefaults().objectForKey("Shapes");
    QStringList candidates;
    // A value that is neither a list nor a string, such as an unset one, yields no candidates and
    // ends at the built-in list.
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
        // Trimming allows a space after the comma. A name given twice stays twice.
        if (const TXShapeShifter* shifter = TXShapeShifter::shapeShifterWithName(candidate.trimmed()))
            names << shifter->internalName();
    }
    return names.isEmpty() ? TXShapeShifter::builtInShapeNames() : names;
}

quint32 ToolActivation::memoryInMBRequiredForSize(const QSizeF& size)
{
    // Written as negated comparisons so that NaN gives 0 as well.
    if (!(size.width() > 0) || !(size.height() > 0))
        return 0;
    // Four bytes a pixel, twice over.
    const double megabytes = std::ceil(size.width() * size.height() * 4.0 * 2.0 / (1024.0 * 1024.0));
    // 1000 by 1000 takes 8,000,000 bytes, 7.63 MB, rounded up to 8. The range is checked before
    // the cast, since converting a double too large for quint32 is undefined.
    if (!std::isfinite(megabytes) || megabytes >= double(std::numeric_limits<quint32>::max()))
        return std::numeric_limits<quint32>::max();
    return quint32(megabytes);
}

QString ToolActivation::formattedMemorySize(quint32 megabytes)
{
    const QLocale locale;
    if (megabytes <= 999)
        return platform::localizedString("%1 MB").arg(locale.toString(megabytes));
    // With a decimal point in the locale, 1500 becomes "1.500" and then "1.5", while 2000 becomes
    // "2.000" and then "2", losing its point too.
    QString number = locale.toString(megabytes / 1000.0, 'f', 3);
    const QChar point = locale.decimalPoint().isEmpty() ? QLatin1Char('.') : locale.decimalPoint().at(0);
    // Zeros are cut only from a number with a decimal point, or a whole number such as 1000 would
    // lose its own.
    if (number.contains(point)) {
        while (number.endsWith(QLatin1Char('0')))
            number.chop(1);
        if (number.endsWith(point))
            number.chop(1);
    }
    return platform::localizedString("%1 GB").arg(number);
}

bool ToolActivation::passesMemoryCheck(quint32 installed, quint32 required)
{
    if (installed < required) {
        hvcore::HVRunWarningAlert(
            platform::localizedString("Not Enough Memory"),
            platform::localizedString("Unfortunately, you don't have enough memory to enable sketching for an idea "
                                      "space this large. Please use the idea space dimensions inspector to reduce "
                                      "its size."));
        return false;
    }
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    // With 4096 installed, 2048 passes silently and 2049 asks. Suppressing the warning does not
    // lift the refusal above.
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
        // The second button is Cancel, so Escape ends in false below.
        alert.setKeyEquivalentForButton(platform::AlertFirstButtonReturn + 1, QKeySequence(Qt::Key_Escape));
        alert.setShowsSuppressionButton(true);
        alert.setSuppressionButtonState(false);
        const int answer = alert.runModal();
        // Stored before the answer is examined, so the tick counts for Continue and Cancel alike.
        if (alert.suppressionButtonState())
            defaults.setBoolForKey(true, "Scribble Hide Memory Warning");
        if (answer != platform::AlertFirstButtonReturn)
            return false;
    }
    return true;
}

} // namespace canvas
