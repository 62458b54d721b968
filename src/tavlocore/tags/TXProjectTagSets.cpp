/*
 * Keeps a project's keywords, its own tag sets, the sets made from tag names typed inline, the
 * UUIDs of hidden sets and the last known names of global tags in use. Lookups join these with the
 * sets of the global manager, and the order of allTagSets() decides which match wins. Changes go
 * through canChange() and didChange(), which marks the data dirty and tells the project; the data
 * travels as CBOR through encodeDataFile() and decodeDataFile(). When the project announces a
 * save, rememberGlobalTagsInUse() copies the names of global tags found on assets and loaded
 * drawings, so that findTagWithUUID() can still name a tag the manager no longer holds.
 */
#include "tavlocore/tags/TXProjectTagSets.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXDrawingLoadFacts.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/query/TXQueryText.h"
#include "tavlocore/stores/TXStoreReader.h"
#include "tavlocore/tags/TXAssetTagSetManager.h"

#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

#include <QCborMap>
#include <QCborValue>
#include <QUuid>

#include <algorithm>
#include <functional>

namespace tavlocore {

namespace {

const QString kFileName = QStringLiteral("Tag Sets.cbor");
const QString kFormat = QStringLiteral("com.quenfar.tavlo.project-tag-sets");
constexpr qint64 kFormatVersion = 1;
// Written as the lowest version a reader must have. decodeDataFile() compares this number, not the
// format version, with its own kFormatVersion, so a file of version 2 with reader version 1 would
// still be opened.
constexpr qint64 kReaderVersion = 1;
constexpr quint64 kSelfDescribeTag = 55799;
// These four keys form the outer map; the keys below belong to the map stored under kBodyKey.
const QString kFormatKey = QStringLiteral("format");
const QString kVersionKey = QStringLiteral("version");
const QString kReaderVersionKey = QStringLiteral("readerVersion");
const QString kBodyKey = QStringLiteral("tagSets");

const QString kKeywordsKey = QStringLiteral("Keywords");
const QString kProjectSetsKey = QStringLiteral("Project Tag Sets");
const QString kExtractedSetsKey = QStringLiteral("Extracted Tag Sets");
const QString kHiddenKey = QStringLiteral("Hidden Tag Set UUIDs");
const QString kGlobalTagNamesKey = QStringLiteral("Global Tag Names");
const QString kUUIDKey = QStringLiteral("UUID");
const QString kNameKey = QStringLiteral("Name");
const QString kEmojiKey = QStringLiteral("Emoji");
const QString kSetUUIDKey = QStringLiteral("Tag Set UUID");
const QString kSetNameKey = QStringLiteral("Tag Set Name");

// Name-based UUIDs of extracted sets and tags.
const QUuid kExtractedNamespace = QUuid::fromString(QStringLiteral("{3C5B8E70-1D2A-4E9F-A6B4-7F0C2D9E6A11}"));

TXError damaged(const QString& detail)
{
    return TXError::make(kTXProjectErrorDomain, kTXProjectErrorDamaged,
                         platform::localizedString("The project's tag sets are damaged and were left out (%1).")
                             .arg(detail));
}

// A version 5 UUID depends on nothing but the namespace and the name, so the same typed name gives
// the same UUID in each project and each run. Changing the namespace or the form of the name would
// cut figures off from the extracted tags they carry.
QString extractedUUID(const QString& compactName)
{
    return QUuid::createUuidV5(kExtractedNamespace, compactName).toString(QUuid::WithoutBraces).toUpper();
}

// A typed name without its meta symbol and surrounding white space.
QString withoutMetaSymbol(const QString& name)
{
    QString text = name.trimmed();
    // One symbol at most is removed, and the second trim takes the space that may follow it: " #
    // Art/Oil " becomes "Art/Oil".
    if (text.startsWith(QLatin1Char('#')))
        text.remove(0, 1);
    return text.trimmed();
}

// The slash at the end makes the prefix stop at a whole set name, so a set called Art does not
// claim a name that begins with Artwork.
QString setPrefixKey(const TXAssetTagSet& set)
{
    return TXQueryText::compactName(set.name()) + QLatin1Char('/');
}

// Whether the needle occurs in `second` or straddles `first` and `second`
// (the caller knows it is not in `first` alone), without joining them:
// completion asks this of every tag.
bool occursAcrossJoin(QStringView first, QStringView second, QStringView needle)
{
    if (second.contains(needle))
        return true;
    // k characters of the needle at the end of `first`, the rest at the start of `second`.
    const qsizetype from = std::max<qsizetype>(1, needle.size() - second.size());
    // Each side must hold at least one character of the needle. With "animals/", "cat" and "s/ca",
    // k runs from max(1, 4 - 3) = 1 to min(3, 8) = 3 and matches at 2: "s/" ends the first and
    // "ca" starts the second. When the needle is longer than both together, from exceeds to and
    // the loop does not run.
    const qsizetype to = std::min(needle.size() - 1, first.size());
    for (qsizetype k = from; k <= to; ++k) {
        if (first.endsWith(needle.first(k)) && second.startsWith(needle.sliced(k)))
            return true;
    }
    return false;
}

// Visits a figure before its children, at every depth.
void forEachFigure(const TXFigureList& figures, const std::function<void(const TXBaseFigure&)>& visit)
{
    for (const auto& figure : figures) {
        visit(*figure);
        if (const TXFigureList children = figure->childFigures(); !children.empty())
            forEachFigure(children, visit);
    }
}

// Gives up the whole list at the first entry that is no map, cannot be read or has another kind.
// An empty optional is returned only after reader.fail(), so a caller that finds the reader
// undamaged may dereference the result.
std::optional<TXAssetTagSetList> readSets(TXStoreReader& reader, const QString& key, TXAssetTagSetKind kind,
                                          QString* problem)
{
    TXAssetTagSetList sets;
    for (const QVariant& item : reader.list(key, TXProjectTagSets::kMaximumTagSetCount)) {
        const TXAssetTagSetPointer set = item.typeId() == QMetaType::QVariantMap
            ? TXAssetTagSet::assetTagSetWithPlist(item.toMap(), problem)
            : nullptr;
        if (!set || set->kind() != kind) {
            reader.fail(key);
            return std::nullopt;
        }
        sets.append(set);
    }
    return sets;
}

QVariantList plistsOfSets(const TXAssetTagSetList& sets)
{
    QVariantList list;
    for (const TXAssetTagSetPointer& set : sets)
        list.append(set->plistRepresentation());
    return list;
}

} // namespace

TXProjectTagSets::TXProjectTagSets(const std::shared_ptr<TXProject>& project, TXAssetTagSetManager& globalSets)
    : m_project(project)
    , m_globalSets(globalSets)
    , m_keywords(TXAssetTagSet::unnamedTagSetOfKind(TXAssetTagSetKind::LocalUnnamed))
{
    // The names of the global tags in use are taken as the project saves.
    if (project && project->notificationCenter()) {
        // The callback captures this object, so the destructor has to remove the observer.
        project->notificationCenter()->addObserver(this, kTXProjectWillSave, project.get(),
                                                   [this](const platform::Notification&) { rememberGlobalTagsInUse(); });
    }
}

// Parts are made again when the library is read a second time, so the old
// part stops listening; when the project itself goes, its centre goes first.
TXProjectTagSets::~TXProjectTagSets()
{
    // The map itself is the observer registered with each drawing, not this object, so the removal
    // must name the same pointer as followChangesOfDrawing() does.
    for (const DrawingTags& tags : std::as_const(*m_drawingTags)) {
        if (const auto drawing = tags.drawing.lock())
            drawing->notificationCenter()->removeObserver(m_drawingTags.get(), kTXDrawingChanged, drawing.get());
    }
    if (const std::shared_ptr<TXProject> project = m_project.lock()) {
        if (project->notificationCenter())
            project->notificationCenter()->removeObserver(this);
    }
}

QString TXProjectTagSets::dataFileName() const
{
    return kFileName;
}

// Also the state after a refused file: new keywords and nothing else. The global sets belong to
// the manager and are left alone, and m_dirty is not touched.
void TXProjectTagSets::clear()
{
    m_keywords = TXAssetTagSet::unnamedTagSetOfKind(TXAssetTagSetKind::LocalUnnamed);
    m_projectSets.clear();
    m_extractedSets.clear();
    m_hiddenSetUUIDs.clear();
    m_rememberedTags.clear();
    m_rememberedSets.clear();
    m_unknownKeys.clear();
}

// File

QByteArray TXProjectTagSets::encodeDataFile() const
{
    // Body keys that decoding did not know go back first, so the known ones inserted afterwards
    // win.
    QVariantMap body = m_unknownKeys;
    body.insert(kKeywordsKey, m_keywords->plistRepresentation());
    body.insert(kProjectSetsKey, plistsOfSets(m_projectSets));
    body.insert(kExtractedSetsKey, plistsOfSets(m_extractedSets));
    // Hash containers have no fixed order. Sorting here and for the remembered tags below keeps
    // the same contents from being written in a different order each time.
    QStringList hidden = m_hiddenSetUUIDs.values();
    hidden.sort();
    body.insert(kHiddenKey, hidden);
    QStringList remembered = m_rememberedTags.keys();
    remembered.sort();
    QVariantList names;
    for (const QString& uuid : remembered) {
        const TXAssetTagPointer& tag = m_rememberedTags[uuid];
        const TXAssetTagSetPointer set = tag->tagSet();
        QVariantMap entry{{kUUIDKey, uuid}, {kNameKey, tag->name()}};
        if (!tag->emoji().isEmpty())
            entry.insert(kEmojiKey, tag->emoji());
        if (set) {
            entry.insert(kSetUUIDKey, set->uuid());
            // The unnamed set is recognised by its UUID when read, so it gets no name entry.
            if (!set->isUnnamedTagSet())
                entry.insert(kSetNameKey, set->name());
        }
        names.append(entry);
    }
    body.insert(kGlobalTagNamesKey, names);

    QCborMap header;
    header.insert(kFormatKey, kFormat);
    header.insert(kVersionKey, kFormatVersion);
    header.insert(kReaderVersionKey, kReaderVersion);
    header.insert(kBodyKey, QCborValue::fromVariant(body));
    // The self-describe tag wraps the whole map and marks the bytes as CBOR; the decoder accepts
    // the map with or without it.
    return QCborValue(QCborTag(kSelfDescribeTag), header).toCbor();
}

// Everything is read into locals and assigned at the end, once the reader reports no damage. A
// refusal at whatever stage leaves the cleared state and fills the error if one was asked for.
bool TXProjectTagSets::decodeDataFile(const QByteArray& data, TXError* error)
{
    clear();
    const auto refuse = [&](const QString& detail) {
        clear();
        if (error)
            *error = damaged(detail);
        return false;
    };
    // The size is tested before parsing, so an oversized file costs no parse.
    if (data.size() > kMaximumFileSize)
        return refuse(platform::localizedString("too large"));
    QCborParserError parseError;
    QCborValue top = QCborValue::fromCbor(data, &parseError);
    if (parseError.error != QCborError::NoError)
        return refuse(parseError.errorString());
    if (top.isTag() && top.tag() == QCborTag(kSelfDescribeTag))
        top = top.taggedValue();
    const QCborMap header = top.toMap();
    // For a value that is no map, toMap() gives an empty map, so both tests can share one refusal.
    if (!top.isMap() || header.value(kFormatKey).toString() != kFormat)
        return refuse(platform::localizedString("not a file of tag sets"));
    const QCborValue readerVersion = header.value(kReaderVersionKey);
    if (!readerVersion.isInteger() || readerVersion.toInteger() < 1)
        return refuse(platform::localizedString("no version"));
    if (readerVersion.toInteger() > kFormatVersion)
        return refuse(platform::localizedString("saved by a newer version of Tavlo"));
    const QCborValue bodyValue = header.value(kBodyKey);
    if (!bodyValue.isMap())
        return refuse(platform::localizedString("no tag sets"));

    TXStoreReader reader(bodyValue.toMap().toVariantMap());
    QString problem;
    const QVariantMap keywordsPlist = reader.map(kKeywordsKey);
    // A missing or empty entry is not damage: the project then simply starts with new keywords. A
    // set that can be read but is of another kind is refused below.
    TXAssetTagSetPointer keywords = keywordsPlist.isEmpty()
        ? TXAssetTagSet::unnamedTagSetOfKind(TXAssetTagSetKind::LocalUnnamed)
        : TXAssetTagSet::assetTagSetWithPlist(keywordsPlist, &problem);
    if (!keywords || !keywords->isLocalUnnamedTagSet())
        reader.fail(kKeywordsKey);
    const std::optional<TXAssetTagSetList> projectSets =
        readSets(reader, kProjectSetsKey, TXAssetTagSetKind::Project, &problem);
    const std::optional<TXAssetTagSetList> extractedSets =
        readSets(reader, kExtractedSetsKey, TXAssetTagSetKind::Extracted, &problem);
    const QStringList hidden = reader.texts(kHiddenKey, kMaximumTagSetCount);
    QHash<QString, TXAssetTagPointer> remembered;
    QHash<QString, TXAssetTagSetPointer> rememberedSets;
    for (const QVariant& item : reader.list(kGlobalTagNamesKey, kMaximumRememberedTagCount)) {
        TXStoreReader entry(item.toMap());
        const QString uuid = entry.text(kUUIDKey);
        const QString setUUID = entry.text(kSetUUIDKey);
        const QString setName = entry.text(kSetNameKey, QString(), TXAssetTag::kMaximumNameLength);
        TXAssetTagPointer tag = TXAssetTag::assetTagWithNameImage(entry.text(kNameKey, QString(), TXAssetTag::kMaximumNameLength));
        // For an item that is no map, toMap() has given an empty one, so its type is tested here
        // along with the fields. One bad entry refuses the file.
        if (item.typeId() != QMetaType::QVariantMap || entry.isDamaged() || !tag || QUuid::fromString(uuid).isNull()) {
            reader.fail(kGlobalTagNamesKey);
            break;
        }
        // The first tag serves to pass the name through the factory, which can turn it down. The
        // tag that is kept is built again with the UUID from the file, in upper case like the
        // extracted UUIDs.
        tag = std::make_shared<TXAssetTag>(TXAssetTag::Private{}, uuid.toUpper(), tag->name());
        tag->setEmoji(entry.text(kEmojiKey, QString(), TXAssetTag::kMaximumEmojiLength));
        // Entries that give the same set UUID share one set object. The lookup inserts a null
        // pointer for a new UUID, and the reference fills that place.
        TXAssetTagSetPointer& set = rememberedSets[setUUID];
        if (!set) {
            set = setUUID == kTXAssetTagSetGlobalUnnamedTagSetUUID
                ? TXAssetTagSet::unnamedTagSetOfKind(TXAssetTagSetKind::GlobalUnnamed)
                : std::make_shared<TXAssetTagSet>(TXAssetTagSet::Private{}, setUUID.toUpper(), TXAssetTagSetKind::Global);
            set->setName(setName);
        }
        set->addTag(tag);
        remembered.insert(tag->uuid(), tag);
    }
    // Damage found in any of the lists above is judged here once. This test must come before the
    // optionals are dereferenced below.
    if (reader.isDamaged())
        return refuse(problem.isEmpty() ? reader.damagedKey() : problem);

    m_keywords = keywords;
    m_projectSets = *projectSets;
    m_extractedSets = *extractedSets;
    m_hiddenSetUUIDs = QSet<QString>(hidden.cbegin(), hidden.cend());
    m_rememberedTags = remembered;
    m_rememberedSets = rememberedSets;
    m_unknownKeys = reader.unknownKeys();
    // What is in memory now matches the file, so there is nothing to save yet.
    m_dirty = false;
    return true;
}

// Changes

bool TXProjectTagSets::canChange() const
{
    // The project is held weakly, so this is also the test that it still exists. Methods that have
    // passed it lock the project again and use it without another null test.
    const std::shared_ptr<TXProject> project = m_project.lock();
    return project && !project->isClosed() && !project->isReadOnly();
}

// Marks and tells the project, but posts nothing about tag sets; callers add the notification that
// suits the change.
void TXProjectTagSets::didChange()
{
    m_dirty = true;
    if (const std::shared_ptr<TXProject> project = m_project.lock())
        project->dataFileDidChange();
}

// Posted on the default centre with the project as object, unlike a change of keywords, which goes
// to the project's own centre. The flag is true where sets or tags may have gone, so that items
// are looked at again.
void TXProjectTagSets::postProjectTagSetsChanged(bool requiresRescan)
{
    const std::shared_ptr<TXProject> project = m_project.lock();
    if (!project)
        return;
    platform::NotificationCenter::defaultCenter().postNotificationName(
        kTXAssetTagSetManagerModified, project.get(),
        {{kTXAssetTagSetManagerModifiedScopeKey, kTXAssetTagSetManagerModifiedScopeProject},
         {kTXAssetTagSetManagerModifiedProjectURLKey, project->locationURL()},
         {kTXAssetTagSetManagerModifiedRequiresProjectRescanKey, requiresRescan}});
}

void TXProjectTagSets::keywordsDidChange()
{
    didChange();
    const std::shared_ptr<TXProject> project = m_project.lock();
    if (project && project->notificationCenter())
        project->notificationCenter()->postNotificationName(kTXAssetLibraryChangedTags, project->assetLibrary().get());
}

// Sets

TXAssetTagSetList TXProjectTagSets::allTagSets() const
{
    // The order is the project's keywords, the global keywords, project sets, extracted sets, then
    // the other global sets. Searches by name take the first match, so a project set wins over a
    // global set of the same name. Taking the first global set relies on the manager's list never
    // being empty.
    TXAssetTagSetList sets{m_keywords};
    const TXAssetTagSetList& global = m_globalSets.allTagSets();
    sets.append(global.first());
    sets.append(m_projectSets);
    sets.append(m_extractedSets);
    sets.append(global.mid(1));
    return sets;
}

TXAssetTagSetList TXProjectTagSets::allVisibleTagSets() const
{
    TXAssetTagSetList sets = allTagSets();
    sets.removeIf([this](const TXAssetTagSetPointer& set) { return isTagSetHidden(set); });
    return sets;
}

bool TXProjectTagSets::isTagSetHidden(const TXAssetTagSetPointer& set) const
{
    // Unnamed sets cannot be hidden, even if their UUID were in the list.
    return set && !set->isUnnamedTagSet() && m_hiddenSetUUIDs.contains(set->uuid());
}

void TXProjectTagSets::setTagSetHidden(const TXAssetTagSetPointer& set, bool hidden)
{
    // Leaving when nothing would change also keeps empty steps out of the undo list.
    if (!set || set->isUnnamedTagSet() || isTagSetHidden(set) == hidden || !canChange())
        return;
    const std::shared_ptr<TXProject> project = m_project.lock();
    std::weak_ptr<TXProject> weak = project;
    if (platform::UndoManager* undo = project->undoManager()) {
        // The undo step goes through the project and not through this object, which may have been
        // replaced by then. It holds the project weakly and asks for the opposite state, which
        // registers the redo in turn.
        undo->registerUndoWithTarget(nullptr, [weak, set, hidden] {
            if (const std::shared_ptr<TXProject> owner = weak.lock())
                owner->setTagSetHidden(set, !hidden);
        });
    }
    if (hidden)
        m_hiddenSetUUIDs.insert(set->uuid());
    else
        m_hiddenSetUUIDs.remove(set->uuid());
    didChange();
    // Hiding takes no tag away, so no rescan is needed.
    postProjectTagSetsChanged(false);
}

TXAssetTagSetPointer TXProjectTagSets::tagSetWithUUID(const QString& uuid) const
{
    for (const TXAssetTagSetPointer& set : allTagSets()) {
        if (set->uuid() == uuid)
            return set;
    }
    return nullptr;
}

// Asks the project's own sets, then the global manager, and the remembered copies last. A global
// tag that still exists thus shows its present name, while one that is gone keeps the name it had
// when the project last took note of it.
TXAssetTagPointer TXProjectTagSets::findTagWithUUID(const QString& uuid) const
{
    if (uuid.isEmpty())
        return nullptr;
    if (TXAssetTagPointer tag = m_keywords->tagWithUUID(uuid))
        return tag;
    for (const TXAssetTagSetList* sets : {&m_projectSets, &m_extractedSets}) {
        if (const TXAssetTagSetPointer set = TXAssetTagSetManager::tagSetWithTagUUIDAmongTagSets(uuid, *sets))
            return set->tagWithUUID(uuid);
    }
    if (TXAssetTagPointer tag = m_globalSets.tagWithUUID(uuid))
        return tag;
    return m_rememberedTags.value(uuid);
}

void TXProjectTagSets::saveTagSet(const TXAssetTagSetPointer& set)
{
    if (!set)
        return;
    // Global sets are handled before canChange() is asked, because they are not part of the
    // project: they are saved even when the project is read-only.
    if (set->isGlobalTagSet()) {
        m_globalSets.save();
        return;
    }
    if (!canChange())
        return;
    if (set->isLocalUnnamedTagSet()) {
        keywordsDidChange();
        return;
    }
    didChange();
    postProjectTagSetsChanged(true);
}

void TXProjectTagSets::addProjectTagSet(const TXAssetTagSetPointer& set)
{
    if (!set || set->isUnnamedTagSet() || m_projectSets.contains(set) || !canChange()
        || m_projectSets.size() >= kMaximumTagSetCount)
        return;
    // The set is turned into a project set, whatever named kind it was. readSets() refuses a
    // project list that holds another kind, so this must happen before it is written.
    set->setProjectTagSet(true);
    m_projectSets.append(set);
    didChange();
}

void TXProjectTagSets::deleteProjectTagSet(const TXAssetTagSetPointer& set)
{
    if (!canChange() || !m_projectSets.removeOne(set))
        return;
    // Otherwise the UUID would stay in the file, and a set added later with the same UUID would
    // start out hidden.
    m_hiddenSetUUIDs.remove(set->uuid());
    didChange();
}

void TXProjectTagSets::moveProjectTagSetsToIndex(const TXAssetTagSetList& sets, int index)
{
    if (!canChange())
        return;
    TXAssetTagSetList moving;
    for (const TXAssetTagSetPointer& set : m_projectSets) {
        if (sets.contains(set))
            moving.append(set);
    }
    for (const TXAssetTagSetPointer& set : moving)
        m_projectSets.removeOne(set);
    // The lower bound is 0 here, since the keywords are kept apart from this list. Moving A to 2
    // in [A, B, C] leaves [B, C] and then gives [B, C, A].
    int at = qBound(0, index, int(m_projectSets.size()));
    for (const TXAssetTagSetPointer& set : moving)
        m_projectSets.insert(at++, set);
    didChange();
}

void TXProjectTagSets::sortProjectTagSets()
{
    if (!canChange())
        return;
    sortTagSetsByName(m_projectSets);
    saveProjectTagSets();
}

// Adding, deleting and moving project sets mark the data as changed but post nothing. A caller can
// make several such edits and announce them together with this call.
void TXProjectTagSets::saveProjectTagSets()
{
    if (!canChange())
        return;
    didChange();
    postProjectTagSetsChanged(true);
}

void TXProjectTagSets::deleteExtractedTagSet(const TXAssetTagSetPointer& set)
{
    if (!canChange() || !m_extractedSets.removeOne(set))
        return;
    m_hiddenSetUUIDs.remove(set->uuid());
    didChange();
    postProjectTagSetsChanged(true);
}

void TXProjectTagSets::loadExtractedTagSets()
{
    // Held elsewhere now: by UUID (an imported set) or by name.
    const auto heldElsewhere = [this](const TXAssetTagSetPointer& set) {
        // Extracted sets do not compete with each other. An unnamed set can match by UUID but not
        // by name.
        for (const TXAssetTagSetPointer& other : allTagSets()) {
            if (other != set && !other->isExtractedTagSet()
                && (other->uuid() == set->uuid()
                    || (!other->isUnnamedTagSet() && TXQueryText::compactName(other->name())
                                                         == TXQueryText::compactName(set->name()))))
                return true;
        }
        return false;
    };
    const qsizetype before = m_extractedSets.size();
    m_extractedSets.removeIf([&](const TXAssetTagSetPointer& set) {
        return !set->isExtractedTagSet() || heldElsewhere(set);
    });
    // The list in memory is tidied in a read-only project too; marking and posting are left to
    // projects that can change.
    if (m_extractedSets.size() != before && canChange()) {
        didChange();
        postProjectTagSetsChanged(true);
    }
}

// Finds the tag of a name typed inline, or makes it in an extracted set when the name includes a
// set. Null means an unfinished or unacceptable name, a project that cannot change, a full list or
// a set kept by the user that lacks the tag.
TXAssetTagPointer TXProjectTagSets::tagForInlineTagName(const QString& fullName)
{
    // Looking first means the rest runs only for unknown names, so no duplicate is added, and
    // known tags are found in read-only projects too.
    if (TXAssetTagPointer tag = findTagWithFullName(fullName))
        return tag;
    const QString text = withoutMetaSymbol(fullName);
    // The last slash divides the name, so "Animals/Birds/Owl" gives the set "Animals/Birds" and
    // the tag "Owl". No slash gives -1 and a leading one gives 0; neither leaves a set name.
    const qsizetype slash = text.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0 || !canChange())
        return nullptr;
    const QString setName = text.left(slash).trimmed();
    const TXAssetTagPointer made = TXAssetTag::assetTagWithNameImage(text.mid(slash + 1));
    if (setName.isEmpty() || !made)
        return nullptr;
    const QString setKey = TXQueryText::compactName(setName);
    TXAssetTagSetPointer set;
    // The first set of that name decides, so a user's project set comes before an extracted one,
    // which in turn comes before a global one.
    for (const TXAssetTagSetPointer& candidate : allTagSets()) {
        if (!candidate->isUnnamedTagSet() && TXQueryText::compactName(candidate->name()) == setKey) {
            set = candidate;
            break;
        }
    }
    // An unknown tag of a set the user keeps is the user's to make.
    if (set && !set->isExtractedTagSet())
        return nullptr;
    if (!set) {
        if (m_extractedSets.size() >= kMaximumTagSetCount)
            return nullptr;
        // The set's UUID is made from its compact name with the slash, the tag's from the same
        // text followed by the tag's compact name. This keeps a set from sharing a UUID with its
        // tags.
        set = std::make_shared<TXAssetTagSet>(TXAssetTagSet::Private{}, extractedUUID(setKey + QLatin1Char('/')),
                                              TXAssetTagSetKind::Extracted);
        set->setName(setName);
        m_extractedSets.append(set);
    }
    const auto tag = std::make_shared<TXAssetTag>(TXAssetTag::Private{},
                                                  extractedUUID(setKey + QLatin1Char('/') + made->compactName()),
                                                  made->name());
    set->addTag(tag);
    didChange();
    // A tag was added and none went away, so the items need no rescan.
    postProjectTagSetsChanged(false);
    return tag;
}

