#pragma once

#include "tavlocore/figures/TXCodecExtras.h"
#include "tavlocore/figures/TXFigureLinks.h"
#include "tavlocore/figures/TXFigureStyle.h"
// --- adornments includes ---
#include "tavlocore/figures/TXFlagLocation.h"
// --- end of adornments includes ---
#include "tavlocore/figures/TXSharedFields.h"
#include "tavlocore/meta/TXFigureMeta.h"
#include "tavlocore/styles/TXStyleable.h"
#include "tavlocore/text/TXAttributedString.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class NotificationCenter;
class UndoManager;
} // namespace platform

namespace tavlocore {

class TXAsset;
class TXBaseDrawing;
class TXBaseLayer;
class TXCollectionFigure;

// Posted on the figure's own notification centre, object: the figure.
inline const QString kTXBaseFigureChanged = QStringLiteral("TXBaseFigureChanged");
inline const QString kTXBaseFigureRemoved = QStringLiteral("TXBaseFigureRemoved");
// Posted on the project's centre with a figure whose flags must be drawn
// again, because what links to it changed.
inline const QString kTXBaseFigureRedrawFlags = QStringLiteral("TXBaseFigureRedrawFlags");

// Restriction bits, shared with layers, drawings and scribbles; figures add
// 16 and 32.
enum TXRestriction : quint32 {
    kTXRestrictionNoPrint = 1,
    kTXRestrictionNoExport = 2,
    kTXRestrictionNoPresent = 4,
    kTXRestrictionLocked = 8,
    kTXRestrictionEditingLocked = 16,
    kTXRestrictionPositionLocked = 32,
};
inline constexpr quint32 kTXFigureRestrictionMask = 63;
inline constexpr quint32 kTXLayerRestrictionMask = 15;

// The kinds of figure, as the drawing codec tags its records.
enum class TXFigureKind : int {
    Unknown = 0,
    Shape = 1,
    Asset = 2,
    Text = 3,
    Image = 4,
    Line = 5,
    Group = 6,
    Collection = 7,
    JumpAnchor = 8,
};

using TXFigureList = std::vector<std::shared_ptr<class TXBaseFigure>>;

enum TXFigureFlip : quint8 {
    kTXFigureFlipHorizontal = 1,
    kTXFigureFlipVertical = 2,
};

// The fields of a figure that most figures leave empty, kept apart so that
// they cost a figure nothing until it sets one.
struct TXBaseFigureRareFields {
    QString styleUUID;
    QString stylePriorUUID;
    QString specificStyleKey;
    QString displayableSpecificStyleKey;
    double rotation = 0;
    double flagSize = 0;
    double externalMargin = 0;
    QString stuckFigureUUID;
    QPointF stuckPosition;
    TXFigureLinks links;
    TXCodecExtras codecExtras;
    QVariantMap attributes;
    TXAttributedString note;
    // Bits of TXFigureFlip.
    quint8 flips = 0;
    quint32 autoLayoutMask = kTXBaseFigureDefaultAutoLayoutMask;
    bool autoSpaceBelow = false;
    // --- adornments fields ---
    int flagLocation = kTXDefaultFlagLocation;
    bool checkboxFlagOnLeft = true;
    bool shapeEnclosesAdornments = false;
    QImage decorationImage;
    // --- end of adornments fields ---

    bool operator==(const TXBaseFigureRareFields&) const = default;
};

// Base of every figure. Figures are shared objects; a figure knows its
// drawing, layer and container only weakly. Setters follow one rule: nothing
// happens when the value is unchanged or the project is read-only; otherwise
// the old value is registered for undo (restored through the same setter, so
// redo works), the value changes, and the drawing hears of it. A figure
// outside any drawing changes without registering anything.
class TXBaseFigure : public std::enable_shared_from_this<TXBaseFigure>, public TXStyleable {
public:
    virtual ~TXBaseFigure();
    TXBaseFigure(const TXBaseFigure&) = delete;
    TXBaseFigure& operator=(const TXBaseFigure&) = delete;

    static QString newUUID();
    // The name of a priority level 0 to 5; empty for others (TXBaseFigurePriority.cpp).
    static QString priorityStringForPriority(int priority);
    // --- duration unit names ---
    // The name of a TXDurationUnit ("Days" … "Years"); empty for others
    // (TXBaseFigureDurationUnits.cpp).
    static QString durationUnitStringForDurationUnit(int units);
    // --- end of duration unit names ---

    virtual TXFigureKind kind() const = 0;

