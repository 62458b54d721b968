#pragma once

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/parsing/TXInlineMeta.h"
#include "tavlocore/parsing/TXOutlineTextReader.h"
#include "tavlocore/text/TXAttributedString.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tavlocore {

class TXAssetLibrary;
struct TXTableText;

// Turns outlines, tables and mind-map files into new figures and the tree
// they form, ready for a collection. Every parse starts afresh; a parse that
// fails answers false, keeps no results and makes nothing, and says why in
// `errorString`. Reading is bounded (TXParseLimits.h).
class TXCollectionParser {
public:
    static std::shared_ptr<TXCollectionParser> collectionParserWithAssetLibrary(
        const std::shared_ptr<TXAssetLibrary>& library);
    explicit TXCollectionParser(const std::shared_ptr<TXAssetLibrary>& library);
    ~TXCollectionParser();

    std::shared_ptr<TXAssetLibrary> assetLibrary() const { return m_library.lock(); }
    // TXTextImportOption bits: 8 keeps "#tag" words as text, 16 "@resource" words.
    quint32 textImportOptions() const { return m_options; }
    void setTextImportOptions(quint32 options) { m_options = options; }
    // Gives inline tag and resource names their project's UUIDs once a parse
    // has succeeded: the library's project's by default; without one the
    // names stay in the results only.
    void setInlineMetaResolver(TXInlineMetaResolver* resolver) { m_resolver = resolver; }

    // Outlines (TXOutlineTextFormat: 0 indented, 1 Markdown list, 2 TaskPaper).
    bool parseCRTabDelimitedHierarchicalText(const TXAttributedString& text)
    {
        return parseCRTabDelimitedHierarchicalTextWithFormat(text, kTXOutlineTextFormatIndented);
    }
    bool parseCRTabDelimitedHierarchicalText(const QString& text)
    {
        return parseCRTabDelimitedHierarchicalText(TXAttributedString(text));
    }
    bool parseCRTabDelimitedHierarchicalTextWithFormat(const TXAttributedString& text, int format);
    bool parseCRTabDelimitedHierarchicalTextWithFormat(const QString& text, int format)
    {
        return parseCRTabDelimitedHierarchicalTextWithFormat(TXAttributedString(text), format);
    }
    // Tables.
    bool parseTabDelimitedTabularText(const QString& text);
    bool parseMarkdownTabularText(const QString& text);
    bool parseCSVText(const QString& text);
    // Outline and mind-map files.
    bool parseOPMLText(const QString& text);
    bool parseOPMLFile(const QString& path);
    bool parseMindManagerFile(const QString& path);
    bool parseiThoughtsFile(const QString& path);
    bool parseMindNodeFile(const QString& path);
    bool parseiMindMapFile(const QString& path);

    // Results: the new figures (the title first when there is one, then the
    // items depth first), their tree (the root's figure is null when the
    // source has no title), table cells' places, the Markdown list's prefix
    // style and the Markdown table's column alignments (text alignment codes).
    const TXFigureList& figures() const { return m_figures; }
    std::shared_ptr<TXCollectionNode> figureHierarchy() const { return m_hierarchy; }
    const TXPositionsInfo& positionsInfo() const { return m_positions; }
    quint32 prefixStyle() const { return m_prefixStyle; }
    const std::optional<QList<int>>& columnAlignments() const { return m_columnAlignments; }
    // Levels below the root: 0 for none, 1 for a flat outline.
    int maxLevel() const;
    // What the figures do not hold themselves: notes from the source, and
    // inline meta names (also when a resolver took them).
    QString noteForFigureUUID(const QString& uuid) const { return m_notes.value(uuid); }
    QStringList inlineTagNamesForFigureUUID(const QString& uuid) const { return m_tagNames.value(uuid); }
    QStringList inlineResourceNamesForFigureUUID(const QString& uuid) const { return m_resourceNames.value(uuid); }
    const QString& errorString() const { return m_error; }

private:
    void reset();
    bool failed(const QString& error);
    bool takeOutline(TXOutline outline);
    bool takeTable(TXTableText table);
    std::shared_ptr<TXBaseFigure> figureForItem(TXOutlineItem& item);
    void addSubtree(TXCollectionNode& parent, std::vector<TXOutlineItem>& items);
    void resolveInlineMeta();
    // A TXMindMapFileKind.
    bool parseMindMapFile(int kind, const QString& path);

    std::weak_ptr<TXAssetLibrary> m_library;
    quint32 m_options = 0;
    std::unique_ptr<TXInlineMetaResolver> m_projectResolver;
    TXInlineMetaResolver* m_resolver = nullptr;

    TXFigureList m_figures;
    std::shared_ptr<TXCollectionNode> m_hierarchy;
    TXPositionsInfo m_positions;
    quint32 m_prefixStyle = kTXListPrefixMixed;
    std::optional<QList<int>> m_columnAlignments;
    QHash<QString, QString> m_notes;
    QHash<QString, QStringList> m_tagNames;
    QHash<QString, QStringList> m_resourceNames;
    QString m_error;
};

} // namespace tavlocore
