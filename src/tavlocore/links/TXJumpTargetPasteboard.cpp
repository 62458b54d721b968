// Jump targets read back from the pasteboard. Other programs can put
// anything under the type, so the bytes are bounded before they are parsed
// and a target must name a place before it counts.
#include "tavlocore/links/TXBaseJumpTarget.h"

#include "platform/PropertyList.h"

namespace tavlocore {

std::optional<TXBaseJumpTarget> TXBaseJumpTarget::jumpTargetWithPasteboardData(const QByteArray& data)
{
    if (data.isEmpty() || data.size() > kMaximumPasteboardDataSize)
        return std::nullopt;
    const std::optional<TXBaseJumpTarget> target = jumpTargetWithPropertyList(platform::propertyListFromData(data));
    if (!target || target->encodedAsHyperlinkURL().isEmpty())
        return std::nullopt;
    return target;
}

} // namespace tavlocore