    // Identity and place.
    const QString& uuid() const { return m_uuid; }
    // Only a figure outside a drawing can take another UUID; answers whether it did.
    bool setUUID(const QString& uuid);
    std::shared_ptr<TXBaseDrawing> drawing() const { return m_drawing.lock(); }
    // Attaches a loose figure (a tool's template) to a drawing so that it
    // resolves styles there; a figure in a layer keeps its layer's drawing.
    void setDrawing(const std::shared_ptr<TXBaseDrawing>& drawing);
    // The layer of the figure or, for a contained figure, of its outermost container.
    std::shared_ptr<TXBaseLayer> layer() const;
    std::shared_ptr<TXBaseLayer> containingLayer() const { return layer(); }
    std::shared_ptr<TXBaseFigure> containingFigure() const;
    // The group the figure lies directly in, or null.
    std::shared_ptr<TXBaseFigure> containingGroup() const;
    // NO: the nearest group above the figure (through collections); YES: the
    // outermost one.
    std::shared_ptr<TXBaseFigure> containingGroupRecursively(bool recursively) const;
    std::shared_ptr<TXCollectionFigure> containingCollection() const;
    // NO: the nearest collection above the figure (through groups); YES: the
    // outermost one.
    std::shared_ptr<TXCollectionFigure> containingCollectionRecursively(bool recursively) const;
    // An item of a hierarchical collection that takes structure edits can
    // go under its previous sibling, or up beside its parent
    // (TXBaseFigureOutline.cpp).
    bool canIndent() const;
    bool canOutdent() const;
    // The moves themselves, one level deeper (the last child of the
    // previous sibling, which opens) or one up (right after the parent,
    // taking the siblings that followed as its own children, so the outline
    // keeps its reading order); nothing where the figure cannot move.
    void indent();
    void outdent();
    virtual bool isCollection() const { return false; }
    // Figures held directly (group members; a collection's title and items).
    virtual TXFigureList childFigures() const { return {}; }
    // Containers let go of a figure they hold (a move elsewhere); others ignore it.
    virtual void removeContainedFigure(const std::shared_ptr<TXBaseFigure>& figure);
    bool hasChildren() const { return !childFigures().empty(); }
    // Figures whose content is generated make it again; the others ignore it.
    virtual void refreshDynamicContent() {}
    TXFigureList childrenRecursively(bool recursively) const;
    // Drawn nowhere because its layer is hidden.
    bool isHidden() const;

    // Geometry. Bounds are unrotated; the rotation turns about their centre.
    QRectF bounds() const { return m_bounds; }
    virtual void setBounds(const QRectF& bounds);
    // The area drawn: bounds grown by half the pen, turned by the rotation.
    virtual QRectF realizedBounds() const;
    // The realized bounds with the shadow.
    QRectF drawingBounds() const;
    // The realized bounds with the room kept clear around the figure: what
    // a figure stacked beside it keeps off (TXBaseFigureSizing.cpp).
    QRectF completeBounds() const;
    void moveCompleteBoundsToPoint(const QPointF& point);
    void moveToPoint(const QPointF& point);
    void moveToXY(double x, double y) { moveToPoint(QPointF(x, y)); }
    void moveByDeltaXDeltaY(double dx, double dy);
    virtual void setBoundsWithStartPointOppositePoint(const QPointF& start, const QPointF& opposite);
    // The smallest bounds the figure accepts around `bounds`.
    virtual QRectF constrainBounds(const QRectF& bounds) const;
    double rotationAngleInDegrees() const { return m_rare->rotation; }
    void setRotationAngleInDegrees(double degrees);
    virtual bool canBeUserRotated() const { return true; }
    // The bounds the figure takes by itself, top left kept
    // (TXBaseFigureSizing.cpp); kinds without a size of their own keep theirs.
    virtual QRectF naturalBounds() const { return m_bounds; }
    void setBoundsToNaturalBounds() { setBoundsToNaturalBoundsConstrainToDrawing(false); }
    // Constrained, a natural size larger than the drawing shrinks in
    // proportion to fit it, and the figure is moved inside the drawing.
    void setBoundsToNaturalBoundsConstrainToDrawing(bool constrain);
    // Bounds that reach past the drawing are brought inside it, shrunk in
    // proportion when larger; bounds inside it stay as they are.
    void setBoundsToRestrictedBoundsIfNecessary();
    // Brackets a resize made by the user: what changes in between is one
    // undo step. A stop without a start does nothing.
    void startUserResize();
    void stopUserResize();
    bool isInUserResize() const;
    // Whether the user can change the size; kinds that size themselves say no.
    virtual bool canBeUserResized() const { return true; }
    // A figure sized in proportion keeps its height-to-width ratio when the
    // size commands change its width.
    bool isSizedProportionally() const { return m_sizedProportionally; }
    void setSizedProportionally(bool proportionally);
    // The size grows (or shrinks) by the deltas, the top left staying put.
    void resizeByDeltaWidthDeltaHeight(double deltaWidth, double deltaHeight);
    // Whether the size commands may keep the proportion, and whether they
    // must (pictures).
    virtual bool canBeProportionallyResized() const { return canBeUserResized(); }
    virtual bool canOnlyBeProportionallyResized() const { return false; }
    // The bounds take the size, the top left staying put; -1 (any negative)
    // for one of them keeps the proportion. The complete-bounds form is
    // given the size of completeBounds, less margin and pen.
    void resizeToWidthHeight(double width, double height);
    void resizeCompleteBoundsToWidthHeight(double width, double height);

