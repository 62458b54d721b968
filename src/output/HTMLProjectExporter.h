#pragma once

#include "output/HTMLExportAccessoryController.h"
#include "output/ImageProjectExporter.h"

#include "tavlocore/organizer/TXOrganizerItemManager.h"

#include <QPointF>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace tavlocore {
class TXBaseAction;
class TXBaseDrawing;
class TXBaseFigure;
} // namespace tavlocore

namespace output {

// User defaults of the HTML export.
inline const QString kHTMLImageExportRetinaKey = QStringLiteral("HTML Image Export Retina");
inline const QString kHTMLExportIncludeAllFiguresKey = QStringLiteral("HTML Export Include All Figures");
inline const QString kHTMLExportAliasedFilesKey = QStringLiteral("HTML Export Aliased Files");
inline const QString kHTMLExportStillLinkToNonExportedAliasesKey =
    QStringLiteral("HTML Export Still Link To NonExported Aliases");
inline const QString kHTMLActiveSlideImageRenderingKey = QStringLiteral("tavlo_css_activeSlide_image_rendering");
inline const QString kHTMLActiveSlideKey = QStringLiteral("tavlo_css_activeSlide");

// The tags a template's "index.html" holds.
inline const QString kHTMLProjectTitleTag = QStringLiteral("{tavlo_project_title}");
inline const QString kHTMLSlidesArrayTag = QStringLiteral("{tavlo_slides_array}");
inline const QString kHTMLActiveSlideImageRenderingTag = QStringLiteral("{tavlo_css_activeSlide_image_rendering}");
inline const QString kHTMLActiveSlideTag = QStringLiteral("{tavlo_css_activeSlide}");

// Keys of an item's export record.
inline const QString kHTMLRecordThumbnailFilePathKey = QStringLiteral("thumbnailFilePath");
inline const QString kHTMLRecordImageFilePathKey = QStringLiteral("imageFilePath");
inline const QString kHTMLRecordImageSizeKey = QStringLiteral("imageSize");
inline const QString kHTMLRecordImageMapAreasKey = QStringLiteral("imageMapAreas");
inline const QString kHTMLRecordSVGAreasKey = QStringLiteral("svgAreas");
inline const QString kHTMLRecordAllFiguresKey = QStringLiteral("allFigures");

// Folders inside the export location.
inline const QString kHTMLContentsFolderName = QStringLiteral("Contents");
inline const QString kHTMLDocumentsFolderName = QStringLiteral("Documents");
inline const QString kHTMLIndexFileName = QStringLiteral("index.html");

// Exports idea spaces and folders as a web slideshow into a folder: the
// chosen template's files, its "index.html" filled with the project's
// title and the slides as JSON, and in "Contents" per item an image (idea
// spaces), a 48-point thumbnail and a record of its clickable areas. The
// records make a second export into the same folder skip what has not
// changed. Files that figures link to are copied into "Documents".
class HTMLProjectExporter : public ImageProjectExporter {
    Q_OBJECT
public:
    explicit HTMLProjectExporter(project::ProjectDocument* document, QObject* parent = nullptr);
    ~HTMLProjectExporter() override;

    HTMLExportAccessoryController* htmlAccessoryController() const;
    QString defaultFilename() const override { return kHTMLIndexFileName; }
    bool completedSuccessfully() const override { return currentState() == 3; }
    Q_INVOKABLE void export_(QObject* sender) override;
    void initiateExport() override;
    void generateFilledTemplate();

    QString templateString() const { return m_templateString; }
    void setTemplateString(const QString& text) { m_templateString = text; }
    QString ideaSpacesFolderPath() const { return m_ideaSpacesFolderPath; }
    void setIdeaSpacesFolderPath(const QString& path) { m_ideaSpacesFolderPath = path; }
    QString documentsFolderPath() const { return m_documentsFolderPath; }
    void setDocumentsFolderPath(const QString& path) { m_documentsFolderPath = path; }
    // Item UUID as exported (an alias's own) → its export record.
    const QVariantMap& allExportedData() const { return m_allExportedData; }
    void setAllExportedData(const QVariantMap& data) { m_allExportedData = data; }

