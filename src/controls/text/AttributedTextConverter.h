#pragma once

#include "tavlocore/text/TXAttributedString.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QUrl>

#include <optional>

class QTextBlock;
class QTextDocument;

namespace controls {

// The model's attributed text on Qt's text document and back. Document
// positions and model indexes agree one to one: every block boundary is one
// "\n" in the model. Attributes without a Qt equivalent (exact line styles,
// baseline offsets in points, style identifiers, attachments, wikilinks) travel in user
// properties of the formats, so a round trip keeps them.
enum TextFormatProperty : int {
    kTextAttachmentProperty = QTextFormat::UserProperty + 0x7A00,
    kTextBaselineOffsetProperty,
    kTextStrikethroughProperty,
    kTextUnderlineProperty,
    kTextSuperscriptProperty,
    kTextParagraphStyleUUIDProperty,
    kTextCharacterStyleUUIDProperty,
    kTextParagraphOverrideKeysProperty,
    kTextCharacterOverrideKeysProperty,
    kTextParagraphStyleProperty,
    kTextLineSpacingProperty,
    kTextMinimumLineHeightProperty,
    kTextMaximumLineHeightProperty,
    kTextLineHeightMultipleProperty,
    kTextTailIndentProperty,
    kTextWikilinkProperty,
};

QTextCharFormat charFormatForAttributes(const tavlocore::TXTextAttributes& attributes);
tavlocore::TXTextAttributes attributesForCharFormat(const QTextCharFormat& format);

QTextBlockFormat blockFormatForParagraphStyle(const tavlocore::TXParagraphStyle& style);
// Empty when the block carries no paragraph attributes at all.
std::optional<tavlocore::TXParagraphStyle> paragraphStyleForBlock(const QTextBlock& block);

// The image resource under which an attachment's picture is looked up.
QUrl attachmentResourceUrl(const QString& attachment);
// Registers the attachments that are pictures with the document.
void addAttachmentResources(QTextDocument* document, const QMap<QString, QByteArray>& attachments);

void setAttributedString(QTextDocument* document, const tavlocore::TXAttributedString& string);
tavlocore::TXAttributedString attributedString(const QTextDocument* document);
// The document's characters as the model holds them, without the attributes.
QString documentText(const QTextDocument* document);
tavlocore::TXAttributedString attributedSubstring(const QTextDocument* document, tavlocore::TXTextRange range);

// Replaces the range with the string; answers the position after it. A
// paragraph whose first character is inserted takes that character's
// paragraph style; inserted paragraphs without one continue the style of
// the paragraph the insertion began in.
int replaceRangeWithAttributedString(QTextDocument* document, tavlocore::TXTextRange range,
                                     const tavlocore::TXAttributedString& string);

// The character formats over a range, one entry per stretch of equal format;
// a block boundary counts as one character with the next block's format.
struct TextFormatRun {
    tavlocore::TXTextRange range;
    QTextCharFormat format;
};
QList<TextFormatRun> charFormatRuns(const QTextDocument* document, tavlocore::TXTextRange range);

} // namespace controls