    // Arrangement (TXBaseFigureArrangement.cpp). Flips mirror the outline
    // and the picture about the bounds' centre; text stays readable.
    virtual bool canBeFlipped() const;
    bool isFlippedHorizontally() const { return (m_rare->flips & kTXFigureFlipHorizontal) != 0; }
    bool isFlippedVertically() const { return (m_rare->flips & kTXFigureFlipVertical) != 0; }
    void setFlippedHorizontally(bool flipped);
    void setFlippedVertically(bool flipped);
    // Springs and struts (bits in TXFigureStyle.h), kept by figures that
    // lie directly in a layer; only the toggleable bits are taken.
    virtual bool canHaveAutoLayoutMask() const;
    quint32 autoLayoutMask() const { return m_rare->autoLayoutMask; }
    void setAutoLayoutMask(quint32 mask);
    virtual quint32 toggleableLayoutMask() const { return kTXBaseFigureAllAutoLayoutBits; }
    // A text-bearing figure in a layer that spaces below: when its height
    // changes, the figures below it that overlap it across move by the
    // difference, in the same undo step.
    virtual bool canAutoSpace() const;
    bool isAutoSpaceBelow() const { return m_rare->autoSpaceBelow; }
    void setAutoSpaceBelow(bool autoSpace);
    // Connection points, for lines: the middles of the four sides, turned.
    virtual QList<QPointF> allConnectionPoints() const;
    int indexOfClosestConnectionPointToPoint(const QPointF& point) const;
    // Whether the point lies on the outline itself (within the tolerance),
    // not merely inside the figure.
    bool strokeContainsPoint(const QPointF& point, double tolerance = kStrokeHitTolerance) const;
    static constexpr double kStrokeHitTolerance = 3.0;
    // A point given relative to the figure ((0,0) top left, (1,1) bottom
    // right; a line measures along itself) and back.
    virtual QPointF pointAtRelativePosition(const QPointF& relative) const;
    virtual QPointF appropriateRelativePositionOnFigureForNearbyPoint(const QPointF& point) const;

    // Labels stuck to another figure keep their centre at a spot on it.
    QString figureUUIDOfStuckFigure() const { return m_rare->stuckFigureUUID; }
    QPointF stuckRelativePosition() const { return m_rare->stuckPosition; }
    // A null figure unsticks.
    void stickToFigureAtRelativePosition(const std::shared_ptr<TXBaseFigure>& figure, const QPointF& relative);
    void redeterminePositionOnStuckFigure();
    void redeterminePositionOnStuckFigureWithNearbyPoint(const QPointF& point);
    // Sent to the host: the spot of a figure stuck to it moves by points, or
    // by shares of the host's size (a line's x is along the line), staying
    // on the host. Figures stuck elsewhere are left alone.
    void adjustStuckFigureByXOffsetYOffset(const std::shared_ptr<TXBaseFigure>& figure, double dx, double dy);
    void adjustStuckFigureByXPercentYPercent(const std::shared_ptr<TXBaseFigure>& figure, double xPercent,
                                             double yPercent);

    // Restrictions. Inherited bits come from containers, the layer and the drawing.
    quint32 restrictionsIncludeInherited(bool includeInherited) const;
    bool isRestrictionEnabledIncludeInherited(quint32 mask, bool includeInherited) const
    {
        return (restrictionsIncludeInherited(includeInherited) & mask) != 0;
    }
    void setRestrictions(quint32 restrictions);
    void setRestriction(quint32 bits) { setRestrictions(m_restrictions | bits); }
    void clearRestriction(quint32 bits) { setRestrictions(m_restrictions & ~bits); }
    // The figures that carry none of the restriction bits, in their order.
    static TXFigureList filterFiguresWithoutRestrictionIncludeInherited(const TXFigureList& figures,
                                                                        quint32 restriction, bool includeInherited);
    // The smallest rectangle around the figures' drawing bounds (flags 1:
    // shadows included, as drawingBounds has them); null for no figures.
    static QRectF drawingBoundsForFiguresAndFlags(const TXFigureList& figures, int flags);