// Names

TXAssetTagPointer TXProjectTagSets::findTagWithFullName(const QString& fullName) const
{
    // Looks in two passes, both with visible sets before hidden ones: first for a set name
    // followed by a tag name, then for a tag whose own name is the whole text. "Animals/Cat"
    // therefore finds Cat in Animals before a keyword that is itself called "Animals/Cat".
    const QString key = TXQueryText::compactName(withoutMetaSymbol(fullName));
    if (key.isEmpty())
        return nullptr;
    TXAssetTagSetList sets = allVisibleTagSets();
    for (const TXAssetTagSetPointer& set : allTagSets()) {
        if (isTagSetHidden(set))
            sets.append(set);
    }
    for (const TXAssetTagSetPointer& set : sets) {
        if (set->isUnnamedTagSet())
            continue;
        const QString prefix = setPrefixKey(*set);
        // A matching prefix without the tag does not end the search. For "Animals/Birds/Owl" the
        // set Animals matches but has no tag "Birds/Owl", and a set "Animals/Birds" can still
        // supply Owl.
        if (!key.startsWith(prefix))
            continue;
        const QStringView rest = QStringView(key).mid(prefix.size());
        for (const TXAssetTagPointer& tag : set->tags()) {
            if (tag->compactName() == rest)
                return tag;
        }
    }
    for (const TXAssetTagSetPointer& set : sets) {
        for (const TXAssetTagPointer& tag : set->tags()) {
            if (tag->compactName() == key)
                return tag;
        }
    }
    return nullptr;
}

