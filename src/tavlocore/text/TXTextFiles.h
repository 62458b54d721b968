#pragma once

#include "tavlocore/text/TXAttributedString.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tavlocore {

class TXAssetLibrary;

// Rich text files (RTF, and RTFD folders) are read and written by a layer
// above the model, which installs itself here; without one the model offers
// plain text and Markdown only.
class TXRichTextFileCodec {
public:
    virtual ~TXRichTextFileCodec() = default;
    // `library` resolves the attachments the text names (asset UUIDs).
    virtual bool writeRichText(const TXAttributedString& text, const QString& path, bool folder,
                               const TXAssetLibrary* library, QString* error) const = 0;
    // Attachments come in as new assets of `library`; without one the text
    // keeps no attachment characters.
    virtual std::optional<TXAttributedString> readRichText(const QString& path, bool folder, TXAssetLibrary* library,
                                                           QString* error) const = 0;
};

// The text files figures keep in step with: the kind is the file's
// extension ("txt", "md", "rtf", "rtfd"), looked up through the MIME
// database for any other name.
class TXTextFiles {
public:
    // Larger files are refused when read.
    static constexpr qint64 kMaximumTextFileBytes = 16 * 1024 * 1024;

    static void setRichTextFileCodec(std::shared_ptr<const TXRichTextFileCodec> codec);
    static bool canReadAndWriteRichText();

    // The MIME types a figure's text can go to, in the order panels list them.
    static QStringList textFileMIMETypes();
    // The preferred extension of each, through the MIME database.
    static QStringList preferredExtensionsOfMIMETypes(const QStringList& mimeTypes);

    // Replaces the file (an RTFD folder for "rtfd") so that the old one stays
    // whole until the new one is.
    static bool writeTextToPath(const TXAttributedString& text, const QString& path, const TXAssetLibrary* library,
                                QString* error = nullptr);
    // A rich text file's pictures come in as assets of `library`, when given.
    static std::optional<TXAttributedString> readTextFromPath(const QString& path, QString* error = nullptr,
                                                              TXAssetLibrary* library = nullptr);
    // SHA-256 of what is at the path (an RTFD folder's text file); empty when
    // nothing can be read.
    static QByteArray digestOfPath(const QString& path);
    // When what the digest reads was last modified; invalid when nothing is there.
    static QDateTime modificationDateOfPath(const QString& path);
};

} // namespace tavlocore
