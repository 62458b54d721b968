/*
 * Lets the user pick a screen colour through the desktop portal over D-Bus. A probe first asks for
 * the portal's version and sets the availability. A sampling then subscribes to the request's
 * Response signal, calls PickColor, and ends in finish, which hands the colour or none to the
 * handler. One sampling runs at a time, and its state is the request number, the path listened to,
 * the handler and its context. Starting another one abandons the former without calling its
 * handler.
 */
#include "platform/ColorSampler.h"

#include "platform/Log.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QLoggingCategory>
#include <QTimer>

#include <cmath>

namespace platform {

namespace {

const QString kLogTag = QStringLiteral("ColorSampler");

// A desktop without a session bus or portal is an ordinary one, not a fault:
// why the sampler is off is told only when this category is turned on.
Q_LOGGING_CATEGORY(lcColorSampler, "tavlo.platform.colorsampler", QtInfoMsg)
const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenshotInterface = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString kResponseSignal = QStringLiteral("Response");

// PickColor came with the Screenshot interface's version 2.
constexpr uint kFirstVersionWithPickColor = 2;

// The portal names a request's object after the caller's unique bus name
// and the token the caller chose, so the answer can be heard before the
// call returns.
QString expectedRequestPath(const QDBusConnection& bus, const QString& token)
{
    // For the bus name ":1.42" and the token "tavlo_color_1" the path ends in
    // "/request/1_42/tavlo_color_1".
    QString sender = bus.baseService();
    sender.remove(0, sender.startsWith(QLatin1Char(':')) ? 1 : 0);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return kPortalPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}

bool isNumber(const QVariant& value)
{
    // QVariant would also turn text into a number, so the type itself is checked and a string such
    // as "0.5" is refused.
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// The colour as it came: a (ddd) structure off the bus, or a list.
QVariantList colorComponents(QVariant color)
{
    // A value may still be wrapped in a D-Bus variant, which is taken off before its type is
    // looked at.
    if (color.metaType() == QMetaType::fromType<QDBusVariant>())
        color = color.value<QDBusVariant>().variant();
    if (color.metaType() == QMetaType::fromType<QVariantList>())
        return color.toList();
    if (color.metaType() != QMetaType::fromType<QDBusArgument>())
        return {};
    const QDBusArgument argument = color.value<QDBusArgument>();
    // The type is checked before beginStructure, which expects a structure at this position.
    if (argument.currentType() != QDBusArgument::StructureType)
        return {};
    QVariantList components;
    argument.beginStructure();
    while (!argument.atEnd()) {
        QVariant component = argument.asVariant();
        // Never more than a colour needs: the rest is refused anyway.
        if (!component.isValid() || components.size() > 3)
            return {};
        components.append(component);
    }
    argument.endStructure();
    return components;
}

} // namespace

ColorSampler& ColorSampler::shared()
{
    // Made at first use and not deleted, so it is not torn down among the other statics at exit.
    // The probe's answer comes later, through the event loop.
    static ColorSampler* const sampler = [] {
        auto* created = new ColorSampler;
        created->probe();
        return created;
    }();
    return *sampler;
}

ColorSampler::ColorSampler() = default;

QString ColorSampler::unavailableToolTip()
{
    return QStringLiteral("Picking a screen colour needs the desktop portal.");
}

// Asks without blocking. With no bus or an error reply the availability is left as it is.
void ColorSampler::probe()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        qCDebug(lcColorSampler) << "no session bus, so no screen colours";
        return;
    }
    QDBusMessage question = QDBusMessage::createMethodCall(kPortalService, kPortalPath,
                                                           QStringLiteral("org.freedesktop.DBus.Properties"),
                                                           QStringLiteral("Get"));
    question << kScreenshotInterface << QStringLiteral("version");
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(question), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *watcher;
        if (reply.isError()) {
            qCDebug(lcColorSampler).noquote() << "the desktop portal offers no screenshots:" << reply.error().message();
            return;
        }
        const QVariant version = reply.value().variant();
        // A portal with version 1 has screenshots but no PickColor, so it counts as unavailable;
        // version 2 and later will do.
        const bool available = isNumber(version) && version.toLongLong() >= kFirstVersionWithPickColor;
        if (!available)
            qCDebug(lcColorSampler).noquote() << "the desktop portal's screenshots are version" << version.toString()
                                              << "; picking a colour needs" << kFirstVersionWithPickColor;
        if (!m_availabilitySetForTesting)
            setAvailable(available);
    });
}

void ColorSampler::setAvailableForTesting(bool available)
{
    // Set first, so that a probe answer still on its way cannot overwrite the value chosen by the
    // test.
    m_availabilitySetForTesting = true;
    setAvailable(available);
}

void ColorSampler::setAvailable(bool available)
{
    if (m_available == available)
        return;
    m_available = available;
    emit availabilityChanged(available);
}

