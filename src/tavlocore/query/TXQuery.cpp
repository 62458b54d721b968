/*
 * Binds a text query to a project, works out which organizer items its scope covers and runs the
 * text over them. A run stores the parsed syntax first, because organizerAssetsInScope asks
 * effectiveScope, which reads the scope: term from it; the items found then go through the filter.
 * The project and the current items are held weakly and locked anew for each scope, so a closed
 * project gives an empty list.
 */
#include "tavlocore/query/TXQuery.h"

#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/query/TXQueryProjectLookups.h"

namespace tavlocore {

std::shared_ptr<TXQuery> TXQuery::queryProject(const std::shared_ptr<TXProject>& project)
{
    auto query = std::make_shared<TXQuery>(Private{});
    query->m_project = project;
    query->m_tagLookup = tagLookupOfProject(project);
    query->m_labelLookup = labelLookupOfProject(project);
    query->m_milestoneLookup = milestoneLookupOfProject(project);
    query->m_metaNameLookup = metaNameLookupOfProject(project);
    return query;
}

std::shared_ptr<TXQuery> TXQuery::queryWithStringError(const QString& text, TXError* error)
{
    auto query = std::make_shared<TXQuery>(Private{});
    if (!query->setQueryStringError(text, error))
        return nullptr;
    return query;
}

bool TXQuery::setQueryStringError(const QString& text, TXError* error)
{
    // Parsed into a local first, so a malformed text leaves the kept text and syntax as they were.
    std::optional<TXQuerySyntax> syntax = parseStringError(text, error);
    if (!syntax)
        return false;
    m_queryText = text;
    m_syntax = std::move(*syntax);
    return true;
}

TXQueryScope TXQuery::effectiveScope() const
{
    if (m_syntax.scope)
        return *m_syntax.scope;
    // A stored default this version does not know searches everything.
    if (m_defaultScope > quint32(TXQueryScope::IdeaSpaceTree))
        return TXQueryScope::Project;
    // The bound above takes IdeaSpaceTree as the highest scope value; a scope numbered after it
    // would search the whole project until that bound is moved.
    return TXQueryScope(m_defaultScope);
}

namespace {

// The items of a section and of the sections inside it, in outline order.
TXAssetList itemsOfSectionTree(const TXOrganizerItemManager& manager, const TXAssetPointer& section)
{
    // The section's own items come first, then those of each inner section. The manager lists
    // inner sections recursively, so one loop is enough.
    TXAssetList items = manager.organizerAssetsUnderParentAssetRecursively(section, true);
    for (const TXAssetPointer& inner : manager.sectionAssetsUnderSectionRecursively(section, true))
        items.append(manager.organizerAssetsUnderParentAssetRecursively(inner, true));
    return items;
}

} // namespace

TXAssetList TXQuery::organizerAssetsInScope() const
{
    const std::shared_ptr<TXProject> project = m_project.lock();
    if (!project || project->isClosed() || !project->organizerItemManager())
        return {};
    const TXOrganizerItemManager& manager = *project->organizerItemManager();
    const std::shared_ptr<TXAssetLibrary> library = project->assetLibrary();
    // A remembered item that left the library no longer gives a scope.
    const auto live = [&](const std::weak_ptr<TXAsset>& weak) -> TXAssetPointer {
        const TXAssetPointer asset = weak.lock();
        // Compares the object, not just the UUID: another asset now held under the same UUID does
        // not count as the remembered one.
        return asset && library && library->assetWithUUID(asset->uuid()) == asset ? asset : nullptr;
    };
    const TXAssetPointer section = live(m_currentSectionAsset);
    const TXAssetPointer item = live(m_currentOrganizerAsset);
    switch (effectiveScope()) {
    case TXQueryScope::Project:
        break;
    case TXQueryScope::SectionTree:
        if (section)
            return itemsOfSectionTree(manager, section);
        break;
    case TXQueryScope::Section:
        if (section)
            return manager.organizerAssetsUnderParentAssetRecursively(section, true);
        break;
    case TXQueryScope::Journal:
        // A missing journal gives an empty list, not the whole project; archive and trash do the
        // same.
        return manager.journalAsset() ? itemsOfSectionTree(manager, manager.journalAsset()) : TXAssetList{};
    case TXQueryScope::Archive:
        return manager.archiveAsset() ? itemsOfSectionTree(manager, manager.archiveAsset()) : TXAssetList{};
    case TXQueryScope::Trash:
        return manager.trashAsset() ? itemsOfSectionTree(manager, manager.trashAsset()) : TXAssetList{};
    case TXQueryScope::IdeaSpace:
        // Without a current item this scope is empty, unlike the section scopes, which break out
        // to the project-wide search below.
        return item ? TXAssetList{item} : TXAssetList{};
    case TXQueryScope::IdeaSpaceTree:
        if (!item)
            return {};
        return TXAssetList{item} + manager.organizerAssetsUnderParentAssetRecursively(item, true);
    }
    // Without a current section the section scopes search the whole project.
    return manager.publicOrganizerAssetsUnderParentAssetWithoutRestriction(nullptr, 0);
}

bool TXQuery::findOrganizerAssetsWithQuery(const QString& text, TXError* error)
{
    // Cleared before parsing, so a failed run cannot show the results of an earlier one.
    m_resultingItems.clear();
    m_lastError = TXError{};
    TXError failure;
    bool ok = setQueryStringError(text, &failure);
    if (ok) {
        m_resultingItems = filterOrganizerAssetsError(organizerAssetsInScope(), &failure);
        // The text can parse and the filter still fail, as on an unknown milestone.
        ok = !failure;
    } else {
        // The results and the text describe the same query.
        m_queryText = text;
        // setQueryStringError kept the previous syntax; dropping it here stops an old scope: or
        // sort: term from applying beside the new text.
        m_syntax = TXQuerySyntax{};
    }
    m_lastError = failure;
    if (error)
        *error = failure;
    return ok;
}

int TXQuery::resultingSortBy() const
{
    // Later sort keys only break ties, so the first alone is reported; the empty check must
    // precede front().
    return m_syntax.sortDescriptors.empty() ? int(TXQuerySortKey::None) : int(m_syntax.sortDescriptors.front().key);
}

QDateTime TXQuery::now() const
{
    return m_now ? m_now() : QDateTime::currentDateTime();
}

} // namespace tavlocore
