#pragma once

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/export/TXTextExportInfo.h"
#include "tavlocore/parsing/TXMindMapFileReader.h"
#include "tavlocore/parsing/TXOutlineItem.h"
#include "tavlocore/text/TXAttributedString.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace tavlocore {

class TXAssetLibrary;
class TXInlineMetaResolver;

// What an export reads besides the collection: the library for notes and
// asset files, names for tag and resource UUIDs, and where to report files
// that could not be written (assets copied for Markdown).
struct TXExportContext {
    std::shared_ptr<TXAssetLibrary> library;
    const TXInlineMetaResolver* names = nullptr;
    QStringList* problems = nullptr;
};

// The outline of a collection's tree from `tree` (the whole collection when
// null): its figure as the title, its items below.
TXOutline outlineForCollectionTree(const TXCollectionFigure& collection, const TXCollectionNode* tree,
                                   const TXExportContext& context);

// The collection as text for an export info: plain text (tab-indented),
// rich text (the same with the figures' own text attributes and, with
// images, an attachment for each image figure's asset), Markdown,
// TaskPaper, or CSV (one row per item, its text in the column of its
// depth). Markdown with `exportsAssetsToFolder` copies asset files into the
// folder under safe, unique names and links them.
TXAttributedString attributedStringWithExportInfo(const TXCollectionFigure& collection, const TXTextExportInfo& info,
                                                  const TXExportContext& context = {});

// A figure outside any collection as text for an export info: its own
// text, with meta and notes when the info asks for them; rich text with
// images holds its picture as an attachment, Markdown with
// `exportsAssetsToFolder` copies its asset file into the folder and links
// it. CSV and TaskPaper take its text alone. Empty for a figure that gives
// no text.
TXAttributedString attributedStringWithExportInfoForFigure(const std::shared_ptr<TXBaseFigure>& figure,
                                                           const TXTextExportInfo& info,
                                                           const TXExportContext& context = {});

// OPML of a tree (the whole collection when null), notes included.
QString opmlOutlineForTree(const TXCollectionFigure& collection, const TXCollectionNode* tree,
                           const TXExportContext& context = {});

// The mind-map files of other applications, of a tree (the whole
// collection when null).
bool exportTreeToMMAPFile(const TXCollectionFigure& collection, const TXCollectionNode* tree, const QString& path,
                          const TXExportContext& context = {}, QString* error = nullptr);
bool exportTreeToITMZFile(const TXCollectionFigure& collection, const TXCollectionNode* tree, const QString& path,
                          const TXExportContext& context = {}, QString* error = nullptr);
bool exportTreeToMindNodeFile(const TXCollectionFigure& collection, const TXCollectionNode* tree, const QString& path,
                              const TXExportContext& context = {}, QString* error = nullptr);
bool exportTreeToiMindMapFile(const TXCollectionFigure& collection, const TXCollectionNode* tree, const QString& path,
                              const TXExportContext& context = {}, QString* error = nullptr);

} // namespace tavlocore
