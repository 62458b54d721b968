#pragma once

#include "controls/text/SmartPaste.h"
#include "controls/text/TextSubstitutions.h"
#include "controls/text/rtf/RichTextDocument.h"
#include "tavlocore/text/TXAttributedString.h"

#include <QPointer>
#include <QTextEdit>
#include <QVariantList>

#include <functional>
#include <limits>
#include <optional>

class QTableView;

namespace controls {

class AutocompletePopover;
class HVRulerView;
class HVTextViewDelegate;
class SpellCheckHighlighter;
class TextFontConverter;

// A range location meaning "no such place".
inline constexpr int kTextNotFound = std::numeric_limits<int>::max();

inline constexpr char kTakingColorPanelNotification[] = "TakingColorPanel";
inline constexpr char kReleasingColorPanelNotification[] = "ReleasingColorPanel";
// Posted by every HVTextView whose selection changes (object: the view).
inline constexpr char kTextViewDidChangeSelectionNotification[] = "NSTextViewDidChangeSelectionNotification";
// Posted by every HVTextView whose format for typing changes (object: the view).
inline constexpr char kTextViewDidChangeTypingAttributesNotification[] =
    "NSTextViewDidChangeTypingAttributesNotification";

// Posted by every HVTextView after an edit of its text (object: the view),
// with the edited mask under kTextStorageEditedMaskKey: attributes when only
// the look of the text changed, characters when the text itself did.
inline constexpr char kTextStorageDidProcessEditingNotification[] = "NSTextStorageDidProcessEditingNotification";
inline constexpr char kTextStorageEditedMaskKey[] = "NSTextStorageEditedMask";
enum : int { kTextStorageEditedAttributes = 1, kTextStorageEditedCharacters = 2 };

inline constexpr char kTextViewAutomaticTextCompletionDefault[] = "TextView Automatic Text Completion";
inline constexpr char kTextViewInlinePredictionDefault[] = "TextView Inline Prediction";
inline constexpr char kTextViewMathExpressionCompletionDefault[] = "TextView Math Expression Completion";
inline constexpr char kTextViewOverrideChangeFontDefault[] = "TextView Override changeFont";
inline constexpr char kSmartPasteURLDefault[] = "Smart Paste URL";
inline constexpr char kSmartPasteURLStringDefault[] = "Smart Paste URL String";
inline constexpr char kSmartPasteURLInsertMarkdownLinksDefault[] = "Smart Paste URL Insert Markdown Links";

// The application's rich-text view: the in-place editor of figures on the
// canvas and the notes editor. Over QTextEdit it adds smart paste, link
// paste, run-by-run font changes, the colour-panel hand-over, delegate key
// hooks and an autocomplete list fed by the delegate. Its text is the
// model's attributed text; positions are UTF-16 indexes as in the model.
class HVTextView : public QTextEdit {
    Q_OBJECT
public:
    explicit HVTextView(QWidget* parent = nullptr);
    ~HVTextView() override;

    bool isIgnoringChangeColor() const { return m_ignoringChangeColor; }
    void setIgnoringChangeColor(bool ignoring) { m_ignoringChangeColor = ignoring; }
    // Kept for the owner; the view itself does not read it.
    bool useMarkdownFormatting() const { return m_useMarkdownFormatting; }
    void setUseMarkdownFormatting(bool use) { m_useMarkdownFormatting = use; }

    // Not owned. A delegate that answers the three completion questions
    // (items, insertion, strings) switches autocomplete on for good.
    HVTextViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(HVTextViewDelegate* delegate);

    // The text as the model holds it.
    int textLength() const;
    // The characters alone, cheaper than attributedString() on long texts.
    QString string() const;
    tavlocore::TXAttributedString attributedString() const;
    void setAttributedString(const tavlocore::TXAttributedString& string);
    tavlocore::TXAttributedString attributedSubstringFromRange(tavlocore::TXTextRange range) const;
    void replaceCharactersInRangeWithAttributedString(tavlocore::TXTextRange range,
                                                      const tavlocore::TXAttributedString& string);
    // The new characters take the attributes the text system gives typing there.
    void replaceCharactersInRangeWithString(tavlocore::TXTextRange range, const QString& string);
    void addAttributesInRange(const tavlocore::TXTextAttributes& attributes, tavlocore::TXTextRange range);
    // The range as RTF or RTFD carries it, with the attachment data it refers to.
    RichTextDocument richTextDocumentFromRange(tavlocore::TXTextRange range) const;
    // Attachment contents (pictures are shown); pasted RTFD adds to them.
    QMap<QString, QByteArray> attachmentData() const { return m_attachments; }
    void addAttachmentData(const QMap<QString, QByteArray>& attachments);