    // Links, areas and slide data (HTMLProjectExporterLinks.cpp).
    static bool shouldExportAllFigures();
    // Null when the figure links nowhere the slideshow can go.
    QString exportHrefForFigure(const tavlocore::TXBaseFigure& figure);
    QString hrefForAction(const tavlocore::TXBaseAction& action) const;
    QString coordsForFigureWithOffset(const tavlocore::TXBaseFigure* figure, const QPointF& offset) const;
    QRectF exportBoundsForFigureWithOffset(const tavlocore::TXBaseFigure* figure, const QPointF& offset) const;
    QVariantMap boundsDictionaryForFigureWithOffset(const tavlocore::TXBaseFigure* figure,
                                                    const QPointF& offset) const;
    std::optional<QVariantMap> exportAssetsGenerateAreaForFigureWithOffsetHref(const tavlocore::TXBaseFigure& figure,
                                                                               const QPointF& offset,
                                                                               const QString& href) const;
    std::optional<QVariantMap> exportSVGAreaForFigureWithOffsetHref(const tavlocore::TXBaseFigure& figure,
                                                                    const QPointF& offset, const QString& href) const;
    QVariantMap exportAllFiguresDictionaryForFigureWithOffsetHref(const tavlocore::TXBaseFigure& figure,
                                                                  const QPointF& offset, const QString& href) const;
    QVariantMap metadataDictionaryForFigure(const tavlocore::TXBaseFigure& figure) const;
    QStringList tagNamesArrayForFigure(const tavlocore::TXBaseFigure& figure) const;
    QStringList resourceNamesArrayForFigure(const tavlocore::TXBaseFigure& figure) const;
    std::optional<QVariantMap> customDataDictionaryForFigure(const tavlocore::TXBaseFigure& figure) const;
    QStringList tagNamesArrayForIdeaSpaceAsset(const tavlocore::TXAsset& asset) const;
    static QVariantList tagsForAreaDictionary(const QVariantMap& area);
    static QVariantList imageMapAreaObjectsForExportData(const QVariantMap& record);
    static QVariantList svgAreaObjectsForExportData(const QVariantMap& record);
    // A slide object (QVariantMap), a list of them (QVariantList) or
    // nothing (an invalid QVariant).
    QVariant javascriptSlidesObjectForNode(const tavlocore::TXOrganizerTreeNode& node) const;
    // Null when the object cannot be written as JSON.
    static QString JSONStringForObject(const QVariant& object);

    // Whether a link given by the user (a web address of an asset or an
    // action) may go into the page: http, https, mailto, ftp or relative.
    static bool isPermittedLink(const QUrl& url);
    // A record read back from "Contents": null when it is not one of an
    // item of that kind, so that a damaged one is made again.
    static std::optional<QVariantMap> validatedRecord(const QVariant& value, bool isIdeaSpace);

protected:
    void configureProgressController() override;
    QString retinaKey() const override { return kHTMLImageExportRetinaKey; }

private:
    void exportItemAtCurrentIndex(controls::ProgressController* progress);
    QVariantMap newRecordForItem(const std::shared_ptr<tavlocore::TXAsset>& target, bool isIdeaSpace,
                                 const QString& imagePath, const QString& thumbnailPath);
    void addAreasOfDrawingToRecord(const tavlocore::TXBaseDrawing& drawing, QVariantMap& record);
    QString hrefForAsset(const tavlocore::TXAsset& asset);
    // Where the asset's file is copied in "Documents"; empty without a
    // Documents folder or a file name.
    QString documentsCopyPathForAsset(const tavlocore::TXAsset& asset) const;
    // From the export location; empty without one.
    QString pathRelativeToExport(const QString& path) const;
    // The copy in "Documents" when there is one, else the file itself, from
    // the export location.
    QString exportedPathOfAssetFile(const tavlocore::TXAsset& asset) const;
    QString hrefForJumpUUID(const QString& jumpUUID) const;
    QVariantMap slideObjectForItem(const tavlocore::TXAsset& item, const QVariantMap& record) const;

    QString m_templateString;
    QString m_ideaSpacesFolderPath;
    QString m_documentsFolderPath;
    QVariantMap m_allExportedData;
};

} // namespace output
