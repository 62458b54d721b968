/*
 * Turns the state of a figure into plain strings, optional integers and string lists. A value that
 * isn't set comes out as an empty string, an empty list or nullopt. Tags, resources and references
 * are looked up in the project, which is reached through the figure's drawing, so a figure without
 * either yields empty lists; its link is still built, from the figure alone. The asset getters
 * take what they report from the shown asset or from the figure's own sync and page fields.
 */
#include "tavlocore/figures/TXAssetFigure.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/meta/TXResourceManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTag.h"

#include <QFileInfo>

#include <algorithm>

namespace tavlocore {

namespace {

// The day is taken after converting to local time, so 23:30 UTC on 1 March reads as 2 March for a
// user at UTC+2.
QString dayOf(const QDateTime& date)
{
    return date.isValid() ? date.toLocalTime().date().toString(Qt::ISODate) : QString();
}

// Zero counts as not set, so a progress of 0 percent is reported as absent while 1 comes out as 1.
std::optional<int> whenSet(int value)
{
    return value > 0 ? std::optional<int>(value) : std::nullopt;
}

std::shared_ptr<TXProject> projectOf(const TXBaseFigure& figure)
{
    const auto drawing = figure.drawing();
    return drawing ? drawing->project() : nullptr;
}

} // namespace

QString TXBaseFigure::apiId() const
{
    return m_uuid;
}

QString TXBaseFigure::apiIdentifier() const
{
    const auto owner = drawing();
    // Without this check a missing drawing UUID would produce half an identifier, a slash followed
    // by the figure's UUID.
    if (!owner || owner->assetUUID().isEmpty())
        return {};
    return owner->assetUUID() + u'/' + m_uuid;
}

QString TXBaseFigure::apiKind() const
{
    switch (kind()) {
    case TXFigureKind::Shape:
        return QStringLiteral("shape");
    case TXFigureKind::Text:
        return QStringLiteral("text");
    case TXFigureKind::Image:
        return QStringLiteral("image");
    case TXFigureKind::Line:
        return QStringLiteral("line");
    case TXFigureKind::Group:
        return QStringLiteral("group");
    case TXFigureKind::Collection:
        return QStringLiteral("collection");
    case TXFigureKind::JumpAnchor:
        return QStringLiteral("anchor");
    case TXFigureKind::Asset:
        // The kind alone doesn't prove the class; if the cast fails, the result is the empty
        // string at the end.
        if (const auto* figure = dynamic_cast<const TXAssetFigure*>(this)) {
            QString type = figure->assetType();
            // Six is the length of "Figure": "FigurePDF" becomes "pdf", and a bare "Figure" leaves
            // nothing and becomes "file".
            if (type.startsWith(QLatin1String("Figure")))
                type = type.mid(6);
            return type.isEmpty() ? QStringLiteral("file") : type.toLower();
        }
        break;
    case TXFigureKind::Unknown:
        break;
    }
    return {};
}

QString TXBaseFigure::apiTitle() const
{
    if (const auto* figure = dynamic_cast<const TXAssetFigure*>(this))
        return figure->searchableTitle().simplified();
    return activeProcessedPlainText().simplified();
}

QString TXBaseFigure::apiLink() const
{
    TXBaseJumpTarget target = TXBaseJumpTarget::jumpTargetWithFigure(*this);
    if (const auto project = projectOf(*this)) {
        // The target starts again from the project and takes over just these two UUIDs; anything
        // else the figure's own target held is dropped by the assignment.
        TXBaseJumpTarget absolute = TXBaseJumpTarget::jumpTargetWithProject(*project);
        absolute.setOrganizerItemAssetUUID(target.organizerItemAssetUUID());
        absolute.setFigureUUID(target.figureUUID());
        target = absolute;
    }
    return target.encodedAsHyperlinkURL().toString(QUrl::FullyEncoded);
}

QString TXBaseFigure::apiStartDate() const
{
    // The flag decides, not the stored date: a valid date with the flag off still gives an empty
    // string.
    return useStartDate() ? dayOf(startDate()) : QString();
}

QString TXBaseFigure::apiDueDate() const
{
    return useDueDate() ? dayOf(dueDate()) : QString();
}

QString TXBaseFigure::apiDoneDate() const
{
    return useDoneDate() ? dayOf(doneDate()) : QString();
}

std::optional<int> TXBaseFigure::apiPriority() const
{
    return whenSet(priority());
}

std::optional<int> TXBaseFigure::apiRating() const
{
    return whenSet(rating());
}

std::optional<int> TXBaseFigure::apiProgress() const
{
    return whenSet(percentComplete());
}

QStringList TXBaseFigure::apiTags() const
{
    const auto project = projectOf(*this);
    if (!project)
        return {};
    QStringList names;
    for (const QString& uuid : TXAssetFigure::figureTagUUIDsOf(*this)) {
        // A UUID the project can't resolve is skipped, and two tags with the same name are both
        // listed.
        const auto tag = project->findTagWithUUID(uuid);
        if (tag && !tag->name().isEmpty())
            names.append(tag->name());
    }
    // A set has no order of its own.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

QStringList TXBaseFigure::apiResources() const
{
    const auto project = projectOf(*this);
    if (!project || !project->resourceManager())
        return {};
    return project->resourceManager()->resourceNamesForUUIDsPrefixedWithMetaSymbolSpacesRemovedLowercased(
        resourceUUIDs(), false, false, false);
}

QStringList TXBaseFigure::apiReferences() const
{
    const auto project = projectOf(*this);
    if (!project)
        return {};
    QStringList links;
    for (const TXReference& reference : references()) {
        const auto target = project->jumpTargetForJumpUUID(reference.jumpUUID);
        // An unresolved reference leaves no gap, so positions in this list need not match those in
        // references().
        const QUrl link = target ? target->encodedAsHyperlinkURL() : QUrl();
        if (!link.isEmpty())
            links.append(link.toString(QUrl::FullyEncoded));
    }
    return links;
}

QString TXAssetFigure::apiUrl() const
{
    const auto shown = asset();
    return shown ? shown->URL().toString(QUrl::FullyEncoded) : QString();
}

QString TXAssetFigure::apiAssetFile() const
{
    const auto shown = asset();
    return (shown && shown->hasFile()) ? shown->fileURL() : QString();
}

QString TXAssetFigure::apiAssetFileKind() const
{
    const auto shown = asset();
    // Only the part after the last dot counts: "Plan.tar.GZ" gives "gz", and a name without a dot
    // gives an empty string.
    return (shown && shown->hasFile()) ? QFileInfo(shown->fileName()).suffix().toLower() : QString();
}

std::optional<int> TXAssetFigure::apiDisplayPage() const
{
    return isPDFDocument() ? std::optional<int>(m_rareAssetFields->displayPage) : std::nullopt;
}

QString TXAssetFigure::apiSyncFile() const
{
    // Empty for a URL that isn't a local file, though apiSyncFileDirection still reports a
    // direction then, because it tests the URL itself.
    return syncFile().toLocalFile();
}

std::optional<int> TXAssetFigure::apiSyncFileDirection() const
{
    return syncFile().isEmpty() ? std::nullopt : std::optional<int>(effectiveSyncFileDirection());
}

QString TXAssetFigure::captionIncludingStoredCaption() const
{
    if (kind() == TXFigureKind::Text)
        return {};
    return m_text.string();
}

} // namespace tavlocore
