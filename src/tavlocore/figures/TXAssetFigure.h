#pragma once

#include "tavlocore/figures/TXBaseShape.h"

#include <QUrl>

#include <optional>

namespace tavlocore {

class TXAsset;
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
inline constexpr double kTXDefaultFontSize = 12.0;
inline const QString kTXDefaultFontFamily = QStringLiteral("Helvetica");

// A figure that shows an asset (a file of the project) and bears text: the
// text of a text figure, the caption of an image or file figure.
class TXAssetFigure : public TXBaseShape {
public:
    // A file figure.
    static std::shared_ptr<TXAssetFigure> create(const QString& uuid = QString());

    TXFigureKind kind() const override { return TXFigureKind::Asset; }

    QString assetUUID() const { return m_assetUUID; }
    void setAssetUUID(const QString& uuid);
    // The asset in the library of the figure's project; null outside a
    // project or for an unknown UUID. Main thread.
    std::shared_ptr<TXAsset> asset() const;
    int displayingAs() const { return m_displayingAs; }
    void setDisplayingAs(int displayingAs);
    virtual int defaultDisplayingAs() const { return kTXDisplayingAsIcon; }
    bool isDisplayingAsIcon() const { return m_displayingAs == kTXDisplayingAsIcon; }
    bool isDisplayingAsPreview() const { return m_displayingAs == kTXDisplayingAsPreview; }
    bool isDisplayingAsTextFigure() const { return m_displayingAs == kTXDisplayingAsTextFigure; }

    // What the figure can show and what it shows it with
    // (TXAssetFigureDisplayOptions.cpp).
    // The asset behind what the figure shows: its own asset, as no figure
    // shows a second one yet.
    std::shared_ptr<TXAsset> previewAsset() const { return asset(); }
    // A figure of a web address.
    bool isURLFigure() const;
    // Any figure that shows an asset can show it as an icon.
    bool canDisplayAsIcon() const;
    bool canDisplayAsPreview() const;
    bool canDisplayAsTextFigure() const;
    // Captions under previews are not kept yet, so none shows one.
    bool isDisplayingAsPreviewWithCaptions() const { return false; }
    // Whether a click anywhere on the figure follows its link; links of
    // that kind are not kept yet.
    bool isEntireFigureLink() const { return false; }
    // A second file attached to a text figure; none is kept yet.
    std::shared_ptr<TXAsset> secondaryAsset() const { return nullptr; }
    bool isDisplayingAsTextFigureWithAttachment() const { return isDisplayingAsTextFigure() && secondaryAsset(); }
    // Sync files and file-backed text are not kept yet: no figure has one.
    bool canHaveSyncFile() const { return false; }
    QUrl syncFile() const { return {}; }
    int effectiveSyncFileDirection() const { return 0; }
    bool canConvertToFileBackedTextFigure() const { return false; }
    bool isFileBackedTextFigure() const { return false; }
    // PDF pages spread over the idea space are not shown yet.
    bool isPDFDocumentDrawingPreview() const { return false; }
    int displayPage() const { return 1; }
    int numberOfPages() const { return 1; }
    // Where the text lies in a taller box: top (0), middle (1) or bottom (2).
    int textVerticalAlignment() const { return m_textVerticalAlignment; }
    void setTextVerticalAlignment(int alignment);
    // The horizontal alignment (TXTextAlignment) of the text's start, as
    // typing there would produce it. Setting it aligns every paragraph and
    // what is typed next.
    int textHorizontalAlignment() const;
    void setTextHorizontalAlignment(int alignment);
    // A text block that follows its text never gets lower than its minimum
    // height, in points; 0 means none.
    bool hasMinHeight() const { return m_minHeight > 0; }
    double minHeight() const { return m_minHeight; }
    void setMinHeight(double height);