// Splits a typed name into a set that the user keeps and the rest, whether or not the tag exists.
// Without a matching set the result is null and the tag name is the whole text without its symbol.
TXAssetTagSetPointer TXProjectTagSets::findTagSetWithinFullNameResultingTagName(const QString& fullName,
                                                                               QString* tagName) const
{
    const QString text = withoutMetaSymbol(fullName);
    const QString key = TXQueryText::compactName(text);
    TXAssetTagSetPointer found;
    qsizetype foundLength = 0;
    for (const TXAssetTagSetPointer& set : allTagSets()) {
        if (set->isUnnamedTagSet() || set->isExtractedTagSet())
            continue;
        const QString prefix = setPrefixKey(*set);
        // The longest set name wins: for "Animals/Birds/Owl" the prefix of "Animals/Birds", 14
        // characters, beats that of "Animals", 8. At equal length the earlier set stays.
        if (prefix.size() > foundLength && key.startsWith(prefix)) {
            found = set;
            foundLength = prefix.size();
        }
    }
    if (tagName) {
        *tagName = text;
        if (found) {
            // Past as many characters of the text as the prefix took.
            qsizetype consumed = 0;
            // foundLength counts compacted characters, which need not match the typed ones, so
            // each is compacted by itself and its length added. If spaces compact to nothing, "Art
            // / Oil" with a prefix of 4 is read up to index 5, just past the slash, and "Oil" is
            // left after trimming.
            qsizetype index = 0;
            while (index < text.size() && consumed < foundLength)
                consumed += TXQueryText::compactName(text.mid(index++, 1)).size();
            *tagName = text.mid(index).trimmed();
        }
    }
    return found;
}

