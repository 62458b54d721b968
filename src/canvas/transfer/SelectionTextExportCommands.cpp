// The selection's text to a Markdown, plain-text or rich-text file through a
// save panel whose options are stored as the user confirms them.
#include "canvas/IdeaSpaceView.h"

#include "canvas/transfer/SelectionExport.h"
#include "canvas/transfer/SelectionTextExport.h"

#include "hvcore/FolderAccess.h"
#include "hvcore/PathHelpers.h"
#include "hvcore/TextHelpers.h"
#include "platform/FilePanels.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/export/TXRichTextTables.h"
#include "tavlocore/export/TXTextExportInfo.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/library/TXAssetLibrary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace canvas {

using namespace tavlocore;
using platform::localizedString;

namespace {

// These two names are how exportAsMarkdown finds the combo boxes again once the panel has closed,
// so the rows must be created with the same constants.
const QString kListMarkerChoice = QStringLiteral("List marker");
const QString kHeadingLevelChoice = QStringLiteral("Heading level");
// Markdown knows six levels of headings, "#" to "######".
constexpr int kMostHeadingLevels = 6;

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// A switch-style box from its user default, named after the key.
QCheckBox* addOptionBox(QWidget* view, QVBoxLayout* stack, const char* title, const QString& key)
{
    auto* box = new QCheckBox(localizedString(title), view);
    // The key doubles as the object name, and isChecked and storedOption look the box up by it. A
    // box created under another name would read as off.
    box->setObjectName(key);
    box->resize(300, 20);
    box->adjustSize();
    box->setChecked(defaults().boolForKey(key));
    stack->addWidget(box, 0, Qt::AlignLeading);
    return box;
}

// The layout belongs to the view it is built on. The caller gets both pointers but hands only the
// view to the panel.
QWidget* optionsView(QVBoxLayout*& stack)
{
    auto* view = new QWidget;
    stack = new QVBoxLayout(view);
    stack->setContentsMargins(10, 10, 10, 10);
    return view;
}

bool isChecked(const QWidget* accessory, const QString& key)
{
    // The search goes through all descendants, which the Markdown options need, as their boxes sit
    // in an inner widget. A missing accessory or box counts as off.
    const auto* box = accessory ? accessory->findChild<QCheckBox*>(key) : nullptr;
    return box && box->isChecked();
}

// Stores the box's state under its key; answers the bit when it is on.
quint32 storedOption(const QWidget* accessory, const QString& key, quint32 bit)
{
    // Meant to be called only after the panel was confirmed, so that Cancel leaves the stored
    // options as they were. The returned bit is combined by the callers into the export options.
    const bool on = isChecked(accessory, key);
    defaults().setBoolForKey(on, key);
    return on ? bit : 0;
}

void preparePanel(platform::SavePanel& panel, const char* title, const char* message, const QStringList& types)
{
    panel.setTitle(localizedString(title));
    panel.setMessage(localizedString(message));
    panel.setPrompt(localizedString("Export"));
    panel.setAllowedFileTypes(types);
    panel.setCanCreateDirectories(true);
}

bool anyMindMap(const TXFigureList& figures)
{
    // Only the figures in the list itself are examined; the loop does not descend into what they
    // contain.
    for (const auto& figure : figures) {
        const auto* collection = dynamic_cast<const TXCollectionFigure*>(figure.get());
        if (collection && collection->isCollection() && collection->isMindmapCollection())
            return true;
    }
    return false;
}

QComboBox* addChoiceRow(QWidget* view, QVBoxLayout* stack, const char* label, const QString& name,
                        const QStringList& items, const QString& shown)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(localizedString(label), view));
    auto* choice = new QComboBox(view);
    choice->setObjectName(name);
    choice->addItems(items);
    // A stored value that is not among the items gives index -1, which is raised to 0. An unknown
    // list marker therefore shows as "-", and a stored heading level of 9 shows as "0".
    choice->setCurrentIndex(qMax(0, int(items.indexOf(shown))));
    row->addWidget(choice);
    stack->addLayout(row);
    stack->setAlignment(row, Qt::AlignLeading);
    return choice;
}

