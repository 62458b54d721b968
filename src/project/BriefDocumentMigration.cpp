/*
 * Moves a package's brief into the project as a rich text document. The brief's text goes to a
 * file in a fresh temporary folder, the asset library copies that file, and the new asset is typed
 * as an organizer document and inserted at index 0 without a parent. A package without a brief
 * leaves the project untouched, so the entry point can be called for packages of either kind.
 */
#include "project/BriefDocumentMigration.h"

#include "canvas/brief/Brief.h"
#include "controls/text/rtf/RtfWriter.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/TemporaryFolder.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

namespace project {

namespace {

// The brief as an organizer document; null when nothing was added.
tavlocore::TXAssetPointer addBriefDocument(tavlocore::TXProject& project, const canvas::Brief& brief,
                                           const tavlocore::TXAttributedString& text)
{
    QString problem;
    const QString folder = platform::TemporaryFolder::createUniqueFolder(QStringLiteral("Tavlo-XXXXXX"), &problem);
    // The file takes the brief's title: a brief titled "Plan" is written as "Plan.rtf" inside the
    // temporary folder.
    const QString file = folder + QLatin1Char('/') + brief.title() + QStringLiteral(".rtf");
    tavlocore::TXAssetPointer asset;
    controls::RichTextDocument document;
    document.text = text;
    const auto library = project.assetLibrary();
    // The checks run left to right: without a folder or a library nothing is written, and the
    // library is only handed a file that was written completely. Otherwise the asset stays null
    // and the log line below reports it.
    if (!folder.isEmpty() && library && platform::writeFileAtomically(file, controls::RtfWriter::write(document), &problem))
        asset = library->addAssetFromPathFileTransferOperation(file, tavlocore::kTXFileTransferOperationCopy);
    if (asset) {
        asset->setType(tavlocore::kTXAssetTypeOrganizerDocument);
        if (auto* organizer = project.organizerItemManager())
            organizer->insertChildOrganizerAssetOfParentAssetAtIndex(asset, nullptr, 0);
    } else {
        platform::logLine(QString(),
                          QStringLiteral("Unable to embed migrated dossier rtf (%1). Is this project read-only?").arg(file));
    }
    // The library keeps its own copy.
    if (!folder.isEmpty())
        platform::FileSystem::removeItem(folder);
    return asset;
}

} // namespace

void embedBriefDocumentOfPackage(tavlocore::TXProject& project, const QString& packagePath, const QString& password)
{
    const auto brief = canvas::Brief::briefFileInFolderWithPassword(packagePath, password);
    if (!brief)
        return;
    const tavlocore::TXAttributedString text = brief->rtfWithAnswers(true);
    if (!text.isEmpty())
        addBriefDocument(project, *brief, text);
    platform::FileSystem::removeItem(brief->filePath());
}

} // namespace project
