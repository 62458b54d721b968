#include "tavlocore/figures/TXFlagLocation.h"

#include <array>
#include <utility>

namespace tavlocore {

namespace {

constexpr std::array<std::pair<int, int>, 12> kPlaces = {{
    {0, kTXFlagLocationAt0},
    {30, kTXFlagLocationAt30},
    {60, kTXFlagLocationAt60},
    {90, kTXFlagLocationAt90},
    {120, kTXFlagLocationAt120},
    {150, kTXFlagLocationAt150},
    {180, kTXFlagLocationAt180},
    {210, kTXFlagLocationAt210},
    {240, kTXFlagLocationAt240},
    {270, kTXFlagLocationAt270},
    {300, kTXFlagLocationAt300},
    {330, kTXFlagLocationAt330},
}};

} // namespace

int flagLocationForAngle(int degrees)
{
    // Truncating toward zero makes -16 snap to 0 and -46 to -30, as a
    // slider dragged past its start expects. Done in 64 bits so that no
    // angle overflows.
    const long long snapped = (static_cast<long long>(degrees) + 15) / 30 * 30;
    long long angle = snapped % 360;
    if (angle < 0)
        angle += 360;
    for (const auto& [placeAngle, code] : kPlaces) {
        if (placeAngle == angle)
            return code;
    }
    return kTXDefaultFlagLocation;
}

int angleForFlagLocation(int code)
{
    for (const auto& [angle, placeCode] : kPlaces) {
        if (placeCode == code)
            return angle;
    }
    return 90;
}

bool isFlagLocation(int code)
{
    for (const auto& place : kPlaces) {
        if (place.second == code)
            return true;
    }
    return false;
}

} // namespace tavlocore
