#pragma once

#include "tavlocore/parsing/TXOutlineItem.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace tavlocore {

// Bits of `TXCollectionParser::setTextImportOptions`.
enum TXTextImportOption : quint32 {
    kTXTextImportIgnoreInlineTags = 8,
    kTXTextImportIgnoreInlineResources = 16,
};

// Takes the words "#tag" and "@resource" out of an item's text into its tag
// and resource names, unless `options` keeps them as text. With `taskPaper`,
// "@name" is a tag, "@resource(name)" a resource, and "@done" and
// "@done(date)" check the item. Other "@name(value)" words stay in the text.
void extractInlineMeta(TXOutlineItem& item, quint32 options, bool taskPaper);

// Dates as TaskPaper writes them: "yyyy-MM-dd" or "yyyy-MM-dd HH:mm", local
// time. An unreadable date is invalid.
QDateTime dateFromTaskPaperText(const QString& text);
QString taskPaperTextFromDate(const QDateTime& date);

// What the names of inline meta mean in a project: the project's tags and
// resources found by name, made when missing, and their names for writing.
// The project's tag set and resource managers answer these.
class TXInlineMetaResolver {
public:
    virtual ~TXInlineMetaResolver() = default;
    // Empty when the name cannot be given a tag (or resource).
    virtual QString tagUUIDWithName(const QString& name) = 0;
    virtual QString resourceUUIDWithFullName(const QString& name) = 0;
    virtual QString nameOfTagWithUUID(const QString& uuid) const = 0;
    virtual QString nameOfResourceWithUUID(const QString& uuid) const = 0;
};

} // namespace tavlocore