    bool canBearText() const override { return true; }
    const TXAttributedString& activeText() const override { return m_text; }
    void setActiveText(const TXAttributedString& text) override;
    // The defaults under the attributes of the text's start: what typing
    // there would produce.
    TXTextAttributes activeTextAttributes() const override;
    TXTextAttributes defaultActiveTextAttributes() const { return m_defaultTextAttributes; }
    void setDefaultActiveTextAttributes(const TXTextAttributes& attributes);
    // Line height and spacing over the whole text and the defaults: -1 keeps
    // a value, 0 clears it.
    void setTextMinLineHeightMaxLineHeightLineHeightMultipleLineSpacing(double minimum, double maximum,
                                                                        double multiple, double spacing);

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
    // Rewrites the first place where the text names the old tag with the
    // new tag's name, and the figure's tags follow; false when the text
    // does not name the old tag or the new one is unknown.
    bool replaceInlineTagUUIDWithTagUUID(const QString& oldUUID, const QString& newUUID);

    // The in-place editor while the figure is edited, else null; the
    // drawing view that edits the figure sets it.
    std::shared_ptr<TXTextEditor> editor() const { return m_editor.lock(); }
    void setEditor(const std::weak_ptr<TXTextEditor>& editor) { m_editor = editor; }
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

    // Equations (TXAssetFigureEquation.cpp). An equation figure shows the
    // rendering of its source, which it keeps with the notation it was
    // rendered in (0 TeX, 1 AsciiMath, 2 MathML) and the alignment of the
    // text system (0 left, 1 right, 2 centre). Setting them is one undo step.
    const QString& equation() const { return m_equation; }
    int equationAlignment() const { return m_equationAlignment; }
    int equationNotation() const { return m_equationNotation; }
    void setEquationAlignment(const QString& equation, int alignment);
    void setEquationNotation(int notation);
    // A figure that keeps an equation source.
    bool isPDFEquation() const { return !m_equation.isEmpty(); }
    // Whether the figure's text is Markdown: unset until the text or the
    // user decides. Switching it off is the user's own choice, kept as such.
    bool renderMarkdown() const { return m_renderMarkdown.value_or(false); }
    void setRenderMarkdown(bool render);
    bool isRenderMarkdownDeliberatelyDisabled() const { return m_renderMarkdown == false; }
    std::optional<bool> renderMarkdownSetting() const { return m_renderMarkdown; }
    void setRenderMarkdownSetting(std::optional<bool> render);
    // Whether the text qualifies for Markdown by itself.
    bool canUseMarkdown() const { return renderMarkdown(); }

    double internalMargin() const { return m_internalMargin; }
    void setInternalMargin(double margin);
    // Free-form figures keep the size they are given; the others follow
    // their text (auto-sizing: the width too).
    bool isFreeFormSizing() const { return m_freeFormSizing; }
    void setFreeFormSizing(bool freeForm);
    bool isAutoSizing() const { return m_autoSizing; }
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

protected:
    explicit TXAssetFigure(const QString& uuid, int displayingAs = kTXDisplayingAsIcon);
    std::shared_ptr<TXBaseFigure> makeCopy() const override;
    void copyAssetFieldsTo(TXAssetFigure& target) const;
    QString keyFragmentForSpecificStyle() const override { return QStringLiteral("File"); }
    QString displayableKeyFragmentForSpecificStyle() const override;

private:
    // Ends the adoption of a saved style when the look of the text (what
    // currentStyle shows of it) would change.
    void textLookWillChangeTo(const TXTextAttributes& attributes);
    // The two halves of setEquationAlignment, each its own undo call.
    void setEquationText(const QString& equation);
    void setEquationAlignmentValue(int alignment);
    void rewriteSelectedMarkdownLines(TXMarkdownLineFormat format);

private:
    QString m_assetUUID;
    int m_displayingAs = kTXDisplayingAsIcon;
    double m_internalMargin = kTXDefaultInternalMargin;
    bool m_freeFormSizing = false;
    bool m_autoSizing = false;
    bool m_canLoadFullResolution = false;
    int m_textVerticalAlignment = 0;
    double m_minHeight = 0;
    TXAttributedString m_text;
    TXTextAttributes m_defaultTextAttributes;
    std::optional<bool> m_detectInlineMeta;
    QString m_equation;
    int m_equationAlignment = 0;
    int m_equationNotation = 0;
    std::optional<bool> m_renderMarkdown;
    std::weak_ptr<TXTextEditor> m_editor;
};

} // namespace tavlocore
