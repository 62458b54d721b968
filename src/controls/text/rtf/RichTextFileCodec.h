#pragma once

#include "controls/text/rtf/RichTextDocument.h"
#include "tavlocore/text/TXTextFiles.h"

#include <QByteArray>
#include <QMap>
#include <QVariantMap>

namespace controls {

// RTF and RTFD files for the model's text files: figures' attachments
// (asset UUIDs) go out as the assets' files, and come in as new assets.
class RichTextFileCodec : public tavlocore::TXRichTextFileCodec {
public:
    // Makes this the model's rich text codec.
    static void install();

    bool writeRichText(const tavlocore::TXAttributedString& text, const QString& path, bool folder,
                       const tavlocore::TXAssetLibrary* library, QString* error) const override;
    // The same with document attributes (RichTextDocument's keys) and the
    // tables the text holds.
    static bool writeRichTextWithDocumentAttributes(const tavlocore::TXAttributedString& text, const QString& path,
                                                    bool folder, const tavlocore::TXAssetLibrary* library,
                                                    const QVariantMap& documentAttributes, QString* error,
                                                    const QList<RichTextTable>& tables = {});
    // --- pictures that are no assets ---
    // The document the writers make of the text: an attachment naming an
    // asset of the library carries the asset's file, one naming a key of
    // `pictures` that image file's data (a picture made for the text only);
    // any other is left out.
    static RichTextDocument documentForText(const tavlocore::TXAttributedString& text,
                                            const tavlocore::TXAssetLibrary* library,
                                            const QMap<QString, QByteArray>& pictures = {});
    // RTF, or an RTFD folder, of such a document; atomic either way.
    static bool writeRichTextDocument(const RichTextDocument& document, const QString& path, bool folder,
                                      QString* error);
    // --- end of pictures that are no assets ---
    std::optional<tavlocore::TXAttributedString> readRichText(const QString& path, bool folder,
                                                              tavlocore::TXAssetLibrary* library,
                                                              QString* error) const override;
    // The attached files become assets of the library, the text naming
    // them by UUID; one that cannot come in is left out of the text.
    // Answers whether every one came in.
    static bool takeInAttachments(RichTextDocument& document, tavlocore::TXAssetLibrary& library);
};

} // namespace controls
