/*
 * Reads pictures from files or memory into QImage, and answers questions about size, readability
 * and resolution from the header alone. For files, the lower-case extension picks the decoder:
 * libheif, OpenJPEG or, for the rest, QImageReader. Each path checks the size the header states,
 * where there is one, against the pixel limit before it decodes. The HEIC and JPEG 2000 paths
 * decode at full size and are shrunk afterwards, while Qt's reader is told the smaller size
 * beforehand. Objects of the C libraries sit in unique_ptr with their own release functions, so an
 * early return frees them.
 */
#include "tavlocore/render/TXImageFiles.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <libheif/heif.h>
#include <openjpeg.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

namespace tavlocore {

namespace {

constexpr double kMetersPerInch = 0.0254;

// The limit is on the area, not on either side. A null image measures 0 by 0 and so fails too,
// which readWithQt relies on for its result.
bool withinBounds(qint64 width, qint64 height, qint64 maximumPixels = kTXMaximumImagePixels)
{
    return width > 0 && height > 0 && width * height <= maximumPixels;
}

// Qt's readers count their limit in megabytes of 32-bit pixels.
int allocationLimitMB(qint64 maximumPixels)
{
    // Rounded up, so the limit is not less than the pixels need: 16384 x 16384 pixels at 4 bytes
    // make exactly 1024 MB.
    const qint64 megabytes = (maximumPixels * 4 + 1024 * 1024 - 1) / (1024 * 1024);
    // At least 1, because Qt takes 0 as no limit at all.
    return int(std::clamp<qint64>(megabytes, 1, 1 << 20));
}

bool isHEICExtension(const QString& extension)
{
    return extension == QLatin1String("heic") || extension == QLatin1String("heif");
}

bool isJPEG2000Extension(const QString& extension)
{
    return extension == QLatin1String("jp2") || extension == QLatin1String("j2k");
}

using HEIFContext = std::unique_ptr<heif_context, void (*)(heif_context*)>;
using HEIFHandle = std::unique_ptr<heif_image_handle, void (*)(const heif_image_handle*)>;

// The primary picture of a HEIC file, its header read; null on failure.
HEIFHandle primaryHEIFImage(const QString& path, HEIFContext& context)
{
    // An empty handle still carries its release function, as the unique_ptr type has no default
    // for a function pointer deleter. The context stays with the caller, who declares it before
    // the handle, so the handle is released first.
    HEIFHandle none(nullptr, heif_image_handle_release);
    if (!context)
        return none;
    // The C interface takes the name in the file system's 8-bit encoding; the array has to live
    // until the call below is done.
    const QByteArray name = QFile::encodeName(path);
    if (heif_context_read_from_file(context.get(), name.constData(), nullptr).code != heif_error_Ok)
        return none;
    heif_image_handle* rawHandle = nullptr;
    if (heif_context_get_primary_image_handle(context.get(), &rawHandle).code != heif_error_Ok)
        return none;
    return HEIFHandle(rawHandle, heif_image_handle_release);
}

QSize sizeOfHEIC(const QString& path)
{
    HEIFContext context(heif_context_alloc(), heif_context_free);
    const HEIFHandle handle = primaryHEIFImage(path, context);
    if (!handle)
        return {};
    const QSize size(heif_image_handle_get_width(handle.get()), heif_image_handle_get_height(handle.get()));
    return size.isEmpty() ? QSize() : size;
}

// The pixels are copied out of libheif's buffer, which goes away with the heif_image when this
// returns.
QImage readHEIC(const QString& path, qint64 maximumPixels)
{
    HEIFContext context(heif_context_alloc(), heif_context_free);
    const HEIFHandle handle = primaryHEIFImage(path, context);
    if (!handle
        || !withinBounds(heif_image_handle_get_width(handle.get()), heif_image_handle_get_height(handle.get()),
                         maximumPixels))
        return {};
    heif_image* rawImage = nullptr;
    if (heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, nullptr).code
        != heif_error_Ok)
        return {};
    // Owned from here on, so the returns below release the decoded picture.
    std::unique_ptr<heif_image, void (*)(const heif_image*)> image(rawImage, heif_image_release);
    const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
    int stride = 0;
    const uint8_t* data = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    // The decoded picture is measured again, since these numbers, not the header's, size the copy
    // below. A stride shorter than a row would make memcpy read past the row.
    if (!data || !withinBounds(width, height, maximumPixels) || stride < width * 4)
        return {};
    QImage result(width, height, QImage::Format_RGBA8888);
    if (result.isNull())
        return {};
    // Copied row by row because either side may pad its rows: at width 100 a row is 400 bytes,
    // though the stride may be 416. The offset is computed in qsizetype, as a large picture could
    // overflow int.
    for (int y = 0; y < height; ++y)
        std::memcpy(result.scanLine(y), data + qsizetype(y) * stride, size_t(width) * 4);
    return result;
}

// Component values of any precision scaled to eight bits.
int eightBits(int value, const opj_image_comp_t& component)
{
    // Signed samples are moved up to start at zero: with 8 bits, -128 becomes 0 and 127 becomes
    // 255.
    const int shifted = component.sgnd ? value + (1 << (component.prec - 1)) : value;
    // The low bits are dropped: a 12-bit 4095 is shifted by 4 to 255, and 2048 to 128.
    if (component.prec > 8)
        return qBound(0, shifted >> (component.prec - 8), 255);
    if (component.prec < 8)
        return qBound(0, shifted << (8 - component.prec), 255);
    return qBound(0, shifted, 255);
}

using OPJCodec = std::unique_ptr<opj_codec_t, void (*)(opj_codec_t*)>;
using OPJStream = std::unique_ptr<opj_stream_t, void (*)(opj_stream_t*)>;
using OPJImage = std::unique_ptr<opj_image_t, void (*)(opj_image_t*)>;

// A JPEG 2000 file with its header read: the codec, the stream and the
// image description, or a null image on failure.
struct JPEG2000File {
    // The codec and stream are kept beside the image because readJPEG2000 goes on decoding with
    // the same pair that read the header.
    OPJCodec codec{nullptr, opj_destroy_codec};
    OPJStream stream{nullptr, opj_stream_destroy};
    OPJImage image{nullptr, opj_image_destroy};
};

// Failure at any step returns what was opened so far with a null image, so callers test the image
// and not the codec or stream.
JPEG2000File openJPEG2000(const QString& path)
{
    JPEG2000File opened;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return opened;
    // A codestream starts with FF 4F; anything else is taken as a JP2 box file.
    const QByteArray magic = file.read(2);
    // This handle served just to look at the first bytes; OpenJPEG opens the file again by name.
    file.close();
    const OPJ_CODEC_FORMAT format =
        magic.size() == 2 && uchar(magic[0]) == 0xFF && uchar(magic[1]) == 0x4F ? OPJ_CODEC_J2K : OPJ_CODEC_JP2;
    opened.codec.reset(opj_create_decompress(format));
    const QByteArray name = QFile::encodeName(path);
    opened.stream.reset(opj_stream_create_default_file_stream(name.constData(), OPJ_TRUE));
    if (!opened.codec || !opened.stream)
        return opened;
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    if (!opj_setup_decoder(opened.codec.get(), &parameters))
        return opened;
    opj_image_t* rawImage = nullptr;
    if (opj_read_header(opened.stream.get(), opened.codec.get(), &rawImage) && rawImage)
        opened.image.reset(rawImage);
    return opened;
}

QSize sizeOfJPEG2000Image(const opj_image_t& image)
{
    // The picture covers x0 to x1 on the format's reference grid, so its width is the difference:
    // 100 to 740 is 640 pixels. The fields are unsigned 32-bit and are widened first, or a
    // reversed pair would wrap to a huge width instead of going negative.
    const qint64 width = qint64(image.x1) - image.x0;
    const qint64 height = qint64(image.y1) - image.y0;
    return width > 0 && height > 0 && width <= INT_MAX && height <= INT_MAX ? QSize(int(width), int(height)) : QSize();
}

QImage readJPEG2000(const QString& path, qint64 maximumPixels)
{
    const JPEG2000File file = openJPEG2000(path);
    if (!file.image)
        return {};
    opj_image_t* const image = file.image.get();
    const qint64 width = qint64(image->x1) - image->x0;
    const qint64 height = qint64(image->y1) - image->y0;
    // One to four components are taken: gray, gray with alpha, RGB, and RGB with alpha.
    if (!withinBounds(width, height, maximumPixels) || image->numcomps == 0 || image->numcomps > 4)
        return {};
    // The order matters: the pixels are decoded first, then the codestream is finished. Failure of
    // either drops the picture, so a partly decoded one is not shown.
    if (!opj_decode(file.codec.get(), file.stream.get(), image)
        || !opj_end_decompress(file.codec.get(), file.stream.get()))
        return {};
    for (OPJ_UINT32 c = 0; c < image->numcomps; ++c) {
        // The pixel loop below uses one index for each component, which holds just when they share
        // the picture's width and height. The precision range of 1 to 16 also keeps the shifts in
        // eightBits valid.
        const opj_image_comp_t& component = image->comps[c];
        // Subsampled components (some YCbCr files) are not taken.
        if (!component.data || component.w != OPJ_UINT32(width) || component.h != OPJ_UINT32(height)
            || component.prec == 0 || component.prec > 16)
            return {};
    }
    QImage result(int(width), int(height), QImage::Format_ARGB32);
    if (result.isNull())
        return {};
    const bool gray = image->numcomps < 3;
    // Alpha is the last component where there is one: index 1 after gray, index 3 after RGB.
    // Otherwise pixels are opaque.
    const bool alpha = image->numcomps == 2 || image->numcomps == 4;
    for (int y = 0; y < int(height); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < int(width); ++x) {
            const qsizetype index = qsizetype(y) * width + x;
            const int r = eightBits(image->comps[0].data[index], image->comps[0]);
            const int g = gray ? r : eightBits(image->comps[1].data[index], image->comps[1]);
            const int b = gray ? r : eightBits(image->comps[2].data[index], image->comps[2]);
            const OPJ_UINT32 a = gray ? 1 : 3;
            const int alphaValue = alpha ? eightBits(image->comps[a].data[index], image->comps[a]) : 255;
            line[x] = qRgba(r, g, b, alphaValue);
        }
    }
    return result;
}

