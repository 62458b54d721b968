/*
 * Exports idea spaces as text through a small state machine driven by repeated calls of export_.
 * State 0 notes the time, state 1 handles one item per call, and state 2 reports failed writes and
 * ends the activity. An item's text is taken from its drawing and put under its title, then either
 * joined to the text collected so far or written to its own file. The joined text is written once,
 * after the last item. Table positions are character offsets, so they are shifted whenever text is
 * put in front of them.
 */
#include "output/TextProjectExporter.h"

#include "controls/ProgressController.h"
#include "controls/text/rtf/RichTextDocument.h"
#include "controls/text/rtf/RichTextFileCodec.h"
#include "hvcore/PathHelpers.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Trash.h"
#include "platform/UserDefaults.h"
#include "project/ProjectDocument.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/export/TXRichTextTables.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QFileInfo>

namespace output {

namespace {

const QString kLogTag = QStringLiteral("Export");

// One value for every text export: only one runs at a time.
qint64 s_lastStepSeconds = 0;

void appendTablesShifted(QList<controls::RichTextTable>& into, const QList<controls::RichTextTable>& tables, int by)
{
    // Each table is taken by value, so the shift leaves the caller's list unchanged.
    for (controls::RichTextTable table : tables) {
        table.start += by;
        into.append(table);
    }
}

QString defaultPlainPageBreak()
{
    // 88 characters in all: four line breaks, 80 hyphens and four more line breaks.
    return QStringLiteral("\n\n\n\n") + QString(80, u'-') + QStringLiteral("\n\n\n\n");
}

} // namespace

TextProjectExporter::TextProjectExporter(project::ProjectDocument* document, QObject* parent)
    : ProjectExporter(document, parent)
{
}

TextProjectExporter::~TextProjectExporter() = default;

void TextProjectExporter::configureProgressController()
{
    if (controls::ProgressController* progress = progressController()) {
        progress->setTitle(platform::localizedString("Exporting idea spaces"));
        // Matches the single increment that export_ makes for each index, including items that
        // yield no text.
        progress->setStepsToComplete(quint64(exportedAssets().size()));
        progress->setCancelEnabled(true);
    }
}

QString TextProjectExporter::pageBreak() const
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    // Rich text is asked for before Markdown, as in the other methods here, so it wins if both are
    // wanted. Its default break is character 12, the form feed.
    if (m_textExportInfo.wantsRichText())
        return defaults.stringForKeyWithDefault(kExportRichTextPageBreakKey, QString(QChar(12)));
    if (m_textExportInfo.wantsMarkdown())
        return defaults.stringForKeyWithDefault(kExportMarkdownPageBreakKey, defaultPlainPageBreak());
    return defaults.stringForKeyWithDefault(kExportTextPageBreakKey, defaultPlainPageBreak());
}

