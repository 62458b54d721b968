#pragma once

#include "tavlocore/TXKeyedPointerTable.h"
#include "tavlocore/drawing/TXLineAttachments.h"
#include "tavlocore/drawing/TXPDFLinks.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/styles/TXStyleable.h"

#include <QByteArray>
#include <QColor>
#include <QGradient>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace platform {
class NotificationCenter;
class UndoManager;
struct PrintInfo;
} // namespace platform

class QScreen;

namespace tavlocore {

class TXBaseLayer;
class TXBaseScribble;
class TXGridConstrainer;
class TXModelContext;
class TXProject;

// Posted on the drawing's own notification centre, object: the drawing.
// kTXDrawingChanged carries the changed figure's UUID under
// kTXDrawingChangedFigureUUIDKey when a figure changed.
inline const QString kTXDrawingChanged = QStringLiteral("TXDrawingChanged");
inline const QString kTXDrawingLayersChanged = QStringLiteral("TXDrawingLayersChanged");
inline const QString kTXDrawingChangedFigureUUIDKey = QStringLiteral("figureUUID");
// Present (true) when the change left every figure as it was (the size or
// the colour of the drawing): nothing that indexes figures need look again.
inline const QString kTXDrawingChangedFiguresUnchangedKey = QStringLiteral("figuresUnchanged");
// Present (true) when figures came into a layer, left it or changed places
// in it, and nothing else changed: an index of the figures need only
// compare the layers' lists with what it holds.
inline const QString kTXDrawingChangedFigureListsKey = QStringLiteral("figureLists");

using TXLayerList = std::vector<std::shared_ptr<TXBaseLayer>>;

inline const QSizeF kTXDefaultDrawingSize = QSizeF(1024, 768);

// backgroundFillStyle()
inline constexpr int kTXBackgroundFillSolid = 0;
inline constexpr int kTXBackgroundFillLinearGradient = 1;
inline constexpr int kTXBackgroundFillRadialGradient = 2;
// backgroundImageTechnique()
inline constexpr int kTXBackgroundImageStretch = 0;
inline constexpr int kTXBackgroundImageFit = 1;
inline constexpr int kTXBackgroundImageFill = 2;
inline constexpr int kTXBackgroundImageTile = 3;
inline const QColor kTXDefaultPageBreakColor = QColor(120, 150, 230);

// An idea space: layers of figures (back to front), one scribble, a size and
// a background. Every figure it holds, however deeply contained, is found by
// UUID through a table kept in step with the layers and containers.
class TXBaseDrawing : public std::enable_shared_from_this<TXBaseDrawing>, public TXStyleable {
public:
    // A drawing without layers, for readers that bring their own.
    static std::shared_ptr<TXBaseDrawing> create();
    // A new idea space: figures have the default layer to go to before the
    // drawing is ever saved.
    static std::shared_ptr<TXBaseDrawing> createWithDefaultLayer();
    ~TXBaseDrawing();
    TXBaseDrawing(const TXBaseDrawing&) = delete;
    TXBaseDrawing& operator=(const TXBaseDrawing&) = delete;

    // Ownership.
    std::shared_ptr<TXModelContext> context() const { return m_context.lock(); }
    // The project the context is, if it is one.
    std::shared_ptr<TXProject> project() const;
    // The idea space's inline variables by name: the project's and its own
    // title.
    QVariantMap variablesDictionary() const;
    void setContext(const std::shared_ptr<TXModelContext>& context) { m_context = context; }
    // A scratch drawing is given an undo manager of its own; otherwise the
    // context's is used. Not owned.
    void setUndoManager(platform::UndoManager* undoManager) { m_undoManager = undoManager; }
    platform::UndoManager* undoManager() const;
    platform::NotificationCenter* notificationCenter() const { return m_notificationCenter.get(); }
    bool isReadOnly() const;
    // --- search stamp ---
    // Changes with any change to the drawing or a figure in it (see
    // TXBaseFigure::searchStamp), so kept search records of an unchanged
    // drawing need no walk over its figures.
    quint64 searchStamp() const { return m_searchStamp; }
    void noteSearchableChange() { m_searchStamp = TXBaseFigure::nextSearchStamp(); }
    // Made on first use by TXFigureSearchRecordCache::ofDrawing.
    std::shared_ptr<class TXFigureSearchRecordCache>& searchRecordCacheSlot() const { return m_searchRecordCache; }
    // --- end of search stamp ---
    // The organizer item (asset) the drawing belongs to.
    QString assetUUID() const { return m_assetUUID; }
    void setAssetUUID(const QString& uuid) { m_assetUUID = uuid; }

