/*
 * Changes and measures PDF documents held in memory, by way of qpdf. Each public function opens
 * the bytes with read() in a document of its own, and those that change it give back new bytes
 * through written(), so nothing is shared between calls and the input is left as it was. The
 * exceptions qpdf throws for damaged input are caught in the public functions and do not reach the
 * caller. An empty result then stands for failure, with the reason in the error string where the
 * function takes one and the caller gave it.
 */
#include "hvcore/web/PDFDocumentData.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QPair>

#include <cmath>
#include <exception>
#include <string>

namespace hvcore {

namespace {

QByteArray written(QPDF& pdf)
{
    QPDFWriter writer(pdf);
    // The target has to be chosen before write(), and the buffer can be fetched only after it. The
    // bytes are then copied, so the result does not depend on the writer or its buffer.
    writer.setOutputMemory();
    writer.write();
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

void read(QPDF& pdf, const QByteArray& data)
{
    pdf.setSuppressWarnings(true);
    // qpdf does not copy the bytes and reads objects from them as they are needed, so the data
    // must stay alive and unchanged as long as the document is used. The name serves only for
    // qpdf's messages.
    pdf.processMemoryFile("document.pdf", data.constData(), size_t(data.size()));
}

// A box the page inherits from its parents becomes its own.
void scaleBox(QPDFPageObjectHelper& page, const char* name, double factor)
{
    QPDFObjectHandle box = page.getAttribute(name, true);
    // A box the page does not have is left out; its default in PDF follows from the other boxes,
    // which are scaled.
    if (!box.isRectangle())
        return;
    const QPDFObjectHandle::Rectangle r = box.getArrayAsRectangle();
    // Both corners are scaled, not just the size, because the content is scaled about the origin:
    // with factor 2, [10 10 110 60] becomes [20 20 220 120].
    const QPDFObjectHandle::Rectangle scaled(r.llx * factor, r.lly * factor, r.urx * factor, r.ury * factor);
    page.getObjectHandle().replaceKey(name, QPDFObjectHandle::newArray(scaled));
}

} // namespace

QByteArray firstPageOfPDFDataWithTitle(const QByteArray& pdf, const QString& title, QString* error)
{
    try {
        QPDF document;
        read(document, pdf);
        QPDFPageDocumentHelper pages(document);
        const std::vector<QPDFPageObjectHelper> all = pages.getAllPages();
        if (all.empty()) {
            if (error)
                *error = QStringLiteral("The document has no page");
            return {};
        }
        // The list is a copy taken before any removal, so the indexes stay right as pages go. Page
        // 0 is kept.
        for (std::size_t index = 1; index < all.size(); ++index)
            pages.removePage(all[index]);
        QPDFObjectHandle trailer = document.getTrailer();
        QPDFObjectHandle info = trailer.getKey("/Info");
        // A document without an information dictionary gets one, as an indirect object, which the
        // trailer entry has to be. One that exists keeps its other entries.
        if (!info.isDictionary()) {
            info = document.makeIndirectObject(QPDFObjectHandle::newDictionary());
            trailer.replaceKey("/Info", info);
        }
        // qpdf expects UTF-8 here, which is what toStdString() gives.
        info.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(title.toStdString()));
        return written(document);
    } catch (const std::exception& exception) {
        if (error)
            *error = QString::fromLocal8Bit(exception.what());
        return {};
    }
}

QByteArray scalePDFData(const QByteArray& pdf, double factor)
{
    // Zero would flatten the pages to nothing and a negative factor would mirror them, so both are
    // refused, as are NaN and infinity.
    if (!std::isfinite(factor) || factor <= 0)
        return {};
    try {
        QPDF document;
        read(document, pdf);
        // Not std::to_string: the content stream wants a point, whatever the locale.
        const std::string scale = QByteArray::number(factor, 'f', 6).toStdString();
        for (QPDFObjectHandle page : document.getAllPages()) {
            QPDFPageObjectHelper helper(page);
            for (const char* box : {"/MediaBox", "/CropBox", "/BleedBox", "/TrimBox", "/ArtBox"})
                scaleBox(helper, box, factor);
            // Put before the page's content: q saves the graphics state and cm scales all that is
            // drawn after it, in step with the boxes. The Q put after the content restores the
            // state.
            helper.addPageContents(QPDFObjectHandle::newStream(&document, "q " + scale + " 0 0 " + scale + " 0 0 cm\n"),
                                   true);
            // The leading line break keeps the operator apart from the last word of the page's own
            // content.
            helper.addPageContents(QPDFObjectHandle::newStream(&document, "\nQ\n"), false);
        }
        return written(document);
    } catch (const std::exception&) {
        return {};
    }
}


namespace {

QPDFObjectHandle rectangleArray(const QRectF& rect)
{
    // The rectangle is in PDF coordinates, where y grows upwards, so top() is the lower edge: x
    // 10, y 20, width 100 and height 50 give [10 20 110 70].
    return QPDFObjectHandle::newArray(
        QPDFObjectHandle::Rectangle(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()));
}

QPDFObjectHandle text(const QString& value)
{
    return QPDFObjectHandle::newUnicodeString(value.toStdString());
}

// The index must be that of an existing page; the callers see to that. The position is written
// with at most two decimals.
QPDFObjectHandle destination(std::vector<QPDFPageObjectHelper>& pages, int index, double x, double y)
{
    QPDFObjectHandle array = QPDFObjectHandle::newArray();
    array.appendItem(pages[std::size_t(index)].getObjectHandle());
    array.appendItem(QPDFObjectHandle::newName("/XYZ"));
    array.appendItem(QPDFObjectHandle::newReal(x, 2));
    array.appendItem(QPDFObjectHandle::newReal(y, 2));
    // A null zoom leaves the reader's current zoom as it is.
    array.appendItem(QPDFObjectHandle::newNull());
    return array;
}

// Both the page that carries the link and the page it leads to must exist, which
// pdfDataWithAdditions() checks before the call.
void addLink(QPDF& document, std::vector<QPDFPageObjectHelper>& pages, int pageIndex,
             const PDFLinkAnnotation& link)
{
    QPDFObjectHandle annotation = QPDFObjectHandle::newDictionary();
    annotation.replaceKey("/Type", QPDFObjectHandle::newName("/Annot"));
    annotation.replaceKey("/Subtype", QPDFObjectHandle::newName("/Link"));
    annotation.replaceKey("/Rect", rectangleArray(link.rect));
    QPDFObjectHandle border = QPDFObjectHandle::newArray();
    // Three zeros, the last being the line width, so viewers draw no frame around the link.
    for (int i = 0; i < 3; ++i)
        border.appendItem(QPDFObjectHandle::newInteger(0));
    annotation.replaceKey("/Border", border);
    // A target page of 0 or more makes a link inside the document, to the upper left corner of
    // that page: for a media box of [0 0 612 792] that is 0, 792. A negative one makes a link to
    // the address.
    if (link.pageIndex >= 0) {
        const QPDFObjectHandle::Rectangle box = pages[std::size_t(link.pageIndex)].getMediaBox().getArrayAsRectangle();
        annotation.replaceKey("/Dest", destination(pages, link.pageIndex, box.llx, box.ury));
    } else {
        QPDFObjectHandle action = QPDFObjectHandle::newDictionary();
        action.replaceKey("/S", QPDFObjectHandle::newName("/URI"));
        // An address is a plain byte string in PDF, not text, so it does not go through text(),
        // which may choose another encoding.
        action.replaceKey("/URI", QPDFObjectHandle::newString(link.uri.toStdString()));
        annotation.replaceKey("/A", action);
    }
    QPDFObjectHandle page = pages[std::size_t(pageIndex)].getObjectHandle();
    QPDFObjectHandle annotations = page.getKey("/Annots");
    // Links the page already has are kept and the new one is added after them. A new array is
    // shared with the page, not copied, so the append below reaches it.
    if (!annotations.isArray()) {
        annotations = QPDFObjectHandle::newArray();
        page.replaceKey("/Annots", annotations);
    }
    annotations.appendItem(document.makeIndirectObject(annotation));
}

// The items below `parent`, linked as the outline tree wants; answers how
// many items lie below it in all.
int addOutlineItems(QPDF& document, std::vector<QPDFPageObjectHelper>& pages, QPDFObjectHandle parent,
                    const std::vector<PDFOutlineEntry>& entries)
{
    QPDFObjectHandle previous;
    int total = 0;
    for (const PDFOutlineEntry& entry : entries) {
        // Items refer to their parent and neighbours and are referred to in turn, which works only
        // between indirect objects.
        QPDFObjectHandle item = document.makeIndirectObject(QPDFObjectHandle::newDictionary());
        item.replaceKey("/Title", text(entry.title));
        item.replaceKey("/Parent", parent);
        // An entry whose page does not exist keeps its title and its children but leads nowhere.
        if (entry.pageIndex >= 0 && std::size_t(entry.pageIndex) < pages.size())
            item.replaceKey("/Dest", destination(pages, entry.pageIndex, entry.destinationX, entry.destinationY));
        if (previous.isInitialized()) {
            previous.replaceKey("/Next", item);
            item.replaceKey("/Prev", previous);
        } else {
            parent.replaceKey("/First", item);
        }
        // Set anew for each item, so that it ends up at the last one.
        parent.replaceKey("/Last", item);
        const int below = addOutlineItems(document, pages, item, entry.children);
        // A positive count shows the item unfolded; an item with nothing below it must have none.
        // For A with children B and C, A gets 2 and the call that added A answers 3.
        if (below > 0)
            item.replaceKey("/Count", QPDFObjectHandle::newInteger(below));
        total += 1 + below;
        previous = item;
    }
    return total;
}

void setInformation(QPDF& document, const PDFDocumentInformation& information)
{
    QPDFObjectHandle trailer = document.getTrailer();
    QPDFObjectHandle info = trailer.getKey("/Info");
    if (!info.isDictionary()) {
        info = document.makeIndirectObject(QPDFObjectHandle::newDictionary());
        trailer.replaceKey("/Info", info);
    }
    // An absent title, author or subject removes the document's own entry.
    const auto set = [&info](const char* key, const std::optional<QString>& value) {
        if (value)
            info.replaceKey(key, text(*value));
        else
            info.removeKey(key);
    };
    set("/Title", information.title);
    set("/Author", information.author);
    set("/Subject", information.subject);
    // Unlike the three above, absent keywords leave the document's own in place. A list of "a" and
    // "b" is written as "a,b".
    if (information.keywords)
        set("/Keywords", information.keywords->join(QLatin1Char(',')));
}

} // namespace

QList<QRectF> mediaBoxesOfPDFData(const QByteArray& pdf, QString* error)
{
    QList<QRectF> boxes;
    try {
        QPDF document;
        read(document, pdf);
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(document).getAllPages()) {
            const QPDFObjectHandle::Rectangle r = page.getMediaBox().getArrayAsRectangle();
            // One rectangle for each page, in page order, turned from corners into position and
            // size: [10 20 110 70] gives x 10, y 20, width 100, height 50, with y still growing
            // upwards.
            boxes.append(QRectF(r.llx, r.lly, r.urx - r.llx, r.ury - r.lly));
        }
    } catch (const std::exception& exception) {
        if (error)
            *error = QString::fromLocal8Bit(exception.what());
        // Boxes read before the failure are dropped, so the caller does not take a partial list
        // for the whole document.
        return {};
    }
    return boxes;
}

