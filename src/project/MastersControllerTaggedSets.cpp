// Saving selected master idea spaces to a tagged set of the personal
// idea-space templates.
#include "project/MastersController.h"

#include "controls/lists/HVTableView.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/PanelPresenter.h"
#include "project/ProjectDocument.h"
#include "project/ProjectDocumentServices.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/package/TXProjectPackage.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTag.h"

#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>

namespace project {

using tavlocore::TXAssetList;
using tavlocore::TXAssetPointer;

namespace {

// Asks the templates document first and falls back to the templates asset library. The result is
// null when neither holds a project, so the caller has to test it.
std::shared_ptr<tavlocore::TXProject> personalIdeaSpaceTemplatesProject()
{
    const ProjectDocumentServices* services = ProjectDocumentServices::shared();
    ProjectDocument* document = services ? services->personalIdeaSpaceTemplatesDocument() : nullptr;
    if (const auto project = document ? document->project() : nullptr)
        return project;
    const auto library = services ? services->personalIdeaSpaceTemplatesAssetLibrary() : nullptr;
    return library ? library->project() : nullptr;
}

} // namespace

void MastersController::saveToTheme(QObject*)
{
    const auto current = project();
    const auto templates = personalIdeaSpaceTemplatesProject();
    const auto templateLibrary = templates ? templates->assetLibrary() : nullptr;
    // templateLibrary is only non-null when templates is, so isReadOnly() needs no null test of
    // its own.
    if (!current || !templateLibrary || templates->isReadOnly() || !m_mastersTableView || !isShowingTemplates())
        return;
    // The selection is taken before the dialog runs, and this same list of rows supplies the
    // assets once the user has chosen a name.
    const QList<int> rows = m_mastersTableView->selectedRowIndexes();
    if (rows.isEmpty())
        return;

    platform::Alert alert;
    alert.setMessageText(platform::localizedString("Save To Tagged Set"));
    alert.setInformativeText(platform::localizedString(
        "The selected master idea space templates will be added to your Personal repository with the specified tag "
        "name.\r\rYou can choose an existing tag or enter a new tag name if you wish."));
    auto* combo = new QComboBox;
    combo->setObjectName(QStringLiteral("tagNameComboBox"));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setFixedSize(200, 26);
    for (const auto& tag : templateLibrary->tagsWithValueForCustomKey(true, tavlocore::kTXAssetTagCollectionKey))
        if (tag)
            combo->addItem(tag->name());
    // The first item added to an empty combo box becomes the current one. Clearing both the index
    // and the text makes the field start blank instead of offering the first tag as if it had been
    // chosen.
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
    alert.setAccessoryView(combo);
    const int save = alert.addButtonWithTitle(platform::localizedString("Save"));
    alert.setKeyEquivalentForButton(save, QKeySequence(Qt::Key_Return));
    const int cancel = alert.addButtonWithTitle(platform::localizedString("Cancel"));
    alert.setKeyEquivalentForButton(cancel, QKeySequence(Qt::Key_Escape));
    if (alert.runModal() != save)
        return;
    // "  Work " becomes "Work", so stray spaces do not lead to a second tag. A name of spaces
    // alone ends up empty and nothing is saved.
    const QString name = combo->currentText().trimmed();
    if (name.isEmpty())
        return;

    // A tag that already has this name is reused. A new one gets the same key and value that the
    // combo box is filled by, so it can be offered there next time.
    std::shared_ptr<tavlocore::TXAssetTag> tag = templateLibrary->findTagWithName(name);
    if (!tag)
        tag = templateLibrary->addTagWithNameWithCustomKeyValue(name, tavlocore::kTXAssetTagCollectionKey, true);
    if (!tag)
        return;

    // The assets travel as an archive: packed from the current project, then read back as a
    // package of the templates project. A null source gives a null package, which the next test
    // catches.
    const TXAssetList assets = packedAssetsOfRows(rows);
    const auto source = tavlocore::TXProjectPackage::packageForProjectContainingAssets(current, assets);
    const auto package =
        source ? tavlocore::TXProjectPackage::packageForProjectFromData(templates, source->archive()) : nullptr;
    if (!package || !package->importOrganizerItemsUnderParentAssetAtIndex(nullptr, -1))
        return;
    // The tag goes on the imported assets, not on the selected originals, because it belongs to
    // the templates library. Imported assets that are not idea spaces stay untagged.
    for (const TXAssetPointer& imported : package->importedAssets())
        if (imported && imported->isTypeOfOrganizerIdeaSpace())
            templateLibrary->associateAssetWithTag(imported, tag);
}

} // namespace project