QStringList TXProjectTagSets::tagNamesWithSubstring(const QString& substring, const TXTagNameForm& form,
                                                    bool includeTagSetsWithSlash) const
{
    // The symbol is dropped before searching, so typing it alone gives an empty needle, which
    // matches every tag of the sets considered.
    const QString needle = TXQueryText::compactName(withoutMetaSymbol(substring));
    const TXAssetTagSetList sets = allVisibleTagSets();
    qsizetype count = 0;
    for (const TXAssetTagSetPointer& set : sets)
        count += set->tags().size();
    QStringList names;
    // The total is a good estimate only when everything matches; for a real needle the lists grow
    // as needed.
    names.reserve(needle.isEmpty() ? count : 0);
    QSet<QString> seen;
    seen.reserve(needle.isEmpty() ? count : 0);
    for (const TXAssetTagSetPointer& set : sets) {
        const bool named = !set->isUnnamedTagSet();
        if (named && !includeTagSetsWithSlash && set->name().contains(QLatin1Char('/')))
            continue;
        // The prefix is searched only if the form shows it. Otherwise it is empty and the needle
        // must occur in the tag's own name.
        const QString prefix = form.prefixedWithTagSet && named ? setPrefixKey(*set) : QString();
        // The part before the tag is the same for the whole set, so it is worked out once here and
        // not for each tag.
        const QString partBeforeTag = TXAssetTag::namePartBeforeTagInForm(set.get(), form);
        // A needle found within the prefix matches each tag of the set. Testing it here also meets
        // the condition that occursAcrossJoin() leaves to its caller.
        const bool everyTagMatches = needle.isEmpty() || prefix.contains(needle);
        for (const TXAssetTagPointer& tag : set->tags()) {
            if (!everyTagMatches && !occursAcrossJoin(prefix, tag->compactName(), needle))
                continue;
            QString name = tag->nameInFormAfterPart(partBeforeTag, form);
            // Comparing the size before and after tells whether the name was new with one hash
            // operation instead of two. Names keep the order of the sets, and one that occurs
            // twice is listed once.
            const qsizetype before = seen.size();
            seen.insert(name);
            if (seen.size() > before)
                names.append(std::move(name));
        }
    }
    return names;
}

