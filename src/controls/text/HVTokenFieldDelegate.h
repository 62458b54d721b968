#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace controls {

class HVTokenField;

// What a token field asks of its delegate; each answer the delegate does not
// give falls back to the plain behaviour noted beside it.
class HVTokenFieldDelegate {
public:
    virtual ~HVTokenFieldDelegate() = default;

    // The list under the field while a token is typed; none without an answer.
    // `selectedIndex` starts at 0; -1 leaves no row selected.
    virtual bool respondsToTokenFieldCompletionsForSubstring() const { return false; }
    virtual QStringList tokenFieldCompletionsForSubstring(HVTokenField*, const QString& /*substring*/,
                                                          int /*tokenIndex*/, int* /*selectedIndex*/)
    {
        return {};
    }

    // What a chip holds for typed text; the text itself without an answer.
    virtual bool respondsToTokenFieldRepresentedObjectForEditingString() const { return false; }
    virtual QVariant tokenFieldRepresentedObjectForEditingString(HVTokenField*, const QString& editingString)
    {
        return editingString;
    }

    // The chip's text; a null string (or no answer) shows the object as a string.
    virtual bool respondsToTokenFieldDisplayStringForRepresentedObject() const { return false; }
    virtual QString tokenFieldDisplayStringForRepresentedObject(HVTokenField*, const QVariant&) { return {}; }

    // The text a chip turns back into when edited; a null string uses the display string.
    virtual bool respondsToTokenFieldEditingStringForRepresentedObject() const { return false; }
    virtual QString tokenFieldEditingStringForRepresentedObject(HVTokenField*, const QVariant&) { return {}; }

    // The objects actually added at `index`; an empty list refuses them all.
    virtual bool respondsToTokenFieldShouldAddObjectsAtIndex() const { return false; }
    virtual QVariantList tokenFieldShouldAddObjectsAtIndex(HVTokenField*, const QVariantList& objects, int /*index*/)
    {
        return objects;
    }

    // When editing ends (Return or the focus leaving); false keeps the focus.
    virtual bool respondsToControlTextShouldEndEditing() const { return false; }
    virtual bool controlTextShouldEndEditing(HVTokenField*) { return true; }
};

} // namespace controls
