#pragma once

#include "tavlocore/library/TXAssetRecord.h"
#include "tavlocore/library/TXAssetTypes.h"

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

class QImage;

namespace tavlocore {

class TXAsset;
class TXAssetLibrary;

using TXAssetPointer = std::shared_ptr<TXAsset>;
using TXAssetList = QList<TXAssetPointer>;

// Posted on the library's notification centre, object: the asset; the user
// info names the changed property under kTXAssetModifiedPropertyKey.
inline const QString kTXAssetModified = QStringLiteral("TXAssetModified");
inline const QString kTXAssetModifiedPropertyKey = QStringLiteral("property");

inline const QString kTXAssetPropertyType = QStringLiteral("type");
inline const QString kTXAssetPropertySubType = QStringLiteral("subType");
inline const QString kTXAssetPropertyTitle = QStringLiteral("title");
inline const QString kTXAssetPropertyNote = QStringLiteral("note");
inline const QString kTXAssetPropertyTagUUIDs = QStringLiteral("tagUUIDs");
inline const QString kTXAssetPropertyReferences = QStringLiteral("references");
inline const QString kTXAssetPropertyAddedDate = QStringLiteral("addedDate");
inline const QString kTXAssetPropertyLastModifiedDate = QStringLiteral("lastModifiedDate");
inline const QString kTXAssetPropertyAttributes = QStringLiteral("attributes");
inline const QString kTXAssetPropertyRestrictions = QStringLiteral("restrictions");
inline const QString kTXAssetPropertyBookmarkColorIndex = QStringLiteral("bookmarkColorIndex");
inline const QString kTXAssetPropertyAliasTargetAssetUUID = QStringLiteral("aliasTargetAssetUUID");
inline const QString kTXAssetPropertyFile = QStringLiteral("file");
inline const QString kTXAssetPropertyCanBeShared = QStringLiteral("canBeShared");
inline const QString kTXAssetPropertyDontAutoRemoveIfOrphaned = QStringLiteral("dontAutoRemoveIfOrphaned");
inline const QString kTXAssetPropertyJournalCustomTitle = QStringLiteral("journalCustomTitle");
inline const QString kTXAssetPropertyURL = QStringLiteral("URL");
inline const QString kTXAssetPropertyOCR = QStringLiteral("ocr");
// The user default with the identifiers of the languages recognition prefers.
inline const QString kTXAssetOCRRecognitionLanguagesKey = QStringLiteral("Asset OCR Recognition Languages");
inline const QString kTXAssetPropertyCustomIcon = QStringLiteral("customIcon");

// Attribute keys the organizer uses.
inline const QString kTXAssetAttributeIdeaspaceImageIndex = QStringLiteral("IdeaspaceImageIndex");
inline const QString kTXAssetAttributePinned = QStringLiteral("Pinned");

// Embedded files lie in "Library/<UUID>.tavloAsset/Files/".
inline const QString kTXAssetFilesFolderName = QStringLiteral("Files");

// One asset: a section, an organizer item or a file a figure shows. Setters
// follow the model rule: nothing happens when the value is unchanged or the
// project is read-only; otherwise the old value is registered for undo
// (restored through the same setter), the value changes, the project hears of
// it and kTXAssetModified is posted. An asset outside any library changes
// without registering or posting anything.
class TXAsset : public std::enable_shared_from_this<TXAsset> {
public:
    // A new asset with a new UUID when none is given.
    static TXAssetPointer create(const QString& type, const QString& uuid = {});
    static TXAssetPointer createWithRecord(const TXAssetRecord& record);
    static QString newUUID();

    TXAsset(const TXAsset&) = delete;
    TXAsset& operator=(const TXAsset&) = delete;

    const TXAssetRecord& record() const { return m_record; }

