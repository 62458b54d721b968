#pragma once

// Small helpers the HVTextView files share.

#include "platform/UserDefaults.h"
#include "tavlocore/text/TXTextAttributes.h"

#include <QFont>
#include <QTextCharFormat>

class QKeyEvent;

namespace controls {
class HVTextView;
}

namespace controls::textview {

// The editing command the key stands for, offered to the view's delegate and
// performed by the view when the delegate leaves it; false for a key that
// is no command, which the caller types.
bool performEditingCommandOfKey(HVTextView& view, QKeyEvent* event);

inline bool setting(const char* key, bool fallback)
{
    return platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(QLatin1String(key), fallback);
}

inline bool hasFontProperty(const QTextCharFormat& format)
{
    return format.hasProperty(QTextFormat::FontFamilies) || format.hasProperty(QTextFormat::FontFamily)
        || format.hasProperty(QTextFormat::FontPointSize) || format.hasProperty(QTextFormat::FontWeight)
        || format.hasProperty(QTextFormat::FontItalic);
}

inline tavlocore::TXTextAttributes fontAttributes(const QFont& font)
{
    tavlocore::TXTextAttributes attributes;
    attributes.setFontFamily(font.families().value(0, font.family()));
    attributes.setFontSize(font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75);
    attributes.setFontWeight(font.weight());
    attributes.setItalic(font.italic());
    return attributes;
}

} // namespace controls::textview
