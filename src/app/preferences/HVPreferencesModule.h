#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace app::preferences {

// The base of every settings pane. A pane is found by the window through the
// registry below (REGISTER_PREFERENCES_MODULE in the pane's .cpp), so adding
// a pane means adding a subclass; its identifier is its class name. The pane
// builds its own controls in loadView (what its interface file holds) and
// fills them in viewDidLoad, both on the first preferencesView(). Main thread.
class HVPreferencesModule : public QObject {
    Q_OBJECT
public:
    ~HVPreferencesModule() override;

    // The class name, as registered.
    QString identifier() const;

    // The toolbar label and window title; empty here.
    virtual QString title() const;
    // The toolbar item's tool tip: the title here.
    virtual QString toolTip() const;
    // The toolbar image: the resource ":/preferences/<ClassName>Icon.png" here.
    virtual QIcon icon() const;
    // The pane's view, made and filled on first use; the pane owns it until
    // the window takes it.
    QWidget* preferencesView();
    bool isViewLoaded() const { return m_view != nullptr; }

    // Told before the pane is shown by a switch (not on the first showing).
    virtual void willBeDisplayed();
    // The help button of the window: nothing here.
    virtual void showHelp();

protected:
    HVPreferencesModule() = default;
    // Builds the pane's controls.
    virtual QWidget* loadView() = 0;
    // Fills them, after loadView.
    virtual void viewDidLoad();

private:
    QPointer<QWidget> m_view;
    std::unique_ptr<QWidget> m_ownedView;
};

// The registry of pane classes, in registration order.
using PreferencesModuleFactory = std::function<std::unique_ptr<HVPreferencesModule>()>;
struct PreferencesModuleClass {
    QString className;
    PreferencesModuleFactory defaultViewController;
};
const std::vector<PreferencesModuleClass>& preferencesModuleClasses();
bool registerPreferencesModuleClass(const QString& className, PreferencesModuleFactory factory);

} // namespace app::preferences

// In the pane's .cpp, at namespace scope: the pane's default view controller.
// A pane declares Q_OBJECT; its meta-object, which the program always links,
// refers to the pane's code and so keeps this registration in the program.
#define REGISTER_PREFERENCES_MODULE(Class)                                                                        \
    namespace {                                                                                                   \
    const bool registered##Class = ::app::preferences::registerPreferencesModuleClass(                            \
        QStringLiteral(#Class), [] { return std::unique_ptr<::app::preferences::HVPreferencesModule>(new Class); }); \
    }
