/*
 * Turns the tasks of the status shelf into text that can leave the app: a rich-text outline with
 * its RTF form, Markdown with a list of asset files to copy, and CSV. Proxy figures are first
 * flattened into plain rows, then a single builder walks the grouped rows for both outline forms,
 * while the CSV takes a flat list of rows. The title, location and meta-data lines come from free
 * functions that the builder calls for each task. Settings, the moment shown in the header and the
 * open project's idea spaces travel in a context value, so that nothing but the step that fills it
 * from the defaults reads the settings.
 */
#include "shelves/status/StatusTaskTexts.h"

#include "controls/text/rtf/RichTextFileCodec.h"
#include "controls/text/rtf/RtfWriter.h"
#include "hvcore/PathHelpers.h"
#include "hvcore/TextHelpers.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "shelves/export/CSVWriter.h"
#include "shelves/export/SearchResultTexts.h"
#include "shelves/export/SearchResultsReport.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/meta/TXDateStyles.h"
#include "tavlocore/tasks/TXProxyFigure.h"
#include "tavlocore/text/TXTextAttributes.h"

#include <QColor>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace shelves {

using namespace tavlocore;

namespace {

// Flags that are false leave their attribute unset instead of writing an explicit "off" value into
// the run.
TXTextAttributes fontOfSize(double size, bool bold = false, bool italic = false, bool grey = false)
{
    TXTextAttributes attributes;
    attributes.setFontSize(size);
    if (bold)
        attributes.setBold(true);
    if (italic)
        attributes.setItalic(true);
    if (grey)
        attributes.setForegroundColor(QColor(85, 85, 85));
    return attributes;
}

// Date and time are both cut from one value already converted to local time. Formatting the date
// before the conversion could name the wrong day: 23:30 UTC is already the next day two hours
// further east.
QString longDateShortTime(const QDateTime& date)
{
    const QLocale locale;
    const QDateTime local = date.toLocalTime();
    return formattedDateWithStyle(local.date(), TXDateStyle::Long, locale) + QLatin1Char(' ')
        + formattedTimeWithStyle(local.time(), TXDateStyle::Short, locale);
}

QString shortDate(const QDateTime& date)
{
    return formattedDateWithStyle(date.toLocalTime().date(), TXDateStyle::Short, QLocale());
}

// The pattern is fixed and does not follow the locale, so that a program reading the CSV meets one
// form everywhere. An invalid date gives an empty field, which keeps the later columns in place.
QString csvDate(const QDateTime& date)
{
    return date.isValid() ? date.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

// Accepts a name only if joining it to a folder stays directly inside that folder: "." and ".."
// would step elsewhere, and a slash or a null character would split or end the path.
bool isSinglePathComponent(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

// A run of breaks becomes a single space, so "A\r\nB" gives "A B" and not two blanks. The set
// includes the Unicode line and paragraph separators.
QString withoutLineBreaks(QString text)
{
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]+"));
    return text.replace(lineBreaks, QStringLiteral(" "));
}

// Whether the task's idea space belongs to the open project.
const StatusTaskIdeaSpace* openProjectIdeaSpace(const StatusTaskRow& task, const StatusTaskTextContext& context)
{
    // The idea space's UUID alone decides; the project path is not compared. The pointer leads
    // into the context's hash, so it is good only while the context lives and its hash stays
    // unchanged.
    const auto found = context.ideaSpaces.constFind(task.drawingUUID);
    return found == context.ideaSpaces.constEnd() ? nullptr : &found.value();
}

// Both forms walk the tree the same way; only what a line looks like differs.
class StatusTaskOutlineBuilder {
public:
    // The context is kept by reference and must outlive the builder. An empty assets folder name
    // turns the asset lines off.
    StatusTaskOutlineBuilder(const StatusTaskTextContext& context, bool asMarkdown, const QString& assetsFolderName)
        : m_context(context)
        , m_markdown(asMarkdown)
        , m_assetsFolderName(assetsFolderName)
    {
    }

    // Appends to what is already there, so a builder serves one output. The result is then read
    // straight from m_text and m_assetCopies.
    void build(const StatusTaskTree& tree, const QString& categoryTitle, const QString& groupByTitle)
    {
        // Markdown carries its form in the characters themselves and is appended without
        // attributes; the rich form writes the same two pieces with fonts instead.
        if (m_markdown) {
            append(QStringLiteral("# ") + categoryTitle + QLatin1Char('\n'));
            append(statusTaskHeaderText(m_context, groupByTitle) + QLatin1Char('\n'));
        } else {
            append(categoryTitle, fontOfSize(18, true));
            appendLineEnd();
            append(statusTaskHeaderText(m_context, groupByTitle), fontOfSize(11));
            appendLineEnd();
        }
        for (const StatusTaskTree::Group& group : tree.groups) {
            if (tree.grouped)
                appendLabel(group.title);
            for (const StatusTaskRow& task : group.items)
                appendTask(task);
        }
    }

    TXAttributedString m_text;
    QList<StatusTaskAssetCopy> m_assetCopies;

private:
    void append(const QString& text, const TXTextAttributes& attributes = {})
    {
        // Empty pieces add no run, so a caller can pass a text without checking it first.
        if (!text.isEmpty())
            m_text.appendAttributedString(TXAttributedString(text, attributes));
    }
    void appendLineEnd() { append(QStringLiteral("\n")); }

    // The label does not end its own line in either form. The line end that starts the next task,
    // or the next label after an empty group, does that; adding one here would put a blank line
    // under each label.
    void appendLabel(const QString& label)
    {
        if (m_markdown) {
            append(QStringLiteral("\n## ") + label.toUpper());
        } else {
            appendLineEnd();
            append(label.toUpper(), fontOfSize(16, true));
        }
    }

    void appendTask(const StatusTaskRow& task)
    {
        const QString titleLine = statusTaskTitleLine(task);
        const QString secondary = statusTaskSecondaryText(task, m_context, m_markdown);
        const QString tertiary = statusTaskTertiaryText(task, m_context, m_markdown, false);
        // Closes the line of a label above. After another task, whose last line is already ended,
        // the same character makes the blank line between the two tasks.
        appendLineEnd();
        if (m_markdown) {
            // A task without a link is named, not linked to nothing.
            if (task.hyperlink.isEmpty())
                append(markdownLinkText(titleLine) + QLatin1Char('\n'));
            else
                append(QStringLiteral("[%1](%2)\n").arg(markdownLinkText(titleLine), markdownLinkTarget(task.hyperlink)));
            if (!m_assetsFolderName.isEmpty())
                appendAssetLine(task);
            if (!task.linkURL.isEmpty()) {
                append(platform::localizedString("Link: [%1](%2)\n")
                           .arg(markdownLinkText(task.title), markdownLinkTarget(task.linkURL)));
            }
            append(QStringLiteral("*%1*\n").arg(secondary));
            append(tertiary + QLatin1Char('\n'));
        } else {
            // The link is an attribute of the title run alone, so the lines below the title stay
            // plain text. The setting and a non-empty link are both needed for it.
            TXTextAttributes titleAttributes = fontOfSize(12, true);
            if (m_context.rtfIncludesHyperlink && !task.hyperlink.isEmpty())
                titleAttributes.setLink(hyperlinkText(task.hyperlink));
            append(titleLine, titleAttributes);
            appendLineEnd();
            if (!task.linkURL.isEmpty())
                append(platform::localizedString("Link: %1\n").arg(task.linkURL.toString()));
            append(secondary, fontOfSize(10, false, true, true));
            appendLineEnd();
            append(tertiary, fontOfSize(10, false, false, true));
            appendLineEnd();
        }
    }

    void appendAssetLine(const StatusTaskRow& task)
    {
        // Without an asset there is nothing to copy, and a web address asset is not a local file,
        // so neither gets a line.
        if (task.assetURL.isEmpty() || task.assetType == kTXAssetTypeFigureWebURL)
            return;
        // The UUID in the subfolder keeps apart assets whose tasks share a title and whose files
        // share a name; the title part is there for the reader.
        const QString subfolder =
            QStringLiteral("%1-%2").arg(hvcore::fileSafeTruncatedToMaxLength(task.title, 20, QStringLiteral("Untitled")),
                                        task.assetUUID);
        const QString fileName = task.assetURL.fileName();
        // Names from the project never reach outside the assets folder.
        if (!isSinglePathComponent(subfolder) || !isSinglePathComponent(fileName)
            || !isSinglePathComponent(m_assetsFolderName))
            return;
        const QString relativePath = QStringLiteral("%1/%2/%3").arg(m_assetsFolderName, subfolder, fileName);
        // The copy path leaves out the assets folder that the link includes. For folder "Notes",
        // subfolder "Plan-U1" and file "a.png" the link goes to "Notes/Plan-U1/a.png" and the copy
        // to "Plan-U1/a.png". Both must be built from the same two parts, or the link would miss
        // the copied file.
        m_assetCopies.append({task.assetURL, subfolder + QLatin1Char('/') + fileName});
        // The slash is exempt from encoding so that the separators survive, while a blank in a
        // name becomes "%20".
        const QString target = QString::fromLatin1(QUrl::toPercentEncoding(relativePath, "/"));
        const QString format =
            task.assetType == kTXAssetTypeFigureImage ? QStringLiteral("![%1](%2)\n") : QStringLiteral("[%1](%2)\n");
        // Both values go in through one call. With two chained calls, an escape such as "%20" in a
        // value already inserted could be taken for a place marker and be replaced.
        append(format.arg(markdownLinkText(fileName), target));
    }

    const StatusTaskTextContext& m_context;
    const bool m_markdown;
    const QString m_assetsFolderName;
};

} // namespace

StatusTaskRow statusTaskRowFromProxyFigure(const TXProxyFigure& figure)
{
    StatusTaskRow row;
    row.title = figure.title();
    row.projectPath = figure.projectPath();
    row.drawingUUID = figure.drawingUUID();
    row.figureUUID = figure.figureUUID();
    row.sectionName = figure.sectionName();
    row.ideaSpaceName = figure.ideaSpaceName();
    row.startDate = figure.startDate();
    row.dueDate = figure.dueDate();
    row.doneDate = figure.doneDate();
    row.duration = figure.duration();
    row.durationUnits = figure.durationUnits();
    row.checkmarkVisible = figure.isCheckmarkVisible();
    row.percentComplete = figure.percentComplete();
    row.priority = figure.priority();
    row.rating = figure.rating();
    row.tagNames = figure.tagNames();
    row.tagEmojis = figure.tagEmojis();
    row.resourceNames = figure.resourceNames();
    // A proxy without a figure UUID has no figure that a link could open, so its link stays empty
    // and the outlines print the bare title.
    if (!figure.figureUUID().isEmpty())
        row.hyperlink = figure.linkURL();
    row.assetURL = figure.assetURL();
    row.assetType = figure.assetType();
    row.assetUUID = figure.assetUUID();
    return row;
}

std::vector<StatusTaskRow> statusTaskRowsFromProxyFigures(const std::vector<TXProxyFigure>& figures)
{
    std::vector<StatusTaskRow> rows;
    rows.reserve(figures.size());
    for (const TXProxyFigure& figure : figures)
        rows.push_back(statusTaskRowFromProxyFigure(figure));
    return rows;
}

StatusTaskTree statusTaskTreeFromGroupedProxyFigures(const TXGroupedItems<TXProxyFigure>& tree)
{
    StatusTaskTree rows;
    // The flag has to be carried over, since the outline builder writes group labels only when it
    // is set.
    rows.grouped = tree.grouped;
    rows.groups.reserve(tree.groups.size());
    for (const TXGroupedItems<TXProxyFigure>::Group& group : tree.groups)
        rows.groups.push_back({group.title, group.resource, statusTaskRowsFromProxyFigures(group.items)});
    return rows;
}

StatusTaskTextContext statusTaskTextContextFromDefaults()
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    StatusTaskTextContext context;
    context.rtfIncludesHyperlink = defaults.boolForKeyWithDefault(kStatusExportRTFIncludesHyperlinkDefault, true);
    context.csvSemicolons = defaults.boolForKeyWithDefault(kStatusExportCSVSemicolonsDefault, false);
    // The moment is fixed here, so texts built later from the same context all name the same time,
    // however long the work takes.
    context.now = QDateTime::currentDateTime();
    return context;
}

