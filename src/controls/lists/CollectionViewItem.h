#pragma once

#include "controls/lists/CollectionViewItemBase.h"

#include <QColor>

namespace controls {

// The look of the galleries' items: a rounded border while selected (when
// the border is switched on) and a translucent background while selected.
class CollectionViewItem : public CollectionViewItemBase {
    Q_OBJECT
public:
    explicit CollectionViewItem(QWidget* parent = nullptr);

    // The blue of selection borders.
    static QColor controlBlueColor();

    // Sets up the border colour and the corner radius; the constructor calls it.
    void viewDidLoad();
    void setSelected(bool selected) override;

    bool selectedBorderVisible() const { return m_selectedBorderVisible; }
    void setSelectedBorderVisible(bool visible) { m_selectedBorderVisible = visible; }

    // What the item draws.
    qreal borderWidth() const { return m_borderWidth; }
    QColor borderColor() const { return m_borderColor; }
    qreal cornerRadius() const { return m_cornerRadius; }
    // Invalid for none.
    QColor backgroundColor() const { return m_backgroundColor; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_selectedBorderVisible = false;
    qreal m_borderWidth = 0;
    qreal m_cornerRadius = 0;
    QColor m_borderColor;
    QColor m_backgroundColor;
};

// An image with a title under it.
class CollectionViewTitledItem : public CollectionViewItem {
    Q_OBJECT
public:
    explicit CollectionViewTitledItem(QWidget* parent = nullptr);
    // The title draws no background of its own; the constructor calls it.
    virtual void awakeFromNib();
};

// An image with a title and a subtitle under it.
class CollectionViewSubtitledItem : public CollectionViewTitledItem {
    Q_OBJECT
public:
    explicit CollectionViewSubtitledItem(QWidget* parent = nullptr);
    void awakeFromNib() override;

    QLabel* subtitleTextField() const { return m_subtitleTextField; }
    void setSubtitleTextField(QLabel* field) { m_subtitleTextField = field; }

private:
    QPointer<QLabel> m_subtitleTextField;
};

// An image alone; the style collections name it.
class CollectionViewImageItem : public CollectionViewItem {
    Q_OBJECT
public:
    explicit CollectionViewImageItem(QWidget* parent = nullptr);
};

} // namespace controls
