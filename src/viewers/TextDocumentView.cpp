/*
 * Loads a text file into the editor, tells whether it was edited, and writes it back as plain
 * text, RTF or RTFD. openFile reads and decodes everything before it touches the view, so a failed
 * read leaves the current text in place. The format it stores then decides whether the view takes
 * rich text and pictures. Saving gathers the text with richTextDocument or string and does not
 * clear the modified flag; the caller does that with markSaved.
 */
#include "viewers/TextDocumentView.h"

#include "controls/text/rtf/RtfReader.h"
#include "controls/text/rtf/RtfWriter.h"
#include "controls/text/rtf/Rtfd.h"
#include "platform/AtomicFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QStringDecoder>
#include <QTextDocument>

namespace viewers {

using controls::RichTextDocument;
using controls::RichTextReadResult;

namespace {

// Unicode's object replacement character, which holds the place of an attachment in the text.
constexpr QChar kAttachmentCharacter(0xFFFC);

} // namespace

TextDocumentView::TextDocumentView(QWidget* parent) : controls::HVTextView(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setUndoRedoEnabled(true);
}

TextDocumentFormat TextDocumentView::formatForPath(const QString& path)
{
    const QFileInfo info(path);
    const QString ext = info.suffix().toLower();
    // Tested before "rtf", so an existing folder is RTFD whatever its suffix. The disk is
    // consulted only for absolute paths; a relative one is judged by its suffix alone.
    if (ext == QLatin1String("rtfd") || (info.isAbsolute() && info.isDir()))
        return TextDocumentFormat::RTFD;
    if (ext == QLatin1String("rtf"))
        return TextDocumentFormat::RTF;
    return TextDocumentFormat::Plain;
}

bool TextDocumentView::openFile(const QString& path, TextDocumentFormat format, QString* error)
{
    RichTextDocument read;
    if (format == TextDocumentFormat::RTFD) {
        // A project embeds an RTFD as one file, in its flat form.
        QFile flat(path);
        // Anything that is not a file, a missing path included, goes to readFolder, whose result
        // then tells of success or failure.
        const bool isFlat = QFileInfo(path).isFile();
        if (isFlat && !flat.open(QIODevice::ReadOnly)) {
            if (error)
                *error = flat.errorString();
            return false;
        }
        const RichTextReadResult result = isFlat ? controls::Rtfd::unflatten(flat.readAll())
                                                 : controls::Rtfd::readFolder(path);
        if (!result.ok) {
            if (error)
                *error = result.problems.join(QLatin1String("; "));
            return false;
        }
        read = result.document;
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            if (error)
                *error = file.errorString();
            return false;
        }
        const QByteArray data = file.readAll();
        if (format == TextDocumentFormat::RTF) {
            const RichTextReadResult result = controls::RtfReader::read(data);
            if (!result.ok) {
                if (error)
                    *error = result.problems.join(QLatin1String("; "));
                return false;
            }
            read = result.document;
        } else {
            QStringDecoder decoder(QStringDecoder::Utf8);
            const QString text = decoder(data);
            // Binary data is no plain text; the next view takes it.
            if (decoder.hasError() || text.contains(QChar(0))) {
                if (error)
                    *error = QStringLiteral("not UTF-8 text");
                return false;
            }
            read.text = tavlocore::TXAttributedString(text);
        }
    }
    m_path = path;
    // Has to be set before the isRich calls below, which read it.
    m_format = format;
    m_documentAttributes = read.documentAttributes;
    setAcceptRichText(isRich());
    // The data goes in ahead of the text whose attachments refer to it by name.
    addAttachmentData(read.attachments);
    if (isRich())
        setAttributedString(read.text);
    else
        setPlainText(read.text.string());
    // Otherwise undo could step back past the loading, and the freshly opened file would count as
    // edited.
    document()->clearUndoRedoStacks();
    document()->setModified(false);
    return true;
}

