/*
 * Makes the pieces that the file panels show: the wording of an extension list, a suggested file
 * name, a help button and the accessory views. The direction row hands its combo box back through
 * a pointer so that selectedSyncDirection can read the choice once the panel has closed. That
 * choice travels as item data and not as a position, because the list is shorter for file-backed
 * figures.
 */
#include "canvas/commands/SyncFilePanels.h"

#include "tavlocore/figures/TXAssetFigure.h"

#include "platform/ActionDispatch.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace canvas {

using platform::localizedString;

QString typeListForExtensions(const QStringList& extensions)
{
    const qsizetype count = extensions.size();
    QString list;
    for (qsizetype index = 0; index < count; ++index) {
        // The order of these tests makes the separator: for the last of three entries they add a
        // comma, then " or", then a space, and the name follows.
        if (index > 0 && count >= 3)
            list += QLatin1Char(',');
        if (index == count - 1 && count >= 2)
            list += QStringLiteral(" or");
        if (index > 0)
            list += QLatin1Char(' ');
        list += extensions.at(index);
    }
    return list;
}

QString suggestedFileNameForFigure(const tavlocore::TXAssetFigure& figure)
{
    const QString title = figure.searchableTitle();
    // Either a newline or the line separator U+2028 ends the first line, whichever comes first.
    QString line = title.section(QLatin1Char('\n'), 0, 0).section(QChar(0x2028), 0, 0);
    const quint64 limit =
        platform::UserDefaults::standardUserDefaults().unsignedForKeyWithDefault(kExportNameMaxLengthKey, 40);
    // The limit is compared unsigned and converted only when it is below the line's length, so a
    // huge stored value cannot overflow qsizetype. Trimming comes after the cut, so a cut just
    // behind a space leaves no blank at the end.
    if (quint64(line.size()) > limit)
        line = line.left(qsizetype(limit));
    return line.trimmed();
}

QWidget* helpButtonWithIdentifier(const QString& identifier, QWidget* parent)
{
    auto* help = new QToolButton(parent);
    help->setObjectName(identifier);
    help->setIcon(help->style()->standardIcon(QStyle::SP_TitleBarContextHelpButton));
    help->setAutoRaise(false);
    help->setToolTip(localizedString("Help"));
    help->adjustSize();
    help->setMinimumSize(help->sizeHint() + QSize(20, 20));
    // The button sends itself along with the action, and its object name carries the identifier of
    // the page.
    QObject::connect(help, &QToolButton::clicked, help,
                     [help]() { platform::sendAction(QStringLiteral("showDocumentation:"), nullptr, help); });
    return help;
}

QWidget* syncDirectionAccessory(bool fileBacked, QComboBox** popUp)
{
    auto* accessory = new QWidget;
    auto* outer = new QVBoxLayout(accessory);
    outer->setContentsMargins(10, 10, 10, 10);
    outer->setAlignment(Qt::AlignHCenter);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(localizedString("Sync Direction"), accessory));
    auto* directions = new QComboBox(accessory);
    directions->setObjectName(QStringLiteral("syncDirection"));
    directions->setMinimumSize(300, 20);
    // For a file-backed figure "Export Only" is at index 0 but still carries the value 1, so the
    // index must not be taken for the direction.
    if (!fileBacked)
        directions->addItem(localizedString("Bidirectional"), 0);
    directions->addItem(localizedString("Export Only"), 1);
    if (!fileBacked)
        directions->addItem(localizedString("Import Only"), 2);
    directions->setCurrentIndex(0);
    row->addWidget(directions);
    row->addWidget(helpButtonWithIdentifier(QStringLiteral("figures%2F#figures-with-sync-files"), accessory));
    outer->addLayout(row);
    *popUp = directions;
    return accessory;
}

int selectedSyncDirection(const QComboBox* popUp)
{
    // A null pop-up gives 0, as does one without a current item, and 0 is also the value of
    // "Bidirectional".
    return popUp ? popUp->currentData().toInt() : 0;
}

QWidget* fileBackedHelpAccessory()
{
    auto* accessory = new QWidget;
    auto* stack = new QVBoxLayout(accessory);
    stack->setContentsMargins(10, 10, 10, 10);
    stack->setAlignment(Qt::AlignHCenter);
    stack->addWidget(helpButtonWithIdentifier(QStringLiteral("figures%2F#file-backed-text-figures"), accessory));
    return accessory;
}

} // namespace canvas
