#pragma once

#include "tavlocore/figures/TXBaseShape.h"

#include <QDateTime>
#include <QFont>
#include <QSizeF>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace tavlocore {

class TXAsset;
class TXAssetLibrary;
class TXTextEditor;
enum class TXMarkdownLineFormat;

// How an asset figure shows its asset.
enum TXDisplayingAs : int {
    kTXDisplayingAsIcon = 0,
    kTXDisplayingAsPreview = 1,
    kTXDisplayingAsTextFigure = 2,
    kTXDisplayingAsLiveWebPage = 3,
};

inline constexpr double kTXDefaultInternalMargin = 4.0;
// The side of the square a file shown as an icon takes by itself.
inline constexpr double kTXAssetFigureIconSide = 64.0;
inline constexpr double kTXAssetFigureMinimumIconSide = 16.0;
inline constexpr double kTXAssetFigureMaximumIconSide = 1024.0;
inline constexpr double kTXDefaultFontSize = 12.0;
inline constexpr double kTXMaximumTextShadowBlur = 100.0;
inline constexpr double kTXMaximumTextShadowOffset = 1000.0;
inline const QString kTXDefaultFontFamily = QStringLiteral("Helvetica");

// A figure that shows an asset (a file of the project) and bears text: the
// text of a text figure, the caption of an image or file figure.
// How the text of a figure sits in it, the same for most figures of a board.
struct TXAssetFigureLayoutFields {
    double internalMargin = kTXDefaultInternalMargin;
    double minHeight = 0;
    int textVerticalAlignment = 0;
    bool freeFormSizing = false;
    bool autoSizing = false;

    bool operator==(const TXAssetFigureLayoutFields&) const = default;
};

// The file a figure shows: text figures, the most of all figures, show none.
struct TXAssetFigureAssetFields {
    QString assetUUID;

    bool operator==(const TXAssetFigureAssetFields&) const = default;
};

// The fields of a figure of a file that most such figures leave as they are.
struct TXAssetFigureRareFields {
    bool captionVisible = false;
    QString secondaryAssetUUID;
    int displayPage = 1;
    QString equation;
    int equationAlignment = 0;
    int equationNotation = 0;
    QByteArray syncFileBookmark;
    QString syncFileLastKnownPath;
    int syncFileDirection = 0;
    QByteArray syncFileDigest;
    QDateTime syncFileDate;
    QByteArray backingFileDigest;
    TXTextAttributes defaultTextAttributes;
    QSizeF iconSize = QSizeF(kTXAssetFigureIconSide, kTXAssetFigureIconSide);
    bool captionWithinShapeBorder = false;
    QString previewShapeShifterName;
    bool autoInflateToAvoidClipping = false;
    // --- text look ---
    QGradientStops textGradient;
    double textGradientAngleInDegrees = 0;
    bool textShadowed = false;
    QColor textShadowColor = QColor(0, 0, 0, 128);
    double textShadowBlur = 2.0;
    double textShadowXOffset = 1.0;
    double textShadowYOffset = 1.0;
    QVariantMap textFormatter;
    QString placeholderText;
    // --- end of text look ---

    bool operator==(const TXAssetFigureRareFields&) const = default;
};

class TXAssetFigure : public TXBaseShape {
public:
    // A file figure.
    static std::shared_ptr<TXAssetFigure> create(const QString& uuid = QString());

    TXFigureKind kind() const override { return TXFigureKind::Asset; }

    QString assetUUID() const { return m_assetFields->assetUUID; }
    void setAssetUUID(const QString& uuid);
    // The asset in the library of the figure's project; null outside a
    // project or for an unknown UUID. Main thread.
    std::shared_ptr<TXAsset> asset() const;
    std::shared_ptr<TXAsset> noteAsset() const override { return asset(); }
    int displayingAs() const { return m_displayingAs; }
    void setDisplayingAs(int displayingAs);
    virtual int defaultDisplayingAs() const { return kTXDisplayingAsIcon; }
    bool isDisplayingAsIcon() const { return m_displayingAs == kTXDisplayingAsIcon; }
    bool isDisplayingAsPreview() const { return m_displayingAs == kTXDisplayingAsPreview; }
    bool isDisplayingAsTextFigure() const { return m_displayingAs == kTXDisplayingAsTextFigure; }

