#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

class QDBusMessage;

namespace platform {

// Picks a colour from anywhere on the screen through the desktop portal's
// Screenshot interface (PickColor, interface version 2 or later), since an
// application may not read other windows' pixels itself. Main thread.
//
// The portal's version is asked for once, without blocking, when the
// sampler is first used; until it answers, and without a portal, the
// sampler is unavailable and every entry that starts it is disabled with
// unavailableToolTip().
class ColorSampler : public QObject {
    Q_OBJECT
    // The portal's answers reach a private slot; only the platform layer
    // sees the D-Bus headers.
    Q_MOC_INCLUDE(<QDBusMessage>)
public:
    using SelectionHandler = std::function<void(std::optional<QColor> color)>;

    static ColorSampler& shared();

    bool isAvailable() const { return m_available; }
    // "Picking a screen colour needs the desktop portal."
    static QString unavailableToolTip();

    // Asks the portal for a colour. The handler runs once, later, on the
    // main thread: with the picked colour, or with nothing when the user
    // cancelled, the portal failed or its reply was refused, or the sampler
    // is unavailable. A sampling still running is abandoned (its handler
    // gets nothing). The handler is dropped when `context` goes first.
    void showSamplerWithSelectionHandler(QObject* context, SelectionHandler handler);
    bool isSampling() const { return m_sampling; }

    // The portal's Response: code 0 with "color" holding exactly three
    // numbers from 0 to 1 (sRGB); anything else is no colour.
    static std::optional<QColor> colorFromPortalResponse(uint response, const QVariantMap& results);

    // Stands in for the desktop's answer to the version question.
    void setAvailableForTesting(bool available);

signals:
    void availabilityChanged(bool available);

private slots:
    void handleResponse(const QDBusMessage& message);

private:
    ColorSampler();
    void probe();
    void setAvailable(bool available);
    void finish(std::optional<QColor> color);
    void abandon();
    void listenAt(const QString& requestPath);
    void stopListening();

    bool m_available = false;
    // Once a test has answered for the desktop, the probe's answer is ignored.
    bool m_availabilitySetForTesting = false;
    bool m_sampling = false;
    quint64 m_request = 0;
    QString m_requestPath;
    QPointer<QObject> m_context;
    bool m_hasContext = false;
    SelectionHandler m_handler;
};

} // namespace platform
