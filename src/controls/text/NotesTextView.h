#pragma once

#include "controls/text/HVTextView.h"

#include <QColor>

#include <array>
#include <memory>

class QMimeData;

namespace platform {
class MenuItem;
}

namespace controls {

inline constexpr char kNotesFixReadabilityOnLoadDefault[] = "Notes Fix Readability On Load";
inline constexpr char kNotesFixReadabilityOnPasteDefault[] = "Notes Fix Readability On Paste";
inline constexpr char kNotesReadabilityCutoffDefault[] = "Notes Readability Cutoff";

// The editing switches of the notes view, each remembered in a user default.
enum class NotesTextSwitch {
    SmartInsertDelete,
    QuoteSubstitution,
    DashSubstitution,
    LinkDetection,
    DataDetection,
    TextReplacement,
    ContinuousSpellChecking,
    SpellingCorrection,
    GrammarChecking,
};
inline constexpr int kNotesTextSwitchCount = 9;

struct NotesTextSwitchInfo {
    NotesTextSwitch which;
    // The toggle's selector ("toggleAutomaticQuoteSubstitution:").
    const char* action;
    const char* defaultsKey;
    bool defaultValue;
};
const std::array<NotesTextSwitchInfo, kNotesTextSwitchCount>& notesTextSwitches();

// The text view of the notes window. Its switches are remembered across
// windows; pasted, dropped and loaded rich text is made readable in light
// and dark palettes: near-black and near-white colours give way to the
// palette's own text colour (a run without a colour) and to no background.
class NotesTextView : public HVTextView {
    Q_OBJECT
public:
    explicit NotesTextView(QWidget* parent = nullptr);

    bool isSwitchOn(NotesTextSwitch which) const;
    // Applies the state without storing it.
    void setSwitchOn(NotesTextSwitch which, bool on);
    // Each switch as its user default holds it.
    void loadSwitchesFromUserDefaults();

    // Grammar checking has no engine on Linux: its item shows the
    // remembered state and stays disabled. Data detection is only kept.
    // Smart Copy/Paste puts spaces between pasted words and their
    // neighbours.
    Q_INVOKABLE void toggleSmartInsertDelete(QObject* sender);
    Q_INVOKABLE void toggleAutomaticQuoteSubstitution(QObject* sender);
    Q_INVOKABLE void toggleAutomaticDashSubstitution(QObject* sender);
    Q_INVOKABLE void toggleAutomaticLinkDetection(QObject* sender);
    Q_INVOKABLE void toggleAutomaticDataDetection(QObject* sender);
    Q_INVOKABLE void toggleAutomaticTextReplacement(QObject* sender);
    Q_INVOKABLE void toggleContinuousSpellChecking(QObject* sender);
    Q_INVOKABLE void toggleAutomaticSpellingCorrection(QObject* sender);
    Q_INVOKABLE void toggleGrammarChecking(QObject* sender);
    // The switches show this view's state while it answers them.
    Q_INVOKABLE bool validateMenuItem(platform::MenuItem* item);

    using HVTextView::paste;
    Q_INVOKABLE void paste(QObject* sender);

    // A copy whose unreadable colours are taken out; an empty string as it is.
    static tavlocore::TXAttributedString fixReadability(const tavlocore::TXAttributedString& string);
    // Near black or near white by "Notes Readability Cutoff"; an invalid
    // colour counts as readable.
    static bool isCutoffColor(const QColor& color);
    // The pasted data with its rich text made readable, when "Notes Fix
    // Readability On Paste" is on and something was converted; else none.
    static std::unique_ptr<QMimeData> readableMimeData(const QMimeData& source);

protected:
    void insertFromMimeData(const QMimeData* source) override;

private:
    void toggleSwitch(NotesTextSwitch which);
    // Smart Copy/Paste: a space between pasted words and the words they
    // were pasted against.
    void spaceOutPastedWords(int start, int end);

    std::array<bool, kNotesTextSwitchCount> m_switches{};
};

} // namespace controls
