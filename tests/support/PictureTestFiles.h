#pragma once

// Picture files Qt's writers do not make, for the readers' tests. The
// binary must see libheif's and OpenJPEG's headers (the canvas tests do).
#include <QFile>
#include <QString>

#include <cstring>

#include <libheif/heif.h>
#include <openjpeg.h>

namespace tavlo::test {

// A JPEG 2000 codestream of a grey picture, through OpenJPEG.
inline bool writeJPEG2000(const QString& path, int width, int height)
{
    opj_image_cmptparm_t parameters{};
    parameters.dx = parameters.dy = 1;
    parameters.w = OPJ_UINT32(width);
    parameters.h = OPJ_UINT32(height);
    parameters.prec = 8;
    opj_image_t* image = opj_image_create(1, &parameters, OPJ_CLRSPC_GRAY);
    if (!image)
        return false;
    image->x1 = OPJ_UINT32(width);
    image->y1 = OPJ_UINT32(height);
    for (int i = 0; i < width * height; ++i)
        image->comps[0].data[i] = 128;
    opj_cparameters_t settings;
    opj_set_default_encoder_parameters(&settings);
    // One lossless layer; few enough resolutions for a small picture.
    settings.tcp_numlayers = 1;
    settings.tcp_rates[0] = 0;
    settings.cp_disto_alloc = 1;
    settings.numresolution = 3;
    opj_codec_t* codec = opj_create_compress(OPJ_CODEC_J2K);
    const QByteArray name = QFile::encodeName(path);
    opj_stream_t* stream = opj_stream_create_default_file_stream(name.constData(), OPJ_FALSE);
    const bool ok = codec && stream && opj_setup_encoder(codec, &settings, image)
        && opj_start_compress(codec, image, stream) && opj_encode(codec, stream) && opj_end_compress(codec, stream);
    if (stream)
        opj_stream_destroy(stream);
    if (codec)
        opj_destroy_codec(codec);
    opj_image_destroy(image);
    return ok;
}

// A HEIC photo through libheif, where it has an encoder.
inline bool writeHEIC(const QString& path, int width, int height)
{
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    bool ok = heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code == heif_error_Ok;
    heif_image* image = nullptr;
    if (ok)
        ok = heif_image_create(width, height, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image).code
            == heif_error_Ok;
    if (ok)
        ok = heif_image_add_plane(image, heif_channel_interleaved, width, height, 8).code == heif_error_Ok;
    if (ok) {
        int stride = 0;
        uint8_t* data = heif_image_get_plane(image, heif_channel_interleaved, &stride);
        for (int y = 0; y < height; ++y)
            memset(data + y * stride, 90, size_t(width) * 3);
        ok = heif_context_encode_image(context, image, encoder, nullptr, nullptr).code == heif_error_Ok
            && heif_context_write_to_file(context, QFile::encodeName(path).constData()).code == heif_error_Ok;
    }
    if (image)
        heif_image_release(image);
    if (encoder)
        heif_encoder_release(encoder);
    heif_context_free(context);
    return ok;
}

} // namespace tavlo::test