void TextDocumentView::setPlainTextFont(const QFont& font)
{
    if (isRich())
        return;
    // The font of plain text is only a matter of display and is not saved, so the flag is put back
    // as it was. Rich text is left alone because its fonts belong to the file.
    const bool modified = document()->isModified();
    document()->setDefaultFont(font);
    document()->setModified(modified);
}

bool TextDocumentView::isEdited() const
{
    return document()->isModified();
}

void TextDocumentView::markSaved()
{
    document()->setModified(false);
}

// The placeholder alone proves nothing, since it can also occur as an ordinary character; the
// attributes settle it. Searching the string first avoids asking for them when there is no
// placeholder.
bool TextDocumentView::hasAttachments() const
{
    return isRich() && string().contains(kAttachmentCharacter) && attributedString().numberOfAttachments() > 0;
}

RichTextDocument TextDocumentView::richTextDocument() const
{
    RichTextDocument whole = richTextDocumentFromRange(tavlocore::TXTextRange{0, textLength()});
    // These belong to the file and not to a range of text, so the copy kept by openFile is put
    // back; without it a save would lose them.
    whole.documentAttributes = m_documentAttributes;
    return whole;
}

QByteArray TextDocumentView::dataForFormat(TextDocumentFormat format) const
{
    // Plain text keeps the characters only; styles and attachment data are left out.
    if (format == TextDocumentFormat::Plain)
        return string().toUtf8();
    if (format == TextDocumentFormat::RTFD)
        return controls::Rtfd::flatten(richTextDocument());
    return controls::RtfWriter::write(richTextDocument());
}

bool TextDocumentView::writeToPath(const QString& path, TextDocumentFormat format, QString* error) const
{
    // An RTFD becomes a folder unless a file already stands at the path: a flat RTFD stays flat,
    // while a new path gets a folder.
    if (format == TextDocumentFormat::RTFD && !QFileInfo(path).isFile())
        return controls::Rtfd::writeFolder(controls::Rtfd::withStorableAttachmentNames(richTextDocument()), path,
                                           error);
    return platform::writeFileAtomically(path, dataForFormat(format), error);
}

bool TextDocumentView::canInsertFromMimeData(const QMimeData* source) const
{
    if (isRich() && source && source->hasImage())
        return true;
    return controls::HVTextView::canInsertFromMimeData(source);
}

// Stores the picture as PNG data under a new name and replaces the selection with one placeholder
// character that carries this name. False means that nothing was inserted, as for plain text or an
// image that does not convert.
bool TextDocumentView::insertPictureFromMimeData(const QMimeData* source)
{
    // A picture becomes an attachment the file keeps, not a Qt resource
    // that no save would write.
    if (!isRich() || !source || !source->hasImage())
        return false;
    const QImage image = qvariant_cast<QImage>(source->imageData());
    if (image.isNull())
        return false;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QString name = uniqueAttachmentName(QStringLiteral("Pasted Image"));
    addAttachmentData({{name, png}});
    // Starting from the typing attributes gives the placeholder the style that text typed here
    // would have.
    tavlocore::TXTextAttributes attributes = typingAttributes();
    attributes.setAttachment(name);
    replaceCharactersInRangeWithAttributedString(selectedRange(),
                                                 tavlocore::TXAttributedString(QString(kAttachmentCharacter), attributes));
    didChangeText();
    return true;
}

// Attachments are keyed by name, so a name used twice would make two placeholders share one
// picture. The first is "Pasted Image.png", then "Pasted Image 2.png", and so on to the first free
// number.
QString TextDocumentView::uniqueAttachmentName(const QString& base) const
{
    const QMap<QString, QByteArray> existing = attachmentData();
    QString name = base + QStringLiteral(".png");
    for (int n = 2; existing.contains(name); ++n)
        name = QStringLiteral("%1 %2.png").arg(base).arg(n);
    return name;
}

} // namespace viewers