    // Identity and kind.
    const QString& uuid() const { return m_record.uuid; }
    const QString& type() const { return m_record.type; }
    void setType(const QString& type);
    const QString& subType() const { return m_record.subType; }
    void setSubType(const QString& subType);
    const QString& title() const { return m_record.title; }
    void setTitle(const QString& title);
    std::shared_ptr<TXAssetLibrary> library() const { return m_library.lock(); }
    // Folder name of the asset's files inside the library: "<UUID>.tavloAsset".
    QString assetContainer() const;
    // Assets that hold this one: its organizer parent, or the idea spaces
    // that show it.
    QStringList parentUUIDs() const;
    int parentCount() const { return int(parentUUIDs().size()); }
    // How many figures show the asset, as its project counts them
    // (TXOrganizerItemManager::figureUseCountsOfAssetUUIDs); the parent count
    // outside a project.
    int useCount() const;
    // The same for several assets of one library, counted together.
    static QHash<QString, int> useCountsOfAssets(const std::vector<std::shared_ptr<TXAsset>>& assets);
    bool isEqual(const TXAsset& other) const { return uuid() == other.uuid(); }

    bool isOrganizerRoot() const { return type() == kTXAssetTypeOrganizerRoot; }
    // Special sections count as sections.
    bool isTypeOfOrganizerSection() const;
    bool isTypeOfOrganizerSpecialSection() const { return type() == kTXAssetTypeOrganizerSpecialSection; }
    // Any part of the outline: root, sections and the items in them.
    bool isTypeOfOrganizerItem() const;
    // What the items outline lists: folders, idea spaces, documents, aliases.
    bool isTypeOfOrganizerContentItem() const;
    // Dividers are folders with a sub-type.
    bool isTypeOfOrganizerFolder() const { return type() == kTXAssetTypeOrganizerFolder; }
    bool isTypeOfOrganizerFolderDivider() const;
    // Journal entries are idea spaces with a sub-type.
    bool isTypeOfOrganizerIdeaSpace() const { return type() == kTXAssetTypeOrganizerIdeaSpace; }
    bool isTypeOfOrganizerIdeaSpaceJournal() const;
    bool isTypeOfOrganizerDocument() const { return type() == kTXAssetTypeOrganizerDocument; }
    bool isTypeOfOrganizerAlias() const { return type() == kTXAssetTypeOrganizerAlias; }
    // The type's name for people ("Image", "Movie" …).
    QString displayableType() const;
    // --- info facts ---
    // What the file is, as the desktop names its content type ("PNG
    // image"); empty without a file that can be found.
    QString displayableKind() const;
    // When the file was made (for items without a file, when the item was
    // added); invalid when the file cannot be found or the disk keeps no
    // such date.
    QDateTime fileCreationDate() const;
    // Both file dates from one look at the file, for callers that show both.
    void fileCreationAndModificationDates(QDateTime* created, QDateTime* modified) const;
    // The organizer icon the user chose instead of the kind's own; null for
    // none. Stored as PNG; setting registers undo.
    QImage customIcon() const;
    void setCustomIcon(const QImage& icon);
    // --- end of info facts ---
    // The file is a PDF document (by its name, else by its contents).
    bool isPDF() const;

