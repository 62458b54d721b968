#pragma once

#include "inspector/InspectorModuleController.h"

#include "controls/HVDatePicker.h"

#include <QPointer>
#include <QPushButton>

namespace inspector {

// The last module of an idea space's bar, shown for journal entries: go to
// today's entry, and move the entry to another day.
class JournalEntryInspectorController : public InspectorModuleController {
    Q_OBJECT
public:
    JournalEntryInspectorController();

    QString title() const override;
    void projectOpening() override {}
    void activate() override {}
    void refresh() override;

    Q_INVOKABLE void gotoToday(QObject* sender);
    Q_INVOKABLE void takeAddedDateFrom(QObject* sender);
    Q_INVOKABLE void showAddedDatePicker(QObject* sender);
    Q_INVOKABLE void changeAddedDate(QObject* sender);

    QPushButton* todayButton() const { return m_todayButton; }
    controls::HVDatePicker* addedDatePicker() const { return m_addedDatePicker; }
    QPushButton* addedDateButton() const { return m_addedDateButton; }
    QPushButton* addedDateChangeButton() const { return m_addedDateChangeButton; }

protected:
    QWidget* loadView() override;

private:
    QPointer<QPushButton> m_todayButton;
    QPointer<controls::HVDatePicker> m_addedDatePicker;
    QPointer<QPushButton> m_addedDateButton;
    QPointer<QPushButton> m_addedDateChangeButton;
};

} // namespace inspector
