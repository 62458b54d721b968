#pragma once

#include "controls/Popover.h"
#include "project/StatusBarModuleController.h"
#include "shelves/statusbar/TextStatistics.h"
#include "tavlocore/text/TXAttributedString.h"

#include <QPointer>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class QFont;
class QPushButton;

namespace controls {
class HVTextView;
}

namespace tavlocore {
class TXBaseDrawingView;
class TXBaseFigure;
} // namespace tavlocore

namespace shelves {

// Characters as a reader counts them: one per grapheme cluster, so "é"
// written with a combining accent and a flag emoji count one each.
std::uint64_t visualCharacterCount(const QString& text);

// The module's width for a title that many points wide: 150, then steps of
// 30 as the title and its margins need, 420 at most.
double wordCountPreferredWidthForTitleWidth(double titleWidth);

// The details' text is 308 wide; the popover keeps 16 round it.
inline constexpr double kWordCountDetailsTextWidth = 308.0;
inline constexpr double kWordCountDetailsMargin = 16.0;
// The popover's content for a details text that tall.
QSize wordCountDetailsContentSizeForTextHeight(double textHeight);
// The height of the text laid out at the details' width, rounded up.
double wordCountDetailsTextHeight(const tavlocore::TXAttributedString& text);

// The word count of the selected figures on the window's canvas: a flat
// button reads words and characters, its tooltip adds lines and paragraphs,
// and a press opens readability and tone in a popover.
class WordCountStatusBarModuleController : public project::StatusBarModuleController,
                                           private controls::PopoverDelegate {
    Q_OBJECT
public:
    explicit WordCountStatusBarModuleController(project::StatusBarController* statusBarController);
    ~WordCountStatusBarModuleController() override;

    QString identifier() const override;
    QString title() const override;
    int layoutRole() const override { return 1; }
    double preferredWidth() override;
    int layoutPriority() const override { return 100; }
    void refresh() override;
    void deactivate() override;

    QPushButton* summaryButton() const;
    // The popover of the last opening, kept after it closed.
    controls::Popover* detailsPopover() const { return m_detailsPopover; }
    controls::HVTextView* detailsTextView() const;
    WordCountStats currentStats() const { return m_currentStats; }

    // The button's action: counts everything, the costly metrics too, and
    // shows the details above the button.
    Q_INVOKABLE void showDetails(QObject* sender);
    // Closes the popover of an earlier opening and builds a new one.
    void createDetailsPopover();
    void refreshDetailsPopover();
    void layoutDetailsPopoverForAttributedString(const tavlocore::TXAttributedString& text);
    // The selection on the active canvas, summed figure by figure; zero
    // without a canvas or a selection.
    WordCountStats calculateStatsIncludingExtendedMetrics(bool extended) const;

    // What one figure counts; none for a figure that counts nothing (an
    // asset preview without captions).
    static std::optional<QString> textForFigure(const std::shared_ptr<tavlocore::TXBaseFigure>& figure,
                                                const tavlocore::TXBaseDrawingView* view, bool editing,
                                                const std::shared_ptr<tavlocore::TXBaseFigure>& editingFigure);
    static QString summaryStringForStats(const WordCountStats& stats);
    static QString tooltipStringForStats(const WordCountStats& stats);
    static tavlocore::TXAttributedString detailsAttributedStringForStats(const WordCountStats& stats);
    // The button's font when it has none of its own: the menu font at 12.
    static QFont summaryFont();

protected:
    QWidget* makeView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void popoverWillShow(controls::Popover& popover) override;
    void popoverWillClose(controls::Popover& popover) override;
    void showStatsOnButton();

    QPointer<QPushButton> m_summaryButton;
    QPointer<controls::Popover> m_detailsPopover;
    QPointer<controls::HVTextView> m_detailsTextView;
    WordCountStats m_currentStats;
};

} // namespace shelves
