#pragma once

namespace tavlocore {

// Where a figure's flags sit around it: twelve places 30 degrees apart,
// counted anticlockwise from the right. The codes are stored; they never
// change. Above the figure (90 degrees) is where flags sit by default.
enum TXFlagLocation : int {
    kTXFlagLocationAt0 = 4,
    kTXFlagLocationAt30 = 512,
    kTXFlagLocationAt60 = 8,
    kTXFlagLocationAt90 = 16,
    kTXFlagLocationAt120 = 32,
    kTXFlagLocationAt150 = 1024,
    kTXFlagLocationAt180 = 64,
    kTXFlagLocationAt210 = 2048,
    kTXFlagLocationAt240 = 128,
    kTXFlagLocationAt270 = 256,
    kTXFlagLocationAt300 = 2,
    kTXFlagLocationAt330 = 4096,
};
inline constexpr int kTXDefaultFlagLocation = kTXFlagLocationAt90;

// The code of the place nearest the angle (any number of turns either way);
// an angle that snaps to no place gives the default.
int flagLocationForAngle(int degrees);
// 0 to 330; a code that is no place reads as 90.
int angleForFlagLocation(int code);
// Whether the code names one of the twelve places.
bool isFlagLocation(int code);

} // namespace tavlocore
