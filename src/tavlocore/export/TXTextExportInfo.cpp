/*
 * Builds the value that tells a text export what to produce. Each factory starts from a default
 * object and sets just what differs, so no factory result is both rich text and in a named format.
 */
#include "tavlocore/export/TXTextExportInfo.h"

#include "platform/UserDefaults.h"

namespace tavlocore {

TXTextExportInfo TXTextExportInfo::exportAsPlainTextWithOptions(quint32 options)
{
    TXTextExportInfo info;
    info.m_options = options;
    return info;
}

TXTextExportInfo TXTextExportInfo::exportAsRichTextWithOptions(quint32 options)
{
    TXTextExportInfo info;
    info.m_richText = true;
    info.m_options = options;
    return info;
}

TXTextExportInfo TXTextExportInfo::exportAsPlainTextWithFormatOptions(const QString& format, quint32 options)
{
    TXTextExportInfo info;
    const QString lower = format.toLower();
    // "CSV" is stored as "csv"; an unknown name leaves the format empty, which means plain text.
    if (lower == kTXTextExportFormatMarkdown || lower == kTXTextExportFormatCSV || lower == kTXTextExportFormatTaskPaper)
        info.m_format = lower;
    info.m_options = options;
    return info;
}

QString TXTextExportInfo::markdownListMarker()
{
    const QString marker = platform::UserDefaults::standardUserDefaults().stringForKey(kTXMarkdownListMarkerDefaultsKey);
    // Any stored value but exactly "*" gives "-".
    return marker == QLatin1String("*") ? marker : QStringLiteral("-");
}

} // namespace tavlocore
