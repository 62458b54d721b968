#pragma once

#include "tavlocore/project/TXProjectDataFile.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace tavlocore {

class TXAssetTagSetManager;
class TXBaseDrawing;
class TXProject;

// The tag sets of one project: its keywords, its own sets, the sets it
// extracted from inline tags, which sets it hides, and the names of the
// global tags its items use (so that they keep their names on a machine
// without those sets). Kept in the project's file "Tag Sets.cbor"; the
// global sets come from the shared manager. The project's and the asset
// library's tag calls answer through it. Changes to the project's sets mark
// the project edited and are written with its next save; they register no
// undo, except hiding a set. Main thread only.
class TXProjectTagSets : public TXProjectDataFile {
public:
    static constexpr qsizetype kMaximumFileSize = 64 * 1024 * 1024;
    static constexpr qsizetype kMaximumTagSetCount = 10000;
    static constexpr qsizetype kMaximumRememberedTagCount = 100000;

    TXProjectTagSets(const std::shared_ptr<TXProject>& project, TXAssetTagSetManager& globalSets);
    ~TXProjectTagSets() override;

    // TXProjectDataFile.
    QString dataFileName() const override;
    bool isDataFileDirty() const override { return m_dirty; }
    QByteArray encodeDataFile() const override;
    bool decodeDataFile(const QByteArray& data, TXError* error) override;
    void dataFileWasSaved() override { m_dirty = false; }

    TXAssetTagSetManager& globalSets() const { return m_globalSets; }

    // In display order: the project's keywords, the global keywords, the
    // project's sets, the extracted sets, the global sets.
    TXAssetTagSetList allTagSets() const;
    // Without the sets this project hides.
    TXAssetTagSetList allVisibleTagSets() const;
    const TXAssetTagSetPointer& keywords() const { return m_keywords; }
    const TXAssetTagSetList& projectTagSets() const { return m_projectSets; }
    const TXAssetTagSetList& extractedTagSets() const { return m_extractedSets; }
    bool isTagSetHidden(const TXAssetTagSetPointer& set) const;
    // The keyword sets cannot be hidden. With undo.
    void setTagSetHidden(const TXAssetTagSetPointer& set, bool hidden);
    TXAssetTagSetPointer tagSetWithUUID(const QString& uuid) const;
    // From any set, else the remembered name of a global tag this machine
    // does not have.
    TXAssetTagPointer findTagWithUUID(const QString& uuid) const;

    // Keeps a changed set where it lives: a project's set with the project,
    // a global one in the shared manager's file.
    void saveTagSet(const TXAssetTagSetPointer& set);
    // The project's own sets.
    void addProjectTagSet(const TXAssetTagSetPointer& set);
    void deleteProjectTagSet(const TXAssetTagSetPointer& set);
    // The sets, in their present order, to the index in the list without them.
    void moveProjectTagSetsToIndex(const TXAssetTagSetList& sets, int index);
    void sortProjectTagSets();
    void saveProjectTagSets();

    // Extracted sets.
    void deleteExtractedTagSet(const TXAssetTagSetPointer& set);
    // Drops the extracted sets and tags that a project or global set now
    // holds (an imported set), keeping the rest.
    void loadExtractedTagSets();
    // The tag an inline tag written in text stands for: the tag its full
    // name names; else, when its set prefix names no set of the project
    // (or an extracted one), the tag of that extracted set, made when
    // needed under a UUID derived from the names, so that extracting again
    // gives the same tag. Null for a plain unknown name and for an unknown
    // tag of a known set.
    TXAssetTagPointer tagForInlineTagName(const QString& fullName);

    // Names. A full name is a tag's name with its set's name in front
    // ("Status/Urgent"), compared ignoring case and white space, with or
    // without the meta symbol; a tag's own name alone also finds it. The
    // visible sets are searched before the hidden ones, each in display
    // order, so every name tagNamesWithSubstring gives finds a tag again.
    TXAssetTagPointer findTagWithFullName(const QString& fullName) const;
    // The named set a full name begins with (the longest such name wins)
    // and, in `tagName`, the rest. Extracted sets are not offered, since
    // they take no new tags.
    TXAssetTagSetPointer findTagSetWithinFullNameResultingTagName(const QString& fullName, QString* tagName) const;
    // The names, in the form, of the visible sets' tags whose name in that
    // form contains the substring (ignoring case and white space), each
    // name once, in display order. Tags of sets whose names hold a "/" are
    // left out unless asked for.
    QStringList tagNamesWithSubstring(const QString& substring, const TXTagNameForm& form,
                                      bool includeTagSetsWithSlash = false) const;
    // The names of the tags found, in the order given.
    QStringList tagNamesForUUIDs(const QStringList& uuids, const TXTagNameForm& form) const;

    // The keywords changed through the asset library: marks the project
    // edited and posts kTXAssetLibraryChangedTags.
    void keywordsDidChange();
    // Whether the project can take changes.
    bool canChange() const;

    // Takes the tags off every item and off the figures of the drawings in
    // memory, without undo (their tags are gone for good).
    void removeTagUUIDsFromItemsAndLoadedFigures(const QSet<QString>& uuids);

    // Refreshes the remembered names of the global tags that the items and
    // the loaded drawings' figures use (done when the project saves).
    void rememberGlobalTagsInUse();

private:
    void didChange();
    void postProjectTagSetsChanged(bool requiresRescan);
    void clear();

    std::weak_ptr<TXProject> m_project;
    TXAssetTagSetManager& m_globalSets;
    TXAssetTagSetPointer m_keywords;
    TXAssetTagSetList m_projectSets;
    TXAssetTagSetList m_extractedSets;
    QSet<QString> m_hiddenSetUUIDs;
    // Global tags by UUID, in detached sets named as the global ones.
    QHash<QString, TXAssetTagPointer> m_rememberedTags;
    QHash<QString, TXAssetTagSetPointer> m_rememberedSets;
    QVariantMap m_unknownKeys;
    bool m_dirty = false;
    // The tags each loaded drawing's figures use, read in whole once and
    // then from the figures that told of a change, so that a save does not
    // read every figure of a big drawing again. The set only grows, as the
    // names remembered from it do.
    struct DrawingTags {
        std::weak_ptr<const TXBaseDrawing> drawing;
        QSet<QString> tagUUIDs;
        QSet<QString> changedFigureUUIDs;
        bool readWhole = true;
    };
    using DrawingTagsByDrawing = QHash<const void*, DrawingTags>;
    void followChangesOfDrawing(const std::shared_ptr<TXBaseDrawing>& drawing);
    // Shared with the drawings' observers, which may outlive this part.
    std::shared_ptr<DrawingTagsByDrawing> m_drawingTags = std::make_shared<DrawingTagsByDrawing>();
};

} // namespace tavlocore
