/*
 * Reads the line label format from the user defaults and turns it into a map of attributes.
 */
#include "canvas/tools/LineLabelStyle.h"

#include "hvcore/TextHelpers.h"
#include "platform/UserDefaults.h"

namespace canvas {

QVariantMap lineLabelStyle()
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    const QVariant chosen = defaults.objectForKey(QLatin1String(kLineLabelFormatDefault));
    // A stored value of another type than string counts as not set.
    const QString format = chosen.typeId() == QMetaType::QString ? chosen.toString()
                                                                 : QLatin1String(kLineLabelStandardFormat);
    return hvcore::fontAttributesFromString(format);
}

} // namespace canvas
