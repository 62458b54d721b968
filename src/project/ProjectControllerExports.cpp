// The window's exports of idea spaces and organizer items: the scope, a save
// or folder panel as a sheet with the format's options, then the exporter
// behind the modal progress window and a recent-share record.
#include "project/ProjectController.h"

#include "controls/ProgressController.h"
#include "hvcore/Alerts.h"
#include "hvcore/FolderAccess.h"
#include "hvcore/PathHelpers.h"
#include "hvcore/TextHelpers.h"
#include "organizer/OrganizerController.h"
#include "platform/FilePanels.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"
#include "project/ProjectDocument.h"
#include "project/OpenProjectPackages.h"
#include "project/ProjectExporting.h"
#include "project/ReplacingPackageWrite.h"
#include "project/SharingInfo.h"
#include "project/SubProjectExtraction.h"
#include "project/TextExportOptions.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QCheckBox>
#include <QDir>
#include <QPointer>

#include <optional>

namespace project {

namespace {

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// Used by both the scope prompt and validateExportAction, so that the two work with the same
// restriction.
constexpr qint32 kExportingRestriction = 2;

// One export command as a table row. The action string is the lookup key and is also stored in the
// recent-share record, so changing it affects both.
struct ExportCommand {
    const char* action;
    ProjectExportKind kind;
    // Set for the text kinds only. Its presence decides that the panel shows the format's
    // checkboxes instead of the exporter's own options.
    std::optional<TextExportFormat> textFormat;
    bool drawingsOnly;
    // Empty for images, whose extension comes from the exporter, and for HTML, which is exported
    // to a folder.
    QStringList allowedFileTypes;
    bool allowsOtherFileTypes;
    // "%@" is the kind word.
    const char* recentShareTitle;
    // Names the default that turns the recent-share record on or off. The three text formats share
    // one key, and PDF shares one with images.
    const char* recentShareKey;
};

const QList<ExportCommand>& exportCommands()
{
    // The list is static and never changes, so pointers to its rows stay valid. The export sheet's
    // callback relies on this: it keeps such a pointer after runExportCommand has returned.
    static const QList<ExportCommand> commands = {
        {"exportDocumentAsText:", ProjectExportKind::Text, TextExportFormat::PlainText, true, {"txt"}, true,
         "Export %@ As Text", "Sharing Recent Export %@ Text"},
        {"exportDocumentAsRTF:", ProjectExportKind::Text, TextExportFormat::RichText, true, {"rtfd", "rtf"}, false,
         "Export %@ As Rich Text", "Sharing Recent Export %@ Text"},
        {"exportDocumentAsMarkdown:", ProjectExportKind::Text, TextExportFormat::Markdown, true, {"md", "markdown"},
         true, "Export %@ As Markdown", "Sharing Recent Export %@ Text"},
        {"exportDocumentAsPDF:", ProjectExportKind::PDF, std::nullopt, false, {"pdf"}, false, "Export %@ As PDF",
         "Sharing Recent Export %@ Image"},
        {"exportDocumentAsImage:", ProjectExportKind::Image, std::nullopt, true, {}, false, "Export %@ As Image",
         "Sharing Recent Export %@ Image"},
        {"exportDocumentAsHTML:", ProjectExportKind::HTML, std::nullopt, false, {}, false, "Export %@ As HTML",
         "Sharing Recent Export %@ HTML"},
    };
    return commands;
}

const ExportCommand* exportCommandForAction(const QString& action)
{
    for (const ExportCommand& command : exportCommands())
        if (action == QLatin1String(command.action))
            return &command;
    return nullptr;
}

// Kept out of the table because a project export uses no exporter: it has its own method, which
// extracts a sub-project.
const QLatin1String kExportAsProjectAction("exportDocumentAsProject:");

// The hint travels in the menu item's tag. Any other sender gives 0, which kindWord turns into
// "Project".
qint64 scopeHint(const QObject* sender)
{
    const auto* item = qobject_cast<const platform::MenuItem*>(sender);
    return item ? item->tag() : 0;
}

QString kindWord(qint64 hint)
{
    return platform::localizedString(hint == 2 ? "Idea Space" : "Project");
}

// The format is translated with its placeholder still in place, and the kind word goes in
// afterwards. Untranslated, "Export %@ As PDF" with hint 2 becomes "Export Idea Space As PDF".
QString filledWithKindWord(const char* format, qint64 hint)
{
    return platform::localizedString(format).replace(QStringLiteral("%@"), kindWord(hint));
}

tavlocore::TXAssetList promptForExportScope(ProjectController& controller, bool drawingsOnly, qint64 hint)
{
    return controller.promptForAssets(platform::localizedString("What do you want to export?"), QString(),
                                      platform::localizedString("Export All"),
                                      platform::localizedString("Export Selected"),
                                      platform::localizedString("Cancel"), drawingsOnly, kExportingRestriction, hint);
}

bool isRichTextPanelImagesChoice(const QObject* sender)
{
    return sender && sender->objectName() == kExportRichTextIncludeImagesKey;
}

// Gives one type where the table row allows both, so the images checkbox alone decides between an
// rtfd package, which can hold images, and a plain rtf file.
QStringList richTextTypes(bool includeImages)
{
    return {includeImages ? QStringLiteral("rtfd") : QStringLiteral("rtf")};
}

// The Markdown assets folder beside the chosen file, when its checkbox is on
// and the folder can be written; empty otherwise.
QString markdownAssetsFolder(const platform::SavePanel& panel)
{
    if (!defaults().boolForKey(kExportMarkdownIncludeAssetsKey))
        return {};
    const QUrl folder = panel.directoryURL();
    const QString name = markdownAssetsFolderName(
        defaults().stringForKeyWithDefault(kExportMarkdownAssetsFolderNameKey, kDefaultMarkdownAssetsFolderName),
        panel.URL().toLocalFile());
    // Asked only once the checkbox is known to be on, so nobody is bothered about folder access
    // for an export without assets. A refusal does not stop the export; the empty result only
    // drops the assets folder.
    if (!hvcore::hasWriteAccessToFolderAtURL(
            folder, platform::localizedString("Access Error"),
            platform::localizedString("Tavlo does not have access to this destination to create a markdown assets "
                                      "folder. You can authorize access you wish."),
            platform::localizedString("Authorize Folder Access"),
            platform::localizedString("Continue Without Exporting Assets")))
        return {};
    return QDir(folder.toLocalFile()).filePath(name);
}

} // namespace

bool ProjectController::isExportAction(const QString& action)
{
    return exportCommandForAction(action) || action == kExportAsProjectAction;
}

bool ProjectController::validateExportAction(const QString& action) const
{
    // The project export is not in the table, so it skips the exporter test and depends on the
    // selection alone.
    if (const ExportCommand* command = exportCommandForAction(action)) {
        const ProjectExporting* exporting = ProjectExporting::installed();
        if (!exporting || !exporting->hasExporterOfKind(command->kind))
            return false;
    }
    const tavlocore::TXOrganizerItemManager* items = m_project ? m_project->organizerItemManager() : nullptr;
    if (!items || !m_organizerController || !projectDocument())
        return false;
    // At least one selected item has to remain after the restriction is applied; an empty
    // selection disables the command.
    return !items
                ->publicDrawingAssetsFromSelectedOrganizerAssetsWithoutRestriction(
                    m_organizerController->selectedOrganizerAssets(), quint32(kExportingRestriction))
                .isEmpty();
}

void ProjectController::exportDocumentAsText(QObject* sender)
{
    // The string has to match a table row exactly, since runExportCommand returns silently for an
    // action it does not find.
    runExportCommand("exportDocumentAsText:", sender);
}

void ProjectController::exportDocumentAsRTF(QObject* sender)
{
    runExportCommand("exportDocumentAsRTF:", sender);
}

void ProjectController::exportDocumentAsMarkdown(QObject* sender)
{
    runExportCommand("exportDocumentAsMarkdown:", sender);
}

void ProjectController::exportDocumentAsPDF(QObject* sender)
{
    runExportCommand("exportDocumentAsPDF:", sender);
}

void ProjectController::exportDocumentAsImage(QObject* sender)
{
    runExportCommand("exportDocumentAsImage:", sender);
}

void ProjectController::exportDocumentAsHTML(QObject* sender)
{
    runExportCommand("exportDocumentAsHTML:", sender);
}

void ProjectController::takeIncludeRTFImagesFrom(QObject* sender)
{
    const auto* checkbox = qobject_cast<const QCheckBox*>(sender);
    if (!checkbox)
        return;
    // The panel is found from the checkbox inside it, so no member has to keep track of the open
    // sheet.
    if (platform::SavePanel* panel = platform::SavePanel::panelHoldingWidget(checkbox))
        panel->setAllowedFileTypes(richTextTypes(checkbox->isChecked()));
}

// Works in two stages. This method settles the scope, the exporter and the panel, then returns
// while the sheet is still open; the export itself runs in the sheet's callback once the user
// accepts.
void ProjectController::runExportCommand(const char* action, QObject* sender)
{
    const ExportCommand* command = exportCommandForAction(QLatin1String(action));
    ProjectDocument* document = projectDocument();
    ProjectExporting* exporting = ProjectExporting::installed();
    if (!command || !document || !m_project || !exporting || !exporting->hasExporterOfKind(command->kind))
        return;
    const qint64 hint = scopeHint(sender);
    const tavlocore::TXAssetList scope = promptForExportScope(*this, command->drawingsOnly, hint);
    // An empty scope ends the command before an exporter or a panel is made.
    if (scope.isEmpty())
        return;
    std::shared_ptr<ProjectExport> exporter = exporting->exportOfKind(command->kind, *document);
    if (!exporter)
        return;
    // Starting values for the format. The callback reads this info back and applies the checkboxes
    // on top of it.
    if (command->textFormat)
        exporter->setTextExportInfo(textExportInfoForFormat(*command->textFormat));
    exporter->setExportedAssets(scope);

    // The exporter's options come first: they hold the image type that
    // decides the image extension.
    QWidget* exporterOptions = command->textFormat ? nullptr : exporter->accessoryView();
    // A folder for an HTML site and for images of several items.
    const bool choosesFolder = command->kind == ProjectExportKind::HTML
                               || (command->kind == ProjectExportKind::Image && scope.size() > 1);
    // An open panel is held through the same pointer as a save panel, so the code below serves
    // both cases and only choosesFolder tells them apart.
    std::shared_ptr<platform::SavePanel> panel;
    if (choosesFolder) {
        auto open = std::make_shared<platform::OpenPanel>();
        open->setCanChooseDirectories(true);
        open->setCanChooseFiles(false);
        open->setAllowsMultipleSelection(false);
        panel = open;
    } else {
        panel = std::make_shared<platform::SavePanel>();
        if (command->kind == ProjectExportKind::Image)
            panel->setAllowedFileTypes({exporter->defaultFileExtension()});
        else
            panel->setAllowedFileTypes(command->allowedFileTypes);
        panel->setAllowsOtherFileTypes(command->allowsOtherFileTypes);
    }
    panel->setCanCreateDirectories(true);
    panel->setPrompt(platform::localizedString("Export"));
    // The exporter's suggestion comes first, then the project's name. If neither contains text,
    // the panel's name field is left alone.
    QString name = exporter->defaultFilename();
    if (name.isEmpty())
        name = m_project->name();
    if (hvcore::containsText(name))
        panel->setNameFieldStringValue(name);

    if (command->textFormat) {
        // The format's checkboxes stand in for any options of the exporter.
        QWidget* options = makeTextExportOptionsView(*command->textFormat);
        panel->setAccessoryView(options);
        if (*command->textFormat == TextExportFormat::RichText) {
            // Replaces the two types set from the table with the one that fits the stored checkbox
            // state; later toggles change it through the connection below.
            panel->setAllowedFileTypes(richTextTypes(defaults().boolForKey(kExportRichTextIncludeImagesKey)));
            if (QCheckBox* images = textExportOptionCheckbox(options, kExportRichTextIncludeImagesKey))
                connect(images, &QCheckBox::toggled, this, [this, images] { takeIncludeRTFImagesFrom(images); });
        }
    } else if (exporterOptions) {
        panel->setAccessoryView(exporterOptions);
    }

    QPointer<ProjectController> self(this);
    // The callback holds the panel and exporter by shared pointer, which keeps them alive after
    // this method returns. The controller is held weakly, as it may be gone by the time the user
    // answers.
    panel->beginSheetModalForWindow(window(), [self, panel, exporter, command, hint, choosesFolder](int response) {
        if (!self || response != platform::ModalResponseOK)
            return;
        // A folder chooser's choice is the destination folder itself, not
        // the folder it was shown in.
        exporter->setLocation(choosesFolder ? panel->URL().toLocalFile() : panel->directoryURL().toLocalFile());
        // The file name is the full path, not just its last part. Choosing /out/plan.pdf gives
        // location /out and file name /out/plan.pdf; choosing the folder /out/site gives /out/site
        // for both.
        exporter->setFilename(panel->URL().toLocalFile());
        if (command->textFormat) {
            // The checkboxes are read only now, so the export uses their state at the moment the
            // user accepted.
            tavlocore::TXTextExportInfo info = exporter->textExportInfo();
            applyTextExportOptions(panel->accessoryView(), *command->textFormat, info);
            if (*command->textFormat == TextExportFormat::Markdown) {
                // The folder name depends on the chosen file, so it can only be worked out here.
                // Without a folder the two asset flags are not added, and the options stay as the
                // checkboxes left them.
                info.setAssetsURL(markdownAssetsFolder(*panel));
                if (!info.assetsURL().isEmpty())
                    info.setOptions(info.options() | tavlocore::kTXTextExportIncludeImages
                                    | tavlocore::kTXTextExportAssetsToFolder);
            }
            exporter->setTextExportInfo(info);
        }
        controls::ProgressController progress;
        // The progress controller lives on this stack frame and the exporter gets its bare
        // address. The exporter is shared and can outlive the callback, so the pointer is cleared
        // again after the run.
        exporter->setProgressController(&progress);
        progress.runModalActivityWithTargetSelector(exporter->exportTarget(), QStringLiteral("export:"));
        exporter->setProgressController(nullptr);
        // The controller is tested again because it can go away during the modal run. The record
        // is kept unless its default was turned off, and it holds the tag and action that an
        // export starts from.
        if (self && defaults().boolForKeyWithDefault(filledWithKindWord(command->recentShareKey, hint), true))
            self->rememberLastSharingInfo({{kRecentShareTargetKey, kRecentShareProjectTarget},
                                           {kRecentShareTagKey, hint},
                                           {kRecentShareSelectorKey, QString::fromLatin1(command->action)},
                                           {kRecentShareTitleKey, filledWithKindWord(command->recentShareTitle, hint)}});
    });
}

void ProjectController::exportDocumentAsProject(QObject* sender)
{
    ProjectDocument* document = projectDocument();
    if (!document || !m_project)
        return;
    const tavlocore::TXAssetList scope = promptForExportScope(*this, false, scopeHint(sender));
    if (scope.isEmpty())
        return;
    // A single item lends its title, as "Plan" for one idea space called Plan, while several items
    // take the document's file name. A name without text falls back to "Untitled".
    QString name = scope.size() == 1 ? hvcore::fileSafe(scope.first()->title()) : hvcore::fileNameOnly(document->fileURL());
    if (!hvcore::containsText(name))
        name = platform::localizedString("Untitled");

    auto panel = std::make_shared<platform::SavePanel>();
    panel->setAllowedFileTypes({tavlocore::TXProject::projectFileExtension()});
    panel->setCanCreateDirectories(true);
    panel->setPrompt(platform::localizedString("Export"));
    panel->setNameFieldStringValue(name);
    QPointer<ProjectController> self(this);
    panel->beginSheetModalForWindow(window(), [self, panel, scope](int response) {
        if (!self || response != platform::ModalResponseOK)
            return;
        const QString path = panel->URL().toLocalFile();
        // The panel proposes the open project's own name: trashing that
        // package would leave its window on a package not its own.
        const QString openPackage = openPackageAtTarget(path, openProjectPackagePaths());
        // Filled either by the failed write or by the open-package case below. It may stay empty,
        // and the alert then shows only its general sentence.
        QString problem;
        if (openPackage.isEmpty()) {
            // Writes to the path the helper passes in rather than to the chosen path, which leaves
            // the replacing of the target to the helper. The controller is tested at the time of
            // the call.
            const auto write = [&self, &scope](const QString& copy, QString* error) {
                return self && self->exportAssetsAsSubProjectToPath(scope, copy, error);
            };
            // Success leaves here, so everything after this point reports a failure.
            if (writePackageReplacingTarget(path, write, &problem))
                return;
        } else {
            problem = platform::localizedFormat("“%@” is an open project. Choose a name and place outside it.",
                                                {hvcore::lastPathComponent(openPackage)});
        }
        QString message = platform::localizedString("Tavlo was unable to export the project.");
        if (!problem.isEmpty())
            message += QStringLiteral("\n\n") + problem;
        hvcore::HVRunCriticalAlert(platform::localizedString("Error"), message);
    });
}

bool ProjectController::exportAssetsAsSubProjectToPath(const tavlocore::TXAssetList& assets, const QString& path,
                                                       QString* error)
{
    // These early refusals leave the error text untouched, so a caller must go by the return value
    // and not by an empty message.
    if (!m_project || assets.isEmpty() || path.isEmpty())
        return false;
    tavlocore::TXError failure;
    const bool written = extractSubProject(m_project, assets, path, &failure);
    // The caller may pass null when it needs no reason; on success its string is not changed.
    if (!written && error)
        *error = failure.localizedDescription;
    return written;
}

} // namespace project