    // What the figure can show and what it shows it with
    // (TXAssetFigureDisplayOptions.cpp).
    // The asset behind what the figure shows: a text figure's attachment
    // when it has one, else its own asset.
    std::shared_ptr<TXAsset> previewAsset() const;
    // A figure of a web address.
    bool isURLFigure() const;
    // Any figure that shows an asset can show it as an icon.
    bool canDisplayAsIcon() const;
    bool canDisplayAsPreview() const;
    bool canDisplayAsTextFigure() const;
    bool isDisplayingAsPreviewWithCaptions() const { return isDisplayingAsPreview() && m_rareAssetFields->captionVisible; }
    // Whether a click anywhere on the figure follows its link; links of
    // that kind are not kept yet.
    bool isEntireFigureLink() const { return false; }
    // A second file attached to a text figure: null without one, or when
    // the project does not hold it.
    std::shared_ptr<TXAsset> secondaryAsset() const;
    bool isDisplayingAsTextFigureWithAttachment() const { return isDisplayingAsTextFigure() && secondaryAsset(); }
    // The type of the asset shown; empty without one.
    QString assetType() const;
    // The figure's title for searches and file names: its text, else its
    // asset's title.
    QString searchableTitle() const;
    // A placeholder stands in for a picture yet to come: a click on its
    // badge, or a paste while it is selected, swaps its file.
    bool isPlaceholder() const { return m_placeholder; }
    void setPlaceholder(bool placeholder);
    // Figures that show a picture: images, and files shown as previews.
    bool canBePlaceholder() const;
    // The icon of a file shown as one, each side 16 to 1024 (clamped); a
    // figure showing its icon takes the new size.
    QSizeF iconSize() const { return m_rareAssetFields->iconSize; }
    void setIconSize(const QSizeF& size);
    // The preview is clipped to the outline of this shape (an internal
    // name of the shape table) and stroked along it; empty: none. A name
    // this version does not know is kept and draws no outline.
    QString previewShapeShifterName() const { return m_rareAssetFields->previewShapeShifterName; }
    void setPreviewShapeShifterName(const QString& name);
    // The caption lies inside the preview's outline rather than below it.
    bool isCaptionWithinShapeBorder() const { return m_rareAssetFields->captionWithinShapeBorder; }
    void setCaptionWithinShapeBorder(bool within);
    // A text figure of a shape that cuts into its text area can grow its
    // bounds until the text fits inside the outline.
    bool canToggleAutoInflateBoundsToAvoidClipping() const;
    bool autoInflateToAvoidClipping() const { return m_rareAssetFields->autoInflateToAvoidClipping; }
    void setAutoInflateToAvoidClipping(bool inflate);
    // Where the text is laid out and drawn: the bounds less the internal
    // margin and, for a figure that grows to fit, the part of them inside
    // the outline.
    QRectF textBounds() const;

