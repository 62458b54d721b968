#pragma once

#include "tavlocore/TXError.h"
#include "tavlocore/project/TXProjectDataFile.h"
#include "tavlocore/TXModelContext.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/organizer/TXDrawingStorage.h"
#include "tavlocore/package/TXPackageFormat.h"
#include "tavlocore/project/TXPublishPDFLayout.h"
#include "tavlocore/tasks/TXWorkSchedule.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPair>
#include <QSet>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class NotificationCenter;
class UndoManager;
} // namespace platform

class QThread;

namespace tavlocore {

class TXAsset;
class TXAssetLibrary;
class TXAssetTag;
class TXAssetTagSet;
class TXBaseDrawing;
class TXBaseFigure;
class TXCollectionFigure;
class TXMasterStyles;
class TXMasterMarkdownStyles;
class TXCustomDataKeyManager;
class TXCustomVariableManager;
class TXLinkIndex;
class TXContentIndex;
class TXQuery;
class TXOrganizerItemManager;
class TXProxyFigure;
class TXReferenceTypeManager;
class TXResourceManager;
class TXTimestampManager;
class TXPackageStore;
class TXPackageTransaction;
using TXFigureList = std::vector<std::shared_ptr<class TXBaseFigure>>;
class TXTextStylesManager;
class TXProjectTagSets;
class TXProjectPreviews;

// Posted on the project's centre, object: the project.
inline const QString kTXProjectEditedStateChanged = QStringLiteral("TXProjectEditedStateChanged");
inline const QString kTXProjectWillSave = QStringLiteral("TXProjectWillSave");
inline const QString kTXProjectDidSave = QStringLiteral("TXProjectDidSave");
// Project centre, object: the project; views redraw their dimmed figures.
inline const QString kTXProjectActiveSearchQueryChanged = QStringLiteral("TXProjectActiveSearchQueryChanged");
// Project centre, object: the project; the master Markdown styles changed.
inline const QString kTXProjectMarkdownStylesChanged = QStringLiteral("TXProjectMarkdownStylesChanged");
// Posted by refreshFiguresWithVariables (TXProjectVariables.cpp): figures
// that show organizer variables recompute them.
inline const QString kTXProjectFiguresWithVariablesNeedRefresh =
    QStringLiteral("TXProjectFiguresWithVariablesNeedRefresh");
// --- PDF mirror ---
// Project centre, object: the project; a PDF mirror setting changed.
inline const QString kTXProjectPublishPDFChanged = QStringLiteral("TXProjectPublishPDFChanged");
// --- end of PDF mirror ---
// Posted on the default centre, object: the project.
inline const QString kTXProjectImageChanged = QStringLiteral("TXProjectImageChanged");
// --- summaries ---
// Default centre, object: the project. Its figures changed (the task
// figures a summary lists among them), or its assets or outline did.
inline const QString kTXProjectSearchableFiguresChanged = QStringLiteral("TXProjectSearchableFiguresChanged");
inline const QString kTXProjectSearchableAssetsChanged = QStringLiteral("TXProjectSearchableAssetsChanged");
// --- end of summaries ---

// Codes of errors in kTXProjectErrorDomain.
enum TXProjectErrorCode : int {
    kTXProjectErrorClosed = 1,
    kTXProjectErrorReadOnly = 2,
    kTXProjectErrorDamaged = 3,
    kTXProjectErrorCannotCreate = 4,
    kTXProjectErrorNotFound = 5,
    // The PDF mirror's publishing was stopped through its callback.
    kTXProjectErrorPublishingStopped = 6,
};

// --- PDF mirror ---
// Told how publishing a PDF mirror goes: the stage, a message, the steps
// done of the steps to do. Setting *stop ends the publishing; the mirror on
// disk stays as it was.
using TXPublishPDFCallback = std::function<void(const QString& stage, const QString& message, qint64 completed,
                                                qint64 toComplete, bool* stop)>;
// Mirrors published by another version of the idea-space drawing need their
// previews made anew.
inline constexpr int kTXPublishPDFPreviewVersion = 1;
// --- end of PDF mirror ---

// User-defaults keys of the project folders.
inline const QString kTXProjectProjectsFolderKey = QStringLiteral("Projects Folder");
inline const QString kTXProjectBackupsFolderKey = QStringLiteral("Project Backups Folder");

// One open project over its package: the asset library and organizer, the
// drawings of its idea spaces, its attributes and settings. Model objects
// report changes through the model context; a save writes only what changed
// since the last one, as one package transaction (see docs/FORMAT.md).
// Main thread only.
class TXProject : public TXModelContext,
                  public TXDrawingStorage,
                  public std::enable_shared_from_this<TXProject> {
public:
    // Folders and names.
    // Empty when the user set no projects folder.
    static QString projectsFolder();
    static QUrl projectsURL();
    static void setProjectsURL(const QUrl& url);
    static QString untitledProjectsFolder();
    static QUrl projectBackupsURL();
    static void setProjectBackupsURL(const QUrl& url);
    static QString projectFileExtension() { return kTXProjectFileExtension; }
    // A fresh path in the untitled folder; the folder may not exist yet.
    static QString fileNameForUntitledProject();
    static bool isValidUntitledFileName(const QString& path);
    static QString pathForExternalAssetLibraryFolderForProjectAtPath(const QString& path);
    // Nothing runs in a sandbox here.
    static bool isFolderContainingFileSandboxRestricted(const QString&) { return false; }

    // The identifier in the package's Project.plist, read without opening
    // the project and changing nothing; empty for protected, damaged or
    // foreign packages.
    static QString projectUUIDOfPackageAtPath(const QString& path);
    // Checks before opening, in the order the opening code asks them.
    static bool projectRequiresPasswordAtPath(const QString& path);
    static bool canProjectBeOpenedAtPathWithPassword(const QString& path, const QString& password);
    // 0 none, 1 must upgrade, 2 needs a newer application, -1 unreadable;
    // with -1 `error` says what is wrong with the package.
    static int projectWillRequireUpgradingAtPathWithPasswordFormatVersionLastEditedMajorVersion(
        const QString& path, const QString& password, int* formatVersion, int* lastEditedMajorVersion,
        TXError* error = nullptr);
    // 1 external library beside the package, -1 library missing, 0 normal.
    static int projectAssetLibraryStateForProjectAtPath(const QString& path);

    // Opens a package; null with an error when it cannot be read.
    static std::shared_ptr<TXProject> projectAtPathWithPasswordReadOnly(const QString& path, const QString& password,
                                                                        bool readOnly, TXError* error = nullptr);
    static std::shared_ptr<TXProject> projectAtPath(const QString& path, TXError* error = nullptr)
    {
        return projectAtPathWithPasswordReadOnly(path, QString(), false, error);
    }
    // Creates a package at the path (and its missing folders); an existing
    // package is opened instead, never overwritten.
    static std::shared_ptr<TXProject> projectAtPathWithPassword(const QString& path, const QString& password,
                                                                TXError* error = nullptr);
    // --- project in memory ---
    // A scratch project with no package: samples and drags build figures in
    // it. Nothing of it reaches a disk; saving fails until it is given a
    // location.
    static std::shared_ptr<TXProject> projectInMemory();
    // --- end of project in memory ---

    // Per-project preferences read and written without loading the project.
    // Empty when there are none or the file is not a dictionary.
    static QVariantMap projectPreferencesForProjectAtPath(const QString& path);
    static bool saveProjectPreferencesForProjectAtPath(const QVariantMap& preferences, const QString& path);

    // Lets the repository manager make its default projects.
    static void registerWithRepositoryManager();

    ~TXProject() override;
    TXProject(const TXProject&) = delete;
    TXProject& operator=(const TXProject&) = delete;

    // A project opened on a reading thread is handed to the thread that
    // will use it; call on the thread it was made on.
    void moveToThread(QThread* thread);

    // --- user identifiers (TXOrganizerIdentifiers.cpp) ---
    // Every figure of the project's idea spaces whose identifier is the
    // text, in outline order; reads the idea spaces that are not in memory.
    std::vector<std::shared_ptr<TXBaseFigure>> figuresWithIdentifier(const QString& identifier) const;
    // --- end of user identifiers ---
    // --- adornments ---
    // Every figure of the idea spaces in memory, those held by groups and
    // collections too, depth first (TXProjectAllFigures.cpp).
    std::vector<std::shared_ptr<TXBaseFigure>> allFigures() const;
    // --- end of adornments ---

    // Managers.
    std::shared_ptr<TXAssetLibrary> assetLibrary() const { return m_library; }
    TXOrganizerItemManager* organizerItemManager() const { return m_organizer.get(); }
    const std::shared_ptr<TXTextStylesManager>& textStylesManager() const { return m_textStylesManager; }
    // The project's master figure and idea-space styles (TXStyleManager's way in).
    const std::shared_ptr<TXMasterStyles>& masterStyles() const { return m_masterStyles; }
    platform::NotificationCenter* notificationCenter() override;
    platform::UndoManager* undoManager() override;
    void modelDidChange(const QString& assetUUID) override;
    // The meta managers, each with a file of its own (TXProjectManagers.cpp).
    TXTimestampManager* timestampManager() const { return m_timestampManager.get(); }
    TXResourceManager* resourceManager() const { return m_resourceManager.get(); }
    TXCustomDataKeyManager* customDataKeyManager() const { return m_customDataKeyManager.get(); }
    TXReferenceTypeManager* referenceTypeManager() const { return m_referenceTypeManager.get(); }
    TXCustomVariableManager* customVariableManager() const { return m_customVariableManager.get(); }
    TXLinkIndex* linkIndex() const { return m_linkIndex.get(); }
    // The figure and file text that queries search (made on first use).
    TXContentIndex* contentIndex();
    // What identifies the saved drawing of an idea space (its checksum in
    // the package); empty while it has unsaved bytes or none are saved.
    QString storedDrawingStamp(const QString& assetUUID) const;
    // The query the search shelf set: figures it misses are drawn dimmed.
    const std::shared_ptr<TXQuery>& activeSearchQuery() const { return m_activeSearchQuery; }
    void setActiveSearchQuery(const std::shared_ptr<TXQuery>& query);

    // State.
    bool isClosed() const { return m_closed; }
    bool isEdited() const { return m_edited && !m_closed; }
    void setEdited(bool edited);
    bool isReadOnly() const override { return m_readOnly || m_closed; }
    void setReadOnly(bool readOnly);
    QString location() const { return m_location; }
    void setLocation(const QString& path);
    QUrl locationURL() const;
    // The package's file name without its extension.
    QString name() const;
    // What the project holds, counted, as lines of text to read or mail
    // (TXProjectStatistics.cpp).
    QString statistics() const;
    // The project's inline variables (title, file path, URL) by name,
    // for texts and links that name them.
    QVariantMap variablesDictionary() const;
    // After the organizer's structure changed (TXProjectVariables.cpp):
    // posts kTXProjectFiguresWithVariablesNeedRefresh on the project's centre.
    void refreshFiguresWithVariables();
    QString uuid() const { return m_uuid; }
    void setUUID(const QString& uuid);
    void resetUUID();
    bool isUntitled() const;
    bool isPasswordProtected() const;
    // --- project password (TXProjectPassword.cpp) ---
    // Steps done and steps in all while the package's files are sealed again.
    using TXPasswordProgress = std::function<void(qint64 completed, qint64 total)>;
    // Protects the project with `password` (not empty), or replaces the one
    // it has: every file is sealed again under keys from the new password in
    // one commit, so the package holds the old protection or the new one,
    // whole. The package keeps a salted verifier, never the password. The
    // content index is rebuilt in memory. Unsaved edits stay for the next
    // save. False, changing nothing, when read-only or the commit fails.
    bool setPassword(const QString& password, const TXPasswordProgress& progress = {}, TXError* error = nullptr);
    // Removes the protection the same way; the content index goes back to disk.
    bool clearPassword(const TXPasswordProgress& progress = {}, TXError* error = nullptr);
    // Whether `password` is the project's: keys derived from it match the
    // package's verifier (constant-time comparison). Unlimited tries.
    bool userPassesPasswordCheck(const QString& password) const;
    // --- end of project password ---
    // Copy (true) or alias (false) when files come in.
    bool isEmbeddingByDefault() const;
    void setEmbeddingByDefault(bool embedding);
    // Markdown lists written with dashes; while the project holds no
    // choice, the user default "Markdown Dashed Lists" decides
    // (TXProjectMarkdown.cpp).
    bool markdownDashedListsSupported() const;
    void setMarkdownDashedListSupported(bool supported);
    // The master Markdown style file. The package keeps it; the URL is a
    // plain working copy for the user's editor, made from what the package
    // holds on first ask (no file while the project has no styles), and
    // removed when the project closes. Empty for a closed project.
    QUrl masterMarkdownStylesFileURL();
    // The stored styles; empty when there are none.
    QByteArray masterMarkdownStyles() const;
    // Takes an edited working copy back into the package (written with the
    // next save) and posts kTXProjectMarkdownStylesChanged; answers whether
    // it did. Nothing happens without a working copy, for a read-only
    // project, or for a file over TXMasterMarkdownStyles::kMaximumFileSize.
    bool loadMasterMarkdownStylesIfChanged();
    // The file's bytes become the styles, as one undo step, and the working
    // copy follows; false with an error when it cannot be read or the
    // project is read-only.
    bool importMasterMarkdownStyleFile(const QUrl& url, TXError* error = nullptr);

    // --- PDF mirror (TXProjectPublishPDF.cpp) ---
    // A PDF of the project's public idea spaces, one page each, kept in a
    // folder of the user's choosing. The setters register undo and post
    // kTXProjectPublishPDFChanged.
    bool isPublishPDFEnabled() const;
    void setPublishPDFEnabled(bool enabled);
    bool isPublishPDFAutomatic() const;
    void setPublishPDFAutomatic(bool automatic);
    // The folder the mirror goes to; empty while none is chosen.
    QUrl publishPDFLocationURL() const;
    void setPublishPDFLocationURL(const QUrl& folder);
    bool publishPDFIncludesAssets() const;
    void setPublishPDFIncludeAssets(bool include);
    // Leaves out idea spaces and figures restricted from exporting.
    bool publishPDFObeyRestrictions() const;
    void setPublishPDFObeyRestrictions(bool obey);
    // "<folder>/<project name>.pdf"; empty without a folder.
    QString publishPDFFilePath() const;
    bool publishPDFPreviewNeedsRegeneration() const;
    void updatePublishPDFPreviewVersionToCurrent();
    // Draws the public idea spaces through the figure renderer, and with
    // "include assets" the pages of the PDF and picture documents, lets
    // `enrichment` add links and an outline, and puts the PDF in place of
    // the mirror in one rename. False with an error when the callback
    // stopped it (kTXProjectErrorPublishingStopped) or it failed; the old
    // mirror is then untouched. Returns when publishing ended.
    bool publishPDFWithCallbackBlock(const TXPublishPDFCallback& callback, TXError* error = nullptr,
                                     const TXPublishPDFEnrichment& enrichment = {});
    // --- end of PDF mirror ---

    // --- calendar sync settings (TXProjectCalendarSync.cpp) ---
    // How the project's dated figures meet the user's calendars. Each
    // setter registers undo.
    bool isSynchronizedWithCalendar() const;
    void setSynchronizeWithCalendar(bool synchronize);
    // The calendars events and reminders go to, by identifier and title;
    // empty while none is chosen.
    QString eventCalendarUID() const;
    void setEventCalendarUID(const QString& uid);
    QString eventCalendarName() const;
    void setEventCalendarName(const QString& name);
    QString reminderCalendarUID() const;
    void setReminderCalendarUID(const QString& uid);
    QString reminderCalendarName() const;
    void setReminderCalendarName(const QString& name);
    bool cloudSyncSupportEnabled() const;
    void setCloudSyncSupportEnabled(bool enabled);
    // Alarm offsets: seconds from midnight of the item's day (negative:
    // before it).
    bool alarmsSetForCalendarEvents() const;
    void setAlarmsForCalendarEvents(bool alarms);
    qint64 timeIntervalForEventAlarms() const;
    void setTimeIntervalForEventAlarms(qint64 seconds);
    bool alarmsSetForCalendarTasks() const;
    void setAlarmsForCalendarTasks(bool alarms);
    qint64 timeIntervalForTaskAlarms() const;
    void setTimeIntervalForTaskAlarms(qint64 seconds);
    // Figures with a start date become events (else reminders); figures
    // with only a due date become reminders (else events).
    bool startDateItemsBecomeEvents() const;
    void setStartDateItemsBecomeEvents(bool events);
    bool dueDateOnlyItemsBecomeToDos() const;
    void setDueDateOnlyItemsBecomeToDos(bool toDos);
    bool includeToDosWithNoDates() const;
    void setIncludeToDosWithNoDates(bool include);
    bool prefixItemsWithProjectName() const;
    void setPrefixItemsWithProjectName(bool prefix);
    bool prefixItemsWithCollectionName() const;
    void setPrefixItemsWithCollectionName(bool prefix);
    // --- end of calendar sync settings ---

    // --- project settings (TXProjectSettingsFiles.cpp) ---
    // The image that stands for the project, kept in its settings; null
    // for none. A change posts kTXProjectImageChanged on the default centre.
    QImage projectImage() const;
    void setProjectImage(const QImage& image);
    // The package's "Project Preferences.plist", which the backups read
    // without opening the project; saving replaces the whole dictionary.
    QVariantMap projectPreferences() const;
    bool saveProjectPreferences(const QVariantMap& preferences);
    // --- end of project settings ---

    // Attributes: property-list values kept in the package. Session
    // attributes (window state) lie in a file of their own, so a layout
    // change rewrites only that. An invalid value removes the key; a value a
    // property list cannot hold is refused.
    QVariant sessionAttributeForKey(const QString& key) const;
    QVariant sessionAttributeForKeyWithDefault(const QString& key, const QVariant& fallback) const;
    void setSessionAttributeForKey(const QVariant& value, const QString& key);
    QVariant attributeForKey(const QString& key) const;
    void setAttributeForKey(const QVariant& value, const QString& key);
    bool boolAttributeForKeyWithDefault(const QString& key, bool fallback) const;
    void setBoolAttributeForKey(bool value, const QString& key);

    // Opening settings: 0 last viewed, 1 first idea space, 2 home item,
    // 3 today's journal entry.
    int onOpen() const;
    void setOnOpen(int choice);
    QString homeAssetUUID() const;
    void setHomeAssetUUID(const QString& uuid);

    // Lockfile setting: 0 never; any other value asks for a lockfile.
    int useLockfile() const;
    void setUseLockfile(int setting);
    bool useLockfileResult() const;

    // The library in "Name.tavloLibrary" beside the package. The setter
    // moves the files at once when the package exists.
    bool useExternalAssetLibraryFolder() const;
    bool setUseExternalAssetLibraryFolder(bool external, TXError* error = nullptr);
    QString pathForExternalAssetLibraryFolder() const;

    // Organizer preview size hint per section; an empty section UUID means
    // every section (the value used where a section has none).
    int organizerPreviewSizeHintForSectionUUID(const QString& sectionUUID) const;
    void setOrganizerPreviewSizeHintForSectionUUID(int hint, const QString& sectionUUID);
    void clearOrganizerPreviewSizeHintForSectionUUID(const QString& sectionUUID);
    // Organizer labels 1 … the label count: the project's own names and
    // colours while they override the global ones (TXPreferences), else the
    // global ones (TXProjectLabels.cpp). Setters register undo; an empty
    // text or invalid colour falls back to the global label.
    QString organizerLabelTextForIndex(int index) const;
    QColor organizerLabelColorForIndex(int index) const;
    bool isOrganizerLabelOverriden() const;
    void setOrganizerLabelOverriden(bool overridden);
    void setOrganizerLabelTextForIndex(const QString& text, int index);
    void setOrganizerLabelColorForIndex(const QColor& color, int index);

    // --- journal order (TXProjectJournalOrder.cpp) ---
    // Whether the Journal lists its years and months newest first; unset in
    // the project, the user's "Journal Sort Years/Months Descending". Not
    // undone: they order the view only.
    bool organizerJournalJournalSortYearsDescending() const;
    void setOrganizerJournalJournalSortYearsDescending(bool descending);
    bool organizerJournalJournalSortMonthsDescending() const;
    void setOrganizerJournalJournalSortMonthsDescending(bool descending);
    // --- end of journal order ---

    // The work schedule task dates count in; new projects take the global
    // one (TXProjectTasks.cpp). Setters register undo.
    TXWorkSchedule workSchedule() const;
    QList<int> workDays() const { return workSchedule().workDays; }
    void setWorkDays(const QList<int>& days);
    QTime workStartTime() const { return workSchedule().workStartTime; }
    void setWorkStartTime(const QTime& time);
    QTime workEndTime() const { return workSchedule().workEndTime; }
    void setWorkEndTime(const QTime& time);
    // The task figures of every idea space: those in memory as they stand,
    // the others as last saved.
    QList<TXProxyFigure> interestingProxyFigures();

    // A sketch of an idea space (background and figure frames); null for
    // other items.
    QImage previewForOrganizerAssetOfSize(const std::shared_ptr<TXAsset>& asset, const QSize& size);

    // Figures and jumps.
    // Searches the drawings in memory, then reads the others.
    std::shared_ptr<TXBaseFigure> findFigureWithUUID(const QString& uuid) override;
    std::optional<QHash<QString, int>> figureUseCountsOfAssetUUIDs(const QSet<QString>& uuids) override;
    void removeFiguresShowingAssetUUID(const QString& uuid) override;
    // The synced instances of a principal figure anywhere in the project.
    std::vector<std::shared_ptr<TXBaseFigure>> figureInstancesOfPrincipalFigureUUID(const QString& uuid);
    // The UUID the target is registered under, registering it when new
    // (`registered` says whether it was).
    QString jumpUUIDForJumpTarget(const TXBaseJumpTarget& target, bool* registered = nullptr);
    // Forgets a registered jump, and registers a target under a given UUID
    // again: an undone import takes back the jumps it registered, and a redo
    // puts them back as they were.
    void removeJumpUUID(const QString& jumpUUID);
    void addJumpTargetWithJumpUUID(const TXBaseJumpTarget& target, const QString& jumpUUID);
    std::optional<TXBaseJumpTarget> jumpTargetForJumpUUID(const QString& jumpUUID) const;
    QString appropriateTitleForJumpTarget(const TXBaseJumpTarget& target);
    // Links to a figure or organizer item, through the link index
    // (TXProjectLinks.cpp): backlinks (a jump target of each figure that
    // jumps to it), referrers (the referring item's jump target and the
    // reference type's UUID), and the figures linking to it (with
    // `inlineOnly` only links in their text).
    QList<TXBaseJumpTarget> jumpTargetsToUUID(const QString& uuid);
    QList<QPair<TXBaseJumpTarget, QString>> referrersToUUID(const QString& uuid);
    std::vector<std::shared_ptr<TXBaseFigure>> figuresThatJumpToUUIDInlineOnly(const QString& uuid, bool inlineOnly);
    // --- synced copy helper ---
    // The synced copies of the collection with this UUID anywhere in the
    // project; of the idea spaces not loaded only those the link index
    // names are read, and they stay in memory until the index's next
    // question.
    std::vector<std::shared_ptr<TXCollectionFigure>> syncedCopyCollectionsForSourceCollectionUUID(const QString& uuid);
    // --- end of synced copy helper ---
    // Work an automation change leaves for later turns (layout, caches).
    // Flushing runs what is queued now and answers whether more was queued
    // meanwhile.
    void deferAutomationChange(std::function<void()> work);
    bool flushPendingAutomationChanges();

    // Tag sets and tag names (tags/TXProjectTags.cpp): the project's own sets
    // and the global ones, by the rules of TXProjectTagSets. Sets in display
    // order; a closed project has none.
    QList<std::shared_ptr<TXAssetTagSet>> allTagSets() const;
    QList<std::shared_ptr<TXAssetTagSet>> allVisibleTagSets() const;
    QList<std::shared_ptr<TXAssetTagSet>> projectTagSets() const;
    QList<std::shared_ptr<TXAssetTagSet>> extractedTagSets() const;
    bool isTagSetHidden(const std::shared_ptr<TXAssetTagSet>& set) const;
    void setTagSetHidden(const std::shared_ptr<TXAssetTagSet>& set, bool hidden);
    std::shared_ptr<TXAssetTagSet> tagSetWithUUID(const QString& uuid) const;
    void saveTagSet(const std::shared_ptr<TXAssetTagSet>& set);
    void addProjectTagSet(const std::shared_ptr<TXAssetTagSet>& set);
    void deleteProjectTagSet(const std::shared_ptr<TXAssetTagSet>& set);
    void moveProjectTagSetsToIndex(const QList<std::shared_ptr<TXAssetTagSet>>& sets, int index);
    void sortProjectTagSets();
    void saveProjectTagSets();
    void deleteExtractedTagSet(const std::shared_ptr<TXAssetTagSet>& set);
    void loadExtractedTagSets();
    std::shared_ptr<TXAssetTag> tagForInlineTagName(const QString& fullName);
    std::shared_ptr<TXAssetTag> findTagWithUUID(const QString& uuid) const;
    std::shared_ptr<TXAssetTag> findTagWithFullName(const QString& fullName) const;
    std::shared_ptr<TXAssetTagSet> findTagSetWithinFullNameResultingTagName(const QString& fullName,
                                                                            QString* tagName) const;
    QStringList tagNamesWithSubstringPrefixedWithTagSetPrefixedWithMetaSymbolSpacesRemovedLowercased(
        const QString& substring, bool prefixedWithTagSet, bool prefixedWithMetaSymbol, bool spacesRemoved,
        bool lowercased) const;
    QStringList tagNamesWithSubstringPrefixedWithTagSetPrefixedWithMetaSymbolSpacesRemovedLowercasedIncludeTagSetsWithSlash(
        const QString& substring, bool prefixedWithTagSet, bool prefixedWithMetaSymbol, bool spacesRemoved,
        bool lowercased, bool includeTagSetsWithSlash) const;
    QStringList tagNamesForUUIDsPrefixedWithTagSetPrefixedWithMetaSymbolSpacesRemovedLowercased(
        const QStringList& uuids, bool prefixedWithTagSet, bool prefixedWithMetaSymbol, bool spacesRemoved,
        bool lowercased) const;

    // Saving and closing.
    bool saveOnSuccessClearEdits(bool clearEdits, TXError* error = nullptr);
    // Rewrites the package's thumbnail with the next save.
    void updateQuickLookThumbnail();

    // --- Stored previews and thumbnails of idea spaces (TXProjectPreviewFiles.cpp) ---
    // Which pictures are out of date, and those rendered since the last save.
    TXProjectPreviews* previews() const { return m_previews.get(); }
    // The picture (kTXPreviewImageName or kTXThumbnailImageName) as PNG: the
    // one waiting for the next save, else the stored one; empty when none.
    QByteArray previewImageDataOfAssetUUID(const QString& assetUUID, const QString& imageName) const;
    bool hasStoredPreviewImage(const QString& assetUUID, const QString& imageName) const;
    // Rendered pictures the package does not hold yet.
    bool hasUnsavedPreviews() const;
    // The idea space's drawing, encoded, for a renderer of its own on another
    // thread: a copy of the drawing in memory when it has unsaved edits,
    // else the saved bytes. No value with the error when it cannot be read.
    std::optional<QByteArray> previewSourceDataOfAsset(const std::shared_ptr<TXAsset>& asset, TXError* error);
    // --- end of stored previews ---
    // Releases the drawings, removes what no saved record uses any more,
    // keeps the window state (also of an unsaved project), wipes the key. Afterwards the project answers empty and refuses changes.
    void close();

    // Damage found and repaired while opening, and in drawings as they are
    // first read; everything else loaded.
    QList<TXError> openingProblems() const { return m_problems; }

    // Parts kept in files of their own (TXProjectManagers.cpp makes them
    // when the project is set up). A part added to an open project reads its
    // file at once; a damaged file is listed among the opening problems.
    void addDataFile(const std::shared_ptr<TXProjectDataFile>& part);
    const std::vector<std::shared_ptr<TXProjectDataFile>>& dataFiles() const { return m_dataFiles; }
    // A part changed its data: the project counts as edited, and the next
    // save writes that part's file only.
    void dataFileDidChange();

    // TXDrawingStorage.
    std::optional<QByteArray> readDrawingData(const QString& assetUUID, TXError* error) override;
    bool writeDrawingData(const QString& assetUUID, const QByteArray& data, TXError* error) override;
    // --- drawing chunks ---
    // readDrawingData answers with one whole document; these give the stored
    // head and its chunk files as they are.
    bool storesDrawingChunks() const override { return true; }
    std::optional<QByteArray> readDrawingHead(const QString& assetUUID, TXError* error) override;
    std::optional<QByteArray> readDrawingChunk(const QString& assetUUID, const QString& chunkName,
                                               TXError* error) override;
    ChunkedWrite writeChunkedDrawingData(const QString& assetUUID, const TXChunkedDrawingData& data,
                                         TXError* error) override;
    // --- end of drawing chunks ---
    // Its previews go out of date.
    void drawingDidChange(const QString& assetUUID) override;
    void drawingLoadDidReport(const QString& assetUUID, const TXError& error,
                              const std::vector<TXDrawingCodecWarning>& warnings) override;

private:
    struct Private {};

public:
    explicit TXProject(Private);

private:
    static std::shared_ptr<TXProject> makeProject();
    void setUpManagers();
    bool loadFromStore(TXError* error);
    void loadProjectFile();
    void loadSessionFile();
    void loadDataFile(TXProjectDataFile& part);
    // The project's own parts with files of their own, made with the
    // library and the organizer (TXProjectManagers.cpp).
    void setUpDataFiles();
    void setUpTagSets();
    void loadLibrary();
    void addProblem(const TXError& problem);
    // --- damaged idea spaces (TXProjectDrawingProblems.cpp) ---
    // Drawing files the package lists but whose bytes are gone, found before
    // any drawing is read, told as that drawing's reading will tell them.
    void reportMissingDrawingFiles();
    TXError unreadableIdeaSpaceProblem(const QString& assetUUID, const TXError& reason) const;
    // --- end of damaged idea spaces ---
    void projectDataDidChange();
    QVariantMap projectData() const;
    void setSetting(const QString& key, const QVariant& value);
    // The same as one undo step.
    void setSettingWithUndo(const QString& key, const QVariant& value);
    QVariant setting(const QString& key) const;
    // The styles, with undo; the working copy and observers follow.
    void setMasterMarkdownStylesWithUndo(const QByteArray& styles);
    void writeMarkdownStylesWorkingCopy() const;
    // A mirror setting as one undo step; observers hear of it, also on undo.
    void setPublishPDFSettingWithUndo(const QString& key, const QVariant& value);
    // New projects start with the global work schedule.
    void adoptGlobalWorkSchedule();
    QString storageFolderOfAsset(const QString& uuid) const;
    QString locateFile(const QString& logicalName);
    // The first idea space, whose picture is the thumbnail; cached per
    // outline change, since every model change asks.
    QString firstDrawingUUID();

    // Saving (TXProjectSaving.cpp).
    bool prepareTargetStore(std::unique_ptr<TXPackageStore>* target, bool* fresh, TXError* error);
    bool collectChanges(TXPackageTransaction& transaction, TXPackageStore& target, bool fresh, TXError* error);
    // The summaries beside the package, in the form for a package `sealed`
    // or not; `whole` writes them even when nothing changed.
    void collectPlainFiles(TXPackageTransaction& transaction, bool whole, bool sealed);
    // At close: removes what no saved record uses, writes the window state.
    void finishPackage();
    QByteArray thumbnailPNG();
    QVariantMap proxySummary(bool sealed);
    void gatherInterestingFigures(const QString& assetUUID, const TXBaseDrawing& drawing);
    // From what the drawing's load found, when the changed figures are all
    // that changed since; false when it cannot tell.
    bool interestingFiguresFromLoad(const QString& assetUUID, const TXFigureList& changed);
    void takeInterestingFigures(const QString& assetUUID, const QVariantList& interesting);
    // Reads the idea spaces the summary does not know yet.
    void gatherInterestingFiguresOfEveryIdeaSpace();
    // The content index's file and its text leave the caches folder.
    void removeContentIndexFromDisk();
    // `changed`, when known, are the only figures that changed since the
    // stored drawing of stamp `storedStamp` (see TXChunkedDrawingData).
    void noteInterestingFigures(const QString& assetUUID, const TXFigureList* changed = nullptr,
                                const QString& storedStamp = QString());

    std::unique_ptr<TXPackageStore> m_store;
    // The package a save to another place left: a Save To comes back to it
    // (setLocation), so reading goes on from there, not from the copy.
    QString m_pathBeforeMove;
    std::vector<std::shared_ptr<TXProjectDataFile>> m_dataFiles;
    std::shared_ptr<TXTextStylesManager> m_textStylesManager;
    std::shared_ptr<TXMasterStyles> m_masterStyles;
    std::shared_ptr<TXMasterMarkdownStyles> m_masterMarkdownStyles;
    // Holds the working copy of the master Markdown styles once asked for.
    QString m_markdownStylesFolder;
    std::shared_ptr<TXProjectTagSets> m_tagSets;
    std::shared_ptr<TXAssetLibrary> m_library;
    std::shared_ptr<TXOrganizerItemManager> m_organizer;
    std::shared_ptr<TXTimestampManager> m_timestampManager;
    std::shared_ptr<TXResourceManager> m_resourceManager;
    std::shared_ptr<TXCustomDataKeyManager> m_customDataKeyManager;
    std::shared_ptr<TXReferenceTypeManager> m_referenceTypeManager;
    std::shared_ptr<TXCustomVariableManager> m_customVariableManager;
    std::shared_ptr<TXLinkIndex> m_linkIndex;
    std::shared_ptr<TXProjectPreviews> m_previews;
    std::shared_ptr<TXContentIndex> m_contentIndex;
    std::shared_ptr<TXQuery> m_activeSearchQuery;
    std::unique_ptr<platform::NotificationCenter> m_centre;
    std::unique_ptr<platform::UndoManager> m_undo;

    QString m_location;
    QString m_uuid;
    QString m_password;
    bool m_readOnly = false;
    bool m_edited = false;
    bool m_closed = false;
    bool m_loading = false;

    QVariantMap m_attributes;
    QVariantMap m_settings;
    QVariantMap m_session;
    QVariantMap m_projectExtras; // keys of the project file this version does not know
    QList<std::function<void()>> m_pendingAutomationChanges;
    QHash<QString, TXBaseJumpTarget> m_jumpTargets;
    QHash<QByteArray, QString> m_jumpUUIDsByTarget;
    std::optional<bool> m_pendingExternalLibrary;

    // What the next save writes.
    bool m_projectDirty = false;
    bool m_sessionDirty = false;
    bool m_thumbnailDirty = true;
    // The last sketched thumbnail and the key it was drawn from.
    QByteArray m_thumbnailSketchKey;
    QByteArray m_thumbnailSketchPNG;
    // The thumbnail as the package holds it, and as the save under way
    // writes it: most edits leave the picture as it was, and it is not
    // written again for them.
    QByteArray m_savedThumbnailPNG;
    QByteArray m_committingThumbnailPNG;
    bool m_proxyDirty = false;
    // The summary knows only the idea spaces gathered this session: the
    // package's said nothing (it was sealed, or missing).
    bool m_proxyIncomplete = false;
    QSet<QString> m_dirtyAssets;
    QHash<QString, QByteArray> m_stagedDrawings;
    // --- drawing chunks ---
    // Per staged drawing: the chunks its head refers to, and the bytes of
    // those encoded since the last commit (the others are in the store).
    struct StagedChunks {
        QStringList names;
        QHash<QString, QByteArray> bytes;
    };
    QHash<QString, StagedChunks> m_stagedDrawingChunks;
    // Per drawing: the chunks the store holds for it, as the last commit
    // left them, and the checksum of the head that refers to them. While
    // the store's head is that one, its chunks are all there: a save with
    // the same list neither looks each one up nor lists the folder.
    struct CommittedChunks {
        QStringList names;
        QString headChecksum;
    };
    QHash<QString, CommittedChunks> m_committedDrawingChunks;
    bool storeHoldsChunksAsCommitted(const QString& assetUUID, const QStringList& names) const;
    // Idea spaces whose interesting figures were gathered whole this session.
    QSet<QString> m_interestingGathered;
    void collectDrawingChunks(TXPackageTransaction& transaction, TXPackageStore& target, const QString& assetUUID,
                              const std::function<void(const QString&, const QByteArray&)>& write,
                              const std::function<void(const QString&)>& remove, const QSet<QString>& written);
    // --- end of drawing chunks ---
    quint64 m_savedOutlineChangeCount = 0;
    bool m_outlineDirty = false;
    QString m_firstDrawingUUID;
    std::optional<quint64> m_firstDrawingOutlineCount;
    // Assets whose files lie in another asset's folder (a renewed duplicate).
    QHash<QString, QString> m_relocatedAssets;

    // Summaries for readers without the application, per idea space.
    QHash<QString, QVariantList> m_interestingFigures;
    // Drawings read to answer findFigureWithUUID, kept while their figures
    // are handed out.
    std::vector<std::shared_ptr<TXBaseDrawing>> m_searchedDrawings;
    QString m_decryptedFolder;

    QList<TXError> m_problems;
    QSet<QString> m_problemKeys;
};

} // namespace tavlocore