void ColorSampler::showSamplerWithSelectionHandler(QObject* context, SelectionHandler handler)
{
    // Comes before the availability check, so an earlier sampling is dropped even when no new one
    // can start.
    abandon();
    if (!m_available) {
        if (!handler)
            return;
        // Later, as the portal would answer; the context's going drops it.
        QTimer::singleShot(0, context ? context : this, [handler = std::move(handler)] { handler(std::nullopt); });
        return;
    }

    QDBusConnection bus = QDBusConnection::sessionBus();
    // The number makes the token unique within this object and lets a late reply to an older call
    // be recognised.
    const quint64 request = ++m_request;
    m_sampling = true;
    m_context = context;
    // A null m_context alone could mean that none was given or that it has been destroyed since.
    // This flag tells the two apart in finish.
    m_hasContext = context != nullptr;
    m_handler = std::move(handler);

    const QString token = QStringLiteral("tavlo_color_%1").arg(request);
    // Must come before the call: the answer may be sent before the call's own reply is handled,
    // and would otherwise be missed.
    listenAt(expectedRequestPath(bus, token));

    QDBusMessage call =
        QDBusMessage::createMethodCall(kPortalService, kPortalPath, kScreenshotInterface, QStringLiteral("PickColor"));
    // The portal builds the request path from this token, which makes it the path already listened
    // to.
    call << QString() << QVariantMap{{QStringLiteral("handle_token"), token}};
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, request] {
        watcher->deleteLater();
        // Either a newer sampling has begun, or the Response signal came first and this one is
        // already finished.
        if (request != m_request || !m_sampling)
            return;
        const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
        if (reply.isError()) {
            logLine(kLogTag, QStringLiteral("the desktop portal did not pick a colour: %1").arg(reply.error().message()));
            // A call that failed has no request to answer it, so the handler is told here instead
            // of waiting for a Response.
            finish(std::nullopt);
            return;
        }
        // Portals before the handle token answer on a path of their own.
        const QString path = reply.value().path();
        // The usual case is that the paths agree and the subscription stays. Otherwise listening
        // moves to the path the portal named.
        if (path != m_requestPath)
            listenAt(path);
    });
}

// Reads the portal's answer, a number and a map of results. Signals for another path, or after the
// sampling ended, are ignored, so an old request cannot finish a new one.
void ColorSampler::handleResponse(const QDBusMessage& message)
{
    if (!m_sampling || message.path() != m_requestPath)
        return;
    const QVariantList arguments = message.arguments();
    if (arguments.size() != 2 || arguments.at(0).metaType() != QMetaType::fromType<uint>()) {
        logLine(kLogTag, QStringLiteral("the desktop portal answered with something else than a response"));
        finish(std::nullopt);
        return;
    }
    const uint response = arguments.at(0).toUInt();
    QVariantMap results;
    // A map off the bus usually arrives still packed and has to be unpacked; one that is already a
    // plain map is taken as it is.
    if (arguments.at(1).metaType() == QMetaType::fromType<QDBusArgument>())
        results = qdbus_cast<QVariantMap>(arguments.at(1).value<QDBusArgument>());
    else
        results = arguments.at(1).toMap();
    const std::optional<QColor> color = colorFromPortalResponse(response, results);
    // A cancel is the user's choice; anything else without a colour is a fault.
    if (!color && response != 1)
        logLine(kLogTag, QStringLiteral("the desktop portal's answer %1 holds no usable colour").arg(response));
    finish(color);
}

// Turns an answer into a colour, or none unless the response is 0 and "color" holds exactly three
// numbers from 0 to 1. So (1.0, 0.5, 0.0) gives an orange, while (1.2, 0.5, 0.0) is refused and
// not clamped.
std::optional<QColor> ColorSampler::colorFromPortalResponse(uint response, const QVariantMap& results)
{
    if (response != 0)
        return std::nullopt;
    const auto found = results.constFind(QStringLiteral("color"));
    if (found == results.constEnd())
        return std::nullopt;
    const QVariantList components = colorComponents(*found);
    if (components.size() != 3)
        return std::nullopt;
    double rgb[3];
    for (int index = 0; index < 3; ++index) {
        const QVariant& component = components.at(index);
        if (!isNumber(component))
            return std::nullopt;
        const double value = component.toDouble();
        // NaN compares false with both bounds, so it needs the check of its own.
        if (!std::isfinite(value) || value < 0.0 || value > 1.0)
            return std::nullopt;
        rgb[index] = value;
    }
    return QColor::fromRgbF(float(rgb[0]), float(rgb[1]), float(rgb[2]));
}

// Drops the sampling in progress without calling its handler. A reply that still comes for it is
// ignored because m_sampling is false or the request number has moved on.
void ColorSampler::abandon()
{
    if (!m_sampling)
        return;
    stopListening();
    m_sampling = false;
    m_handler = {};
    m_context.clear();
    m_hasContext = false;
}

void ColorSampler::finish(std::optional<QColor> color)
{
    // All state is cleared before the handler runs, so a sampling that the handler starts is not
    // wiped out afterwards.
    stopListening();
    m_sampling = false;
    // Taken first: the handler may well start the next sampling.
    SelectionHandler handler = std::move(m_handler);
    // A moved-from function may hold anything, so it is emptied explicitly.
    m_handler = {};
    // Worked out before the context is cleared below, since clearing makes it null in each case. A
    // handler whose context is gone is not called.
    const bool contextGone = m_hasContext && !m_context;
    m_context.clear();
    m_hasContext = false;
    if (handler && !contextGone)
        handler(color);
}

void ColorSampler::listenAt(const QString& requestPath)
{
    // One path is listened to at a time, so the former subscription ends first.
    stopListening();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.connect(kPortalService, requestPath, kRequestInterface, kResponseSignal, this, SLOT(handleResponse(QDBusMessage))))
        logLine(kLogTag, QStringLiteral("cannot hear the desktop portal's answer: %1").arg(bus.lastError().message()));
    // handleResponse compares incoming signals with this path, and stopListening needs it to end
    // the same subscription.
    m_requestPath = requestPath;
}

void ColorSampler::stopListening()
{
    // An empty path means that nothing is being listened to, so this may be called more than once.
    if (m_requestPath.isEmpty())
        return;
    QDBusConnection::sessionBus().disconnect(kPortalService, m_requestPath, kRequestInterface, kResponseSignal, this,
                                             SLOT(handleResponse(QDBusMessage)));
    m_requestPath.clear();
}

} // namespace platform