    // Size and background.
    QSizeF size() const { return m_size; }
    void setSize(const QSizeF& size);
    QRectF bounds() const { return QRectF(QPointF(0, 0), m_size); }
    // The size the idea space takes for the wished one (TXBaseDrawingSizing.cpp):
    // along a side it grows (autoGrow…), large enough for its figures and
    // ink, by whole printable pages of the print info when that side is a
    // whole number of pages; unless it may shrink, no smaller than it is.
    // One that may shrink still holds all it has on both sides.
    QSizeF desiredSizeWithPrintInfoScreenCanShrinkWithInitialDrawingSize(const platform::PrintInfo& printInfo,
                                                                        const QScreen* screen, bool canShrink,
                                                                        const QSizeF& initialSize) const;
    QSizeF desiredSizeWithPrintInfoScreenCanShrink(const platform::PrintInfo& printInfo, const QScreen* screen,
                                                   bool canShrink) const;
    // The size a new idea space takes from the user defaults: the saved
    // size, or with auto size the printable page (turned for landscape) or
    // the screen.
    QSizeF defaultSizeWithPrintInfoScreen(const platform::PrintInfo& printInfo, const QScreen* screen) const;
    // The area the figures and the scribble occupy; null when empty.
    QRectF minimumRealizedBounds() const;
    // 0 does not grow; any other value lets the idea space grow that way.
    int autoGrowVertically() const { return m_autoGrowVertically; }
    void setAutoGrowVertically(int grow);
    int autoGrowHorizontally() const { return m_autoGrowHorizontally; }
    void setAutoGrowHorizontally(int grow);

    // Background (TXBaseDrawingBackground.cpp). An invalid fill colour is
    // no fill: the idea space is clear.
    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor& color);
    // 0 solid (fillColor), 1 linear gradient, 2 radial gradient.
    int backgroundFillStyle() const { return m_backgroundFillStyle; }
    void setBackgroundFillStyle(int style);
    // Empty: no gradient (the solid colour is drawn).
    QGradientStops fillGradient() const { return m_fillGradient; }
    void setFillGradient(const QGradientStops& stops);
    // The linear gradient's direction as figures take it: degrees
    // counter-clockwise on screen from left-to-right (90 runs bottom to
    // top), kept within (-360, 360).
    float gradientAngleInDegrees() const { return m_gradientAngleInDegrees; }
    void setGradientAngleInDegrees(float degrees);
    // The radial gradient's centre as figures take it: x from -1 (left
    // edge) to 1 (right edge), y from -1 (top) to 1 (bottom), (0, 0) the
    // middle; clamped to that range.
    QPointF gradientRelativeCenterPosition() const { return m_gradientRelativeCenterPosition; }
    void setGradientRelativeCenterPosition(const QPointF& position);
    // Null: no picture.
    QImage backgroundImage() const { return m_backgroundImage; }
    void setBackgroundImage(const QImage& image);
    // The picture as PNG, as saved; made once and kept until the picture
    // changes. Empty without a picture.
    QByteArray backgroundImagePNGData() const;
    // A picture from saved data, null when damaged or beyond the picture
    // readers' bounds (kTXMaximumImagePixels).
    static QImage backgroundImageFromData(const QByteArray& data);
    // How the picture covers the idea space: kTXBackgroundImageStretch (0)
    // fills it exactly, kTXBackgroundImageFit (1) fits inside keeping its
    // proportions and is centred, kTXBackgroundImageFill (2) covers it keeping
    // its proportions, centred and cropped, kTXBackgroundImageTile (3) tiles
    // at its own size from the top left.
    int backgroundImageTechnique() const { return m_backgroundImageTechnique; }
    void setBackgroundImageTechnique(int technique);
    // 0 … 1.
    float backgroundImageOpacity() const { return m_backgroundImageOpacity; }
    void setBackgroundImageOpacity(float opacity);
    // The colour the canvas marks page breaks in.
    QColor pageBreakColor() const { return m_pageBreakColor; }
    void setPageBreakColor(const QColor& color);