    // Appearance.
    const TXFigureStyle& style() const { return m_style.get(); }
    QColor penColor() const { return m_style->penColor; }
    void setPenColor(const QColor& color);
    double penWidth() const { return m_style->penWidth; }
    void setPenWidth(double width);
    QString dashedPattern() const { return m_style->dashedPattern; }
    void setDashedPattern(const QString& pattern);
    virtual bool canBeFilled() const { return true; }
    int fillStyle() const { return m_style->fillStyle; }
    void setFillStyle(int style);
    QColor fillColor() const { return m_style->fillColor; }
    void setFillColor(const QColor& color);
    bool isShadowed() const { return m_style->shadowed; }
    void setShadowed(bool shadowed);
    QColor shadowColor() const { return m_style->shadowColor; }
    void setShadowColor(const QColor& color);
    double shadowBlur() const { return m_style->shadowBlur; }
    void setShadowBlur(double blur);
    double shadowXOffset() const { return m_style->shadowXOffset; }
    void setShadowXOffset(double offset);
    double shadowYOffset() const { return m_style->shadowYOffset; }
    void setShadowYOffset(double offset);
    virtual bool canCornerRadiusBeChanged() const { return false; }
    double cornerRadius() const { return m_style->cornerRadius; }
    void setCornerRadius(double radius);
    double opacity() const { return m_style->opacity; }
    void setOpacity(double opacity);
    // Fill gradient and derived colours (TXBaseFigureStyle.cpp).
    // Stops are kept sanitized; empty: none.
    QGradientStops fillGradient() const { return m_style->fillGradient; }
    void setFillGradient(const QGradientStops& stops);
    double gradientAngleInDegrees() const { return m_style->gradientAngleInDegrees; }
    void setGradientAngleInDegrees(double degrees);
    // Each coordinate -1 to 1, clamped.
    QPointF gradientRelativeCenterPosition() const { return m_style->gradientRelativeCenterPosition; }
    void setGradientRelativeCenterPosition(const QPointF& position);
    // The fill follows the pen colour, lightened.
    bool useSmartFillColor() const { return m_style->useSmartFillColor; }
    void setUseSmartFillColor(bool use);
    // The text is drawn black or white, whichever reads better on the fill.
    bool useSmartTextColor() const { return m_style->useSmartTextColor; }
    void setUseSmartTextColor(bool use);
    // 0 to 3, clamped; the presets' values are written by whoever picks one.
    int shadowEffect() const { return m_style->shadowEffect; }
    void setShadowEffect(int effect);
    // An unfilled text-bearing figure casts its shadow from its glyphs.
    bool shouldAutoUseAsTextShadow() const { return m_style->autoUseAsTextShadow; }
    void setAutoUseAsTextShadow(bool use);
    // The flags row's size in points, 0 to kTXBaseFigureMaxFlagSize; 0
    // leaves it to the renderer, effectiveFlagSize being what it uses.
    double flagSize() const { return m_rare->flagSize; }
    void setFlagSize(double size);
    double effectiveFlagSize() const { return m_rare->flagSize > 0 ? m_rare->flagSize : kTXBaseFigureAutomaticFlagSize; }
    // Room kept clear around the figure, 0 to kTXBaseFigureMaxExternalMargin.
    double externalMargin() const { return m_rare->externalMargin; }
    void setExternalMargin(double margin);
    // --- adornments ---
    // Where the flags sit (TXFlagLocation.h); a code that is no place is
    // refused (TXBaseFigureAdornments.cpp).
    int flagLocation() const { return m_rare->flagLocation; }
    void setFlagLocation(int location);
    // The task checkbox leads the row (else it ends it).
    bool isCheckboxFlagOnLeft() const { return m_rare->checkboxFlagOnLeft; }
    void setCheckboxFlagOnLeft(bool onLeft);
    // Whether the flags may be drawn inside the figure's outline: shapes
    // and figures of an asset can hold them; lines and groups cannot.
    bool canShapeEncloseAdornments() const;
    bool doesShapeEncloseAdornments() const { return m_rare->shapeEnclosesAdornments; }
    void setShapeEnclosesAdornments(bool encloses);
    // A picture drawn among the flags; a null image removes it. Larger
    // pictures are scaled down to kTXMaximumDecorationImageSide.
    QImage decorationImage() const { return m_rare->decorationImage; }
    void setDecorationImage(const QImage& image);
    static constexpr int kTXMaximumDecorationImageSide = 512;
    // The picture as saved (PNG) and read back: bytes that are no picture,
    // or one of more than kTXMaximumImagePixels, give a null image.
    static QByteArray decorationImageData(const QImage& image);
    static QImage decorationImageFromData(const QByteArray& data);
    static constexpr qint64 kTXMaximumDecorationImageBytes = 8 * 1024 * 1024;
    // Progress taken from the children's average (and passed down to them
    // when set), or from the assigned resources' average while the figure
    // has no children.
    bool isPercentCompleteToFromChildren() const { return meta().percentCompleteToFromChildren; }
    void setPercentCompleteToFromChildren(bool toFromChildren);
    bool isPercentCompleteFromResources() const { return meta().percentCompleteFromResources; }
    void setPercentCompleteFromResources(bool fromResources);
    // The children's average again, for a figure that follows them, after
    // children came or went; one change like a setter's.
    void updatePercentCompleteFromChildren();
    // --- end of adornments ---

    // Styles (TXStyleable): the figure's look as a dictionary (keys in
    // TXFigureStyleKeys.h). Changing the look other than by applying a
    // saved style clears the style UUID; the prior UUID stays.
    QString keyForStyleGroup() const override;
    QString displayableKeyForStyleGroup() const override;
    QString styleUUID() const override { return m_rare->styleUUID; }
    void setStyleUUID(const QString& uuid) override;
    QString stylePriorUUID() const override { return m_rare->stylePriorUUID; }
    void styleWasSaved() override;
    QVariantMap currentStyle() const override;
    // The look with the size (kTXStyleWidth, kTXStyleHeight), for saving as
    // a style; applying a style leaves the size alone.
    QVariantMap currentStyleWithSize() const;
    // The look without what a collection decides for its items (how they
    // are sized), for giving one item's look to others in the collection.
    QVariantMap currentStyleFilteredForCollection() const;
    // Applies the keys present; absent keys and unreadable values change nothing.
    void setAttributesWithStyle(const QVariantMap& style) override;
    void setAttributesWithStyleStyleUUID(const QVariantMap& style, const QString& uuid) override;
    // The built-in look of the kind.
    virtual QVariantMap defaultStyle() const;
    // The key of the kind's default style, from kTXPreferencesFigureAttributesTemplate
    // ("Figure Attributes Text"); empty for kinds without one. A key set on
    // the figure (a shape tool's) takes the kind's place.
    QString keyForSpecificStyle() const;
    QString displayableKeyForSpecificStyle() const;
    QString displayableKeyForSpecificStyleUsingDisplayingAs(bool usingDisplayingAs) const;
    // The key set on the figure; empty when it uses its kind's.
    QString assignedKeyForSpecificStyle() const { return m_rare->specificStyleKey; }
    QString assignedDisplayableKeyForSpecificStyle() const { return m_rare->displayableSpecificStyleKey; }
    // An empty key goes back to the kind's own.
    void setKeyForSpecificStyleDisplayableKey(const QString& key, const QString& displayableKey);
    // The project's default master style for the key (the project attribute
    // "<key> GUID"), else the personal default, else the built-in look.
    void setupWithDefaultStyle();
    bool hasUserOverriddenDefaultStyle() const;
    bool hasUserOverriddenDefaultMasterStyle() const;
    // The look becomes, or stops being, the personal default of the key.
    void saveStyleAsDefault();
    void resetDefaultStyle();
    QImage imageForSampleWithStyle(const QVariantMap& style) const override;
    // Text-bearing kinds show the text in the sample.
    QImage imageForSampleWithStyleWithText(const QVariantMap& style, const QString& text) const;

