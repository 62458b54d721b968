#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace tavlocore {
class TXBaseFigure;
class TXCollectionLayout;
}

namespace project {

// A figure or layout class a gallery filters by: the class name its lookups
// key on, the kind test (subclasses pass, as a kind-of test would) and a way
// to make a new one. Empty means no filter.
template <class Object>
struct GalleryClass {
    QString name;
    std::function<bool(const Object&)> isKindOf;
    std::function<std::shared_ptr<Object>()> make;

    bool isNull() const { return name.isEmpty(); }
    explicit operator bool() const { return !isNull(); }
    bool operator==(const GalleryClass& other) const { return name == other.name; }
    bool matches(const Object& object) const { return isKindOf && isKindOf(object); }

    // `Class` must offer a static create() with default arguments.
    template <class Class>
    static GalleryClass of(const QString& className)
    {
        return GalleryClass{className,
                            [](const Object& object) { return dynamic_cast<const Class*>(&object) != nullptr; },
                            [] { return std::shared_ptr<Object>(Class::create()); }};
    }
};

using GalleryFigureClass = GalleryClass<tavlocore::TXBaseFigure>;
using GalleryLayoutClass = GalleryClass<tavlocore::TXCollectionLayout>;

} // namespace project
