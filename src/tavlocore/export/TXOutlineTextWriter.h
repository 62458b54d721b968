#pragma once

#include "tavlocore/parsing/TXOutlineItem.h"

#include <QString>

namespace tavlocore {

// Outline text from an outline, in the forms the collection parser reads
// back: the title first, each item on its own line one level below its
// parent. With `meta`, tags and resources follow the text as "#name" and
// "@name" (spaces taken out); with `notes`, notes follow their items.

// Tab-indented lines; check boxes as "☐ " and "☑ ".
QString indentedTextForOutline(const TXOutline& outline, bool meta, bool notes);
// TaskPaper: the title and items with items of their own but no check box
// as projects ("name:", tags before the colon), items with check boxes as
// tasks ("- name", "@done" or "@done(date)" when checked), the others as
// notes; an item without text is a project (":") so that it reads back.
// Tags are "@tag", resources "@resource(name)".
QString taskPaperTextForOutline(const TXOutline& outline, bool meta, bool notes);

struct TXMarkdownWriteSettings {
    QString listMarker = QStringLiteral("-");
    // Levels written as headings (the title is level 1); 0 writes the title
    // as a paragraph.
    int headingsToLevel = 0;
    // 1: a note is an indented paragraph of its item; 2: a paragraph of its own.
    int notesFormat = 1;
    bool meta = false;
    bool notes = false;
    // Items' text and notes as written, not escaped, for a previewer.
    bool keepText = false;
};
// A Markdown list ("- [ ] " and "- [x] " for check boxes), four spaces a level.
QString markdownTextForOutline(const TXOutline& outline, const TXMarkdownWriteSettings& settings);
// OPML 2.0 with "_note", "_status" ("checked", "unchecked") and tags as
// "category", comma-separated.
QString opmlTextForOutline(const TXOutline& outline, bool notes);

// " #tag @resource" for an item.
QString inlineMetaSuffix(const TXOutlineItem& item);

} // namespace tavlocore
