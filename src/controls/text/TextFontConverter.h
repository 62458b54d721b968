#pragma once

#include <QFont>

#include <optional>

namespace controls {

// What a font panel offers the text it edits: the sender of changeFont
// converts each font of the text to the panel's choice.
class TextFontConverter {
public:
    virtual ~TextFontConverter() = default;
    // Empty when the font stays as it is.
    virtual std::optional<QFont> convertFont(const QFont& font) const = 0;
};

} // namespace controls