QString statusTaskTitleLine(const StatusTaskRow& task)
{
    // A title without any text gets the placeholder, which keeps the task visible in a list and
    // gives its link something to be attached to.
    if (!hvcore::containsText(task.title))
        return platform::localizedString("<no title>");
    static const QRegularExpression lineBreak(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]"));
    return task.title.section(lineBreak, 0, 0);
}

// A task found among the open project's idea spaces is placed by idea space; for any other task
// just its project file is known and named. The wording is the same for Markdown, which adds its
// emphasis outside.
QString statusTaskSecondaryText(const StatusTaskRow& task, const StatusTaskTextContext& context, bool asMarkdown)
{
    Q_UNUSED(asMarkdown);
    if (const StatusTaskIdeaSpace* ideaSpace = openProjectIdeaSpace(task, context)) {
        QString place = withoutLineBreaks(ideaSpace->title);
        // The section path is added only when there are several sections to tell apart: path
        // "Work/Drafts" and title "Plan" give "Work/Drafts/Plan", while a project with one section
        // gives "Plan".
        if (context.severalSections && hvcore::containsText(ideaSpace->sectionPath))
            place = ideaSpace->sectionPath + QLatin1Char('/') + place;
        const char* format = context.categoryScope ? "In idea space \"%1\"" : "In \"%1\"";
        return platform::localizedString(format).arg(place);
    }
    return platform::localizedString("In project \"%1\"").arg(hvcore::fileNameOnly(task.projectPath));
}

