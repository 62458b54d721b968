#pragma once

#include "tavlocore/text/TXMarkdownLineRewrite.h"
#include "tavlocore/text/TXTextRange.h"

#include <QList>
#include <QString>

namespace tavlocore {

// A figure's text as its in-place editor holds it while the figure is
// edited. What changes here reaches the figure when the editing ends.
class TXTextEditor {
public:
    virtual ~TXTextEditor() = default;

    virtual QString string() const = 0;
    virtual TXTextRange selectedRange() const = 0;
    // The replacements (ascending, in the indexes of the text before them)
    // become one step of the editor's own undo; then the range is selected.
    virtual void replaceCharactersInRangesThenSelect(const QList<TXTextReplacement>& replacements,
                                                      TXTextRange selection) = 0;
};

} // namespace tavlocore
