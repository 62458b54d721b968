/*
 * Asks the new project's item manager which default applies to new idea spaces and acts on the
 * answer: a template is copied in from its own project, a style is set on a freshly made drawing.
 * The template copy travels as a package: archived from the source project, reopened for the new
 * one and imported at the top level. A template that is not found or cannot be copied leads to a
 * plain idea space with the given title. Without a project or item manager nothing is added.
 */
#include "project/FirstIdeaSpace.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/meta/TXCustomVariable.h"
#include "tavlocore/meta/TXCustomVariableManager.h"
#include "tavlocore/meta/TXInlineVariables.h"
#include "tavlocore/meta/TXVariableReplacement.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/package/TXProjectPackage.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/styles/TXStyleGroups.h"
#include "tavlocore/styles/TXStyleManager.h"

#include <QDateTime>

namespace project {

namespace {

// The template's variables are filled in from the new idea space and the
// project, as a title like "Week of {date}" asks.
QString titleWithVariablesFilledIn(const tavlocore::TXProject& project, const tavlocore::TXBaseDrawing* drawing,
                                   QString title)
{
    // Two passes over the same text, each with its own markers: first the drawing's variables,
    // then the project's custom ones, which therefore also see what the first pass put in. A
    // missing drawing only skips the first pass.
    if (drawing)
        tavlocore::replaceVariablesWithDictionaryWithPrefixSuffixOptions(
            title, drawing->variablesDictionary(), tavlocore::kInlineVariableFormatPrefix,
            tavlocore::kInlineVariableFormatSuffix, tavlocore::kTXVariableReplacementInlineStyles);
    if (tavlocore::TXCustomVariableManager* variables = project.customVariableManager())
        tavlocore::replaceVariablesWithDictionaryWithPrefixSuffixOptions(
            title, variables->customVariablesDictionaryWithScope(0), tavlocore::TXCustomVariable::syntaxPrefix(),
            tavlocore::TXCustomVariable::syntaxSuffix(), 0);
    return title;
}

bool addCopyOfTemplate(const std::shared_ptr<tavlocore::TXProject>& project, const tavlocore::TXAssetPointer& source)
{
    // The template has to sit in a library that belongs to a project, because the package is cut
    // out of that project.
    const auto sourceLibrary = source ? source->library() : nullptr;
    const auto sourceProject = sourceLibrary ? sourceLibrary->project() : nullptr;
    const auto library = project->assetLibrary();
    tavlocore::TXOrganizerItemManager* manager = project->organizerItemManager();
    if (!sourceProject || !library || !manager)
        return false;
    // The template itself comes first, followed by everything below it, so that its children
    // travel along.
    tavlocore::TXAssetList packed{source};
    packed.append(sourceLibrary->childrenOfAssetRecursively(source, true));
    // The package is made against the source project and then read back from its archive against
    // the new one, since importing works on a package bound to the receiving project.
    const auto archived = tavlocore::TXProjectPackage::packageForProjectContainingAssets(sourceProject, packed);
    const auto package =
        archived ? tavlocore::TXProjectPackage::packageForProjectFromData(project, archived->archive()) : nullptr;
    if (!package || !package->importOrganizerItemsUnderParentAssetAtIndex(nullptr, 0))
        return false;
    // The copy is looked up through the package's map, which leads from the template's UUID to the
    // one the import used here.
    const tavlocore::TXAssetPointer copy = library->assetWithUUID(package->assetUUIDMap().value(source->uuid()));
    if (!copy)
        return false;
    // The copy counts as added now, not when the template was.
    copy->setAddedDate(QDateTime::currentDateTime());
    // A drawing that cannot be loaded does not fail the copy: it then lacks the link to its
    // template, and its title is filled in from the custom variables alone.
    const auto drawing = manager->loadDrawingWithAsset(copy);
    if (drawing)
        drawing->setTemplateAssetUUID(source->uuid());
    // Titles without the inline prefix are left exactly as they came.
    if (copy->title().contains(tavlocore::kInlineVariableFormatPrefix))
        copy->setTitle(titleWithVariablesFilledIn(*project, drawing.get(), copy->title()));
    if (drawing)
        manager->closeDrawing(drawing);
    return true;
}

bool addIdeaSpaceInStyle(const std::shared_ptr<tavlocore::TXProject>& project, const QString& title,
                         const QString& styleUUID)
{
    tavlocore::TXOrganizerItemManager* manager = project->organizerItemManager();
    // Null parent and index 0 put it first at the top level.
    const auto drawing = manager ? manager->createDrawingWithTitleParentAtIndex(title, nullptr, 0) : nullptr;
    if (!drawing)
        return false;
    // An empty UUID or a style that is not found leaves the drawing as it was created, and the
    // result is still true.
    if (!styleUUID.isEmpty()) {
        // The project's own masters are not looked at: it has none yet.
        if (const std::optional<QVariantMap> style =
                tavlocore::TXStyleManager::styleManager().styleWithUUIDInGroupIncludeMastersInProject(
                    styleUUID, tavlocore::kTXStyleGroupIdeaSpace, nullptr))
            drawing->setAttributesWithStyleStyleUUID(*style, styleUUID);
    }
    manager->closeDrawing(drawing);
    return true;
}

} // namespace

void addFirstIdeaSpace(const std::shared_ptr<tavlocore::TXProject>& project, const QString& title,
                       const TemplateFinder& findTemplate)
{
    tavlocore::TXOrganizerItemManager* manager = project ? project->organizerItemManager() : nullptr;
    if (!manager)
        return;
    // The returned UUID may name a template or a style; the flag tells which, so it must be
    // checked before the UUID is used.
    bool isTemplate = false;
    const QString uuid = manager->defaultIdeaSpaceStyleTemplateUUIDForSectionAssetIsTemplate(nullptr, &isTemplate);
    if (!uuid.isEmpty() && isTemplate) {
        const tavlocore::TXAssetPointer source = findTemplate ? findTemplate(uuid) : nullptr;
        if (source && addCopyOfTemplate(project, source))
            return;
        // No style is passed on, because the UUID at hand names a template.
        addIdeaSpaceInStyle(project, title, QString());
        return;
    }
    addIdeaSpaceInStyle(project, title, uuid);
}

} // namespace project
