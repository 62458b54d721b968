/*
 * Maps the names of RTF control words to the Word values that code handling RTF can switch on. The
 * table is the single place where spelling meets meaning: several names may share one value, so
 * that they are treated alike, and a name that isn't listed has no value at all. It is built once
 * and only read afterwards.
 */
#include "controls/text/rtf/RtfControlWords.h"

namespace controls::rtf {

// Keys are bare names, without the backslash or the number that may follow: for \fs24 the key is
// "fs", and the 24 has to be split off before the lookup. Names match whole and by case, so "ul",
// "uld" and "uldb" are three different words and "NeXTGraphic" needs its capitals. Look names up
// with find: the map is const, so operator[] won't compile, and at() throws for an unlisted name.
const std::unordered_map<std::string_view, Word>& words()
{
    // Built on the first call, which C++ makes safe when threads race for it. The string_view keys
    // own no characters; they point into string literals, which last as long as the program, so a
    // key made from a temporary string would dangle. Names sharing a value include "sect" and
    // "page", which count as a paragraph end like "par", the three background colours "cb",
    // "chcbpat" and "highlight", and the destinations under SkipDestination. Keep names unique: a
    // repeated one compiles, but only one of its entries is kept.
    static const std::unordered_map<std::string_view, Word> kWords = {
        {"rtf", Word::Rtf}, {"ansi", Word::Ansi}, {"mac", Word::Mac}, {"pc", Word::Pc}, {"pca", Word::Pca},
        {"ansicpg", Word::AnsiCodePage}, {"deff", Word::DefaultFont}, {"uc", Word::UnicodeSkip},
        {"u", Word::Unicode}, {"fonttbl", Word::FontTable}, {"colortbl", Word::ColorTable},
        {"info", Word::Info}, {"title", Word::Title}, {"author", Word::Author}, {"subject", Word::Subject},
        {"keywords", Word::Keywords}, {"doccomm", Word::Comment}, {"field", Word::Field},
        {"fldinst", Word::FieldInstruction}, {"fldrslt", Word::FieldResult}, {"pict", Word::Picture},
        {"shppict", Word::ShapePicture}, {"nonshppict", Word::NonShapePicture}, {"pngblip", Word::PngBlip},
        {"jpegblip", Word::JpegBlip}, {"NeXTGraphic", Word::NeXTGraphic}, {"listtable", Word::ListTable},
        {"list", Word::List}, {"listid", Word::ListId}, {"listlevel", Word::ListLevel},
        {"levelnfc", Word::LevelNumberFormat}, {"levelmarker", Word::LevelMarker},
        {"listoverridetable", Word::ListOverrideTable}, {"listoverride", Word::ListOverride},
        {"ls", Word::ListOverrideIndex}, {"ilvl", Word::ListLevelIndex}, {"listtext", Word::ListText},
        {"pntext", Word::OldListText}, {"pn", Word::OldList}, {"pnlvlblt", Word::OldListBullet},
        {"pnlvlbody", Word::OldListBody}, {"pnlvl", Word::OldListLevel}, {"pndec", Word::OldListDecimal},
        {"pnlcltr", Word::OldListLowerLetter}, {"pnucltr", Word::OldListUpperLetter},
        {"pnlcrm", Word::OldListLowerRoman}, {"pnucrm", Word::OldListUpperRoman},
        {"plain", Word::Plain}, {"b", Word::Bold}, {"i", Word::Italic}, {"ul", Word::Underline},
        {"ulth", Word::UnderlineThick}, {"uldb", Word::UnderlineDouble}, {"uld", Word::UnderlineDotted},
        {"uldash", Word::UnderlineDash}, {"ulw", Word::UnderlineWord}, {"ulwave", Word::UnderlineWave},
        {"ulnone", Word::UnderlineNone}, {"strike", Word::Strike}, {"striked", Word::StrikeDouble},
        {"super", Word::Super}, {"sub", Word::Sub}, {"nosupersub", Word::NoSuperSub}, {"up", Word::Up},
        {"dn", Word::Down}, {"fs", Word::FontSize}, {"f", Word::Font}, {"fcharset", Word::FontCharset},
        {"red", Word::Red}, {"green", Word::Green}, {"blue", Word::Blue}, {"cf", Word::ForegroundColor},
        {"cb", Word::BackgroundColor}, {"chcbpat", Word::BackgroundColor}, {"highlight", Word::BackgroundColor},
        {"v", Word::Hidden}, {"pard", Word::ParagraphDefault}, {"ql", Word::AlignLeft},
        {"qr", Word::AlignRight}, {"qc", Word::AlignCenter}, {"qj", Word::AlignJustified},
        {"li", Word::LeftIndent}, {"ri", Word::RightIndent}, {"fi", Word::FirstIndent},
        {"sb", Word::SpaceBefore}, {"sa", Word::SpaceAfter}, {"sl", Word::LineSpacing},
        {"slmult", Word::LineSpacingMultiple}, {"par", Word::Paragraph}, {"sect", Word::Paragraph},
        {"page", Word::Paragraph}, {"row", Word::Row}, {"trowd", Word::RowDefaults}, {"line", Word::Line}, {"tab", Word::Tab},
        {"cell", Word::Cell}, {"emdash", Word::EmDash}, {"endash", Word::EnDash}, {"bullet", Word::Bullet},
        {"lquote", Word::LeftQuote}, {"rquote", Word::RightQuote}, {"ldblquote", Word::LeftDoubleQuote},
        {"rdblquote", Word::RightDoubleQuote}, {"emspace", Word::EmSpace}, {"enspace", Word::EnSpace},
        {"qmspace", Word::QuarterEmSpace}, {"zwj", Word::ZeroWidthJoiner}, {"zwnj", Word::ZeroWidthNonJoiner},
        {"hvwikilink", Word::Wikilink}, {"stylesheet", Word::SkipDestination}, {"header", Word::SkipDestination},
        {"headerl", Word::SkipDestination}, {"headerr", Word::SkipDestination},
        {"headerf", Word::SkipDestination}, {"footer", Word::SkipDestination},
        {"footerl", Word::SkipDestination}, {"footerr", Word::SkipDestination},
        {"footerf", Word::SkipDestination}, {"footnote", Word::SkipDestination},
        {"annotation", Word::SkipDestination}, {"object", Word::SkipDestination},
        {"leveltext", Word::SkipDestination}, {"levelnumbers", Word::SkipDestination},
        {"listname", Word::SkipDestination}, {"pntxta", Word::SkipDestination},
        {"pntxtb", Word::SkipDestination}, {"xe", Word::SkipDestination}, {"tc", Word::SkipDestination},
        {"operator", Word::SkipDestination}, {"company", Word::SkipDestination},
        {"creatim", Word::SkipDestination}, {"revtim", Word::SkipDestination},
        {"printim", Word::SkipDestination}, {"buptim", Word::SkipDestination},
    };
    // Returned by reference, so a lookup copies nothing; the map stays in place until the program
    // exits.
    return kWords;
}

} // namespace controls::rtf