QStringList TXProjectTagSets::tagNamesForUUIDs(const QStringList& uuids, const TXTagNameForm& form) const
{
    QStringList names;
    for (const QString& uuid : uuids) {
        // Unknown UUIDs are left out, so the result can be shorter than the input and its
        // positions need not correspond.
        if (const TXAssetTagPointer tag = findTagWithUUID(uuid))
            names.append(tag->nameInForm(form));
    }
    return names;
}

// Items and figures

void TXProjectTagSets::removeTagUUIDsFromItemsAndLoadedFigures(const QSet<QString>& uuids)
{
    const std::shared_ptr<TXProject> project = m_project.lock();
    if (uuids.isEmpty() || !project || !canChange() || !project->assetLibrary())
        return;
    platform::UndoManager* undo = project->undoManager();
    // Removing the tags from items leaves no undo steps. There must be no return between this line
    // and the call that enables registration again.
    undo->disableUndoRegistration();
    for (const TXAssetPointer& asset : project->assetLibrary()->assets()) {
        QStringList kept = asset->tagUUIDs();
        // An asset is written to only if it really lost a tag.
        if (kept.removeIf([&](const QString& uuid) { return uuids.contains(uuid); }) > 0)
            asset->setTagUUIDs(kept);
    }
    if (TXOrganizerItemManager* organizer = project->organizerItemManager()) {
        // The figures are collected first and changed afterwards, so that nothing is altered while
        // the figure lists are being walked. The shared pointers keep them alive in between.
        std::vector<std::shared_ptr<TXBaseFigure>> figures;
        for (const std::shared_ptr<TXBaseDrawing>& drawing : organizer->loadedDrawings()) {
            forEachFigure(drawing->figures(), [&](const TXBaseFigure& figure) {
                if (figure.tagUUIDs().intersects(uuids))
                    figures.push_back(std::const_pointer_cast<TXBaseFigure>(figure.shared_from_this()));
            });
        }
        for (const std::shared_ptr<TXBaseFigure>& figure : figures)
            figure->setTagUUIDs(figure->tagUUIDs() - uuids);
    }
    undo->enableUndoRegistration();
}