QWidget* markdownAccessory(bool withHeadingLevels, bool withSeparateFiles)
{
    auto* view = new QWidget;
    auto* outer = new QVBoxLayout(view);
    outer->setContentsMargins(10, 10, 10, 10);
    // The options sit in an inner widget so that the block as a whole can be centred while its
    // rows stay aligned at their leading edge.
    auto* options = new QWidget(view);
    auto* stack = new QVBoxLayout(options);
    stack->setContentsMargins(0, 0, 0, 0);
    addChoiceRow(options, stack, "List marker", kListMarkerChoice, {QStringLiteral("-"), QStringLiteral("*")},
                 defaults().stringForKeyWithDefault(kTXMarkdownListMarkerDefaultsKey, QStringLiteral("-")));
    if (withHeadingLevels) {
        QStringList levels;
        // The entries run from 0 without gaps, so an entry's index equals its level.
        // exportAsMarkdown relies on this and reads the index as the level.
        for (int level = 0; level <= kMostHeadingLevels; ++level)
            levels.append(QString::number(level));
        addChoiceRow(options, stack, "Use markdown headings to mind map level", kHeadingLevelChoice, levels,
                     QString::number(defaults().unsignedForKeyWithDefault(kMarkdownMindmapUseHeadingsToLevelKey, 0)));
    }
    addOptionBox(options, stack, "Include figure notes", kExportMarkdownIncludeNoteKey);
    addOptionBox(options, stack, "Include figure meta", kExportMarkdownIncludeMetaKey);
    addOptionBox(options, stack, "Export images and other assets to folder", kExportMarkdownIncludeAssetsKey);
    // Without this box exportAsMarkdown writes one file and leaves the stored choice alone.
    if (withSeparateFiles)
        addOptionBox(options, stack, "Export figures as separate markdown files", kExportMarkdownSeparateFilesKey);
    outer->addWidget(options, 0, Qt::AlignHCenter);
    view->adjustSize();
    return view;
}

bool hasMarkdownFolderAccess(const QUrl& folder)
{
    return hvcore::hasWriteAccessToFolderAtURL(
        folder, localizedString("Access Error"),
        localizedString("Tavlo does not have access to this destination to create a markdown assets folder. You can "
                        "authorize access you wish."),
        localizedString("Authorize Folder Access"), localizedString("Continue Without Exporting Assets"));
}

QByteArray utf8(const TXAttributedString& text)
{
    // Only the characters reach the file; attributes of the text are dropped, and no byte order
    // mark is written.
    return text.string().toUtf8();
}

} // namespace

