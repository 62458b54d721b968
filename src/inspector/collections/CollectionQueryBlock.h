#pragma once

#include "controls/text/HVTextField.h"
#include "controls/text/HVTextFieldDelegate.h"
#include "inspector/collections/FigureCollectionInspectorController.h"

#include <QObject>
#include <QPointer>
#include <QRegularExpression>
#include <QString>

#include <memory>
#include <optional>

class QMenu;
class QPushButton;
class QWidget;

namespace project {
class TavloQueryAutocompleteController;
}

namespace tavlocore {
class TXCollectionFigure;
}

namespace inspector {

class InspectorPopoverController;

// The query field of the stack, kanban, mind map and list popovers, with its
// refresh and typing-menu buttons: a collection that is empty but for its
// title, or already has a query, can be filled by one. The popover owns the
// block; the block is the field's delegate and the target of its controls.
class CollectionQueryBlock : public QObject, public controls::HVTextFieldDelegate {
    Q_OBJECT
public:
    // Where the query lives and how it is written (stack, list and mind
    // map: on the collection figure; kanban: on the board's layout).
    enum class Member { Stack, Kanban, Mindmap, List };

    CollectionQueryBlock(Member member, InspectorPopoverController* popover);
    ~CollectionQueryBlock() override;

    Member member() const { return m_member; }

    // Makes the three controls as children of `parent` and sets them up;
    // the popover places them. Called once, from the popover's loadView.
    void createControls(QWidget* parent);
    // The placeholder while queries are allowed (none unless set).
    void setQueryFieldDefaultPlaceholder(const QString& placeholder);
    QString queryFieldDefaultPlaceholder() const { return m_queryFieldDefaultPlaceholder; }
    controls::HVTextField* queryField() const { return m_queryField; }
    QPushButton* queryRefreshButton() const { return m_queryRefreshButton; }
    QPushButton* typingMenuButton() const { return m_typingMenuButton; }
    QMenu* typingMenu() const { return m_typingMenu; }
    project::TavloQueryAutocompleteController* queryAutocompleteController() const
    {
        return m_queryAutocompleteController.get();
    }

    // The module's collections, never null.
    SharedCollectionFigureList collections() const;
    bool isCollectionQueryEligible(const std::shared_ptr<tavlocore::TXCollectionFigure>& collection) const;
    // A missing query is empty.
    QString queryStringOfCollection(const std::shared_ptr<tavlocore::TXCollectionFigure>& collection) const;

    // The refresh steps, in the order the popovers run them.
    // Every collection eligible (also with none).
    bool queriesAllowed() const;
    // Drops the typing menu when the module's collections list is a new one.
    void checkTypingMenu();
    // The first collection's query, empty when another one differs.
    QString gatheredQuery() const;
    // Enabled states and the placeholder.
    void refreshEnabledState(bool queriesAllowed);
    void showQuery(const QString& query);
    // All of the above in order, for a popover with nothing in between.
    void refresh();

    void invalidateTypingMenu();

    Q_INVOKABLE void takeQueryFrom(QObject* sender);
    Q_INVOKABLE void refreshQuery(QObject* sender);
    Q_INVOKABLE void showTypingPopupMenu(QObject* sender);
    Q_INVOKABLE void takeTypingFrom(QObject* sender);
    Q_INVOKABLE void takeSavedSearchFrom(QObject* sender);

    // The field's delegate calls, forwarded to the autocompletion.
    QObject* fieldEditorForObject(QObject* object) const;
    void controlTextDidChange(QObject* notificationObject);
    QStringList controlTextViewCompletionsForPartialWordRangeIndexOfSelectedItem(QObject* control, QObject* textView,
                                                                                const QStringList& words,
                                                                                tavlocore::TXTextRange range,
                                                                                int* indexOfSelectedItem) const;
    bool respondsToTextFieldShouldChangeTextInRangeReplacementString() const override { return true; }
    bool textFieldShouldChangeTextInRangeReplacementString(controls::HVTextField* textField,
                                                           tavlocore::TXTextRange range,
                                                           const QString& replacementString) override;

    // What an inserted query term does to the field's text: `text` replaces
    // `length` characters at `start`.
    struct TypingEdit {
        int start = 0;
        int length = 0;
        QString text;
    };
    TypingEdit typingEdit(const QString& current, int selectionStart, int selectionLength, const QString& insertion);
    const QRegularExpression& commandRegex();
    // The user default that lets a saved search's title retitle the collection.
    QString titleDefaultKey() const;

private:
    QMenu* buildTypingMenu();

    Member m_member;
    QPointer<InspectorPopoverController> m_popover;
    QPointer<controls::HVTextField> m_queryField;
    QPointer<QPushButton> m_queryRefreshButton;
    QPointer<QPushButton> m_typingMenuButton;
    QPointer<QMenu> m_typingMenu;
    std::optional<QRegularExpression> m_commandRegex;
    std::unique_ptr<project::TavloQueryAutocompleteController> m_queryAutocompleteController;
    SharedCollectionFigureList m_lastSelectedFigures;
    QString m_queryFieldDefaultPlaceholder;
};

} // namespace inspector