quint32 bigEndian32(const uchar* bytes)
{
    return (quint32(bytes[0]) << 24) | (quint32(bytes[1]) << 16) | (quint32(bytes[2]) << 8) | quint32(bytes[3]);
}

// pHYs before the first IDAT; unit 1 is the metre.
double pngDPI(QFile& file)
{
    // Reading the signature also moves the file to the first chunk, where the loop starts.
    if (file.read(8) != QByteArray("\x89PNG\r\n\x1a\n", 8))
        return 0;
    // The cap bounds the walk through a file made of countless tiny chunks.
    for (int chunks = 0; chunks < 1000; ++chunks) {
        // A chunk opens with a 4-byte length and a 4-byte type. The length counts the body alone.
        const QByteArray header = file.read(8);
        if (header.size() != 8)
            return 0;
        const quint32 length = bigEndian32(reinterpret_cast<const uchar*>(header.constData()));
        const QByteArray type = header.mid(4, 4);
        if (type == "IDAT" || type == "IEND" || length > 0x7FFFFFFF)
            return 0;
        if (type == "pHYs" && length == 9) {
            const QByteArray body = file.read(9);
            // The body is the horizontal density, the vertical density and a unit byte at index 8.
            if (body.size() != 9 || body[8] != 1)
                return 0;
            // Just the horizontal density is used: 2835 pixels per metre times 0.0254 gives about
            // 72 per inch.
            return bigEndian32(reinterpret_cast<const uchar*>(body.constData())) * kMetersPerInch;
        }
        // Skips the body and the 4-byte checksum after it. If that leads past the end, the next
        // header comes up short and the walk stops.
        if (!file.seek(file.pos() + qint64(length) + 4))
            return 0;
    }
    return 0;
}

