// The idea space as a styleable object.
#include "tavlocore/drawing/TXBaseDrawing.h"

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

const QSizeF kSampleSize(160, 120);

} // namespace

std::shared_ptr<TXProject> TXBaseDrawing::project() const
{
    return std::dynamic_pointer_cast<TXProject>(context());
}

QVariantMap TXBaseDrawing::variablesDictionary() const
{
    const std::shared_ptr<TXProject> owner = project();
    QVariantMap variables = owner ? owner->variablesDictionary() : QVariantMap();
    const TXAssetPointer asset =
        owner && owner->assetLibrary() ? owner->assetLibrary()->assetWithUUID(m_assetUUID) : nullptr;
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
    if (!m_styleUUID.isEmpty())
        setStylePriorUUID(m_styleUUID);
}

void TXBaseDrawing::lookWillChange()
{
    if (m_styleApplicationDepth == 0 && !m_styleUUID.isEmpty())
        setStyleUUID(QString());
}

QVariantMap TXBaseDrawing::currentStyle() const
{
    return {{kTXStyleFillColor, styleColorString(m_fillColor)}};
}

void TXBaseDrawing::setAttributesWithStyle(const QVariantMap& style)
{
    if (auto color = styleColor(style, kTXStyleFillColor))
        setFillColor(*color);
}

void TXBaseDrawing::setAttributesWithStyleStyleUUID(const QVariantMap& style, const QString& uuid)
{
    // No style (one not found) is no reason to change the idea space.
    if (style.isEmpty())
        return;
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
    sample->setAttributesWithStyle(style);
    QImage image(kSampleSize.toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    TXRenderOptions options;
    options.assetFilePath = [](const QString&) { return QString(); };
    TXFigureRenderer::drawDrawing(painter, *sample, QRectF(), options);
    painter.end();
    return image;
}

} // namespace tavlocore
