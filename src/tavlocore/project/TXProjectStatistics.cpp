/*
 * Builds the project's statistics as localized text, one count to a line under the project's name.
 * The outline counts come from the organizer, the file and tag counts from the asset library. If
 * either is absent, its counts stay zero and their lines still appear.
 */
#include "tavlocore/project/TXProject.h"

#include "platform/Localization.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"

namespace tavlocore {

QString TXProject::statistics() const
{
    int sections = 0, folders = 0, ideaSpaces = 0, documents = 0, aliases = 0;
    int embedded = 0, aliased = 0;
    if (m_organizer) {
        sections = int(m_organizer->sectionAssetsUnderSectionRecursively(nullptr, true).size());
        // The outline the user works in: no trash, archive or masters.
        for (const TXAssetPointer& item : m_organizer->publicOrganizerAssetsUnderParentAssetWithoutRestriction(nullptr, 0)) {
            // An item counts under the first type that fits, and one that fits none is left out,
            // so the lines need not add up to the number of items.
            if (item->isTypeOfOrganizerFolder())
                ++folders;
            else if (item->isTypeOfOrganizerIdeaSpace())
                ++ideaSpaces;
            else if (item->isTypeOfOrganizerDocument())
                ++documents;
            else if (item->isTypeOfOrganizerAlias())
                ++aliases;
        }
    }
    int tags = 0;
    if (m_library) {
        for (const TXAssetPointer& asset : m_library->assets()) {
            // Organizer items are left to the outline counts above, even when they have a file. An
            // asset without a file is neither embedded nor linked.
            if (asset->isTypeOfOrganizerItem() || !asset->hasFile())
                continue;
            if (asset->isFileAnAlias())
                ++aliased;
            else
                ++embedded;
        }
        tags = int(m_library->tags().size());
    }
    const auto line = [](const char* label, int count) {
        return platform::localizedFormat(label, {QString::number(count)}) + QLatin1Char('\n');
    };
    QString text = platform::localizedFormat("Project: %@", {name()}) + QStringLiteral("\n\n");
    text += line("Sections: %@", sections);
    text += line("Folders: %@", folders);
    text += line("Idea spaces: %@", ideaSpaces);
    text += line("Documents: %@", documents);
    text += line("Aliases: %@", aliases);
    text += line("Embedded files: %@", embedded);
    text += line("Linked files: %@", aliased);
    text += line("Tags: %@", tags);
    return text;
}

} // namespace tavlocore
