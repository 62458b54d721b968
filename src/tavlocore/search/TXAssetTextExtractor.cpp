/*
 * Turns a file into plain text for searching, choosing the reader by the file name's suffix alone.
 * The bytes are read within a size bound, then go to a text decoder, Qt's HTML reader or Poppler,
 * and the result is cut to a length bound. An unknown suffix, an oversized file and a locked PDF
 * alike give an empty string.
 */
#include "tavlocore/search/TXAssetTextExtractor.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTextDocumentFragment>

#include <poppler-qt6.h>

#include <memory>

namespace tavlocore {

namespace {

enum class Format { None, Text, HTML, PDF };

Format formatOfFileName(const QString& fileName)
{
    // Only the part after the last dot counts, in lower case: "Notes.v2.MD" gives "md" and is read
    // as text.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("txt") || suffix == QLatin1String("text") || suffix == QLatin1String("md")
        || suffix == QLatin1String("markdown") || suffix == QLatin1String("taskpaper") || suffix == QLatin1String("csv"))
        return Format::Text;
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        return Format::HTML;
    if (suffix == QLatin1String("pdf"))
        return Format::PDF;
    return Format::None;
}

QString decoded(const QByteArray& bytes)
{
    // Plain text takes this way too: a byte order mark or a charset declaration decides. Where
    // that names an encoding Qt has no decoder for, UTF-8 takes over.
    auto decoder = QStringDecoder::decoderForHtml(bytes);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(bytes);
}

QString textOfPDF(const QByteArray& bytes)
{
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(bytes);
    if (!document || document->isLocked())
        return {};
    QString text;
    const int pages = std::min(document->numPages(), TXAssetTextExtractor::kMaximumPDFPages);
    // The length is looked at between pages, so the last page may run past the bound;
    // textOfFileAtPath cuts the rest.
    for (int index = 0; index < pages && text.size() < TXAssetTextExtractor::kMaximumTextLength; ++index) {
        const std::unique_ptr<Poppler::Page> page = document->page(index);
        if (page)
            text += page->text(QRectF()) + QLatin1Char('\n');
    }
    return text;
}

} // namespace

bool TXAssetTextExtractor::canExtractTextOfFileName(const QString& fileName)
{
    return formatOfFileName(fileName) != Format::None;
}

QString TXAssetTextExtractor::textOfFileAtPath(const QString& path, const QString& fileName)
{
    // A path ending in ".7" with the fileName "plan.pdf" is read as a PDF; without the fileName
    // its suffix would be "7" and the result empty.
    const Format format = formatOfFileName(fileName.isEmpty() ? path : fileName);
    if (format == Format::None)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaximumFileBytes)
        return {};
    // Not read(kMaximumFileBytes): that makes a buffer of the whole bound first.
    const QByteArray bytes = file.read(file.size());
    QString text;
    switch (format) {
    case Format::Text:
        text = decoded(bytes);
        break;
    case Format::HTML:
        // Qt's HTML reader knows no DTDs or external entities.
        text = QTextDocumentFragment::fromHtml(decoded(bytes)).toPlainText();
        break;
    case Format::PDF:
        text = textOfPDF(bytes);
        break;
    case Format::None:
        break;
    }
    return text.left(kMaximumTextLength);
}

} // namespace tavlocore
