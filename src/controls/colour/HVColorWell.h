#pragma once

#include "controls/Popover.h"
#include "controls/colour/ColorWell.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>

#include <optional>

class QMenu;
class QMouseEvent;
class QPainter;
class QPixmap;

namespace platform {
class MenuItem;
struct Notification;
} // namespace platform

namespace controls {

class HVColorAdjustmentView;
class HVColorPicker;
class HVTextView;

// The application's "Application NSEventTypeFlagsChanged" notification (the
// application posts it with the QKeyEvent of every modifier press and release).
inline constexpr char kColorWellFlagsChangedNotification[] = "Application NSEventTypeFlagsChanged";
// Off hides the letter of every enabled well; absent means on.
inline constexpr char kSupportColorWellLetterDefaultsKey[] = "Support ColorWell Letter";

// The application's colour well. Over the standard well it draws a thin
// bordered look of its own (the swatch may preview a two- or three-colour
// gradient of the colour, shows the transparent colour white with a red
// diagonal, may carry a letter "a"), and a plain click opens a menu: the
// transparent choice, a swatch palette, "Show Colors...", the sliders
// popover and the screen sampler.
//
// Clicks with modifiers: Meta (also Ctrl+Alt) opens the sliders popover,
// Ctrl the screen sampler, Alt does the standard well's click. Shift shows
// the well's last used colour (or the default shift colour) while it is held,
// and a Shift-click applies it.
//
// Every action the well sends stores its colour under "<object name> Last
// Used Color" when the object name is not empty and does not begin with "_".
// Wells read that colour when their object name is set, as owners name them
// after making them.
//
// With quietChangeColor, opening the shared colour panel tells the rich-text
// view that is first responder to ignore the panel's colours until the panel
// closes. Main thread.
class HVColorWell : public ColorWell, private PopoverDelegate {
    Q_OBJECT
public:
    explicit HVColorWell(QWidget* parent = nullptr);
    ~HVColorWell() override;

    // The guarded setter: normalised to sRGB; held back during the Shift
    // preview (shown when it ends) and dropped while the sliders popover is
    // shown, unless the colour comes from the preview or the popover.
    void setColor(const QColor& color) override;

    // Stores the colour under the last used key, then sends.
    bool sendActionTo(const QString& action, QObject* target) override;
    // Also hands the panel over to rich-text views that take it later.
    void activate(bool exclusive) override;

    // --- settings of the owners ---
    bool isQuietChangeColor() const { return m_quietChangeColor; }
    void setQuietChangeColor(bool quiet) { m_quietChangeColor = quiet; }
    bool isThinBordered() const { return m_thinBordered; }
    void setThinBordered(bool thin);
    bool onClickShowMiniColorPicker() const { return m_onClickShowMiniColorPicker; }
    void setOnClickShowMiniColorPicker(bool show) { m_onClickShowMiniColorPicker = show; }
    bool onClickShowColorsPanel() const { return m_onClickShowColorsPanel; }
    void setOnClickShowColorsPanel(bool show) { m_onClickShowColorsPanel = show; }
    bool isLetterAEnabled() const { return m_letterAEnabled; }
    void setLetterAEnabled(bool enabled);
    // Read when the click menu is first built.
    bool allowClearColor() const { return m_allowClearColor; }
    void setAllowClearColor(bool allow) { m_allowClearColor = allow; }

    // Factors of the gradient preview; 0 is unset. All three set: three
    // colours; start and end only: two; otherwise a plain swatch.
    float startGradientEmboldenPercentage() const { return m_startEmbolden; }
    void setStartGradientEmboldenPercentage(float percentage);
    float middleGradientEmboldenPercentage() const { return m_middleEmbolden; }
    void setMiddleGradientEmboldenPercentage(float percentage);
    float endGradientEmboldenPercentage() const { return m_endEmbolden; }
    void setEndGradientEmboldenPercentage(float percentage);
    // The well's colour emboldened by the factor; 0 gives it plain.
    QColor emboldenedColor(double percentage) const;

