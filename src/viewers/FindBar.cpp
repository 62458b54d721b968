/*
 * Offers a search field with buttons and reports what the user wants through two signals; it does
 * no searching itself. Typing, Return and the Previous and Next buttons all end in findRequested,
 * while Done and Escape end in closeRequested. The bar stays visible until whoever receives
 * closeRequested hides it.
 */
#include "viewers/FindBar.h"

#include "platform/Localization.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace viewers {

FindBar::FindBar(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    m_field = new QLineEdit;
    m_field->setClearButtonEnabled(true);
    m_field->setPlaceholderText(platform::localizedString("Find"));
    layout->addWidget(m_field, 1);
    auto button = [&](const char* title, auto handler) {
        auto* each = new QToolButton;
        each->setText(platform::localizedString(title));
        connect(each, &QToolButton::clicked, this, handler);
        layout->addWidget(each);
    };
    button("Previous", [this] { emit findRequested(searchString(), true); });
    button("Next", [this] { emit findRequested(searchString(), false); });
    button("Done", [this] { emit closeRequested(); });
    // returnPressed carries no key event, so Shift is read from the application's current keyboard
    // state.
    connect(m_field, &QLineEdit::returnPressed, this, [this] {
        emit findRequested(searchString(), QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier));
    });
    // textEdited fires only for the user's edits, so setSearchString starts no search. Emptying
    // the field does send a request, with an empty text.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) { emit findRequested(text, false); });
    setAutoFillBackground(true);
}

QString FindBar::searchString() const
{
    return m_field->text();
}

void FindBar::setSearchString(const QString& text)
{
    m_field->setText(text);
}

void FindBar::activate()
{
    show();
    m_field->setFocus(Qt::ShortcutFocusReason);
    // Selecting the old text lets the next keystroke replace it.
    m_field->selectAll();
}

void FindBar::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        emit closeRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace viewers
