// The idea space as a styleable object.
#include "tavlocore/drawing/TXBaseDrawing.h"

#include "tavlocore/figures/TXFigureStyle.h"
#include "tavlocore/figures/TXFigureStyleKeys.h"
#include "tavlocore/figures/TXStyleValues.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/meta/TXInlineVariables.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/render/TXFigureRenderer.h"
#include "tavlocore/styles/TXStyleGroups.h"

#include "platform/Localization.h"

#include <QPainter>

namespace tavlocore {

namespace {

// Used for both the sample idea space and the picture it is drawn into.
const QSizeF kSampleSize(160, 120);

} // namespace

std::shared_ptr<TXProject> TXBaseDrawing::project() const
{
    // The result is null if there is no context or if it is not a project, so callers have to test
    // it.
    return std::dynamic_pointer_cast<TXProject>(context());
}

QVariantMap TXBaseDrawing::variablesDictionary() const
{
    const std::shared_ptr<TXProject> owner = project();
    QVariantMap variables = owner ? owner->variablesDictionary() : QVariantMap();
    const TXAssetPointer asset =
        owner && owner->assetLibrary() ? owner->assetLibrary()->assetWithUUID(m_assetUUID) : nullptr;
    // Inserted after the project's variables, so this title replaces any value they hold under the
    // same key. Without a project, a library or a matching asset the key is not touched.
    if (asset)
        variables.insert(kInlineVariableIdeaSpaceTitle, asset->title());
    return variables;
}

QString TXBaseDrawing::keyForStyleGroup() const
{
    return kTXStyleGroupIdeaSpace;
}

QString TXBaseDrawing::displayableKeyForStyleGroup() const
{
    return platform::localizedString("Idea Space");
}

// Setting a style also records it as the prior one. Clearing the style leaves the prior UUID
// alone, so it still names the style the idea space had before.
void TXBaseDrawing::setStyleUUID(const QString& uuid)
{
    if (uuid != m_styleUUID && canChange()) {
        if (undoManager()) {
            std::weak_ptr<TXBaseDrawing> weak = weak_from_this();
            registerUndo([weak, old = m_styleUUID] {
                if (auto drawing = weak.lock())
                    drawing->setStyleUUID(old);
            });
        }
        m_styleUUID = uuid;
        didChange();
    }
    // Outside the comparison above, so the prior UUID is brought into line even when the style
    // itself does not change. It registers an undo step of its own.
    if (!uuid.isEmpty())
        setStylePriorUUID(uuid);
}

void TXBaseDrawing::setStylePriorUUID(const QString& uuid)
{
    if (uuid == m_stylePriorUUID || !canChange())
        return;
    if (undoManager()) {
        std::weak_ptr<TXBaseDrawing> weak = weak_from_this();
        registerUndo([weak, old = m_stylePriorUUID] {
            if (auto drawing = weak.lock())
                drawing->setStylePriorUUID(old);
        });
    }
    m_stylePriorUUID = uuid;
    didChange();
}

void TXBaseDrawing::styleWasSaved()
{
    // An idea space without a current style keeps the prior one it has.
    if (!m_styleUUID.isEmpty())
        setStylePriorUUID(m_styleUUID);
}

void TXBaseDrawing::lookWillChange()
{
    // A change of look by hand detaches the idea space from its style. While a style is being
    // applied the depth is above 0, and the changes it makes must not clear the UUID.
    if (m_styleApplicationDepth == 0 && !m_styleUUID.isEmpty())
        setStyleUUID(QString());
}

QVariantMap TXBaseDrawing::currentStyle() const
{
    // An invalid fill colour is written as transparent, and setAttributesWithStyle turns alpha 0
    // back into an invalid colour, so having no fill survives the round trip.
    QVariantMap style{
        {kTXStyleFillColor, styleColorString(m_fillColor.isValid() ? m_fillColor : QColor(Qt::transparent))},
        {kTXStyleBackgroundFillStyle, m_backgroundFillStyle},
        {kTXStyleFillGradient, TXFigureStyle::gradientStopsString(m_fillGradient)},
        {kTXStyleGradientAngle, double(m_gradientAngleInDegrees)},
        {kTXStyleGradientCenter, TXFigureStyle::relativePointString(m_gradientRelativeCenterPosition)},
        {kTXStylePageBreakColor, styleColorString(m_pageBreakColor)},
        {kTXStyleBackgroundImageTechnique, m_backgroundImageTechnique},
        {kTXStyleBackgroundImageOpacity, double(m_backgroundImageOpacity)},
    };
    // No picture is an empty one, so applying the style takes a picture away.
    style.insert(kTXStyleBackgroundImage, backgroundImagePNGData());
    return style;
}

// Each attribute is applied only if the style holds a value that can be read, so a partial style
// leaves the others as they are.
void TXBaseDrawing::setAttributesWithStyle(const QVariantMap& style)
{
    if (auto color = styleColor(style, kTXStyleFillColor))
        setFillColor(color->alpha() == 0 ? QColor() : *color);
    if (auto fill = styleInt(style, kTXStyleBackgroundFillStyle))
        setBackgroundFillStyle(*fill);
    if (auto text = styleString(style, kTXStyleFillGradient)) {
        if (auto stops = TXFigureStyle::gradientStopsFromString(*text))
            setFillGradient(*stops);
    }
    if (auto angle = styleDouble(style, kTXStyleGradientAngle))
        setGradientAngleInDegrees(float(*angle));
    if (auto text = styleString(style, kTXStyleGradientCenter)) {
        if (auto centre = TXFigureStyle::relativePointFromString(*text))
            setGradientRelativeCenterPosition(*centre);
    }
    if (auto color = styleColor(style, kTXStylePageBreakColor))
        setPageBreakColor(*color);
    // A missing key and an empty value differ: the first leaves the picture alone, the second
    // takes it away.
    if (style.contains(kTXStyleBackgroundImage)) {
        const QByteArray data = style.value(kTXStyleBackgroundImage).toByteArray();
        const QImage image = backgroundImageFromData(data);
        // Damaged data leaves the picture as it is.
        if (data.isEmpty() || !image.isNull())
            setBackgroundImage(image);
    }
    if (auto technique = styleInt(style, kTXStyleBackgroundImageTechnique))
        setBackgroundImageTechnique(*technique);
    if (auto opacity = styleDouble(style, kTXStyleBackgroundImageOpacity))
        setBackgroundImageOpacity(float(*opacity));
}

void TXBaseDrawing::setAttributesWithStyleStyleUUID(const QVariantMap& style, const QString& uuid)
{
    // No style (one not found) is no reason to change the idea space.
    if (style.isEmpty())
        return;
    // A counter and not a flag, so that an application nested in another one does not end the
    // protection of the outer one.
    ++m_styleApplicationDepth;
    setAttributesWithStyle(style);
    --m_styleApplicationDepth;
    setStyleUUID(uuid);
}

QImage TXBaseDrawing::imageForSampleWithStyle(const QVariantMap& style) const
{
    // A new idea space in no project: nothing is registered or reported.
    const std::shared_ptr<TXBaseDrawing> sample = create();
    sample->m_size = kSampleSize;
    // Applied without a style UUID, since the sample needs the look alone and is thrown away after
    // drawing.
    sample->setAttributesWithStyle(style);
    QImage image(kSampleSize.toSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so wherever the drawing paints nothing, leftover memory
    // would show without this.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    TXRenderOptions options;
    options.assetFilePath = [](const QString&) { return QString(); };
    TXFigureRenderer::drawDrawing(painter, *sample, QRectF(), options);
    // Ends painting before the image is returned, so that it is not handed on with a painter still
    // active on it.
    painter.end();
    return image;
}

} // namespace tavlocore
