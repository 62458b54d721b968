#pragma once

#include <memory>
#include <utility>

namespace tavlocore {

// One allocation for a model object and its reference count, although the
// object's constructor is not public (its class makes it only through a
// factory).
template <typename T, typename... Args>
std::shared_ptr<T> makeSharedModelObject(Args&&... args)
{
    struct Enabler : T {
        explicit Enabler(Args&&... a)
            : T(std::forward<Args>(a)...)
        {
        }
    };
    return std::make_shared<Enabler>(std::forward<Args>(args)...);
}

} // namespace tavlocore
