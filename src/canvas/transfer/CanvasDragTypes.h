#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "tavlocore/organizer/TXOrganizerPasteboardTypes.h"

class QMimeData;

// What a drag onto the canvas may carry besides the figure archive and its
// companions (FigureArchiveTypes.h), and the drag's "type": the first of the
// accepted formats it offers.
namespace canvas {

// Markers of drags the canvas refuses: organizer sections, and idea-space
// templates from the galleries.
using tavlocore::kFromSectionsPasteboardType;
inline const QString kFromIdeaSpaceTemplatesIndicatorPasteboardType =
    QStringLiteral("com.quenfar.tavlo.FromIdeaSpaceTemplatesIndicator");
// A drag from the local files library of the library shelf.
inline const QString kFromLocalLibraryIndicatorPasteboardType =
    QStringLiteral("com.quenfar.tavlo.FromLocalLibraryIndicator");
// A property list: the tag UUIDs the new figures' assets take.
inline const QString kTagUUIDsPasteboardType = QStringLiteral("com.quenfar.tavlo.TagUUIDs");

// Formats other programs drag under their desktop names.
inline const QString kColorDragFormat = QStringLiteral("application/x-color");
inline const QString kVCardDragFormat = QStringLiteral("text/vcard");
inline const QString kLegacyVCardDragFormat = QStringLiteral("text/x-vcard");
// Browsers: "URL\ntitle" in UTF-16, and the dragged element's HTML.
inline const QString kMozillaURLDragFormat = QStringLiteral("text/x-moz-url");
inline const QString kHTMLDragFormat = QStringLiteral("text/html");

// The formats a drop can take, in the order that decides a drag's type:
// what the asset builder reads, organizer items, the figure archive, jump
// targets, colours, contacts. File promises have no counterpart here.
QStringList acceptableDragTypes();
// The first of the formats the data offers; empty for none.
QString availableDragType(const QMimeData& data, const QStringList& formats);
QString availableDragType(const QMimeData& data);

// Writers of this program put a type on a drag under its own name or under
// its MIME form ("application/x-" + name); either counts.
bool dragOffersType(const QMimeData& data, const QString& type);
QByteArray dragDataForType(const QMimeData& data, const QString& type);

// Whether the drag holds a vCard (a contact dragged from an address book).
bool dragOffersVCard(const QMimeData& data);
QByteArray dragVCardData(const QMimeData& data);

} // namespace canvas
