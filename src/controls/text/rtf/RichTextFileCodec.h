#pragma once

#include "controls/text/rtf/RichTextDocument.h"
#include "tavlocore/text/TXTextFiles.h"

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
    std::optional<tavlocore::TXAttributedString> readRichText(const QString& path, bool folder,
                                                              tavlocore::TXAssetLibrary* library,
                                                              QString* error) const override;
    // The attached files become assets of the library, the text naming
    // them by UUID; one that cannot come in is left out of the text.
    // Answers whether every one came in.
    static bool takeInAttachments(RichTextDocument& document, tavlocore::TXAssetLibrary& library);
};

} // namespace controls
