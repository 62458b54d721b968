/*
 * Turns status tasks into the text of an HTML page and writes finished files into a folder. The
 * page values become a table of tokens, in which plain texts are HTML-escaped and tasks and groups
 * become script literals. Groups refer to tasks by the same key that the task list uses, so both
 * must come from the same rows. The caller looks up a template, fills it from the table and hands
 * the bytes to the writer. No state is kept between calls, and failures show as an empty optional
 * or a lower count.
 */
#include "shelves/status/StatusLiveExport.h"

#include "hvcore/PathHelpers.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "tavlocore/figures/TXBaseFigure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>

namespace shelves {

namespace {

const QString kLogTag = QStringLiteral("Status");

// Cuts at the first break of any kind, so "Plan\r\nB" gives "Plan" and a text that starts with a
// break gives an empty string.
QString firstLine(const QString& text)
{
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\\n\\r\\x{2028}\\x{2029}]")));
    return end < 0 ? text : text.left(end);
}

// Each item is escaped and quoted before the join, so a comma inside a tag name cannot split it in
// two. An empty list gives "[]".
QString listLiteral(const QStringList& items)
{
    QStringList quoted;
    quoted.reserve(items.size());
    for (const QString& item : items)
        quoted << statusObjectLiteralString(item);
    return QLatin1Char('[') + quoted.join(QLatin1Char(',')) + QLatin1Char(']');
}

} // namespace

QString statusLiveExportDateText(const QDateTime& date)
{
    if (!date.isValid())
        return {};
    const QDateTime local = date.toLocalTime();
    const int offset = local.offsetFromUtc();
    // The sign is taken off before the division, since a negative offset would put a minus into
    // both padded fields. An offset of -12600 seconds gives 210 minutes, then 3 and 30, and so
    // "-03:30".
    const int minutes = std::abs(offset) / 60;
    return local.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"))
           + QStringLiteral("%1%2:%3")
                 .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                 .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                 .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// The path is part of the key so that figures with the same UUID in two projects stay apart. The
// task list and the group lists both call this, which is what makes their keys match.
QString statusLiveExportTaskKey(const StatusTaskRow& task)
{
    return task.projectPath + QLatin1Char('#') + task.figureUUID;
}

QString statusLiveExportTaskRecord(const StatusTaskRow& task)
{
    const auto str = [](const QString& text) { return statusObjectLiteralString(text); };
    const auto boolean = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    // Values are stored as finished literal text: strings already quoted, numbers and booleans
    // bare. The loop below adds no quoting, so a new string field must go through str here. The
    // array also fixes the order of the fields.
    const std::pair<const char*, QString> fields[] = {
        {"uuid", str(task.figureUUID)},
        {"title", str(firstLine(task.title))},
        {"hyperlink", str(task.hyperlink.isEmpty() ? QString() : task.hyperlink.toString(QUrl::FullyEncoded))},
        {"startDate", str(statusLiveExportDateText(task.startDate))},
        {"dueDate", str(statusLiveExportDateText(task.dueDate))},
        {"duration", QString::number(task.duration)},
        {"durationUnits", QString::number(task.durationUnits)},
        {"checksVisible", boolean(task.checkmarkVisible)},
        {"percentComplete", QString::number(task.percentComplete)},
        {"priority", QString::number(task.priority)},
        {"priorityName", str(tavlocore::TXBaseFigure::priorityStringForPriority(task.priority))},
        {"rating", QString::number(task.rating)},
        {"tagNames", listLiteral(task.tagNames)},
        {"tagEmojis", listLiteral(task.tagEmojis)},
        {"resourceNames", listLiteral(task.resourceNames)},
        {"ideaSpaceName", str(firstLine(task.ideaSpaceName))},
        {"sectionName", str(firstLine(task.sectionName))},
        {"projectName", str(hvcore::fileNameOnly(task.projectPath))},
    };
    QString record = QStringLiteral("{");
    bool first = true;
    for (const auto& [key, value] : fields) {
        if (!first)
            record += QLatin1Char(',');
        first = false;
        record += QStringLiteral("\n\t") + QLatin1String(key) + QStringLiteral(": ") + value;
    }
    return record + QStringLiteral("\n}");
}

// Tasks keep the order of the vector. Rows with equal keys are not merged: the key then stands
// twice in the text, and a script that evaluates it keeps the later record.
QString statusLiveExportAllTasks(const std::vector<StatusTaskRow>& tasks)
{
    QString text = QStringLiteral("{");
    bool first = true;
    for (const StatusTaskRow& task : tasks) {
        if (!first)
            text += QLatin1Char(',');
        first = false;
        text += QLatin1Char('\n') + statusObjectLiteralString(statusLiveExportTaskKey(task)) + QStringLiteral(": ")
                + statusLiveExportTaskRecord(task);
    }
    return text + QLatin1Char('}');
}

// The figureUUIDs field holds whole task keys, not bare UUIDs, so a script can look each one up in
// the object from statusLiveExportAllTasks. A group without items is still written, with an empty
// list.
QString statusLiveExportGroupList(const StatusTaskTree& tree)
{
    QString text = QStringLiteral("[");
    bool first = true;
    for (const StatusTaskTree::Group& group : tree.groups) {
        if (!first)
            text += QLatin1Char(',');
        first = false;
        QStringList keys;
        for (const StatusTaskRow& task : group.items)
            keys << statusObjectLiteralString(statusLiveExportTaskKey(task));
        text += QStringLiteral("\n{\n\ttitle: ") + statusObjectLiteralString(group.title)
                + QStringLiteral(",\n\tfigureUUIDs: [") + keys.join(QStringLiteral(",\n")) + QStringLiteral("]\n}");
    }
    return text + QLatin1Char(']');
}

bool statusIsSinglePathComponent(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return !name.contains(QLatin1Char('/')) && !name.contains(QChar(u'\0'));
}

// A name of only white space also gets the fallback. An accepted name is returned as stored, with
// any outer spaces kept, so "../Plan" becomes the fallback while " Plan" stays " Plan".
QString statusExportBaseName(const QString& stored)
{
    return statusIsSinglePathComponent(stored) && !stored.trimmed().isEmpty() ? stored
                                                                               : kStatusExportFileNameFallback;
}

QString statusTemplateBaseName(const QString& stored)
{
    return statusIsSinglePathComponent(stored) && !stored.trimmed().isEmpty() ? stored
                                                                               : kStatusTemplateHTMLFallback;
}

QString statusObjectLiteralEscaped(const QString& text)
{
    QString result;
    result.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\': result += QLatin1String("\\\\"); break;
        case u'"': result += QLatin1String("\\\""); break;
        case u'\n': result += QLatin1String("\\n"); break;
        case u'\r': result += QLatin1String("\\r"); break;
        // Without this, a title holding "</script>" would end the script element, because the HTML
        // parser looks for that tag even inside a string. The script still reads the escape as
        // "<".
        case u'<': result += QLatin1String("\\u003C"); break;
        case 0x2028: result += QLatin1String("\\u2028"); break;
        case 0x2029: result += QLatin1String("\\u2029"); break;
        default:
            // Other control characters are not allowed raw in a string literal.
            if (c.unicode() < 0x20)
                result += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                result += c;
        }
    }
    return result;
}

