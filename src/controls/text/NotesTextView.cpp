/*
 * Adds two things to the base text view: a set of remembered editing switches, and a clean-up of
 * colours in pasted rich text. One table ties each switch to its menu action, its user default and
 * its starting value, and the toggles, the loading of defaults and the menu validation all work
 * from it. Pasted data passes through insertFromMimeData, which first swaps in a readable copy if
 * there is one, lets the base class insert it, and then adds spaces around the new words if that
 * switch is on. Toggling stores the new state, while setSwitchOn alone does not.
 */
#include "controls/text/NotesTextView.h"

#include "controls/text/TextPasteboardTypes.h"
#include "controls/text/rtf/RtfReader.h"
#include "controls/text/rtf/RtfWriter.h"
#include "controls/text/rtf/Rtfd.h"
#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace controls {

using tavlocore::TXAttributedString;
using tavlocore::TXTextAttributeKey;

const std::array<NotesTextSwitchInfo, kNotesTextSwitchCount>& notesTextSwitches()
{
    using S = NotesTextSwitch;
    // Rows must stay in the order of the enum, because infoOf uses the enum value as an index. A
    // surplus row fails to compile, but a forgotten one leaves a zeroed entry with null strings at
    // the end.
    static const std::array<NotesTextSwitchInfo, kNotesTextSwitchCount> switches = {{
        {S::SmartInsertDelete, "toggleSmartInsertDelete:", "Notes Window Smart CopyPaste", false},
        {S::QuoteSubstitution, "toggleAutomaticQuoteSubstitution:", "Notes Window Smart Quotes", true},
        {S::DashSubstitution, "toggleAutomaticDashSubstitution:", "Notes Window Smart Dashes", true},
        {S::LinkDetection, "toggleAutomaticLinkDetection:", "Notes Window Smart Links", true},
        {S::DataDetection, "toggleAutomaticDataDetection:", "Notes Window Data Detectors", false},
        {S::TextReplacement, "toggleAutomaticTextReplacement:", "Notes Window Text Replacement", true},
        {S::ContinuousSpellChecking, "toggleContinuousSpellChecking:", "Notes Window Check Spelling As You Type", true},
        {S::SpellingCorrection, "toggleAutomaticSpellingCorrection:", "Notes Window Correct Spelling Automatically",
         false},
        {S::GrammarChecking, "toggleGrammarChecking:", "Notes Window Check Grammar With Spelling", false},
    }};
    return switches;
}

namespace {

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

const NotesTextSwitchInfo& infoOf(NotesTextSwitch which)
{
    return notesTextSwitches()[std::size_t(which)];
}

const NotesTextSwitchInfo* infoForAction(const QString& action)
{
    for (const NotesTextSwitchInfo& info : notesTextSwitches())
        if (action == QLatin1String(info.action))
            return &info;
    return nullptr;
}

// Rich text of one pasteboard type made readable; empty when it cannot be
// read or written again.
QByteArray readableRichTextData(const QByteArray& data, bool rtfd)
{
    // Both forms go through the same steps: parse, fix the colours in the text, and write back in
    // the form that came in. Only the text is replaced, so whatever else the document carries is
    // handed to the writer as it was read.
    const RichTextReadResult read = rtfd ? Rtfd::unflatten(data) : RtfReader::read(data);
    if (!read.ok)
        return {};
    RichTextDocument fixed = read.document;
    fixed.text = NotesTextView::fixReadability(read.document.text);
    return rtfd ? Rtfd::flatten(fixed) : RtfWriter::write(fixed);
}

} // namespace

NotesTextView::NotesTextView(QWidget* parent)
    : HVTextView(parent)
{
    stopFollowingTextCheckingPreferences();
    // A new view starts from the table's values, not from the stored ones; those arrive only with
    // loadSwitchesFromUserDefaults.
    for (const NotesTextSwitchInfo& info : notesTextSwitches())
        setSwitchOn(info.which, info.defaultValue);
}

bool NotesTextView::isSwitchOn(NotesTextSwitch which) const
{
    // This one switch is answered by the base class, which holds the state in force; the entry in
    // m_switches is written but not read for it.
    if (which == NotesTextSwitch::ContinuousSpellChecking)
        return isContinuousSpellCheckingEnabled();
    return m_switches[std::size_t(which)];
}

