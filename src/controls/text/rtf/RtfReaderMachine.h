#pragma once

// The reader's state machine; only the reader's own files include this.

#include "controls/text/rtf/RichTextDocument.h"
#include "controls/text/rtf/RtfCodePages.h"
#include "controls/text/rtf/RtfControlWords.h"
#include "controls/text/rtf/RtfReader.h"
#include "controls/text/rtf/RtfTables.h"
#include "controls/text/rtf/RtfTokenizer.h"

#include <QColor>
#include <QHash>
#include <QList>

namespace controls::rtf {

// Where the text and control words of a group go.
enum class Destination {
    Normal,
    Skip,
    FontTable,
    ColorTable,
    Info,
    InfoField,
    Field,
    FieldInstruction,
    Picture,
    NeXTGraphic,
    ListTable,
    List,
    ListLevel,
    LevelMarker,
    ListOverrideTable,
    ListOverride,
    OldList,
    Wikilink,
};

// Character formatting; saved and restored with each group.
struct CharState {
    int font = -1;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    int underline = 0;
    int strike = 0;
    int superscript = 0;
    int baselineHalfPoints = 0;
    int foreground = 0;
    int background = 0;
    bool hidden = false;
};

// Paragraph formatting in RTF's units (twips), applied when the paragraph ends.
struct ParagraphState {
    int alignment = tavlocore::kTXTextAlignmentLeft;
    int leftTwips = 0;
    int rightTwips = 0;
    int firstTwips = 0;
    int beforeTwips = 0;
    int afterTwips = 0;
    int lineSpacing = 0;
    bool lineSpacingMultiple = false;
    int listOverride = 0;
    int listLevel = 0;
    int oldListMarker = 0;
    int oldListLevel = 0;
};

// Everything an RTF group saves: its destination and formatting.
struct Group {
    Destination destination = Destination::Normal;
    CharState chars;
    ParagraphState paragraph;
    int unicodeSkip = 1;
    QString link;
    QString wikilink;
    int field = -1;
    QString infoKey;
    bool ignorable = false;
    bool pictureWanted = false;
    QString pictureExtension;
    int oldListMarker = kTextListMarkerDecimal;
    int oldListLevel = 0;
    bool oldListSet = false;
};

// One read of one RTF text.
class Reader {
public:
    Reader(const QByteArray& data, const RtfReadLimits& limits)
        : m_tokenizer(data), m_limits(limits)
    {
    }

    RichTextReadResult run();

private:
    Group& top() { return m_groups.last(); }
    void problem(const QString& text)
    {
        if (!m_result.problems.contains(text))
            m_result.problems.append(text);
    }

    bool groupStart();
    void groupEnd();
    void controlWord(const RtfToken& token);
    void controlSymbol(const RtfToken& token);
    void text(QByteArrayView bytes);
    void binary(QByteArrayView bytes);
    void character(QChar c);
    void destinationText(const QString& text);
    bool destinationWord(Word word);

    // A run without \f uses the document's default font.
    int fontNumber(const CharState& chars) const { return chars.font >= 0 ? chars.font : m_defaultFont; }
    CodePage currentCodePage() const;
    const tavlocore::TXTextAttributes& currentAttributes();
    void append(const QString& text, const tavlocore::TXTextAttributes& attributes, bool mergeable);
    void appendText(const QString& text);
    void appendAttachment(const QString& name);
    void endParagraph();
    void cellEnd();
    void rowEnd();
    void finishParagraph();
    tavlocore::TXParagraphStyle paragraphStyle(const ParagraphState& state) const;
    void finishFontEntry();
    void finishPicture(const Group& group);
    QString uniqueAttachmentName(const QString& base, const QString& extension);
    tavlocore::TXAttributedString buildText() const;

    RtfTokenizer m_tokenizer;
    const RtfReadLimits m_limits;
    RichTextReadResult m_result;

    QList<Group> m_groups;
    qint64 m_groupCount = 0;
    int m_overflowDepth = 0;
    int m_skipCount = 0;
    bool m_swallowPending = false;
    bool m_swallowNow = false;

    CodePage m_codePage = CodePage::Windows1252;
    int m_defaultFont = 0;
    QHash<int, FontEntry> m_fonts;
    int m_fontNumber = -1;
    int m_fontCharset = -1;
    QString m_fontName;
    QList<QColor> m_colors;
    int m_red = -1;
    int m_green = -1;
    int m_blue = -1;

    QStringList m_fieldInstructions;
    QString m_propertyText;
    QByteArray m_picture;
    int m_pictureHigh = -1;
    qsizetype m_totalPictureBytes = 0;
    // The next number to try for each base name and extension.
    QHash<QString, int> m_nextAttachmentNumber;

    QHash<int, QList<ListLevel>> m_lists;
    QList<ListLevel> m_listLevels;
    ListLevel m_listLevel;
    int m_listId = 0;
    QHash<int, int> m_listOverrides;
    int m_overrideListId = 0;
    int m_overrideIndex = 0;

    QString m_text;
    QList<tavlocore::TXAttributedString::Run> m_runs;
    bool m_lastRunMergeable = false;
    quint64 m_stateVersion = 1;
    quint64 m_cachedVersion = 0;
    quint64 m_lastRunVersion = 0;
    tavlocore::TXTextAttributes m_cachedAttributes;
    struct Paragraph {
        int start = 0;
        int length = 0;
        tavlocore::TXParagraphStyle style;
    };
    QList<Paragraph> m_paragraphs;
    int m_paragraphStart = 0;
    bool m_textLimitReached = false;
    // Cells are parted by tabs: the tab after a cell waits until another
    // cell follows, so that a row's last cell ends with the row.
    bool m_cellPending = false;
    int m_rowStart = -1;
};

} // namespace controls::rtf
