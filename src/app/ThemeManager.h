#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace app {

// A theme dictionary: "title" and one value per element it sets. Shared so
// that the current theme can be the very object held in a list.
using Theme = std::shared_ptr<QVariantMap>;
using ThemeList = std::vector<Theme>;

inline const QString kThemeChangedNotification = QStringLiteral("Theme Changed");
inline const QString kAppearanceThemeDefaultsKey = QStringLiteral("Appearance Theme");
inline const QString kAppearanceDefaultsKey = QStringLiteral("Appearance");
inline const QString kAppearanceNameAqua = QStringLiteral("NSAppearanceNameAqua");
inline const QString kAppearanceNameDarkAqua = QStringLiteral("NSAppearanceNameDarkAqua");
inline const QString kThemesFileName = QStringLiteral("Themes.plist");

// The appearance themes: the built-in "Themes.plist" (read only) and the
// personal one, and the current theme whose element values the windows read.
// Main thread only.
class ThemeManager {
public:
    static ThemeManager& sharedManager();

    // Reads both files from these repository folders instead of TavloCore's.
    ThemeManager(const QString& bundledRepositoryPath, const QString& personalRepositoryPath);
    ThemeManager(const ThemeManager&) = delete;
    ThemeManager& operator=(const ThemeManager&) = delete;

    void setup();
    void switchToTheme(const Theme& theme);
    void refresh();
    bool addPersonalTheme(const Theme& theme);
    bool deletePersonalTheme(const Theme& theme);

    // Without inherit the name comes back unchanged; with it, the name or the
    // longest dotted prefix the current theme holds, else empty.
    QString findElementForElementInherit(const QString& element, bool inherit) const;
    QVariant stringForElementInherit(const QString& element, bool inherit) const;
    qint64 integerForElementInherit(const QString& element, bool inherit) const;
    QColor colorForElementInherit(const QString& element, bool inherit) const;
    // A system appearance name, or empty for none.
    QString appearanceForElementInherit(const QString& element, bool inherit) const;

    QVariant stringForElement(const QString& element) const { return stringForElementInherit(element, true); }
    qint64 integerForElement(const QString& element) const { return integerForElementInherit(element, true); }
    QColor colorForElement(const QString& element) const { return colorForElementInherit(element, true); }
    QString appearanceForElement(const QString& element) const
    {
        return appearanceForElementInherit(element, true);
    }

    const ThemeList& bundledThemes() const { return m_bundledThemes; }
    void setBundledThemes(const ThemeList& themes) { m_bundledThemes = themes; }
    const ThemeList& personalThemes() const { return m_personalThemes; }
    void setPersonalThemes(const ThemeList& themes) { m_personalThemes = themes; }
    Theme currentTheme() const { return m_currentTheme; }
    void setCurrentTheme(const Theme& theme) { m_currentTheme = theme; }
    const QStringList& themeElements() const { return m_themeElements; }
    void setThemeElements(const QStringList& elements) { m_themeElements = elements; }

    QString personalThemesPath() const;
    QString bundledThemesPath() const;

private:
    ThemeManager();
    bool writePersonalThemes();

    bool m_followsRepositoryManager = true;
    QString m_bundledRepositoryPath;
    QString m_personalRepositoryPath;
    ThemeList m_bundledThemes;
    ThemeList m_personalThemes;
    Theme m_currentTheme;
    QStringList m_themeElements;
};

} // namespace app
