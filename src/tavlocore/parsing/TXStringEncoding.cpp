/*
 * Decodes bytes into a QString through ICU, strictly: the encoding number is mapped to a converter
 * name, the converter is told to stop at the first bad sequence, and the whole input is converted
 * in one call. Any failure on the way gives no value, which callers must tell apart from the empty
 * string that empty input gives.
 */
#include "tavlocore/parsing/TXStringEncoding.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <limits>
#include <memory>

namespace tavlocore {

namespace {

// The ICU converter of each encoding number.
const char* converterName(quint32 encoding)
{
    switch (encoding) {
    case kTXStringEncodingASCII: return "US-ASCII";
    case 3: return "EUC-JP";
    case kTXStringEncodingUTF8: return "UTF-8";
    case kTXStringEncodingISOLatin1: return "ISO-8859-1";
    case 8: return "Shift_JIS";
    case 9: return "ISO-8859-2";
    case kTXStringEncodingUTF16: return "UTF-16";
    case 11: return "windows-1251";
    case kTXStringEncodingWindowsLatin1: return "windows-1252";
    case 13: return "windows-1253";
    case 14: return "windows-1254";
    case 15: return "windows-1250";
    case 21: return "ISO-2022-JP";
    case kTXStringEncodingMacOSRoman: return "macintosh";
    // This label and those below exceed the signed 32-bit range, so the parameter has to stay
    // unsigned.
    case 0x90000100: return "UTF-16BE";
    case 0x94000100: return "UTF-16LE";
    case 0x8c000100: return "UTF-32";
    case 0x98000100: return "UTF-32BE";
    case 0x9c000100: return "UTF-32LE";
    default: return nullptr;
    }
}

// Deleter for the unique_ptr below, so that every early return after opening also closes the
// converter.
struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};

} // namespace

std::optional<QString> decodeTextInStringEncoding(const QByteArray& bytes, quint32 encoding)
{
    // The encoding is checked before the length, so empty bytes with an unmapped number such as 2
    // still give no value.
    const char* name = converterName(encoding);
    if (!name)
        return std::nullopt;
    if (bytes.isEmpty())
        return QString();
    // Each byte gives at most two UTF-16 units.
    if (bytes.size() > std::numeric_limits<int32_t>::max() / 2 - 1)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, ConverterCloser> converter(ucnv_open(name, &status));
    if (U_FAILURE(status) || !converter)
        return std::nullopt;
    // ICU replaces invalid input by default and reports success; the stop callback turns it into a
    // failure status instead.
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status))
        return std::nullopt;
    // Two units per byte plus one for the terminator: 3 bytes get 7 units. The size check above
    // keeps this within int32_t.
    QString text(qsizetype(bytes.size()) * 2 + 1, Qt::Uninitialized);
    const int32_t length = ucnv_toUChars(converter.get(), reinterpret_cast<UChar*>(text.data()),
                                         int32_t(text.size()), bytes.constData(), int32_t(bytes.size()), &status);
    if (U_FAILURE(status) || length < 0 || length > text.size())
        return std::nullopt;
    text.truncate(length);
    // A byte-order mark is no part of the text.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

} // namespace tavlocore