    // Presentation: kTXTransitionTypeDefault (-1) takes the preferences'
    // transition, kTXTransitionTypeNone (0) none, kTXTransitionTypeAnimated
    // (4) the one the specifier names (platform/Transitions.h).
    qint32 transitionType() const { return m_transitionType; }
    QString transitionSpecifier() const { return m_transitionSpecifier; }
    void setTransitionTypeSpecifier(qint32 type, const QString& specifier);

    // Idea-space styles (TXStyleable, group kTXStyleGroupIdeaSpace): the
    // background. Changing it other than by applying a saved style clears
    // the style UUID.
    QString keyForStyleGroup() const override;
    QString displayableKeyForStyleGroup() const override;
    QString styleUUID() const override { return m_styleUUID; }
    void setStyleUUID(const QString& uuid) override;
    QString stylePriorUUID() const override { return m_stylePriorUUID; }
    void styleWasSaved() override;
    QVariantMap currentStyle() const override;
    void setAttributesWithStyle(const QVariantMap& style) override;
    void setAttributesWithStyleStyleUUID(const QVariantMap& style, const QString& uuid) override;
    // An idea space of the sample size in the style.
    QImage imageForSampleWithStyle(const QVariantMap& style) const override;

    // Restrictions of the idea space (1 print, 2 export, 4 present, 8 locked).
    quint32 restrictions() const { return m_restrictions; }
    bool isRestrictionEnabledIncludeInherited(quint32 mask, bool) const { return (m_restrictions & mask) != 0; }
    void setRestrictions(quint32 restrictions);
    void setRestriction(quint32 bits) { setRestrictions(m_restrictions | bits); }
    void clearRestriction(quint32 bits) { setRestrictions(m_restrictions & ~bits); }

    // Printing (TXBaseDrawingPrinting.cpp).
    // -1 follows the paper, 0 portrait, 1 landscape.
    int orientation() const { return m_orientation; }
    void setOrientation(int orientation);
    // 90 when the idea space's own orientation differs from the paper's
    // (0 portrait, 1 landscape), else 0.
    double rotationInDegreesForPrintingOrientation(int printOrientation) const;
    // The state of the page being printed: turned, and its whole-number scale.
    bool isRotatedForPrinting() const { return m_rotatedForPrinting; }
    void setRotatedForPrinting(bool rotated) { m_rotatedForPrinting = rotated; }
    quint8 scaleFactorForPrinting() const { return m_scaleFactorForPrinting; }
    void setScaleFactorForPrinting(quint8 factor) { m_scaleFactorForPrinting = factor; }
    // Adds a link over each figure of the page that leads somewhere: a jump
    // into an idea space of the job goes to its first page, other places
    // become web, mail or "tavlo" links. `drawRect` is the part of the idea
    // space the page shows, in the scaled and turned space of the page;
    // `margin` the page's left and top margins. Answers whether it added any.
    bool addLinksToPDFPageWithDrawRectScaleRotateMarginAssetFolderPathIdeaspaceUUIDToPageIndexRangeInDocument(
        TXPDFLinkPage& page, const QRectF& drawRect, double scale, double rotate, const QPointF& margin,
        const QString& assetFolderPath, const TXPageIndexRanges& ideaspaceUUIDToPageIndexRange,
        const TXPDFLinkDocument& document) const;

