#pragma once

#include "controls/Control.h"

#include <QDateTimeEdit>
#include <QMenu>
#include <QPointer>

class QCalendarWidget;

namespace controls {

// A text-style date field that can pop up a graphical calendar in a menu
// under itself (showDatePicker, or an Alt-click on the enabled field).
// Changes the user makes send the field's action.
class HVDatePicker : public QDateTimeEdit, public TargetAction {
    Q_OBJECT
public:
    explicit HVDatePicker(QWidget* parent = nullptr);

    bool onClickShowDatePicker() const { return m_onClickShowDatePicker; }
    void setOnClickShowDatePicker(bool show) { m_onClickShowDatePicker = show; }

    // Built on first use and kept.
    QMenu* popUpMenu() const { return m_popUpMenu; }
    void setPopUpMenu(QMenu* menu);

    QDateTime dateValue() const { return dateTime(); }
    // Sets the date without sending the action.
    void setDateValue(const QDateTime& date);

    Q_INVOKABLE void showDatePicker(QObject* sender);
    // The pop-up's action: takes its date, sends the field's action, closes it.
    Q_INVOKABLE void chooseDate(QObject* sender);

    // The calendar in the pop-up, once it is built.
    QCalendarWidget* popUpDatePicker() const;

    void stepBy(int steps) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildPopUpMenu();
    void updateTextColor();

    bool m_onClickShowDatePicker = true;
    QPointer<QMenu> m_popUpMenu;
    int m_userEditDepth = 0;
};

} // namespace controls
