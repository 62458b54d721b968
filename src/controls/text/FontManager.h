#pragma once

#include "controls/text/TextFontConverter.h"

#include <QFont>
#include <QFontDialog>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QList>
#include <QStringList>

#include <optional>

class QWidget;

namespace controls {

inline constexpr char kFavoriteFontFamiliesDefault[] = "Favorite Font Families";
inline constexpr char kRecentlyUsedFontFamiliesDefault[] = "Recently Used Font Families";

// One face of a family as the typeface pop-ups list it.
struct FontMember {
    QString postScriptName;
    // The face's name in its family: "Book", "Bold", "Condensed Oblique".
    QString faceName;
    // 100 … 900 as in CSS.
    int weight = 400;
    // FontManager::kItalicTrait and kBoldTrait (weight 600 and up).
    int traits = 0;
};

// The application's font panel (Format › Font › Show Fonts) and the font
// manager behind it. Each change the user makes in the panel goes as
// `changeFont:` to the first responder of the window that was in front,
// with the manager as the sender: its conversion changes only what the user
// changed (family, size, weight, slant, underline, strikeout), each font of
// the text keeping the rest. Main thread.
class FontManager : public QObject, public TextFontConverter {
    Q_OBJECT
public:
    // Trait masks of the Bold and Italic items, read from the sender's tag.
    static constexpr int kItalicTrait = 1;
    static constexpr int kBoldTrait = 2;

    static FontManager* sharedFontManager();

    // Shows the panel, made on first use, in front.
    Q_INVOKABLE void orderFrontFontPanel(QObject* sender);
    // The sender's tag names the trait; a text view that is the first
    // responder converts its selected text (or what is typed next).
    Q_INVOKABLE void addFontTrait(QObject* sender);
    Q_INVOKABLE void removeFontTrait(QObject* sender);

    std::optional<QFont> convertFont(const QFont& font) const override;

    // The installed faces of the family, lightest first; none for an
    // unknown family.
    QList<FontMember> availableMembersOfFontFamily(const QString& family) const;
    // The user's own lists of families (user defaults), the recent one
    // newest first and at most kMaximumRecentFontFamilies long. The desktop
    // keeps no such lists.
    static constexpr int kMaximumRecentFontFamilies = 10;
    static QStringList favoriteFontFamilies();
    static QStringList recentlyUsedFontFamilies();
    static void noteRecentlyUsedFontFamily(const QString& family);

    // Null until the panel is first shown.
    QFontDialog* fontPanel() const { return m_panel; }

private:
    FontManager();
    struct Change {
        std::optional<QString> family;
        std::optional<double> pointSize;
        std::optional<int> weight;
        std::optional<bool> italic;
        std::optional<bool> underline;
        std::optional<bool> strikeOut;
    };

    void panelFontChanged(const QFont& font);
    void sendTraitChange(QObject* sender, bool add);
    // Where the panel's changes go: the focus of the window in front
    // before the panel, else that window.
    QObject* changeTarget() const;
    void rememberWindow(QWidget* window);

    QPointer<QFontDialog> m_panel;
    QPointer<QWidget> m_window;
    QFont m_shown;
    Change m_change;
    bool m_settingPanelFont = false;
};

} // namespace controls
