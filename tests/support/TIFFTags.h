/*
 * Reads one numeric tag straight from the bytes of a TIFF file, without an image library, so a
 * test can check what a writer stored. Both byte orders are handled, and a file too short for the
 * header, directory or entry gives nullopt, as does an absent tag.
 */
#pragma once

#include <QByteArray>
#include <QtEndian>

#include <optional>

namespace tavlo::test {

// TIFF's compression tag and its value for LZW.
inline constexpr quint16 kTIFFCompressionTag = 259;
inline constexpr quint32 kTIFFCompressionLZW = 5;

// The value of a short tag in the first directory of a TIFF file.
inline std::optional<quint32> tiffTagValue(const QByteArray& bytes, quint16 wanted)
{
    if (bytes.size() < 8)
        return std::nullopt;
    const bool little = bytes.startsWith("II");
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const auto read16 = [&](qsizetype at) {
        return little ? qFromLittleEndian<quint16>(data + at) : qFromBigEndian<quint16>(data + at);
    };
    const auto read32 = [&](qsizetype at) {
        return little ? qFromLittleEndian<quint32>(data + at) : qFromBigEndian<quint32>(data + at);
    };
    const qsizetype directory = read32(4);
    if (directory + 2 > bytes.size())
        return std::nullopt;
    const int entries = read16(directory);
    for (int index = 0; index < entries; ++index) {
        // Entries of 12 bytes follow the two-byte count: with the directory at 8, entry 1 starts
        // at 8 + 2 + 12 = 22.
        const qsizetype entry = directory + 2 + index * 12;
        if (entry + 12 > bytes.size())
            return std::nullopt;
        // Type 3 is a 16-bit value, stored in the first two bytes of the four-byte field. Read as
        // 32 bits in a big-endian file, 5 would come out as 327680.
        if (read16(entry) == wanted)
            return read16(entry + 2) == 3 ? quint32(read16(entry + 8)) : read32(entry + 8);
    }
    return std::nullopt;
}

} // namespace tavlo::test
