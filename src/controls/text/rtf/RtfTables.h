#pragma once

#include "controls/text/rtf/RtfCodePages.h"

#include <QString>

namespace controls::rtf {

// An entry of the font table.
struct FontEntry {
    QString family;
    bool bold = false;
    bool italic = false;
    CodePage codePage = CodePage::Windows1252;
};

struct ListLevel {
    int numberFormat = -1;
    QString marker;
};

// The list marker (a TextListMarker) a list level stands for: its
// \levelmarker name when it has one, else its number format.
int markerForLevel(const ListLevel& level);

// PostScript names ("Helvetica-Bold") carry the style in the name.
FontEntry fontEntryForName(const QString& rawName, CodePage codePage);

// The link target of a field instruction such as HYPERLINK "url" or
// HYPERLINK \l "bookmark"; empty for other fields.
QString linkForFieldInstruction(const QString& instruction);

} // namespace controls::rtf
