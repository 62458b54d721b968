// The style or template that new idea spaces of a section start with.
#include "tavlocore/organizer/TXOrganizerItemManager.h"

#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerMasterData.h"

#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

namespace tavlocore {

namespace {

const QString kUUIDKey = QStringLiteral("UUID");
const QString kIsTemplateKey = QStringLiteral("Is Template");

// A record without a UUID counts the same as no record at all, so callers need to handle just one
// kind of "no default".
std::optional<TXSectionDefault> globalDefault(const QString& key)
{
    const QVariantMap stored = platform::UserDefaults::standardUserDefaults().dictionaryForKey(key);
    const QString uuid = stored.value(kUUIDKey).toString();
    if (uuid.isEmpty())
        return std::nullopt;
    return TXSectionDefault{uuid, stored.value(kIsTemplateKey).toBool()};
}

} // namespace

QString TXOrganizerItemManager::defaultIdeaSpaceStyleTemplateUUIDForSectionAssetIsTemplate(
    const TXAssetPointer& section, bool* isTemplate) const
{
    const TXAssetPointer owner = section ? section : rootAsset();
    // The section's own default wins, and a null section stands for the root asset. The
    // application-wide default is asked only when the section has none, with one key for the
    // Journal and another for everything else.
    std::optional<TXSectionDefault> found = owner ? m_masterData->sectionDefault(owner->uuid()) : std::nullopt;
    if (!found) {
        const bool journal = owner && isJournalAsset(owner);
        found = globalDefault(journal ? kTXOrganizerDefaultJournalEntryKey : kTXOrganizerDefaultIdeaSpaceKey);
    }
    if (isTemplate)
        *isTemplate = found && found->isTemplate;
    return found ? found->uuid : QString();
}

bool TXOrganizerItemManager::hasDefaultIdeaSpaceStyleTemplateUUIDForSectionAsset(const TXAssetPointer& section) const
{
    return !defaultIdeaSpaceStyleTemplateUUIDForSectionAssetIsTemplate(section, nullptr).isEmpty();
}

void TXOrganizerItemManager::setSectionDefaultRegisteringUndo(const QString& sectionUUID,
                                                              const TXSectionDefault& value)
{
    const std::optional<TXSectionDefault> old = m_masterData->sectionDefault(sectionUUID);
    // No stored default and a default-constructed one compare as equal, so clearing what was not
    // set registers no undo and writes nothing.
    if (old.value_or(TXSectionDefault()) == value || !canChange())
        return;
    // The file is written with this change: it must hold every dependency.
    ensureMasterDependencies();
    if (platform::UndoManager* undo = m_library->undoManager()) {
        // The undo action holds the manager weakly: it neither keeps it alive nor runs once it is
        // gone. Undoing goes through this same method, which registers the opposite change and so
        // provides redo.
        std::weak_ptr<TXOrganizerItemManager> weak = weak_from_this();
        undo->registerUndoWithTarget(nullptr, [weak, sectionUUID, previous = old.value_or(TXSectionDefault())]() {
            if (const auto manager = weak.lock())
                manager->setSectionDefaultRegisteringUndo(sectionUUID, previous);
        });
    }
    m_masterData->setSectionDefault(sectionUUID, value);
}

void TXOrganizerItemManager::setDefaultIdeaSpaceStyleTemplateUUIDForSectionAssetIsTemplateChangeGlobal(
    const QString& uuid, const TXAssetPointer& section, bool isTemplate, bool changeGlobal)
{
    const TXAssetPointer owner = section ? section : rootAsset();
    if (!owner || !canChange())
        return;
    // An empty UUID clears the default; the template flag is dropped with it, so no flag is left
    // without an asset to describe.
    const TXSectionDefault value{uuid, !uuid.isEmpty() && isTemplate};
    setSectionDefaultRegisteringUndo(owner->uuid(), value);
    if (!changeGlobal)
        return;
    // The user default lies outside the undo registered above, which restores the section's value
    // alone.
    const QString key = isJournalAsset(owner) ? kTXOrganizerDefaultJournalEntryKey : kTXOrganizerDefaultIdeaSpaceKey;
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    if (uuid.isEmpty())
        defaults.removeObjectForKey(key);
    else
        defaults.setObjectForKey(QVariantMap{{kUUIDKey, uuid}, {kIsTemplateKey, value.isTemplate}}, key);
}

} // namespace tavlocore
