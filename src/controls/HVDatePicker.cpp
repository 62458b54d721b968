/*
 * Extends a date field with a calendar held in a pop-up menu, and tells the user's edits from
 * changes made by code. The input handlers raise m_userEditDepth while the base class works, and
 * the dateTimeChanged handler sends the action only while that depth is above zero. The calendar
 * takes another path: chooseDate sets the date outside such a guard and then sends the action
 * itself. The menu is built when first shown, unless one was supplied, and is reused after that.
 */
#include "controls/HVDatePicker.h"

#include "platform/Localization.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QWidgetAction>

namespace controls {

namespace {

// Counts the user's own edits, so that only they send the action.
class UserEdit {
public:
    // A count and not a flag, because guards nest: an arrow key enters keyPressEvent, whose base
    // version calls the virtual stepBy, so the depth goes 1, 2, 1, 0. A flag would be cleared by
    // the inner guard too early.
    explicit UserEdit(int& depth) : m_depth(depth) { ++m_depth; }
    ~UserEdit() { --m_depth; }
    UserEdit(const UserEdit&) = delete;
    UserEdit& operator=(const UserEdit&) = delete;

private:
    int& m_depth;
};

} // namespace

HVDatePicker::HVDatePicker(QWidget* parent)
    : QDateTimeEdit(parent)
{
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // The signal also fires for setDateValue and other calls from code; the depth test keeps those
    // quiet.
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (m_userEditDepth > 0)
            sendActionFrom(this);
    });
    updateTextColor();
}

// Only a QPointer is kept, so the caller still owns the menu. After a null menu, or once the menu
// is destroyed, showDatePicker builds its own.
void HVDatePicker::setPopUpMenu(QMenu* menu)
{
    m_popUpMenu = menu;
}

void HVDatePicker::setDateValue(const QDateTime& date)
{
    setDateTime(date);
}

// Finds the calendar by the menu's shape: the first action must be a QWidgetAction whose default
// widget has a QCalendarWidget somewhere beneath it. A supplied menu of another shape gives null,
// and callers have to allow for that.
QCalendarWidget* HVDatePicker::popUpDatePicker() const
{
    if (!m_popUpMenu || m_popUpMenu->actions().isEmpty())
        return nullptr;
    auto* item = qobject_cast<QWidgetAction*>(m_popUpMenu->actions().first());
    if (!item || !item->defaultWidget())
        return nullptr;
    return item->defaultWidget()->findChild<QCalendarWidget*>();
}

void HVDatePicker::buildPopUpMenu()
{
    auto* menu = new QMenu(this);
    QFont font = menu->font();
    font.setPointSizeF(10.0);
    menu->setFont(font);

    auto* container = new QWidget;
    auto* picker = new QCalendarWidget(container);
    picker->setGeometry(10, 10, 139, 148);
    picker->setGridVisible(false);
    // A margin of 10 on each side of the calendar: 159 by 168.
    container->setFixedSize(picker->width() + 20, picker->height() + 20);
    connect(picker, &QCalendarWidget::clicked, this, [this, picker] { chooseDate(picker); });
    connect(picker, &QCalendarWidget::activated, this, [this, picker] { chooseDate(picker); });

    auto* item = new QWidgetAction(menu);
    item->setText(platform::localizedString("Date Picker"));
    // The action takes ownership of the container, which has no parent, so both go when the menu
    // does.
    item->setDefaultWidget(container);
    item->setEnabled(true);
    menu->addAction(item);
    m_popUpMenu = menu;
}

void HVDatePicker::showDatePicker(QObject*)
{
    // Just under the field.
    const QPoint anchor = mapToGlobal(QPoint(0, height() + 5));
    if (!m_popUpMenu)
        buildPopUpMenu();
    // The kept calendar still has its last selection, so it is brought in line with the field
    // before each showing.
    if (QCalendarWidget* picker = popUpDatePicker())
        picker->setSelectedDate(date());
    update();
    m_popUpMenu->popup(anchor);
}

void HVDatePicker::chooseDate(QObject* sender)
{
    auto* picker = qobject_cast<QCalendarWidget*>(sender);
    // Lets the method be called with null or another sender, as long as the pop-up holds a
    // calendar.
    if (!picker)
        picker = popUpDatePicker();
    if (picker) {
        QDateTime chosen = dateTime();
        // Only the day is replaced; a field at 14:30 stays at 14:30.
        chosen.setDate(picker->selectedDate());
        setDateValue(chosen);
    }
    sendActionFrom(this);
    if (m_popUpMenu)
        m_popUpMenu->hide();
}

void HVDatePicker::mousePressEvent(QMouseEvent* event)
{
    if (m_onClickShowDatePicker && isEnabled() && event->button() == Qt::LeftButton
        && (event->modifiers() & Qt::AltModifier)) {
        event->accept();
        showDatePicker(nullptr);
        return;
    }
    UserEdit edit(m_userEditDepth);
    QDateTimeEdit::mousePressEvent(event);
}

void HVDatePicker::keyPressEvent(QKeyEvent* event)
{
    UserEdit edit(m_userEditDepth);
    QDateTimeEdit::keyPressEvent(event);
}

void HVDatePicker::wheelEvent(QWheelEvent* event)
{
    UserEdit edit(m_userEditDepth);
    QDateTimeEdit::wheelEvent(event);
}

void HVDatePicker::stepBy(int steps)
{
    UserEdit edit(m_userEditDepth);
    QDateTimeEdit::stepBy(steps);
}

void HVDatePicker::changeEvent(QEvent* event)
{
    // Only an enabled change recolours the text. updateTextColor sets the palette, which raises a
    // different change event, so this does not recurse.
    QDateTimeEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        updateTextColor();
}

void HVDatePicker::updateTextColor()
{
    QPalette colours = palette();
    // Read from the application's palette, not the widget's own, which may already hold the light
    // grey written below; otherwise a field enabled again would stay grey.
    const QColor text = isEnabled() ? QApplication::palette(this).color(QPalette::Active, QPalette::Text)
                                    : QColor(Qt::lightGray);
    colours.setColor(QPalette::Active, QPalette::Text, text);
    colours.setColor(QPalette::Inactive, QPalette::Text, text);
    colours.setColor(QPalette::Disabled, QPalette::Text, text);
    setPalette(colours);
}

} // namespace controls