    tavlocore::TXTextRange selectedRange() const;
    void setSelectedRange(tavlocore::TXTextRange range);
    tavlocore::TXTextAttributes typingAttributes() const;
    void setTypingAttributes(const tavlocore::TXTextAttributes& attributes);

    // Reads the input-trait settings. Inline prediction maps to the input
    // method's predictive-text hint; the other two have no Linux counterpart
    // and are only kept.
    void configureTextInputTraits();
    bool isAutomaticTextCompletionEnabled() const { return m_automaticTextCompletion; }
    bool isInlinePredictionEnabled() const { return m_inlinePrediction; }
    bool isMathExpressionCompletionEnabled() const { return m_mathExpressionCompletion; }

    // Misspelt words are underlined as the text is typed. A new view
    // follows the user default kTXPreferencesCheckSpellingAsYouType, and
    // every view follows it when it changes.
    bool isContinuousSpellCheckingEnabled() const { return !m_spellCheckHighlighter.isNull(); }
    void setContinuousSpellCheckingEnabled(bool enabled);
    // What is typed into rich text is substituted by these switches, each
    // substitution one undo step (TextSubstitutions.h). A new view follows
    // the TavloCore preferences, as it does for spell checking.
    TextSubstitutionSwitches textSubstitutions() const { return m_textSubstitutions; }
    void setTextSubstitutions(const TextSubstitutionSwitches& switches) { m_textSubstitutions = switches; }

    using QTextEdit::copy;
    using QTextEdit::cut;
    using QTextEdit::paste;
    Q_INVOKABLE void paste(QObject* sender);
    Q_INVOKABLE void smartPaste(QObject* sender);
    Q_INVOKABLE void copy(QObject* sender);
    Q_INVOKABLE void cut(QObject* sender);
    // The sender is a TextFontConverter (the font panel).
    Q_INVOKABLE void changeFont(QObject* sender);
    // The sender is the colour panel, or any object with a "color" property.
    Q_INVOKABLE void changeColor(QObject* sender);
    Q_INVOKABLE void toggleRuler(QObject* sender);
    Q_INVOKABLE void complete(QObject* sender);
    // Types a tab character, whatever the paragraph.
    Q_INVOKABLE void insertTab(QObject* sender);

    // The key being handled, null outside key handling: the "current event"
    // of the delegate's key and command questions.
    const QKeyEvent* currentKeyEvent() const { return m_currentKeyEvent; }
    // What the view does with an editing command the delegate left to it.
    void performCommandBySelector(const QByteArray& selector, QKeyEvent* event);

    // Asks the font panel to show the selection's font, unless the shared
    // colour panel is up without the font panel.
    void updateFontPanel();
    static void setSharedPanelVisibility(std::function<bool()> colorPanelVisible,
                                         std::function<bool()> fontPanelVisible);

    // Font traits where typing goes now (1 italic, 2 bold), and whether the
    // text takes them (HVTextViewTraits.cpp).
    bool doesHaveTrait(int trait) const;
    bool canApplyTrait(int trait) const;
    bool isTextStrikethrough() const;

    // The text setters a figure answers too, on the selected text, or on
    // what is typed next when nothing is selected; each is one step of the
    // view's undo (HVTextViewTextSetters.cpp). A read-only view stays.
    void setTextForegroundColor(const QColor& color);
    // A clear colour takes the background away.
    void setTextBackgroundColor(const QColor& color);
    void setTextFontFamily(const QString& family);
    void setTextFontSize(double size);
    void setTextBold(bool bold);
    void setTextItalic(bool italic);
    void setTextUnderline(bool underline);
    void setTextStrikethrough(bool strikethrough);
    void setTextSuperscript(bool superscript);
    void setTextSubscript(bool subscript);
    // The installed face with that PostScript name (its family, weight and
    // slant too); an unknown name changes nothing.
    void setTextFontFace(const QString& postScriptName);
    // Letter spacing in points; none goes back to the font's own.
    void setTextKern(std::optional<double> kern);
    // A QFont::Capitalization value.
    void setTextCapitalization(int capitalization);
    // TXTextAlignment codes, on every paragraph the selection touches.
    void setTextHorizontalAlignment(int alignment);
    // Line height and spacing of every paragraph the selection touches: -1
    // keeps a value, 0 clears it.
    void setTextMinLineHeightMaxLineHeightLineHeightMultipleLineSpacing(double minimum, double maximum, double multiple,
                                                                        double spacing);
    void resetTextLineHeight();
    void setTextParagraphSpacingBeforeAfter(double before, double after);
    // The alignment "natural" means for the user's writing direction.
    static int actualNaturalTextAlignment();

