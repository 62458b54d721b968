#pragma once

#include "controls/ImageView.h"
#include "controls/lists/HVTableCellView.h"

#include <QPointer>
#include <QToolButton>

namespace inspector {

// A row button of the layers table. Its click runs with the modifiers of the
// release that made it, so an Alt-click can be told from a plain one.
class LayersCellButton : public QToolButton {
    Q_OBJECT
public:
    explicit LayersCellButton(QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The "MainCell" cell of the layers table: the active-layer marker (the
// cell's image view), the layer's name (its text field), the mark of a
// layer that comes from the master template, and the visibility, lock,
// print, export and present buttons.
class LayersCellView : public controls::HVTableCellView {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("MainCell");
    static constexpr int kImageSide = 16;

    explicit LayersCellView(QWidget* parent = nullptr);

    controls::ImageView* inheritedImageView() const { return m_inheritedImageView; }
    QToolButton* visibleButton() const { return m_visibleButton; }
    QToolButton* lockedButton() const { return m_lockedButton; }
    QToolButton* printButton() const { return m_printButton; }
    QToolButton* exportButton() const { return m_exportButton; }
    QToolButton* presentButton() const { return m_presentButton; }

    // The template image of a button as the cell was made with it.
    static QImage buttonTemplateImage(const QString& name);

private:
    QToolButton* makeButton(const QString& objectName, const QString& imageName);

    QPointer<controls::ImageView> m_inheritedImageView;
    QPointer<QToolButton> m_visibleButton;
    QPointer<QToolButton> m_lockedButton;
    QPointer<QToolButton> m_printButton;
    QPointer<QToolButton> m_exportButton;
    QPointer<QToolButton> m_presentButton;
};

} // namespace inspector