// The names of global tags in use

void TXProjectTagSets::followChangesOfDrawing(const std::shared_ptr<TXBaseDrawing>& drawing)
{
    // The callback holds the map weakly, as the drawing's centre may outlive this object. The
    // drawing's address serves as key and is not dereferenced there.
    const std::weak_ptr<DrawingTagsByDrawing> weakTags = m_drawingTags;
    const void* key = drawing.get();
    drawing->notificationCenter()->addObserver(
        m_drawingTags.get(), kTXDrawingChanged, key, [weakTags, key](const platform::Notification& notification) {
            const auto tags = weakTags.lock();
            if (!tags || notification.userInfo.value(kTXDrawingChangedFiguresUnchangedKey).toBool())
                return;
            const auto found = tags->find(key);
            if (found == tags->end())
                return;
            const QString uuid = notification.userInfo.value(kTXDrawingChangedFigureUUIDKey).toString();
            // A change that names no figure could be anywhere, so the whole drawing is read at the
            // next save. Once that is due, single UUIDs need no longer be collected.
            if (uuid.isEmpty())
                found->readWhole = true;
            else if (!found->readWhole)
                found->changedFigureUUIDs.insert(uuid);
        });
}

// Works out which tags are in use, then refreshes the stored copies of the global ones among them.
// For drawings it keeps the tags found last time and reads just the figures changed since, so that
// a save need not walk every figure again.
void TXProjectTagSets::rememberGlobalTagsInUse()
{
    const std::shared_ptr<TXProject> project = m_project.lock();
    if (!project || project->isClosed() || project->isReadOnly() || !project->assetLibrary())
        return;
    QSet<QString> used;
    for (const TXAssetPointer& asset : project->assetLibrary()->assets()) {
        for (const QString& uuid : asset->tagUUIDs())
            used.insert(uuid);
    }
    if (TXOrganizerItemManager* organizer = project->organizerItemManager()) {
        // The old entries are moved out, and each drawing still loaded takes its own back. What
        // remains in known afterwards belongs to drawings that are no longer loaded.
        DrawingTagsByDrawing known = std::exchange(*m_drawingTags, {});
        DrawingTagsByDrawing current;
        const auto unite = [](QSet<QString>& into, const TXBaseFigure& figure) {
            if (const QSet<QString>& figureTags = figure.meta().tagUUIDs; !figureTags.isEmpty())
                into.unite(figureTags);
        };
        for (const std::shared_ptr<TXBaseDrawing>& drawing : organizer->loadedDrawings()) {
            DrawingTags tags = known.take(drawing.get());
            // A drawing without an entry gets a default one whose weak pointer is empty, so it
            // counts as new. The same holds when a new drawing has the address of one that is
            // gone, since the old weak pointer has expired.
            if (tags.drawing.lock() != drawing) {
                tags = DrawingTags{drawing, {}, {}, true};
                followChangesOfDrawing(drawing);
                // The tags of the figures as loaded stand for those of the
                // figures unchanged since.
                if (const auto load = organizer->loadFactsOfDrawing(drawing->assetUUID())) {
                    QSet<const TXBaseFigure*> changed;
                    for (const auto& figure : load->changed) {
                        changed.insert(figure.get());
                        tags.changedFigureUUIDs.insert(figure->uuid());
                    }
                    for (auto it = load->facts->tagsOfFigures.cbegin(); it != load->facts->tagsOfFigures.cend(); ++it) {
                        // The loaded tags of a changed figure may be out of date. Such figures are
                        // skipped here, and their present tags are read below through
                        // changedFigureUUIDs.
                        if (!changed.contains(it.key()))
                            tags.tagUUIDs.unite(it.value());
                    }
                    // The load facts and the changed figures together cover the drawing, so the
                    // full walk asked for above is not needed.
                    tags.readWhole = false;
                }
            }
            if (tags.readWhole) {
                // Tags are only ever added to this set. One taken off a figure stays in it for as
                // long as the drawing is followed, so its name may still be remembered.
                forEachFigure(drawing->figures(), [&](const TXBaseFigure& figure) { unite(tags.tagUUIDs, figure); });
                tags.readWhole = false;
            } else {
                // A container's change may be items come in with tags of their own.
                for (const QString& uuid : std::as_const(tags.changedFigureUUIDs)) {
                    // A figure deleted since its change is no longer found and adds nothing.
                    if (const auto figure = drawing->findFigureWithUUID(uuid)) {
                        unite(tags.tagUUIDs, *figure);
                        forEachFigure(figure->childFigures(),
                                      [&](const TXBaseFigure& child) { unite(tags.tagUUIDs, child); });
                    }
                }
            }
            // These changes are now part of tagUUIDs; the next save starts with those reported
            // from here on.
            tags.changedFigureUUIDs.clear();
            used.unite(tags.tagUUIDs);
            current.insert(drawing.get(), std::move(tags));
        }
        // Drawings no longer loaded stop telling.
        for (const DrawingTags& gone : std::as_const(known)) {
            if (const auto drawing = gone.drawing.lock())
                drawing->notificationCenter()->removeObserver(m_drawingTags.get(), kTXDrawingChanged, drawing.get());
        }
        *m_drawingTags = std::move(current);
    }
    bool changed = false;
    for (const QString& uuid : std::as_const(used)) {
        // The used UUIDs include the project's own tags, which the manager does not know and which
        // are passed over. A global tag that has since gone is passed over as well, and that
        // leaves its remembered copy as it was.
        const TXAssetTagPointer global = m_globalSets.tagWithUUID(uuid);
        const TXAssetTagSetPointer globalSet = global ? global->tagSet() : nullptr;
        if (!globalSet)
            continue;
        const TXAssetTagPointer known = m_rememberedTags.value(uuid);
        const TXAssetTagSetPointer knownSet = known ? known->tagSet() : nullptr;
        // Everything encodeDataFile() writes about the tag is compared, so a save with nothing new
        // does not mark the data as changed.
        if (known && knownSet && known->name() == global->name() && known->emoji() == global->emoji()
            && knownSet->uuid() == globalSet->uuid() && knownSet->name() == globalSet->name())
            continue;
        // The limit holds for new tags; those already remembered can still be brought up to date.
        // decodeDataFile() reads the list under the same limit.
        if (!known && m_rememberedTags.size() >= kMaximumRememberedTagCount)
            continue;
        TXAssetTagSetPointer& set = m_rememberedSets[globalSet->uuid()];
        if (!set)
            set = std::make_shared<TXAssetTagSet>(TXAssetTagSet::Private{}, globalSet->uuid(), globalSet->kind());
        set->setName(globalSet->name());
        // The outdated copy leaves its set before the new one is added. If the tag stayed in the
        // same set, that set would otherwise hold two tags with one UUID.
        if (knownSet)
            knownSet->removeTag(known);
        // A separate tag is stored rather than the manager's own, so the remembered name does not
        // follow or vanish with later edits to the global sets.
        const auto copy = std::make_shared<TXAssetTag>(TXAssetTag::Private{}, uuid, global->name());
        copy->setEmoji(global->emoji());
        set->addTag(copy);
        m_rememberedTags.insert(uuid, copy);
        changed = true;
    }
    if (changed)
        didChange();
}

} // namespace tavlocore
