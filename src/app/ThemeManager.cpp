/*
 * Loads the bundled and personal themes from property lists, keeps track of the current one and
 * answers lookups of its elements. Setup reads both lists and picks the remembered theme; every
 * change of theme then goes through switchToTheme, which stores the choice, sets the application's
 * appearance and posts a notification. Adding or deleting a personal theme rewrites or removes the
 * personal file. Lookups can fall back along dotted names, and the typed getters build on that one
 * search.
 */
#include "app/ThemeManager.h"

#include "app/Application.h"
#include "hvcore/Alerts.h"
#include "hvcore/ColorStrings.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace app {

namespace {

const QString kTitleKey = QStringLiteral("title");
const QString kIsUntitledKey = QStringLiteral("isUntitled");

QString titleOf(const Theme& theme)
{
    return theme ? theme->value(kTitleKey).toString() : QString();
}

// Stable, so themes whose titles differ only in case keep their order from before the sort.
void sortByTitle(ThemeList& themes)
{
    std::stable_sort(themes.begin(), themes.end(), [](const Theme& a, const Theme& b) {
        return titleOf(a).compare(titleOf(b), Qt::CaseInsensitive) < 0;
    });
}

// A missing file, another root type and entries that are not maps are passed over without an
// error; the result then has fewer themes or none.
ThemeList readThemes(const QString& path)
{
    ThemeList themes;
    if (path.isEmpty() || !QFile::exists(path))
        return themes;
    const QVariant root = platform::readPropertyListFile(path);
    if (root.typeId() != QMetaType::QVariantList)
        return themes;
    for (const QVariant& entry : root.toList())
        if (entry.typeId() == QMetaType::QVariantMap)
            themes.push_back(std::make_shared<QVariantMap>(entry.toMap()));
    sortByTitle(themes);
    return themes;
}

QString themesPathInFolder(const QString& folder)
{
    return folder.isEmpty() ? QString() : QDir(folder).filePath(kThemesFileName);
}

// Lets through the two known appearance names and turns anything else into an empty string, so
// stray text from a theme or the defaults does not reach the application.
QString knownAppearanceName(const QString& name)
{
    return name == kAppearanceNameAqua || name == kAppearanceNameDarkAqua ? name : QString();
}

} // namespace

ThemeManager& ThemeManager::sharedManager()
{
    static ThemeManager manager;
    return manager;
}

// The names form a hierarchy by their dots, which findElementForElementInherit climbs.
ThemeManager::ThemeManager()
    : m_themeElements{QStringLiteral("fill"),
                      QStringLiteral("fill.Organizer"),
                      QStringLiteral("fill.Organizer.Sections"),
                      QStringLiteral("fill.Organizer.Items"),
                      QStringLiteral("fill.Shelf"),
                      QStringLiteral("fill.InspectorBar"),
                      QStringLiteral("fill.StatusBar"),
                      QStringLiteral("fill.Content"),
                      QStringLiteral("font.Organizer"),
                      QStringLiteral("fontSize.Organizer"),
                      QStringLiteral("text.Organizer"),
                      QStringLiteral("text.Organizer.Sections"),
                      QStringLiteral("text.Organizer.Items"),
                      QStringLiteral("dark"),
                      QStringLiteral("dark.Organizer"),
                      QStringLiteral("dark.Shelf"),
                      QStringLiteral("dark.InspectorBar"),
                      QStringLiteral("dark.StatusBar")}
{
}

ThemeManager::ThemeManager(const QString& bundledRepositoryPath, const QString& personalRepositoryPath)
    : ThemeManager()
{
    // With the flag off, both path functions use the folders given here instead of asking the
    // repository manager on each call.
    m_followsRepositoryManager = false;
    m_bundledRepositoryPath = bundledRepositoryPath;
    m_personalRepositoryPath = personalRepositoryPath;
}

QString ThemeManager::bundledThemesPath() const
{
    return themesPathInFolder(m_followsRepositoryManager
                                  ? tavlocore::TXRepositoryManager::repositoryManager().bundledPath()
                                  : m_bundledRepositoryPath);
}

QString ThemeManager::personalThemesPath() const
{
    return themesPathInFolder(m_followsRepositoryManager
                                  ? tavlocore::TXRepositoryManager::repositoryManager().personalPath()
                                  : m_personalRepositoryPath);
}

// Rereads both files. A personal theme wins over a bundled one with the same title, and the
// comparison here is case-sensitive, unlike the one in addPersonalTheme.
void ThemeManager::setup()
{
    const QString remembered =
        platform::UserDefaults::standardUserDefaults().stringForKey(kAppearanceThemeDefaultsKey);
    m_currentTheme.reset();
    Theme found;

    m_personalThemes = readThemes(personalThemesPath());
    for (const Theme& theme : m_personalThemes)
        if (titleOf(theme) == remembered)
            found = theme;

    m_bundledThemes = readThemes(bundledThemesPath());
    if (!found) {
        const auto bundled = std::find_if(m_bundledThemes.begin(), m_bundledThemes.end(),
                                          [&](const Theme& theme) { return titleOf(theme) == remembered; });
        if (bundled != m_bundledThemes.end())
            found = *bundled;
    }
    // Called even when nothing was found: the null theme clears the remembered title and applies
    // the appearance from the user defaults.
    switchToTheme(found);
}

