#pragma once

#include <QHash>
#include <QRectF>
#include <QString>
#include <QUrl>

namespace tavlocore {

// The pages of one idea space within a print job: the index of its first
// page, counted from 0, and how many it has.
struct TXPageIndexRange {
    quint64 location = 0;
    quint64 length = 0;

    bool containsIndex(quint64 index) const { return location <= index && index < location + length; }
    bool operator==(const TXPageIndexRange&) const = default;
};

// By idea-space UUID.
using TXPageIndexRanges = QHash<QString, TXPageIndexRange>;

// A link area of a PDF page, in the page's own space (points, y up from the
// lower edge): to an outside address, or to another page of the document.
struct TXPDFLink {
    QRectF rect;
    QUrl url;
    // -1 for a link to the address.
    int pageIndex = -1;

    bool operator==(const TXPDFLink&) const = default;
};

// One page of a PDF being given links.
class TXPDFLinkPage {
public:
    virtual ~TXPDFLinkPage() = default;
    // The page's media box, in its own space.
    virtual QRectF mediaBox() const = 0;
    virtual void addLink(const TXPDFLink& link) = 0;
};

// The document the page belongs to.
class TXPDFLinkDocument {
public:
    virtual ~TXPDFLinkDocument() = default;
    virtual int pageCount() const = 0;
};

} // namespace tavlocore
