#pragma once

#include "tavlocore/parsing/TXOutlineItem.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace tavlocore {

// OPML 2.0: the head's title is the outline's title, the body's outline
// elements its items ("text", "_note", and "_status" "checked" or
// "unchecked" for check boxes). Without a title, a single top-level
// outline is the title. Inline meta is taken from the texts as `options`
// say.
bool readOPMLText(const QString& text, quint32 options, TXOutline& outline, QString* error);
// Whether an item's "text" is read as the HTML some outliners write there.
bool opmlItemTextIsMarkup(const QString& text);
bool readOPMLData(const QByteArray& data, quint32 options, TXOutline& outline, QString* error);

} // namespace tavlocore