void TextProjectExporter::export_(QObject* sender)
{
    auto* progress = qobject_cast<controls::ProgressController*>(sender);
    // Cancelling takes effect between steps, never inside one. Text joined by then is not written,
    // because the state goes from 1 to 2 only after the last item.
    if ((progress && progress->isCancelled()) || m_currentState == 2) {
        showFailedWrites();
        scheduleActivityDidEnd(sender);
        return;
    }
    if (m_currentState == 0) {
        // Counts as the time of a step, so the first item also waits for the next second.
        s_lastStepSeconds = currentSeconds();
        m_currentState = 1;
        scheduleNextExport(sender);
        return;
    }
    // An empty list arrives here on the second call. No text has been joined then, so no file is
    // written and the next call ends the export.
    if (m_currentIndex >= quint64(exportedAssets().size())) {
        m_currentIndex = 0;
        m_currentState = 2;
        if (m_allTextToExport && !filename().isEmpty())
            writeSingleFile();
        scheduleNextExport(sender);
        return;
    }
    // If the last step ended in second 100, a call in second 100 is put off with the index
    // unchanged, and one in second 101 goes on.
    if (currentSeconds() <= s_lastStepSeconds) {
        scheduleNextExportAfterSecond(sender, s_lastStepSeconds);
        return;
    }
    const std::shared_ptr<tavlocore::TXAsset> item = exportedAssets().at(qsizetype(m_currentIndex));
    if (item) {
        // An alias exports the text and title of its target, while the progress message shows the
        // alias's own title.
        const auto target = item->isTypeOfOrganizerAlias() ? item->aliasTargetAsset() : item;
        if (progress)
            progress->setMessage(item->title());
        QString path = filename();
        // The setting counts only with two or more items; a single one always goes to the chosen
        // path. Clearing the path is what makes the item a file of its own.
        if (hasMultipleAssets()
            && platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kExportTextIntoSeparateFilesKey,
                                                                                    false))
            path.clear();
        if (target)
            exportDrawingAssetToFilename(target, path);
    }
    if (progress)
        progress->incrementStepsCompleted();
    // Moves on even when the item was null or gave no text, or the export would never reach its
    // end.
    ++m_currentIndex;
    // Read after the work, so a slow item is also followed by a wait for the next second.
    s_lastStepSeconds = currentSeconds();
    scheduleNextExport(sender);
}

std::optional<tavlocore::TXAttributedString> TextProjectExporter::textForDrawingWithExportInfo(
    const tavlocore::TXBaseDrawing& drawing, const tavlocore::TXTextExportInfo& info,
    QList<controls::RichTextTable>* tables)
{
    // No figures gives no value rather than an empty string, so the caller can skip the idea
    // space, title and page break included.
    const tavlocore::TXFigureList figures = drawing.figuresInScanlineOrder();
    if (figures.empty())
        return std::nullopt;
    tavlocore::TXAttributedString buffer;
    if (!info.wantsRichText()) {
        drawing.attributedStringWithExportInfoForSelectedFiguresIntoBuffer(info, figures, buffer);
        // Only the characters are kept, and the table list stays untouched on this path.
        return tavlocore::TXAttributedString(buffer.string());
    }
    tavlocore::richTextKeepingTablesForFiguresIntoBuffer(drawing, info, figures, buffer, tables);
    return buffer;
}

tavlocore::TXAttributedString TextProjectExporter::textUnderTitle(const tavlocore::TXAttributedString& text,
                                                                 const QString& title) const
{
    // The idea space's title heads its text, so that joined idea spaces
    // stay told apart.
    const QString line = title.simplified();
    if (line.isEmpty())
        return text;
    tavlocore::TXAttributedString titled(
        (m_textExportInfo.wantsMarkdown() ? QStringLiteral("# ") : QString()) + line + QStringLiteral("\n\n"));
    titled.appendAttributedString(text);
    return titled;
}

QString TextProjectExporter::separateFileExtension(const tavlocore::TXAttributedString& text) const
{
    if (m_textExportInfo.wantsRichText())
        return text.numberOfAttachments() > 0 ? QStringLiteral("rtfd") : QStringLiteral("rtf");
    if (m_textExportInfo.wantsMarkdown())
        return platform::UserDefaults::standardUserDefaults().stringForKeyWithDefault(kMarkdownExtensionKey,
                                                                                      QStringLiteral("md"));
    return QStringLiteral("txt");
}

