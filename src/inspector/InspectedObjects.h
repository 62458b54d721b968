#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>

namespace platform {
class UndoManager;
}

namespace tavlocore {
class TXAsset;
class TXAssetLibrary;
}

namespace inspector {

// What the bar inspects comes as variants: figures, drawings and scribbles
// of the model as shared pointers, content panes as QObjects.

// The object's class, then its bases, by name; empty for nothing.
QStringList classChainOfInspectedObject(const QVariant& object);
// Whether the class named `className` is the object's class or one of its bases.
bool inspectedObjectIsKindOfClass(const QVariant& object, const QString& className);

// Whether the object has an undo manager to ask, and the one it has
// (nullptr when it answers none).
bool inspectedObjectAnswersUndoManager(const QVariant& object);
platform::UndoManager* undoManagerOfInspectedObject(const QVariant& object);

// The asset of an asset figure, of a drawing (looked up in `library`), or
// the asset itself; none for other objects.
std::shared_ptr<tavlocore::TXAsset> assetOfInspectedObject(const QVariant& object,
                                                           const tavlocore::TXAssetLibrary* library);

// The model object a variant holds, as T (a figure subclass, say); none
// when it holds something else.
template <class T, class Stored>
std::shared_ptr<T> inspectedObjectAs(const QVariant& object)
{
    if (object.metaType() != QMetaType::fromType<std::shared_ptr<Stored>>())
        return nullptr;
    return std::dynamic_pointer_cast<T>(object.value<std::shared_ptr<Stored>>());
}

} // namespace inspector