void IdeaSpaceView::exportAsMarkdown(QObject*)
{
    const TXFigureList selected = selectedFigures();
    if (selected.empty())
        return;
    platform::SavePanel panel;
    preparePanel(panel, "Export Markdown", "Export the selected figures as a markdown document.",
                 {QStringLiteral("md"), QStringLiteral("markdown")});
    // The heading choice appears only when a mind map is among the selected figures, and the box
    // for separate files only from two figures on.
    panel.setAccessoryView(markdownAccessory(anyMindMap(selected), selected.size() >= 2));
    if (panel.runModal() != platform::ModalResponseOK || !panel.URL().isLocalFile())
        return;
    const QWidget* accessory = panel.accessoryView();
    const QString chosen = panel.URL().toLocalFile();
    const QUrl directory = panel.directoryURL();

    TXTextExportInfo info = TXTextExportInfo::exportAsPlainTextWithFormat(kTXTextExportFormatMarkdown);
    if (const auto* marker = accessory->findChild<QComboBox*>(kListMarkerChoice))
        defaults().setObjectForKey(marker->currentText(), kTXMarkdownListMarkerDefaultsKey);
    const auto* levels = accessory->findChild<QComboBox*>(kHeadingLevelChoice);
    const int level = levels ? levels->currentIndex() : 0;
    info.setMindmapUseHeadingsToLevel(level);
    // The notes format is changed only when headings are in use; at level 0 the info keeps the one
    // it was made with.
    if (level > 0)
        info.setMarkdownNotesFormat(2);
    defaults().setIntegerForKey(level, kMarkdownMindmapUseHeadingsToLevelKey);
    quint32 options = storedOption(accessory, kExportMarkdownIncludeNoteKey, kTXTextExportIncludeNotes);
    options |= storedOption(accessory, kExportMarkdownIncludeMetaKey, kTXTextExportIncludeMeta);
    // The 1 passed here is just a truth value and never becomes an export option. The real asset
    // options are added below, once there is a folder to put the files in.
    if (storedOption(accessory, kExportMarkdownIncludeAssetsKey, 1)) {
        const QString name = markdownAssetsFolderNameForFile(
            defaults().stringForKeyWithDefault(kExportMarkdownAssetsFolderNameKey, QStringLiteral("%@ Assets")),
            chosen);
        // The name is tested first, so access is not asked for when there is no folder to create.
        // If either test fails the text is still exported, only without assets, and the stored
        // option stays on.
        if (!name.isEmpty() && hasMarkdownFolderAccess(directory)) {
            info.setAssetsURL(QDir(directory.toLocalFile()).filePath(name));
            options |= kTXTextExportIncludeImages | kTXTextExportAssetsToFolder;
        }
    }
    info.setOptions(options);

    const auto* separateBox = accessory->findChild<QCheckBox*>(kExportMarkdownSeparateFilesKey);
    bool separate = separateBox && separateBox->isChecked();
    // Separate files get names the user did not pick in the panel, so access to the whole folder
    // is needed. Without it the export falls back to one file under the chosen name.
    if (separate && !hasMarkdownFolderAccess(directory))
        separate = false;
    // Stored after the access check, so the default records what this export does, and a refused
    // folder turns the option off for the next panel too.
    if (separateBox)
        defaults().setBoolForKey(separate, kExportMarkdownSeparateFilesKey);

    // The chosen path serves only as a pattern for the names here and is not written itself. For
    // "Trip.md" the figures give "Trip 1.md", "Trip 2.md" and so on, numbered in scanline order.
    if (separate) {
        qsizetype number = 0;
        for (const auto& figure : selectedFiguresInScanlineOrder()) {
            const auto text = textForFiguresWithExportInfo({figure}, info);
            // A figure without text ends the series where it stands.
            if (!text || !hvcore::containsText(text->string()))
                return;
            if (!writeExportedFile(separateMarkdownFilePath(directory.toLocalFile(), chosen, ++number), utf8(*text)))
                return;
        }
    } else {
        const auto text = textForSelectionWithExportInfo(info);
        // The order of the tests matters: the text is dereferenced only after the null test, and
        // the file is written only when there is text, so an empty result does not replace an
        // existing file.
        if (!text || !hvcore::containsText(text->string()) || !writeExportedFile(chosen, utf8(*text)))
            return;
    }
    // Reached only when everything was written. Cancel, missing text and a failed write return
    // earlier and leave the remembered share as it was.
    rememberRecentShareOfView(*this, QStringLiteral("exportAsMarkdown:"), "Export Figure As Markdown",
                              kSharingRecentExportFigureTextKey);
}

void IdeaSpaceView::exportAsText(QObject*)
{
    if (selectedFigures().empty())
        return;
    platform::SavePanel panel;
    preparePanel(panel, "Export Text", "Export the selected figures as plain text.", {QStringLiteral("txt")});
    panel.setAllowsOtherFileTypes(true);
    QVBoxLayout* stack = nullptr;
    QWidget* view = optionsView(stack);
    addOptionBox(view, stack, "Include figure notes", kExportTextIncludeNoteKey);
    addOptionBox(view, stack, "Include figure meta", kExportTextIncludeMetaKey);
    view->adjustSize();
    panel.setAccessoryView(view);
    if (panel.runModal() != platform::ModalResponseOK || !panel.URL().isLocalFile())
        return;
    const QWidget* accessory = panel.accessoryView();
    // The options are read back and stored before the text is made, because its contents depend on
    // them. They stay stored even when the selection turns out to have no text.
    quint32 options = storedOption(accessory, kExportTextIncludeNoteKey, kTXTextExportIncludeNotes);
    options |= storedOption(accessory, kExportTextIncludeMetaKey, kTXTextExportIncludeMeta);
    const auto text = textForSelectionWithExportInfo(TXTextExportInfo::exportAsPlainTextWithOptions(options));
    if (!text || !hvcore::containsText(text->string()) || !writeExportedFile(panel.URL().toLocalFile(), utf8(*text)))
        return;
    rememberRecentShareOfView(*this, QStringLiteral("exportAsText:"), "Export Figure As Text",
                              kSharingRecentExportFigureTextKey);
}