    // Files and links.
    const TXAssetFile& file() const { return m_record.file; }
    void setFile(const TXAssetFile& file);
    const QString& fileName() const { return m_record.file.fileName; }
    bool hasFile() const { return !m_record.file.isEmpty(); }
    bool isFileAnAlias() const { return m_record.file.isAlias; }
    // "Library/<UUID>.tavloAsset/Files/<fileName>" for an embedded file.
    QString assetFileLogicalName() const;
    // Where the embedded file can be read now (staged until the next save);
    // empty when it cannot be located.
    QString absoluteFilePathToAssetFile() const;
    // The file's path: an alias's resolved target (its last known path when
    // it no longer resolves), or the embedded file's path.
    QString fileURL() const;
    // The web address of a link asset; empty for other assets.
    QUrl URL() const;
    void setURL(const QUrl& url);
    // A Mermaid diagram: a file with the extension "mermaid", whose text
    // the canvas renders into the asset's preview image.
    bool isMermaid() const;
    static bool isPDFFileName(const QString& fileName);
    QString previewImageAbsolutePath() const { return {}; }
    // An alias whose target cannot be found without the user.
    bool needsUserAssistanceToResolve() const;
    // Drops the alias association; the asset remains.
    void deleteAlias();
    // Points the alias at another file; false when nothing exists there.
    bool setFileAliasToURL(const QString& path);
    // Replaces the asset's file with the one at `path`: 0 copies it in, 1
    // keeps an alias to it, 2 moves it in (the original goes at the next
    // save). A title that was the old file's name becomes the new one's.
    // Registers no undo: the caller that swaps files keeps what undo needs
    // and registers the inverse swap itself. False, changing nothing, in a
    // read-only library or when the file cannot be taken.
    bool swapForFilePathFileTransferOperation(const QString& path, int operation);
    bool canBeShared() const { return m_record.canBeShared; }
    void setCanBeShared(bool canBeShared);
    // --- Embedding and link-back ---
    // Takes an alias's file into the project (staged until the next save)
    // and drops the link, through the model's change rule. True when the
    // asset now embeds its file or had no alias to begin with; false when
    // the file cannot be found or copied, or the project is read-only.
    bool severAlias();
    // No program on this desktop writes link-back data into files.
    bool hasLinkBackData() const { return false; }
    // --- end of embedding and link-back ---
    // --- Text recognition (TXAssetOCR.cpp) ---
    // The text recognised in the asset's image or PDF pages.
    QString ocr() const;
    // Stores the text, registering undo.
    void setOCR(const QString& text);
    // Recognises the file's text again and stores it. Runs on the library's
    // OCR queue; the text is stored on the main thread.
    void scanForExtractedText();
    // The languages recognition supports (those with installed data) and
    // the default preferred ones, answered once on the main thread.
    static void loadOCRRecognitionLanguagesWithCompletion(
        std::function<void(const QStringList& supported, const QStringList& defaults)> completion);
    // --- end of text recognition ---
    bool dontAutoRemoveIfOrphaned() const { return m_record.dontAutoRemoveIfOrphaned; }
    void setDontAutoRemoveIfOrphaned(bool dontRemove);

    // Organizer aliases point at another item, never at an alias: an alias
    // given as target is followed to its own target.
    const QString& aliasTargetAssetUUID() const { return m_record.aliasTargetAssetUUID; }
    void setAliasTargetAssetUUID(const QString& uuid);
    TXAssetPointer aliasTargetAsset() const;

    // Organizer data.
    const QDateTime& addedDate() const { return m_record.addedDate; }
    void setAddedDate(const QDateTime& date);
    // Moves forward with every change; not undone.
    const QDateTime& lastModifiedDate() const { return m_record.lastModifiedDate; }
    // When the asset's content last changed: its file's modification date,
    // or for items without a file of their own (idea spaces) the item's last
    // change; invalid when the file cannot be found.
    QDateTime fileLastModifiedDate() const;
    void touch();
    const QString& journalCustomTitle() const { return m_record.journalCustomTitle; }
    void setJournalCustomTitle(const QString& title);
    // A journal entry is known by its custom title when it has one, else by
    // its title (its date).
    QString journalDisplayTitle() const;
    // A journal entry's title is its day (local time, in the locale's long
    // date form); this writes it again from the added date. Other items
    // keep their titles.
    void refreshJournalAssetTitle();
    // Has organizer children (sections or items).
    bool hasChildren() const;

    quint64 unsignedAttributeForKeyWithDefault(const QString& key, quint64 defaultValue) const;
    void setUnsignedAttributeForKey(quint64 value, const QString& key);
    bool boolAttributeForKeyWithDefault(const QString& key, bool defaultValue) const;
    void setBoolAttributeForKey(bool value, const QString& key);