// Builds the dates and numbers as a joined list first and then adds the name lists, leaving out
// whatever the task lacks. A task with none of these gives an empty string.
QString statusTaskTertiaryText(const StatusTaskRow& task, const StatusTaskTextContext& context, bool asMarkdown,
                               bool oneLine)
{
    Q_UNUSED(context);
    QStringList parts;
    // Zero percent is worth a line only when the task shows a checkmark; otherwise it just means
    // that no progress is kept. Stored values outside the range are limited, so 120 reads as 100.
    if (task.checkmarkVisible || task.percentComplete > 0)
        parts.append(platform::localizedString("%1% complete").arg(std::clamp(task.percentComplete, 0, 100)));
    if (task.startDate.isValid())
        parts.append(platform::localizedString("Start: %1").arg(shortDate(task.startDate)));
    if (task.dueDate.isValid())
        parts.append(platform::localizedString("Due: %1").arg(shortDate(task.dueDate)));
    if (task.priority != 0)
        parts.append(platform::localizedString("Priority: %1").arg(TXBaseFigure::priorityStringForPriority(task.priority)));
    if (task.rating != 0)
        parts.append(platform::localizedString("Rating: %1").arg(hvcore::stringForRatingWithHollowStars(task.rating, true)));
    const QString separator = oneLine ? QStringLiteral(", ") : QStringLiteral("\n");
    QString text = parts.join(separator);
    // On one line the separator is left out while the text is still empty, so a task with only
    // tags starts with "Tags: " and not with a comma.
    const auto appendList = [&](const char* label, const QStringList& names, const QString& markdownPrefix) {
        if (names.isEmpty())
            return;
        QStringList shown;
        // In Markdown a prefixed name loses its blanks so that it reads as one word: "Big Idea"
        // becomes "#BigIdea". Emojis are passed without a prefix and stay as they are in both
        // forms.
        for (const QString& name : names)
            shown.append(asMarkdown && !markdownPrefix.isEmpty() ? markdownPrefix + QString(name).remove(QLatin1Char(' '))
                                                                 : name);
        text += (oneLine ? (text.isEmpty() ? QString() : separator) : QStringLiteral("\n"))
            + platform::localizedString(label) + shown.join(QStringLiteral(", "));
    };
    appendList("Resources: ", task.resourceNames, QStringLiteral("@"));
    appendList("Tags: ", task.tagNames, QStringLiteral("#"));
    appendList("Tag Emojis: ", task.tagEmojis, QString());
    return text;
}

