/*
 * Builds resource values and converts their picture between QImage and the PNG bytes they hold;
 * each call of image() decodes those bytes again.
 */
#include "tavlocore/meta/TXResource.h"

#include "tavlocore/meta/TXManagerCodec.h"

#include <QBuffer>

namespace tavlocore {

TXResource TXResource::resource()
{
    TXResource resource;
    resource.m_uuid = managercodec::newUUID();
    return resource;
}

TXResource TXResource::resourceWithNameEmailImage(const QString& name, const QString& email, const QImage& image)
{
    TXResource resource = TXResource::resource();
    resource.m_name = name;
    resource.m_email = email;
    resource.setImage(image);
    return resource;
}

QImage TXResource::image() const
{
    if (m_imageData.isEmpty())
        return {};
    return QImage::fromData(m_imageData, "PNG");
}

void TXResource::setImage(const QImage& image)
{
    // Cleared first, so a null image removes the picture and a new one starts from an empty
    // buffer.
    m_imageData.clear();
    if (image.isNull())
        return;
    QBuffer buffer(&m_imageData);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
}

QString TXResource::metaStringOf(const QString& name)
{
    // "Doe, Jane" becomes "DoeJane"; case is kept.
    QString result;
    for (const QChar c : name) {
        if (!c.isSpace() && c != QLatin1Char(','))
            result.append(c);
    }
    return result;
}

} // namespace tavlocore
