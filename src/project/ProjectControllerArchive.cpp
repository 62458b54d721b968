/*
 * Asks where an archive of the current project should go and with which options, then hands the
 * answers to ProjectArchive::start. The panel and its two checkboxes are set up first; the rest
 * runs in the sheet's callback. The checkboxes start from the user defaults and are written back
 * only after a confirmed choice, so cancelling leaves the stored values alone.
 */
#include "project/ProjectController.h"

#include "hvcore/Folders.h"
#include "hvcore/PathHelpers.h"
#include "platform/FilePanels.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "project/ProjectArchive.h"
#include "project/ProjectDocument.h"
#include "tavlocore/project/TXProject.h"

#include <QCheckBox>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

namespace project {

namespace {

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// The key supplies only the starting state; toggling the box stores nothing until the sheet's
// callback saves it.
QCheckBox* addSwitch(QVBoxLayout* stack, const char* title, const QString& key)
{
    auto* box = new QCheckBox(platform::localizedString(title));
    box->setGeometry(0, 0, 300, 20);
    box->adjustSize();
    box->setChecked(defaults().boolForKey(key));
    stack->addWidget(box);
    return box;
}

} // namespace

void ProjectController::createArchive(QObject*)
{
    ProjectDocument* document = projectDocument();
    if (!document)
        return;
    const bool sandboxed = hvcore::isSandboxed();
    const QString currentFile = document->currentFilePath();

    std::shared_ptr<platform::SavePanel> panel;
    // When sandboxed, the user picks a folder rather than a file name, so the callback must add
    // the name itself.
    if (sandboxed) {
        auto open = std::make_shared<platform::OpenPanel>();
        open->setCanChooseDirectories(true);
        open->setCanChooseFiles(false);
        open->setMessage(platform::localizedString("Where would you like to place an archived version of \"%1\"?")
                             .arg(hvcore::fileNameOnly(currentFile)));
        panel = open;
    } else {
        panel = std::make_shared<platform::SavePanel>();
        panel->setAllowedFileTypes({tavlocore::TXProject::projectFileExtension()});
        panel->setMessage(platform::localizedString("Create a separate copy of this project for archival purposes."));
        panel->setNameFieldStringValue(hvcore::fileNameOnly(currentFile));
    }
    panel->setTitle(platform::localizedString("Create Archive"));
    panel->setPrompt(platform::localizedString("Create Archive"));
    panel->setDirectoryURL(QUrl::fromLocalFile(hvcore::desktopFolder() + QLatin1Char('/')));

    auto* accessory = new QWidget;
    auto* stack = new QVBoxLayout(accessory);
    stack->setContentsMargins(10, 10, 10, 10);
    const QPointer<QCheckBox> embed =
        addSwitch(stack, "Embed all aliased assets to create a standalone project", kCreateArchiveEmbedKey);
    const QPointer<QCheckBox> zip =
        addSwitch(stack, "Archive the resulting project as a .zip file", kCreateArchiveZipKey);
    panel->setAccessoryView(accessory);

    // The controller or document may be destroyed while the sheet is open; these pointers then
    // become null instead of dangling.
    QPointer<ProjectController> self(this);
    QPointer<ProjectDocument> weakDocument(document);
    // Capturing the shared panel keeps it alive after this function returns, so the callback can
    // still read its URL.
    panel->beginSheetModalForWindow(window(), [self, weakDocument, panel, embed, zip, sandboxed](int result) {
        if (!self || !weakDocument || result != platform::ModalResponseOK || panel->URL().isEmpty())
            return;
        ProjectArchiveOptions options;
        // A checkbox that no longer exists counts as off, and that value is also what gets saved
        // below.
        options.embed = embed && embed->isChecked();
        options.zip = zip && zip->isChecked();
        // Comes from the defaults alone, as the panel has no switch for it.
        options.replaceExisting = defaults().boolForKeyWithDefault(kCreateArchiveReplaceExistingKey, false);
        options.sandboxed = sandboxed;
        defaults().setBoolForKey(options.embed, kCreateArchiveEmbedKey);
        defaults().setBoolForKey(options.zip, kCreateArchiveZipKey);
        QString chosen = panel->URL().toLocalFile();
        // The URL is just a folder here: choosing /Backups for a project stored as /Work/Plan
        // gives /Backups/Plan. Otherwise the URL already includes the file name.
        if (sandboxed)
            chosen = hvcore::stringByAppendingPathComponent(
                chosen, hvcore::lastPathComponent(weakDocument->currentFilePath()));
        ProjectArchive::start(weakDocument, chosen, options, self);
    });
}

} // namespace project
