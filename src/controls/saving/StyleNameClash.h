#pragma once

#include <QString>

namespace tavlocore {
class TXStyleManager;
}

namespace controls {

// What one destination asks when a style's name is taken there; the
// messages take the entered name for "%@".
struct StyleNameClashTexts {
    const char* updateTitle;
    const char* updateMessage;
    const char* replaceTitle;
    const char* replaceMessage;
};

// The question for a personal style, the same from every place that saves one.
extern const StyleNameClashTexts kPersonalStyleNameClash;

// The UUID a saved style takes in the repository: the known style's when it
// has the entered name there ignoring case (an update, asked first), else
// that of the style of that name (a replacement, asked first), else empty
// for a new one. False when the user cancels either question.
bool resolveStyleNameClash(const tavlocore::TXStyleManager& styles, const QString& repository, const QString& group,
                           const QString& known, const QString& name, const StyleNameClashTexts& texts,
                           QString* uuid);

} // namespace controls
