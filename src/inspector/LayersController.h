#pragma once

#include "inspector/InspectorModuleController.h"

#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QRect>
#include <QToolButton>

namespace inspector {

class LayersDetailsPopoverController;

// The bar's layers module, at its right end for every selection: the active
// idea space's active layer as a button that opens the layers popover, or
// with Alt (two layers or more) a menu that switches the active layer. With
// one layer the button shrinks to a symbol. While shown, the module's one
// filtered object is the active idea-space view.
class LayersController : public InspectorModuleController {
    Q_OBJECT
public:
    LayersController();

    QString title() const override;
    void refresh() override;

    void configureLayersButtonWithTitleCompact(const QString& title, bool compact);
    void configureLayersButtonWithTitleExtraSelectableLayersCompact(const QString& title, unsigned long extra,
                                                                     bool compact);
    void applyLayersButtonTitleExtraSelectableLayers(const QString& title, unsigned long extra);

    Q_INVOKABLE void showLayersDetailsPopover(QObject* sender);
    void showPopupMenu();
    // The sender's layer (a menu item's represented object) becomes active
    // in the active idea space; anything else does nothing.
    Q_INVOKABLE void switchToLayer(QObject* sender);

    QFrame* separatorLine() const { return m_separatorLine; }
    QToolButton* layersButton() const { return m_layersButton; }
    // The rich title ("Name +2") drawn over the button; hidden otherwise.
    QLabel* layersButtonTitleLabel() const { return m_titleLabel; }
    LayersDetailsPopoverController* layersDetailsPopoverController() const;
    // The last layers menu popped up, while it exists.
    QMenu* layersMenu() const { return m_layersMenu; }

    bool defaultButtonBordered() const { return m_defaultButtonBordered; }
    QRect defaultViewFrame() const { return m_defaultViewFrame; }
    QRect defaultButtonFrame() const { return m_defaultButtonFrame; }

protected:
    QWidget* loadView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void viewDidLoad(QWidget* view);
    bool isHiddenForView(canvas::IdeaSpaceView* view) const;

    bool m_defaultButtonBordered = true;
    QPointer<QFrame> m_separatorLine;
    QPointer<QToolButton> m_layersButton;
    QPointer<QLabel> m_titleLabel;
    QPointer<QMenu> m_layersMenu;
    QRect m_defaultViewFrame;
    QRect m_defaultButtonFrame;
    // The modifiers of the mouse release that clicked the button.
    Qt::KeyboardModifiers m_clickModifiers;
    bool m_hasClickModifiers = false;
};

// The localized format with its "%@", "%lu" and "%ld" filled in order by
// the values, which are never read as formats themselves.
QString filledLayersFormat(const char* format, const QStringList& values);
// "%@ (selecting across %lu layers)" and the title's " +%lu", filled.
QString layersButtonToolTip(const QString& title, unsigned long extra);
QString layersButtonSuffix(unsigned long extra);

} // namespace inspector
