#include "hvcore/web/PDFDocumentData.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cmath>
#include <exception>
#include <string>

namespace hvcore {

namespace {

QByteArray written(QPDF& pdf)
{
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.write();
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

void read(QPDF& pdf, const QByteArray& data)
{
    pdf.setSuppressWarnings(true);
    pdf.processMemoryFile("document.pdf", data.constData(), size_t(data.size()));
}

// A box the page inherits from its parents becomes its own.
void scaleBox(QPDFPageObjectHelper& page, const char* name, double factor)
{
    QPDFObjectHandle box = page.getAttribute(name, true);
    if (!box.isRectangle())
        return;
    const QPDFObjectHandle::Rectangle r = box.getArrayAsRectangle();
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
        for (std::size_t index = 1; index < all.size(); ++index)
            pages.removePage(all[index]);
        QPDFObjectHandle trailer = document.getTrailer();
        QPDFObjectHandle info = trailer.getKey("/Info");
        if (!info.isDictionary()) {
            info = document.makeIndirectObject(QPDFObjectHandle::newDictionary());
            trailer.replaceKey("/Info", info);
        }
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
            helper.addPageContents(QPDFObjectHandle::newStream(&document, "q " + scale + " 0 0 " + scale + " 0 0 cm\n"),
                                   true);
            helper.addPageContents(QPDFObjectHandle::newStream(&document, "\nQ\n"), false);
        }
        return written(document);
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace hvcore