    // Sync files and file-backed text (TXAssetFigureSyncFiles.cpp). A text
    // figure can be kept in step with an outside text file: 0 both ways, 1
    // the figure's text goes to the file, 2 the file's goes to the figure.
    // Outside changes are watched while the figure's idea space is loaded.
    bool canHaveSyncFile() const;
    // The file's path as last resolved; empty without one.
    QUrl syncFile() const;
    // None disconnects. The file must exist to be connected.
    void setSyncFile(const QUrl& url);
    int syncFileDirection() const { return m_rareAssetFields->syncFileDirection; }
    void setSyncFileDirection(int direction);
    // A file-backed figure only ever exports.
    int effectiveSyncFileDirection() const;
    // The text goes to the sync file, or comes from it; false when the file
    // cannot be written or read. An import registers no undo.
    bool syncExportToSyncFile();
    bool syncImportFromSyncFile();
    // What the sync file was at the last sync (SHA-256), for telling an
    // outside change from the figure's own write.
    const QByteArray& syncFileDigest() const { return m_rareAssetFields->syncFileDigest; }
    void setSyncFileDigest(const QByteArray& digest) { m_rareAssetFields.edit().syncFileDigest = digest; }
    // The sync file's modification date at the last sync.
    const QDateTime& syncFileDate() const { return m_rareAssetFields->syncFileDate; }
    void setSyncFileDate(const QDateTime& date) { m_rareAssetFields.edit().syncFileDate = date; }
    // The sync file's digest and date as they are now: a figure just made
    // from the file counts as in step with it.
    void syncFileUpdateHashAndDate();
    // The same for the backing file.
    const QByteArray& backingFileDigest() const { return m_rareAssetFields->backingFileDigest; }
    void setBackingFileDigest(const QByteArray& digest) { m_rareAssetFields.edit().backingFileDigest = digest; }
    // MIME types; empty when the figure cannot have one.
    QStringList allowedSyncFileTypes() const;
    QStringList allowedFileBackedTextFileTypes() const;
    // The figure's text lives in the file of its asset, a text asset.
    bool isFileBackedTextFigure() const;
    bool canConvertToFileBackedTextFigure() const;
    bool writeActiveTextToFileURL(const QUrl& url, QString* error) const;
    // The figure's asset becomes the file (0 a copy in the project, 1 an
    // alias to it); the text stays. Registers no undo: the caller registers
    // the inverse (convertToEmbeddedTextFigure).
    bool convertToFileBackedTextFigureWithFileURLFileTransferOperation(const QUrl& url, int operation);
    // The figure keeps its text and lets go of the file: a linked file stays
    // where it is, an embedded one goes to the trash. No undo.
    bool convertToEmbeddedTextFigure();
    // Writes the text to the backing file; false when it cannot.
    bool saveCachedFileBackedActiveText();
    // The file the figure's text also lives in or goes to, as watched.
    QStringList watchedTextFilePaths() const;
    // An outside change of a watched file reached the figure.
    void watchedTextFileDidChange(const QString& path);
    // The sync file's stored form (bookmark data and its last known path).
    const QByteArray& syncFileBookmark() const { return m_rareAssetFields->syncFileBookmark; }
    const QString& syncFileLastKnownPath() const { return m_rareAssetFields->syncFileLastKnownPath; }
    void setSyncFileBookmarkLastKnownPath(const QByteArray& bookmark, const QString& path);
    // A PDF shown as a preview draws one page of it.
    bool isPDFDocumentDrawingPreview() const { return isDisplayingAsPreview() && isPDFDocument(); }
    // The page shown, from 1.
    int displayPage() const { return m_rareAssetFields->displayPage; }
    // The PDF's page count; 1 for any other file, and for a PDF that cannot
    // be read, which shows as a placeholder.
    int numberOfPages() const;
    // Captions, attachments and PDF pages (TXAssetFigurePreviews.cpp).
    // A preview's caption is the figure's text, shown in a strip along the
    // foot of the figure; the caption's switch and the attachment's UUID
    // are saved with the figure. Each setter is one undo step.
    bool isCaptionVisible() const { return m_rareAssetFields->captionVisible; }
    void setCaptionVisible(bool visible);
    // Shows the caption below the picture, the figure growing by the strip;
    // an empty caption starts as the asset's title.
    void enableCaption();
    // Hides the caption and gives the strip back; the text stays for the
    // next time it shows.
    void clearCaption();
    // The strip the caption takes: as tall as its text at the figure's
    // width (one line at least), at most half the figure. Any thread.
    QRectF captionBounds() const;
    const QString& secondaryAssetUUID() const { return m_rareAssetFields->secondaryAssetUUID; }
    // An empty UUID takes the attachment away.
    void setSecondaryAssetUUID(const QString& uuid);
    // The figure's asset is a PDF file.
    bool isPDFDocument() const;
    // Pages count from 1; a page beyond the last shows the last.
    void setDisplayPage(int page);

