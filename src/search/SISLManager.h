#pragma once

#include <QVariantList>

namespace search {

// The registry of Sleuth sites, loaded on first use.
class SISLManager {
public:
    static SISLManager& sharedSISLManager();

    void reload();
    const QVariantList& sites() const { return m_sites; }
    int reloadCount() const { return m_reloadCount; }

private:
    SISLManager() = default;

    QVariantList m_sites;
    int m_reloadCount = 0;
};

} // namespace search
