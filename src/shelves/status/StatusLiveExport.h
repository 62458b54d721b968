#pragma once

#include "shelves/status/StatusTaskTexts.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace shelves {

inline const QString kStatusExportFileNameDefault = QStringLiteral("Status Export File Name");
inline const QString kStatusTemplateHTMLDefault = QStringLiteral("Status Template HTML");
inline const QString kStatusExportFileNameFallback = QStringLiteral("Tavlo Status");
inline const QString kStatusTemplateHTMLFallback = QStringLiteral("Status Board");
inline const QString kStatusPanicChartFileName = QStringLiteral("TavloStatusActiveCategory.csv");
inline const QString kStatusPanicTableFileName = QStringLiteral("TavloStatusActiveCategoryActionItems.html");

// Templates larger than this are not read at all.
inline constexpr qint64 kStatusTemplateMaximumSize = 1024 * 1024;

// True when `name` names one entry of a folder: not empty, no separator,
// not "." or "..", no NUL.
bool statusIsSinglePathComponent(const QString& name);

// The stored names, or their defaults where they would reach outside the
// export folder.
QString statusExportBaseName(const QString& stored);
QString statusTemplateBaseName(const QString& stored);

// A value for the inside of a double-quoted object-literal string in a
// script: backslash, quote, line breaks, U+2028/9 and "<" escaped, so that
// neither the string nor the script element can be closed from inside.
QString statusObjectLiteralEscaped(const QString& text);
// "\"" + escaped + "\"".
QString statusObjectLiteralString(const QString& text);
// Text for HTML element content or a quoted attribute.
QString statusHTMLEscaped(const QString& text);

// Replaces every token of `values` in `templateText` in one left-to-right
// pass: replaced text is never scanned again, and text in braces that is no
// token stays as it is.
QString statusFilledTemplate(const QString& templateText, const QHash<QString, QString>& values);

// The template's text as UTF-8, or none when the file is missing,
// unreadable, larger than the limit or holds only white space.
std::optional<QString> statusReadTemplateFile(const QString& path);

// The template named `baseName` + ".html" in the personal folder, then the
// bundled one, then the bundled "Status Board.html"; none when all fail.
std::optional<QString> statusLiveExportTemplateText(const QString& personalTemplatesFolder,
                                                    const QString& bundledTemplatesFolder, const QString& baseName);

// The page's date text, "2024-03-05T14:07:09+01:00", in local time; empty
// for an invalid date.
QString statusLiveExportDateText(const QDateTime& date);

// The key of a task in the page's data: project path, "#", figure UUID.
QString statusLiveExportTaskKey(const StatusTaskRow& task);

// One task as object-literal text; every string value escaped for its
// place in a script.
QString statusLiveExportTaskRecord(const StatusTaskRow& task);
// All tasks keyed by their task key; "{}" for none.
QString statusLiveExportAllTasks(const std::vector<StatusTaskRow>& tasks);
// The groups of a tree with their task keys; "[]" for none.
QString statusLiveExportGroupList(const StatusTaskTree& tree);

// What the page's tokens are filled from, taken by the export run.
struct StatusLiveExportPageValues {
    QString categoryTitle;
    QDateTime date;
    bool warnIfPastStartAndZeroDone = false;
    QString groupByTitle;
    std::vector<StatusTaskRow> tasks;
    StatusTaskTree startDateTree;
    StatusTaskTree dueDateTree;
    StatusTaskTree actionDateTree;
    StatusTaskTree exportTree;
};

// The page's tokens and their values: the texts as HTML text, the task data
// as object-literal text (which holds no "<", so it is safe in a script).
QHash<QString, QString> statusLiveExportTemplateValues(const StatusLiveExportPageValues& values);

struct StatusLiveExportFile {
    QString name;
    QByteArray data;
};

// Writes each file into `folder`, each atomically through a temporary file
// in the folder renamed over the old one (a symbolic link at the name is
// replaced, not followed). A `folder` that is no writable folder writes
// nothing and logs one line; a name that is not one path component is
// passed over. Every failure logs a "[Status]" line naming the file.
// Touches no widgets: runs on any thread. Answers how many files were written.
int writeStatusLiveExportFiles(const QString& folder, const std::vector<StatusLiveExportFile>& files);

} // namespace shelves