    // Automation forms of the asset (TXBaseFigureAPI.cpp); empty or none
    // where there is no such value.
    QString apiUrl() const;
    // The file's path (an alias's target).
    QString apiAssetFile() const;
    QString apiAssetId() const { return assetUUID(); }
    // The file name's extension in lower case.
    QString apiAssetFileKind() const;
    // PDF files only.
    std::optional<int> apiDisplayPage() const;
    QString apiSyncFile() const;
    std::optional<int> apiSyncFileDirection() const;
    // The text of a picture or file figure, its caption shown or not;
    // empty for text figures, whose text is no caption.
    QString captionIncludingStoredCaption() const;

    // Where the text lies in a taller box: top (0), middle (1) or bottom (2).
    int textVerticalAlignment() const { return m_layoutFields->textVerticalAlignment; }
    void setTextVerticalAlignment(int alignment);
    // The horizontal alignment (TXTextAlignment) of the text's start, as
    // typing there would produce it. Setting it aligns every paragraph and
    // what is typed next.
    int textHorizontalAlignment() const;
    void setTextHorizontalAlignment(int alignment);
    // A text block that follows its text never gets lower than its minimum
    // height, in points; 0 means none.
    bool hasMinHeight() const { return m_layoutFields->minHeight > 0; }
    double minHeight() const { return m_layoutFields->minHeight; }
    void setMinHeight(double height);

    bool canBearText() const override { return true; }
    const TXAttributedString& activeText() const override { return m_text; }
    void setActiveText(const TXAttributedString& text) override;
    // The defaults under the attributes of the text's start: what typing
    // there would produce.
    TXTextAttributes activeTextAttributes() const override;
    TXTextAttributes defaultActiveTextAttributes() const { return m_rareAssetFields->defaultTextAttributes; }
    void setDefaultActiveTextAttributes(const TXTextAttributes& attributes);
    // Line height and spacing over the whole text and the defaults: -1 keeps
    // a value, 0 clears it.
    void setTextMinLineHeightMaxLineHeightLineHeightMultipleLineSpacing(double minimum, double maximum,
                                                                        double multiple, double spacing);

    // The whole text and what typing would produce take the trait or lose
    // it (TXAssetFigureTextTraits.cpp).
    void setTextBold(bool bold);
    void setTextItalic(bool italic);
    void setTextUnderline(bool underline);
    void setTextStrikethrough(bool strikethrough);
    // Switching one on switches the other off; off leaves the other as it is.
    void setTextSuperscript(bool superscript);
    void setTextSubscript(bool subscript);
    // Character attributes of the whole text and of what typing produces; a
    // clear background colour takes the background away.
    void setTextForegroundColor(const QColor& color);
    void setTextBackgroundColor(const QColor& color);
    void setTextFontFamily(const QString& family);
    // Sizes of 0 and less change nothing.
    void setTextFontSize(double size);
    // --- text face, kern, capitalisation ---
    // The installed face with that PostScript name, with its family, weight
    // and slant; a name no installed face has changes nothing.
    void setTextFontFace(const QString& postScriptName);
    // Letter spacing in points; none goes back to the font's own.
    void setTextKern(std::optional<double> kern);
    // A QFont::Capitalization value, that of the text's start.
    int textCapitalization() const;
    void setTextCapitalization(int capitalization);
    // --- end of text face, kern, capitalisation ---
    // --- text look --- (TXAssetFigureTextLook.cpp; each setter one undo step)
    // The glyphs painted with a linear gradient instead of their colours;
    // empty stops: the text's own colours. Stops are kept sanitized.
    QGradientStops textGradient() const { return m_rareAssetFields->textGradient; }
    void setTextGradient(const QGradientStops& stops);
    // Stored as given, which is the opposite of the angle people see; as
    // the fill gradient's angle, counterclockwise with y up once negated back.
    double textGradientAngleInDegrees() const { return m_rareAssetFields->textGradientAngleInDegrees; }
    void setTextGradientAngleInDegrees(double degrees);
    // A shadow cast by the glyphs themselves, apart from the figure's own.
    bool isTextShadowed() const { return m_rareAssetFields->textShadowed; }
    void setTextShadowed(bool shadowed);
    QColor textShadowColor() const { return m_rareAssetFields->textShadowColor; }
    void setTextShadowColor(const QColor& color);
    // In points, 0 to kTXMaximumTextShadowBlur.
    double textShadowBlur() const { return m_rareAssetFields->textShadowBlur; }
    void setTextShadowBlur(double blur);
    // In points, y down, within kTXMaximumTextShadowOffset either way.
    double textShadowXOffset() const { return m_rareAssetFields->textShadowXOffset; }
    void setTextShadowXOffset(double offset);
    double textShadowYOffset() const { return m_rareAssetFields->textShadowYOffset; }
    void setTextShadowYOffset(double offset);
    // A custom data key's property list: a text that reads as a number is
    // shown formatted by it. Empty: shown as typed.
    QVariantMap textFormatter() const { return m_rareAssetFields->textFormatter; }
    void setTextFormatter(const QVariantMap& formatter);
    // The text as drawn: formatted by the text formatter when it reads as
    // a number, else the text as shown (textWithInlineMetaAsShown).
    TXAttributedString displayedText() const;
    // Shown, dimmed, while the figure has no text; never part of the text.
    QString placeholderText() const { return m_rareAssetFields->placeholderText; }
    void setPlaceholderText(const QString& text);
    // Automatic line height for every paragraph and what is typed next.
    void resetTextLineHeight();
    // -1 keeps that side; other values below 0 count as 0.
    void setTextParagraphSpacingBeforeAfter(double before, double after);
    // --- end of text look ---
    // Each font of the text (a run read over the defaults) and of the
    // defaults goes through the conversion; what it answers none for stays.
    using FontConversion = std::function<std::optional<QFont>(const QFont&)>;
    void changeFont(const FontConversion& convert);

