/*
 * Keeps the shared brush objects, their standard settings and their stored settings. A brush is
 * built on its first request from the standard table, then overlaid with its entry from the file,
 * which is read once when the store is first used. Setters bound the value, drop a change that
 * makes no difference, and post a notification otherwise; nothing reaches the disk until saveAll()
 * merges the loaded brushes into the stored map. Strokes and the pressure methods both go through
 * scribblePen(), so a preview and a drawn stroke follow the same rules.
 */
#include "tavlocore/brushes/TXBaseBrush.h"

#include "tavlocore/stores/TXStoreFile.h"
#include "tavlocore/stores/TXStoreReader.h"

#include "hvcore/ColorStrings.h"
#include "hvcore/Folders.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"

#include <QDir>
#include <QHash>

#include <cmath>

namespace tavlocore {

namespace {

const QString kFileName = QStringLiteral("Brushes.plist");
const QString kFormat = QStringLiteral("com.quenfar.tavlo.brushes");
constexpr int kVersion = 1;
constexpr qint64 kMaximumFileSize = 256 * 1024;
const QString kBrushesKey = QStringLiteral("Brushes");
const QString kColorKey = QStringLiteral("Color");
const QString kSizeMaxKey = QStringLiteral("Size Max");
const QString kOpacityKey = QStringLiteral("Opacity");
const QString kColorPressureKey = QStringLiteral("Color Pressure Sensitive");
const QString kSizePressureKey = QStringLiteral("Size Pressure Sensitive");
const QString kEraserName = QStringLiteral("Eraser");

struct StandardSettings {
    const char* name;
    QRgb color;
    double sizeMax;
    float opacity;
    bool colorPressureSensitive;
    bool sizePressureSensitive;
};

// The names are also the keys of the stored settings, and the order is the one internalNames()
// returns. A renamed entry would no longer find its saved settings.
constexpr StandardSettings kStandardSettings[] = {
    {"Pencil", qRgb(0x3a, 0x3a, 0x3c), 2, 0.9f, true, true},
    {"Ballpoint", qRgb(0x1f, 0x3a, 0x93), 3, 1.0f, false, false},
    {"FeltTip", qRgb(0x10, 0x10, 0x10), 6, 1.0f, false, false},
    {"Highlighter", qRgb(0xff, 0xe1, 0x00), 18, 0.4f, false, false},
    {"PaintBrush", qRgb(0xc0, 0x39, 0x2b), 14, 0.9f, false, true},
    {"Eraser", qRgb(0xff, 0xff, 0xff), 20, 1.0f, false, false},
};

const StandardSettings* standardSettingsOf(const QString& name)
{
    for (const StandardSettings& settings : kStandardSettings) {
        if (name == QLatin1String(settings.name))
            return &settings;
    }
    return nullptr;
}

} // namespace

// The brushes of this run and the stored settings of those not yet loaded.
struct TXBrushStore {
    TXStoreFile file{QDir(hvcore::applicationSupportFolder()).filePath(kFileName), kFormat, kVersion,
                     kMaximumFileSize};
    // Settings by brush name as read from the file. An entry stays here untouched until its brush
    // is loaded, and saveAll() writes it back, so saving does not lose brushes this run never
    // asked for.
    QVariantMap stored;
    // Top-level entries this code does not read, kept so that saveAll() can write them back.
    QVariantMap unknownKeys;
    QHash<QString, std::shared_ptr<TXBaseBrush>> brushes;

    static TXBrushStore& shared()
    {
        static TXBrushStore store;
        return store;
    }

    TXBrushStore()
    {
        QVariantMap contents;
        QString problem;
        // When reading fails, the maps stay empty and the brushes start from their standard
        // settings.
        if (!file.read(&contents, &problem)) {
            platform::logLine(QStringLiteral("Brushes"), problem);
            return;
        }
        TXStoreReader reader(contents);
        stored = reader.map(kBrushesKey);
        if (reader.isDamaged()) {
            file.setDamagedFileAside(QStringLiteral("the brushes are no dictionary"));
            // What was read from a damaged file must not be used, nor written back by a later
            // save.
            stored.clear();
            return;
        }
        unknownKeys = reader.unknownKeys();
    }

