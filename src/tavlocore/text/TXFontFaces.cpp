/*
 * Looks up installed font faces through fontconfig. Both public functions build a pattern with a
 * single property and pass it to facesMatching, which lists the matching fonts and turns each into
 * a TXFontFace. The family lookup then sorts the result, while the PostScript lookup takes the
 * first face listed. Fontconfig's objects are held in unique_ptr with the deleters below, so early
 * returns free them too.
 */
#include "tavlocore/text/TXFontFaces.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>

namespace tavlocore {

namespace {

// unique_ptr does not call its deleter for null, so a failed fontconfig call can be wrapped before
// it is checked.
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

// The string found still belongs to the pattern; fromUtf8 copies it, so the result outlives the
// font set.
QString stringOf(FcPattern* pattern, const char* object, int index = 0)
{
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, index, &value) != FcResultMatch || !value)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(value));
}

// Fontconfig counts weights on a scale of its own (80 regular, 200 bold).
int cssWeightOf(FcPattern* pattern)
{
    double weight = FC_WEIGHT_REGULAR;
    if (FcPatternGetDouble(pattern, FC_WEIGHT, 0, &weight) != FcResultMatch) {
        int whole = FC_WEIGHT_REGULAR;
        if (FcPatternGetInteger(pattern, FC_WEIGHT, 0, &whole) == FcResultMatch)
            weight = whole;
    }
    const double css = FcWeightToOpenTypeDouble(weight);
    // Also catches a result that is not a number; a weight that cannot be converted counts as
    // regular.
    if (!(css > 0))
        return 400;
    return std::clamp(int(css + 0.5), 100, 900);
}

bool isSlanted(FcPattern* pattern)
{
    int slant = FC_SLANT_ROMAN;
    // Without a slant entry the variable keeps its roman value. Oblique faces count as italic.
    FcPatternGetInteger(pattern, FC_SLANT, 0, &slant);
    return slant != FC_SLANT_ROMAN;
}

// The faces the current configuration lists that match `pattern`.
QList<TXFontFace> facesMatching(FcPattern* pattern)
{
    if (!FcInit())
        return {};
    // The listed fonts carry just these properties, so a further one read in the loop must be
    // named here as well.
    const std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(
        FcObjectSetBuild(FC_FAMILY, FC_POSTSCRIPT_NAME, FC_STYLE, FC_WEIGHT, FC_SLANT, nullptr));
    const std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(nullptr, pattern, objects.get()));
    QList<TXFontFace> faces;
    if (!fonts)
        return faces;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        TXFontFace face;
        face.postScriptName = stringOf(font, FC_POSTSCRIPT_NAME);
        // The text system files a face under its first family and style names.
        face.family = stringOf(font, FC_FAMILY);
        face.styleName = stringOf(font, FC_STYLE);
        face.weight = cssWeightOf(font);
        face.italic = isSlanted(font);
        // Faces without a PostScript or family name are left out, and a face equal in every field
        // is listed once.
        if (face.postScriptName.isEmpty() || face.family.isEmpty() || faces.contains(face))
            continue;
        faces.append(face);
    }
    return faces;
}

} // namespace

// A face found by a second family name still carries its first one in `family`, so that can differ
// from the name asked for.
QList<TXFontFace> fontFacesOfFamily(const QString& family)
{
    if (family.isEmpty())
        return {};
    const std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    // Fontconfig copies the string, so the temporary UTF-8 bytes need to last just for this call.
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
    QList<TXFontFace> faces = facesMatching(pattern.get());
    std::stable_sort(faces.begin(), faces.end(), [](const TXFontFace& a, const TXFontFace& b) {
        if (a.weight != b.weight)
            return a.weight < b.weight;
        if (a.italic != b.italic)
            return !a.italic;
        return a.styleName < b.styleName;
    });
    return faces;
}

std::optional<TXFontFace> fontFaceWithPostScriptName(const QString& postScriptName)
{
    if (postScriptName.isEmpty())
        return std::nullopt;
    const std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_POSTSCRIPT_NAME,
                       reinterpret_cast<const FcChar8*>(postScriptName.toUtf8().constData()));
    const QList<TXFontFace> faces = facesMatching(pattern.get());
    if (faces.isEmpty())
        return std::nullopt;
    return faces.front();
}

} // namespace tavlocore