    // Layers, back to front.
    const TXLayerList& layers() const { return m_layers; }
    // The figures as text (TXBaseDrawingTextExport.cpp): each in the given
    // order, a collection as its outline, one paragraph a figure, appended
    // to the buffer.
    void attributedStringWithExportInfoForSelectedFiguresIntoBuffer(const class TXTextExportInfo& info,
                                                                  const TXFigureList& figures,
                                                                  TXAttributedString& buffer) const;
    // Pictures of figures (TXBaseDrawingExport.cpp), drawn in the list's
    // order over the rectangle, or with the zero rectangle over the area
    // the figures paint. Empty data when nothing can be drawn or written.
    QByteArray exportTIFFWithFiguresWithRectTransparent(const TXFigureList& figures, const QRectF& rect,
                                                        bool transparent) const;
    QByteArray exportPDFWithFiguresWithRect(const TXFigureList& figures, const QRectF& rect) const;
    // The same on the print info's paper, within its margins, spread over
    // as many sheets as it needs at its own size.
    QByteArray exportPDFWithFiguresWithRectWithPrintInfo(const TXFigureList& figures, const QRectF& rect,
                                                         const platform::PrintInfo& printInfo) const;
    // On one sheet, scaled down to fit within its margins when larger.
    QByteArray exportPDFOnOneSheetWithFiguresWithRectWithPrintInfo(const TXFigureList& figures, const QRectF& rect,
                                                                   const platform::PrintInfo& printInfo) const;
    TXLayerList layersFrontToBack() const;
    std::shared_ptr<TXBaseLayer> topLayer() const;
    bool hasMultipleLayers() const { return m_layers.size() > 1; }
    // Empty for an unnamed layer.
    QString nameForLayer(const std::shared_ptr<TXBaseLayer>& layer) const;
    std::shared_ptr<TXBaseLayer> layerWithIdentifier(const QString& identifier) const;
    void addLayer(const std::shared_ptr<TXBaseLayer>& layer);
    void insertLayerAtIndex(const std::shared_ptr<TXBaseLayer>& layer, int index);
    // A null neighbour puts the layer at the back.
    void insertLayerAboveLayer(const std::shared_ptr<TXBaseLayer>& layer, const std::shared_ptr<TXBaseLayer>& below);
    void insertLayerBelowLayer(const std::shared_ptr<TXBaseLayer>& layer, const std::shared_ptr<TXBaseLayer>& above);
    void removeLayer(const std::shared_ptr<TXBaseLayer>& layer);
    void moveLayerAboveLayer(const std::shared_ptr<TXBaseLayer>& layer, const std::shared_ptr<TXBaseLayer>& below);
    void moveLayerBelowLayer(const std::shared_ptr<TXBaseLayer>& layer, const std::shared_ptr<TXBaseLayer>& above);
    int indexOfLayer(const std::shared_ptr<TXBaseLayer>& layer) const;
    // Posts kTXDrawingLayersChanged.
    void layersChanged();

    // Figures.
    // The top-level figures of every layer, back to front.
    TXFigureList figures() const;
    // The same in reading order (sortFiguresInScanlineOrder); figures on one
    // line keep their stacking order.
    TXFigureList figuresInScanlineOrder() const;
    bool isEmpty() const;
    std::shared_ptr<TXBaseFigure> findFigureWithUUID(const QString& uuid) const;
    std::shared_ptr<TXBaseFigure> findFigureWithAssetUUID(const QString& assetUUID) const;
    int numberOfFigures() const { return int(m_figuresByUUID.size()); }
    // A reader that knows how many figures come makes room for them at once.
    void reserveFigures(qsizetype count) { m_figuresByUUID.reserve(count); }
    // The smallest rectangle around the figures' drawing bounds; null without figures.
    QRectF minimumDrawingBounds() const;
    // The layer's top-level figures whose realized bounds touch the
    // rectangle (closed edges; those inside it count), front to back.
    TXFigureList findFiguresWithinRectInLayer(const QRectF& rect, const std::shared_ptr<TXBaseLayer>& layer) const;
    // The layers, back to front, with a top-level figure whose realized
    // bounds hold the point (edges included).
    TXLayerList layersWithFiguresUnderPoint(const QPointF& point) const;

    std::shared_ptr<TXBaseScribble> scribble() const { return m_scribble; }
    // Focus: the figures focused on, with what holds them and what they
    // hold, are drawn as they are; the rest of the idea space is dimmed.
    // View state: no undo, not saved, and allowed in a read-only project.
    bool isFocusActive() const { return !m_focusedFigureUUIDs.isEmpty(); }
    // No figures ends the focus.
    void setFocusOnFigures(const TXFigureList& figures);
    void clearFocus();
    bool isFigureInFocus(const TXBaseFigure& figure) const { return m_focusedFigureUUIDs.contains(figure.uuid()); }
    void setScribble(const std::shared_ptr<TXBaseScribble>& scribble);

