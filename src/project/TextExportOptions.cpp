/*
 * Keeps the checkboxes of the text exports and turns their states into export options. One list
 * per format, from textExportOptions, drives both directions: makeTextExportOptionsView builds a
 * checkbox per entry, and applyTextExportOptions walks the same entries to read them back. The
 * entry's key links the two, being both the user default and the checkbox's object name. The info
 * to pass in comes from textExportInfoForFormat, and the assets folder name is worked out
 * separately from plain strings.
 */
#include "project/TextExportOptions.h"

#include "hvcore/PathHelpers.h"
#include "hvcore/TextHelpers.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"

#include <QCheckBox>
#include <QVBoxLayout>
#include <QWidget>

namespace project {

namespace {

const char* const kIncludeNotesTitle = "Include figure notes";
const char* const kIncludeMetaTitle = "Include figure meta";

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// The placeholder is looked for first: "%@ Assets" with the name "Plan" gives "Plan Assets", a
// blank setting gives "Plan", and "Images" stays "Images".
QString filled(const QString& setting, const QString& name)
{
    if (setting.contains(QStringLiteral("%@")))
        return QString(setting).replace(QStringLiteral("%@"), name);
    if (!hvcore::containsText(setting))
        return name;
    return setting;
}

// A name that stays inside the folder it is put in.
bool isPlainFolderName(const QString& name)
{
    // A slash would lead into another folder, and "." and ".." name the folder itself and its
    // parent.
    return hvcore::containsText(name) && !name.contains(QLatin1Char('/')) && name != QLatin1String(".")
           && name != QLatin1String("..") && !name.contains(QChar(0));
}

} // namespace

// The order of a list is both the order on screen and the order in which bits are added. Each
// format has its own keys, so the same title is remembered separately for each.
QList<TextExportOption> textExportOptions(TextExportFormat format)
{
    using namespace tavlocore;
    switch (format) {
    case TextExportFormat::PlainText:
        return {{kExportTextIncludeNoteKey, kIncludeNotesTitle, kTXTextExportIncludeNotes},
                {kExportTextIncludeMetaKey, kIncludeMetaTitle, kTXTextExportIncludeMeta}};
    case TextExportFormat::RichText:
        return {{kExportRichTextIncludeNoteKey, kIncludeNotesTitle, kTXTextExportIncludeNotes},
                {kExportRichTextIncludeMetaKey, kIncludeMetaTitle, kTXTextExportIncludeMeta},
                {kExportRichTextIncludeImagesKey, "Include images", kTXTextExportIncludeImages}};
    case TextExportFormat::Markdown:
        // The assets folder adds its bits only once the folder is known to
        // be writable.
        return {{kExportMarkdownIncludeNoteKey, kIncludeNotesTitle, kTXTextExportIncludeNotes},
                {kExportMarkdownIncludeMetaKey, kIncludeMetaTitle, kTXTextExportIncludeMeta},
                {kExportMarkdownIncludeAssetsKey, "Export images and other assets to a folder in this location", 0}};
    }
    return {};
}

tavlocore::TXTextExportInfo textExportInfoForFormat(TextExportFormat format)
{
    switch (format) {
    case TextExportFormat::RichText:
        return tavlocore::TXTextExportInfo::exportAsRichText();
    case TextExportFormat::Markdown:
        return tavlocore::TXTextExportInfo::exportAsPlainTextWithFormat(tavlocore::kTXTextExportFormatMarkdown);
    case TextExportFormat::PlainText:
        // Plain text leaves the switch and shares the return below with a value outside the enum.
        break;
    }
    return tavlocore::TXTextExportInfo::exportAsPlainText();
}

QWidget* makeTextExportOptionsView(TextExportFormat format)
{
    auto* view = new QWidget;
    auto* stack = new QVBoxLayout(view);
    stack->setContentsMargins(10, 10, 10, 10);
    for (const TextExportOption& option : textExportOptions(format)) {
        auto* checkbox = new QCheckBox(platform::localizedString(option.title), view);
        // textExportOptionCheckbox finds the checkbox by this name, so it must stay equal to the
        // option's key.
        checkbox->setObjectName(option.key);
        checkbox->resize(300, 20);
        checkbox->adjustSize();
        checkbox->setChecked(defaults().boolForKey(option.key));
        stack->addWidget(checkbox);
    }
    view->adjustSize();
    return view;
}

QCheckBox* textExportOptionCheckbox(QWidget* optionsView, const QString& key)
{
    // findChild also looks through nested children, so the stack may sit inside a larger view.
    return optionsView ? optionsView->findChild<QCheckBox*>(key) : nullptr;
}

void applyTextExportOptions(QWidget* optionsView, TextExportFormat format, tavlocore::TXTextExportInfo& info)
{
    for (const TextExportOption& option : textExportOptions(format)) {
        const QCheckBox* checkbox = textExportOptionCheckbox(optionsView, option.key);
        // An option without a checkbox keeps its stored default and adds nothing.
        if (!checkbox)
            continue;
        const bool on = checkbox->isChecked();
        defaults().setBoolForKey(on, option.key);
        // Bits are only added: one already set in `info` survives an unchecked box. The Markdown
        // assets option adds 0, so here only its stored default changes.
        if (on)
            info.setOptions(info.options() | option.bit);
    }
}

QString markdownAssetsFolderName(const QString& setting, const QString& chosenFileName)
{
    const QString name = hvcore::stringByDeletingPathExtension(hvcore::lastPathComponent(chosenFileName));
    const QString folder = filled(setting, name);
    // For "Plan.md", a setting of "%@/img" becomes "Plan/img", which the slash rules out, so the
    // result is "Plan Assets".
    return isPlainFolderName(folder) ? folder : filled(kDefaultMarkdownAssetsFolderName, name);
}

} // namespace project