void IdeaSpaceView::exportAsRTF(QObject*)
{
    if (selectedFigures().empty())
        return;
    platform::SavePanel panel;
    // The same stored default sets the first file type and the box below, so the two agree when
    // the panel opens. After that takeIncludeRTFImagesFrom keeps them in step.
    const bool images = defaults().boolForKey(kExportRichTextIncludeImagesKey);
    preparePanel(panel, "Export Rich Text", "Export the selected figures as rich text.",
                 {images ? QStringLiteral("rtfd") : QStringLiteral("rtf")});
    QVBoxLayout* stack = nullptr;
    QWidget* view = optionsView(stack);
    addOptionBox(view, stack, "Include figure notes", kExportRichTextIncludeNoteKey);
    addOptionBox(view, stack, "Include figure meta", kExportRichTextIncludeMetaKey);
    QCheckBox* imagesBox = addOptionBox(view, stack, "Include images", kExportRichTextIncludeImagesKey);
    // Connected after addOptionBox has set the initial state, so only the user's changes arrive
    // here. With the view as context the connection ends when the view is destroyed.
    connect(imagesBox, &QCheckBox::toggled, this, [this, imagesBox] { takeIncludeRTFImagesFrom(imagesBox); });
    view->adjustSize();
    panel.setAccessoryView(view);
    if (panel.runModal() != platform::ModalResponseOK || !panel.URL().isLocalFile())
        return;
    const QWidget* accessory = panel.accessoryView();
    TXTextExportInfo info = TXTextExportInfo::exportAsRichText();
    quint32 options = storedOption(accessory, kExportRichTextIncludeNoteKey, kTXTextExportIncludeNotes);
    options |= storedOption(accessory, kExportRichTextIncludeMetaKey, kTXTextExportIncludeMeta);
    options |= storedOption(accessory, kExportRichTextIncludeImagesKey, kTXTextExportIncludeImages);
    info.setOptions(options);
    // The table ranges are filled in together with the text and belong to it, so both are passed
    // on to replaceWithRichText unchanged.
    QList<TXTextTableRange> tables;
    const auto text = textForSelectionWithExportInfo(info, &tables);
    if (!text || !hvcore::containsText(text->string()))
        return;
    // The attachments actually present decide the format, not the box. With images switched on but
    // none in the selection, a chosen "Trip.rtfd" is written as "Trip.rtf".
    const bool folder = text->numberOfAttachments() > 0;
    const QString target = richTextExportPath(panel.URL().toLocalFile(), folder);
    // Holds on to the project until the write is over, since only a raw pointer to its asset
    // library is passed along. Without a project the library is null.
    const auto owner = project();
    QString error;
    // Unlike writeExportedFile, replaceWithRichText only returns the reason, so the alert is
    // raised here, with the path whose extension was settled above.
    if (!replaceWithRichText(*text, target, folder, owner ? owner->assetLibrary().get() : nullptr, &error, tables)) {
        showFailedExportWrite(target, error);
        return;
    }
    rememberRecentShareOfView(*this, QStringLiteral("exportAsRTF:"), "Export Figure As Rich Text",
                              kSharingRecentExportFigureTextKey);
}

void IdeaSpaceView::takeIncludeRTFImagesFrom(QObject* sender)
{
    // Any sender other than a check box is ignored, and so is a box that no save panel holds. The
    // type set here affects the panel alone; exportAsRTF settles the final extension from the
    // text.
    const auto* box = qobject_cast<const QCheckBox*>(sender);
    if (!box)
        return;
    if (platform::SavePanel* panel = platform::SavePanel::panelHoldingWidget(box))
        panel->setAllowedFileTypes({box->isChecked() ? QStringLiteral("rtfd") : QStringLiteral("rtf")});
}

} // namespace canvas
