#pragma once

#include "platform/Error.h"
#include "platform/RunLoop.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

namespace platform {

class MenuItem;
class UndoManager;
class WindowController;

enum class DocumentChangeType {
    ChangeDone = 0,
    ChangeUndone = 1,
    ChangeCleared = 2,
    ChangeReadOtherContents = 3,
    ChangeAutosaved = 4,
    ChangeRedone = 5,
};

// Save operations 0-4: save, save as, save to, autosave elsewhere (to the
// autosave location) and autosave in place.
enum class SaveOperationType {
    Save = 0,
    SaveAs = 1,
    SaveTo = 2,
    Autosave = 3,
    AutosaveInPlace = 4,
};

using DocumentSaveCompletion = std::function<void(const Error& error)>;

// One document: where it lives, its type, its change count and its window
// controllers. Subclasses read and write the contents; the document
// controller makes documents, keeps them and closes them. A change starts
// the autosave timer (the controller's autosaving delay); changes made
// while it runs ride on the same save. Main thread, except
// readFromURLOfType, which may run on a worker when
// canConcurrentlyReadDocumentsOfType answers true.
class Document : public QObject {
    Q_OBJECT
public:
    explicit Document(QObject* parent = nullptr);
    ~Document() override;

    // Initialisers the controller calls after construction; false with the
    // error when the document cannot be used.
    // A new, untitled document.
    virtual bool initWithType(const QString& type, Error* error);
    // An existing document: sets the location and type, then reads.
    virtual bool initWithContentsOfURLOfType(const QUrl& url, const QString& type, Error* error);
    // Reopening autosaved contents: `url` is the document's location (empty
    // for an untitled document), `contentsURL` where the contents are read.
    // Contents read from elsewhere than the location count as a change.
    virtual bool initForURLWithContentsOfURLOfType(const QUrl& url, const QUrl& contentsURL, const QString& type,
                                                   Error* error);

    virtual bool readFromURLOfType(const QUrl& url, const QString& type, Error* error);
    virtual bool canConcurrentlyReadDocumentsOfType(const QString& type) const;

    QUrl fileURL() const { return m_fileURL; }
    virtual void setFileURL(const QUrl& url);
    QString fileType() const { return m_fileType; }
    void setFileType(const QString& type) { m_fileType = type; }
    QUrl autosavedContentsFileURL() const { return m_autosavedContentsFileURL; }
    void setAutosavedContentsFileURL(const QUrl& url) { m_autosavedContentsFileURL = url; }

    // The file name without folders and extension, else the name given with
    // setDisplayName, else "Untitled".
    virtual QString displayName() const;
    void setDisplayName(const QString& name);

    void updateChangeCount(DocumentChangeType change);
    virtual bool isDocumentEdited() const;
    virtual bool hasUnautosavedChanges() const;

    // Made on first use unless turned off.
    UndoManager* undoManager();
    bool hasUndoManager() const { return m_hasUndoManager; }
    void setHasUndoManager(bool has);

    // The controller calls it before showWindows when a document is shown.
    virtual void makeWindowControllers();
    // The document owns its window controllers.
    void addWindowController(WindowController* controller);
    // Deletes the controller with its window.
    void removeWindowController(WindowController* controller);
    // Lets the controller go with its window, to be added to another
    // document; the caller owns it then.
    void detachWindowController(WindowController* controller);
    QList<WindowController*> windowControllers() const { return m_windowControllers; }
    virtual void showWindows();

    // Saves to the file location, else hands over to saveDocumentAs. A
    // failure is presented.
    Q_INVOKABLE virtual void saveDocument(QObject* sender);
    // The base has no save panel; subclasses that can name a file do.
    Q_INVOKABLE virtual void saveDocumentAs(QObject* sender);
    // Writes through writeSafelyToURLOfTypeForSaveOperation and keeps the
    // location and change count in step: save and save-as take the new
    // location and clear the changes, autosaves mark the changes autosaved,
    // save-to changes nothing. The completion runs before it returns.
    virtual void saveToURLOfTypeForSaveOperationCompletionHandler(const QUrl& url, const QString& type,
                                                                  SaveOperationType operation,
                                                                  const DocumentSaveCompletion& completion);
    // The base cannot write and answers an error.
    virtual bool writeSafelyToURLOfTypeForSaveOperation(const QUrl& url, const QString& type,
                                                        SaveOperationType operation, Error* error);
    // Starts the autosave timer unless one runs or nothing is unsaved.
    virtual void scheduleAutosaving();
    bool hasScheduledAutosave() const { return m_autosaveToken != 0; }
    // Whether saves write over the file in place (else autosaves go to the
    // autosave location until the user saves).
    virtual bool isAutosavingInPlace() const { return false; }
    // Saves unsaved changes where the document autosaves: in place at the
    // file location, else at the autosaved-contents location. Nothing to
    // save is success. The completion runs before it returns.
    virtual void autosaveWithCompletionHandler(const DocumentSaveCompletion& completion);
    // An autosave failed: the base logs it and presents it once per run of
    // failures; the timer then tries again.
    virtual void autosaveDidFail(const Error& error);
    int consecutiveAutosaveFailures() const { return m_autosaveFailures; }

    // Closes the window controllers and leaves the document controller,
    // which deletes the document on a later turn.
    virtual void close();
    bool isClosed() const { return m_closed; }

    Q_INVOKABLE bool validateMenuItem(platform::MenuItem* item);

signals:
    void editedStateChanged(bool edited);
    // The location or the name given changed, so the display name may have.
    void displayNameChanged();
    // An autosave ended; the error is empty on success.
    void autosaveFinished(const platform::Error& error);
    void closed(platform::Document* document);

private:
    void announceEditedChange(bool wasEdited);
    void performScheduledAutosave();

    QUrl m_fileURL;
    QString m_fileType;
    QUrl m_autosavedContentsFileURL;
    QString m_displayName;
    int m_changeCount = 0;
    int m_autosaveChangeCount = 0;
    bool m_hasUndoManager = true;
    UndoManager* m_undoManager = nullptr;
    QList<WindowController*> m_windowControllers;
    bool m_closed = false;
    PerformToken m_autosaveToken = 0;
    int m_autosaveFailures = 0;
};

} // namespace platform