void NotesTextView::setSwitchOn(NotesTextSwitch which, bool on)
{
    m_switches[std::size_t(which)] = on;
    if (which == NotesTextSwitch::ContinuousSpellChecking)
        setContinuousSpellCheckingEnabled(on);
    // The whole set is read, changed in one field and written back, so the other substitutions
    // keep their state. Switches without a case here change nothing in the set; SmartInsertDelete,
    // for one, takes effect only when insertFromMimeData looks it up.
    TextSubstitutionSwitches substitutions = textSubstitutions();
    switch (which) {
    case NotesTextSwitch::QuoteSubstitution: substitutions.smartQuotes = on; break;
    case NotesTextSwitch::DashSubstitution: substitutions.smartDashes = on; break;
    case NotesTextSwitch::LinkDetection: substitutions.linkDetection = on; break;
    case NotesTextSwitch::TextReplacement: substitutions.textReplacement = on; break;
    case NotesTextSwitch::SpellingCorrection: substitutions.spellingCorrection = on; break;
    default: break;
    }
    setTextSubstitutions(substitutions);
}

void NotesTextView::loadSwitchesFromUserDefaults()
{
    for (const NotesTextSwitchInfo& info : notesTextSwitches())
        setSwitchOn(info.which, defaults().boolForKeyWithDefault(QLatin1String(info.defaultsKey), info.defaultValue));
}

void NotesTextView::toggleSwitch(NotesTextSwitch which)
{
    setSwitchOn(which, !isSwitchOn(which));
    // The state is asked for again after the change, so what gets stored is what the view now
    // reports.
    defaults().setBoolForKey(isSwitchOn(which), QLatin1String(infoOf(which).defaultsKey));
}

void NotesTextView::toggleSmartInsertDelete(QObject*)
{
    toggleSwitch(NotesTextSwitch::SmartInsertDelete);
}

void NotesTextView::toggleAutomaticQuoteSubstitution(QObject*)
{
    toggleSwitch(NotesTextSwitch::QuoteSubstitution);
}

void NotesTextView::toggleAutomaticDashSubstitution(QObject*)
{
    toggleSwitch(NotesTextSwitch::DashSubstitution);
}

void NotesTextView::toggleAutomaticLinkDetection(QObject*)
{
    toggleSwitch(NotesTextSwitch::LinkDetection);
}

void NotesTextView::toggleAutomaticDataDetection(QObject*)
{
    toggleSwitch(NotesTextSwitch::DataDetection);
}

void NotesTextView::toggleAutomaticTextReplacement(QObject*)
{
    toggleSwitch(NotesTextSwitch::TextReplacement);
}

void NotesTextView::toggleContinuousSpellChecking(QObject*)
{
    toggleSwitch(NotesTextSwitch::ContinuousSpellChecking);
}

void NotesTextView::toggleAutomaticSpellingCorrection(QObject*)
{
    toggleSwitch(NotesTextSwitch::SpellingCorrection);
}

void NotesTextView::toggleGrammarChecking(QObject*)
{
    toggleSwitch(NotesTextSwitch::GrammarChecking);
}

bool NotesTextView::validateMenuItem(platform::MenuItem* item)
{
    if (!item)
        return true;
    // Actions that belong to no switch stay enabled and their items are left untouched.
    const NotesTextSwitchInfo* info = infoForAction(item->action());
    if (!info)
        return true;
    item->setState(isSwitchOn(info->which) ? platform::ControlStateValueOn : platform::ControlStateValueOff);
    // No grammar checker exists on Linux to switch on.
    return info->which != NotesTextSwitch::GrammarChecking;
}

void NotesTextView::paste(QObject*)
{
    // Going through insertFromMimeData gives this paste the same colour fixing and spacing as
    // other inserted data.
    if (const QMimeData* source = QGuiApplication::clipboard()->mimeData())
        insertFromMimeData(source);
}

void NotesTextView::insertFromMimeData(const QMimeData* source)
{
    if (!source)
        return;
    const std::unique_ptr<QMimeData> readable = readableMimeData(*source);
    const int start = textCursor().selectionStart();
    // The paste replaces the selection, so the selected length is taken off beforehand and the
    // later difference is exactly what was inserted. With a count of 11, a selection from 3 to 5
    // and four pasted characters, this is 9, the new count is 13, and the end comes out as 3 + 13
    // - 9 = 7. Both values must be read before the insertion, which moves the cursor and changes
    // the count.
    const int lengthBefore = document()->characterCount() - (textCursor().selectionEnd() - start);
    HVTextView::insertFromMimeData(readable ? readable.get() : source);
    if (isSwitchOn(NotesTextSwitch::SmartInsertDelete))
        spaceOutPastedWords(start, start + document()->characterCount() - lengthBefore);
}

