#pragma once

#include "tavlocore/library/TXAsset.h"

#include <QObject>
#include <QPointer>

namespace controls {
class ProgressController;
}

namespace project {

class ProjectController;
class ProjectDocument;

// One manual preview run while its progress window is modal: the idea
// spaces go to the preview worker one after the other, and the stop
// reasons are checked before and after each, so Cancel, closing and quitting
// take effect after the current idea space. Ends the progress window's
// modal session when it is done.
class ManualPreviewRun : public QObject {
    Q_OBJECT
public:
    ManualPreviewRun(ProjectController* controller, ProjectDocument* document, tavlocore::TXAssetList assets,
                     bool thumbnailsOnly, bool allowDuringQuit);

    // The progress controller's modal activity; only the first call starts.
    Q_INVOKABLE void start(QObject* progressController);
    bool completed() const { return m_completed; }

private:
    void generateNext();
    void assetDone();
    // Logs why when a reason holds; true when the run must stop.
    bool stopsFor(bool withProgressController);
    void end(bool completed);

    QPointer<ProjectController> m_controller;
    QPointer<ProjectDocument> m_document;
    QPointer<controls::ProgressController> m_progress;
    tavlocore::TXAssetList m_assets;
    qsizetype m_next = 0;
    bool m_thumbnailsOnly = false;
    bool m_allowDuringQuit = false;
    bool m_started = false;
    bool m_completed = false;
    bool m_ended = false;
};

} // namespace project
