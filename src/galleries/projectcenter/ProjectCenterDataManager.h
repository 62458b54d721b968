#pragma once

#include "project/ProjectCenterCategory.h"
#include "tavlocore/tasks/TXProxyFigure.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

namespace platform {
class SerialQueue;
struct Notification;
} // namespace platform

namespace tavlocore {
class TXProject;
}

namespace galleries {

using project::kProjectDataUpdatedNotification;
// "Project Data Updated" carries the URL given to the store, as it was given.
inline const QString kProjectDataUpdatedURLKey = QStringLiteral("URL");

// Settings the summaries read.
inline const QString kProjectCenterScanDelayKey = QStringLiteral("Project Center Scan Delay");
inline const QString kProxyTagNamesIncludeTagSetKey = QStringLiteral("Proxy Tag Names Include TagSet");

// One project's summary. Every field empty is a placeholder: a load is
// queued or the project is opening. An encrypted project's record holds
// isEncrypted alone.
struct ProjectCenterProjectData {
    // "Proxy Figures": the dated task figures, in TavloCore's order.
    std::optional<QList<tavlocore::TXProxyFigure>> proxyFigures;
    // "Next Due Figure"
    std::optional<tavlocore::TXProxyFigure> nextDueFigure;
    // "Next Start Figure"
    std::optional<tavlocore::TXProxyFigure> nextStartFigure;
    // "Is Encrypted"
    std::optional<bool> isEncrypted;

    bool isPlaceholder() const { return !proxyFigures && !nextDueFigure && !nextStartFigure && !isEncrypted; }
    bool operator==(const ProjectCenterProjectData&) const = default;
};

// A tag as the summaries show it, taken from the shared tag sets on the
// main thread.
struct ProjectCenterTagMetadata {
    std::optional<QString> name;
    // The name qualified by its tag set ("Status/Urgent").
    std::optional<QString> metaName;
    std::optional<QString> emoji;
};
using ProjectCenterTagMetadataSnapshot = QHash<QString, ProjectCenterTagMetadata>;

// A summary of every known project's tasks, read off the main thread without
// opening the project; lives for one run. Readers may call from any thread
// and always get copies.
class ProjectCenterDataManager : public QObject {
    Q_OBJECT
public:
    static ProjectCenterDataManager& sharedDataManager();
    ~ProjectCenterDataManager() override;

    // Any thread: the document's read, before TavloCore loads the project.
    void projectWillOpenAtURL(const QUrl& url);
    // Main thread: the window's opening and its last closing.
    void projectOpening(tavlocore::TXProject* project);
    void projectClosing(tavlocore::TXProject* project);
    void loadInterestingProxyFiguresForAllTrackedProjects();

    // --- data manager ---
    // Readers, any thread. A read of a project without a record queues its
    // load and answers a placeholder; none for an empty URL.
    std::optional<ProjectCenterProjectData> projectDataForProjectURL(const QUrl& url);
    std::optional<QList<tavlocore::TXProxyFigure>> interestingProxyFiguresForProjectURL(const QUrl& url);
    std::optional<tavlocore::TXProxyFigure> nextDueProxyFigureForProjectURL(const QUrl& url);
    std::optional<tavlocore::TXProxyFigure> nextStartProxyFigureForProjectURL(const QUrl& url);
    // Whichever of the next start and next due comes first; a tie goes to
    // the start.
    std::optional<tavlocore::TXProxyFigure> mostSignificantProxyFigureForProjectURL(const QUrl& url);
    // Invalid when there is none.
    QDateTime mostSignificantDateForProjectURL(const QUrl& url);
    // Null for an empty URL.
    QString tooltipTextForProjectURL(const QUrl& url);
    bool isProjectURLEncrypted(const QUrl& url);
    quint64 projectDataGenerationForProjectURL(const QUrl& url);