void NotesTextView::spaceOutPastedWords(int start, int end)
{
    const auto isWordCharacter = [this](int position) {
        const QChar character = document()->characterAt(position);
        return character.isLetterOrNumber();
    };
    if (end <= start)
        return;
    // A space is wanted only where a letter or digit meets another across the edge of the paste,
    // so punctuation and existing spaces add none. At the end of the document characterAt gives no
    // letter or digit, so nothing is appended there.
    const bool before = start > 0 && isWordCharacter(start - 1) && isWordCharacter(start);
    const bool after = isWordCharacter(end - 1) && isWordCharacter(end);
    if (!before && !after)
        return;
    // The spaces belong to the paste's own undo step.
    QTextCursor cursor(document());
    cursor.joinPreviousEditBlock();
    // The far end goes first, because a space put in at `start` would shift `end` by one. Pasting
    // "big" between "a" and "cat" gives start 1 and end 4; spaces at 4 and then at 1 make "a big
    // cat".
    if (after) {
        cursor.setPosition(end);
        cursor.insertText(QStringLiteral(" "));
    }
    if (before) {
        cursor.setPosition(start);
        cursor.insertText(QStringLiteral(" "));
    }
    cursor.endEditBlock();
    QTextCursor caret = textCursor();
    // The caret lands right after the pasted text and before any trailing space; a leading space
    // has pushed that point one further, to 5 in the example above.
    caret.setPosition(end + (before ? 1 : 0));
    setTextCursor(caret);
}

std::unique_ptr<QMimeData> NotesTextView::readableMimeData(const QMimeData& source)
{
    if (!defaults().boolForKeyWithDefault(QLatin1String(kNotesFixReadabilityOnPasteDefault), true))
        return nullptr;
    // The other formats ride along, so that the view's own choices (its copy
    // marker, pasted links) stay as they were.
    auto readable = std::make_unique<QMimeData>();
    // Set once any rich text format has been written again, even if no colour in it had to change.
    // If it stays false the copy is dropped and the caller inserts the original data.
    bool converted = false;
    for (const QString& format : source.formats()) {
        QByteArray data = source.data(format);
        const bool rtfd = format == QLatin1String(kRTFDPasteboardType);
        if (rtfd || format == QLatin1String(kRTFPasteboardType) || format == QLatin1String(kRTFAlternatePasteboardType)) {
            // Rich text that cannot be written again is pasted as it came.
            const QByteArray fixed = readableRichTextData(data, rtfd);
            if (!fixed.isEmpty()) {
                data = fixed;
                converted = true;
            }
        }
        readable->setData(format, data);
    }
    if (!converted)
        return nullptr;
    return readable;
}

TXAttributedString NotesTextView::fixReadability(const TXAttributedString& string)
{
    if (string.isEmpty())
        return string;
    // A run without a colour is drawn in the palette's text colour, which
    // follows the appearance.
    QList<TXAttributedString::Run> runs = string.runs();
    // Only attributes are taken out; the characters and the division into runs stay, so the runs
    // still fit the string when it is rebuilt. Text colour and background are judged separately,
    // and a run may lose one and keep the other.
    for (TXAttributedString::Run& run : runs) {
        if (run.attributes.has(TXTextAttributeKey::ForegroundColor)
            && isCutoffColor(run.attributes.foregroundColor()))
            run.attributes.remove(TXTextAttributeKey::ForegroundColor);
        if (run.attributes.has(TXTextAttributeKey::BackgroundColor)
            && isCutoffColor(run.attributes.backgroundColor()))
            run.attributes.remove(TXTextAttributeKey::BackgroundColor);
    }
    return TXAttributedString::fromRuns(string.string(), runs);
}

bool NotesTextView::isCutoffColor(const QColor& color)
{
    if (!color.isValid())
        return false;
    const QColor rgb = color.toRgb();
    // Colours keep 16 bits a channel: one stored from the cutoff itself still counts.
    constexpr double kStorageStep = 1.0 / 65535.0;
    const double cutoff = defaults().doubleForKey(QLatin1String(kNotesReadabilityCutoffDefault)) + kStorageStep;
    const double red = rgb.redF();
    const double green = rgb.greenF();
    const double blue = rgb.blueF();
    // All three channels have to be on the same side. With a cutoff of 0.2, (0.1, 0.1, 0.15)
    // counts as near black and (0.9, 0.85, 0.9) as near white, while a strong blue such as (0.1,
    // 0.1, 0.9) is neither and is kept.
    if (red <= cutoff && green <= cutoff && blue <= cutoff)
        return true;
    const double light = 1.0 - cutoff;
    return red >= light && green >= light && blue >= light;
}

} // namespace controls
