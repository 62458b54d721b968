#pragma once

#include "controls/text/rtf/RichTextDocument.h"
#include "output/ProjectExporter.h"

#include "tavlocore/export/TXTextExportInfo.h"
#include "tavlocore/text/TXAttributedString.h"

#include <optional>

namespace tavlocore {
class TXBaseDrawing;
}

namespace output {

// User defaults of the text export.
inline const QString kExportTextIntoSeparateFilesKey = QStringLiteral("Export Text Into Separate Files");
inline const QString kMarkdownExtensionKey = QStringLiteral("Markdown Extension");
inline const QString kExportTextPageBreakKey = QStringLiteral("Export Text Page Break");
inline const QString kExportMarkdownPageBreakKey = QStringLiteral("Export Markdown Page Break");
inline const QString kExportRichTextPageBreakKey = QStringLiteral("Export Rich Text Page Break");
inline const QString kExportRTFWrapToPageKey = QStringLiteral("Export RTF Wrap To Page");

// Exports the text of idea spaces, figures in reading order, as plain
// text, rich text (RTF, RTFD with attachments) or Markdown: joined into the
// chosen file with page breaks between them, or one file per idea space.
// At most one idea space per second of the clock.
class TextProjectExporter : public ProjectExporter {
    Q_OBJECT
public:
    explicit TextProjectExporter(project::ProjectDocument* document, QObject* parent = nullptr);
    ~TextProjectExporter() override;

    const tavlocore::TXTextExportInfo& textExportInfo() const { return m_textExportInfo; }
    void setTextExportInfo(const tavlocore::TXTextExportInfo& info) { m_textExportInfo = info; }
    bool completedSuccessfully() const override { return m_currentState == 2; }
    Q_INVOKABLE void export_(QObject* sender) override;

    // Appends the idea space's text to the joined text (a path given) or
    // writes it to a file of its own (no path).
    void exportDrawingAssetToFilename(const std::shared_ptr<tavlocore::TXAsset>& asset, const QString& path);
    // Rich for rich text, else the plain string; nothing without figures.
    // In rich text a table or matrix is rows of tab-parted cells, each one
    // noted in `tables`.
    static std::optional<tavlocore::TXAttributedString> textForDrawingWithExportInfo(
        const tavlocore::TXBaseDrawing& drawing, const tavlocore::TXTextExportInfo& info,
        QList<controls::RichTextTable>* tables = nullptr);
    // The page break of the kind of text, from the user defaults.
    QString pageBreak() const;

    quint64 currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(quint64 index) { m_currentIndex = index; }
    quint64 currentState() const { return m_currentState; }
    void setCurrentState(quint64 state) { m_currentState = state; }
    const std::optional<tavlocore::TXAttributedString>& allTextToExport() const { return m_allTextToExport; }
    // The file the single-file export wrote, empty before or without one.
    QString writtenFilePath() const { return m_writtenFilePath; }

protected:
    void configureProgressController() override;

private:
    void writeSingleFile();
    QString separateFileExtension(const tavlocore::TXAttributedString& text) const;
    // The idea space's title as the first paragraph (a heading in Markdown).
    tavlocore::TXAttributedString textUnderTitle(const tavlocore::TXAttributedString& text,
                                                 const QString& title) const;

    tavlocore::TXTextExportInfo m_textExportInfo;
    quint64 m_currentIndex = 0;
    quint64 m_currentState = 0;
    std::optional<tavlocore::TXAttributedString> m_allTextToExport;
    QList<controls::RichTextTable> m_allTables;
    QString m_writtenFilePath;
};

} // namespace output