    // The grid figures snap to and the canvas draws.
    TXGridConstrainer* gridConstrainer() const { return m_grid.get(); }

    // Bundles switched off for the time being (not saved); the caller
    // changes the set itself.
    QSet<QString>& disabledBundleUUIDs() { return m_disabledBundleUUIDs; }
    const QSet<QString>& disabledBundleUUIDs() const { return m_disabledBundleUUIDs; }
    // How many figures lead, follow or lie in a bundle: none spares moves
    // the search for ties.
    int numberOfTiedFigures() const { return m_tiedFigureCount; }
    void tiedFiguresDidChange(int delta) { m_tiedFigureCount += delta; }

    // Masters (TXBaseDrawingMasters.cpp). An idea space that follows a
    // master idea space holds instances of the master's figures in layers
    // of the master's identifiers, and takes its size (unless overridden),
    // background and grid.
    QString masterTemplateAssetUUID() const { return m_masterTemplateAssetUUID; }
    void setMasterTemplateAssetUUID(const QString& uuid);
    // The template the idea space was made from.
    QString templateAssetUUID() const { return m_templateAssetUUID; }
    void setTemplateAssetUUID(const QString& uuid);
    // The user's own name for the idea space, which links and automation
    // may use; registers undo.
    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString& identifier) { setStringRegisteringUndo(&TXBaseDrawing::m_identifier, identifier); }
    bool isOverridingMasterWidth() const { return m_overrideMasterWidth; }
    bool isOverridingMasterHeight() const { return m_overrideMasterHeight; }
    void setOverrideMasterWidth() { setOverrideMasterSize(true, m_overrideMasterHeight); }
    void setOverrideMasterHeight() { setOverrideMasterSize(m_overrideMasterWidth, true); }
    // Brings the drawing in line with the master: everything it takes from
    // a master it follows, and the instances of the master's figures. An
    // instance whose master figure has not changed since it was last brought
    // in line keeps its own edits; an instance that overrides its origin,
    // and every instance of a master stencil, keeps its place. Answers
    // whether anything changed.
    bool reapplyChangesFromMaster(const TXBaseDrawing& master);
    // The figures stop being instances; nothing of the master comes any more.
    void disconnectFromMaster();
    // The instances of the current master go, those of the new one come.
    void changeToMasterFromCurrentMaster(const TXBaseDrawing& master, const TXBaseDrawing* current);
    // The figures become instances of the master figures whose UUIDs the map
    // gives for theirs (original UUID → copy in the master).
    void connectFiguresToMasterFigureInstancesUsingMapWithMasterAssetUUID(const TXFigureList& figures,
                                                                          const QHash<QString, QString>& map,
                                                                          const QString& masterAssetUUID);
    // The same for the drawing's top-level figures.
    void convertFiguresToMasterFigureInstancesUsingMapWithMasterAssetUUID(const QHash<QString, QString>& map,
                                                                          const QString& masterAssetUUID);
    // The masters whose changes reach the drawing: the one it follows and
    // those its figures are instances of.
    QSet<QString> dependencyMasterAssetUUIDs() const;
    // The principals of the drawing's synced instances.
    QSet<QString> principalFigureUUIDsOfInstances() const;

    // Marks the drawing changed for its project and posts kTXDrawingChanged.
    void didChange(bool figuresUnchanged = false);
    // The same for figures that came into a layer, left it or moved in it.
    void figureListsDidChange();
    void figureDidChange(const TXBaseFigure& figure);

    // Kept in step by figures entering and leaving the drawing. A figure
    // whose UUID another figure already holds gets a new one.
    void registerFigure(TXBaseFigure& figure);
    void unregisterFigure(const TXBaseFigure& figure);
    // Told by a line of the drawing around a change of its attached ends.
    void lineEndsWillChange(const TXLineFigure& line) { m_lineAttachments.remove(line); }
    void lineEndsDidChange(TXLineFigure& line) { m_lineAttachments.add(line); }
    // The lines of the drawing (at any depth) with an end attached to the
    // figure of the UUID, once per such end, without walking the lines.
    template <typename Visit>
    void forEachLineAttachedToUUID(const QString& uuid, Visit visit) const
    {
        m_lineAttachments.forEachLineAttachedTo(uuid, visit);
    }

    const TXCodecExtras& codecExtras() const { return m_codecExtras; }
    void setCodecExtras(const TXCodecExtras& extras) { m_codecExtras = extras; }

