/*
 * Makes the separator line, bold heading and push button that sections are put together from, each
 * a child of the given parent and carrying an object name it can be looked up by.
 */
#pragma once

// The pieces the sections of a settings pane are made of.

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace app::preferences {

inline QFrame* makeSeparator(QWidget* parent, const QString& name)
{
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

inline QLabel* makeHeading(QWidget* parent, const QString& name, const QString& text)
{
    auto* heading = new QLabel(text, parent);
    heading->setObjectName(name);
    // font() hands out a copy, so the bold version has to be set back on the label.
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    return heading;
}

inline QPushButton* makeButton(QWidget* parent, const QString& name, const QString& title)
{
    auto* button = new QPushButton(title, parent);
    button->setObjectName(name);
    return button;
}

} // namespace app::preferences
