/*
 * Works out which key and which code belong to each button of an alert, and hands out the
 * presenter that shows alerts and panels: the installed one, or a built-in default.
 */
#include "platform/PanelPresenter.h"

#include "platform/DialogPanelPresenter.h"
#include "platform/Localization.h"

namespace platform {

namespace {

// Returns a reference to the one shared pointer, so setCurrent() can assign through it.
PanelPresenter*& installedPresenter()
{
    static PanelPresenter* presenter = nullptr;
    return presenter;
}

} // namespace

QStringList AlertRequest::buttonTitles() const
{
    QStringList titles;
    for (const AlertButton& button : buttons)
        titles << button.title;
    return titles;
}

QList<QKeySequence> AlertRequest::effectiveKeyEquivalents() const
{
    const QKeySequence returnKey(Qt::Key_Return);
    const QKeySequence escapeKey(Qt::Key_Escape);
    const QString cancelTitle = localizedString("Cancel");

    QList<QKeySequence> keys;
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        const AlertButton& button = buttons.at(i);
        if (button.keyEquivalent)
            keys << *button.keyEquivalent;
        else if (i == 0)
            keys << returnKey;
        else if (button.title == cancelTitle || button.title == QLatin1String("Cancel"))
            keys << escapeKey;
        else
            keys << QKeySequence();
    }
    // A key given explicitly belongs to that button alone.
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        // Example: if the second button is given Return explicitly, the first loses its default
        // Return and is left without a key. Explicit keys never displace each other.
        if (!buttons.at(i).keyEquivalent || keys.at(i).isEmpty())
            continue;
        for (qsizetype j = 0; j < buttons.size(); ++j) {
            if (j != i && !buttons.at(j).keyEquivalent && keys.at(j) == keys.at(i))
                keys[j] = QKeySequence();
        }
    }
    return keys;
}

// With Save, Cancel and Delete on default keys, Escape is at index 1, giving 1001. Without an
// Escape button the last one counts; an empty list is treated as one button, giving 1000.
int AlertRequest::cancelCode() const
{
    const QList<QKeySequence> keys = effectiveKeyEquivalents();
    const int escape = int(keys.indexOf(QKeySequence(Qt::Key_Escape)));
    if (escape >= 0)
        return AlertFirstButtonReturn + escape;
    return AlertFirstButtonReturn + int(qMax<qsizetype>(buttons.size(), 1)) - 1;
}

PanelPresenter& PanelPresenter::current()
{
    static DialogPanelPresenter fallback;
    PanelPresenter* presenter = installedPresenter();
    return presenter ? *presenter : fallback;
}

void PanelPresenter::setCurrent(PanelPresenter* presenter)
{
    installedPresenter() = presenter;
}

} // namespace platform
