/*
 * Supplies the fallback answers behind the optional queries: a text command counts as not
 * performed, and an edit is allowed.
 */
#include "controls/text/HVTextFieldDelegate.h"

namespace controls {

bool HVTextFieldDelegate::controlTextViewDoCommandBySelector(HVTextField*, QObject*, const QString&)
{
    return false;
}

bool HVTextFieldDelegate::textFieldShouldChangeTextInRangeReplacementString(HVTextField*, tavlocore::TXTextRange,
                                                                            const QString&)
{
    return true;
}

} // namespace controls
