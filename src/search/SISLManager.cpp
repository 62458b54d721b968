#include "search/SISLManager.h"

namespace search {

SISLManager& SISLManager::sharedSISLManager()
{
    static SISLManager* manager = [] {
        auto* made = new SISLManager;
        made->reload();
        return made;
    }();
    return *manager;
}

void SISLManager::reload()
{
    // No site files ship yet, so the list stays empty.
    m_sites.clear();
    ++m_reloadCount;
}

} // namespace search
