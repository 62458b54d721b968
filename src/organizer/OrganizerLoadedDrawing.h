/*
 * Asks the item manager for a drawing on construction and hands it back on destruction. Loading
 * may yield nothing, so the object is tested as a bool before the arrow operator is used.
 */
#pragma once

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"

#include <memory>

namespace organizer {

// An idea space's drawing loaded for one command, closed again on every way out.
class LoadedDrawing {
public:
    LoadedDrawing(tavlocore::TXOrganizerItemManager* manager, const tavlocore::TXAssetPointer& asset)
        : m_manager(manager)
        , m_drawing(manager && asset ? manager->loadDrawingWithAsset(asset) : nullptr)
    {
    }
    ~LoadedDrawing()
    {
        if (m_drawing)
            m_manager->closeDrawing(m_drawing);
    }
    // A copy would close the same drawing a second time.
    LoadedDrawing(const LoadedDrawing&) = delete;
    LoadedDrawing& operator=(const LoadedDrawing&) = delete;

    const std::shared_ptr<tavlocore::TXBaseDrawing>& drawing() const { return m_drawing; }
    tavlocore::TXBaseDrawing* operator->() const { return m_drawing.get(); }
    explicit operator bool() const { return m_drawing != nullptr; }

private:
    // Borrowed: it must outlive this object, because the destructor calls it whenever a drawing
    // was loaded.
    tavlocore::TXOrganizerItemManager* m_manager;
    std::shared_ptr<tavlocore::TXBaseDrawing> m_drawing;
};

} // namespace organizer
