#pragma once

#include "controls/text/rtf/RichTextDocument.h"
#include "controls/text/rtf/RtfReader.h"

#include <QByteArray>
#include <QString>

namespace controls {

struct RtfdReadLimits {
    RtfReadLimits rtf;
    qint64 maxFileBytes = 64 * 1024 * 1024;
    qint64 maxTotalBytes = 256 * 1024 * 1024;
    int maxEntries = 10'000;
};

// RTFD: a folder holding "TXT.rtf" and the attachment files the text names.
// The flat form, for the pasteboard, packs the same files into one block of
// data. Attachment names are single file names; anything else (a path, "..",
// a link, a special file) is refused and reported, never followed.
class Rtfd {
public:
    static constexpr char kTextFileName[] = "TXT.rtf";

    static RichTextReadResult readFolder(const QString& path, const RtfdReadLimits& limits = {});
    // Crash-safe: the new folder is complete before it takes the old one's place.
    static bool writeFolder(const RichTextDocument& document, const QString& path, QString* error = nullptr);

    static QByteArray flatten(const RichTextDocument& document);
    static RichTextReadResult unflatten(const QByteArray& data, const RtfdReadLimits& limits = {});

    static bool isValidAttachmentName(const QString& name);
    // Attachment names made safe to store: invalid or clashing ones renamed,
    // with the text's attachment attributes following.
    static RichTextDocument withStorableAttachmentNames(const RichTextDocument& document);
};

} // namespace controls