    // --- figure tags --- (TXAssetFigureTags.cpp)
    // The figure's tags: its own together with its asset's. Menus, flags,
    // searches and editors all read these.
    QSet<QString> figureTagUUIDs() const;
    // The asset figure's tags, else the figure's own.
    static QSet<QString> figureTagUUIDsOf(const TXBaseFigure& figure);
    // Writes the figure's own tags and its asset's as one undo step, so both
    // agree afterwards; nothing in a project that may not change.
    void setFigureTagUUIDs(const QSet<QString>& uuids);
    // --- end of figure tags ---
    // --- figure tags in a library --- (TXAssetFigureTagReaders.cpp)
    // figureTagUUIDsOf, with the asset looked up in `library` as well: for
    // readers that hold a figure whose drawing is not (yet) in a project.
    static QSet<QString> figureTagUUIDsOfInLibrary(const TXBaseFigure& figure, const TXAssetLibrary* library);
    // --- end of figure tags in a library ---
    // --- inline meta display --- (TXAssetFigureInlineMetaDisplay.cpp)
    // The text as laid out for drawing: without its "#tag" and "@resource"
    // words, and the space before each, while the user default
    // kTXPreferencesHideInlineMeta is on and the text can hold inline meta;
    // else the text itself, which keeps them all. Any thread.
    TXAttributedString textWithInlineMetaAsShown() const;
    // --- end of inline meta display ---

    // Tags written in the text as "#Name" or "#Set/Name", the ones the
    // project knows (TXAssetFigureInlineTags.cpp), in text order.
    QStringList inlineTagUUIDs() const;
    // Whether the figure's text can hold inline meta ("#tag", "@resource"):
    // text figures' text can, a caption cannot.
    bool canDetectInlineMeta() const;
    // Whether the figure's own text turns "#tag" and "@resource" words into
    // meta: its own switch, else the user default
    // kTXPreferencesAutomaticInlineMeta. Setting it gives the figure a switch
    // of its own, saved with it, as one undo step.
    bool detectInlineMeta() const;
    void setDetectInlineMeta(bool detect);
    // The figure's own switch; none follows the user default.
    std::optional<bool> detectInlineMetaSetting() const { return m_detectInlineMeta; }
    void setDetectInlineMetaSetting(std::optional<bool> detect);
    // The "#tag" and "@resource" words of the text become the figure's tags
    // and resources, the project's of those names, made when missing; the
    // text stays. True when the figure gained any (TXAssetFigureInlineMeta.cpp).
    bool addMetaAssociationsViaInlineTokens();
    // Rewrites the first place where the text names the old tag with the
    // new tag's name, and the figure's tags follow; false when the text
    // does not name the old tag or the new one is unknown.
    bool replaceInlineTagUUIDWithTagUUID(const QString& oldUUID, const QString& newUUID);

