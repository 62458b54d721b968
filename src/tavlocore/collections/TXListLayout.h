#pragma once

#include "tavlocore/collections/TXCollectionLayout.h"

#include <QMap>
#include <QStringList>

namespace tavlocore {

// What stands before list items. Mixed: each item shows its own hint (the
// attribute below, an integer of this enum), or a check box when its task
// check mark is visible.
enum TXListPrefixStyle : quint32 {
    kTXListPrefixMixed = 0,
    kTXListPrefixBullet = 1,
    kTXListPrefixNumber = 2,
    kTXListPrefixCheckbox = 3,
    kTXListPrefixNone = 4,
    // Only as an item's answer: its level has a prefix of its own.
    kTXListPrefixCustom = 5,
};
inline const QString kTXListItemPrefixAttribute = QStringLiteral("TXListPrefix");
// Room the prefix takes before an item.
inline constexpr double kTXListPrefixWidth = 18.0;
// The largest width a list may be asked to keep.
inline constexpr double kTXListMaximumWidth = 100000.0;
// Custom prefix, bullet and suffix texts stay within this many characters.
inline constexpr int kTXListMaximumCustomPrefixLength = 64;
// Levels that may have settings of their own: 1 (top-level items) … this.
inline constexpr int kTXListMaximumCustomLevel = 1000;

// A level's own look. A custom prefix stands for the items of the level
// instead of the list's prefix style: prefix text, bullet, suffix text. A
// bullet of "1", "a", "A", "i" or "I" counts the item among its siblings in
// that form; any other bullet is drawn as it is. A line spacing of 0 is the
// list's.
struct TXListLevelSettings {
    bool customPrefix = false;
    QString prefix;
    QString bullet;
    QString suffix;
    double lineSpacing = 0;

    bool isDefault() const { return *this == TXListLevelSettings(); }
    bool operator==(const TXListLevelSettings&) const = default;
};

// A list: the title on top, the items below it one per line in outline
// order, each level indented further. Collapsed items hide their own items.
class TXListLayout : public TXCollectionLayout {
public:
    static std::shared_ptr<TXListLayout> collectionLayout();

    TXCollectionLayoutKind layoutKind() const override { return TXCollectionLayoutKind::List; }
    std::shared_ptr<TXCollectionLayout> clone() const override;
    TXCollectionLayoutResult layoutCollection(const TXCollectionFigure& collection) const override;
    // One empty item, ready for typing.
    void setupWithDefaultContent() override;

    // Space between consecutive lines.
    double lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(double spacing);
    // A level's own spacing, else the list's.
    double lineSpacingForLevel(int level) const;
    // 0 gives the level the list's spacing again.
    void setLineSpacingForLevel(double spacing, int level);
    // The least width the list keeps however narrow its items; 0 fits it
    // to them.
    double width() const { return m_width; }
    void setWidth(double width);
    // How much further each level is indented.
    double indentPerLevel() const { return m_indentPerLevel; }
    void setIndentPerLevel(double indent);
    // The prefix drawn before items (0 = mixed).
    quint32 prefixStyle() const { return m_prefixStyle; }
    void setPrefixStyle(quint32 style);
    // With child hints, items keep the prefixes they carry (a mixed list).
    void setPrefixStyleUseChildHints(quint32 style, bool useChildHints);
    // Custom prefixes per level (level 1 = top-level items).
    bool prefixStyleIsCustomForLevel(int level) const { return levelSettings(level).customPrefix; }
    void setPrefixStyleIsCustomForLevel(bool custom, int level);
    QString customPrefixForLevel(int level) const { return levelSettings(level).prefix; }
    void setCustomPrefixForLevel(const QString& prefix, int level);
    QString customBulletForLevel(int level) const { return levelSettings(level).bullet; }
    void setCustomBulletForLevel(const QString& bullet, int level);
    QString customSuffixForLevel(int level) const { return levelSettings(level).suffix; }
    void setCustomSuffixForLevel(const QString& suffix, int level);
    TXListLevelSettings levelSettings(int level) const { return m_levels.value(level); }
    const QMap<int, TXListLevelSettings>& allLevelSettings() const { return m_levels; }
    void setAllLevelSettings(const QMap<int, TXListLevelSettings>& levels);
    // The bullets a custom prefix offers, as their menu shows them.
    static QStringList customBullets();
    // --- list format ---
    // Branches that cannot be collapsed: every item shows, folded or not.
    bool isAlwaysExpanded() const { return m_alwaysExpanded; }
    void setAlwaysExpanded(bool alwaysExpanded);
    // --- end of list format ---

    // The prefix an item shows (TXListPrefixStyle, never mixed) and, for
    // numbers, its text ("3."); for a custom level, the item's whole prefix.
    quint32 prefixForFigure(const TXCollectionFigure& collection, const TXBaseFigure& figure) const;
    quint32 itemLayoutKey(const TXCollectionFigure& collection, const TXBaseFigure& figure) const override
    {
        return prefixForFigure(collection, figure);
    }
    QString numberTextForFigure(const TXCollectionFigure& collection, const std::shared_ptr<TXBaseFigure>& figure) const;
    QString customPrefixTextForFigure(const TXCollectionFigure& collection,
                                      const std::shared_ptr<TXBaseFigure>& figure) const;

    // Up and down step from line to line, left to the parent and right to
    // the first child; previous and next follow the lines too. Extending
    // up or down takes the lines from the first to the last selected one
    // and one more.
    std::shared_ptr<TXBaseFigure> figureInDirectionOfFigure(int direction,
                                                            const std::shared_ptr<TXBaseFigure>& figure) const override;
    TXFigureList extendSelectedFiguresInDirection(const TXFigureList& figures, int direction) const override;

    TXListLayout() = default;
    TXListLayout(const TXListLayout&) = default;

protected:
    void writeSettings(QCborMap& settings) const override;
    void readSettings(const QCborMap& settings) override;

private:
    // Changes one level's settings as one undo step; the default drops the entry.
    void changeLevelSettings(int level, const std::function<void(TXListLevelSettings&)>& change);
    // The item's number among its siblings, from their start number.
    static int itemNumberForFigure(const TXCollectionFigure& collection, const std::shared_ptr<TXBaseFigure>& figure);
    // What the prefixes of custom levels need across (widest text), by level.
    QHash<int, double> customPrefixWidths(const TXCollectionFigure& collection) const;

    double m_lineSpacing = 4.0;
    double m_indentPerLevel = 20.0;
    double m_width = 0.0;
    quint32 m_prefixStyle = 0;
    // --- list format ---
    bool m_alwaysExpanded = false;
    // --- end of list format ---
    QMap<int, TXListLevelSettings> m_levels;
};

} // namespace tavlocore
