// TXBaseFigure as a styleable object: saved styles, default styles and samples.
#include "tavlocore/figures/TXBaseFigure.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXFigureStyleKeys.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/render/TXFigureRenderer.h"
#include "tavlocore/styles/TXStyleManager.h"

#include "platform/Localization.h"

#include <QPainter>

namespace tavlocore {

namespace {

// The frame a sample figure is drawn in, and the room around it for the
// pen and the shadow.
constexpr double kSampleWidth = 120;
constexpr double kSampleHeight = 60;
// Added on every side, which makes the sample image 120 + 2 * 10 = 140 pixels wide and 60 + 2 * 10
// = 80 high.
constexpr double kSampleMargin = 10;

} // namespace

QString TXBaseFigure::keyForStyleGroup() const
{
    return kTXStyleGroupFigure;
}

QString TXBaseFigure::displayableKeyForStyleGroup() const
{
    return platform::localizedString("Figure");
}

// The prior UUID follows each style that is set but survives clearing: after "A" and then an empty
// string, styleUUID is empty and stylePriorUUID is still "A".
void TXBaseFigure::setStyleUUID(const QString& uuid)
{
    changeSharedValue(m_rare, &TXBaseFigureRareFields::styleUUID, uuid, &TXBaseFigure::setStyleUUID);
    if (!uuid.isEmpty())
        setStylePriorUUID(uuid);
}

void TXBaseFigure::setStylePriorUUID(const QString& uuid)
{
    changeSharedValue(m_rare, &TXBaseFigureRareFields::stylePriorUUID, uuid, &TXBaseFigure::setStylePriorUUID);
}

void TXBaseFigure::styleWasSaved()
{
    if (!m_rare->styleUUID.isEmpty())
        setStylePriorUUID(m_rare->styleUUID);
}

// Called before a change of look. An edit made outside applyStyle means the figure no longer
// matches its saved style, so the style UUID is cleared; the prior UUID stays and still tells
// which style it came from.
void TXBaseFigure::lookWillChange()
{
    if (m_styleApplicationDepth == 0 && !m_rare->styleUUID.isEmpty())
        changeSharedValue(m_rare, &TXBaseFigureRareFields::styleUUID, QString(), &TXBaseFigure::setStyleUUID);
}

// While the depth is above zero, lookWillChange leaves the style UUID alone. A counter, not a
// flag, keeps this true when applications nest: an inner one ends at depth 1, not 0.
void TXBaseFigure::applyStyle(const QVariantMap& style)
{
    ++m_styleApplicationDepth;
    setAttributesWithStyle(style);
    --m_styleApplicationDepth;
}

void TXBaseFigure::setAttributesWithStyleStyleUUID(const QVariantMap& style, const QString& uuid)
{
    // No style (one not found) is no reason to change the figure.
    if (style.isEmpty())
        return;
    applyStyle(style);
    setStyleUUID(uuid);
}

// Adds the size to the style for the caller's use; TXBaseFigure::setAttributesWithStyle reads
// neither width nor height.
QVariantMap TXBaseFigure::currentStyleWithSize() const
{
    QVariantMap style = currentStyle();
    style.insert(kTXStyleWidth, bounds().width());
    style.insert(kTXStyleHeight, bounds().height());
    return style;
}

QVariantMap TXBaseFigure::currentStyleFilteredForCollection() const
{
    QVariantMap style = currentStyle();
    // TXBaseFigure::currentStyle does not write this key, but an override may; removing an absent
    // key does nothing.
    style.remove(kTXStyleFreeFormSizing);
    return style;
}

// A key set on the figure itself wins over the one built for its kind. Otherwise the kind's
// fragment, "Shape" for a TXBaseShape, replaces %@ in the template. An empty answer means there is
// no key for a default style.
QString TXBaseFigure::keyForSpecificStyle() const
{
    if (!m_rare->specificStyleKey.isEmpty())
        return m_rare->specificStyleKey;
    const QString fragment = keyFragmentForSpecificStyle();
    return fragment.isEmpty() ? QString() : QString(kTXPreferencesFigureAttributesTemplate).replace(QLatin1String("%@"), fragment);
}

QString TXBaseFigure::displayableKeyForSpecificStyle() const
{
    // The figure's own display name counts only together with its own key; if either is missing,
    // the kind's name is shown.
    if (!m_rare->specificStyleKey.isEmpty() && !m_rare->displayableSpecificStyleKey.isEmpty())
        return m_rare->displayableSpecificStyleKey;
    return displayableKeyFragmentForSpecificStyle();
}

QString TXBaseFigure::displayableKeyForSpecificStyleUsingDisplayingAs(bool) const
{
    // No kind here names its default style after how it shows its asset.
    return displayableKeyForSpecificStyle();
}

void TXBaseFigure::setKeyForSpecificStyleDisplayableKey(const QString& key, const QString& displayableKey)
{
    // A display name without a key has no meaning, so clearing the key clears the name too.
    const QString shown = key.isEmpty() ? QString() : displayableKey;
    if ((key == m_rare->specificStyleKey && shown == m_rare->displayableSpecificStyleKey) || !canChange())
        return;
    if (undoManager()) {
        std::weak_ptr<TXBaseFigure> weak = weak_from_this();
        // Both old strings are captured by value before the edit and go back in one call, so key
        // and name never part. The weak pointer keeps the undo entry from holding the figure
        // alive.
        registerUndo([weak, key = m_rare->specificStyleKey, shown = m_rare->displayableSpecificStyleKey] {
            if (auto figure = weak.lock())
                figure->setKeyForSpecificStyleDisplayableKey(key, shown);
        });
    }
    TXBaseFigureRareFields& rare = m_rare.edit();
    rare.specificStyleKey = key;
    rare.displayableSpecificStyleKey = shown;
    didChange();
}

// Tries three sources in order: the project's default master style, the personal default for the
// key, then the built-in defaultStyle. Only a master style leaves the figure linked to a style
// UUID. A figure without a drawing or project starts at the personal default.
void TXBaseFigure::setupWithDefaultStyle()
{
    const QString key = keyForSpecificStyle();
    const std::shared_ptr<TXBaseDrawing> owner = drawing();
    const std::shared_ptr<TXProject> project = owner ? owner->project() : nullptr;
    if (project && !key.isEmpty()) {
        const QString uuid = TXStyleManager::projectDefaultMasterStyleUUIDForKey(*project, key);
        const std::optional<QVariantMap> master =
            TXStyleManager::styleManager().styleWithUUIDInGroupIncludeMastersInProject(uuid, keyForStyleGroup(),
                                                                                      project.get());
        // An empty master must fall through to the next source, because
        // setAttributesWithStyleStyleUUID would return without changing anything.
        if (master && !master->isEmpty()) {
            setAttributesWithStyleStyleUUID(*master, uuid);
            return;
        }
    }
    const std::optional<QVariantMap> personal = TXStyleManager::personalDefaultStyleForKey(key);
    applyStyle(personal && !personal->isEmpty() ? *personal : defaultStyle());
    // applyStyle keeps whatever UUID the figure had, so the link is cleared explicitly here. The
    // prior UUID is not touched by an empty value.
    setStyleUUID(QString());
}

bool TXBaseFigure::hasUserOverriddenDefaultStyle() const
{
    return bool(TXStyleManager::personalDefaultStyleForKey(keyForSpecificStyle()));
}

bool TXBaseFigure::hasUserOverriddenDefaultMasterStyle() const
{
    const std::shared_ptr<TXBaseDrawing> owner = drawing();
    const std::shared_ptr<TXProject> project = owner ? owner->project() : nullptr;
    // Goes by the recorded UUID alone; the style it names is not looked up.
    return project && !TXStyleManager::projectDefaultMasterStyleUUIDForKey(*project, keyForSpecificStyle()).isEmpty();
}

// Stores the look under the figure's key without changing the figure. setupWithDefaultStyle picks
// it up where no project master style applies.
void TXBaseFigure::saveStyleAsDefault()
{
    TXStyleManager::setPersonalDefaultStyleForKey(currentStyle(), keyForSpecificStyle());
}

void TXBaseFigure::resetDefaultStyle()
{
    TXStyleManager::removePersonalDefaultStyleForKey(keyForSpecificStyle());
}

QImage TXBaseFigure::imageForSampleWithStyle(const QVariantMap& style) const
{
    return imageForSampleWithStyleWithText(style, QString());
}

QImage TXBaseFigure::imageForSampleWithStyleWithText(const QVariantMap& style, const QString& text) const
{
    // The copy is in no drawing: its setters register nothing and tell no one.
    const std::shared_ptr<TXBaseFigure> sample = makeCopy();
    sample->disableUndo(true);
    sample->setAttributesWithStyle(style);
    const QRectF frame(kSampleMargin, kSampleMargin, kSampleWidth, kSampleHeight);
    // A line is placed by its end points instead of bounds: it runs level through the middle of
    // the frame, from (10, 40) to (130, 40).
    if (sample->kind() == TXFigureKind::Line) {
        static_cast<TXLineFigure&>(*sample).setPoints(
            {QPointF(frame.left(), frame.center().y()), QPointF(frame.right(), frame.center().y())});
    } else {
        sample->setBounds(frame);
    }
    if (sample->canBearText()) {
        // A given text comes first; without one, the copy's own text stays, and only a copy with
        // no text shows the placeholder. An empty result here means leave the text alone.
        const QString shown = !text.isEmpty() ? text
            : sample->activeText().isEmpty()  ? platform::localizedString("Text")
                                              : QString();
        if (!shown.isEmpty())
            sample->setActiveText(TXAttributedString(shown, sample->activeTextAttributes()));
    }
    QImage image(QSize(int(kSampleWidth + 2 * kSampleMargin), int(kSampleHeight + 2 * kSampleMargin)),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared before anything is drawn on it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    TXRenderOptions options;
    // Off the main thread no project may be asked for files.
    options.assetFilePath = [](const QString&) { return QString(); };
    TXFigureRenderer::drawFigure(painter, *sample, options);
    painter.end();
    return image;
}

} // namespace tavlocore
