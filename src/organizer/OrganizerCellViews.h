#pragma once

#include "controls/lists/HVOutlineView.h"
#include "controls/lists/TableCellView.h"
#include "controls/text/HVTextField.h"

#include <QPointer>
#include <QString>

#include <array>

class QToolButton;

namespace organizer {

class OrganizerController;

// The title field of organizer rows. Editing begins when it takes the focus
// and ends with a value on Return or when the focus leaves (the action is
// then sent once), or without one when aborted (the old text comes back).
// A field with a delegate tells it when editing begins and when it aborts.
class OrganizerTitleTextField : public controls::HVTextField {
    Q_OBJECT
public:
    explicit OrganizerTitleTextField(QWidget* parent = nullptr);

    // Sent to the target with the field as sender; the field keeps it
    // apart from HVTextField's own action so that it goes out once.
    QString titleAction() const { return m_titleAction; }
    void setTitleActionTarget(const QString& action, QObject* target);
    OrganizerController* editingDelegate() const { return m_delegate; }
    void setEditingDelegate(OrganizerController* delegate) { m_delegate = delegate; }

    bool isEditingTitle() const { return m_editing; }
    // The text when editing began.
    QString textBeforeEditing() const { return m_textBeforeEditing; }
    void beginTitleEditing();
    void commitTitleEditing();
    void abortTitleEditing();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString m_titleAction;
    QPointer<QObject> m_target;
    QPointer<OrganizerController> m_delegate;
    QString m_textBeforeEditing;
    bool m_editing = false;
};

// The cell view of organizer rows: a text field, an image view, a second
// text field (the title of item rows) and seven flag buttons, each present
// as its identifier asks.
class OrganizerTableCellView : public controls::TableCellView {
    Q_OBJECT
public:
    static constexpr int kButtonCount = 7;

    explicit OrganizerTableCellView(QWidget* parent = nullptr);

    static OrganizerTableCellView* makeSectionsHeaderCell();
    static OrganizerTableCellView* makeSectionsCell();
    static OrganizerTableCellView* makeOrganizerHeaderCell();
    static OrganizerTableCellView* makeOrganizerHeaderDividerCell();
    static OrganizerTableCellView* makeOrganizerCell();
    static OrganizerTableCellView* makeOrganizerFlagsCell();
    static OrganizerTableCellView* makeOrganizerCountCell();

    QLineEdit* secondaryTextField() const { return m_secondaryTextField; }
    // Buttons 1 to 7; null for others and in cells without buttons.
    QToolButton* button(int number) const;
    // The square of an item row's image; the title follows it.
    int imageSide() const { return m_imageSide; }
    void setImageSide(int side);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOutItemRow();

    QPointer<QLineEdit> m_secondaryTextField;
    std::array<QPointer<QToolButton>, kButtonCount> m_buttons;
    int m_imageSide = 0;
};

// The outlines of the organizer: Escape while a title is edited goes to
// the organizer's cancel.
class OrganizerOutlineView : public controls::HVOutlineView {
    Q_OBJECT
public:
    explicit OrganizerOutlineView(OrganizerController* organizer, QWidget* parent = nullptr);
    Q_INVOKABLE void cancelOperation(QObject* sender) override;

private:
    QPointer<OrganizerController> m_organizer;
};

} // namespace organizer
