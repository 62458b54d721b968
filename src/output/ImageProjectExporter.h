#pragma once

#include "output/ExportAccessoryController.h"
#include "output/ProjectExporter.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QRectF>
#include <QSizeF>

#include <memory>

namespace tavlocore {
class TXBaseDrawing;
}

namespace output {

class IdeaSpaceExportView;

// The user defaults that turn off images at the screen's pixel density.
inline const QString kImageExportRetinaKey = QStringLiteral("Image Export Retina");

// A picture of an idea space: a bitmap, or a PDF page, of `size` points.
struct IdeaSpaceSnapshot {
    QSizeF size;
    QImage image;
    QByteArray pdfData;
    // What the area was scaled by to fit the maximum width (1 when not).
    double scaleFactor = 1;
    bool isNull() const { return image.isNull() && pdfData.isEmpty(); }
};

// Exports idea spaces as JPEG, PNG, TIFF or PDF files: one chosen file, or
// a folder of files named after the idea spaces that, through the export
// manifest, skips idea spaces unchanged since the last export into it and
// starts over when the options changed. At most one idea space is written
// per second of the clock, so a long export leaves the progress window
// responsive.
class ImageProjectExporter : public ProjectExporter {
    Q_OBJECT
public:
    explicit ImageProjectExporter(project::ProjectDocument* document, QObject* parent = nullptr);
    ~ImageProjectExporter() override;

    bool hasAccessoryView() const override { return true; }
    QWidget* accessoryView() override;
    QString defaultFilename() const override;
    QString defaultFileExtension() const;
    QString imageFileExtension() const;
    bool completedSuccessfully() const override { return m_currentState == 2; }
    Q_INVOKABLE void export_(QObject* sender) override;
    virtual void initiateExport();

    QString exportFileNameForDrawingAssetWithSuggestedFilename(const std::shared_ptr<tavlocore::TXAsset>& asset,
                                                               const QString& suggested);
    // The path written (its extension the type's), or empty when no image
    // could be made or the file could not be written.
    QString exportDrawingAssetToFilename(const std::shared_ptr<tavlocore::TXAsset>& asset, const QString& path);
    QString exportDrawingAssetToFilenameResultingSize(const std::shared_ptr<tavlocore::TXAsset>& asset,
                                                      const QString& path, QSizeF* resultingSize);
    IdeaSpaceSnapshot snapshotForDrawingAsset(const std::shared_ptr<tavlocore::TXAsset>& asset);
    // A bitmap snapshot is drawn at `pixelsPerPoint`, after scaling down to
    // `maximumWidth` points when that is above 0; a PDF one at its size.
    IdeaSpaceSnapshot snapshotForDrawingAssetWantPDF(const std::shared_ptr<tavlocore::TXAsset>& asset, bool wantPDF,
                                                     int maximumWidth = 0, double pixelsPerPoint = 1);

    ExportAccessoryController* accessoryController() const { return m_accessoryController.get(); }
    double currentScaleFactor() const { return m_currentScaleFactor; }
    void setCurrentScaleFactor(double factor) { m_currentScaleFactor = factor; }
    int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index) { m_currentIndex = index; }
    int currentState() const { return m_currentState; }
    void setCurrentState(int state) { m_currentState = state; }
    IdeaSpaceExportView* ideaSpaceView() const { return m_ideaSpaceView.get(); }

protected:
    // Subclasses with options of their own put their controller in place
    // from their constructor (virtual calls do not reach them before).
    virtual std::unique_ptr<ExportAccessoryController> createAccessoryController();
    void setAccessoryController(std::unique_ptr<ExportAccessoryController> controller);
    void configureProgressController() override;
    // The user default that lets images follow the screen's scale.
    virtual QString retinaKey() const { return kImageExportRetinaKey; }
    // The area of the drawing an image shows.
    QRectF snapshotAreaOfDrawing(const tavlocore::TXBaseDrawing& drawing) const;
    // When the idea space last changed: unsaved edits count as now.
    QDateTime changeDateOfIdeaSpace(const std::shared_ptr<tavlocore::TXAsset>& asset) const;

private:
    std::unique_ptr<ExportAccessoryController> m_accessoryController;
    std::unique_ptr<IdeaSpaceExportView> m_ideaSpaceView;
    double m_currentScaleFactor = 1;
    int m_currentIndex = 0;
    int m_currentState = 0;
};

} // namespace output
