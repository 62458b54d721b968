/*
 * Builds and runs the modal alert that asks for the columns, rows and gaps of a PDF spread. The
 * constructor assembles the texts, two buttons and a hand-placed box of four number fields; run()
 * then shows the alert and reads the fields back. Meanwhile each change of a field's text goes
 * through fieldTextDidChange, which switches the spread button on or off. The code stored when
 * that button is added ties the parts together, naming both the button to switch and the answer
 * that counts as a yes.
 */
#include "canvas/commands/SpreadPDFDialog.h"

#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/Responder.h"

#include <QApplication>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>

namespace canvas {

using platform::localizedString;

namespace {

const QString kHelpAnchor = QStringLiteral("figures/#spread-pdf");
constexpr int kFieldWidth = 50;
constexpr int kLabelToFieldGap = 3;
constexpr int kFieldToLabelGap = 8;
// Where the two lines sit, measured up from the accessory's foot: the
// upper line's labels at 32 and fields at 30, the lower line's at 2 and 0.
constexpr int kUpperLabelRise = 32;
constexpr int kUpperFieldRise = 30;
constexpr int kLowerLabelRise = 2;
// Counts and gaps beyond these are no layout anyone means.
constexpr int kMaximumCount = 10000;
constexpr int kMaximumGap = 10000;

// The localized text with its one placeholder filled.
QString withValue(const char* english, const char* placeholder, const QString& value)
{
    // The value goes in after translation, so a translation may put the placeholder wherever its
    // grammar needs it.
    return localizedString(english).replace(QLatin1String(placeholder), value);
}

QFont smallSystemFont()
{
    QFont font = QApplication::font();
    // Scales in proportion to the application font: 13 points become 11.
    font.setPointSizeF(font.pointSizeF() * 11.0 / 13.0);
    return font;
}

QLabel* label(QWidget* parent, const QString& text)
{
    auto* made = new QLabel(text, parent);
    made->setFont(smallSystemFont());
    made->setTextFormat(Qt::PlainText);
    // The constructor places everything by width() and height(), so the label must have its final
    // size before it is returned.
    made->adjustSize();
    return made;
}

QLineEdit* field(QWidget* parent, const char* identifier, int value, int maximum, const QString& toolTip = {})
{
    auto* made = new QLineEdit(QString::number(value), parent);
    made->setObjectName(QLatin1String(identifier));
    made->setFont(smallSystemFont());
    // The validator belongs to the field and goes with it. It lets an empty field stand as
    // unfinished input, which is why the button is switched separately and wholeNumber has to cope
    // with empty text.
    made->setValidator(new QIntValidator(0, maximum, made));
    made->setFixedWidth(kFieldWidth);
    if (!toolTip.isEmpty())
        made->setToolTip(toolTip);
    made->adjustSize();
    return made;
}

int wholeNumber(const QLineEdit* field)
{
    // toInt gives 0 for empty or unreadable text and max lifts a negative number to 0, so callers
    // get no value below zero. A field that no longer exists also reads as 0.
    return field ? std::max(0, field->text().trimmed().toInt()) : 0;
}

} // namespace

SpreadPDFDialog::SpreadPDFDialog(unsigned limit, unsigned maxPages, int xGap, int yGap)
    : m_alert(std::make_unique<platform::Alert>())
{
    m_alert->setMessageText(localizedString("Spread PDF Within This Idea Space"));
    m_alert->setInformativeText(withValue(
        "Tavlo can display up to %lu additional pages of the selected PDF by spreading the PDF figure, along with any "
        "other selected figures, across then down this idea space in the specified number of columns and rows.",
        "%lu", QString::number(limit)));
    m_alert->setShowsHelp(true);
    m_alert->setHelpAnchor(kHelpAnchor);
    m_alert->setDelegate(platform::applicationDelegate());
    m_spreadCode = m_alert->addButtonWithTitle(localizedString("Spread PDF"));
    m_alert->setKeyEquivalentForButton(m_spreadCode, QKeySequence(Qt::Key_Return));
    const int cancel = m_alert->addButtonWithTitle(localizedString("Cancel"));
    m_alert->setKeyEquivalentForButton(cancel, QKeySequence(Qt::Key_Escape));

    // A transparent box with two lines of controls.
    auto* box = new QWidget;
    box->setAttribute(Qt::WA_TranslucentBackground);
    QLabel* columnsLabel = label(box, withValue("# Columns Across %C", "%C", QString(QChar(0x2192))));
    QLabel* rowsLabel = label(box, withValue("# Rows Down %C", "%C", QString(QChar(0x2193))));
    m_columns = field(box, "ColumnsRequired", 1, kMaximumCount);
    // The limit is applied before 1 is added, so the sum neither wraps round nor passes the
    // field's maximum: 12 pages start at 13 rows, 20000 at 10000.
    m_rows = field(box, "RowsRequired", int(std::min<unsigned>(maxPages, kMaximumCount - 1)) + 1, kMaximumCount);
    QLabel* columnsGapLabel = label(box, localizedString("Gap:"));
    QLabel* rowsGapLabel = label(box, localizedString("Gap:"));
    m_columnsGap = field(box, "ColumnsGapRequired", std::clamp(xGap, 0, kMaximumGap), kMaximumGap,
                         localizedString("The distance, in points, between the columns"));
    m_rowsGap = field(box, "RowsGapRequired", std::clamp(yGap, 0, kMaximumGap), kMaximumGap,
                      localizedString("The distance, in points, between the rows"));

    // The wider label of each pair sets the next x, so both lines share their columns however long
    // the translated texts are.
    const int countX = std::max(columnsLabel->width(), rowsLabel->width()) + kLabelToFieldGap;
    const int gapLabelX = countX + kFieldWidth + kFieldToLabelGap;
    const int gapFieldX = gapLabelX + std::max(columnsGapLabel->width(), rowsGapLabel->width());
    const int fieldHeight = m_columns->height();
    const int labelHeight = columnsLabel->height();
    // Rises become tops in the box's own coordinates, whose y grows down.
    const int height = kUpperFieldRise + fieldHeight;
    // For fields 21 high the height is 51: an upper field gets the top 51 - 30 - 21 = 0 and a
    // lower one 51 - 0 - 21 = 30.
    const auto top = [height](int rise, int itemHeight) { return height - rise - itemHeight; };
    columnsLabel->move(0, top(kUpperLabelRise, labelHeight));
    m_columns->move(countX, top(kUpperFieldRise, fieldHeight));
    columnsGapLabel->move(gapLabelX, top(kUpperLabelRise, labelHeight));
    m_columnsGap->move(gapFieldX, top(kUpperFieldRise, fieldHeight));
    rowsLabel->move(0, top(kLowerLabelRise, labelHeight));
    m_rows->move(countX, top(0, fieldHeight));
    rowsGapLabel->move(gapLabelX, top(kLowerLabelRise, labelHeight));
    m_rowsGap->move(gapFieldX, top(0, fieldHeight));
    box->setFixedSize(gapFieldX + kFieldWidth, std::max(height, top(kLowerLabelRise, labelHeight) + labelHeight));

    // Tab goes columns, columns gap, rows, rows gap and round again.
    QWidget::setTabOrder(m_columns, m_columnsGap);
    QWidget::setTabOrder(m_columnsGap, m_rows);
    QWidget::setTabOrder(m_rows, m_rowsGap);
    QWidget::setTabOrder(m_rowsGap, m_columns);
    // Focus given to the box lands in the columns field, where the tab round starts.
    box->setFocusProxy(m_columns);
    // Connected after the fields got their first values, so only later changes arrive. The lambda
    // keeps the dialog's address, which holds because the class cannot be copied; the field as
    // context ends the connection when it is destroyed.
    for (QLineEdit* edit : {m_columns.data(), m_columnsGap.data(), m_rows.data(), m_rowsGap.data()})
        QObject::connect(edit, &QLineEdit::textChanged, edit, [this, edit] { fieldTextDidChange(edit); });
    m_alert->setAccessoryView(box);
}

// Defined here because the header only declares platform::Alert, and unique_ptr needs the complete
// type to delete it.
SpreadPDFDialog::~SpreadPDFDialog() = default;

void SpreadPDFDialog::fieldTextDidChange(QLineEdit* edit)
{
    m_alert->setButtonEnabled(m_spreadCode, edit && !edit->text().isEmpty());
}

std::optional<SpreadPDFChoice> SpreadPDFDialog::run()
{
    if (m_alert->runModal() != m_spreadCode)
        return std::nullopt;
    // The values are matched by position, and all four are ints, so a change in the order of
    // SpreadPDFChoice's fields would still compile and mix them up.
    return SpreadPDFChoice{wholeNumber(m_columns), wholeNumber(m_rows), wholeNumber(m_columnsGap),
                           wholeNumber(m_rowsGap)};
}

} // namespace canvas
