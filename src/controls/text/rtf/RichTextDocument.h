#pragma once

#include "tavlocore/export/TXRichTextTables.h"
#include "tavlocore/text/TXAttributedString.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace controls {

// Keys of RichTextDocument::documentAttributes.
inline constexpr char kRichTextTitleAttribute[] = "title";
inline constexpr char kRichTextAuthorAttribute[] = "author";
inline constexpr char kRichTextSubjectAttribute[] = "subject";
inline constexpr char kRichTextKeywordsAttribute[] = "keywords";
inline constexpr char kRichTextCommentAttribute[] = "comment";
// An integer: 1 shows the text laid out on pages (\viewkind).
inline constexpr char kRichTextViewModeAttribute[] = "viewMode";

// A table in the text: rows ended by line ends, cells parted by tabs.
using RichTextTable = tavlocore::TXTextTableRange;

// Rich text as RTF and RTFD carry it. An attachment character (U+FFFC)
// holds the attachment's file name in its attachment attribute; the file's
// contents, when known, are in `attachments` under that name.
struct RichTextDocument {
    tavlocore::TXAttributedString text;
    QMap<QString, QByteArray> attachments;
    QVariantMap documentAttributes;
    QList<RichTextTable> tables;
};

// The outcome of reading outside rich text. `ok` is false only when the data
// is not rich text at all; damaged data still gives what could be read,
// with each problem named in `problems`.
struct RichTextReadResult {
    RichTextDocument document;
    bool ok = false;
    QStringList problems;
};

} // namespace controls