    // A brush's stored settings over its standard ones; a damaged entry
    // leaves the standard ones.
    static void apply(TXBaseBrush& brush, const QVariantMap& settings)
    {
        TXStoreReader reader(settings);
        const QColor color = reader.color(kColorKey);
        const double size = reader.number(kSizeMaxKey, brush.m_sizeMax, TXBaseBrush::kMinimumSize,
                                          TXBaseBrush::kMaximumSize);
        const double opacity = reader.number(kOpacityKey, brush.m_opacity, 0, 1);
        const bool colorPressure = reader.flag(kColorPressureKey, brush.m_colorPressureSensitive);
        const bool sizePressure = reader.flag(kSizePressureKey, brush.m_sizePressureSensitive);
        // Damage is tested after the last read and before the first assignment, so an entry is
        // taken whole or not at all: a bad opacity also leaves the size and colour standard.
        if (reader.isDamaged()) {
            platform::logLine(QStringLiteral("Brushes"), QStringLiteral("The settings of %1 are damaged (%2)")
                                                             .arg(brush.m_internalName, reader.damagedKey()));
            return;
        }
        // An invalid colour keeps the standard one; the other settings have their current value as
        // fallback in the read itself.
        if (color.isValid())
            brush.m_color = color;
        brush.m_sizeMax = size;
        brush.m_opacity = float(opacity);
        brush.m_colorPressureSensitive = colorPressure;
        brush.m_sizePressureSensitive = sizePressure;
    }

    static QVariantMap settingsOf(const TXBaseBrush& brush)
    {
        return {{kColorKey, hvcore::stringForColor(brush.m_color)},
                {kSizeMaxKey, brush.m_sizeMax},
                {kOpacityKey, double(brush.m_opacity)},
                {kColorPressureKey, brush.m_colorPressureSensitive},
                {kSizePressureKey, brush.m_sizePressureSensitive}};
    }
};

const QStringList& TXBaseBrush::internalNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const StandardSettings& settings : kStandardSettings)
            list.append(QLatin1String(settings.name));
        return list;
    }();
    return names;
}

std::shared_ptr<TXBaseBrush> TXBaseBrush::loadWithInternalName(const QString& internalName)
{
    // Checked before the hash is touched, because operator[] inserts an empty pointer for a new
    // name, which saveAll() would then dereference. The constructor also relies on the name being
    // in the table.
    if (!standardSettingsOf(internalName))
        return nullptr;
    TXBrushStore& store = TXBrushStore::shared();
    // A reference into the hash: filling it below stores the brush, and later calls hand out the
    // same object. Nothing may be inserted into the hash while the reference is in use.
    std::shared_ptr<TXBaseBrush>& brush = store.brushes[internalName];
    if (!brush) {
        brush = std::make_shared<TXBaseBrush>(Private{}, internalName);
        TXBrushStore::apply(*brush, store.stored.value(internalName).toMap());
    }
    return brush;
}

bool TXBaseBrush::saveAll(QString* error)
{
    TXBrushStore& store = TXBrushStore::shared();
    // Only loaded brushes replace their entries. With just "Pencil" loaded, the other five names
    // keep what the file held.
    for (auto it = store.brushes.cbegin(); it != store.brushes.cend(); ++it)
        store.stored.insert(it.key(), TXBrushStore::settingsOf(*it.value()));
    // The unknown keys go in first, so the current brushes win under their own key.
    QVariantMap contents = store.unknownKeys;
    contents.insert(kBrushesKey, store.stored);
    QString problem;
    if (store.file.write(contents, &problem))
        return true;
    platform::logLine(QStringLiteral("Brushes"), QStringLiteral("The brushes were not saved: %1").arg(problem));
    if (error)
        *error = problem;
    return false;
}

