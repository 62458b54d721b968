#pragma once

#include "tavlocore/text/TXTextFiles.h"

#include <QVariantMap>

namespace controls {

// RTF and RTFD files for the model's text files: figures' attachments
// (asset UUIDs) go out as the assets' files; what comes in keeps only text.
class RichTextFileCodec : public tavlocore::TXRichTextFileCodec {
public:
    // Makes this the model's rich text codec.
    static void install();

    bool writeRichText(const tavlocore::TXAttributedString& text, const QString& path, bool folder,
                       const tavlocore::TXAssetLibrary* library, QString* error) const override;
    // The same with document attributes (RichTextDocument's keys).
    static bool writeRichTextWithDocumentAttributes(const tavlocore::TXAttributedString& text, const QString& path,
                                                    bool folder, const tavlocore::TXAssetLibrary* library,
                                                    const QVariantMap& documentAttributes, QString* error);
    std::optional<tavlocore::TXAttributedString> readRichText(const QString& path, bool folder,
                                                              QString* error) const override;
};

} // namespace controls