    // Restriction bits (TXRestriction: 1 print, 2 export, 4 present, 8
    // locked). Inherited: an organizer ancestor carrying the bit counts.
    quint32 restrictions() const { return m_record.restrictions; }
    void setRestrictions(quint32 restrictions);
    bool isRestrictionEnabledIncludeInherited(quint32 restriction, bool includeInherited) const;
    void setRestriction(quint32 restriction) { setRestrictions(m_record.restrictions | restriction); }
    void clearRestriction(quint32 restriction) { setRestrictions(m_record.restrictions & ~restriction); }

    // Setting a colour index (0 and up) makes the asset a bookmark.
    int bookmarkColorIndex() const { return m_record.bookmarkColorIndex; }
    void setBookmarkColorIndex(int index);
    bool isBookmark() const { return m_record.bookmarkColorIndex >= 0; }
    void clearBookmark() { setBookmarkColorIndex(-1); }

    // Meta.
    const TXAttributedString& note() const { return m_record.note; }
    void setNote(const TXAttributedString& note);
    bool hasNote() const { return m_record.note.containsText(); }
    const QStringList& tagUUIDs() const { return m_record.tagUUIDs; }
    void setTagUUIDs(const QStringList& uuids);
    void associateWithTagUUID(const QString& uuid);
    bool isAssociatedWithTagUUID(const QString& uuid) const { return m_record.tagUUIDs.contains(uuid); }
    const QList<TXReference>& references() const { return m_record.references; }
    void setReferences(const QList<TXReference>& references);
    void addReference(const TXReference& reference);
    void removeReference(const TXReference& reference);
    void removeAllReferences() { setReferences({}); }

    // --- Previews of idea spaces (TXAssetPreviews.cpp) ---
    // Kept by the project (TXProjectPreviews): bookkeeping that registers no
    // undo and posts nothing. Outside a project every picture is out of date.
    // The preview, or the thumbnail, no longer shows the drawing.
    bool doesPreviewImageFileNeedUpdating() const;
    bool forceThumbnailNeedsUpdating() const;
    // Yes: both pictures are redone by the next preview run.
    void setForcePreviewNeedsUpdating(bool force);
    // The drawing's state as the pictures must show it.
    quint64 previewChangeCount() const;
    // Pictures (PNG) rendered from the drawing at `changeCount`; an empty
    // preview keeps the stored one. They go into the package with the
    // project's next save.
    void storePreviewImages(const QByteArray& previewPNG, const QByteArray& thumbnailPNG, quint64 changeCount);
    // The stored pictures are final; false, keeping the cached pictures,
    // for an asset outside a writable project.
    bool saveOnSuccessClearEdits(bool clearEdits);
    // The rendered preview, decoded once and kept until discarded; null when
    // there is none.
    QImage previewImage() const;
    QImage thumbnailImage() const;
    void discardCachedPreviewAndThumbnailImages();
    // --- end of previews ---

private:
    friend class TXAssetLibrary;

    explicit TXAsset(TXAssetRecord record);

    void setLibrary(const std::shared_ptr<TXAssetLibrary>& library) { m_library = library; }
    void setURLText(const QString& url);
    void setCustomIconData(const QByteArray& png);
    bool canChange() const;
    // Registers the undo that restores `old` through `setter`, applies the
    // change and reports it.
    template <typename Value, typename Setter>
    void change(Value TXAssetRecord::*field, const Value& value, Setter setter, const QString& property);
    // An invalid value removes the attribute.
    void setAttributeValue(const QString& key, const QVariant& value);
    void registerUndo(std::function<void()> undo);
    void didChange(const QString& property);

    TXAssetRecord m_record;
    std::weak_ptr<TXAssetLibrary> m_library;
    mutable std::shared_ptr<QImage> m_cachedPreviewImage;
    mutable std::shared_ptr<QImage> m_cachedThumbnailImage;
};

} // namespace tavlocore

Q_DECLARE_METATYPE(tavlocore::TXAssetPointer)
