#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace tavlocore {

// String-encoding numbers as user defaults and files from other systems
// store them.
inline constexpr quint32 kTXStringEncodingASCII = 1;
inline constexpr quint32 kTXStringEncodingUTF8 = 4;
inline constexpr quint32 kTXStringEncodingISOLatin1 = 5;
inline constexpr quint32 kTXStringEncodingUTF16 = 10;
inline constexpr quint32 kTXStringEncodingWindowsLatin1 = 12;
inline constexpr quint32 kTXStringEncodingMacOSRoman = 30;

// The text the bytes hold in that encoding; none for an encoding this
// system does not know and for bytes that are not valid in it (nothing is
// replaced or guessed). A leading byte-order mark is dropped.
std::optional<QString> decodeTextInStringEncoding(const QByteArray& bytes, quint32 encoding);

} // namespace tavlocore
