/*
 * Walks a search's grouped results once and writes them into a single attributed string, either as
 * Markdown characters or as styled rich text. The header goes first, and the results follow if
 * there is a query. For a result, the order is title, then its picture (rich text) or copied file
 * (Markdown), then details, references and note. Every step appends to the same report, so the
 * order of calls is the order on the page. Previews are collected beside the text under the
 * attachment name it uses, while asset files are copied to disk during the walk. The tag, resource
 * and Markdown helpers at the end also work without a builder.
 */
#include "shelves/export/SearchResultsReport.h"

#include "hvcore/PathHelpers.h"
#include "hvcore/TextHelpers.h"
#include "platform/FileSystem.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Trash.h"
#include "platform/UserDefaults.h"
#include "shelves/export/SearchResultTexts.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/meta/TXCustomDataKeyManager.h"
#include "tavlocore/meta/TXDateStyles.h"
#include "tavlocore/meta/TXReferenceTypeManager.h"
#include "tavlocore/meta/TXResourceManager.h"
#include "tavlocore/meta/TXVariableReplacement.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/query/TXQuery.h"
#include "tavlocore/tags/TXAssetTag.h"

#include <QBuffer>
#include <QLocale>
#include <QPainter>

#include <algorithm>

namespace shelves {

using namespace tavlocore;

namespace {

const platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

TXTextAttributes fontOfSize(double size, bool bold)
{
    TXTextAttributes attributes;
    attributes.setFontSize(size);
    if (bold)
        attributes.setBold(true);
    return attributes;
}

// Used for the header's date. The moment is converted to local time first, so that both day and
// hour are the reader's; a UTC time late in the evening may show as the next day.
QString longDateShortTime(const QDateTime& date)
{
    const QLocale locale;
    const QDateTime local = date.toLocalTime();
    return formattedDateWithStyle(local.date(), TXDateStyle::Long, locale) + QLatin1Char(' ')
        + formattedTimeWithStyle(local.time(), TXDateStyle::Short, locale);
}

// The same conversion with a short date, for the date lines of a result.
QString shortDateShortTime(const QDateTime& date)
{
    const QLocale locale;
    const QDateTime local = date.toLocalTime();
    return formattedDateWithStyle(local.date(), TXDateStyle::Short, locale) + QLatin1Char(' ')
        + formattedTimeWithStyle(local.time(), TXDateStyle::Short, locale);
}

// One component of a path inside a folder of ours: nothing that climbs out
// or reaches below.
bool isSinglePathComponent(const QString& name)
{
    // A name such as "..a" passes, while "..", "a/b" and an empty name do not. The null character
    // is refused too, because file system calls may end a path there.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

// The asset's tags in its order, then the figure's own that the asset lacks.
QStringList orderedTagUUIDsOfFigure(const TXBaseFigure& figure)
{
    // With asset tags C, A and figure tags A, D, B the result is C, A, B, D. The figure's own are
    // sorted by UUID, which keeps their order the same from one export to the next.
    const auto asset = searchResultAsset(figure);
    QStringList uuids = asset ? asset->tagUUIDs() : QStringList();
    QStringList own;
    for (const QString& uuid : TXAssetFigure::figureTagUUIDsOf(figure)) {
        if (!uuids.contains(uuid))
            own.append(uuid);
    }
    own.sort();
    return uuids + own;
}

// Holds the state of one report while it is written. It keeps a reference to the source, which
// must outlive it.
class Builder {
public:
    // The assets folder is dropped for rich text, so a folder that is not empty implies Markdown
    // in the methods below.
    Builder(const SearchResultsReportSource& source, bool markdown, const QString& assetsFolder)
        : m_source(source)
        , m_markdown(markdown)
        , m_assetsFolder(markdown ? assetsFolder : QString())
    {
    }

    SearchResultsReport build()
    {
        appendHeader();
        if (m_source.query)
            appendResults();
        // The report is moved out, so a builder is good for one build.
        return std::move(m_report);
    }

private:
    void append(const QString& text, const TXTextAttributes& attributes = {})
    {
        // Empty text adds no run, so callers can pass an optional part without testing it first.
        if (!text.isEmpty())
            m_report.text.appendAttributedString(TXAttributedString(text, attributes));
    }
    // Line ends have attributes of their own, so the size and weight of a title do not carry over
    // to the line end after it.
    void appendLineEnd() { append(QStringLiteral("\n"), m_lineEndFont); }

    void appendHeader()
    {
        const TXQuery* query = m_source.query.get();
        const TXProject* project = m_source.project.get();
        // The source can fix the moment, which makes the header repeatable; an invalid one falls
        // back to the clock.
        const QDateTime now = m_source.now.isValid() ? m_source.now : QDateTime::currentDateTime();
        QString projectLink;
        if (project) {
            const QUrl link =
                TXBaseJumpTarget::jumpTargetWithProjectURL(project->locationURL()).encodedAsHyperlinkURL();
            projectLink = m_markdown ? markdownLinkTarget(link) : link.toString();
        }
        // In the Markdown header the name stands between square brackets, so it is escaped there.
        // Without a project the name and link are empty and the header is still written.
        const QString projectName = project ? project->name() : QString();
        // One pass, so that a query or name holding a token shows as typed.
        const QVariantMap tokens{
            {QStringLiteral("SearchQuery"), query ? query->queryText() : QString()},
            {QStringLiteral("SearchGrouping"), query ? query->resultingGroupByTitle() : QString()},
            {QStringLiteral("CurrentDateTime"), longDateShortTime(now)},
            {QStringLiteral("ProjectTitle"), m_markdown ? markdownLinkText(projectName) : projectName},
            {QStringLiteral("ProjectURL"), projectLink},
        };
        // Takes the text by value because the replacement edits it in place. With a grouping
        // titled "Tags", "Grouped by {%SearchGrouping}" becomes "Grouped by Tags".
        const auto filled = [&tokens](QString text) {
            replaceVariablesWithDictionaryWithPrefixSuffixOptions(text, tokens, QStringLiteral("{%"),
                                                                  QStringLiteral("}"), 0);
            return text;
        };
        // The title and both header templates come from user defaults, and the same tokens work in
        // all three.
        const QString title = filled(defaults().stringForKeyWithDefault(
            kSearchResultsExportTitleDefault, QStringLiteral("Search Results Grouped by {%SearchGrouping}")));
        if (m_markdown)
            append(QStringLiteral("# ") + title);
        else
            append(title, fontOfSize(18, true));
        appendLineEnd();
        const QString header = m_markdown
            ? defaults().stringForKeyWithDefault(
                  kSearchResultsExportMarkdownHeaderDefault,
                  QStringLiteral("Project: [{%ProjectTitle}]({%ProjectURL})\nDate: {%CurrentDateTime}\nQuery: "
                                 "{%SearchQuery}"))
            : defaults().stringForKeyWithDefault(
                  kSearchResultsExportTextHeaderDefault,
                  QStringLiteral("Project: {%ProjectTitle}\nDate: {%CurrentDateTime}\nQuery: {%SearchQuery}"));
        // The header may run over several lines; they share one font in rich text.
        append(filled(header), m_markdown ? TXTextAttributes() : fontOfSize(11, false));
        appendLineEnd();
    }

    void appendResults()
    {
        const TXGroupedItems<std::shared_ptr<TXBaseFigure>>& grouped = m_source.query->resultingGroupedItems();
        for (const auto& group : grouped.groups) {
            // A group shows only with results under it, as the outline shows it.
            if (group.items.empty())
                continue;
            // Results that are not grouped come without a heading, straight after the header.
            if (grouped.grouped) {
                // The text before may already have ended its line, in which case this one leaves a
                // blank line above the heading.
                appendLineEnd();
                const QString heading = group.title.toUpper();
                if (m_markdown)
                    append(QStringLiteral("## ") + heading);
                else
                    append(heading, fontOfSize(16, true));
            }
            for (const auto& figure : group.items) {
                // Null entries and figures that are neither asset nor collection figures are
                // passed over, so the report can hold fewer entries than the query has results.
                if (figure && (dynamic_cast<const TXAssetFigure*>(figure.get())
                               || dynamic_cast<const TXCollectionFigure*>(figure.get())))
                    appendResult(*figure);
            }
        }
    }

    void appendResult(const TXBaseFigure& figure)
    {
        const std::shared_ptr<TXAsset> asset = searchResultAsset(figure);
        // Closes the line of a preceding note that has no line end of its own; after text that
        // ended its line it leaves a blank line between results.
        appendLineEnd();

        const QString title = searchResultTitle(figure);
        // Grouped by organizer location, the groups tell the place.
        const QString location =
            m_source.query->resultingGroupBy() == 1 ? QString() : searchResultPlace(figure, m_source.locationTitle);
        const QString displayTitle = searchResultTitleWithPlace(title, location);
        // The format's brackets stay; the parts are escaped.
        const QString markdownTitle = searchResultTitleWithPlace(markdownLinkText(title), markdownLinkText(location));

        const QUrl link = searchResultLinkURL(figure);
        // These attributes serve rich text alone. The hyperlink default therefore has no say in
        // Markdown, where a title with a link is written as a link.
        TXTextAttributes titleAttributes = fontOfSize(12, true);
        if (!link.isEmpty()
            && defaults().boolForKeyWithDefault(kSearchExportRTFIncludesHyperlinkDefault, true))
            titleAttributes.setLink(link.toString());

        if (m_markdown) {
            // Both parts go in with one call of arg, so a title that contains "%2" is not filled
            // with the link. The escaped title is used just where it becomes link text.
            append(link.isEmpty() ? displayTitle
                                  : QStringLiteral("[%1](%2)").arg(markdownTitle, markdownLinkTarget(link)));
            appendLineEnd();
            if (!m_assetsFolder.isEmpty())
                appendAssetFile(figure, asset);
        } else {
            append(displayTitle, titleAttributes);
            appendLineEnd();
            appendPicture(figure, asset);
        }

        // The details need both titles: the plain one for rich text and the escaped one for the
        // Markdown link line.
        appendDetails(figure, asset, displayTitle, markdownTitle);
        appendReferences(figure);

        // Markdown takes the note's characters alone, while rich text keeps its attributes,
        // attachments included.
        const TXAttributedString note = figure.note();
        if (!note.isEmpty()) {
            append(platform::localizedString("Notes:\n"));
            if (m_markdown)
                append(note.string());
            else
                m_report.text.appendAttributedString(note);
        }
    }

    // Adds a small preview on a line of its own, for image figures shown as a preview. Nothing is
    // stored or appended unless the picture could be made and encoded.
    void appendPicture(const TXBaseFigure& figure, const std::shared_ptr<TXAsset>& asset)
    {
        // The preview function is optional, and calling an empty std::function throws, so it is
        // tested here before use.
        const auto* image = figure.kind() == TXFigureKind::Image ? dynamic_cast<const TXAssetFigure*>(&figure) : nullptr;
        if (!image || !asset || !image->isDisplayingAsPreview() || !m_source.previewImage
            || !defaults().boolForKeyWithDefault(kSearchExportIncludeImagesDefault, true))
            return;
        const QSize box(64, 64);
        const QImage preview = m_source.previewImage(asset, box);
        if (preview.isNull())
            return;
        // The preview keeps its proportions, centred in the square.
        QImage square(box, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, so the margins beside the preview must be cleared
        // before painting.
        square.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is saved.
            QPainter painter(&square);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            // The preview is scaled up as well as down. A 200 by 100 picture becomes 64 by 32 and
            // is drawn at x 0, y (64 - 32) / 2 = 16; one of 32 by 16 ends up the same.
            const QSize fitted = preview.size().scaled(box, Qt::KeepAspectRatio);
            painter.drawImage(QRect(QPoint((box.width() - fitted.width()) / 2, (box.height() - fitted.height()) / 2),
                                    fitted),
                              preview);
        }
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        // A failed encoding returns before the picture is stored or named, so the text never
        // points to a missing key.
        if (!square.save(&buffer, "PNG"))
            return;
        // Counting from the pictures already stored gives "Preview 1.png", "Preview 2.png" and so
        // on. Nothing is removed during a build, so a name is not used twice. It is both the map
        // key and the attachment name, and the two must stay equal.
        const QString name = QStringLiteral("Preview %1.png").arg(m_report.pictures.size() + 1);
        m_report.pictures.insert(name, data);
        TXTextAttributes attachment;
        attachment.setAttachment(name);
        attachment.setBaselineOffset(-5);
        // The attachment hangs on one placeholder character, which carries the name as an
        // attribute.
        append(QString(QChar(TXAttributedString::kAttachmentCharacter)), attachment);
        appendLineEnd();
    }

    // Copies the result's file to assets folder/container/file name and links to it by a path
    // relative to the assets folder's parent. Figures that are links, and assets without a file,
    // add nothing.
    void appendAssetFile(const TXBaseFigure& figure, const std::shared_ptr<TXAsset>& asset)
    {
        const auto* assetFigure = dynamic_cast<const TXAssetFigure*>(&figure);
        if (!asset || !assetFigure || assetFigure->isURLFigure() || !asset->hasFile() || asset->fileName().isEmpty()
            || asset->fileURL().isEmpty())
            return;
        const QString container = asset->assetContainer();
        const QString fileName = asset->fileName();
        // Names from the project never reach outside the assets folder.
        if (!isSinglePathComponent(container) || !isSinglePathComponent(fileName))
            return;
        // For an assets folder "/out/My Files", container "X1" and file "a.png" this gives "My
        // Files/X1/a.png", which resolves from a document saved beside the assets folder.
        const QString relativePath = QStringLiteral("%1/%2/%3").arg(hvcore::lastPathComponent(m_assetsFolder),
                                                                    container, fileName);
        const QString folder = hvcore::stringByAppendingPathComponent(m_assetsFolder, container);
        const QString destination = hvcore::stringByAppendingPathComponent(folder, fileName);
        platform::FileSystem::createDirectory(folder);
        // What already stands at the destination is trashed before the copy takes its place, so an
        // earlier export can still be recovered from there.
        if (platform::FileSystem::existsNoFollow(destination))
            platform::trashItem(destination);
        QString error;
        // A failed copy does not stop the report. The path is logged and listed for the caller,
        // and the link is written all the same.
        if (!platform::FileSystem::copyItem(asset->fileURL(), destination, &error)) {
            platform::logLine(QStringLiteral("Search"),
                              QStringLiteral("Unable to export markdown file %1, error %2").arg(relativePath, error));
            m_report.failedAssetFiles.append(relativePath);
        }
        // The slashes are kept as separators and the rest is encoded, so spaces and parentheses
        // cannot end the link target: "My Files/X1/a (1).png" becomes
        // "My%20Files/X1/a%20%281%29.png".
        const QString target = QString::fromLatin1(QUrl::toPercentEncoding(relativePath, "/"));
        // The leading "!" makes Markdown show an image in place; other files get a plain link.
        const QString format = figure.kind() == TXFigureKind::Image ? QStringLiteral("![%1](%2)\n")
                                                                    : QStringLiteral("[%1](%2)\n");
        append(format.arg(markdownLinkText(fileName), target));
    }

    // Gathers the lines in one string and appends it once, in one font. Each line brings its own
    // line end, and a value that is not set leaves no line.
    void appendDetails(const TXBaseFigure& figure, const std::shared_ptr<TXAsset>& asset, const QString& displayTitle,
                       const QString& markdownTitle)
    {
        QString details;
        // The format is the key for the localized text, so a changed literal also needs its
        // translations changed.
        const auto add = [&details](const char* format, const QString& value) {
            details += platform::localizedString(format).arg(value);
        };

        // A web action on the figure wins over the asset's address, which is used just when the
        // action gives none.
        QUrl url;
        const std::optional<TXBaseAction> action = figure.figureAction();
        if (action && action->type() == TXBaseAction::kTypeWeb)
            url = action->webURL();
        if (url.isEmpty() && asset)
            url = asset->URL();
        if (!url.isEmpty()) {
            if (m_markdown)
                details += platform::localizedString("Link: [%1](%2)\n").arg(markdownTitle, markdownLinkTarget(url));
            else
                add("Link: %1\n", url.toString());
        }

        // A figure without a visible checkmark shows its progress only if the default asks for it.
        // In "%1% completed" just "%1" is a placeholder, so 40 gives "40% completed".
        if (figure.isCheckmarkVisible()
            || defaults().boolForKeyWithDefault(kSearchExportAlwaysIncludePercentCompleteDefault, false))
            add(m_markdown ? "Progress: %1%\n" : "%1% completed\n", QString::number(figure.percentComplete()));
        // The order here is the order in the report. The added date belongs to the asset, so a
        // figure without one passes an invalid date, which the loop skips.
        const std::pair<const char*, QDateTime> dates[] = {{"Start: %1\n", figure.startDate()},
                                                           {"Due: %1\n", figure.dueDate()},
                                                           {"Done: %1\n", figure.doneDate()},
                                                           {"Added: %1\n", asset ? asset->addedDate() : QDateTime()}};
        for (const auto& [format, date] : dates) {
            if (date.isValid())
                add(format, shortDateShortTime(date));
        }
        // Zero stands for no duration, as it does for priority and rating below.
        if (figure.taskDuration() != 0) {
            details += platform::localizedString("Duration: %1 %2\n")
                           .arg(QString::number(figure.taskDuration()),
                                TXBaseFigure::durationUnitStringForDurationUnit(figure.taskDurationUnits()));
        }
        if (figure.priority() != 0)
            add("Priority: %1\n", TXBaseFigure::priorityStringForPriority(figure.priority()));
        if (figure.rating() != 0)
            add("Rating: %1\n", hvcore::stringForRatingWithHollowStars(figure.rating(), true));
        if (!orderedTagUUIDsOfFigure(figure).isEmpty())
            add("Tags: %1\n", searchResultsTagNamesForFigure(figure, m_markdown).join(QLatin1Char(',')));
        if (!figure.resourceUUIDs().isEmpty())
            add("Resources: %1\n", searchResultsResourceNamesForFigure(figure, m_markdown).join(QLatin1Char(',')));

        const TXCustomDataKeyManager* keys = m_source.project ? m_source.project->customDataKeyManager() : nullptr;
        if (keys && !figure.customDataKeyUUIDs().isEmpty()) {
            // The manager's sorted keys set the order, so results list their custom data alike.
            // Keys without a value on this figure, without a name or with empty formatted text are
            // left out.
            for (const QString& uuid : keys->sortedCustomDataKeyUUIDs()) {
                const QVariant value = figure.valueForCustomDataKeyUUID(uuid);
                if (!value.isValid())
                    continue;
                const std::optional<TXCustomDataKey> key = keys->customDataKeyWithUUID(uuid);
                if (!key || key->name().isEmpty())
                    continue;
                const QString text = key->formattedStringWithValue(value);
                if (!text.isEmpty())
                    details += QStringLiteral("%1: %2\n").arg(key->name(), text);
            }
        }
        append(details, m_markdown ? TXTextAttributes() : fontOfSize(12, false));
    }

    // Resolves the references first and writes them after sorting, since the order depends on the
    // names of types and targets, which the reference holds only as identifiers.
    void appendReferences(const TXBaseFigure& figure)
    {
        const QList<TXReference> references = figure.references();
        if (references.isEmpty())
            return;
        TXProject* project = m_source.project.get();
        struct Entry {
            QString typeName;
            QString title;
            QUrl link;
        };
        std::vector<Entry> entries;
        if (project) {
            for (const TXReference& reference : references) {
                // The lookup also covers repositories. A reference whose type or target cannot be
                // found is dropped.
                const auto type = project->referenceTypeManager()
                    ? project->referenceTypeManager()->referenceTypeWithUUIDIncludeRepositories(
                          reference.referenceTypeUUID, true)
                    : std::nullopt;
                const auto target = project->jumpTargetForJumpUUID(reference.jumpUUID);
                if (!type || !target)
                    continue;
                entries.push_back({type->name(), project->appropriateTitleForJumpTarget(*target),
                                   target->encodedAsHyperlinkURL()});
            }
        }
        // Sorts by type name, then by title, both without regard to case. Entries equal in both
        // keep the figure's order, because the sort is stable.
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            const int byType = a.typeName.compare(b.typeName, Qt::CaseInsensitive);
            return byType != 0 ? byType < 0 : a.title.compare(b.title, Qt::CaseInsensitive) < 0;
        });
        // The heading is written with the first entry, so it appears only if at least one
        // reference was resolved. Line ends go between entries, and the call after the loop closes
        // the last.
        for (size_t i = 0; i < entries.size(); ++i) {
            const Entry& entry = entries[i];
            if (i == 0)
                append(platform::localizedString("References:\n"));
            else
                appendLineEnd();
            if (m_markdown) {
                append(QStringLiteral("- %1: ").arg(entry.typeName));
                append(entry.link.isEmpty()
                           ? entry.title
                           : QStringLiteral("[%1](%2)").arg(markdownLinkText(entry.title), markdownLinkTarget(entry.link)));
            } else {
                append(QStringLiteral("\t%1: ").arg(entry.typeName));
                TXTextAttributes attributes = fontOfSize(12, true);
                // The link on a reference does not depend on the hyperlink default that governs
                // result titles.
                if (!entry.link.isEmpty())
                    attributes.setLink(entry.link.toString());
                append(entry.title, attributes);
            }
        }
        appendLineEnd();
    }