void TextProjectExporter::exportDrawingAssetToFilename(const std::shared_ptr<tavlocore::TXAsset>& asset,
                                                       const QString& path)
{
    const auto current = project();
    tavlocore::TXOrganizerItemManager* manager = current ? current->organizerItemManager() : nullptr;
    const auto drawing = (manager && asset) ? manager->loadDrawingWithAsset(asset) : nullptr;
    if (!drawing)
        return;
    QList<controls::RichTextTable> ownTables;
    std::optional<tavlocore::TXAttributedString> text =
        textForDrawingWithExportInfo(*drawing, m_textExportInfo, &ownTables);
    // Closed before the check for missing text, so a drawing that was loaded is closed on both
    // ways out.
    manager->closeDrawing(drawing);
    if (!text)
        return;
    // Measured before the title is added; the growth is the shift for the tables. The title "Plan"
    // with two line breaks adds 6 characters to rich text, so a table starting at 10 moves to 16.
    const int bodyLength = text->length();
    text = textUnderTitle(*text, asset->title());
    QList<controls::RichTextTable> tables;
    appendTablesShifted(tables, ownTables, text->length() - bodyLength);
    if (!path.isEmpty()) {
        // The break goes in front of every text but the first, so the joined text neither begins
        // nor ends with one.
        if (m_allTextToExport)
            m_allTextToExport->appendAttributedString(tavlocore::TXAttributedString(pageBreak()));
        else
            m_allTextToExport.emplace();
        // Must come before the append, while the length is still the place where this text will
        // start: with 100 characters joined, a table at 16 is noted at 116.
        appendTablesShifted(m_allTables, tables, m_allTextToExport->length());
        m_allTextToExport->appendAttributedString(*text);
        return;
    }
    const QString target = uniqueFilenameForAssetInFolderWithExtension(asset, location(), separateFileExtension(*text));
    bool written = false;
    if (m_textExportInfo.wantsRichText()) {
        QString error;
        written = controls::RichTextFileCodec::writeRichTextWithDocumentAttributes(
            *text, target, text->numberOfAttachments() > 0, current->assetLibrary().get(), {}, &error, tables);
        if (!written)
            platform::logLine(kLogTag, QStringLiteral("Cannot write %1: %2").arg(target, error));
    } else {
        written = writeStringToFile(text->string(), target);
    }
    if (!written)
        noteFailedWriteToPath(target);
}

void TextProjectExporter::writeSingleFile()
{
    // Needs joined text to be present; export_ checks that before calling.
    const tavlocore::TXAttributedString& text = *m_allTextToExport;
    // The extension follows the kind of text, not the chosen name: "Notes.txt" becomes "Notes.rtf"
    // for rich text without attachments.
    const QString base = hvcore::stringByDeletingPathExtension(filename());
    QString target;
    if (m_textExportInfo.wantsRichText())
        target = base + (text.numberOfAttachments() > 0 ? QStringLiteral(".rtfd") : QStringLiteral(".rtf"));
    else if (m_textExportInfo.wantsMarkdown())
        target = base + QLatin1Char('.') + separateFileExtension(text);
    else
        target = base + QStringLiteral(".txt");
    // What had the name goes to the trash, where the user can get it back.
    if (QFileInfo(target).exists() || QFileInfo(target).isSymLink()) {
        // Links are tested separately because exists() follows them and is false when the target
        // is gone. If the move fails, that is logged and the write is still tried.
        QString error;
        if (!platform::trashItem(target, nullptr, &error))
            platform::logLine(kLogTag, QStringLiteral("Cannot move %1 to the trash: %2").arg(target, error));
    }
    bool written = false;
    if (m_textExportInfo.wantsRichText()) {
        QVariantMap attributes;
        if (platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kExportRTFWrapToPageKey, true))
            attributes.insert(QLatin1String(controls::kRichTextViewModeAttribute), 1);
        const auto current = project();
        QString error;
        written = controls::RichTextFileCodec::writeRichTextWithDocumentAttributes(
            text, target, text.numberOfAttachments() > 0, current ? current->assetLibrary().get() : nullptr,
            attributes, &error, m_allTables);
        if (!written) {
            platform::logLine(kLogTag, QStringLiteral("Cannot write %1: %2").arg(target, error));
            noteFailedWriteToPath(target);
        }
    } else {
        written = writeStringToFile(text.string(), target);
    }
    // After a failed write the path keeps its earlier value, which is empty in a first export.
    if (written)
        m_writtenFilePath = target;
}

} // namespace output