    // Text, for kinds that bear it; the others answer empty and ignore sets.
    virtual bool canBearText() const { return false; }
    virtual const TXAttributedString& activeText() const;
    virtual void setActiveText(const TXAttributedString& text);
    virtual TXTextAttributes activeTextAttributes() const { return {}; }
    // The text as the figure shows it, plain. Figures show their text as it
    // stands, so no variable is replaced in it.
    QString activeProcessedPlainText() const { return activeText().string(); }
    // Font traits of the whole text (1 italic, 2 bold); an empty text
    // answers for what typing would produce (TXBaseFigureTextTraits.cpp).
    bool canTextHaveTrait(int trait) const;
    bool doesTextHaveTrait(int trait) const;
    bool isTextUnderline() const;
    bool isTextStrikethrough() const;

    // The note: rich text the user keeps about the figure (the notes window).
    // A figure of an asset keeps it on the asset, shared with the organizer
    // and the asset's other figures; any other keeps its own, saved with it.
    // The setter registers undo.
    TXAttributedString note() const;
    void setNote(const TXAttributedString& note);
    bool hasNote() const { return !note().isEmpty(); }
    // The note saved with the figure itself.
    const TXAttributedString& ownNote() const { return m_rare->note; }
    void setOwnNote(const TXAttributedString& note);
    // The asset that carries the note in the figure's place, if any.
    virtual std::shared_ptr<TXAsset> noteAsset() const { return nullptr; }

    // Meta data.
    const TXFigureMeta& meta() const;
    // All meta fields at once (copies, readers); one undo step.
    void setMeta(const TXFigureMeta& meta);
    QSet<QString> tagUUIDs() const { return meta().tagUUIDs; }
    void setTagUUIDs(const QSet<QString>& uuids);
    void addTagUUID(const QString& uuid);
    void removeTagUUID(const QString& uuid);
    bool useStartDate() const { return meta().useStartDate; }
    void setUseStartDate(bool use);
    // The date in force: the stored one when the resulting technique is 1
    // (manual), else the one derived from the figure's neighbours, parent,
    // children or duration (TXBaseFigureTasks.cpp).
    QDateTime startDate() const;
    void setStartDate(const QDateTime& date);
    int startDateTechnique() const { return meta().startDateTechnique; }
    void setStartDateTechnique(int technique);
    int startDateResultingTechnique() const;
    bool useDueDate() const { return meta().useDueDate; }
    void setUseDueDate(bool use);
    QDateTime dueDate() const;
    void setDueDate(const QDateTime& date);
    int dueDateTechnique() const { return meta().dueDateTechnique; }
    void setDueDateTechnique(int technique);
    int dueDateResultingTechnique() const;
    bool useDoneDate() const { return meta().useDoneDate; }
    void setUseDoneDate(bool use);
    QDateTime doneDate() const { return meta().doneDate; }
    void setDoneDate(const QDateTime& date);
    qint32 taskDuration() const { return meta().taskDuration; }
    void setTaskDuration(qint64 duration);
    int taskDurationUnits() const { return meta().taskDurationUnits; }
    void setTaskDurationUnits(int units);
    int priority() const { return meta().priority; }
    void setPriority(int priority);
    int rating() const { return meta().rating; }
    void setRating(int rating);
    int percentComplete() const { return meta().percentComplete; }
    void setPercentComplete(int percent);
    bool isCheckmarkVisible() const { return meta().checkmarkVisible; }
    void setCheckmarkVisible(bool visible);
    int checkedValue() const { return meta().checkedValue; }
    void setCheckedValue(int value);
    QStringList resourceUUIDs() const { return meta().resources.keys(); }
    std::optional<TXResourceInstance> resourceInstanceForResourceUUID(const QString& uuid) const;
    void associateWithResourceUUIDWithInfo(const QString& uuid, const TXResourceInstance& info);
    void disassociateWithResourceUUID(const QString& uuid);
    void disassociateWithAllResources();
    int resourcesTechnique() const { return meta().resourcesTechnique; }
    void setResourcesTechnique(int technique);
    // 1 when the figure's own resources count, 0 when they come from its
    // children.
    int resourcesResultingTechnique() const;
    QStringList customDataKeyUUIDs() const { return meta().customData.keys(); }
    QVariant valueForCustomDataKeyUUID(const QString& uuid) const { return meta().customData.value(uuid); }
    QString valueAsStringForCustomDataKeyUUID(const QString& uuid) const;
    // A null or empty value removes the key's value.
    void setValueForCustomDataKeyUUID(const QVariant& value, const QString& uuid);
    void removeValueForCustomDataKeyUUID(const QString& uuid) { setValueForCustomDataKeyUUID(QVariant(), uuid); }
    QList<TXReference> references() const { return meta().references; }
    void addReference(const TXReference& reference);
    void removeReference(const TXReference& reference);
    void removeAllReferences();
    QString jumpUUID() const { return meta().jumpUUID; }
    void setJumpUUID(const QString& uuid);
    std::optional<TXBaseAction> figureAction() const { return meta().action; }
    // No action removes it; an action of type 0 stays, and keeps a double
    // click from opening or editing the figure.
    void setFigureAction(const std::optional<TXBaseAction>& action);
    bool areActionsVisible() const { return meta().actionsVisible; }
    void setActionsVisible(bool visible);

