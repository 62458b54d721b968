/*
 * Runs the HTML slideshow export in small steps. Each call of export_ does the work of the current
 * state and schedules the next call: first the folders and the template's files, then one item per
 * call, then the index page. Items leave their records in m_allExportedData, under the UUID of the
 * exported item, and generateFilledTemplate turns these into the slides, so it has to run after
 * the last item. The records are also written as property lists into the contents folder, where a
 * later export looks for them and reuses an item's files when the dates and the record allow it.
 */
#include "output/HTMLProjectExporter.h"

#include "controls/ProgressController.h"
#include "hvcore/FileHelpers.h"
#include "hvcore/PathHelpers.h"
#include "hvcore/TextHelpers.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"
#include "project/ProjectDocument.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace output {

namespace {

const QString kLogTag = QStringLiteral("Export");
// Used both to ask the project for a preview and to scale what it returns, so the two sizes agree.
constexpr int kThumbnailSide = 48;
// Template entries that are never copied.
const QString kDesktopServicesStore = QStringLiteral(".DS_Store");

QString fileNameOf(const QString& path)
{
    return QFileInfo(path).fileName();
}

QByteArray pngData(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Exactly 48 × 48 pixels: items without a picture get an empty one, so
// every slide has its thumbnail.
QImage thumbnailFromPreview(const QImage& preview)
{
    if (preview.isNull()) {
        QImage blank(kThumbnailSide, kThumbnailSide, QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::transparent);
        return blank;
    }
    // The ratio is ignored to fill the square: a 96 × 48 preview is squeezed to 48 × 48, where
    // keeping it would give 48 × 24.
    QImage scaled = preview.scaled(kThumbnailSide, kThumbnailSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // A scaled image keeps its source's device pixel ratio; at 2 the 48 pixels would count as 24
    // points.
    scaled.setDevicePixelRatio(1);
    return scaled;
}

} // namespace

HTMLProjectExporter::HTMLProjectExporter(project::ProjectDocument* document, QObject* parent)
    : ImageProjectExporter(document, parent)
{
    // htmlAccessoryController casts to this class without a check, so a controller of another
    // class must not be set.
    setAccessoryController(std::make_unique<HTMLExportAccessoryController>());
    setShouldUseOrderedPrefix(false);
    setCurrentIndex(0);
    setCurrentState(0);
}

HTMLProjectExporter::~HTMLProjectExporter() = default;

HTMLExportAccessoryController* HTMLProjectExporter::htmlAccessoryController() const
{
    return static_cast<HTMLExportAccessoryController*>(accessoryController());
}

void HTMLProjectExporter::configureProgressController()
{
    controls::ProgressController* progress = progressController();
    if (!progress)
        return;
    progress->setTitle(platform::localizedString("Exporting idea spaces as HTML"));
    // One step per item plus one for the index page: 5 items make 6 steps. The counting in export_
    // has to match, so passes that just change the state add none.
    progress->setStepsToComplete(quint64(exportedAssets().size()) + 1);
    progress->setCancelEnabled(false);
}

// Without a location this stops before the folder paths are set, and exportItemAtCurrentIndex
// skips items while the contents path is empty.
void HTMLProjectExporter::initiateExport()
{
    ImageProjectExporter::initiateExport();
    const QString folder = location();
    if (folder.isEmpty())
        return;
    m_ideaSpacesFolderPath = hvcore::stringByAppendingPathComponent(folder, kHTMLContentsFolderName);
    m_documentsFolderPath = hvcore::stringByAppendingPathComponent(folder, kHTMLDocumentsFolderName);
    // Made even without a template, so the items' files go nowhere else.
    for (const QString& path : {m_ideaSpacesFolderPath, m_documentsFolderPath}) {
        QString error;
        // A folder that cannot be made does not stop the export; it is noted for the report at the
        // end.
        if (!hvcore::createPath(path, &error)) {
            platform::logLine(kLogTag, QStringLiteral("Cannot make %1: %2").arg(path, error));
            noteFailedWriteToPath(path);
        }
    }

    const QString templateFolder = htmlAccessoryController()->templateFile();
    // Cleared first, so the text of an earlier run is not used when no template is chosen now or
    // its index cannot be read. generateFilledTemplate takes the empty string as a missing page.
    m_templateString.clear();
    if (templateFolder.isEmpty())
        return;
    QFile index(hvcore::stringByAppendingPathComponent(templateFolder, kHTMLIndexFileName));
    if (index.open(QIODevice::ReadOnly))
        m_templateString = QString::fromUtf8(index.readAll());
    else
        platform::logLine(kLogTag, QStringLiteral("Cannot read the template %1: %2")
                                       .arg(index.fileName(), index.errorString()));

    const QDir entries(templateFolder);
    // The other entries are copied even when the index could not be read. Without the Hidden flag,
    // entryList would leave out a template's dot files.
    for (const QString& name : entries.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        // The index still holds its raw tags here; the last step writes the filled page under that
        // name.
        if (name == kHTMLIndexFileName || name == kDesktopServicesStore)
            continue;
        copyLocalPathToPath(entries.filePath(name), hvcore::stringByAppendingPathComponent(folder, name));
    }
}

// One step per call. With two items it takes six calls: set-up, item 0, item 1, the pass that
// finds index 2 past the end and moves to state 2, the index page, and the call that ends the
// activity. A sender that is no progress controller gives a null pointer, and the same steps run
// without progress.
void HTMLProjectExporter::export_(QObject* sender)
{
    auto* progress = qobject_cast<controls::ProgressController*>(sender);
    // A run cancelled before state 3 keeps its lower state, so completedSuccessfully returns false
    // for it.
    if ((progress && progress->isCancelled()) || currentState() == 3) {
        showFailedWrites();
        scheduleActivityDidEnd(sender);
        return;
    }
    switch (currentState()) {
    case 0:
        initiateExport();
        setCurrentState(1);
        break;
    case 1:
        if (currentIndex() < exportedAssets().size()) {
            exportItemAtCurrentIndex(progress);
            if (progress)
                progress->incrementStepsCompleted();
            // Advanced here and not in exportItemAtCurrentIndex, whose early returns would
            // otherwise repeat the same item forever.
            setCurrentIndex(currentIndex() + 1);
        } else {
            setCurrentIndex(0);
            setCurrentState(2);
        }
        break;
    default:
        if (progress)
            progress->setMessage(platform::localizedString("Generating completed index file"));
        generateFilledTemplate();
        if (progress)
            progress->incrementStepsCompleted();
        setCurrentState(3);
        break;
    }
    scheduleNextExport(sender);
}

// Checks types, not meaning: the paths must be strings, and the optional keys may be missing but
// not of another type. A list under the image size key, for example, rejects the record. Entries
// inside the area lists are checked later, when the slides are built.
std::optional<QVariantMap> HTMLProjectExporter::validatedRecord(const QVariant& value, bool isIdeaSpace)
{
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap record = value.toMap();
    // A missing key gives an invalid QVariant, whose type is no string, so this demands presence
    // as well.
    auto isString = [&record](const QString& key) { return record.value(key).typeId() == QMetaType::QString; };
    auto isAbsentOr = [&record](const QString& key, QMetaType::Type type) {
        return !record.contains(key) || record.value(key).typeId() == type;
    };
    if (!isString(kHTMLRecordThumbnailFilePathKey))
        return std::nullopt;
    if (isIdeaSpace && !isString(kHTMLRecordImageFilePathKey))
        return std::nullopt;
    if (!isAbsentOr(kHTMLRecordImageSizeKey, QMetaType::QVariantMap)
        || !isAbsentOr(kHTMLRecordImageMapAreasKey, QMetaType::QVariantList)
        || !isAbsentOr(kHTMLRecordSVGAreasKey, QMetaType::QVariantList)
        || !isAbsentOr(kHTMLRecordAllFiguresKey, QMetaType::QVariantList))
        return std::nullopt;
    return record;
}

// Files are named after the target, but the record is stored under the item's own UUID. An alias
// and its target thus share one set of files and still get a slide each.
void HTMLProjectExporter::exportItemAtCurrentIndex(controls::ProgressController* progress)
{
    const std::shared_ptr<tavlocore::TXAsset> item = exportedAssets().at(currentIndex());
    if (!item)
        return;
    const std::shared_ptr<tavlocore::TXAsset> target = item->isTypeOfOrganizerAlias() ? item->aliasTargetAsset() : item;
    if (progress)
        progress->setMessage(item->title());
    // An alias without a target leaves no record, so javascriptSlidesObjectForNode makes no slide
    // for it.
    if (!target || m_ideaSpacesFolderPath.isEmpty())
        return;

    const bool isIdeaSpace = target->isTypeOfOrganizerIdeaSpace();
    QString base = target->assetContainer();
    base.replace(u'\n', u' ');
    // Keeps a folder's files apart from those of an idea space with the same container name: "12"
    // gives "12.plist" for the idea space and "Folder12.plist" for the folder.
    if (!isIdeaSpace)
        base = QStringLiteral("Folder%1").arg(base);
    auto inContents = [this](const QString& name) {
        return hvcore::stringByAppendingPathComponent(m_ideaSpacesFolderPath, name);
    };
    const QString imagePath = inContents(QStringLiteral("%1.%2").arg(base, imageFileExtension()));
    const QString thumbnailPath = inContents(QStringLiteral("%1-Thumb.png").arg(base));
    const QString recordPath = inContents(QStringLiteral("%1.plist").arg(base));

    std::optional<QVariantMap> cached;
    if (QFileInfo(recordPath).isFile())
        cached = validatedRecord(platform::readPropertyListFile(recordPath), isIdeaSpace);

    bool reuse = false;
    if (isIdeaSpace) {
        const QFileInfo image(imagePath);
        const QDateTime changed = changeDateOfIdeaSpace(target);
        // Reuse needs the image, the thumbnail and a valid record, and a known change date no
        // later than the image's. Equal dates count as unchanged; an unknown date makes the item
        // again.
        reuse = image.isFile() && QFileInfo(thumbnailPath).isFile() && cached && changed.isValid()
                && changed <= image.lastModified();
        // A record without this key was made with the setting off, or from a drawing that gave no
        // figures; either way the item is made again.
        if (reuse && shouldExportAllFigures())
            reuse = cached->contains(kHTMLRecordAllFiguresKey);
    } else {
        // Folders have no image, so the thumbnail's date stands for the time of the last export.
        const QFileInfo thumbnail(thumbnailPath);
        reuse = thumbnail.isFile() && cached && target->lastModifiedDate() <= thumbnail.lastModified();
    }
    if (reuse) {
        m_allExportedData.insert(item->uuid(), *cached);
        return;
    }

    // Image and thumbnail are written inside this call and the record after them, so a first
    // export that breaks off in between leaves no record and the item is made again next time.
    const QVariantMap record = newRecordForItem(target, isIdeaSpace, imagePath, thumbnailPath);
    writeDataToFile(platform::dataFromPropertyList(record), recordPath);
    m_allExportedData.insert(item->uuid(), record);
}

// Writes the picture files and collects what the page needs to know about them. Without a project
// the thumbnail is blank and no areas are added.
QVariantMap HTMLProjectExporter::newRecordForItem(const std::shared_ptr<tavlocore::TXAsset>& target, bool isIdeaSpace,
                                                  const QString& imagePath, const QString& thumbnailPath)
{
    QVariantMap record;
    const auto current = project();
    const QImage preview =
        current ? current->previewForOrganizerAssetOfSize(target, QSize(kThumbnailSide, kThumbnailSide)) : QImage();
    writeDataToFile(pngData(thumbnailFromPreview(preview)), thumbnailPath);
    // The bare name is stored; slideObjectForItem puts the contents folder in front of it.
    record.insert(kHTMLRecordThumbnailFilePathKey, fileNameOf(thumbnailPath));
    if (!isIdeaSpace)
        return record;

    // Held open across the image and the areas, so it is read only once.
    tavlocore::TXOrganizerItemManager* manager = current ? current->organizerItemManager() : nullptr;
    const auto drawing = manager ? manager->loadDrawingWithAsset(target) : nullptr;
    QSizeF size;
    if (exportDrawingAssetToFilenameResultingSize(target, imagePath, &size).isEmpty())
        platform::logLine(kLogTag, QStringLiteral("Unable to export %1 (%2) to %3")
                                       .arg(target->title(), target->uuid(), imagePath));
    // Set even after a failed export, because validatedRecord demands it. If the image file is
    // missing, the next run makes the item again anyway.
    record.insert(kHTMLRecordImageFilePathKey, fileNameOf(imagePath));
    record.insert(kHTMLRecordImageSizeKey, QVariantMap{{QStringLiteral("width"), size.width()},
                                                       {QStringLiteral("height"), size.height()}});
    if (drawing) {
        addAreasOfDrawingToRecord(*drawing, record);
        // Balances loadDrawingWithAsset above; a return added between the two would leave the
        // drawing open.
        manager->closeDrawing(drawing);
    }
    return record;
}

// One pass over the flattened figures fills up to three lists. If the drawn area begins at (100,
// 50), the offset is (-100, -50), and a figure at (120, 80) lies at (20, 30) in the image before
// scaling.
void HTMLProjectExporter::addAreasOfDrawingToRecord(const tavlocore::TXBaseDrawing& drawing, QVariantMap& record)
{
    // Where the image begins: its area is the one the image was drawn of.
    const QPointF offset = -snapshotAreaOfDrawing(drawing).topLeft();
    const bool modern = htmlAccessoryController()->useModernHTML();
    const bool allFigures = shouldExportAllFigures();
    QVariantList imageMapAreas;
    QVariantList svgAreas;
    QVariantList figures;
    for (const auto& figure : tavlocore::flattenFigures(drawing.figures())) {
        if (!figure || figure->isRestrictionEnabledIncludeInherited(tavlocore::kTXRestrictionNoExport, true))
            continue;
        // Asked for once and before the lists are filled: this call may copy a linked file into
        // the documents folder, and the figure's metadata names that copy if it exists by then.
        const QString href = exportHrefForFigure(*figure);
        if (!modern) {
            // Both area methods return nothing for a null link, so figures without a link get no
            // area. The list of all figures below takes them regardless.
            if (const auto area = exportAssetsGenerateAreaForFigureWithOffsetHref(*figure, offset, href))
                imageMapAreas.append(*area);
        } else if (const auto area = exportSVGAreaForFigureWithOffsetHref(*figure, offset, href)) {
            svgAreas.append(*area);
        }
        if (allFigures)
            figures.append(exportAllFiguresDictionaryForFigureWithOffsetHref(*figure, offset, href));
    }
    // Empty lists are left out; a missing key reads back as an empty list.
    if (!imageMapAreas.isEmpty())
        record.insert(kHTMLRecordImageMapAreasKey, imageMapAreas);
    if (!svgAreas.isEmpty())
        record.insert(kHTMLRecordSVGAreasKey, svgAreas);
    if (!figures.isEmpty())
        record.insert(kHTMLRecordAllFiguresKey, figures);
}

void HTMLProjectExporter::generateFilledTemplate()
{
    const QString index = hvcore::stringByAppendingPathComponent(location(), kHTMLIndexFileName);
    if (m_templateString.isEmpty()) {
        // No template, or one without a readable index: the page is missing.
        noteFailedWriteToPath(index);
        return;
    }
    QHash<QString, QString> values;
    const QString documentPath = projectDocument() ? projectDocument()->fileURL().toLocalFile() : QString();
    // Drops the last extension, so "Plan.v2.abc" becomes "Plan.v2". Escaped because a file name
    // may hold "&" or "<", which would otherwise be read as markup.
    values.insert(kHTMLProjectTitleTag, QFileInfo(documentPath).completeBaseName().toHtmlEscaped());

    const auto current = project();
    QVariant slides;
    if (tavlocore::TXOrganizerItemManager* manager = current ? current->organizerItemManager() : nullptr) {
        slides = javascriptSlidesObjectForNode(manager->treeFromOrganizerAssets(exportedAssets()));
    }
    // JSONStringForObject accepts a list or a map, so a missing project or a tree without slides
    // becomes an empty array in the page.
    if (slides.typeId() != QMetaType::QVariantList && slides.typeId() != QMetaType::QVariantMap)
        slides = QVariantList();
    const QString json = JSONStringForObject(slides);
    if (!json.isNull())
        values.insert(kHTMLSlidesArrayTag, json);

    const platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    values.insert(kHTMLActiveSlideImageRenderingTag,
                  defaults.stringForKeyWithDefault(kHTMLActiveSlideImageRenderingKey, QStringLiteral("auto")));
    values.insert(kHTMLActiveSlideTag, defaults.stringForKeyWithDefault(kHTMLActiveSlideKey, QString()));

    writeStringToFile(hvcore::stringFromTemplateWithTagValues(m_templateString, values), index);
}

} // namespace output
