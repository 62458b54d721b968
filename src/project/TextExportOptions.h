#pragma once

#include "tavlocore/export/TXTextExportInfo.h"

#include <QList>
#include <QString>

class QCheckBox;
class QWidget;

namespace project {

// The text formats of the window's export commands.
enum class TextExportFormat { PlainText, RichText, Markdown };

// User defaults of the text exports' checkboxes, stored when the user
// confirms the panel.
inline const QString kExportTextIncludeNoteKey = QStringLiteral("Export Text Include Note");
inline const QString kExportTextIncludeMetaKey = QStringLiteral("Export Text Include Meta");
inline const QString kExportRichTextIncludeNoteKey = QStringLiteral("Export Rich Text Include Note");
inline const QString kExportRichTextIncludeMetaKey = QStringLiteral("Export Rich Text Include Meta");
inline const QString kExportRichTextIncludeImagesKey = QStringLiteral("Export Rich Text Include Images");
inline const QString kExportMarkdownIncludeNoteKey = QStringLiteral("Export Markdown Include Note");
inline const QString kExportMarkdownIncludeMetaKey = QStringLiteral("Export Markdown Include Meta");
inline const QString kExportMarkdownIncludeAssetsKey = QStringLiteral("Export Markdown Include Assets");
inline const QString kExportMarkdownAssetsFolderNameKey = QStringLiteral("Export Markdown Assets Folder Name");
inline const QString kDefaultMarkdownAssetsFolderName = QStringLiteral("%@ Assets");

// One checkbox of a format: its user default, its English title and the
// option bit it adds when on (0: none of its own).
struct TextExportOption {
    QString key;
    const char* title;
    quint32 bit;
};

QList<TextExportOption> textExportOptions(TextExportFormat format);
// The export info the format starts from, before the options.
tavlocore::TXTextExportInfo textExportInfoForFormat(TextExportFormat format);

// A vertical stack of the format's checkboxes, each from its user default,
// 10 points inside every edge; parentless.
QWidget* makeTextExportOptionsView(TextExportFormat format);
// The checkbox of the option's user default in such a stack, or null.
QCheckBox* textExportOptionCheckbox(QWidget* optionsView, const QString& key);
// Stores each checkbox's state under its user default and adds the bits of
// those that are on, in the format's order.
void applyTextExportOptions(QWidget* optionsView, TextExportFormat format, tavlocore::TXTextExportInfo& info);

// The name of the Markdown assets folder beside the chosen file: the
// setting with each "%@" filled with the file's name without extension,
// that name alone for a setting without text, else the setting as it is.
// A result that is not one plain folder name falls back to the default.
QString markdownAssetsFolderName(const QString& setting, const QString& chosenFileName);

} // namespace project
