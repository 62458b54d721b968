#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace tavlocore {

// One face of an installed font family, as the font system lists it.
struct TXFontFace {
    // The family name the text system draws the face under.
    QString family;
    QString postScriptName;
    // The face's name within its family ("Book", "ExtraLight", "Condensed
    // Bold"), the name QFont::setStyleName finds it by.
    QString styleName;
    // 100 … 900 as in CSS.
    int weight = 400;
    bool italic = false;

    bool operator==(const TXFontFace&) const = default;
};

// The faces of the family, lightest first, then upright before slanted.
// A face listed under several family names ("DejaVu Sans" and "DejaVu Sans
// Condensed") belongs to each of them. Empty for an unknown family.
QList<TXFontFace> fontFacesOfFamily(const QString& family);
// The installed face with that PostScript name, if any.
std::optional<TXFontFace> fontFaceWithPostScriptName(const QString& postScriptName);

} // namespace tavlocore
