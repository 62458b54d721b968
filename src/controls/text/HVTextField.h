#pragma once

#include "controls/Control.h"
#include "tavlocore/text/TXAttributedString.h"

#include <QColor>
#include <QLineEdit>
#include <QVariant>

#include <memory>

namespace controls {

class Formatter;
class HVTextFieldDelegate;

inline constexpr char kControlTextDidChangeNotification[] = "NSControlTextDidChangeNotification";
// User-info key of kControlTextDidChangeNotification: the field editor (a QObject*).
inline constexpr char kFieldEditorUserInfoKey[] = "NSFieldEditor";

// The application's one-line text field. Links in its value show a
// pointing hand; with a number formatter the Up and Down keys step the
// number; a base text colour yields to the selection colour in selected
// table rows; focus leaves a caret at the end; text commands and edits are
// offered to the delegate. The field is its own field editor.
class HVTextField : public QLineEdit, public TargetAction {
    Q_OBJECT
public:
    explicit HVTextField(QWidget* parent = nullptr);
    ~HVTextField() override;

    QVariant objectValue() const { return m_objectValue; }
    // Shown through the formatter when there is one.
    void setObjectValue(const QVariant& value);
    QString stringValue() const { return text(); }
    void setStringValue(const QString& string);
    tavlocore::TXAttributedString attributedStringValue() const { return m_attributedValue; }
    void setAttributedStringValue(const tavlocore::TXAttributedString& value);

    std::shared_ptr<Formatter> formatter() const { return m_formatter; }
    void setFormatter(std::shared_ptr<Formatter> formatter);
    // The text becomes the object value when the formatter accepts it.
    bool validateEditing();

    // Computed afresh from the attributed value.
    bool containsLinks() const;
    // In the field's coordinates.
    bool isMouseOverLinkAtPoint(const QPointF& point) const;

    QColor baseTextColor() const { return m_baseTextColor; }
    // An invalid colour leaves the text colour alone.
    void setBaseTextColor(const QColor& color);
    // The nearest enclosing table cell view: an ancestor with a
    // "backgroundStyle" property (1 when its row is selected and emphasized).
    QWidget* enclosingCellView() const;
    void viewWillDraw();

    bool isSelectable() const { return m_selectable; }
    void setSelectable(bool selectable) { m_selectable = selectable; }

    HVTextFieldDelegate* delegate() const { return m_delegate; }
    void setDelegate(HVTextFieldDelegate* delegate) { m_delegate = delegate; }

    bool textViewDoCommandBySelector(QObject* textView, const QString& selector);
    bool forwardTextCommandToDelegateTextView(const QString& selector, QObject* textView);
    bool textViewShouldChangeTextInRangeReplacementString(QObject* textView, tavlocore::TXTextRange range,
                                                          const QString& replacementString);
    // Puts the caret at the end of the text.
    virtual void textDidEndEditing();

    // The text command a key stands for, or an empty string.
    static QString commandForKeyEvent(const QKeyEvent* event);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    class EditGuard;
    friend class EditGuard;

    bool handleCommandKey(QKeyEvent* event);
    void postTextDidChange();

    QVariant m_objectValue;
    tavlocore::TXAttributedString m_attributedValue;
    bool m_containsLinks = false;
    std::shared_ptr<Formatter> m_formatter;
    QColor m_baseTextColor;
    bool m_selectable = true;
    HVTextFieldDelegate* m_delegate = nullptr;
    QString m_acceptedText;
};

} // namespace controls
