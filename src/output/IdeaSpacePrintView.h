#pragma once

#include "canvas/IdeaSpaceView.h"
#include "output/PrintPagination.h"

#include "tavlocore/drawing/TXPDFLinks.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/render/TXRenderOptions.h"

#include "platform/PrintInfo.h"
#include "platform/PrintOperation.h"

#include <QHash>
#include <QList>
#include <QRectF>
#include <QSizeF>

namespace tavlocore {
class TXOrganizerItemManager;
}

namespace output {

// The flag of a job's print info dictionary (bool) that makes it a PDF job.
inline const QString kTavloPDFExportKey = QStringLiteral("TavloPDFExport");

// The view a print or PDF job of idea spaces lays out and draws: each idea
// space becomes one page scaled down to fit, or a grid of paper-sized
// tiles, one after another. Never shown; its creator gives it the idea
// spaces and reads back which pages belong to which, after the job.
class IdeaSpacePrintView : public canvas::IdeaSpaceView, public platform::PrintableView {
    Q_OBJECT
public:
    // The frame is the printable area.
    explicit IdeaSpacePrintView(const QRectF& frame, QWidget* parent = nullptr);
    ~IdeaSpacePrintView() override;

    tavlocore::TXAssetList assets() const { return m_assets; }
    // Idea spaces only.
    void setAssets(const tavlocore::TXAssetList& assets) { m_assets = assets; }

    // Filled by every pagination; in the order of assets.
    const QList<tavlocore::TXPageIndexRange>& pageIndexRanges() const { return m_pageIndexRanges; }
    const tavlocore::TXPageIndexRanges& ideaspaceUUIDToPageIndexRange() const { return m_ideaspaceUUIDToPageIndexRange; }
    // One rectangle per page, in the idea space's scaled and turned space.
    const QHash<QString, QList<QRectF>>& ideaspaceUUIDToRects() const { return m_ideaspaceUUIDToRects; }
    tavlocore::TXAssetPointer currentAsset() const { return m_currentAsset; }
    QSizeF paperSize() const { return m_paperSize; }
    double userSpecifiedScaling() const { return m_userSpecifiedScaling; }
    tavlocore::TXPageIndexRange currentPageRangeInfo() const { return m_currentPageRangeInfo; }
    quint64 currentPageWithinIdeaspace() const { return m_currentPageWithinIdeaspace; }

    // platform::PrintableView.
    bool knowsPageRange(qint64* first, qint64* count) override;
    QRectF rectForPage(qint64 page) override;
    void drawRect(QPainter& painter, const QRectF& rect) override;
    // Header and footer (IdeaSpacePrintViewBorder.cpp).
    void drawPageBorderWithSize(QPainter& painter, const QSizeF& size) override;

    // The scale and turn a drawing prints with under the print info; the
    // other results where places are given.
    void infoForDrawingPrintInfoScaleRotationPageSizeBoundsScaledRotatedBounds(
        const tavlocore::TXBaseDrawing& drawing, const platform::PrintInfo& printInfo, double* scale, double* rotation,
        QSizeF* pageSize, QRectF* bounds, QRectF* scaledRotatedBounds) const;
    QRectF printBoundsForDrawing(const tavlocore::TXBaseDrawing& drawing) const;
    QRectF minimumViewBoundsForDrawing(const tavlocore::TXBaseDrawing& drawing) const;

    // What the renderer is asked while it draws a page.
    template<typename Object>
    bool isDrawingPermittedForObject(const Object& object) const
    {
        return !object.isRestrictionEnabledIncludeInherited(activePermissibleRestriction(), true);
    }
    bool isDrawingBackground() const;
    bool isDrawingGrid() const;
    // The renderer's settings built from the hooks.
    tavlocore::TXRenderOptions renderOptionsForScale(double scale) const;

    bool isExportingCurrentPrintOperation() const;
    // 2 (export) for a PDF job, else 1 (print).
    qint32 activePermissibleRestriction() const;

    // Closes the drawing shown before through its project.
    void setDrawing(const std::shared_ptr<tavlocore::TXBaseDrawing>& drawing) override;

private:
    // The running job's, else the shared one.
    platform::PrintInfo currentPrintInfo() const;
    static tavlocore::TXOrganizerItemManager* organizerItemManagerOfAsset(const tavlocore::TXAssetPointer& asset);

    tavlocore::TXAssetList m_assets;
    QList<tavlocore::TXPageIndexRange> m_pageIndexRanges;
    tavlocore::TXPageIndexRanges m_ideaspaceUUIDToPageIndexRange;
    QHash<QString, QList<QRectF>> m_ideaspaceUUIDToRects;
    tavlocore::TXAssetPointer m_currentAsset;
    QSizeF m_paperSize;
    double m_userSpecifiedScaling = 1.0;
    tavlocore::TXPageIndexRange m_currentPageRangeInfo;
    quint64 m_currentPageWithinIdeaspace = 0;
};

} // namespace output