QString statusTaskHeaderText(const StatusTaskTextContext& context, const QString& groupByTitle)
{
    // A context whose moment was never set falls back to the current time, so the header never
    // shows an invalid date.
    const QDateTime now = context.now.isValid() ? context.now : QDateTime::currentDateTime();
    return longDateShortTime(now) + QLatin1Char('\n') + platform::localizedString("Grouped by ") + groupByTitle;
}

TXAttributedString statusTasksRichText(const StatusTaskTree& tree, const QString& categoryTitle,
                                       const QString& groupByTitle, const StatusTaskTextContext& context)
{
    StatusTaskOutlineBuilder builder(context, false, QString());
    builder.build(tree, categoryTitle, groupByTitle);
    return builder.m_text;
}

QByteArray statusTasksRTFData(const TXAttributedString& text)
{
    return controls::RtfWriter::write(controls::RichTextFileCodec::documentForText(text, nullptr));
}

StatusTasksMarkdown statusTasksMarkdown(const StatusTaskTree& tree, const QString& categoryTitle,
                                        const QString& groupByTitle, const StatusTaskTextContext& context,
                                        const QString& assetsFolderName)
{
    StatusTaskOutlineBuilder builder(context, true, assetsFolderName);
    builder.build(tree, categoryTitle, groupByTitle);
    // Taking the bare string loses nothing, because the Markdown branch appends its text without
    // attributes.
    return {builder.m_text.string(), builder.m_assetCopies};
}

