/*
 * Builds the fixed-width window with a bold title, a message, a progress bar and a Cancel button.
 * It holds no behavior of its own: its owner fills the controls and connects the button.
 */
#include "controls/ProgressWindow.h"

#include "controls/ProgressIndicator.h"
#include "platform/Localization.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace controls {

// Customizing the hints and asking only for a title requests a window without a close button, so
// ending the activity is left to its owner.
ProgressWindow::ProgressWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(platform::localizedString("Progress"));
    // With the width fixed, only the height follows the content when the size is adjusted.
    setFixedWidth(440);

    m_titleText = new QLabel(this);
    QFont titleFont = m_titleText->font();
    titleFont.setBold(true);
    m_titleText->setFont(titleFont);
    m_messageText = new QLabel(this);
    // Texts may contain characters that look like markup, such as angle brackets in a file name;
    // plain format shows them literally.
    m_messageText->setTextFormat(Qt::PlainText);
    m_titleText->setTextFormat(Qt::PlainText);
    m_progressIndicator = new ProgressIndicator(this);
    m_cancelButton = new QPushButton(platform::localizedString("Cancel"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addWidget(m_titleText);
    layout->addWidget(m_messageText);
    layout->addWidget(m_progressIndicator);
    layout->addLayout(buttons);
}

} // namespace controls
