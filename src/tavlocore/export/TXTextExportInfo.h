#pragma once

#include <QString>
#include <QVariantMap>
#include <QtGlobal>

namespace tavlocore {

inline const QString kTXMarkdownKeepFigureTextKey = QStringLiteral("KeepFigureText");

// Option bits of a text export.
enum TXTextExportOption : quint32 {
    kTXTextExportIncludeImages = 2,
    // With kTXTextExportIncludeImages: asset files go to the assets folder.
    kTXTextExportAssetsToFolder = 4,
    kTXTextExportIncludeMeta = 8,
    kTXTextExportIncludeNotes = 16,
};

// Plain-text formats of `exportAsPlainTextWithFormat`.
inline const QString kTXTextExportFormatMarkdown = QStringLiteral("md");
inline const QString kTXTextExportFormatCSV = QStringLiteral("csv");
inline const QString kTXTextExportFormatTaskPaper = QStringLiteral("taskpaper");

// The user default that holds the Markdown list marker, "-" or "*".
inline const QString kTXMarkdownListMarkerDefaultsKey = QStringLiteral("Markdown List");

// How figures become text: plain, rich or one of the plain-text formats,
// with option bits and the Markdown details. A value.
class TXTextExportInfo {
public:
    static TXTextExportInfo exportAsPlainText() { return exportAsPlainTextWithOptions(0); }
    static TXTextExportInfo exportAsRichText() { return exportAsRichTextWithOptions(0); }
    static TXTextExportInfo exportAsPlainTextWithOptions(quint32 options);
    static TXTextExportInfo exportAsRichTextWithOptions(quint32 options);
    static TXTextExportInfo exportAsPlainTextWithFormat(const QString& format)
    {
        return exportAsPlainTextWithFormatOptions(format, 0);
    }
    static TXTextExportInfo exportAsPlainTextWithFormatOptions(const QString& format, quint32 options);

    quint32 options() const { return m_options; }
    void setOptions(quint32 options) { m_options = options; }
    bool includesImages() const { return m_options & kTXTextExportIncludeImages; }
    bool includesMeta() const { return m_options & kTXTextExportIncludeMeta; }
    bool includesNotes() const { return m_options & kTXTextExportIncludeNotes; }
    // Asset files are written only with both bits and a folder.
    bool exportsAssetsToFolder() const
    {
        return (m_options & kTXTextExportIncludeImages) && (m_options & kTXTextExportAssetsToFolder)
               && !m_assetsURL.isEmpty();
    }

    bool wantsRichText() const { return m_richText; }
    // Empty for plain text, else "md", "csv" or "taskpaper".
    const QString& format() const { return m_format; }
    bool wantsMarkdown() const { return !m_richText && m_format == kTXTextExportFormatMarkdown; }
    bool wantsCSV() const { return !m_richText && m_format == kTXTextExportFormatCSV; }
    bool wantsTaskPaper() const { return !m_richText && m_format == kTXTextExportFormatTaskPaper; }

    // The folder asset files go to; a relative path is taken relative to
    // the exported text (links name it as given).
    const QString& assetsURL() const { return m_assetsURL; }
    void setAssetsURL(const QString& path) { m_assetsURL = path; }
    // Mind-map levels written as Markdown headings, 0 … 6 (the title is
    // level 1).
    int mindmapUseHeadingsToLevel() const { return m_headingsToLevel; }
    void setMindmapUseHeadingsToLevel(int level) { m_headingsToLevel = qBound(0, level, 6); }
    // 1: a note is an indented paragraph of its item; 2: a paragraph of its own.
    int markdownNotesFormat() const { return m_notesFormat; }
    void setMarkdownNotesFormat(int format) { m_notesFormat = format == 2 ? 2 : 1; }
    // Renderer flags: kTXMarkdownKeepFigureTextKey keeps a figure's own text
    // as written, for a previewer that reads it as the user's Markdown.
    const QVariantMap& markdownRendererFlags() const { return m_rendererFlags; }
    void setMarkdownRendererFlags(const QVariantMap& flags) { m_rendererFlags = flags; }
    // The list marker from the user default "Markdown List": "*" or "-".
    static QString markdownListMarker();

private:
    bool m_richText = false;
    QString m_format;
    quint32 m_options = 0;
    QString m_assetsURL;
    int m_headingsToLevel = 0;
    int m_notesFormat = 1;
    QVariantMap m_rendererFlags;
};

} // namespace tavlocore