    // Not a copy: the caller's source is read throughout the build.
    const SearchResultsReportSource& m_source;
    const bool m_markdown;
    const QString m_assetsFolder;
    // A line end the builder adds on its own: the default size.
    const TXTextAttributes m_lineEndFont;
    SearchResultsReport m_report;
};

} // namespace

SearchResultsReport searchResultsReport(const SearchResultsReportSource& source, bool asMarkdown,
                                        const QString& assetsFolder)
{
    // The builder is a temporary that lives until the end of this statement, well within the
    // lifetime of the source.
    return Builder(source, asMarkdown, assetsFolder).build();
}

QStringList searchResultsTagNamesForFigure(const TXBaseFigure& figure, bool asMarkdown)
{
    QStringList names;
    // The project is found through the figure, so this works without a report source.
    const auto project = searchResultProject(figure);
    if (!project)
        return names;
    for (const QString& uuid : orderedTagUUIDsOfFigure(figure)) {
        // A UUID the project has no tag for is skipped, so there may be fewer names than UUIDs.
        const auto tag = project->findTagWithUUID(uuid);
        if (!tag)
            continue;
        if (asMarkdown)
            names.append(QStringLiteral("#%1").arg(tag->metaString()));
        else if (!tag->emoji().isEmpty())
            names.append(QStringLiteral("%1 (%2)").arg(tag->metaString(), tag->emoji()));
        else
            names.append(tag->name());
    }
    return names;
}

