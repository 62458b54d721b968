// The project's tag calls, answered by its tag sets (TXProjectTagSets).
#include "tavlocore/project/TXProject.h"

#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/tags/TXAssetTagSetManager.h"
#include "tavlocore/tags/TXProjectTagSets.h"

namespace tavlocore {

// Needs the project to be held by a shared_ptr already, since shared_from_this throws
// std::bad_weak_ptr when called from a constructor. It has to run before the other calls here,
// which use m_tagSets without testing it.
void TXProject::setUpTagSets()
{
    // The tag sets hold the project only as a weak pointer, so the project owning them makes no
    // cycle. The shared manager is kept by reference and has to outlive them.
    m_tagSets = std::make_shared<TXProjectTagSets>(shared_from_this(), TXAssetTagSetManager::sharedTagSetManager());
    // The library gets the same object, so its tag calls and the project's see one state.
    m_library->setTagSets(m_tagSets);
    addDataFile(m_tagSets);
}

TXAssetTagSetList TXProject::allTagSets() const
{
    // A closed project answers with an empty list and does not touch m_tagSets; the other calls
    // here that return a list do the same.
    return m_closed ? TXAssetTagSetList() : m_tagSets->allTagSets();
}

TXAssetTagSetList TXProject::allVisibleTagSets() const
{
    return m_closed ? TXAssetTagSetList() : m_tagSets->allVisibleTagSets();
}

TXAssetTagSetList TXProject::projectTagSets() const
{
    return m_closed ? TXAssetTagSetList() : m_tagSets->projectTagSets();
}

TXAssetTagSetList TXProject::extractedTagSets() const
{
    return m_closed ? TXAssetTagSetList() : m_tagSets->extractedTagSets();
}

bool TXProject::isTagSetHidden(const TXAssetTagSetPointer& set) const
{
    return m_tagSets->isTagSetHidden(set);
}

void TXProject::setTagSetHidden(const TXAssetTagSetPointer& set, bool hidden)
{
    m_tagSets->setTagSetHidden(set, hidden);
}

TXAssetTagSetPointer TXProject::tagSetWithUUID(const QString& uuid) const
{
    // Null also stands for a closed project, so callers have to test the result even for a UUID
    // this project gave them.
    return m_closed ? nullptr : m_tagSets->tagSetWithUUID(uuid);
}

void TXProject::saveTagSet(const TXAssetTagSetPointer& set)
{
    m_tagSets->saveTagSet(set);
}

void TXProject::addProjectTagSet(const TXAssetTagSetPointer& set)
{
    m_tagSets->addProjectTagSet(set);
}

void TXProject::deleteProjectTagSet(const TXAssetTagSetPointer& set)
{
    m_tagSets->deleteProjectTagSet(set);
}

void TXProject::moveProjectTagSetsToIndex(const TXAssetTagSetList& sets, int index)
{
    // The index counts the list with the moved sets taken out: moving A of A, B, C, D to index 2
    // gives B, C, A, D.
    m_tagSets->moveProjectTagSetsToIndex(sets, index);
}

void TXProject::sortProjectTagSets()
{
    m_tagSets->sortProjectTagSets();
}

void TXProject::saveProjectTagSets()
{
    m_tagSets->saveProjectTagSets();
}

void TXProject::deleteExtractedTagSet(const TXAssetTagSetPointer& set)
{
    m_tagSets->deleteExtractedTagSet(set);
}

void TXProject::loadExtractedTagSets()
{
    m_tagSets->loadExtractedTagSets();
}

TXAssetTagPointer TXProject::tagForInlineTagName(const QString& fullName)
{
    // Not const, because looking up an unknown name can add an extracted set and its tag.
    return m_tagSets->tagForInlineTagName(fullName);
}

TXAssetTagPointer TXProject::findTagWithUUID(const QString& uuid) const
{
    return m_closed ? nullptr : m_tagSets->findTagWithUUID(uuid);
}

TXAssetTagPointer TXProject::findTagWithFullName(const QString& fullName) const
{
    return m_closed ? nullptr : m_tagSets->findTagWithFullName(fullName);
}

TXAssetTagSetPointer TXProject::findTagSetWithinFullNameResultingTagName(const QString& fullName,
                                                                        QString* tagName) const
{
    if (m_closed) {
        // The rest is cleared too, so that a caller reusing one string does not read the tail of
        // an earlier name. A null tagName is accepted here.
        if (tagName)
            tagName->clear();
        return nullptr;
    }
    return m_tagSets->findTagSetWithinFullNameResultingTagName(fullName, tagName);
}

QStringList TXProject::tagNamesWithSubstringPrefixedWithTagSetPrefixedWithMetaSymbolSpacesRemovedLowercased(
    const QString& substring, bool prefixedWithTagSet, bool prefixedWithMetaSymbol, bool spacesRemoved,
    bool lowercased) const
{
    // This shorter form leaves out the tags of a set named like "A/B"; the longer one lets the
    // caller ask for them.
    return tagNamesWithSubstringPrefixedWithTagSetPrefixedWithMetaSymbolSpacesRemovedLowercasedIncludeTagSetsWithSlash(
        substring, prefixedWithTagSet, prefixedWithMetaSymbol, spacesRemoved, lowercased, false);
}

QStringList
TXProject::tagNamesWithSubstringPrefixedWithTagSetPrefixedWithMetaSymbolSpacesRemovedLowercasedIncludeTagSetsWithSlash(
    const QString& substring, bool prefixedWithTagSet, bool prefixedWithMetaSymbol, bool spacesRemoved,
    bool lowercased, bool includeTagSetsWithSlash) const
{
    if (m_closed)
        return {};
    // The four flags fill TXTagNameForm by position, so their order here has to follow the order
    // of its members.
    return m_tagSets->tagNamesWithSubstring(
        substring, TXTagNameForm{prefixedWithTagSet, prefixedWithMetaSymbol, spacesRemoved, lowercased},
        includeTagSetsWithSlash);
}

QStringList TXProject::tagNamesForUUIDsPrefixedWithTagSetPrefixedWithMetaSymbolSpacesRemovedLowercased(
    const QStringList& uuids, bool prefixedWithTagSet, bool prefixedWithMetaSymbol, bool spacesRemoved,
    bool lowercased) const
{
    if (m_closed)
        return {};
    return m_tagSets->tagNamesForUUIDs(
        uuids, TXTagNameForm{prefixedWithTagSet, prefixedWithMetaSymbol, spacesRemoved, lowercased});
}

} // namespace tavlocore