    // Loading and refreshing.
    void loadInterestingProxyFiguresIfNecessaryAtProjectURL(const QUrl& url);
    void reloadInterestingProxyFiguresAtProjectURL(const QUrl& url);
    void refreshInterestingProxyFiguresForAllTrackedProjects();
    void refreshCachedTagNamesForAllTrackedProjects();
    void refreshCachedTagNamesForProjectURL(const QUrl& url);
    // Open projects only; repository projects and projects without a place
    // are left alone. Bursts of changes give one rescan per project.
    void updateInterestingFiguresAfterDelayForProject(tavlocore::TXProject* project);
    void updateInterestingFiguresForProject(tavlocore::TXProject* project);
    // The project's change notices; those posted off the main thread come
    // from a project still being read and are left to its opening.
    void updateInterestingFigures(const platform::Notification& notification);
    // Forgets every record; generations stay.
    void reset();

    // Storing. An absent list means TavloCore gave none.
    void storeInterestingProxyFigures(const std::optional<QList<tavlocore::TXProxyFigure>>& figures, const QUrl& url,
                                      bool checkGeneration, quint64 generation);
    void storeInterestingProxyFigures(const std::optional<QList<tavlocore::TXProxyFigure>>& figures, const QUrl& url);
    void storeInterestingProxyFiguresIfGenerationMatches(
        const std::optional<QList<tavlocore::TXProxyFigure>>& figures, const QUrl& url, quint64 generation);
    bool setProjectData(const ProjectCenterProjectData& data, const QUrl& url, bool checkGeneration,
                        quint64 generation);
    bool setProjectData(const ProjectCenterProjectData& data, const QUrl& url);
    void incrementProjectDataGenerationForProjectURL(const QUrl& url);
    // A package with or without its trailing "/" gives one URL.
    static QUrl normalizedProjectURL(const QUrl& url);
    // The caller holds the lock.
    quint64 projectDataGenerationForNormalizedProjectURLLocked(const QUrl& url) const;

    // The record a figure list makes (no store): the no-dates filter, the
    // next due and the next start figure.
    static ProjectCenterProjectData projectDataForFigures(const QList<tavlocore::TXProxyFigure>& figures,
                                                          bool warnIfPastStartAndZeroDone,
                                                          bool includeToDosWithNoDates);
    // A title as the tooltip shows it.
    static QString tooltipTitle(const QString& title);

    // Tag names.
    static QSet<QString> tagUUIDsForProxyFigures(const QList<tavlocore::TXProxyFigure>& figures);
    // Built on the main thread; from elsewhere it waits for it.
    ProjectCenterTagMetadataSnapshot sharedTagMetadataSnapshotForTagUUIDs(const QSet<QString>& uuids);
    static void refreshTagNamesForProxyFigures(QList<tavlocore::TXProxyFigure>& figures,
                                               const ProjectCenterTagMetadataSnapshot& snapshot);
    static void refreshTagNamesForProxyFigures(QList<tavlocore::TXProxyFigure>& figures,
                                               const tavlocore::TXProject* project);

    // Waits until the queue has run what was queued before (tests, benchmarks).
    void waitForQueuedWork();
    // --- end of data manager ---

private:
    ProjectCenterDataManager();

    // --- data manager members ---
    void queueLoad(const QUrl& normalizedURL, bool reload);
    void runLoad(const QUrl& normalizedURL, quint64 generation, bool reload);
    void postProjectDataUpdated(const QUrl& url);
    std::optional<ProjectCenterProjectData> recordForNormalizedURL(const QUrl& url) const;
    static bool isScannable(const tavlocore::TXProject* project);
    void cancelDelayedRescan(const tavlocore::TXProject* project);

    mutable std::recursive_mutex m_mutex; // records and generations
    QHash<QUrl, ProjectCenterProjectData> m_projectsInterestingProxyFigures;
    QHash<QUrl, quint64> m_projectDataGenerations;
    // Queued work and main-thread follow-ups do nothing once this is false.
    std::shared_ptr<std::atomic<bool>> m_alive;
    std::unique_ptr<platform::SerialQueue> m_operationQueue;
    // --- end of data manager members ---
};

} // namespace galleries