QStringList searchResultsResourceNamesForFigure(const TXBaseFigure& figure, bool asMarkdown)
{
    QStringList names;
    const auto project = searchResultProject(figure);
    const TXResourceManager* resources = project ? project->resourceManager() : nullptr;
    if (!resources)
        return names;
    for (const QString& uuid : figure.resourceUUIDs()) {
        const auto resource = resources->resourceWithUUID(uuid);
        // A resource that is unknown or has a blank name is skipped, which avoids a bare "@" in
        // Markdown.
        if (!resource || !hvcore::containsText(resource->name()))
            continue;
        // Spaces are removed so that the mention stays one word: "Meeting Room" becomes
        // "@MeetingRoom".
        names.append(asMarkdown ? QStringLiteral("@%1").arg(resource->name()).remove(QLatin1Char(' '))
                                : resource->name());
    }
    return names;
}

QString markdownLinkText(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        // An unescaped bracket could end the link text early, and a backslash would escape what
        // follows it. "a[1]" becomes "a\[1\]".
        if (c == QLatin1Char('[') || c == QLatin1Char(']') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

QString markdownLinkTarget(const QUrl& url)
{
    // Fully encoded leaves the sub-delimiters; parentheses would end the target.
    QString target = QString::fromLatin1(url.toEncoded());
    // A path ending in "a_(b)" comes out as "a_%28b%29", which still names the same place.
    target.replace(QLatin1Char('('), QLatin1String("%28")).replace(QLatin1Char(')'), QLatin1String("%29"));
    return target;
}

} // namespace shelves
