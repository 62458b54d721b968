#pragma once

#include "platform/Document.h"
#include "platform/NotificationCenter.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace tavlocore {
class TXAssetLibrary;
class TXProject;
} // namespace tavlocore

namespace project {

class ProjectController;

inline const QString kProjectDocumentType = QStringLiteral("com.quenfar.tavlo.project");
inline const QString kProjectDocumentClosingNotification = QStringLiteral("ProjectDocumentClosing");

// The document of one open project: it owns the TavloCore project while the
// project is open, makes the project windows and keeps the edited state in
// step with the project. Main thread only.
class ProjectDocument : public platform::Document {
    Q_OBJECT
public:
    explicit ProjectDocument(QObject* parent = nullptr);
    ~ProjectDocument() override;

    // Class settings, read from the user defaults when asked.
    static bool autosavesInPlace();

    // A new project at a fresh untitled location.
    bool initWithType(const QString& type, platform::Error* error) override;
    bool initForURLWithContentsOfURLOfType(const QUrl& url, const QUrl& contentsURL, const QString& type,
                                           platform::Error* error) override;
    bool readFromURLOfType(const QUrl& url, const QString& type, platform::Error* error) override;
    bool canConcurrentlyReadDocumentsOfType(const QString& type) const override;
    void setFileURL(const QUrl& url) override;

    std::shared_ptr<tavlocore::TXProject> project() const { return m_project; }
    std::shared_ptr<tavlocore::TXAssetLibrary> assetLibrary() const;
    virtual bool isUntitled() const;
    bool isReadOnly() const;
    bool recoveredAutosavedUntitled() const { return m_recoveredAutosavedUntitled; }
    // The file location, else the autosave location, else empty.
    QUrl currentFileURL() const;
    QString currentFilePath() const;

    bool isDocumentEdited() const override;
    bool hasUnautosavedChanges() const override;
    void projectEditedStateChanged();

    // Names the project and gives it its first idea space; call before
    // makeWindowControllers on a fresh untitled document.
    virtual void setupUntitledProject();
    void makeWindowControllers() override;
    QList<ProjectController*> projectControllers() const;
    ProjectController* projectController() const;

    // Saves now (in place, or to the autosave location when untitled); the
    // handler runs on the main thread on a later turn.
    virtual void forceAutosaveWithCompletionHandler(std::function<void(const platform::Error&)> handler);
    // Saves and waits, turning the main run loop.
    virtual bool forceAutosaveNowWithError(platform::Error* error);
    // Writes the project's unsaved state as a copy under the recovery folder
    // and answers its path, leaving the document and its package as they are.
    // Used when a quit that cannot ask must not lose changes.
    virtual QString writeRecoveryCopyWithError(platform::Error* error);
    static QString recoveryFolder();
    bool writeCurrentFileImmediatelyWithError(platform::Error* error);
    bool writeSafelyToURLOfTypeForSaveOperation(const QUrl& url, const QString& type,
                                                platform::SaveOperationType operation,
                                                platform::Error* error) override;

    // Preview generation state the quit preparation reads and waits on.
    virtual bool isPreviewUpdateInProgress() const { return m_previewUpdateInProgress; }
    void setPreviewUpdateInProgress(bool inProgress) { m_previewUpdateInProgress = inProgress; }
    // Nil blocks are ignored; the others run once when the running update ends.
    virtual void deferUntilPreviewUpdateCompletes(std::function<void()> block);
    QList<std::function<void()>> takeDeferredPreviewUpdateCompletionBlocks();
    bool isPreparingToQuit() const { return m_preparingToQuit; }
    virtual void setPreparingToQuit(bool preparing) { m_preparingToQuit = preparing; }
    bool previewUpdateCancellationRequested() const { return m_previewUpdateCancellationRequested; }
    virtual void setPreviewUpdateCancellationRequested(bool requested)
    {
        m_previewUpdateCancellationRequested = requested;
    }

    // Posts "ProjectDocumentClosing", closes the project and the document.
    virtual void closeDocument();
    // Repository documents stay open unless the controller closes them.
    void close() override;

protected:
    void projectDidLoad();
    void setProject(std::shared_ptr<tavlocore::TXProject> project) { m_project = std::move(project); }

private:
    void observeProject();
    void stopObservingProject();
    void writeIdentifierAttributes(const QString& path) const;

    std::shared_ptr<tavlocore::TXProject> m_project;
    platform::ObserverToken m_editedObserver = 0;
    bool m_recoveredAutosavedUntitled = false;
    bool m_preparingToQuit = false;
    bool m_previewUpdateInProgress = false;
    bool m_previewUpdateCancellationRequested = false;
    QList<std::function<void()>> m_deferredPreviewUpdateCompletionBlocks;
};

} // namespace project