private:
    friend class TXDrawingDecoder;

    TXBaseDrawing();
    void registerUndo(std::function<void()> undo);
    void setStylePriorUUID(const QString& uuid);
    void lookWillChange();
    bool canChange() const { return !isReadOnly(); }
    void insertLayerAtIndexRegisteringUndo(const std::shared_ptr<TXBaseLayer>& layer, int index);
    void setOverrideMasterSize(bool width, bool height);
    void setStringRegisteringUndo(QString TXBaseDrawing::*field, const QString& value);
    // Everything of the background as the other idea space has it;
    // answers whether anything changed.
    bool takeBackgroundFrom(const TXBaseDrawing& other);
    // A background, size or presentation property set with undo; the look
    // ones clear the style UUID.
    template <typename Value>
    void setFieldRegisteringUndo(Value TXBaseDrawing::*field, const Value& value, bool look);

    std::weak_ptr<TXModelContext> m_context;
    platform::UndoManager* m_undoManager = nullptr;
    std::unique_ptr<platform::NotificationCenter> m_notificationCenter;
    QString m_assetUUID;
    QSizeF m_size = kTXDefaultDrawingSize;
    QColor m_fillColor = QColor(255, 255, 255);
    int m_backgroundFillStyle = 0;
    QGradientStops m_fillGradient;
    float m_gradientAngleInDegrees = 0;
    QPointF m_gradientRelativeCenterPosition;
    QImage m_backgroundImage;
    mutable QByteArray m_backgroundImagePNGData;
    mutable qint64 m_backgroundImagePNGKey = 0;
    int m_backgroundImageTechnique = 3;
    float m_backgroundImageOpacity = 1;
    QColor m_pageBreakColor = kTXDefaultPageBreakColor;
    int m_autoGrowVertically = 1;
    int m_autoGrowHorizontally = 1;
    int m_orientation = -1;
    qint32 m_transitionType = -1;
    QString m_transitionSpecifier;
    quint32 m_restrictions = 0;
    QString m_styleUUID;
    QString m_stylePriorUUID;
    int m_styleApplicationDepth = 0;
    // --- search stamp fields ---
    quint64 m_searchStamp = TXBaseFigure::nextSearchStamp();
    mutable std::shared_ptr<class TXFigureSearchRecordCache> m_searchRecordCache;
    // --- end of search stamp fields ---
    TXLayerList m_layers;
    std::shared_ptr<TXBaseScribble> m_scribble;
    std::unique_ptr<TXGridConstrainer> m_grid;
    QString m_masterTemplateAssetUUID;
    QString m_templateAssetUUID;
    QString m_identifier;
    bool m_overrideMasterWidth = false;
    bool m_overrideMasterHeight = false;
    QSet<QString> m_disabledBundleUUIDs;
    QSet<QString> m_focusedFigureUUIDs;
    int m_tiedFigureCount = 0;
    bool m_rotatedForPrinting = false;
    quint8 m_scaleFactorForPrinting = 1;
    // A drawing of 100,000 figures registers each as it loads: the table
    // keeps no copy of their UUIDs. setUUID refuses while a figure is in.
    struct FigureByUUID {
        static const QString& keyOf(const TXBaseFigure& figure) { return figure.uuid(); }
        static size_t hashOf(const QString& uuid) { return qHash(uuid, QHashSeed::globalSeed()); }
    };
    TXKeyedPointerTable<TXBaseFigure, FigureByUUID> m_figuresByUUID;
    TXLineAttachments m_lineAttachments;
    TXCodecExtras m_codecExtras;
};

} // namespace tavlocore
