#pragma once

#include "tavlocore/project/TXProjectDataFile.h"
#include "tavlocore/styles/TXTextStyleDefinition.h"
#include "tavlocore/text/TXAttributedString.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <vector>

namespace tavlocore {

class TXProject;

// Posted on the project's centre after any change of the text styles,
// object: the manager.
inline const QString kTXTextStylesManagerChanged = QStringLiteral("TXTextStylesManagerChanged");

using TXParagraphStylePointer = std::shared_ptr<TXTextParagraphStyleDefinition>;
using TXCharacterStylePointer = std::shared_ptr<TXTextCharacterStyleDefinition>;

// What a style menu shows: one entry without a UUID for no style, then one
// per style; the default paragraph style's title ends in " (default)".
struct TXTextStyleMenuEntry {
    enum State { Off = 0, On = 1, Mixed = 2 };
    QString title;
    QString uuid;
    State state = Off;
    bool operator==(const TXTextStyleMenuEntry&) const = default;
};

// The lists a text-styles property list holds (the project's file, or the
// global text styles file of the personal repository).
struct TXTextStylesContents {
    std::vector<TXParagraphStylePointer> paragraphStyles;
    std::vector<TXCharacterStylePointer> characterStyles;
    QString defaultParagraphStyleUUID;
    // Keys this version does not know, kept for writing back.
    QVariantMap otherKeys;
};

// The project's paragraph and character styles. Texts name their styles by
// UUID in their attributes; a style change reaches them through
// refreshParagraphStyleUUID / refreshCharacterStyleUUID. Every change
// registers undo on the project's undo manager, marks the project edited
// and posts kTXTextStylesManagerChanged. Main thread.
class TXTextStylesManager : public TXProjectDataFile,
                            public TXTextStyleDefinitionOwner,
                            public std::enable_shared_from_this<TXTextStylesManager> {
public:
    explicit TXTextStylesManager(std::weak_ptr<TXProject> project);
    ~TXTextStylesManager() override;
    TXTextStylesManager(const TXTextStylesManager&) = delete;
    TXTextStylesManager& operator=(const TXTextStylesManager&) = delete;

    static QString paragraphStylesKey() { return QStringLiteral("Paragraph Styles"); }
    static QString characterStylesKey() { return QStringLiteral("Character Styles"); }
    static QString defaultParagraphStyleUUIDKey() { return QStringLiteral("defaultParagraphStyleUUID"); }
    // The project's logical file, and the global file's name in the
    // personal repository.
    static QString textStylesDataFileName() { return QStringLiteral("Text Styles.plist"); }

    // Empty for none; an empty UUID clears it.
    QString defaultParagraphStyleUUID() const { return m_defaultParagraphStyleUUID; }
    void setDefaultParagraphStyleUUID(const QString& uuid);

    TXParagraphStylePointer paragraphStyleForUUID(const QString& uuid) const;
    TXCharacterStylePointer characterStyleForUUID(const QString& uuid) const;
    // In the order they were added.
    const std::vector<TXParagraphStylePointer>& paragraphStyles() const { return m_paragraphStyles; }
    const std::vector<TXCharacterStylePointer>& characterStyles() const { return m_characterStyles; }
    QHash<QString, TXParagraphStylePointer> paragraphStylesDictionary() const;
    QHash<QString, TXCharacterStylePointer> characterStylesDictionary() const;
    // The paragraph style's attributes; none for an empty or unknown UUID.
    std::optional<TXTextAttributes> paragraphStyleAttributesForUUID(const QString& uuid) const;
    std::optional<TXTextAttributes> characterStyleAttributesForUUID(const QString& uuid) const;

    // Adds a style under its own UUID (one without gets a new one); false
    // when that UUID is taken or the style belongs to a manager.
    bool addParagraphStyle(const TXParagraphStylePointer& style);
    bool addCharacterStyle(const TXCharacterStylePointer& style);
    // The style takes the managed attributes of the text at the range's start.
    void updateParagraphStyleFromTextRange(const TXParagraphStylePointer& style, const TXAttributedString& text,
                                           TXTextRange range);
    // The style takes the character attributes in which the text at the
    // range's start differs from its paragraph's baseline.
    void updateCharacterStyleFromTextRangeFigureDefaults(const TXCharacterStylePointer& style,
                                                         const TXAttributedString& text, TXTextRange range,
                                                         const TXTextAttributes& figureDefaults);
    // Brings every text using the style (figures of every idea space, loaded
    // or not, their default text attributes and the organizer notes) in line
    // with the style's attributes, keeping what was set by hand; one undo step.
    void refreshParagraphStyleUUID(const QString& uuid);
    void refreshCharacterStyleUUID(const QString& uuid);
    void renameParagraphStyleNewName(const TXParagraphStylePointer& style, const QString& name);
    void renameCharacterStyleNewName(const TXCharacterStylePointer& style, const QString& name);
    // Texts keep their look; a deleted default is no longer the default.
    void deleteParagraphStyleWithUUID(const QString& uuid);
    void deleteCharacterStyleWithUUID(const QString& uuid);
    // True: the styles count as changed and are saved with the project.
    void setEdited(bool edited);

    // The entries of a style menu; `mixedUUIDs` (two or more, the empty
    // string standing for no style) are shown mixed.
    QList<TXTextStyleMenuEntry> paragraphStyleMenuEntriesSelectedUUIDMixedUUIDs(const QString& selectedUUID,
                                                                                const QSet<QString>& mixedUUIDs) const;
    QList<TXTextStyleMenuEntry> characterStyleMenuEntriesSelectedUUIDMixedUUIDs(const QString& selectedUUID,
                                                                                const QSet<QString>& mixedUUIDs) const;

    // Reading and writing the property-list form; bounded, so outside files
    // may come this way. False with an error for what is no such list.
    static bool readTextStylesPropertyList(const QVariant& propertyList, TXTextStylesContents* contents,
                                           TXError* error);
    // The largest text-styles file read, the project's or an outside one.
    static qint64 maximumTextStylesFileSize();
    static QVariantMap textStylesPropertyList(const TXTextStylesContents& contents);

    // TXProjectDataFile.
    QString dataFileName() const override { return textStylesDataFileName(); }
    bool isDataFileDirty() const override { return m_dirty; }
    QByteArray encodeDataFile() const override;
    bool decodeDataFile(const QByteArray& data, TXError* error) override;
    void dataFileWasSaved() override { m_dirty = false; }

private:
    bool textStyleDefinitionWillChange(TXTextStyleDefinition& definition) override;
    void textStyleDefinitionDidChange(TXTextStyleDefinition& definition) override;

    std::shared_ptr<TXProject> changeableProject() const;
    void registerUndo(std::function<void(TXTextStylesManager&)> undo);
    void didChange();
    bool addStyle(const TXTextStyleDefinitionPointer& style);
    void insertStyleAtIndex(const TXTextStyleDefinitionPointer& style, int index);
    void removeStyle(const TXTextStyleDefinitionPointer& style);
    void restoreDefinition(const TXTextStyleDefinitionPointer& style, const QString& name,
                           const TXTextAttributes& attributes);
    void renameStyle(const TXTextStyleDefinitionPointer& style, const QString& name);
    void refreshStyle(const TXTextStyleDefinitionPointer& style);
    QList<TXTextStyleMenuEntry> menuEntries(const std::vector<TXTextStyleDefinitionPointer>& styles,
                                            const QString& selectedUUID, const QSet<QString>& mixedUUIDs) const;
    void detachAll();

    std::weak_ptr<TXProject> m_project;
    std::vector<TXParagraphStylePointer> m_paragraphStyles;
    std::vector<TXCharacterStylePointer> m_characterStyles;
    QString m_defaultParagraphStyleUUID;
    QVariantMap m_otherKeys;
    // The attributes texts were last brought in line with, for styles
    // changed since: what differs from them in a text was set by hand.
    QHash<QString, TXTextAttributes> m_attributesBeforeChange;
    bool m_dirty = false;
};

} // namespace tavlocore