// The name must be one of the standard table: the look-up result is dereferenced without a test.
// loadWithInternalName() ensures this.
TXBaseBrush::TXBaseBrush(Private, const QString& internalName) : m_internalName(internalName)
{
    const StandardSettings* settings = standardSettingsOf(internalName);
    m_color = QColor(settings->color);
    m_sizeMax = settings->sizeMax;
    m_opacity = settings->opacity;
    m_colorPressureSensitive = settings->colorPressureSensitive;
    m_sizePressureSensitive = settings->sizePressureSensitive;
}

bool TXBaseBrush::isBrushAnEraser() const
{
    // The tip flag is a passing state of the pen: it is not stored, posts no notification and is
    // left alone by reset().
    return m_internalName == kEraserName || m_eraserTipIsBeingUsed;
}

void TXBaseBrush::changed()
{
    platform::NotificationCenter::defaultCenter().postNotificationName(kTXBrushChanged, this);
}

void TXBaseBrush::setColor(const QColor& color)
{
    if (!color.isValid() || color == m_color)
        return;
    m_color = color;
    changed();
}

void TXBaseBrush::setSizeMax(double size)
{
    // NaN has no place in an ordering, so bounding could not bring it into range; infinities are
    // refused here too.
    if (!std::isfinite(size))
        return;
    // Bounded before comparing, so asking for 600 when the size is already 500 posts nothing.
    const double bounded = qBound(kMinimumSize, size, kMaximumSize);
    if (bounded == m_sizeMax)
        return;
    m_sizeMax = bounded;
    changed();
}

void TXBaseBrush::setOpacity(float opacity)
{
    if (!std::isfinite(opacity))
        return;
    const float bounded = qBound(0.0f, opacity, 1.0f);
    if (bounded == m_opacity)
        return;
    m_opacity = bounded;
    changed();
}

void TXBaseBrush::setColorPressureSensitive(bool sensitive)
{
    if (sensitive == m_colorPressureSensitive)
        return;
    m_colorPressureSensitive = sensitive;
    changed();
}

void TXBaseBrush::setSizePressureSensitive(bool sensitive)
{
    if (sensitive == m_sizePressureSensitive)
        return;
    m_sizePressureSensitive = sensitive;
    changed();
}

TXScribblePen TXBaseBrush::scribblePen() const
{
    TXScribblePen pen;
    pen.brushName = m_internalName;
    pen.color = m_color;
    pen.width = m_sizeMax;
    pen.opacity = m_opacity;
    // Taken at this moment, so a stroke begun with the eraser tip stays an erasing one when the
    // pen is turned back.
    pen.eraser = isBrushAnEraser();
    pen.sizePressureSensitive = m_sizePressureSensitive;
    pen.colorPressureSensitive = m_colorPressureSensitive;
    return pen;
}

double TXBaseBrush::sizeBasedOnPressure(double pressure) const
{
    return scribblePen().widthAtPressure(pressure);
}

QColor TXBaseBrush::colorBasedOnPressure(double pressure) const
{
    QColor color = scribblePen().colorAtPressure(pressure);
    // The opacity multiplies the alpha the pen gives: an opaque colour at opacity 0.4 comes out
    // with alpha 0.4, a half transparent one with 0.2.
    color.setAlphaF(color.alphaF() * m_opacity);
    return color;
}

void TXBaseBrush::reset()
{
    const StandardSettings* settings = standardSettingsOf(m_internalName);
    const QColor color(settings->color);
    // The settings are compared first and then assigned directly rather than through the setters,
    // so a reset posts one notification at most, and none when nothing differs.
    if (color == m_color && settings->sizeMax == m_sizeMax && settings->opacity == m_opacity
        && settings->colorPressureSensitive == m_colorPressureSensitive
        && settings->sizePressureSensitive == m_sizePressureSensitive)
        return;
    m_color = color;
    m_sizeMax = settings->sizeMax;
    m_opacity = settings->opacity;
    m_colorPressureSensitive = settings->colorPressureSensitive;
    m_sizePressureSensitive = settings->sizePressureSensitive;
    changed();
}

} // namespace tavlocore
