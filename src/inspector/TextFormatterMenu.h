#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

class QComboBox;

namespace inspector {

inline const QString kTextFormattersFileName = QStringLiteral("Text Formatters.plist");
inline const QString kTextFormattersListKey = QStringLiteral("customDataKeys");
// The tag of "Custom..."; "None" and the formats have 0.
inline constexpr int kTextFormatterCustomTag = 1000;
// Where an item of the formatter pop-up keeps its tag; its formatter
// dictionary is the item's data (Qt::UserRole).
inline constexpr int kTextFormatterTagRole = Qt::UserRole + 1;

// A listed format: its rendering of a sample number, and its dictionary as
// the file holds it.
struct TextFormatterEntry {
    QString title;
    QVariantMap formatter;
};

// The formats of the formatter list at `path`: null when the file cannot
// be read or is not a property list. The file is outside input: records
// that do not read as keys, a UUID seen before, a style that is not a
// formatter's and a format that renders no sample are left out.
std::optional<std::vector<TextFormatterEntry>> readTextFormattersFile(const QString& path);
// The list of the personal repository folder, else the built-in one's.
std::optional<std::vector<TextFormatterEntry>> readTextFormatters(const QString& personalRepository,
                                                                  const QString& bundledRepository);
// The same for TavloCore's repository folders.
std::optional<std::vector<TextFormatterEntry>> readTextFormatters();

// "None", then, when there is a list, a separator and its formats, then a
// separator and "Custom...".
void fillTextFormatterPopUp(QComboBox* popUp, const std::optional<std::vector<TextFormatterEntry>>& entries);
// The item that shows a formatter: the listed one equal to it, else
// "Custom..."; "None" for no formatter.
int indexOfTextFormatter(const QComboBox* popUp, const std::optional<QVariantMap>& formatter);
int textFormatterTagOfItem(const QComboBox* popUp, int index);

} // namespace inspector
