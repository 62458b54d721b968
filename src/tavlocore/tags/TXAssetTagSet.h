#pragma once

#include "tavlocore/tags/TXAssetTag.h"

#include <QColor>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace tavlocore {

class TXAssetTagSet;

using TXAssetTagSetPointer = std::shared_ptr<TXAssetTagSet>;
using TXAssetTagSetList = QList<TXAssetTagSetPointer>;

// The UUIDs of the two unnamed sets: every project's keywords and the global
// keywords shared by all projects.
inline const QString kTXAssetTagSetLocalProjectTagSetUUID = QStringLiteral("7B3E1C20-9A4D-4F6B-8E21-5C0D7A1F4001");
inline const QString kTXAssetTagSetGlobalUnnamedTagSetUUID = QStringLiteral("7B3E1C20-9A4D-4F6B-8E21-5C0D7A1F4002");

// Where a tag set lives and what may be done with it.
enum class TXAssetTagSetKind {
    // Shared by every project (TXAssetTagSetManager).
    Global,
    // The global keywords.
    GlobalUnnamed,
    // Kept in one project.
    Project,
    // A project's keywords.
    LocalUnnamed,
    // Made by a project from inline tags whose set it did not know.
    Extracted,
};

// An ordered set of tags with a name, a colour and rules: a single-choice
// set lets an item carry only one of its tags, an automatically sorted set
// keeps its tags in name order. A tag belongs to one set; adding it to
// another moves it. Changes are saved by the set's owner when asked
// (TXAssetTagSetManager::save, TXProject::saveTagSet); no undo. Main thread
// only, except for detached copies made from the property-list form.
class TXAssetTagSet : public std::enable_shared_from_this<TXAssetTagSet> {
public:
    static constexpr qsizetype kMaximumTagCount = 100000;

    // A new global set with a new UUID (an empty name becomes "Untitled").
    static TXAssetTagSetPointer assetTagSetWithName(const QString& name);
    // An empty unnamed set of the given kind, under its fixed UUID.
    static TXAssetTagSetPointer unnamedTagSetOfKind(TXAssetTagSetKind kind);
    // A detached copy from the property-list form; null with the reason when
    // the form is damaged. Keys it does not know are kept.
    static TXAssetTagSetPointer assetTagSetWithPlist(const QVariantMap& plist, QString* error = nullptr);
    QVariantMap plistRepresentation() const;

    TXAssetTagSet(const TXAssetTagSet&) = delete;
    TXAssetTagSet& operator=(const TXAssetTagSet&) = delete;

    const QString& uuid() const { return m_uuid; }
    // The unnamed sets answer their localized title and cannot be renamed.
    QString name() const;
    void setName(const QString& name);
    const QColor& color() const { return m_color; }
    void setColor(const QColor& color) { m_color = color; }
    // The name without white space, as "sort:#…" writes it.
    QString metaString() const;

    TXAssetTagSetKind kind() const { return m_kind; }
    bool isLocalUnnamedTagSet() const { return m_kind == TXAssetTagSetKind::LocalUnnamed; }
    bool isGlobalUnnamedTagSet() const { return m_kind == TXAssetTagSetKind::GlobalUnnamed; }
    bool isUnnamedTagSet() const { return isLocalUnnamedTagSet() || isGlobalUnnamedTagSet(); }
    bool isProjectTagSet() const { return m_kind == TXAssetTagSetKind::Project; }
    bool isExtractedTagSet() const { return m_kind == TXAssetTagSetKind::Extracted; }
    bool isGlobalTagSet() const { return m_kind == TXAssetTagSetKind::Global || isGlobalUnnamedTagSet(); }
    // A named set becomes a project set, or a global one; unnamed sets stay.
    void setProjectTagSet(bool project);

    bool onlyOneTagCanBeSet() const { return m_onlyOneTagCanBeSet; }
    void setOnlyOneTagCanBeSet(bool only) { m_onlyOneTagCanBeSet = only; }
    bool areTagsAutoSorted() const { return m_tagsAutoSorted; }
    void setTagsAutoSorted(bool sorted);

    const TXAssetTagList& tags() const { return m_tags; }
    QStringList tagUUIDs() const;
    // By identity.
    bool containsTag(const TXAssetTagPointer& tag) const { return indexOfTag(tag) >= 0; }
    bool containsTagUUID(const QString& uuid) const { return bool(tagWithUUID(uuid)); }
    bool containsAtLeastOneTagAmongUUIDs(const QSet<QString>& uuids) const;
    // The identifiers with the tag added; in a single-choice set that holds
    // the tag, the set's other tags are taken out.
    QSet<QString> filterTagUUIDsAfterAddingTagUUID(const QSet<QString>& uuids, const QString& uuid) const;

    // Editing. A tag already in the set is not added twice; a tag of another
    // set leaves it. Indexes outside the list append; -1 means not found.
    void addTag(const TXAssetTagPointer& tag);
    int indexOfTag(const TXAssetTagPointer& tag) const;
    void insertTagAtIndex(const TXAssetTagPointer& tag, int index);
    void insertTagsAtIndex(const TXAssetTagList& tags, int index);
    void removeTag(const TXAssetTagPointer& tag);
    void removeTags(const TXAssetTagList& tags);
    // Ignoring case and surrounding white space.
    TXAssetTagPointer tagWithName(const QString& name) const;
    TXAssetTagPointer tagWithUUID(const QString& uuid) const;
    // By name, in the user's language, ignoring case.
    void sortTags();

    // For the implementation.
    struct Private {};
    TXAssetTagSet(Private, const QString& uuid, TXAssetTagSetKind kind);
    void setKind(TXAssetTagSetKind kind) { m_kind = kind; }

private:
    void adopt(const TXAssetTagPointer& tag);

    QString m_uuid;
    QString m_name;
    QColor m_color;
    TXAssetTagSetKind m_kind = TXAssetTagSetKind::Global;
    bool m_onlyOneTagCanBeSet = false;
    bool m_tagsAutoSorted = false;
    TXAssetTagList m_tags;
    QVariantMap m_unknownKeys;
};

// Sets in name order, in the user's language, ignoring case; the unnamed
// sets keep their places at the front.
void sortTagSetsByName(TXAssetTagSetList& sets);

} // namespace tavlocore