// The JFIF APP0 segment right after the start of image; units 1 inch, 2 cm.
double jpegDPI(QFile& file)
{
    const QByteArray head = file.read(18);
    // The length 5 is passed along so that the zero byte ending the identifier is compared too. A
    // JPEG that opens with another segment, such as Exif, gives 0 here.
    if (head.size() < 18 || uchar(head[0]) != 0xFF || uchar(head[1]) != 0xD8 || uchar(head[2]) != 0xFF
        || uchar(head[3]) != 0xE0 || head.mid(6, 5) != QByteArray("JFIF\0", 5))
        return 0;
    const int units = uchar(head[13]);
    // The horizontal density, high byte first; the vertical one in the next two bytes is not read.
    const int density = (uchar(head[14]) << 8) | uchar(head[15]);
    if (density == 0)
        return 0;
    if (units == 1)
        return density;
    // 28 dots per centimetre become 71.12 per inch.
    if (units == 2)
        return density * 2.54;
    return 0;
}

// Fits within the box, in proportion; a picture that fits stays as it is.
QImage fitted(QImage image, const QSize& fitting)
{
    if (image.isNull() || fitting.isEmpty() || (image.width() <= fitting.width() && image.height() <= fitting.height()))
        return image;
    return image.scaled(fitting, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage readWithQt(QImageReader& reader, const TXImageReadOptions& options)
{
    // Guards the decode itself, also for formats whose header does not give a size and so pass the
    // check below.
    reader.setAllocationLimit(allocationLimitMB(options.maximumPixels));
    reader.setAutoTransform(options.autoTransform);
    const QSize size = reader.size();
    if (size.isValid() && !withinBounds(size.width(), size.height(), options.maximumPixels))
        return {};
    if (size.isValid() && !options.fitting.isEmpty()) {
        // The reader scales before it turns the picture.
        QSize box = options.fitting;
        // The box is turned to match the stored sides. A 4000 x 3000 picture shown upright in a
        // 512 x 256 box is fitted into 256 x 512, read as 256 x 192, and turned to 192 x 256,
        // which fits. The Rotate90 bit is set for 270 degrees and the mirrored quarter turns as
        // well.
        if (options.autoTransform && (reader.transformation() & QImageIOHandler::TransformationRotate90))
            box.transpose();
        // Set just for larger pictures, so a small one is not blown up. A side may round to zero,
        // as with 10000 x 10 in a 64 x 64 box, and is then kept at 1.
        if (size.width() > box.width() || size.height() > box.height())
            reader.setScaledSize(size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    }
    QImage image = reader.read();
    return withinBounds(image.width(), image.height(), options.maximumPixels) ? image : QImage();
}

} // namespace

QImage readImageFile(const QString& path, const TXImageReadOptions& options)
{
    // Only regular files: a pipe or a device would stall the reader.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    const QString extension = QFileInfo(path).suffix().toLower();
    // The extension alone decides, not the content. The autoTransform option does not reach these
    // two branches.
    if (isHEICExtension(extension))
        return fitted(readHEIC(path, options.maximumPixels), options.fitting);
    if (isJPEG2000Extension(extension))
        return fitted(readJPEG2000(path, options.maximumPixels), options.fitting);
    QImageReader reader(path);
    return readWithQt(reader, options);
}

// --- picture data ---
QImage readImageData(const QByteArray& data, const TXImageReadOptions& options)
{
    if (data.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    // The reader does not own the buffer, which is declared first and so outlives it.
    QImageReader reader(&buffer);
    return readWithQt(reader, options);
}
// --- end of picture data ---

bool canReadImageFile(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    const QString extension = QFileInfo(path).suffix().toLower();
    if (isHEICExtension(extension)) {
        HEIFContext context(heif_context_alloc(), heif_context_free);
        // True once the primary picture's header has been read; no pixels are decoded.
        return bool(primaryHEIFImage(path, context));
    }
    if (isJPEG2000Extension(extension))
        return bool(openJPEG2000(path).image);
    return QImageReader(path).canRead();
}

QSize imageFileSize(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    const QString extension = QFileInfo(path).suffix().toLower();
    if (isHEICExtension(extension))
        return sizeOfHEIC(path);
    if (isJPEG2000Extension(extension)) {
        const JPEG2000File file = openJPEG2000(path);
        return file.image ? sizeOfJPEG2000Image(*file.image) : QSize();
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // The reader gives the size as stored, whatever the transform setting, hence the exchange
    // below: 4032 x 3024 turned a quarter is answered as 3024 x 4032.
    QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return {};
    // Turned a quarter, the picture shows with its sides exchanged.
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        size.transpose();
    return size;
}

double imageFileDPI(const QString& path)
{
    QFile file(path);
    double dpi = 0;
    if (file.open(QIODevice::ReadOnly)) {
        const QString extension = QFileInfo(path).suffix().toLower();
        // Anything not named png is tried as a JPEG; other kinds fail the marker check, give 0 and
        // end up at 72, as does a file that cannot be opened.
        dpi = extension == QLatin1String("png") ? pngDPI(file) : jpegDPI(file);
    }
    return dpi > 0 ? dpi : 72.0;
}

} // namespace tavlocore
