/*
 * Works out where figures link to, describes their places in the image, and builds the slide data
 * of the page. While items are exported, a figure's link is found first, copying a linked file if
 * needed, and then goes into area and figure dictionaries that are saved in the item's record. At
 * the end javascriptSlidesObjectForNode walks the organizer tree, rebuilds each slide from its
 * record, and JSONStringForObject turns the result into text. Records may have been read back from
 * disk, so the slide methods check types again. Throughout, a null link string means that there is
 * no link.
 */
#include "output/HTMLProjectExporter.h"

#include "hvcore/FileHelpers.h"
#include "hvcore/PathHelpers.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/meta/TXBaseAction.h"
#include "tavlocore/meta/TXCustomDataKeyManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTag.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>
#include <limits>

namespace output {

namespace {

const QString kLogTag = QStringLiteral("Export");
// Seconds from 1 January 1970 to 1 January 2001, both UTC.
constexpr qint64 kReferenceDateOffset = 978'307'200;

const QString kHref = QStringLiteral("href");
const QString kShape = QStringLiteral("shape");
const QString kCoords = QStringLiteral("coords");
const QString kTags = QStringLiteral("tags");
const QString kTitle = QStringLiteral("title");
const QString kPolygon = QStringLiteral("polygon");
// The order is that of the values array in boundsDictionaryForFigureWithOffset, which pairs the
// two by index.
const QStringList kRectangleKeys = {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("width"),
                                    QStringLiteral("height")};

// Toward zero, within what a 32-bit integer holds.
int truncated(double value)
{
    // NaN and the infinities become 0. These tests and the limits below come before the cast,
    // since casting a double outside the range of int is undefined.
    if (!std::isfinite(value))
        return 0;
    // 12.9 gives 12, -12.9 gives -12, and 1e12 stops at 2147483647.
    const double whole = std::trunc(value);
    if (whole >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (whole <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(whole);
}

// Puts a title on one line. Each breaking character becomes its own space, so a carriage return
// with a line feed leaves two.
QString slideTitle(QString title)
{
    for (const QChar breaking : {QChar(u'\n'), QChar(u'\r'), QChar(0x2028), QChar(0x2029), QChar(0x0085)})
        title.replace(breaking, u' ');
    return title;
}

// Encodes one part of a link, slashes included: "a/b c" becomes "a%2Fb%20c". Whole paths must
// therefore be joined after encoding. The result is plain ASCII, so Latin-1 loses nothing.
QString percentEncodedComponent(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// Leaves the key out instead of storing an empty value, so a reader has to treat a missing key as
// empty.
void insertWhenNotEmpty(QVariantMap& map, const QString& key, const QString& value)
{
    if (!value.isEmpty())
        map.insert(key, value);
}

void insertWhenNotEmpty(QVariantMap& map, const QString& key, const QStringList& value)
{
    if (!value.isEmpty())
        map.insert(key, value);
}

// The project's link as the slides give it: found by the project's
// identifier, not by where the project lies on this disk.
QString linkWithoutProjectPath(const QString& link)
{
    QUrl url(link);
    // Text that is empty or does not parse as a URL is handed back unchanged.
    if (link.isEmpty() || !url.isValid())
        return link;
    url.setPath(QString());
    return url.toString(QUrl::FullyEncoded);
}

// Unset and zero stay distinct: a value of 0 is stored, an unset one adds no key.
void insertWhenSet(QVariantMap& map, const QString& key, const std::optional<int>& value)
{
    if (value)
        map.insert(key, qint64(*value));
}

} // namespace

bool HTMLProjectExporter::shouldExportAllFigures()
{
    return platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kHTMLExportIncludeAllFiguresKey, true);
}

bool HTMLProjectExporter::isPermittedLink(const QUrl& url)
{
    if (!url.isValid() || url.isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme.isEmpty() || scheme == QLatin1String("http") || scheme == QLatin1String("https")
           || scheme == QLatin1String("mailto") || scheme == QLatin1String("ftp");
}

// Leads from the jump target to the organizer item that holds it. The page's script has to provide
// the function called here and find the slide by its "uuid" value. Null without a project, a
// target or an item.
QString HTMLProjectExporter::hrefForJumpUUID(const QString& jumpUUID) const
{
    const auto current = project();
    const auto target = current ? current->jumpTargetForJumpUUID(jumpUUID) : std::nullopt;
    if (!target || target->organizerItemAssetUUID().isEmpty())
        return {};
    return QStringLiteral("javascript:goToSlideWithUUID('%1')").arg(target->organizerItemAssetUUID());
}

// A null result is not final: exportHrefForFigure then goes on to the figure's jump and its asset.
QString HTMLProjectExporter::hrefForAction(const tavlocore::TXBaseAction& action) const
{
    switch (action.type()) {
    case tavlocore::TXBaseAction::kTypeNavigation: {
        // Indexed by the direction's number, so the order is the mapping: 0 is the first slide, 3
        // the next one, 5 forward in the history. A new direction needs an entry here and a higher
        // bound below.
        static const char* const calls[] = {
            "javascript:goToFirstSlide()",    "javascript:goToLastSlide()",  "javascript:goToPreviousSlide()",
            "javascript:goToNextSlide()",     "javascript:history.back()",   "javascript:history.forward()",
        };
        const int direction = action.direction();
        return (direction >= 0 && direction < 6) ? QString::fromLatin1(calls[direction]) : QString();
    }
    case tavlocore::TXBaseAction::kTypeWeb:
        return isPermittedLink(action.webURL()) ? action.webURL().toString(QUrl::FullyEncoded) : QString();
    // Both texts go into one arg call, which fills the markers in a single pass. In a chain of
    // calls, percent signs from the encoded address could be taken for markers. The "@" is left
    // readable, and a subject "Hi & bye" becomes "Hi%20%26%20bye".
    case tavlocore::TXBaseAction::kTypeEmail:
        // Encoded, so an address or subject cannot end the link or add to it.
        return QStringLiteral("mailto:%1?subject=%2")
            .arg(QString::fromLatin1(QUrl::toPercentEncoding(action.emailTo(), "@")),
                 percentEncodedComponent(action.emailSubject()));
    case tavlocore::TXBaseAction::kTypeJump:
        return hrefForJumpUUID(action.jumpTargetUUID());
    default:
        return {};
    }
}

// Tries the action, then the jump, then the asset, and takes the first that gives a link. Not
// const, because the asset step may copy a file into the documents folder.
QString HTMLProjectExporter::exportHrefForFigure(const tavlocore::TXBaseFigure& figure)
{
    if (const auto action = figure.figureAction()) {
        // An action of this type ends the search: the figure gets no link even if it has a jump or
        // an asset with a file.
        if (action->type() == tavlocore::TXBaseAction::kTypeNone)
            return {};
        const QString href = hrefForAction(*action);
        if (!href.isNull())
            return href;
    }
    if (!figure.jumpUUID().isEmpty()) {
        const QString href = hrefForJumpUUID(figure.jumpUUID());
        if (!href.isNull())
            return href;
    }
    const auto* assetFigure = dynamic_cast<const tavlocore::TXAssetFigure*>(&figure);
    const auto asset = assetFigure ? assetFigure->asset() : nullptr;
    return asset ? hrefForAsset(*asset) : QString();
}

// A web address wins over a file, and a refused one ends the search without trying the file.
// Otherwise the file is copied and the link points to the copy, except for aliased files that are
// not to be copied.
QString HTMLProjectExporter::hrefForAsset(const tavlocore::TXAsset& asset)
{
    const QUrl web = asset.URL();
    if (!web.isEmpty())
        return isPermittedLink(web) ? web.toString(QUrl::FullyEncoded) : QString();
    if (!asset.hasFile())
        return {};
    const QString source = asset.fileURL();
    const QFileInfo file(source);
    if (source.isEmpty() || !file.exists())
        return {};
    const platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    // An alias to a folder is not copied even when aliased files are exported. The second setting
    // then decides between a link to the original place and none.
    if (asset.isFileAnAlias() && (!defaults.boolForKeyWithDefault(kHTMLExportAliasedFilesKey, true) || file.isDir())) {
        if (!defaults.boolForKeyWithDefault(kHTMLExportStillLinkToNonExportedAliasesKey, true))
            return {};
        // From the export folder: a page put on the web names no folder of
        // this disk.
        const QString relative = pathRelativeToExport(source);
        // Slashes are kept, so the path still has its folders: "../Docs/a b.pdf" becomes
        // "../Docs/a%20b.pdf".
        return relative.isEmpty() ? QString() : QString::fromLatin1(QUrl::toPercentEncoding(relative, "/"));
    }
    const QString destination = documentsCopyPathForAsset(asset);
    if (destination.isEmpty())
        return {};
    const QString container = asset.assetContainer();
    const QString name = hvcore::lastPathComponent(destination);
    const QFileInfo copied(destination);
    // Copies when there is no copy yet or the source is newer; with equal dates the present copy
    // stays. Several figures with the same asset thus share one copy.
    if (!copied.exists() || file.lastModified() > copied.lastModified()) {
        // The container's folder must exist before the file can be copied into it.
        hvcore::createPathToFile(destination);
        if (!copyLocalPathToPath(source, destination)) {
            platform::logLine(kLogTag, QStringLiteral("Unable to export %1 to %2").arg(source, destination));
            return {};
        }
    }
    // Joined with slashes after encoding each part, as in "Documents/A1/My%20file.pdf". One arg
    // call again, because the encoded parts hold percent signs.
    return QStringLiteral("%1/%2/%3")
        .arg(kHTMLDocumentsFolderName, percentEncodedComponent(container), percentEncodedComponent(name));
}

// Used both to write the copy and to look for it later, so the two agree on the place. The
// container as a folder keeps files of the same name from different containers apart.
QString HTMLProjectExporter::documentsCopyPathForAsset(const tavlocore::TXAsset& asset) const
{
    // The asset's own name: the file inside the package may carry a
    // storage suffix of its own.
    QString name = asset.fileName();
    // A name with a slash, "." or ".." would point to another folder than the container's, so the
    // stored file's own name is used instead.
    if (name.isEmpty() || name.contains(u'/') || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QFileInfo(asset.fileURL()).fileName();
    if (m_documentsFolderPath.isEmpty() || name.isEmpty())
        return {};
    return hvcore::stringByAppendingPathComponent(
        hvcore::stringByAppendingPathComponent(m_documentsFolderPath, asset.assetContainer()), name);
}

// With the export in "/out/site", "/out/files/a.pdf" becomes "../files/a.pdf". The result is a
// plain path; callers that need a link encode it themselves.
QString HTMLProjectExporter::pathRelativeToExport(const QString& path) const
{
    const QString folder = location();
    if (path.isEmpty() || folder.isEmpty())
        return {};
    return QDir(folder).relativeFilePath(path);
}

QString HTMLProjectExporter::exportedPathOfAssetFile(const tavlocore::TXAsset& asset) const
{
    if (!asset.hasFile())
        return {};
    const QString copy = documentsCopyPathForAsset(asset);
    // Finds the copy that hrefForAsset made earlier for this figure or left by a previous export;
    // this method copies nothing itself.
    if (!copy.isEmpty() && QFileInfo::exists(copy))
        return pathRelativeToExport(copy);
    return pathRelativeToExport(asset.fileURL());
}

// Shifts first and scales afterwards, because the offset is in the drawing's units. Bounds of 50 ×
// 20 at (120, 80) with offset (-100, -50) move to (20, 30), and at scale 2 become 100 × 40 at (40,
// 60).
QRectF HTMLProjectExporter::exportBoundsForFigureWithOffset(const tavlocore::TXBaseFigure* figure,
                                                            const QPointF& offset) const
{
    if (!figure)
        return {};
    QRectF bounds = figure->realizedBounds();
    bounds.moveTopLeft(bounds.topLeft() + offset);
    const double scale = currentScaleFactor();
    if (scale != 1)
        bounds = QRectF(bounds.topLeft() * scale, bounds.size() * scale);
    return bounds;
}

// Each number is cut on its own, so the right edge can fall short: x 10.6 and width 5.6 give 10
// and 5, an edge at 15 and not at 16.
QVariantMap HTMLProjectExporter::boundsDictionaryForFigureWithOffset(const tavlocore::TXBaseFigure* figure,
                                                                     const QPointF& offset) const
{
    const QRectF bounds = exportBoundsForFigureWithOffset(figure, offset);
    const double values[] = {bounds.x(), bounds.y(), bounds.width(), bounds.height()};
    QVariantMap dictionary;
    for (int i = 0; i < 4; ++i)
        dictionary.insert(kRectangleKeys.at(i), qint64(truncated(values[i])));
    return dictionary;
}

// Corners run from the top left by way of the top right, after the same shift and scale as
// exportBoundsForFigureWithOffset. The figure in its example gives "40,60 140,60 140,100 40,100".
QString HTMLProjectExporter::coordsForFigureWithOffset(const tavlocore::TXBaseFigure* figure,
                                                       const QPointF& offset) const
{
    QRectF bounds = figure ? figure->realizedBounds() : QRectF();
    bounds.moveTopLeft(bounds.topLeft() + offset);
    const QPointF corners[] = {bounds.topLeft(), bounds.topRight(), bounds.bottomRight(), bounds.bottomLeft()};
    const double scale = currentScaleFactor();
    QStringList pairs;
    for (QPointF corner : corners) {
        if (scale != 1)
            corner *= scale;
        pairs.append(QStringLiteral("%1,%2").arg(truncated(corner.x())).arg(truncated(corner.y())));
    }
    return pairs.join(u' ');
}

std::optional<QVariantMap> HTMLProjectExporter::exportAssetsGenerateAreaForFigureWithOffsetHref(
    const tavlocore::TXBaseFigure& figure, const QPointF& offset, const QString& href) const
{
    // Tests for null, not for empty: an empty but non-null link would still make an area.
    if (href.isNull())
        return std::nullopt;
    return QVariantMap{{kHref, href},
                       {kShape, kPolygon},
                       {kCoords, coordsForFigureWithOffset(&figure, offset)},
                       {kTags, tagNamesArrayForFigure(figure)}};
}

// The counterpart of the image map area, with the place as four numbers instead of corner points.
// Figures with an asset also bring its title.
std::optional<QVariantMap> HTMLProjectExporter::exportSVGAreaForFigureWithOffsetHref(
    const tavlocore::TXBaseFigure& figure, const QPointF& offset, const QString& href) const
{
    if (href.isNull())
        return std::nullopt;
    QVariantMap area = boundsDictionaryForFigureWithOffset(&figure, offset);
    area.insert(kHref, href);
    area.insert(kTags, tagNamesArrayForFigure(figure));
    if (const auto* assetFigure = dynamic_cast<const tavlocore::TXAssetFigure*>(&figure)) {
        if (const auto asset = assetFigure->asset())
            insertWhenNotEmpty(area, kTitle, asset->title());
    }
    return area;
}

// Describes a figure whether it links or not. Place, shape and corners are set for each figure,
// while texts and the link appear only when there are some.
QVariantMap HTMLProjectExporter::exportAllFiguresDictionaryForFigureWithOffsetHref(
    const tavlocore::TXBaseFigure& figure, const QPointF& offset, const QString& href) const
{
    QVariantMap record;
    insertWhenNotEmpty(record, QStringLiteral("id"), figure.apiId());
    insertWhenNotEmpty(record, QStringLiteral("identifier"), figure.apiIdentifier());
    insertWhenNotEmpty(record, QStringLiteral("kind"), figure.apiKind());
    insertWhenNotEmpty(record, kTitle, figure.apiTitle());
    if (!href.isNull())
        record.insert(kHref, href);
    record.insert(QStringLiteral("bounds"), boundsDictionaryForFigureWithOffset(&figure, offset));
    record.insert(kShape, kPolygon);
    record.insert(kCoords, coordsForFigureWithOffset(&figure, offset));
    const QVariantMap meta = metadataDictionaryForFigure(figure);
    if (!meta.isEmpty())
        record.insert(QStringLiteral("meta"), meta);
    return record;
}

// Holds just strings, numbers, booleans, lists and maps, so that the record can be written both as
// a property list and as JSON. File paths are given from the export location.
QVariantMap HTMLProjectExporter::metadataDictionaryForFigure(const tavlocore::TXBaseFigure& figure) const
{
    QVariantMap meta;
    insertWhenNotEmpty(meta, QStringLiteral("tavloLink"), linkWithoutProjectPath(figure.apiLink()));
    insertWhenNotEmpty(meta, QStringLiteral("startDate"), figure.apiStartDate());
    insertWhenNotEmpty(meta, QStringLiteral("dueDate"), figure.apiDueDate());
    insertWhenNotEmpty(meta, QStringLiteral("doneDate"), figure.apiDoneDate());
    insertWhenNotEmpty(meta, QStringLiteral("addedDate"), figure.apiAddedDate());
    insertWhenNotEmpty(meta, QStringLiteral("modifiedDate"), figure.apiModifiedDate());
    insertWhenSet(meta, QStringLiteral("priority"), figure.apiPriority());
    // The text is added only along with a set priority; otherwise the page would show a text
    // without its number.
    if (figure.apiPriority())
        insertWhenNotEmpty(meta, QStringLiteral("priorityText"),
                           tavlocore::TXBaseFigure::priorityStringForPriority(figure.priority()));
    insertWhenSet(meta, QStringLiteral("rating"), figure.apiRating());
    insertWhenSet(meta, QStringLiteral("percentComplete"), figure.apiProgress());
    meta.insert(QStringLiteral("checkmarkVisible"), figure.isCheckmarkVisible());
    // Goes through an unsigned 32-bit number first, so a value of -1 comes out as 4294967295 and
    // not as a negative number.
    meta.insert(QStringLiteral("checkedValue"), qint64(quint32(figure.checkedValue())));
    insertWhenNotEmpty(meta, kTags, tagNamesArrayForFigure(figure));
    insertWhenNotEmpty(meta, QStringLiteral("resources"), resourceNamesArrayForFigure(figure));
    insertWhenNotEmpty(meta, QStringLiteral("references"), figure.apiReferences());
    if (const auto custom = customDataDictionaryForFigure(figure); custom && !custom->isEmpty())
        meta.insert(QStringLiteral("customData"), *custom);
    insertWhenNotEmpty(meta, QStringLiteral("note"), figure.apiNote());
    if (const auto* assetFigure = dynamic_cast<const tavlocore::TXAssetFigure*>(&figure)) {
        insertWhenNotEmpty(meta, QStringLiteral("caption"), assetFigure->captionIncludingStoredCaption());
        const QUrl url(assetFigure->apiUrl());
        // A local file is named from the export location, not by its full path on this disk; other
        // addresses stay as they are.
        insertWhenNotEmpty(meta, QStringLiteral("url"),
                           url.isLocalFile() ? pathRelativeToExport(url.toLocalFile()) : assetFigure->apiUrl());
        if (const auto asset = assetFigure->asset())
            insertWhenNotEmpty(meta, QStringLiteral("assetFile"), exportedPathOfAssetFile(*asset));
        insertWhenNotEmpty(meta, QStringLiteral("assetId"), assetFigure->apiAssetId());
        insertWhenNotEmpty(meta, QStringLiteral("assetFileKind"), assetFigure->apiAssetFileKind());
        insertWhenSet(meta, QStringLiteral("displayPage"), assetFigure->apiDisplayPage());
        insertWhenNotEmpty(meta, QStringLiteral("syncFile"), pathRelativeToExport(assetFigure->apiSyncFile()));
        insertWhenSet(meta, QStringLiteral("syncFileDirection"), assetFigure->apiSyncFileDirection());
    }
    return meta;
}

// Figures without the asset type give an empty list: their areas carry empty tags, and their
// metadata has no such key.
QStringList HTMLProjectExporter::tagNamesArrayForFigure(const tavlocore::TXBaseFigure& figure) const
{
    if (!dynamic_cast<const tavlocore::TXAssetFigure*>(&figure))
        return {};
    return figure.apiTags();
}

QStringList HTMLProjectExporter::resourceNamesArrayForFigure(const tavlocore::TXBaseFigure& figure) const
{
    return figure.apiResources();
}

// Nothing when the figure has no keys, but an empty map when it has some and none could be shown.
// The caller leaves out both.
std::optional<QVariantMap> HTMLProjectExporter::customDataDictionaryForFigure(const tavlocore::TXBaseFigure& figure) const
{
    const QStringList keys = figure.customDataKeyUUIDs();
    if (keys.isEmpty())
        return std::nullopt;
    QVariantMap values;
    const auto current = project();
    const tavlocore::TXCustomDataKeyManager* manager = current ? current->customDataKeyManager() : nullptr;
    if (!manager)
        return values;
    // The map orders its entries by name, so this order matters for keys that share a name: the
    // value of the later one stays.
    for (const QString& uuid : manager->sortCustomDataKeyUUIDs(keys)) {
        const auto key = manager->customDataKeyWithUUID(uuid);
        const QVariant value = figure.valueForCustomDataKeyUUID(uuid);
        if (!key || key->name().isEmpty() || !value.isValid())
            continue;
        const QString formatted = key->formattedStringWithValue(value);
        if (!formatted.isEmpty())
            values.insert(key->name(), formatted);
    }
    return values;
}

QStringList HTMLProjectExporter::tagNamesArrayForIdeaSpaceAsset(const tavlocore::TXAsset& asset) const
{
    const auto current = project();
    if (!current)
        return {};
    QStringList names;
    for (const QString& uuid : asset.tagUUIDs()) {
        const auto tag = current->findTagWithUUID(uuid);
        if (tag && !tag->name().isEmpty())
            names.append(tag->name());
    }
    return names;
}

// Accepts two stored forms. A fresh record holds a string list and one read from disk may hold a
// general list, hence the two types in the first test.
QVariantList HTMLProjectExporter::tagsForAreaDictionary(const QVariantMap& area)
{
    const QVariant tags = area.value(kTags);
    if (tags.typeId() == QMetaType::QVariantList || tags.typeId() == QMetaType::QStringList)
        return tags.toList();
    const QVariant names = area.value(QStringLiteral("tagNames"));
    if (names.typeId() == QMetaType::QString && !names.toString().isEmpty()) {
        // The text is the inside of a JSON array: "a","b" with its quotes is wrapped in brackets
        // and parsed to two names. Text that does not parse gives an empty list.
        const QJsonDocument parsed = QJsonDocument::fromJson(QStringLiteral("[%1]").arg(names.toString()).toUtf8());
        return parsed.isArray() ? parsed.array().toVariantList() : QVariantList();
    }
    return {};
}

// Builds new objects instead of passing on the stored ones, so keys other than the four known
// ones, or values that are no strings, do not reach the page.
QVariantList HTMLProjectExporter::imageMapAreaObjectsForExportData(const QVariantMap& record)
{
    QVariantList objects;
    for (const QVariant& value : record.value(kHTMLRecordImageMapAreasKey).toList()) {
        if (value.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap area = value.toMap();
        QVariantMap object{{kTags, tagsForAreaDictionary(area)}};
        for (const QString& key : {kHref, kShape, kCoords}) {
            if (area.value(key).typeId() == QMetaType::QString)
                object.insert(key, area.value(key));
        }
        objects.append(object);
    }
    return objects;
}

QVariantList HTMLProjectExporter::svgAreaObjectsForExportData(const QVariantMap& record)
{
    QVariantList objects;
    for (const QVariant& value : record.value(kHTMLRecordSVGAreasKey).toList()) {
        if (value.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap area = value.toMap();
        QVariantMap object{{kTags, tagsForAreaDictionary(area)}};
        for (const QString& key : {kHref, kTitle}) {
            if (area.value(key).typeId() == QMetaType::QString)
                object.insert(key, area.value(key));
        }
        for (const QString& key : kRectangleKeys) {
            bool number = false;
            // Strings are excluded because toLongLong would also convert a text such as "12". A
            // side that is no number is left out, and the area itself stays.
            const qint64 integer = area.value(key).toLongLong(&number);
            if (number && area.value(key).typeId() != QMetaType::QString)
                object.insert(key, integer);
        }
        objects.append(object);
    }
    return objects;
}

// Title, UUID and tags come from the item in the tree, pictures and areas from the record. For an
// alias these are its own title and its target's files. The key names are what the page's script
// reads, so renaming one means changing the templates too.
QVariantMap HTMLProjectExporter::slideObjectForItem(const tavlocore::TXAsset& item, const QVariantMap& record) const
{
    QVariantMap slide;
    insertWhenNotEmpty(slide, kTitle, slideTitle(item.title()));
    slide.insert(QStringLiteral("uuid"), item.uuid());
    slide.insert(kTags, tagNamesArrayForIdeaSpaceAsset(item));
    // Seconds since the reference date, used to make links differ between exports so that a
    // browser does not show an old picture from its cache. One minute past the reference date
    // gives 60.
    const qint64 stamp = platform::Clock::current().nowMilliseconds() / 1000 - kReferenceDateOffset;
    auto cacheFreeLink = [stamp](const QString& name) {
        return QStringLiteral("%1/%2?nocache=%3").arg(kHTMLContentsFolderName, percentEncodedComponent(name)).arg(stamp);
    };
    const QVariant image = record.value(kHTMLRecordImageFilePathKey);
    if (image.typeId() == QMetaType::QString) {
        slide.insert(QStringLiteral("image"), cacheFreeLink(image.toString()));
        const QVariantMap size = record.value(kHTMLRecordImageSizeKey).toMap();
        bool width = false;
        bool height = false;
        const double w = size.value(QStringLiteral("width")).toDouble(&width);
        const double h = size.value(QStringLiteral("height")).toDouble(&height);
        // A size is passed on with both sides or not at all.
        if (width && height)
            slide.insert(QStringLiteral("imageSize"),
                         QVariantMap{{QStringLiteral("width"), w}, {QStringLiteral("height"), h}});
    }
    slide.insert(QStringLiteral("thumbnail"), cacheFreeLink(record.value(kHTMLRecordThumbnailFilePathKey).toString()));
    const QVariantList imageMap = imageMapAreaObjectsForExportData(record);
    if (!imageMap.isEmpty())
        slide.insert(QStringLiteral("imagemap"), imageMap);
    const QVariantList overlay = svgAreaObjectsForExportData(record);
    if (!overlay.isEmpty())
        slide.insert(QStringLiteral("svgOverlay"), overlay);
    const QVariantList figures = record.value(kHTMLRecordAllFiguresKey).toList();
    // The setting is asked again because a reused record may still hold figures from an export
    // made when it was on.
    if (shouldExportAllFigures() && !figures.isEmpty())
        slide.insert(kHTMLRecordAllFiguresKey, figures);
    return slide;
}

// A node with a record becomes a slide with its descendants in "childHierarchy". A node without
// one, such as an item that was skipped, is replaced by its children: if X between P and the
// slides A and B has no record, P gets A and B directly.
QVariant HTMLProjectExporter::javascriptSlidesObjectForNode(const tavlocore::TXOrganizerTreeNode& node) const
{
    std::optional<QVariantMap> slide;
    if (const auto& item = node.data) {
        const QVariant record = m_allExportedData.value(item->uuid());
        if (record.typeId() == QMetaType::QVariantMap)
            slide = slideObjectForItem(*item, record.toMap());
    }
    QVariantList children;
    for (const tavlocore::TXOrganizerTreeNode& child : node.children) {
        const QVariant result = javascriptSlidesObjectForNode(child);
        // A list comes from a node without a slide of its own and is merged in, so no nested lists
        // arise. An invalid result adds nothing.
        if (result.typeId() == QMetaType::QVariantList)
            children.append(result.toList());
        else if (result.typeId() == QMetaType::QVariantMap)
            children.append(result);
    }
    if (slide) {
        if (!children.isEmpty())
            slide->insert(QStringLiteral("childHierarchy"), children);
        return *slide;
    }
    // Without children the node vanishes from its parent's list. With children that gave no slides
    // the result is an empty list, which adds nothing there either.
    if (node.children.empty())
        return {};
    return children;
}

// A JSON document has an array or an object at its root, so other types are logged and give null.
// generateFilledTemplate then sets no value for the slides tag.
QString HTMLProjectExporter::JSONStringForObject(const QVariant& object)
{
    QJsonDocument document;
    if (object.typeId() == QMetaType::QVariantList || object.typeId() == QMetaType::QStringList)
        document = QJsonDocument(QJsonArray::fromVariantList(object.toList()));
    else if (object.typeId() == QMetaType::QVariantMap)
        document = QJsonDocument(QJsonObject::fromVariantMap(object.toMap()));
    else {
        platform::logLine(kLogTag, QStringLiteral("Unable to serialize HTML export slide data: %1")
                                       .arg(QString::fromLatin1(object.typeName() ? object.typeName() : "nothing")));
        return {};
    }
    // A slash only ever stands inside a string in JSON; escaped, no text
    // of the slides can close the script element that holds them.
    QString text = QString::fromUtf8(document.toJson(QJsonDocument::Indented));
    // "</script>" becomes "<\/script>", which JSON and JavaScript read back as the same text.
    text.replace(u'/', QStringLiteral("\\/"));
    return text;
}

} // namespace output