QByteArray pdfDataWithAdditions(const QByteArray& pdf, const PDFAdditions& additions, QString* error)
{
    try {
        QPDF document;
        read(document, pdf);
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(document).getAllPages();
        const auto isPage = [&pages](int index) { return index >= 0 && std::size_t(index) < pages.size(); };
        for (const auto& [pageIndex, link] : additions.links) {
            // A link on a page that does not exist, or to one, is passed over and the rest go on.
            // A negative target is no page but the sign of a link to an address, so it passes.
            if (!isPage(pageIndex) || (link.pageIndex >= 0 && !isPage(link.pageIndex)))
                continue;
            addLink(document, pages, pageIndex, link);
        }
        if (additions.outline) {
            QPDFObjectHandle outlines = document.makeIndirectObject(QPDFObjectHandle::newDictionary());
            outlines.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
            // The count covers the items of all levels, as each of them is written unfolded.
            const int count = addOutlineItems(document, pages, outlines, *additions.outline);
            outlines.replaceKey("/Count", QPDFObjectHandle::newInteger(count));
            // Takes the place of an outline the document already had; when none is given, that one
            // stays.
            document.getRoot().replaceKey("/Outlines", outlines);
        }
        if (additions.information)
            setInformation(document, *additions.information);
        return written(document);
    } catch (const std::exception& exception) {
        if (error)
            *error = QString::fromLocal8Bit(exception.what());
        return {};
    }
}

} // namespace hvcore
