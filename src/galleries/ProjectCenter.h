#pragma once

#include <QString>

namespace galleries {

inline const QString kProjectCenterLoadedNotification = QStringLiteral("Project Center Loaded");

// The registry of tracked projects.
class ProjectCenter {
public:
    static ProjectCenter& sharedProjectCenter();

    // Before launching finishes: starts following the recent projects.
    void setup();
    // The delayed launch load; ends by posting "Project Center Loaded".
    void load();

    bool isSetUp() const { return m_isSetUp; }
    bool hasLoaded() const { return m_hasLoaded; }
    int recentProjectChanges() const { return m_recentProjectChanges; }

private:
    ProjectCenter() = default;

    bool m_isSetUp = false;
    bool m_hasLoaded = false;
    int m_recentProjectChanges = 0;
};

} // namespace galleries
