/*
 * Keeps a project's paragraph and character styles in two ordered lists, with the UUID of the
 * default paragraph style, and reads and writes them as a property list. A style in a list has
 * this manager as its owner, and its definition reports here before and after a change. Changes by
 * the user follow one path: check that the project can be changed, register the reverse step,
 * change the state, then call didChange. The attributes a style had before its first change wait
 * in m_attributesBeforeChange until a refresh carries the change into the texts. Loading goes
 * round that path and replaces the whole state without undo.
 */
#include "tavlocore/styles/TXTextStylesManager.h"

#include "tavlocore/project/TXProject.h"
#include "tavlocore/styles/TXTextStyle.h"

#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"
#include "platform/UndoManager.h"

#include <QUuid>

#include <algorithm>

namespace tavlocore {

namespace {

// Written by encodeDataFile and dropped on reading, so it never ends up among the other keys.
const QString kFormatVersionKey = QStringLiteral("Format Version");
constexpr qint64 kFormatVersion = 1;
// Bounds for what is read: enough for any real project.
constexpr qsizetype kMaximumFileSize = 16 * 1024 * 1024;
// Counts the styles accepted for one list, not the records looked at: skipped records do not use
// up the limit.
constexpr qsizetype kMaximumStylesOfAKind = 10000;
const QString kErrorDomain = QStringLiteral("com.quenfar.tavlocore.textstyles");

// Failures to read share one domain and code; only the message tells them apart.
TXError readError(const QString& message)
{
    return TXError::make(kErrorDomain, 1, message);
}

// Null for an empty UUID, which stands for "no style", as well as for an unknown one. A linear
// search in list order.
template <typename Pointer>
Pointer findByUUID(const std::vector<Pointer>& styles, const QString& uuid)
{
    if (uuid.isEmpty())
        return nullptr;
    for (const Pointer& style : styles) {
        if (style->uuid() == uuid)
            return style;
    }
    return nullptr;
}

// Copies the list as pointers to the common base, so that menuEntries can serve both kinds. The
// styles themselves are shared, not copied.
template <typename Pointer>
std::vector<TXTextStyleDefinitionPointer> generic(const std::vector<Pointer>& styles)
{
    return std::vector<TXTextStyleDefinitionPointer>(styles.begin(), styles.end());
}

} // namespace

TXTextStylesManager::TXTextStylesManager(std::weak_ptr<TXProject> project)
    : m_project(std::move(project))
{
}

TXTextStylesManager::~TXTextStylesManager()
{
    detachAll();
}

// Styles are shared pointers and can outlive the manager, in an undo step for instance. Clearing
// the owner keeps them from naming a manager that is gone, and lets addStyle accept them again.
void TXTextStylesManager::detachAll()
{
    for (const auto& style : m_paragraphStyles)
        style->setOwner(nullptr);
    for (const auto& style : m_characterStyles)
        style->setOwner(nullptr);
}

// Lookup

TXParagraphStylePointer TXTextStylesManager::paragraphStyleForUUID(const QString& uuid) const
{
    return findByUUID(m_paragraphStyles, uuid);
}

TXCharacterStylePointer TXTextStylesManager::characterStyleForUUID(const QString& uuid) const
{
    return findByUUID(m_characterStyles, uuid);
}

// The hash is a copy, but its values are the manager's own styles: changing one of them changes
// the project's style.
QHash<QString, TXParagraphStylePointer> TXTextStylesManager::paragraphStylesDictionary() const
{
    QHash<QString, TXParagraphStylePointer> styles;
    for (const auto& style : m_paragraphStyles)
        styles.insert(style->uuid(), style);
    return styles;
}

QHash<QString, TXCharacterStylePointer> TXTextStylesManager::characterStylesDictionary() const
{
    QHash<QString, TXCharacterStylePointer> styles;
    for (const auto& style : m_characterStyles)
        styles.insert(style->uuid(), style);
    return styles;
}

// An unknown or empty UUID gives no value rather than empty attributes, so a baseline is then
// built without this layer.
std::optional<TXTextAttributes> TXTextStylesManager::paragraphStyleAttributesForUUID(const QString& uuid) const
{
    if (const auto style = paragraphStyleForUUID(uuid))
        return style->attributes();
    return std::nullopt;
}

std::optional<TXTextAttributes> TXTextStylesManager::characterStyleAttributesForUUID(const QString& uuid) const
{
    if (const auto style = characterStyleForUUID(uuid))
        return style->attributes();
    return std::nullopt;
}

// Changes

std::shared_ptr<TXProject> TXTextStylesManager::changeableProject() const
{
    // Null both when the project is gone and when it is read-only. Methods that change something
    // use it as their guard.
    auto project = m_project.lock();
    return project && !project->isReadOnly() ? project : nullptr;
}

// Registers a step that gets the manager back when it runs. Called while an undo is running, it
// registers the redo, which is why the undo steps here call methods that register their own
// reverse.
void TXTextStylesManager::registerUndo(std::function<void(TXTextStylesManager&)> undo)
{
    const auto project = m_project.lock();
    platform::UndoManager* undoManager = project ? project->undoManager() : nullptr;
    if (!undoManager)
        return;
    // Held weakly, so that the undo stack does not keep the manager alive; a step whose manager is
    // gone does nothing. This needs a manager owned by a shared pointer, else the weak pointer is
    // empty from the start.
    std::weak_ptr<TXTextStylesManager> weak = weak_from_this();
    undoManager->registerUndoWithTarget(nullptr, [weak, undo = std::move(undo)] {
        if (const auto manager = weak.lock())
            undo(*manager);
    });
}

// The last step of a change, after the state is in place, since observers of the notification may
// read it at once.
void TXTextStylesManager::didChange()
{
    m_dirty = true;
    if (const auto project = m_project.lock()) {
        project->dataFileDidChange();
        project->notificationCenter()->postNotificationName(kTXTextStylesManagerChanged, this);
    }
}

void TXTextStylesManager::setDefaultParagraphStyleUUID(const QString& uuid)
{
    // Setting the same UUID again leaves no empty undo step. The UUID is not checked against the
    // styles here; one that names no paragraph style is left out when the file is written.
    if (uuid == m_defaultParagraphStyleUUID || !changeableProject())
        return;
    // The old value is captured before it is overwritten below.
    registerUndo([old = m_defaultParagraphStyleUUID](TXTextStylesManager& manager) {
        manager.setDefaultParagraphStyleUUID(old);
    });
    m_defaultParagraphStyleUUID = uuid;
    didChange();
}

bool TXTextStylesManager::addParagraphStyle(const TXParagraphStylePointer& style)
{
    return addStyle(style);
}

bool TXTextStylesManager::addCharacterStyle(const TXCharacterStylePointer& style)
{
    return addStyle(style);
}

// Refuses a style that has an owner already, this manager included: a style is in one manager at a
// time.
bool TXTextStylesManager::addStyle(const TXTextStyleDefinitionPointer& style)
{
    if (!style || style->owner() || !changeableProject())
        return false;
    if (style->uuid().isEmpty())
        style->setUuid(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    // Uniqueness holds within a kind only: a paragraph style and a character style may have the
    // same UUID.
    const bool paragraph = style->kind() == TXTextStyleDefinition::Kind::Paragraph;
    if (paragraph ? bool(paragraphStyleForUUID(style->uuid())) : bool(characterStyleForUUID(style->uuid())))
        return false;
    insertStyleAtIndex(style, -1);
    return true;
}

// Also the undo of removeStyle, hence the index. It checks neither owner nor duplicates; addStyle
// does that before calling.
void TXTextStylesManager::insertStyleAtIndex(const TXTextStyleDefinitionPointer& style, int index)
{
    const auto insert = [&](auto& list, auto typed) {
        // With three styles, -1 and 5 both give 3, the end; 1 puts the style before the second
        // one. The bound matters in undo, when the list may be shorter than the index remembered.
        const int at = index < 0 || index > int(list.size()) ? int(list.size()) : index;
        list.insert(list.begin() + at, typed);
    };
    // The kind decides the list, and it is what makes the static cast valid.
    if (style->kind() == TXTextStyleDefinition::Kind::Paragraph)
        insert(m_paragraphStyles, std::static_pointer_cast<TXTextParagraphStyleDefinition>(style));
    else
        insert(m_characterStyles, std::static_pointer_cast<TXTextCharacterStyleDefinition>(style));
    style->setOwner(this);
    registerUndo([style](TXTextStylesManager& manager) { manager.removeStyle(style); });
    didChange();
}

// The undo of insertStyleAtIndex and the end of both delete methods. A style that is not in its
// list is left alone, with no undo step and no notification.
void TXTextStylesManager::removeStyle(const TXTextStyleDefinitionPointer& style)
{
    const auto remove = [&](auto& list) {
        // Compares pointers, not UUIDs: only this very object is removed.
        const auto it = std::find(list.begin(), list.end(), style);
        if (it == list.end())
            return -1;
        const int index = int(it - list.begin());
        list.erase(it);
        return index;
    };
    const int index = style->kind() == TXTextStyleDefinition::Kind::Paragraph ? remove(m_paragraphStyles)
                                                                               : remove(m_characterStyles);
    if (index < 0)
        return;
    style->setOwner(nullptr);
    m_attributesBeforeChange.remove(style->uuid());
    // The step holds the style itself, so it stays alive while removed, and the index puts it back
    // in its old place in the list.
    registerUndo([style, index](TXTextStylesManager& manager) { manager.insertStyleAtIndex(style, index); });
    didChange();
}

void TXTextStylesManager::deleteParagraphStyleWithUUID(const QString& uuid)
{
    const auto style = paragraphStyleForUUID(uuid);
    if (!style || !changeableProject())
        return;
    // The default is cleared before the style goes, so it never names a missing style. Undo runs
    // in reverse: the style is back before it becomes the default again.
    if (m_defaultParagraphStyleUUID == uuid)
        setDefaultParagraphStyleUUID(QString());
    removeStyle(style);
}

void TXTextStylesManager::deleteCharacterStyleWithUUID(const QString& uuid)
{
    const auto style = characterStyleForUUID(uuid);
    if (style && changeableProject())
        removeStyle(style);
}

void TXTextStylesManager::renameParagraphStyleNewName(const TXParagraphStylePointer& style, const QString& name)
{
    renameStyle(style, name);
}

void TXTextStylesManager::renameCharacterStyleNewName(const TXCharacterStylePointer& style, const QString& name)
{
    renameStyle(style, name);
}

void TXTextStylesManager::renameStyle(const TXTextStyleDefinitionPointer& style, const QString& name)
{
    // Only a style of this manager is renamed here; a null or foreign one is ignored.
    if (style && style->owner() == this)
        style->setName(name);
}

// Called by a definition before it changes, while it still has its old name and attributes. False
// means that the project cannot be changed.
bool TXTextStylesManager::textStyleDefinitionWillChange(TXTextStyleDefinition& definition)
{
    if (!changeableProject())
        return false;
    // Only the first change since a refresh is kept, as the texts still stand there. If a style
    // goes from size 12 to 14 and then to 16, the entry stays at 12.
    if (!m_attributesBeforeChange.contains(definition.uuid()))
        m_attributesBeforeChange.insert(definition.uuid(), definition.attributes());
    registerUndo([style = definition.shared_from_this(), name = definition.name(),
                  attributes = definition.attributes()](TXTextStylesManager& manager) {
        manager.restoreDefinition(style, name, attributes);
    });
    return true;
}

void TXTextStylesManager::textStyleDefinitionDidChange(TXTextStyleDefinition&)
{
    didChange();
}

// Undo and redo of a definition's change: it registers the present name and attributes, then puts
// the given ones in place. Reading them after the assignment would make the redo restore the wrong
// state.
void TXTextStylesManager::restoreDefinition(const TXTextStyleDefinitionPointer& style, const QString& name,
                                            const TXTextAttributes& attributes)
{
    registerUndo([style, name = style->name(), attributes = style->attributes()](TXTextStylesManager& manager) {
        manager.restoreDefinition(style, name, attributes);
    });
    style->assignNameAndAttributes(name, attributes);
    didChange();
}

void TXTextStylesManager::updateParagraphStyleFromTextRange(const TXParagraphStylePointer& style,
                                                            const TXAttributedString& text, TXTextRange range)
{
    if (!style || text.isEmpty() || !changeableProject())
        return;
    // Takes the character at the start of the range. A range at the end of the text falls back to
    // the last one: location 5 in a text of length 5 gives 4. The empty text is ruled out above,
    // since it would leave no valid index.
    const int index = qBound(0, range.location, text.length() - 1);
    style->setAttributes(text.attributesAtIndex(index).attributesWithKeys(TXTextStyle::managedAttributeKeys()));
}

void TXTextStylesManager::updateCharacterStyleFromTextRangeFigureDefaults(const TXCharacterStylePointer& style,
                                                                          const TXAttributedString& text,
                                                                          TXTextRange range,
                                                                          const TXTextAttributes& figureDefaults)
{
    if (!style || text.isEmpty() || !changeableProject())
        return;
    // As for paragraph styles, the one character at the start of the range decides, not the whole
    // range.
    const int index = qBound(0, range.location, text.length() - 1);
    const TXTextAttributes attributes = text.attributesAtIndex(index);
    // A text without its own paragraph style is measured against the one of the figure defaults.
    QString paragraphUUID = attributes.paragraphStyleUUID();
    if (paragraphUUID.isEmpty())
        paragraphUUID = figureDefaults.paragraphStyleUUID();
    // No character style goes into the baseline, so what the text's present character style brings
    // counts as a difference too and is kept in the updated style.
    const TXTextAttributes baseline =
        TXTextStyle::baselineAttributesForFigureDefaultsParagraphStyleAttributesCharacterStyleAttributes(
            figureDefaults, paragraphStyleAttributesForUUID(paragraphUUID), std::nullopt);
    // Only what differs from the baseline goes into the style. Bold text of size 12 over a regular
    // paragraph style of size 12 gives a style with bold alone, which leaves the size to the
    // paragraph.
    TXTextAttributes own;
    for (const QString& key : TXTextStyle::overrideKeysOfAttributesBaselineAttributesKeys(
             attributes, baseline, TXTextStyle::characterOverrideKeys()))
        TXTextStyle::takeValueForOverrideKey(own, attributes, key);
    style->setAttributes(own);
}

void TXTextStylesManager::refreshParagraphStyleUUID(const QString& uuid)
{
    // An unknown UUID gives a null style here, and refreshStyle returns on that.
    refreshStyle(paragraphStyleForUUID(uuid));
}

void TXTextStylesManager::refreshCharacterStyleUUID(const QString& uuid)
{
    refreshStyle(characterStyleForUUID(uuid));
}

void TXTextStylesManager::setEdited(bool edited)
{
    // Clearing the mark is allowed for a read-only project too and tells no one; setting it goes
    // through didChange, with its notification.
    if (!edited) {
        m_dirty = false;
        return;
    }
    if (changeableProject())
        didChange();
}

// Menus

QList<TXTextStyleMenuEntry> TXTextStylesManager::menuEntries(const std::vector<TXTextStyleDefinitionPointer>& styles,
                                                             const QString& selectedUUID,
                                                             const QSet<QString>& mixedUUIDs) const
{
    // With two or more mixed UUIDs the selected one is ignored: for A and B, both show Mixed and
    // the rest Off. With fewer, only the entry equal to the selected UUID is On.
    const auto stateOf = [&](const QString& uuid) {
        if (mixedUUIDs.size() > 1)
            return mixedUUIDs.contains(uuid) ? TXTextStyleMenuEntry::Mixed : TXTextStyleMenuEntry::Off;
        return uuid == selectedUUID ? TXTextStyleMenuEntry::On : TXTextStyleMenuEntry::Off;
    };
    QList<TXTextStyleMenuEntry> entries;
    // "None" has the empty UUID, so it is On for an empty selection and Mixed when part of the
    // text has no style.
    entries.append({platform::localizedString("None"), QString(), stateOf(QString())});
    for (const TXTextStyleDefinitionPointer& style : styles) {
        QString title = style->name().isEmpty() ? platform::localizedString("Untitled") : style->name();
        // The kind is checked as well, because a character style may have the same UUID as the
        // default paragraph style.
        if (!m_defaultParagraphStyleUUID.isEmpty() && style->uuid() == m_defaultParagraphStyleUUID
            && style->kind() == TXTextStyleDefinition::Kind::Paragraph)
            title += QStringLiteral(" (%1)").arg(platform::localizedString("default"));
        entries.append({title, style->uuid(), stateOf(style->uuid())});
    }
    return entries;
}

QList<TXTextStyleMenuEntry> TXTextStylesManager::paragraphStyleMenuEntriesSelectedUUIDMixedUUIDs(
    const QString& selectedUUID, const QSet<QString>& mixedUUIDs) const
{
    return menuEntries(generic(m_paragraphStyles), selectedUUID, mixedUUIDs);
}

QList<TXTextStyleMenuEntry> TXTextStylesManager::characterStyleMenuEntriesSelectedUUIDMixedUUIDs(
    const QString& selectedUUID, const QSet<QString>& mixedUUIDs) const
{
    return menuEntries(generic(m_characterStyles), selectedUUID, mixedUUIDs);
}

// The property-list form

bool TXTextStylesManager::readTextStylesPropertyList(const QVariant& propertyList, TXTextStylesContents* contents,
                                                     TXError* error)
{
    // Read into a local first: `contents` is touched only on success, and may be null for a mere
    // check.
    TXTextStylesContents read;
    if (propertyList.typeId() != QMetaType::QVariantMap) {
        if (error)
            *error = readError(platform::localizedString("The text styles are damaged: they are no dictionary."));
        return false;
    }
    QVariantMap map = propertyList.toMap();
    QSet<QString> seen;
    // Takes the key out of the map whatever its value is, so a value that is no list reads as no
    // styles and does not come back as another key. Records the reader refuses are skipped; they
    // do not fail the whole.
    const auto readList = [&](const QString& key, auto reader, auto& into) {
        const QVariant value = map.take(key);
        if (value.typeId() != QMetaType::QVariantList)
            return;
        const QVariantList records = value.toList();
        // Cleared for each list, since UUIDs need to differ within one kind only.
        seen.clear();
        for (const QVariant& record : records) {
            if (qsizetype(into.size()) >= kMaximumStylesOfAKind)
                break;
            auto style = reader(record);
            // A UUID given twice names one style: the first one read.
            if (!style || seen.contains(style->uuid()))
                continue;
            seen.insert(style->uuid());
            into.push_back(style);
        }
    };
    readList(paragraphStylesKey(), &TXTextParagraphStyleDefinition::paragraphStyleWithPropertyListRepresentation,
             read.paragraphStyles);
    readList(characterStylesKey(), &TXTextCharacterStyleDefinition::characterStyleWithPropertyListRepresentation,
             read.characterStyles);
    // Must come after the paragraph styles are read: a default that names none of them is dropped.
    const QVariant defaultUUID = map.take(defaultParagraphStyleUUIDKey());
    if (defaultUUID.typeId() == QMetaType::QString && findByUUID(read.paragraphStyles, defaultUUID.toString()))
        read.defaultParagraphStyleUUID = defaultUUID.toString();
    map.remove(kFormatVersionKey);
    // What is left are keys not known here. They are kept and written back, so that saving does
    // not lose them.
    read.otherKeys = map;
    if (contents)
        *contents = std::move(read);
    return true;
}

qint64 TXTextStylesManager::maximumTextStylesFileSize()
{
    return kMaximumFileSize;
}

QVariantMap TXTextStylesManager::textStylesPropertyList(const TXTextStylesContents& contents)
{
    // Starts from the other keys and inserts the known ones over them, so the manager's own values
    // win. The format version is not part of this form; encodeDataFile adds it.
    QVariantMap map = contents.otherKeys;
    QVariantList paragraphs;
    for (const auto& style : contents.paragraphStyles)
        paragraphs.append(style->propertyListRepresentation());
    QVariantList characters;
    for (const auto& style : contents.characterStyles)
        characters.append(style->propertyListRepresentation());
    map.insert(paragraphStylesKey(), paragraphs);
    map.insert(characterStylesKey(), characters);
    if (!contents.defaultParagraphStyleUUID.isEmpty()
        && findByUUID(contents.paragraphStyles, contents.defaultParagraphStyleUUID))
        map.insert(defaultParagraphStyleUUIDKey(), contents.defaultParagraphStyleUUID);
    return map;
}

QByteArray TXTextStylesManager::encodeDataFile() const
{
    TXTextStylesContents contents{m_paragraphStyles, m_characterStyles, m_defaultParagraphStyleUUID, m_otherKeys};
    QVariantMap map = textStylesPropertyList(contents);
    map.insert(kFormatVersionKey, kFormatVersion);
    return platform::dataFromPropertyList(map, platform::PropertyListFormat::Binary);
}

bool TXTextStylesManager::decodeDataFile(const QByteArray& data, TXError* error)
{
    // Owners are cleared while the lists still hold the styles. The old state goes before the data
    // is looked at, so after a failure the manager is empty and not marked as changed.
    detachAll();
    m_paragraphStyles.clear();
    m_characterStyles.clear();
    m_defaultParagraphStyleUUID.clear();
    m_otherKeys.clear();
    m_attributesBeforeChange.clear();
    m_dirty = false;
    // Checked before parsing, so that data over the limit is never parsed.
    if (data.size() > kMaximumFileSize) {
        if (error)
            *error = readError(platform::localizedString("The text styles are damaged: the file is too large."));
        return false;
    }
    QString reason;
    const QVariant propertyList = platform::propertyListFromData(data, &reason);
    if (!propertyList.isValid()) {
        if (error)
            *error = readError(platform::localizedString("The text styles are damaged: %@").replace(QLatin1String("%@"), reason));
        return false;
    }
    TXTextStylesContents contents;
    if (!readTextStylesPropertyList(propertyList, &contents, error))
        return false;
    m_paragraphStyles = std::move(contents.paragraphStyles);
    m_characterStyles = std::move(contents.characterStyles);
    m_defaultParagraphStyleUUID = contents.defaultParagraphStyleUUID;
    m_otherKeys = contents.otherKeys;
    // Owners are set once the lists are in place. Nothing here registers undo or calls didChange,
    // so freshly read styles do not count as edited.
    for (const auto& style : m_paragraphStyles)
        style->setOwner(this);
    for (const auto& style : m_characterStyles)
        style->setOwner(this);
    return true;
}

} // namespace tavlocore
