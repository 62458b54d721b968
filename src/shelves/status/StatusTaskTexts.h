#pragma once

#include "tavlocore/search/TXGroupedItems.h"
#include "tavlocore/text/TXAttributedString.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <vector>

namespace tavlocore {
class TXProxyFigure;
}

namespace shelves {

// One task as the status shelf's texts read it: a plain value, so that the
// texts can be built on any thread.
struct StatusTaskRow {
    QString title;
    // File path of the task's project.
    QString projectPath;
    // Idea space of the task.
    QString drawingUUID;
    QString figureUUID;
    QString sectionName;
    QString ideaSpaceName;
    // Invalid when the task has none.
    QDateTime startDate;
    QDateTime dueDate;
    QDateTime doneDate;
    qint32 duration = 0;
    int durationUnits = 3;
    bool checkmarkVisible = false;
    int percentComplete = 0;
    int priority = 0;
    int rating = 0;
    QStringList tagNames;
    QStringList tagEmojis;
    QStringList resourceNames;
    // The app-scheme link that opens the figure; empty for none.
    QUrl hyperlink;
    // The figure's own web link; empty for none.
    QUrl linkURL;
    // The local file of the figure's asset; empty for none.
    QUrl assetURL;
    QString assetType;
    QString assetUUID;

    bool operator==(const StatusTaskRow&) const = default;
};

// The row of a proxy figure: everything the proxy carries (its web link,
// which proxies do not keep, stays empty).
StatusTaskRow statusTaskRowFromProxyFigure(const tavlocore::TXProxyFigure& figure);
std::vector<StatusTaskRow> statusTaskRowsFromProxyFigures(const std::vector<tavlocore::TXProxyFigure>& figures);

// Groups of tasks as the tasks pane shows them; an ungrouped list is one
// group without a title and writes no label.
using StatusTaskTree = tavlocore::TXGroupedItems<StatusTaskRow>;

// The grouped proxies of the tasks pane as rows, groups and order kept.
StatusTaskTree statusTaskTreeFromGroupedProxyFigures(const tavlocore::TXGroupedItems<tavlocore::TXProxyFigure>& tree);

// An idea space of the open project as the location texts name it.
struct StatusTaskIdeaSpace {
    QString title;
    // "Section/Subsection"; empty at the top.
    QString sectionPath;
};

// What the texts need of the open project and the settings, taken on the
// main thread and read on any thread afterwards.
struct StatusTaskTextContext {
    // The grouping code of the list (11 action date, 2 start date, 3 due
    // date, 7 rating, 8 priority, 10 tag set).
    int groupByTag = 11;
    // Location and name of the open project; empty without one.
    QString projectPath;
    QString projectName;
    // The open project's idea spaces by UUID.
    QHash<QString, StatusTaskIdeaSpace> ideaSpaces;
    // Whether the open project has more than one section.
    bool severalSections = false;
    // The list comes from a category of projects, not the open one.
    bool categoryScope = false;
    // The moment the header names; also "today" for the meta texts.
    QDateTime now;
    bool rtfIncludesHyperlink = true;
    bool csvSemicolons = false;
};

// The context with the settings read from the user defaults; the project
// fields are the caller's to fill.
StatusTaskTextContext statusTaskTextContextFromDefaults();

inline const QString kStatusExportRTFIncludesHyperlinkDefault = QStringLiteral("Status Export RTF Includes Hyperlink");
inline const QString kStatusExportCSVSemicolonsDefault = QStringLiteral("Status Export CSV Semicolons");
inline const QString kExportMarkdownAssetsFolderNameDefault = QStringLiteral("Export Markdown Assets Folder Name");
inline const QString kExportCSVUTF16LittleEndianBOMDefault = QStringLiteral("Export CSV UTF16LittleEndianBOM");

// The first line of the title; "<no title>" when it holds no text.
QString statusTaskTitleLine(const StatusTaskRow& task);
// Where the task lives, on one line.
QString statusTaskSecondaryText(const StatusTaskRow& task, const StatusTaskTextContext& context, bool asMarkdown);
// The task's meta data: progress, dates, priority, rating, resources and
// tags, on separate lines unless `oneLine`.
QString statusTaskTertiaryText(const StatusTaskRow& task, const StatusTaskTextContext& context, bool asMarkdown,
                               bool oneLine);
// The date, the "Grouped by" line.
QString statusTaskHeaderText(const StatusTaskTextContext& context, const QString& groupByTitle);

// The tasks as a rich-text outline.
tavlocore::TXAttributedString statusTasksRichText(const StatusTaskTree& tree, const QString& categoryTitle,
                                                  const QString& groupByTitle, const StatusTaskTextContext& context);
// RTF of a rich text, its links as fields.
QByteArray statusTasksRTFData(const tavlocore::TXAttributedString& text);

// An asset file the Markdown refers to, for the writer to copy.
struct StatusTaskAssetCopy {
    QUrl source;
    // Below the assets folder: "subfolder/file name".
    QString relativePath;
};

struct StatusTasksMarkdown {
    QString text;
    QList<StatusTaskAssetCopy> assetCopies;
};

// The tasks as Markdown. With an assets folder name, a task's asset file is
// referred to inside it, and listed for copying; an asset whose subfolder or
// file name is not one path component is left out.
StatusTasksMarkdown statusTasksMarkdown(const StatusTaskTree& tree, const QString& categoryTitle,
                                        const QString& groupByTitle, const StatusTaskTextContext& context,
                                        const QString& assetsFolderName = QString());

// The name of the assets folder beside an exported Markdown file.
QString statusTaskMarkdownAssetsFolderName(const QString& pattern, const QString& markdownFilePath);

// The fraction done as the CSV writes it: "1", "0", ".05", ".75".
QString statusTaskPercentCompleteText(int percentComplete);
QStringList statusTaskCSVHeader();
QString statusTasksCSV(const std::vector<StatusTaskRow>& tasks, const StatusTaskTextContext& context);
// The file's bytes: UTF-16 little endian with a byte-order mark, or UTF-8.
QByteArray statusTasksCSVData(const QString& csv, bool utf16LittleEndianBOM);

} // namespace shelves
