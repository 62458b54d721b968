#pragma once

#include "tavlocore/text/TXTextEditor.h"

#include <QPointer>

namespace controls {
class HVTextView;
}

namespace tavlocore {

// The drawing view's figure editor as the edited figure reaches it.
class TXTextViewEditor : public TXTextEditor {
public:
    explicit TXTextViewEditor(controls::HVTextView* textView) : m_textView(textView) {}

    QString string() const override;
    TXTextRange selectedRange() const override;
    void replaceCharactersInRangesThenSelect(const QList<TXTextReplacement>& replacements,
                                              TXTextRange selection) override;

private:
    QPointer<controls::HVTextView> m_textView;
};

} // namespace tavlocore