// Each "%@" in the pattern stands for the file's name, so "%@ Assets" beside "Report" gives
// "Report Assets". A pattern without it is used as it is, and a blank one gives the file's name
// alone. The result is not checked here; the asset lines are left out if it is not a single path
// component.
QString statusTaskMarkdownAssetsFolderName(const QString& pattern, const QString& markdownFilePath)
{
    const QString fileName = hvcore::fileNameOnly(markdownFilePath);
    if (pattern.contains(QLatin1String("%@")))
        return QString(pattern).replace(QLatin1String("%@"), fileName);
    if (hvcore::containsText(pattern))
        return pattern;
    return fileName;
}

// Out-of-range input is limited first: 150 gives "1" and -3 gives "0". The full value needs its
// own case, as it would otherwise come out as ".100".
QString statusTaskPercentCompleteText(int percentComplete)
{
    const int percent = std::clamp(percentComplete, 0, 100);
    if (percent == 100)
        return QStringLiteral("1");
    if (percent == 0)
        return QStringLiteral("0");
    // The padding to two digits carries the value: 5 must become ".05", since ".5" would mean a
    // half. The point does not depend on the locale.
    return QStringLiteral(".%1").arg(percent, 2, 10, QLatin1Char('0'));
}

// The order of these fifteen names must match the order in which statusTasksCSV adds its fields; a
// column added in one place has to be added in the other.
QStringList statusTaskCSVHeader()
{
    return {QStringLiteral("Task Title"), QStringLiteral("Project"),    QStringLiteral("Section"),
            QStringLiteral("Idea Space"), QStringLiteral("Start Date"), QStringLiteral("Due Date"),
            QStringLiteral("Done Date"),  QStringLiteral("Duration"),   QStringLiteral("Duration Units"),
            QStringLiteral("Percent Complete"), QStringLiteral("Priority"), QStringLiteral("Rating"),
            QStringLiteral("Tags"),       QStringLiteral("Resources"),  QStringLiteral("Link")};
}

QString statusTasksCSV(const std::vector<StatusTaskRow>& tasks, const StatusTaskTextContext& context)
{
    using Quoting = CSVWriter::Quoting;
    CSVWriter writer;
    writer.addRecord(statusTaskCSVHeader());
    // Serves tags and resources alike. A list joined with commas is quoted whatever it holds,
    // because its commas would otherwise split it into several fields.
    const auto addNames = [&](const QStringList& names) {
        // The semicolon form stays unquoted unless a name needs quotes.
        if (context.csvSemicolons)
            writer.addField(names.join(QLatin1Char(';')), Quoting::AsNeeded);
        else
            writer.addField(names.join(QLatin1Char(',')), Quoting::Always);
    };
    for (const StatusTaskRow& task : tasks) {
        writer.addField(statusTaskTitleLine(task), Quoting::Always);
        // Tasks of the open project take the name from the context; the others have only their
        // file path to be named by.
        const bool inOpenProject = openProjectIdeaSpace(task, context) != nullptr;
        writer.addField(inOpenProject ? context.projectName : hvcore::fileNameOnly(task.projectPath), Quoting::Always);
        writer.addField(task.sectionName, Quoting::Always);
        writer.addField(task.ideaSpaceName, Quoting::Always);
        writer.addField(csvDate(task.startDate));
        writer.addField(csvDate(task.dueDate));
        writer.addField(csvDate(task.doneDate));
        writer.addField(QString::number(task.duration));
        writer.addField(QString::number(task.durationUnits));
        writer.addField(statusTaskPercentCompleteText(task.percentComplete));
        writer.addField(QString::number(task.priority));
        writer.addField(QString::number(task.rating));
        addNames(task.tagNames);
        addNames(task.resourceNames);
        writer.addField(hyperlinkText(task.hyperlink));
        writer.endRecord();
    }
    return writer.text();
}

// The UTF-8 form gets no byte-order mark. In the other form every 16-bit unit is written low byte
// first, so "é" (U+00E9) becomes E9 00, matching the mark FF FE at the start. A character beyond
// 16 bits is already a pair of units in the string and is written as that pair, in order.
QByteArray statusTasksCSVData(const QString& csv, bool utf16LittleEndianBOM)
{
    if (!utf16LittleEndianBOM)
        return csv.toUtf8();
    QByteArray data("\xFF\xFE", 2);
    for (const QChar character : csv) {
        const char16_t unit = character.unicode();
        data.append(char(unit & 0xFF));
        data.append(char(unit >> 8));
    }
    return data;
}

} // namespace shelves