    // Automation forms (TXBaseFigureAPI.cpp): plain strings, numbers and
    // lists that go into property lists and JSON as they are. An empty
    // string, list or none where the figure has no such value.
    QString apiId() const;
    // The idea space's UUID and the figure's, "<item>/<figure>"; empty
    // outside an idea space.
    QString apiIdentifier() const;
    // "shape", "text", "image", "line", "group", "collection", or for a
    // figure of a file the asset's kind ("document", "movie", "weburl" …).
    QString apiKind() const;
    // The text, plain; for figures of a file their searchable title.
    QString apiTitle() const;
    // The figure's own "tavlo:" link, with its project when it has one.
    QString apiLink() const;
    // Dates in force as "yyyy-MM-dd" (local time), only where used.
    QString apiStartDate() const;
    QString apiDueDate() const;
    QString apiDoneDate() const;
    // Figures keep no dates of their making or last change.
    QString apiAddedDate() const { return {}; }
    QString apiModifiedDate() const { return {}; }
    // Only when set (above 0).
    std::optional<int> apiPriority() const;
    std::optional<int> apiRating() const;
    std::optional<int> apiProgress() const;
    // Names from the figure's project; unknown ones are left out.
    QStringList apiTags() const;
    QStringList apiResources() const;
    // The links of the jump targets the references point at.
    QStringList apiReferences() const;
    // The note, plain: the asset's for a figure of an asset.
    QString apiNote() const { return note().string(); }

    // Ties to other figures (TXBaseFigureLinks.cpp).
    const TXFigureLinks& links() const;
    // An instance stands for a figure of a master idea space or stencil.
    // Empty UUIDs cut it loose.
    QString masterAssetUUID() const { return links().masterAssetUUID; }
    QString masterFigureUUID() const { return links().masterFigureUUID; }
    // The user's own name for the figure (the attribute "Identifier"),
    // which links and automation may use; registers undo.
    QString identifier() const { return attributeForKey(QStringLiteral("Identifier")).toString(); }
    void setIdentifier(const QString& identifier)
    {
        setAttributeForKey(identifier.isEmpty() ? QVariant() : QVariant(identifier), QStringLiteral("Identifier"));
    }
    void setMasterAssetUUIDMasterFigureUUID(const QString& assetUUID, const QString& figureUUID);
    // An instance of a master other than the one its idea space follows.
    bool isInstanceOfMasterStencil() const;
    bool isOverridingMasterOrigin() const { return links().overrideMasterOrigin; }
    // Only instances have an origin to override.
    void setOverrideMasterOrigin();
    QString syncDigest() const { return links().syncDigest; }
    void setSyncDigest(const QString& digest);
    // Synced instances take the text and meta data of their principal.
    QString principalFigureUUID() const { return links().principalFigureUUID; }
    // An empty UUID cuts the instance loose.
    void setPrincipalFigureUUID(const QString& uuid);
    bool isInstanceOfPrincipalFigure() const { return !links().principalFigureUUID.isEmpty(); }
    // Looked for in the figure's drawing, then in its project.
    std::shared_ptr<TXBaseFigure> principalFigure() const;
    bool canBePrincipalFigure() const;
    // Followers move with their leader, a figure of the same drawing.
    QString leadingFigureUUID() const { return links().leadingFigureUUID; }
    void setLeadingFigureUUID(const QString& uuid);
    std::shared_ptr<TXBaseFigure> leadingFigure() const;
    bool isFollowingFigure() const { return leadingFigure() != nullptr; }
    bool isLeadingFigure() const { return !followingFigures().empty(); }
    TXFigureList followingFigures() const;
    // Ties are kept by figures that lie directly in a layer.
    bool canBeLeadingFigure() const;
    bool canBeFollowingFigure() const;
    // Figures with one bundle UUID move together while the drawing has not
    // switched the bundle off.
    QString figureBundleUUID() const { return links().figureBundleUUID; }
    void setFigureBundleUUID(const QString& uuid);
    bool isInFigureBundle() const { return !links().figureBundleUUID.isEmpty(); }
    bool canBeInFigureBundle() const;
    // The other figures of the drawing in the figure's bundle.
    TXFigureList figuresInSameBundle() const;
    // The figures with those that move along with them (followers, members
    // of bundles switched on), each once, the given ones first.
    static TXFigureList expandWithFollowingOrBundledFigures(const TXFigureList& figures);
    // While a batch is open a figure moves at most once, so that moving a
    // set that holds a leader and its follower moves the follower once.
    // Batches nest; main thread only.
    class MoveBatch {
    public:
        MoveBatch();
        ~MoveBatch();
        MoveBatch(const MoveBatch&) = delete;
        MoveBatch& operator=(const MoveBatch&) = delete;
    };

    // While one is open, changed figures tell only their own observers: a
    // container that moves everything it holds tells the drawing once, for
    // all of it. Nests; main thread only.
    class ContainerMove {
    public:
        ContainerMove();
        ~ContainerMove();
        ContainerMove(const ContainerMove&) = delete;
        ContainerMove& operator=(const ContainerMove&) = delete;
    };

