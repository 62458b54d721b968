#include "inspector/DetachedPopoverControllerCache.h"

#include "platform/UserDefaults.h"

#include <QRegularExpression>
#include <QVariantMap>

#include <optional>

namespace inspector {

namespace {

const QString kTitleKey = QStringLiteral("Title");
const QString kFrameKey = QStringLiteral("Frame");

QString frameString(const QRect& frame)
{
    return QStringLiteral("{{%1, %2}, {%3, %4}}").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
}

std::optional<QRect> frameFromString(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\{\{\s*(-?\d+)\s*,\s*(-?\d+)\s*\}\s*,\s*\{\s*(\d+)\s*,\s*(\d+)\s*\}\}$)"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    return QRect(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
                 match.captured(4).toInt());
}

} // namespace

DetachedPopoverControllerCache& DetachedPopoverControllerCache::sharedDetachedPopoverControllerCache()
{
    static DetachedPopoverControllerCache cache;
    return cache;
}

void DetachedPopoverControllerCache::registerPanelFactory(const QString& controllerName, PanelFactory factory)
{
    m_factories[controllerName] = std::move(factory);
}

void DetachedPopoverControllerCache::addDetachedPanel(const QString& controllerName, QWidget* panel)
{
    m_panels[controllerName] = panel;
}

QWidget* DetachedPopoverControllerCache::detachedPanel(const QString& controllerName) const
{
    const auto it = m_panels.find(controllerName);
    return it == m_panels.end() ? nullptr : it->second.data();
}

void DetachedPopoverControllerCache::storeAllDetachedPopovers()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    QStringList names;
    for (const auto& [name, panel] : m_panels) {
        if (!panel || !panel->isVisible())
            continue;
        defaults.setObjectForKey(QVariantMap{{kTitleKey, panel->windowTitle()}, {kFrameKey, frameString(panel->geometry())}},
                                 name);
        names << name;
    }
    if (names.isEmpty())
        defaults.removeObjectForKey(kDetachedPopoversDefaultsKey);
    else
        defaults.setObjectForKey(names, kDetachedPopoversDefaultsKey);
}

void DetachedPopoverControllerCache::restoreAllDetachedPopovers()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    for (const QString& name : defaults.stringArrayForKey(kDetachedPopoversDefaultsKey)) {
        const auto factory = m_factories.find(name);
        if (factory == m_factories.end() || !factory->second)
            continue;
        QWidget* panel = factory->second();
        if (!panel)
            continue;
        const QVariantMap stored = defaults.dictionaryForKey(name);
        if (const auto frame = frameFromString(stored.value(kFrameKey).toString()))
            panel->setGeometry(*frame);
        if (stored.contains(kTitleKey))
            panel->setWindowTitle(stored.value(kTitleKey).toString());
        addDetachedPanel(name, panel);
        panel->show();
    }
}

} // namespace inspector