    // The in-place editor while the figure is edited, else null; the
    // drawing view that edits the figure sets it.
    std::shared_ptr<TXTextEditor> editor() const;
    void setEditor(const std::weak_ptr<TXTextEditor>& editor);
    // --- adornments ---
    bool isEditing() const { return editor() != nullptr; }
    // The text is laid out and drawn again, as after a change to how
    // texts show (TXAssetFigureTextRedraw.cpp); the figure itself stays.
    void invalidateText();
    // --- end of adornments ---
    // The Markdown rewrites of the whole lines of the text selected in the
    // editor, each one step of the editor's undo; nothing without an editor
    // (TXAssetFigureMarkdown.cpp).
    void formatSelectedTextAsMarkdownBulletedList();
    void formatSelectedTextAsMarkdownDashedList();
    void formatSelectedTextAsMarkdownNumberedList();
    void formatSelectedTextAsMarkdownChecklist();
    void formatSelectedTextAsMarkdownBlockQuote();
    void formatSelectedTextAsMarkdownCodeBlock();
    void formatSelectedTextAsMarkdownTable();
    void toggleSelectedTextMarkdownChecks();
    // The Markdown check box with that number (from 0, in text order) turns
    // over, in the editor while the figure is edited, else in its text as
    // one undo step; false when the text has no check box of that number.
    bool toggleMarkdownCheckAtIndex(int index);
    // Whether the figure's text is Markdown: its own choice (false without
    // one; isRenderMarkdownSet says whether it has one). Setting it gives the
    // figure a choice of its own, saved with it, as one undo step.
    bool renderMarkdown() const { return m_renderMarkdown.value_or(false); }
    bool isRenderMarkdownSet() const { return m_renderMarkdown.has_value(); }
    void setRenderMarkdown(bool render);
    std::optional<bool> renderMarkdownSetting() const { return m_renderMarkdown; }
    void setRenderMarkdownSetting(std::optional<bool> render);

    // Equations (TXAssetFigureEquation.cpp). An equation figure shows the
    // rendering of its source, which it keeps with the notation it was
    // rendered in (0 TeX, 1 AsciiMath, 2 MathML) and the alignment of the
    // text system (0 left, 1 right, 2 centre). Setting them is one undo step.
    const QString& equation() const { return m_rareAssetFields->equation; }
    int equationAlignment() const { return m_rareAssetFields->equationAlignment; }
    int equationNotation() const { return m_rareAssetFields->equationNotation; }
    void setEquationAlignment(const QString& equation, int alignment);
    void setEquationNotation(int notation);
    // A figure that keeps an equation source.
    bool isPDFEquation() const { return !m_rareAssetFields->equation.isEmpty(); }
    // Switching Markdown off is the user's own choice, kept as such.
    bool isRenderMarkdownDeliberatelyDisabled() const { return m_renderMarkdown == false; }

    double internalMargin() const { return m_layoutFields->internalMargin; }
    void setInternalMargin(double margin);
    // Free-form figures keep the size they are given; the others follow
    // their text (auto-sizing: the width too).
    bool isFreeFormSizing() const { return m_layoutFields->freeFormSizing; }
    void setFreeFormSizing(bool freeForm);
    bool isAutoSizing() const { return m_layoutFields->autoSizing; }
    void setAutoSizing(bool autoSizing);