    // Attributes: property-list values under string keys.
    const QVariantMap& attributes() const { return m_rare->attributes; }
    QVariant attributeForKey(const QString& key) const { return m_rare->attributes.value(key); }
    // A null value removes the key.
    void setAttributeForKey(const QVariant& value, const QString& key);
    void removeAttributeForKey(const QString& key) { setAttributeForKey(QVariant(), key); }
    bool boolAttributeForKeyWithDefault(const QString& key, bool fallback) const;
    void setBoolAttributeForKey(bool value, const QString& key) { setAttributeForKey(value, key); }

    // Set-up without undo (templates, figures built in code).
    void disableUndo(bool disable) { m_undoDisabled = disable; }
    bool isUndoDisabled() const { return m_undoDisabled; }
    // Whether the figure's text takes one line only, so that Return ends
    // its edit; no figure keeps its text to one line yet.
    virtual bool editorIsSingleLine() const { return false; }
    // Keeps an empty new text figure from being removed automatically.
    void setPreventAutoRemove(bool prevent) { m_preventAutoRemove = prevent; }
    bool preventsAutoRemove() const { return m_preventAutoRemove; }

    // A copy with new UUIDs (contained figures too), in no drawing.
    std::shared_ptr<TXBaseFigure> templateCopy() const;
    // A copy that keeps the UUIDs, in no drawing.
    std::shared_ptr<TXBaseFigure> copy() const { return makeCopy(); }
    // A copy, in no drawing, whose figures (contained ones too) take the
    // UUIDs the mapping gives for theirs, new ones where it has none; the
    // references the figures hold follow the mapping.
    std::shared_ptr<TXBaseFigure> copyWithUUIDs(const QHash<QString, QString>& mapping) const;

    // --- search stamp ---
    // Changes whenever the figure does (didChange, meta edits, entering a
    // drawing), and no two figures ever share one: kept search records of
    // the figure are current while it is unchanged.
    quint64 searchStamp() const { return m_searchStamp; }
    void noteSearchableChange() { m_searchStamp = nextSearchStamp(); }
    // Unique over the process, from any thread.
    static quint64 nextSearchStamp();
    // --- end of search stamp ---
    // Made on first use, so figures nobody watches carry none.
    platform::NotificationCenter* notificationCenter();
    platform::UndoManager* undoManager() const;
    // Whether setters may change the figure now (not in a read-only project).
    bool canChange() const;

    const TXCodecExtras& codecExtras() const;
    void setCodecExtras(const TXCodecExtras& extras);

    // Called by layers and containers as the figure enters or leaves a
    // drawing; contained figures follow.
    void attachToDrawing(const std::shared_ptr<TXBaseDrawing>& drawing);
    void detachFromDrawing();
    // A figure lies in a container or in a layer, never in both: setting one
    // replaces the other, and clearing one leaves the other.
    void setContainer(const std::shared_ptr<TXBaseFigure>& container);
    void setLayer(const std::shared_ptr<TXBaseLayer>& layer);
    bool isInDrawing() const { return m_inDrawing; }
    // Moves the figure and what it holds without registering undo: for
    // containers whose own undo step moves them back.
    virtual void shiftWithoutUndo(double dx, double dy);
    // Takes the figure out of its layer or container, if any.
    static void removeFromCurrentPlace(const std::shared_ptr<TXBaseFigure>& figure);

protected:
    explicit TXBaseFigure(const QString& uuid);

    void registerUndo(std::function<void()> undo);
    // Registers `setter(old)` on this figure as the undo step.
    template <typename Figure, typename Arg, typename Value>
    void registerUndoCall(void (Figure::*setter)(Arg), Value old)
    {
        if (!undoManager())
            return;
        std::weak_ptr<TXBaseFigure> weak = weak_from_this();
        registerUndo([weak, setter, old = std::move(old)]() {
            if (auto figure = std::static_pointer_cast<Figure>(weak.lock()))
                ((*figure).*setter)(old);
        });
    }
    // After every change: the figure's observers and the drawing hear of it.
    void didChange();
    // Before a setter changes the look: unless a saved style is being
    // applied, the figure no longer has that style's look.
    void lookWillChange();
    bool isApplyingStyle() const { return m_styleApplicationDepth > 0; }
    // changeValue for a field of the look.
    template <typename Figure, typename Arg, typename Field, typename Value>
    void changeLook(Field& field, const Value& value, void (Figure::*setter)(Arg))
    {
        if (value == field || !canChange())
            return;
        lookWillChange();
        registerUndoCall(setter, field);
        field = value;
        didChange();
    }
    // The kind's part of its specific-style key and its name for people;
    // empty: the kind keeps no default style.
    virtual QString keyFragmentForSpecificStyle() const { return {}; }
    virtual QString displayableKeyFragmentForSpecificStyle() const { return {}; }
    // The plain setter: nothing when the value is unchanged or the figure may
    // not change; otherwise the old value becomes the undo step.
    template <typename Figure, typename Arg, typename Field, typename Value>
    void changeValue(Field& field, const Value& value, void (Figure::*setter)(Arg))
    {
        if (value == field || !canChange())
            return;
        registerUndoCall(setter, field);
        field = value;
        didChange();
    }
    // changeLook and changeValue for a field of a shared block: the block
    // becomes the figure's own only when the value really changes.
    template <typename Figure, typename Arg, typename Fields, typename Field, typename Value>
    void changeSharedLook(TXSharedFields<Fields>& block, Field Fields::*member, const Value& value,
                          void (Figure::*setter)(Arg))
    {
        if (value == block.get().*member || !canChange())
            return;
        changeLook(block.edit().*member, value, setter);
    }
    template <typename Figure, typename Arg, typename Fields, typename Field, typename Value>
    void changeSharedValue(TXSharedFields<Fields>& block, Field Fields::*member, const Value& value,
                           void (Figure::*setter)(Arg))
    {
        if (value == block.get().*member || !canChange())
            return;
        changeValue(block.edit().*member, value, setter);
    }
    // Moves what the figure holds (points, members, items) along with its
    // bounds; registers nothing, the caller's own undo moves them back.
    virtual void translateContents(double dx, double dy);
    // A held figure changed (containers that follow their members).
    virtual void containedFigureDidChange(const TXBaseFigure& figure);
    // Assigns the bounds without undo (containers that size themselves).
    void assignBounds(const QRectF& bounds) { m_bounds = bounds; }
    // A new figure of the same class with every field copied, UUID kept.
    virtual std::shared_ptr<TXBaseFigure> makeCopy() const = 0;
    void copyBaseFieldsTo(TXBaseFigure& target) const;
    // Copies get new UUIDs; references among the copied figures (line ends,
    // stuck labels) then follow the mapping from old to new.
    virtual void renewUUIDsRecursively(QHash<QString, QString>& mapping);
    virtual void remapFigureUUIDs(const QHash<QString, QString>& mapping);
    // Whether the figure's undo manager is taking a step back or redoing
    // one: derived changes are then left to the steps' own records.
    bool isUndoingOrRedoing() const;
    // After the figure's height changed from `before`: with autospace on,
    // the figures below move by the difference (not while undoing, as
    // their own steps move them back).
    void spaceFiguresBelowAfterHeightChange(const QRectF& before);
    // The meta block, made on first write; dropped again when it is back to
    // the defaults, so plain figures carry none.
    TXFigureMeta& mutableMeta();
    void didChangeMeta();

private:
    friend class TXDrawingDecoder;

