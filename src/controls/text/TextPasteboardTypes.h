#pragma once

namespace controls {

// Added beside the standard types whenever one of the application's text
// views copies or cuts; its data is empty.
inline constexpr char kRichTextMarkerPasteboardType[] = "com.quenfar.tavlo.RichText";
inline constexpr char kRTFPasteboardType[] = "text/rtf";
inline constexpr char kRTFAlternatePasteboardType[] = "application/rtf";
// RTFD in its flat form (see Rtfd::flatten).
inline constexpr char kRTFDPasteboardType[] = "application/x-tavlo-rtfd";

} // namespace controls