void ThemeManager::switchToTheme(const Theme& theme)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    // Must come before the appearance lookup below, which reads m_currentTheme.
    m_currentTheme = theme;
    QString appearance;
    if (theme) {
        if (theme->contains(kTitleKey))
            defaults.setObjectForKey(theme->value(kTitleKey), kAppearanceThemeDefaultsKey);
        // Without inheritance, so only the theme's own "dark" entry counts; if it is absent or
        // unknown, the appearance is empty.
        appearance = appearanceForElementInherit(QStringLiteral("dark"), false);
    } else {
        defaults.removeObjectForKey(kAppearanceThemeDefaultsKey);
        appearance = knownAppearanceName(defaults.stringForKey(kAppearanceDefaultsKey));
    }
    Application::setAppearance(appearance);
    // Posted last, so observers that ask for colors or the appearance get the new values. The
    // object is null when no theme is set.
    platform::NotificationCenter::defaultCenter().postNotificationName(kThemeChangedNotification, theme.get());
}

// Runs the whole switch again with the same theme, which applies the appearance and notifies
// observers, for instance after its map was edited in place.
void ThemeManager::refresh()
{
    switchToTheme(m_currentTheme);
}

// Replaces a personal theme with the same title regardless of case: adding "Ocean" takes the place
// of "ocean". The list in memory keeps the new theme even when the file cannot be written.
bool ThemeManager::addPersonalTheme(const Theme& theme)
{
    if (!theme)
        return false;
    const QString title = titleOf(theme);
    const auto same = std::find_if(m_personalThemes.begin(), m_personalThemes.end(), [&](const Theme& existing) {
        return titleOf(existing).compare(title, Qt::CaseInsensitive) == 0;
    });
    if (same != m_personalThemes.end())
        m_personalThemes.erase(same);
    m_personalThemes.push_back(theme);
    sortByTitle(m_personalThemes);
    if (writePersonalThemes())
        return true;
    // A silent failure would let the user believe the theme is kept.
    hvcore::HVRunWarningAlert(platform::localizedString("Could Not Save Theme"),
                              platform::localizedString("The theme could not be saved to the file “%1”.")
                                  .arg(QDir::toNativeSeparators(personalThemesPath())));
    return false;
}

// Finds the theme by pointer, not by title, so an equal copy is not deleted. The current theme
// does not change: m_currentTheme holds its own reference until the next switch.
bool ThemeManager::deletePersonalTheme(const Theme& theme)
{
    const auto it = std::find(m_personalThemes.begin(), m_personalThemes.end(), theme);
    if (!theme || it == m_personalThemes.end())
        return false;
    m_personalThemes.erase(it);
    // The last theme takes the file with it instead of leaving an empty list on disk.
    if (!m_personalThemes.empty())
        writePersonalThemes();
    else if (const QString path = personalThemesPath(); !path.isEmpty())
        QFile::remove(path);
    return true;
}

bool ThemeManager::writePersonalThemes()
{
    const QString path = personalThemesPath();
    if (path.isEmpty())
        return false;
    QVariantList themes;
    for (const Theme& theme : m_personalThemes) {
        // The mark is removed from a copy, so the theme in memory keeps it.
        QVariantMap stored = *theme;
        stored.remove(kIsUntitledKey);
        themes.append(stored);
    }
    QString error;
    // The folder is created first, as a new personal repository may not have one. If mkpath fails,
    // nothing is written and the logged error text is empty.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !platform::writePropertyListFile(path, themes, &error)) {
        platform::logLine(QStringLiteral("Themes"), QStringLiteral("Cannot write %1: %2").arg(path, error));
        return false;
    }
    return true;
}

// With inheritance, the last part is cut off until the theme has the name: "fill.Organizer.Items"
// tries itself, then "fill.Organizer", then "fill". Without it the name comes back unchecked, even
// if the theme lacks it.
QString ThemeManager::findElementForElementInherit(const QString& element, bool inherit) const
{
    if (!inherit)
        return element;
    if (!m_currentTheme)
        return {};
    QString name = element;
    while (!name.isEmpty()) {
        if (m_currentTheme->contains(name))
            return name;
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot < 0)
            return {};
        name.truncate(dot);
    }
    return {};
}

// Returns the stored value as it is, which need not be a string; the typed getters below check or
// convert it. Without a theme or a match the variant is invalid.
QVariant ThemeManager::stringForElementInherit(const QString& element, bool inherit) const
{
    if (!m_currentTheme)
        return {};
    const QString key = findElementForElementInherit(element, inherit);
    return key.isEmpty() ? QVariant() : m_currentTheme->value(key);
}

// A missing element and text that is not a number both give 0, so a caller cannot tell them from a
// stored 0.
qint64 ThemeManager::integerForElementInherit(const QString& element, bool inherit) const
{
    return stringForElementInherit(element, inherit).toLongLong();
}

QColor ThemeManager::colorForElementInherit(const QString& element, bool inherit) const
{
    const QVariant value = stringForElementInherit(element, inherit);
    // Anything but a string gives an invalid QColor, which callers can test with isValid().
    return value.typeId() == QMetaType::QString ? hvcore::colorForString(value.toString()) : QColor();
}

QString ThemeManager::appearanceForElementInherit(const QString& element, bool inherit) const
{
    const QVariant value = stringForElementInherit(element, inherit);
    return value.typeId() == QMetaType::QString ? knownAppearanceName(value.toString()) : QString();
}

} // namespace app
