#pragma once

#include <QChar>

namespace controls::rtf {

// The 8-bit code pages RTF text uses. Others are read as Windows-1252, the
// code page nearly every writer declares.
enum class CodePage { Windows1252, MacRoman };

CodePage codePageForNumber(int number);
// For a font's \fcharset; the document's code page where the charset names none.
CodePage codePageForCharset(int charset, CodePage documentCodePage);

QChar decodeByte(unsigned char byte, CodePage codePage);

} // namespace controls::rtf
