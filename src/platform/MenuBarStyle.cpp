/*
 * Gives menu bars one shared proxy style that answers 0 to the Alt navigation hint and passes
 * other hints on to the application's style.
 */
#include "platform/MenuBarStyle.h"

#include <QApplication>
#include <QMenuBar>
#include <QProxyStyle>

namespace platform {

namespace {

class MenuBarStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void keepAltForCommands(QMenuBar& menuBar)
{
    // One for every bar, drawn as the application's own style draws.
    static MenuBarStyle* style = [] {
        auto* made = new MenuBarStyle;
        // setStyle takes no ownership: the application object deletes the style, so it must exist
        // before the first call.
        made->setParent(qApp);
        return made;
    }();
    menuBar.setStyle(style);
}

} // namespace platform
