#pragma once

#include <QColor>
#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>
#include <QStringList>

namespace tavlocore {

// Horizontal alignment codes as the text setters use them.
enum TXTextAlignment : int {
    kTXTextAlignmentLeft = 0,
    kTXTextAlignmentRight = 1,
    kTXTextAlignmentCenter = 2,
    kTXTextAlignmentJustified = 3,
};

// Paragraph attributes. Zero line heights, multiple and spacing mean "not
// set" (the text view's natural value), as in the text system.
struct TXParagraphStyle {
    int alignment = kTXTextAlignmentLeft;
    double lineSpacing = 0;
    double minimumLineHeight = 0;
    double maximumLineHeight = 0;
    double lineHeightMultiple = 0;
    double paragraphSpacingBefore = 0;
    double paragraphSpacingAfter = 0;
    double firstLineHeadIndent = 0;
    double headIndent = 0;
    double tailIndent = 0;
    int listMarkerStyle = 0; // 0 = no list
    int listLevel = 0;

    bool operator==(const TXParagraphStyle&) const = default;
};

// One attribute key each; a set of attributes records which keys it holds.
enum class TXTextAttributeKey : quint32 {
    FontFamily = 1u << 0,
    FontSize = 1u << 1,
    FontWeight = 1u << 2,
    Italic = 1u << 3,
    ForegroundColor = 1u << 4,
    BackgroundColor = 1u << 5,
    ParagraphStyle = 1u << 6,
    Link = 1u << 7,
    Attachment = 1u << 8,
    BaselineOffset = 1u << 9,
    Strikethrough = 1u << 10,
    Underline = 1u << 11,
    Superscript = 1u << 12,
    ParagraphStyleUUID = 1u << 13,
    CharacterStyleUUID = 1u << 14,
    ParagraphOverrideKeys = 1u << 15,
    CharacterOverrideKeys = 1u << 16,
    Wikilink = 1u << 17,
    FontStyleName = 1u << 18,
    Kern = 1u << 19,
    Capitalization = 1u << 20,
};

inline constexpr quint32 kTXAllTextAttributeKeys = (1u << 21) - 1;

inline constexpr int kTXFontWeightNormal = 400;
inline constexpr int kTXFontWeightBold = 700;
// Kern beyond this, either way, is taken as this.
inline constexpr double kTXMaximumKern = 100;

// The attributes of one run of text. Only the keys that were set count: two
// sets are equal when they hold the same keys with equal values, and merging
// one into another overrides only the keys it holds.
class TXTextAttributes {
public:
    bool has(TXTextAttributeKey key) const { return (m_keys & quint32(key)) != 0; }
    bool isEmpty() const { return m_keys == 0; }
    quint32 keys() const { return m_keys; }
    void remove(TXTextAttributeKey key);
    // Only the keys of the mask (TXTextAttributeKey bits), with their values.
    TXTextAttributes attributesWithKeys(quint32 mask) const;
    void removeKeys(quint32 mask);
    // `other`'s keys override ours; keys only we hold stay.
    void addAttributes(const TXTextAttributes& other);

    QString fontFamily() const { return m_fontFamily; }
    void setFontFamily(const QString& family);
    double fontSize() const { return m_fontSize; }
    void setFontSize(double size);
    // 100 … 900 as in CSS; 700 and up shows bold.
    int fontWeight() const { return m_fontWeight; }
    void setFontWeight(int weight);
    bool isBold() const { return m_fontWeight >= 600; }
    void setBold(bool bold) { setFontWeight(bold ? kTXFontWeightBold : kTXFontWeightNormal); }
    bool isItalic() const { return m_italic; }
    void setItalic(bool italic);
    // The face within the family as the font system names it ("Light",
    // "Condensed Bold"): weight and slant alone cannot tell such faces apart.
    QString fontStyleName() const { return extra().fontStyleName; }
    void setFontStyleName(const QString& styleName);
    // Extra room after each character, in points; negative tightens.
    double kern() const { return extra().kern; }
    void setKern(double kern);
    // A QFont::Capitalization value: 0 as typed, 1 all upper case, 2 all
    // lower case, 3 small capitals, 4 each word capitalised.
    int capitalization() const { return extra().capitalization; }
    void setCapitalization(int capitalization);

    QColor foregroundColor() const { return m_foregroundColor; }
    void setForegroundColor(const QColor& color);
    QColor backgroundColor() const { return extra().backgroundColor; }
    void setBackgroundColor(const QColor& color);

    const TXParagraphStyle& paragraphStyle() const { return extra().paragraphStyle; }
    void setParagraphStyle(const TXParagraphStyle& style);

    QString link() const { return extra().link; }
    void setLink(const QString& url);
    // The URL of a wikilink, held over the whole bracketed text; kept apart
    // from the link, which the text system follows by itself.
    QString wikilink() const { return extra().wikilink; }
    void setWikilink(const QString& url);
    // The UUID of the asset shown inline.
    QString attachment() const { return extra().attachment; }
    void setAttachment(const QString& assetUUID);

    double baselineOffset() const { return extra().baselineOffset; }
    void setBaselineOffset(double offset);
    // Line styles as the text system counts them (a style and pattern mask);
    // 0 = none, 1 = single.
    int strikethrough() const { return extra().strikethrough; }
    void setStrikethrough(int style);
    int underline() const { return extra().underline; }
    void setUnderline(int style);
    // 1 superscript, -1 subscript, 0 neither (larger values stack).
    int superscript() const { return extra().superscript; }
    void setSuperscript(int level);

    QString paragraphStyleUUID() const { return extra().paragraphStyleUUID; }
    void setParagraphStyleUUID(const QString& uuid);
    QString characterStyleUUID() const { return extra().characterStyleUUID; }
    void setCharacterStyleUUID(const QString& uuid);
    QStringList paragraphOverrideKeys() const { return extra().paragraphOverrideKeys; }
    void setParagraphOverrideKeys(const QStringList& keys);
    QStringList characterOverrideKeys() const { return extra().characterOverrideKeys; }
    void setCharacterOverrideKeys(const QStringList& keys);

    bool operator==(const TXTextAttributes& other) const;

private:
    // The attributes most runs do without, shared between copies until one
    // of them changes, so that plain runs stay small.
    struct Extra : QSharedData {
        QColor backgroundColor;
        TXParagraphStyle paragraphStyle;
        QString link;
        QString wikilink;
        QString attachment;
        double baselineOffset = 0;
        int strikethrough = 0;
        int underline = 0;
        int superscript = 0;
        QString paragraphStyleUUID;
        QString characterStyleUUID;
        QStringList paragraphOverrideKeys;
        QStringList characterOverrideKeys;
        QString fontStyleName;
        double kern = 0;
        int capitalization = 0;

        bool operator==(const Extra& other) const;
    };

    void mark(TXTextAttributeKey key) { m_keys |= quint32(key); }
    const Extra& extra() const;
    Extra& mutableExtra();

    quint32 m_keys = 0;
    int m_fontWeight = kTXFontWeightNormal;
    double m_fontSize = 0;
    QString m_fontFamily;
    bool m_italic = false;
    QColor m_foregroundColor;
    QSharedDataPointer<Extra> m_extra;
};

} // namespace tavlocore