    // The Shift colour when nothing is stored; invalid disables the Shift
    // preview and Shift-click. Setting it shows the stored last used colour,
    // or this one, until the owner sets another.
    QColor defaultShiftColor() const { return m_defaultShiftColor; }
    void setDefaultShiftColor(const QColor& color);

    QFont letterAFont() const { return m_letterAFont.value_or(QFont()); }
    void setLetterAFont(const QFont& font) { m_letterAFont = font; update(); }

    // --- state ---
    bool isApplyingPopoverAdjustment() const { return m_applyingPopoverAdjustment; }
    bool isFakeActive() const { return m_fakeActive; }
    bool isStandardColorPanelVisible() const { return m_standardColorPanelIsVisible; }
    bool isPreviewingShiftColor() const { return m_previewingShiftColor; }
    QColor previousColor() const { return m_previousColor; }
    HVTextView* textView() const;
    // Made on first use: null until then.
    HVColorPicker* colorPicker() const;
    Popover* adjustmentPopover() const { return m_adjustmentPopover; }
    HVColorAdjustmentView* popoverAdjustmentView() const;
    QMenu* popUpMenu() const;

    // "<object name> Last Used Color", or empty without a usable name.
    QString lastUsedColorDefaultsKey() const;
    // The stored last used colour, else the default shift colour.
    QColor shiftColor() const;
    void captureQuietTextView();
    void setShiftPreviewColor(const QColor& color);
    bool beginShiftColorPreview();
    void endShiftColorPreview();
    void applicationKeyFlagsChanged(const platform::Notification& notification);
    void textViewTakingColorPanel();

    // --- actions ---
    Q_INVOKABLE void showColorSliders(QObject* sender = nullptr);
    Q_INVOKABLE void showColorPanel(QObject* sender = nullptr);
    Q_INVOKABLE void showColorSampler(QObject* sender = nullptr);
    Q_INVOKABLE void chooseClearColor(QObject* sender);
    // The sender answers `color` (the swatch palette does).
    Q_INVOKABLE void chooseColor(QObject* sender);
    Q_INVOKABLE bool validateMenuItem(platform::MenuItem* item);
    void showColorPanelClosedNotification();

    // The click menu's transparent choice: 18 by 14.
    static QPixmap transparentItemImage();

protected:
    void mouseDown(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void popoverWillShow(Popover& popover) override;
    void popoverWillClose(Popover& popover) override;

    void readLastUsedColor();
    std::optional<QColor> storedLastUsedColor() const;
    void showClickMenu(QMouseEvent* event);
    void buildPopUpMenu();
    void setFakeActive(bool active);
    void drawThinBorderedWell(QPainter& painter) const;
    void drawLetter(QPainter& painter, const QRectF& rect, const QFont& font) const;

    bool m_quietChangeColor = false;
    bool m_thinBordered = true;
    bool m_onClickShowMiniColorPicker = true;
    bool m_onClickShowColorsPanel = false;
    bool m_letterAEnabled = false;
    bool m_allowClearColor = true;
    bool m_applyingPopoverAdjustment = false;
    bool m_fakeActive = false;
    bool m_standardColorPanelIsVisible = false;
    bool m_previewingShiftColor = false;
    bool m_applyingShiftColor = false;
    bool m_observingTakingColorPanel = false;
    bool m_observingColorPanelClose = false;
    float m_startEmbolden = 0;
    float m_middleEmbolden = 0;
    float m_endEmbolden = 0;
    QColor m_defaultShiftColor;
    // Made on the first drawing that needs it.
    mutable std::optional<QFont> m_letterAFont;
    QColor m_previousColor;
    QPointer<HVTextView> m_textView;
    QPointer<HVColorPicker> m_colorPicker;
    QPointer<Popover> m_adjustmentPopover;
    QPointer<HVColorAdjustmentView> m_popoverAdjustmentView;
    QPointer<QMenu> m_popUpMenu;
    platform::MenuItem* m_samplerItem = nullptr;
};

} // namespace controls