    bool isRulerVisible() const { return m_rulerVisible; }
    void setRulerVisible(bool visible);
    // While the view uses the ruler and shows it, the horizontal ruler of
    // the zoom scroll view around it shows the indents and tab stops of the
    // paragraph at the cursor (HVTextViewRuler.cpp).
    bool usesRuler() const { return m_usesRuler; }
    void setUsesRuler(bool uses);
    void updateRuler();

    // Tells the owner the text was changed by one of the view's own edits.
    void didChangeText();

    bool hasMarkedText() const { return m_markedTextLength > 0; }

    // Autocomplete.
    void setupAutocomplete();
    bool isAutocompleteEnabled() const { return !m_autocompletePopover.isNull(); }
    void insertCompletion();
    tavlocore::TXTextRange rangeForUserCompletion() const;
    bool didAutocompleteHandleKeyDown(QKeyEvent* event);
    void autocompleteDidChangeSelection();
    void popoverWillShow();
    AutocompletePopover* autocompletePopover() const;
    QTableView* autocompleteTableView() const;
    QVariantList autocompleteMatchItems() const { return m_autocompleteMatchItems; }
    QString autocompleteSubstring() const { return m_autocompleteSubstring; }
    qint64 autocompleteLastPosition() const { return m_autocompleteLastPosition; }
    // Everything that is not a letter or digit ends a word.
    static bool isAutocompleteWordBoundary(QChar c);

signals:
    void textDidChange();
    void rulerVisibilityChanged(bool visible);
    void fontPanelUpdateRequested(const QFont& font);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;
    // A view whose text keeps pictures as attachments takes a pasted
    // picture here; true when it did.
    virtual bool insertPictureFromMimeData(const QMimeData*) { return false; }
    // From now on the view keeps its own text-checking switches, whatever
    // the TavloCore preferences say.
    void stopFollowingTextCheckingPreferences() { m_followsTextCheckingPreferences = false; }

private:
    // One edit step over the paragraph styles of the paragraphs the
    // selection touches.
    void changeSelectedParagraphStyles(const std::function<void(tavlocore::TXParagraphStyle&)>& change);
    void standardKeyDown(QKeyEvent* event);
    // The substitutions for the character the key just typed.
    void substituteTypedCharacter(int caretBefore, int lengthBefore);
    bool interpretCommandArrowKey(QKeyEvent* event);
    void pasteFromMimeData(const QMimeData* source);
    bool pasteURL(const QMimeData* source);
    void standardPaste(const QMimeData* source);
    void smartPasteFromMimeData(const QMimeData* source);
    void replaceSelectionWithRichText(const RichTextDocument& document);
    SmartPasteContext smartPasteContext() const;
    QFont effectiveFont(const QTextCharFormat& format) const;
    void convertFontRuns(const TextFontConverter& converter, bool tellDelegate);
    void convertTypingFont(const TextFontConverter& converter);
    void selectionDidChange();
    // Applies `change` to the format of every stretch of the selection, or
    // of the typing format, as one step.
    void changeSelectedCharFormats(const std::function<void(QTextCharFormat&)>& change);
    // Takes the view's markers off the ruler it last gave them to.
    void releaseRuler();
    void documentContentsDidChange(int position, int removed, int added);

    bool m_ignoringChangeColor = false;
    // The selection the last panel colour went to, and the undo depth it left.
    struct ColorChange {
        int start = -1;
        int end = -1;
        int undoSteps = -1;
    } m_lastColorChange;
    bool m_useMarkdownFormatting = false;
    HVTextViewDelegate* m_delegate = nullptr;
    QKeyEvent* m_currentKeyEvent = nullptr;

    bool m_automaticTextCompletion = true;
    bool m_inlinePrediction = true;
    bool m_mathExpressionCompletion = false;
    bool m_rulerVisible = false;
    bool m_usesRuler = false;
    QPointer<HVRulerView> m_rulerWithMarkers;
    bool m_dropping = false;
    bool m_markNextCopy = false;
    int m_markedTextLength = 0;
    QMap<QString, QByteArray> m_attachments;
    int m_lastSelectionPosition = -1;
    int m_lastSelectionAnchor = -1;
    // The text and edit count as the last edit left them, to tell an edit
    // of the look from one of the characters.
    QString m_editedText;
    int m_editedRevision = 0;

    QPointer<SpellCheckHighlighter> m_spellCheckHighlighter;
    TextSubstitutionSwitches m_textSubstitutions;
    bool m_followsTextCheckingPreferences = true;
    QPointer<AutocompletePopover> m_autocompletePopover;
    QVariantList m_autocompleteMatchItems;
    QString m_autocompleteSubstring;
    qint64 m_autocompleteLastPosition = -1;
};

} // namespace controls
