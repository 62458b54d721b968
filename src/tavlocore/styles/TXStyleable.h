#pragma once

#include <QImage>
#include <QString>
#include <QVariantMap>

namespace tavlocore {

// What takes figure or idea-space styles: figures and idea spaces. The
// style UUID names the saved style whose look the object has unchanged; a
// change of the look by hand clears it, while the prior UUID keeps the
// style the object adopted last.
class TXStyleable {
public:
    virtual ~TXStyleable() = default;

    // The group the object's styles belong to, and its name for people.
    virtual QString keyForStyleGroup() const = 0;
    virtual QString displayableKeyForStyleGroup() const = 0;

    virtual QString styleUUID() const = 0;
    // A non-empty UUID becomes the prior one too.
    virtual void setStyleUUID(const QString& uuid) = 0;
    virtual QString stylePriorUUID() const = 0;
    // The object's look is now that of its style, as saved.
    virtual void styleWasSaved() = 0;

    // The look as a style dictionary (keys in TXFigureStyleKeys.h).
    virtual QVariantMap currentStyle() const = 0;
    // Applies the keys present; a change counts as made by hand.
    virtual void setAttributesWithStyle(const QVariantMap& style) = 0;
    // Applies a saved style and adopts its UUID. An empty style (one that
    // was not found) leaves the object alone.
    virtual void setAttributesWithStyleStyleUUID(const QVariantMap& style, const QString& uuid) = 0;

    // A picture of the object in the style, drawn from a detached copy: the
    // object is left as it is. Any thread, for an object nobody changes
    // meanwhile (a fresh sample).
    virtual QImage imageForSampleWithStyle(const QVariantMap& style) const = 0;
};

} // namespace tavlocore
