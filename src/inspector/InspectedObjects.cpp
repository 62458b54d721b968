/*
 * Answers questions about an inspected object without the caller knowing what kind it is: its
 * class names, its undo manager and its asset. Model objects are recognised by the exact shared
 * pointer type stored in the variant, and whatever is left is tried as a QObject through Qt's
 * meta-object system. The functions keep no state, and a null pointer or an unknown type gives an
 * empty or null result, except that inspectedObjectAnswersUndoManager goes by the stored type
 * alone. The class names from classChainOfInspectedObject are what InspectorController uses to
 * choose the bar's modules.
 */
#include "inspector/InspectedObjects.h"

#include "platform/UndoManager.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseScribble.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/view/TXBaseDrawingView.h"

#include <QMetaObject>
#include <QObject>

namespace inspector {

using tavlocore::TXAsset;
using tavlocore::TXBaseDrawing;
using tavlocore::TXBaseFigure;
using tavlocore::TXBaseScribble;

namespace {

// Compares the stored type exactly, with no conversion: a variant made from a shared pointer to
// TXAssetFigure does not hold TXBaseFigure, so figures must be stored through their base pointer.
// A null shared pointer still matches, which is why callers test the value afterwards.
template <class T>
bool holds(const QVariant& object)
{
    return object.metaType() == QMetaType::fromType<std::shared_ptr<T>>();
}

// The flag covers pointers to QObject subclasses too, so a pane stored under its own type is
// found. Model shared pointers lack the flag and give nullptr.
QObject* objectOf(const QVariant& object)
{
    return object.metaType().flags().testFlag(QMetaType::PointerToQObject) ? object.value<QObject*>() : nullptr;
}

} // namespace

// Names run from the most derived class to the base, so an asset figure gives TXAssetFigure, then
// TXBaseFigure. Drawings, scribbles and assets have a single name, and a null pointer gives an
// empty chain.
QStringList classChainOfInspectedObject(const QVariant& object)
{
    if (holds<TXBaseFigure>(object)) {
        const auto figure = object.value<std::shared_ptr<TXBaseFigure>>();
        if (!figure)
            return {};
        // Only the classes the registry and its modules tell apart.
        QStringList chain;
        if (dynamic_cast<const tavlocore::TXLineFigure*>(figure.get()))
            chain << QStringLiteral("TXLineFigure");
        if (dynamic_cast<const tavlocore::TXAssetFigure*>(figure.get()))
            chain << QStringLiteral("TXAssetFigure");
        chain << QStringLiteral("TXBaseFigure");
        return chain;
    }
    if (holds<TXBaseDrawing>(object))
        return object.value<std::shared_ptr<TXBaseDrawing>>() ? QStringList{QStringLiteral("TXBaseDrawing")}
                                                               : QStringList();
    if (holds<TXBaseScribble>(object))
        return object.value<std::shared_ptr<TXBaseScribble>>() ? QStringList{QStringLiteral("TXBaseScribble")}
                                                                : QStringList();
    if (holds<TXAsset>(object))
        return object.value<std::shared_ptr<TXAsset>>() ? QStringList{QStringLiteral("TXAsset")} : QStringList();
    QStringList chain;
    // Walks up to QObject itself, so that name ends the chain of a live object.
    if (const QObject* qobject = objectOf(object))
        for (const QMetaObject* meta = qobject->metaObject(); meta; meta = meta->superClass()) {
            // Namespaced Qt class names: the class's own name counts.
            const QString name = QString::fromLatin1(meta->className());
            chain << name.section(QStringLiteral("::"), -1);
        }
    return chain;
}

bool inspectedObjectIsKindOfClass(const QVariant& object, const QString& className)
{
    return !className.isEmpty() && classChainOfInspectedObject(object).contains(className);
}

// Tells whether the kind of object can be asked, not whether a manager exists: a variant holding a
// null figure answers true here while undoManagerOfInspectedObject gives nullptr.
bool inspectedObjectAnswersUndoManager(const QVariant& object)
{
    if (holds<TXBaseFigure>(object) || holds<TXBaseDrawing>(object) || holds<TXBaseScribble>(object)
        || holds<TXAsset>(object))
        return true;
    const QObject* qobject = objectOf(object);
    // A canvas answers with its drawing's manager.
    if (qobject_cast<const tavlocore::TXBaseDrawingView*>(qobject))
        return true;
    // Finds only methods known to the meta-object, that is signals, slots and invokables,
    // inherited ones included; a plain member function is not seen.
    return qobject && qobject->metaObject()->indexOfMethod("undoManager()") >= 0;
}

platform::UndoManager* undoManagerOfInspectedObject(const QVariant& object)
{
    if (holds<TXBaseFigure>(object)) {
        const auto figure = object.value<std::shared_ptr<TXBaseFigure>>();
        return figure ? figure->undoManager() : nullptr;
    }
    if (holds<TXBaseDrawing>(object)) {
        const auto drawing = object.value<std::shared_ptr<TXBaseDrawing>>();
        return drawing ? drawing->undoManager() : nullptr;
    }
    if (holds<TXBaseScribble>(object)) {
        const auto scribble = object.value<std::shared_ptr<TXBaseScribble>>();
        // A scribble has no manager of its own here; it uses its drawing's, as an asset below uses
        // its library's. A missing link on the way gives nullptr.
        const auto drawing = scribble ? scribble->drawing() : nullptr;
        return drawing ? drawing->undoManager() : nullptr;
    }
    if (holds<TXAsset>(object)) {
        const auto asset = object.value<std::shared_ptr<TXAsset>>();
        const auto library = asset ? asset->library() : nullptr;
        return library ? library->undoManager() : nullptr;
    }
    QObject* qobject = objectOf(object);
    if (const auto* canvas = qobject_cast<const tavlocore::TXBaseDrawingView*>(qobject))
        return canvas->undoManager();
    platform::UndoManager* manager = nullptr;
    // The direct connection runs the method before invokeMethod returns, so the result is filled
    // in by then. If the call cannot be made, the manager stays null.
    if (qobject && qobject->metaObject()->indexOfMethod("undoManager()") >= 0)
        QMetaObject::invokeMethod(qobject, "undoManager", Qt::DirectConnection,
                                  Q_RETURN_ARG(platform::UndoManager*, manager));
    return manager;
}

std::shared_ptr<TXAsset> assetOfInspectedObject(const QVariant& object, const tavlocore::TXAssetLibrary* library)
{
    if (holds<TXAsset>(object))
        return object.value<std::shared_ptr<TXAsset>>();
    if (holds<TXBaseFigure>(object)) {
        const auto figure = object.value<std::shared_ptr<TXBaseFigure>>();
        // A null figure needs no test of its own, since dynamic_cast of a null pointer gives null.
        const auto* assetFigure = dynamic_cast<const tavlocore::TXAssetFigure*>(figure.get());
        return assetFigure ? assetFigure->asset() : nullptr;
    }
    if (holds<TXBaseDrawing>(object)) {
        const auto drawing = object.value<std::shared_ptr<TXBaseDrawing>>();
        // A drawing knows only its asset's UUID, so without a library there is nothing to look it
        // up in and the result is none.
        return drawing && library ? library->assetWithUUID(drawing->assetUUID()) : nullptr;
    }
    QObject* qobject = objectOf(object);
    std::shared_ptr<TXAsset> asset;
    if (qobject && qobject->metaObject()->indexOfMethod("asset()") >= 0)
        QMetaObject::invokeMethod(qobject, "asset", Qt::DirectConnection,
                                  Q_RETURN_ARG(std::shared_ptr<tavlocore::TXAsset>, asset));
    return asset;
}

} // namespace inspector
