#pragma once

#include "tavlocore/text/TXTextAttributes.h"

#include <QVariantMap>

namespace tavlocore {

// The attributes of a text style as a property-list dictionary: the
// managed attributes under their override-key names, the paragraph under
// "paragraphStyle" with its fields by name, colours as colour strings.
QVariantMap propertyListForTextStyleAttributes(const TXTextAttributes& attributes);
// Reads only the known keys with values of the right type and range; the
// rest is left out. Outside data may come this way.
TXTextAttributes textStyleAttributesFromPropertyList(const QVariantMap& propertyList);

} // namespace tavlocore
