#pragma once

#include <QLineEdit>
#include <QList>
#include <QSet>
#include <QVariantList>

namespace controls {

class HVTokenFieldCompletionList;
class HVTokenFieldDelegate;

// A line of chips, each holding an object, followed by the text being typed.
// Comma, Tab and Return end a token; Backspace at the start of the text
// selects the last chip, a second one removes it. On entry and when editing
// ends the caret goes to the end of the text.
class HVTokenField : public QLineEdit {
    Q_OBJECT
public:
    explicit HVTokenField(QWidget* parent = nullptr);
    ~HVTokenField() override;

    void setDelegate(HVTokenFieldDelegate* delegate) { m_delegate = delegate; }
    HVTokenFieldDelegate* delegate() const { return m_delegate; }

    // The chips' objects; the text still being typed is not among them.
    QVariantList objectValue() const { return m_objects; }
    // Replaces chips and text alike; not a user edit.
    void setObjectValue(const QVariantList& objects);

    QString displayStringForObject(const QVariant& object);
    QString editingStringForObject(const QVariant& object);

    // Turns the typed text into chips now.
    void tokenizeText();

    QList<int> selectedTokenIndexes() const;
    void selectAllTokens();
    // In the field's coordinates; empty for an index out of range.
    QRect tokenRect(int index) const;
    HVTokenFieldCompletionList* completionList() const { return m_completionList; }
    bool isCompletionListShown() const;

    virtual void textDidEndEditing();

signals:
    // A chip came or went through the user.
    void tokensChanged();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct ChipMetrics {
        int padding;
        int spacing;
        int height;
    };
    ChipMetrics chipMetrics() const;
    int chipWidth(int index) const;
    int chipsWidth() const;
    int chipsLeft() const;
    int visibleChipsWidth() const;
    int tokenIndexAt(const QPoint& point) const;
    QVariantList objectsForTypedText(const QString& typed);
    void addObjects(QVariantList objects);
    void removeSelectedTokens();
    void textWasEdited();
    void markEdited();
    void refreshCompletions();
    void chooseCompletion(const QString& completion);
    void hideCompletions();
    void relayoutChips();

    HVTokenFieldDelegate* m_delegate = nullptr;
    QVariantList m_objects;
    QStringList m_displayStrings;
    QSet<int> m_selectedTokens;
    HVTokenFieldCompletionList* m_completionList = nullptr;
    int m_insertionIndex = -1;
    // Counts setObjectValue calls, so a delegate that sets the contents while
    // asked about an addition is not undone by the addition.
    int m_generation = 0;
    bool m_editedSinceEnd = false;
    QString m_hiddenPlaceholder;
    bool m_endedInFocusOut = false;
};

} // namespace controls