    QRectF constrainBounds(const QRectF& bounds) const override;
    // A picture its size in points, a text figure the size its text takes
    // unwrapped (at least its minimum height), a file shown as an icon the
    // icon's square (TXAssetFigureSizing.cpp); without an asset the bounds stay.
    QRectF naturalBounds() const override;
    // After a change of the text or its attributes: a figure that follows
    // its text takes the height the text needs at its width, or its minimum
    // height when that is more (auto-sizing: its natural size); free-form
    // figures and figures not showing text stay.
    void updateBounds();
    // Whether the renderer may load the picture at its full resolution
    // rather than a preview; not saved.
    bool canLoadFullResolution() const { return m_canLoadFullResolution; }
    void setCanLoadFullResolution(bool canLoad) { m_canLoadFullResolution = canLoad; }
    QVariantMap currentStyle() const override;
    void setAttributesWithStyle(const QVariantMap& style) override;
    QVariantMap defaultStyle() const override;
    // Figures that space below move those under them along.
    void setBounds(const QRectF& bounds) override;
    // --- specific style fragment ---
    // The kind's part of its specific-style key, unless the figure was given
    // another (a sample standing in for a figure of another kind of file).
    // Not saved, not copied; empty gives the kind's own back.
    QString keyFragmentForSpecificStyle() const final;
    void setOverrideKeyFragmentForSpecificStyle(const QString& fragment) { m_overrideKeyFragmentForSpecificStyle = fragment; }
    const QString& overrideKeyFragmentForSpecificStyle() const { return m_overrideKeyFragmentForSpecificStyle; }
    // --- end of specific style fragment ---

protected:
    explicit TXAssetFigure(const QString& uuid, int displayingAs = kTXDisplayingAsIcon);
    std::shared_ptr<TXBaseFigure> makeCopy() const override;
    void copyAssetFieldsTo(TXAssetFigure& target) const;
    ~TXAssetFigure() override;
    // --- specific style fragment ---
    virtual QString kindKeyFragmentForSpecificStyle() const { return QStringLiteral("File"); }
    // --- end of specific style fragment ---
    QString displayableKeyFragmentForSpecificStyle() const override;

private:
    friend class TXDrawingDecoder;
    // Ends the adoption of a saved style when the look of the text (what
    // currentStyle shows of it) would change.
    void textLookWillChangeTo(const TXTextAttributes& attributes);
    // Every run, given with the attributes it shows (over the defaults),
    // and then the defaults themselves go through the change.
    void changeTextAttributes(const std::function<void(TXTextAttributes& own, const TXTextAttributes& shown)>& change);
    bool inflatesToAvoidClipping() const;
    // The text look's part of the style dictionary (TXAssetFigureTextLook.cpp).
    static void insertTextLookIntoStyle(const TXAssetFigureRareFields& look, QVariantMap& style);
    void setTextLookWithStyle(const QVariantMap& style);
    // The two halves of setEquationAlignment, each its own undo call.
    void setEquationText(const QString& equation);
    void setEquationAlignmentValue(int alignment);
    void rewriteSelectedMarkdownLines(TXMarkdownLineFormat format);
    // After the text changed: it goes on to the backing and sync files.
    void textDidChangeForFiles();
    // The text read from the file replaces the figure's without undo.
    bool importTextFromPath(const QString& path);

private:
    TXSharedFields<TXAssetFigureAssetFields> m_assetFields;
    int m_displayingAs = kTXDisplayingAsIcon;
    bool m_canLoadFullResolution = false;
    TXAttributedString m_text;
    TXSharedFields<TXAssetFigureLayoutFields> m_layoutFields;
    // Shared with the figures of equal ones (a reader makes them one).
    TXSharedFields<TXAssetFigureRareFields> m_rareAssetFields;
    std::optional<bool> m_detectInlineMeta;
    std::optional<bool> m_renderMarkdown;
    bool m_placeholder = false;
    // --- specific style fragment ---
    QString m_overrideKeyFragmentForSpecificStyle;
    // --- end of specific style fragment ---
    // Whether an editor is kept for the figure (in editors(), not here:
    // few figures are ever edited at once).
    bool m_hasEditor = false;
    // While the files' own text comes in, it does not go back out.
    bool m_importingFromFile = false;
};

} // namespace tavlocore