QString statusObjectLiteralString(const QString& text)
{
    return QLatin1Char('"') + statusObjectLiteralEscaped(text) + QLatin1Char('"');
}

// The apostrophe is replaced last, because toHtmlEscaped would turn the "&" of an earlier "&#39;"
// into "&amp;". It matters for attributes in single quotes, as toHtmlEscaped leaves that character
// alone.
QString statusHTMLEscaped(const QString& text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&#39;"));
}

QString statusFilledTemplate(const QString& templateText, const QHash<QString, QString>& values)
{
    // Longest token first, so that a token that begins another never cuts it.
    std::vector<const QString*> tokens;
    // The vector points at the keys inside the hash, which must not change during the fill. An
    // empty key is left out because it would match everywhere and move the index by 0, so the loop
    // would never end.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (!it.key().isEmpty())
            tokens.push_back(&it.key());
    }
    std::sort(tokens.begin(), tokens.end(), [](const QString* a, const QString* b) { return a->size() > b->size(); });

    QString result;
    result.reserve(templateText.size());
    qsizetype index = 0;
    while (index < templateText.size()) {
        const QString* matched = nullptr;
        for (const QString* token : tokens) {
            if (QStringView(templateText).mid(index).startsWith(*token)) {
                matched = token;
                break;
            }
        }
        // The index moves past the token in the template, not past the inserted value. With "{x}"
        // standing for "{y}" and "{y}" for "1", the template "{x}{y}" gives "{y}1": the inserted
        // "{y}" stays as text.
        if (matched) {
            result += values.value(*matched);
            index += matched->size();
        } else {
            result += templateText.at(index);
            ++index;
        }
    }
    return result;
}

