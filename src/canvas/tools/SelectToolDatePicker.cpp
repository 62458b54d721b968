#include "canvas/tools/SelectTool.h"

#include "tavlocore/view/TXBaseDrawingView.h"

#include "platform/ActionDispatch.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"

#include <QCalendarWidget>
#include <QMenu>
#include <QWidgetAction>

namespace canvas {

using namespace tavlocore;

namespace {

const QString kChooseDateAction = QStringLiteral("chooseDate:");

} // namespace

// Nothing offers this menu, and nothing answers its action: validation
// keeps the item, and the picker with it, disabled.
QMenu* SelectTool::showDatePickerForSelectionWithEvent(const TXEvent& event)
{
    auto* canvas = view();
    if (!canvas || canvas->selectedUnlockedFigures().empty())
        return nullptr;

    auto* menu = new QMenu(canvas);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QFont font = menu->font();
    font.setPointSizeF(10.0);
    menu->setFont(font);

    auto* container = new QWidget;
    auto* picker = new QCalendarWidget(container);
    picker->setGeometry(10, 10, 139, 148);
    container->setFixedSize(picker->width() + 20, picker->height() + 20);
    connect(picker, &QCalendarWidget::clicked, this,
            [this, picker] { platform::sendAction(kChooseDateAction, this, picker); });

    auto* item = new platform::MenuItem(platform::localizedString("Date Picker"), kChooseDateAction, QString(), menu);
    item->setTarget(this);
    menu->addAction(item);
    // A menu item shows no control of its own; the picker rides beside it
    // and is usable exactly when the item is.
    auto* pickerItem = new QWidgetAction(menu);
    pickerItem->setDefaultWidget(container);
    menu->addAction(pickerItem);
    connect(item, &QAction::enabledChanged, pickerItem, &QAction::setEnabled);
    platform::updateMenuItem(item);
    pickerItem->setEnabled(item->isEnabled());

    menu->popup(canvas->mapToGlobal(canvas->convertPointToWidget(event.locationInView).toPoint()));
    return menu;
}

} // namespace canvas
