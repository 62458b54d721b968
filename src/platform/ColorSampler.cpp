#include "platform/ColorSampler.h"

// Being written.
namespace platform {
ColorSampler& ColorSampler::shared() { static auto* sampler = new ColorSampler; return *sampler; }
ColorSampler::ColorSampler() {}
QString ColorSampler::unavailableToolTip() { return QStringLiteral("Picking a screen colour needs the desktop portal."); }
void ColorSampler::showSamplerWithSelectionHandler(QObject*, SelectionHandler handler) { if (handler) handler(std::nullopt); }
std::optional<QColor> ColorSampler::colorFromPortalResponse(uint, const QVariantMap&) { return std::nullopt; }
void ColorSampler::setAvailableForTesting(bool available) { setAvailable(available); }
void ColorSampler::probe() {}
void ColorSampler::setAvailable(bool available) { m_available = available; emit availabilityChanged(available); }
void ColorSampler::finish(std::optional<QColor>) {}
} // namespace platform
