/*
 * Ties the spelling of RTF control words to the enumeration the reader switches on.
 * Reader::controlWord looks each name up in words() and offers the result to destinationWord
 * first; what that refuses goes through its own switches. The map's keys are views, so they own no
 * characters, and a token's bytes can be looked up without a copy.
 */
#pragma once

#include <string_view>
#include <unordered_map>

namespace controls::rtf {

// The control words the reader acts on; every other word is skipped.
enum class Word {
    Rtf, Ansi, Mac, Pc, Pca, AnsiCodePage, DefaultFont, UnicodeSkip, Unicode,
    FontTable, ColorTable, Info, Title, Author, Subject, Keywords, Comment,
    Field, FieldInstruction, FieldResult, Picture, ShapePicture, NonShapePicture, PngBlip, JpegBlip,
    NeXTGraphic, ListTable, List, ListId, ListLevel, LevelNumberFormat, LevelMarker, ListOverrideTable,
    ListOverride, ListOverrideIndex, ListLevelIndex, ListText, OldListText, OldList, OldListBullet,
    OldListBody, OldListLevel, OldListDecimal, OldListLowerLetter, OldListUpperLetter,
    OldListLowerRoman, OldListUpperRoman,
    Plain, Bold, Italic, Underline, UnderlineThick, UnderlineDouble, UnderlineDotted, UnderlineDash,
    UnderlineWord, UnderlineWave, UnderlineNone, Strike, StrikeDouble, Super, Sub, NoSuperSub, Up, Down,
    FontSize, Font, FontCharset, Red, Green, Blue, ForegroundColor, BackgroundColor, Hidden,
    ParagraphDefault, AlignLeft, AlignRight, AlignCenter, AlignJustified, LeftIndent, RightIndent,
    FirstIndent, SpaceBefore, SpaceAfter, LineSpacing, LineSpacingMultiple,
    Paragraph, Line, Tab, Cell, Row, RowDefaults, EmDash, EnDash, Bullet, LeftQuote, RightQuote, LeftDoubleQuote,
    RightDoubleQuote, EmSpace, EnSpace, QuarterEmSpace, ZeroWidthJoiner, ZeroWidthNonJoiner,
    Wikilink,
    // Words with this meaning drop their whole group. It also fills the variable for a name the
    // table lacks, so the reader tests whether the name was found before acting on it.
    SkipDestination,
};

// The table from a control word's name to its meaning.
const std::unordered_map<std::string_view, Word>& words();

} // namespace controls::rtf