QHash<QString, QString> statusLiveExportTemplateValues(const StatusLiveExportPageValues& values)
{
    // Task data skips HTML escaping, since entities are not decoded inside a script element and
    // would show up in the titles. The template must therefore place those tokens in a script and
    // not in element content.
    const QString category = statusHTMLEscaped(values.categoryTitle);
    return {
        {QStringLiteral("{tavlo_status_category}"), category},
        {QStringLiteral("{tavlo_status_date}"), statusHTMLEscaped(statusLiveExportDateText(values.date))},
        {QStringLiteral("{tavlo_status_warnIfPastStartAndZeroDone}"),
         values.warnIfPastStartAndZeroDone ? QStringLiteral("true") : QStringLiteral("false")},
        {QStringLiteral("{tavlo_status_selectedScope}"), category},
        {QStringLiteral("{tavlo_status_selectedGrouping}"), statusHTMLEscaped(values.groupByTitle)},
        {QStringLiteral("{tavlo_status_allFigures}"), statusLiveExportAllTasks(values.tasks)},
        {QStringLiteral("{tavlo_status_groupByStartDate}"), statusLiveExportGroupList(values.startDateTree)},
        {QStringLiteral("{tavlo_status_groupByDueDate}"), statusLiveExportGroupList(values.dueDateTree)},
        {QStringLiteral("{tavlo_status_groupByActionDate}"), statusLiveExportGroupList(values.actionDateTree)},
        {QStringLiteral("{tavlo_status_groupByParameters}"), statusLiveExportGroupList(values.exportTree)},
    };
}

std::optional<QString> statusReadTemplateFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return std::nullopt;
    // Checking the size first avoids reading a large file at all. A file of exactly 1048576 bytes
    // is still accepted.
    if (info.size() > kStatusTemplateMaximumSize) {
        platform::logLine(kLogTag, QStringLiteral("Template “%1” is larger than 1 MiB; passed over").arg(path));
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Read no more than the limit, in case the file grew since it was looked at.
    const QByteArray data = file.read(kStatusTemplateMaximumSize + 1);
    // The read asks for one byte above the limit, so 1048577 bytes here prove that the file is too
    // long, where a read of just the limit would cut it silently. A failed read gives no bytes and
    // ends at the blank check below.
    if (data.size() > kStatusTemplateMaximumSize) {
        platform::logLine(kLogTag, QStringLiteral("Template “%1” is larger than 1 MiB; passed over").arg(path));
        return std::nullopt;
    }
    const QString text = QString::fromUtf8(data);
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return text;
}

std::optional<QString> statusLiveExportTemplateText(const QString& personalTemplatesFolder,
                                                    const QString& bundledTemplatesFolder, const QString& baseName)
{
    // The name is checked before it is joined to a folder, so a stored "../x" looks for "Status
    // Board.html" instead. Any reason for which statusReadTemplateFile gives nothing, even a blank
    // file, moves the search on to the next place.
    const QString fileName = statusTemplateBaseName(baseName) + QStringLiteral(".html");
    if (!personalTemplatesFolder.isEmpty()) {
        if (auto text = statusReadTemplateFile(QDir(personalTemplatesFolder).filePath(fileName)))
            return text;
    }
    if (!bundledTemplatesFolder.isEmpty()) {
        if (auto text = statusReadTemplateFile(QDir(bundledTemplatesFolder).filePath(fileName)))
            return text;
        if (auto text = statusReadTemplateFile(
                QDir(bundledTemplatesFolder).filePath(kStatusTemplateHTMLFallback + QStringLiteral(".html"))))
            return text;
    }
    return std::nullopt;
}

int writeStatusLiveExportFiles(const QString& folder, const std::vector<StatusLiveExportFile>& files)
{
    const QFileInfo folderInfo(folder);
    if (folder.isEmpty() || !folderInfo.isDir() || !folderInfo.isWritable()) {
        platform::logLine(kLogTag, QStringLiteral("Live export folder “%1” is no writable folder; nothing exported")
                                       .arg(folder));
        return 0;
    }
    // The absolute path keeps all files of the run in one folder, even if the working directory
    // changes meanwhile.
    const QDir dir(folderInfo.absoluteFilePath());
    int written = 0;
    // One bad name or failed write does not stop the rest, so files written earlier stay in place.
    // A caller learns of a partial export by comparing the count with files.size().
    for (const StatusLiveExportFile& file : files) {
        if (!statusIsSinglePathComponent(file.name)) {
            platform::logLine(kLogTag, QStringLiteral("Not exporting “%1”: not a file name in the folder").arg(file.name));
            continue;
        }
        QString error;
        if (platform::writeFileAtomically(dir.filePath(file.name), file.data, &error))
            ++written;
        else
            platform::logLine(kLogTag, QStringLiteral("Error saving “%1”: %2").arg(file.name, error));
    }
    return written;
}

} // namespace shelves