    void setStuckFigure(const QString& uuid, const QPointF& relative);
    void setLinks(const TXFigureLinks& links);
    // Moves by the delta and carries the followers and bundle members along.
    void moveWithTies(double dx, double dy);
    void setStylePriorUUID(const QString& uuid);
    void forgetUserResize();
    void setFlips(quint8 flips);
    // --- adornments private ---
    // Progress worked out from children or resources: stored without being
    // passed down, then told to the parent (TXBaseFigureAdornments.cpp).
    void takeDerivedPercentComplete(int percent);
    // After the figure's progress changed: a parent that takes its
    // progress from its children works it out again.
    void percentCompleteDidChange();
    // Before a progress is set: a figure that passes its progress down
    // gives it to its children.
    void passPercentCompleteToChildren(int percent);
    // Resources changed: the meta takes the resources' progress when the
    // figure follows them.
    void setMetaTakingResourcesProgress(TXFigureMeta meta);
    // --- end of adornments private ---
    platform::NotificationCenter* existingNotificationCenter() const;
    // Applies a style as a saved one: the look changes without ending the adoption.
    void applyStyle(const QVariantMap& style);

    QString m_uuid;
    QRectF m_bounds;
    quint32 m_restrictions = 0;
    bool m_undoDisabled = false;
    bool m_preventAutoRemove = false;
    bool m_inDrawing = false;
    bool m_sizedProportionally = false;
    bool m_inUserResize = false;
    // Whether the figure has made its notification centre (kept beside the
    // figures, as few are watched).
    bool m_hasNotificationCenter = false;
    // What m_place holds: the container, else the layer.
    bool m_placeIsContainer = false;
    int m_styleApplicationDepth = 0;
    // Shared with every figure of an equal look (a reader makes them one).
    TXSharedFields<TXFigureStyle> m_style;
    TXSharedFields<TXBaseFigureRareFields> m_rare;
    // --- search stamp fields ---
    quint64 m_searchStamp = nextSearchStamp();
    // --- end of search stamp fields ---
    std::unique_ptr<TXFigureMeta> m_meta;
    std::weak_ptr<TXBaseDrawing> m_drawing;
    // The container or the layer: one slot for both, as every figure has one.
    std::weak_ptr<void> m_place;
    std::shared_ptr<TXBaseLayer> ownLayer() const;
};

// Every figure and, for containers, everything they hold, depth first.
TXFigureList flattenFigures(const TXFigureList& figures);
// The figures the active search of their project does not draw dimmed (all
// of them while no search is active), in order.
TXFigureList nonDimmedFigures(const TXFigureList& figures);
// The figures that lie in no other figure of the list, in order: the others
// are drawn, copied and removed with their container.
TXFigureList outermostFigures(const TXFigureList& figures);
// Reading order: top to bottom by the bounds' top edge, then left to right.
bool sortFiguresInScanlineOrder(const std::shared_ptr<TXBaseFigure>& a, const std::shared_ptr<TXBaseFigure>& b);
// By the realized bounds' left edge (ties by the top edge), and by the top
// edge (ties by the left edge).
bool sortFiguresFromLeftToRight(const std::shared_ptr<TXBaseFigure>& a, const std::shared_ptr<TXBaseFigure>& b);
bool sortFiguresFromTopToBottom(const std::shared_ptr<TXBaseFigure>& a, const std::shared_ptr<TXBaseFigure>& b);

} // namespace tavlocore

// Menu items carry figures as their represented objects.
Q_DECLARE_METATYPE(std::shared_ptr<tavlocore::TXBaseFigure>)
