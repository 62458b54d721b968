#pragma once

#include <QColor>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QWidgetAction>

#include <functional>

namespace controls {

class PaletteAction;

// One row of colour swatches, the view of a PaletteAction in one menu.
// Hovering a swatch highlights it; a click or Return chooses it; Left and
// Right move the highlight.
class ColorSwatchRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSwatchSide = 16;
    static constexpr int kSpacing = 6;
    static constexpr int kMargin = 10;

    ColorSwatchRow(PaletteAction* action, QWidget* parent);

    PaletteAction* paletteAction() const { return m_action; }
    QRect swatchRect(int index) const;
    // -1 outside every swatch.
    int swatchAt(const QPoint& point) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QPointer<PaletteAction> m_action;
};

// The swatches of a palette as a menu entry: a colour and a title each, at
// most one checked. Every menu the action is added to shows its own row of
// the same swatches. Choosing a swatch closes the open menus, then reports
// the swatch's index.
class PaletteAction : public QWidgetAction {
    Q_OBJECT
public:
    PaletteAction(const QList<QColor>& colors, const QStringList& titles, QObject* parent = nullptr);

    int count() const { return int(m_colors.size()); }
    QColor colorAt(int index) const { return m_colors.value(index); }
    QString titleAt(int index) const { return m_titles.value(index); }

    // -1 for none.
    int checkedIndex() const { return m_checked; }
    void setCheckedIndex(int index);
    int highlightedIndex() const { return m_highlighted; }
    void setHighlightedIndex(int index);

    // What a click on the swatch does; an index out of range does nothing.
    void choose(int index);

signals:
    // -1 when no swatch is highlighted any more.
    void swatchHighlighted(int index);
    void swatchChosen(int index);

protected:
    QWidget* createWidget(QWidget* parent) override;

private:
    void repaintRows();

    QList<QColor> m_colors;
    QStringList m_titles;
    int m_checked = -1;
    int m_highlighted = -1;
};

// A menu holding one palette: the stand-in for a palette menu of colour
// swatches with titles and a selection handler. A menu that wants the
// swatches inline adds the palette's action itself (addInline).
class PaletteMenu : public QMenu {
    Q_OBJECT
public:
    using SelectionHandler = std::function<void(PaletteMenu* menu, int index)>;

    PaletteMenu(const QList<QColor>& colors, const QStringList& titles, SelectionHandler handler,
                QWidget* parent = nullptr);

    PaletteAction* paletteAction() const { return m_action; }
    // The swatches.
    int numberOfItems() const { return m_action->count(); }
    // Select-one: checking one swatch unchecks the others; -1 for none.
    void setCheckedIndex(int index) { m_action->setCheckedIndex(index); }
    int checkedIndex() const { return m_action->checkedIndex(); }

    // The swatches as an entry of the menu; the palette then belongs to it.
    void addInline(QMenu* menu);

private:
    PaletteAction* m_action = nullptr;
    SelectionHandler m_handler;
};

} // namespace controls
