#pragma once

#include "controls/text/HVTextView.h"
#include "controls/text/rtf/RichTextDocument.h"

#include <QByteArray>
#include <QFont>
#include <QString>
#include <QVariantMap>

namespace viewers {

enum class TextDocumentFormat { Plain, RTF, RTFD };

// An editable text file: RTF and RTFD as rich text, every other text file
// as plain UTF-8. The document's modified flag is the save point: edits
// set it and markSaved clears it.
class TextDocumentView : public controls::HVTextView {
    Q_OBJECT
public:
    explicit TextDocumentView(QWidget* parent = nullptr);

    // The format the file's name asks for; a folder is RTFD. An RTFD that
    // is a file is the flat form.
    static TextDocumentFormat formatForPath(const QString& path);
    // False, showing nothing, when the file does not read in that format
    // (an HTML file's source reads as plain text).
    bool openFile(const QString& path, TextDocumentFormat format, QString* error = nullptr);
    // In the format its name asks for.
    bool openFile(const QString& path) { return openFile(path, formatForPath(path)); }
    QString filePath() const { return m_path; }
    TextDocumentFormat format() const { return m_format; }
    bool isRich() const { return m_format != TextDocumentFormat::Plain; }
    void setPlainTextFont(const QFont& font);

    bool isEdited() const;
    void markSaved();
    bool hasAttachments() const;

    // The whole text with its attachments and the file's document attributes.
    controls::RichTextDocument richTextDocument() const;
    // The bytes of the file: plain UTF-8, RTF (attachments that are
    // pictures embedded), or the flat form of RTFD.
    QByteArray dataForFormat(TextDocumentFormat format) const;
    // Writes the file in place of `path`: a single file (a flat RTFD too)
    // atomically, an RTFD folder complete before it replaces the old one.
    bool writeToPath(const QString& path, TextDocumentFormat format, QString* error = nullptr) const;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    bool insertPictureFromMimeData(const QMimeData* source) override;

private:
    QString uniqueAttachmentName(const QString& base) const;

    QString m_path;
    TextDocumentFormat m_format = TextDocumentFormat::Plain;
    QVariantMap m_documentAttributes;
};

} // namespace viewers
