#include "ProjectWindowTestSupport.h"
#include "platform/Clock.h"
#include "platform/MenuItem.h"
#include "platform/NotificationCenter.h"
#include "project/StatusBarController.h"
#include "project/StatusBarModuleController.h"
#include "project/StatusBarViews.h"
#include "support/DesktopAddressRecorder.h"
#include "support/KeptDefaults.h"
#include "tavlocore/TXGlobals.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <memory>
#include <optional>

namespace statusbar_test {

using Log = std::shared_ptr<QStringList>;
using project::StatusBarController;

// These are the keys under which the factories are registered. A class name also becomes a
// module's key in the bar when the module's identifier is blank.
const QString kMetaClass = QStringLiteral("MetaStatusBarModuleController");
const QString kWordCountClass = QStringLiteral("WordCountStatusBarModuleController");

// What a test module answers; the defaults are the base's.
struct ModuleSpec {
    // Unset means the module answers its log name. It is optional so that a test can also supply a
    // blank string, which is a different case from leaving it out.
    std::optional<QString> identifier;
    QString title;
    // Zero puts the module in the leading group, which shares what the trailing modules leave
    // over.
    int layoutRole = 0;
    // When trailing modules do not fit, the one with the smallest number is dropped first.
    int layoutPriority = 0;
    // The width the view is created with. The bar's layout may change it later, and with it the
    // base's preferred width.
    int viewWidth = 100;
    // Unset passes the question to the base class. Zero or a negative number is a real answer here
    // and leads the bar to its own 120.
    std::optional<double> preferredWidth;
    bool visible = true;
    bool userToggleable = true;
    bool enabledByDefault = true;
    bool takesFocus = false;
    bool lineView = false;
};

// A module that writes down what its bar asks of it.
class RecordingModule : public project::StatusBarModuleController {
public:
    // The spec is taken by value, so a module keeps the answers that were set when its bar was
    // built. The name prefixes every log entry and doubles as the default identifier.
    RecordingModule(StatusBarController* bar, ModuleSpec spec, QString name, Log log)
        : StatusBarModuleController(bar), spec(std::move(spec)), m_name(std::move(name)), m_log(std::move(log))
    {
    }

    QString identifier() const override { return spec.identifier ? *spec.identifier : m_name; }
    QString title() const override { return spec.title; }
    bool isVisible() const override { return spec.visible; }
    bool isEnabledByDefault() const override { return spec.enabledByDefault; }
    bool isUserToggleable() const override { return spec.userToggleable; }
    int layoutRole() const override { return spec.layoutRole; }
    double preferredWidth() override
    {
        return spec.preferredWidth ? *spec.preferredWidth : StatusBarModuleController::preferredWidth();
    }
    int layoutPriority() const override { return spec.layoutPriority; }
    // The entry comes out plain only if project, document and controller can all be reached at
    // this moment, so the bar has to be linked to its controller before it calls the modules.
    void projectOpening() override
    {
        record(QStringLiteral("projectOpening"), project() && projectDocument() && projectController());
    }
    void projectClosing() override { record(QStringLiteral("projectClosing"), project() != nullptr); }
    void activate() override { record(QStringLiteral("activate"), project() != nullptr); }
    void deactivate() override { record(QStringLiteral("deactivate"), project() != nullptr); }
    // Counted rather than logged, so the log holds just lifecycle and focus calls and can be
    // compared as a whole list.
    void refresh() override
    {
        ++refreshes;
        StatusBarModuleController::refresh();
    }
    // Logged even when the answer is no, so a test can tell a module that refused from one that
    // was not asked.
    bool becomeFirstResponder() override
    {
        m_log->append(m_name + QStringLiteral(" becomeFirstResponder"));
        return spec.takesFocus;
    }

    ModuleSpec spec;
    int refreshes = 0;

protected:
    QWidget* makeView() override
    {
        QWidget* view = spec.lineView ? new QLineEdit : new QWidget;
        view->resize(spec.viewWidth, 21);
        return view;
    }

private:
    // A call made without a project gets a suffix, so an exact comparison of the log also proves
    // that the project was reachable during each hook.
    void record(const QString& what, bool withProject)
    {
        m_log->append(m_name + QLatin1Char(' ') + what + (withProject ? QString() : QStringLiteral(" (no project)")));
    }

    QString m_name;
    Log m_log;
};

// Theme answers that a test can change while a bar is alive. Each override answers for one element
// key and reports nothing for the others.
class ThemeServices : public window_test::RecordingServices {
public:
    std::optional<QColor> themeColorForElement(const QString& element) const override
    {
        return element == QLatin1String("fill.StatusBar") ? fill : std::nullopt;
    }
    QString themeAppearanceForElement(const QString& element, bool inherit) const override
    {
        // Answers only when asked without inheritance; a lookup that allows inheriting gets an
        // empty string.
        return element == QLatin1String("dark.StatusBar") && !inherit ? appearance : QString();
    }

    std::optional<QColor> fill;
    QString appearance;
};

class StatusBarControllerTest : public window_test::ProjectWindowFixture {
protected:
    // Installs the manual clock and clears the stored module list before a bar can read either,
    // then describes the usual pair: Meta leading at 100 wide, Word Count trailing at 150 wide
    // with priority 100.
    void SetUp() override
    {
        platform::Clock::setCurrent(&clock);
        defaults().removeObjectForKey(project::kStatusBarEnabledModulesKey);
        meta.title = QStringLiteral("Meta");
        // The base's answer is the view's width, which the bar's layout
        // changes; a width of its own keeps the figures fixed.
        meta.preferredWidth = 100;
        wordCount.title = QStringLiteral("Word Count");
        wordCount.layoutRole = StatusBarController::kLayoutRoleTrailing;
        wordCount.layoutPriority = 100;
        wordCount.viewWidth = 150;
    }

    void TearDown() override
    {
        // The bar goes before the classes are unregistered. Registering an empty factory takes a
        // class out again, which matters because the factories hold pointers into this fixture and
        // must not be called by a later test.
        bar.reset();
        for (const QString& name : {kMetaClass, kWordCountClass})
            project::StatusBarModuleController::registerStatusBarModuleClass(name, {});
    }

    // Each factory holds a pointer to the fixture's spec and copies it when the bar asks for the
    // module. Changing a spec between registering and building the bar therefore still takes
    // effect; changing it afterwards does not.
    void registerModules(bool withMeta = true, bool withWordCount = true)
    {
        const auto factory = [this](const ModuleSpec* spec, const QString& name) {
            return [this, spec, name](StatusBarController* host) -> project::StatusBarModuleController* {
                return new RecordingModule(host, *spec, name, log);
            };
        };
        if (withMeta)
            project::StatusBarModuleController::registerStatusBarModuleClass(kMetaClass,
                                                                            factory(&meta, QStringLiteral("Meta")));
        if (withWordCount)
            project::StatusBarModuleController::registerStatusBarModuleClass(
                kWordCountClass, factory(&wordCount, QStringLiteral("WordCount")));
    }

    // Registration comes first because the modules are already in place once the constructor
    // returns. On a second call the new bar is built before the assignment destroys the old one,
    // so tests that loop reset the bar themselves to keep two from overlapping.
    StatusBarController* makeBar()
    {
        registerModules();
        bar = std::make_unique<StatusBarController>();
        return bar.get();
    }

    RecordingModule* module(const QString& identifier) const
    {
        // The cast is unchecked and holds because the tests register only factories that make this
        // type. An unknown identifier gives null, which the cast passes on.
        return static_cast<RecordingModule*>(bar->moduleWithIdentifier(identifier));
    }

    QWidget* host(const QString& identifier) const
    {
        return bar->hostScrollViewForModuleIdentifier(identifier);
    }

    project::StatusBarModuleHostScrollView* scrollHost(const QString& identifier) const
    {
        return bar->hostScrollViewForModuleIdentifier(identifier);
    }

    // Lays the modules out in a modules area that wide.
    void layOut(int width)
    {
        // Qt holds back the resize event of a widget that is not visible, so the layout is asked
        // for explicitly instead of relying on the resize.
        static_cast<QWidget*>(bar->encapsulatingModulesView())->resize(width, 21);
        bar->positionSubviews();
    }

    // An absent value and a stored empty array both come back as an empty list, so this alone
    // cannot tell them apart. Entries that are not strings are converted where Qt can do so.
    QStringList stored() const
    {
        return defaults().objectForKey(project::kStatusBarEnabledModulesKey).toStringList();
    }

    tavlo::test::KeptDefaults kept{{project::kStatusBarEnabledModulesKey, tavlocore::kTXPreferencesGeneralStatusBarVisible}};
    platform::ManualClock clock;
    ModuleSpec meta;
    ModuleSpec wordCount;
    // Shared with the modules, because those in a project window can outlive this fixture's own
    // members and may still write to it.
    Log log = std::make_shared<QStringList>();
    std::unique_ptr<StatusBarController> bar;
};

// Covers the links made by construction alone: bar to module, module's view into its scroll host,
// host into the container. The log stays empty because without a project no lifecycle hook is due.
TEST_F(StatusBarControllerTest, TheModulesComeInTheBarsOrderKeyedByIdentifier)
{
    makeBar();
    EXPECT_EQ(bar->statusBarModuleNames(), (QStringList{"Meta", "WordCount"}));
    for (const QString& identifier : bar->statusBarModuleNames()) {
        ASSERT_TRUE(module(identifier));
        EXPECT_EQ(module(identifier)->statusBarController(), bar.get());
        EXPECT_TRUE(module(identifier)->isViewLoaded());
        ASSERT_TRUE(scrollHost(identifier));
        EXPECT_EQ(scrollHost(identifier)->statusBarController(), bar.get());
        EXPECT_EQ(scrollHost(identifier)->widget(), module(identifier)->view());
        EXPECT_EQ(host(identifier)->parentWidget(), static_cast<QWidget*>(bar->encapsulatingModulesView()));
    }
    EXPECT_EQ(bar->encapsulatingModulesView()->statusBarController(), bar.get());
    EXPECT_TRUE(log->isEmpty());
}

TEST_F(StatusBarControllerTest, AMissingClassIsSkippedAndASecondModuleWithTheSameKeyIsDropped)
{
    registerModules(false, true);
    bar = std::make_unique<StatusBarController>();
    EXPECT_EQ(bar->statusBarModuleNames(), QStringList{"WordCount"});
    EXPECT_FALSE(bar->moduleWithIdentifier(QStringLiteral("Meta")));
    // Dropped before the specs change, so the next bar is built with no other bar around.
    bar.reset();

    meta.identifier = QStringLiteral("Same");
    wordCount.identifier = QStringLiteral("Same");
    makeBar();
    EXPECT_EQ(bar->statusBarModuleNames(), QStringList{"Same"});
    // Meta has role 0 and Word Count the trailing role, so the role shows which of the two kept
    // the shared key.
    EXPECT_EQ(module(QStringLiteral("Same"))->spec.layoutRole, 0) << "the first one stays";
    bar.reset();

    // An identifier without text: the class name is the key.
    meta.identifier = QStringLiteral(" ");
    wordCount.identifier.reset();
    makeBar();
    EXPECT_EQ(bar->statusBarModuleNames(), (QStringList{kMetaClass, "WordCount"}));
}

TEST_F(StatusBarControllerTest, WithNothingStoredBothModulesAreOnAndTheirIdentifiersAreWritten)
{
    makeBar();
    EXPECT_EQ(bar->enabledStatusBarModuleIdentifiers(), (QSet<QString>{"Meta", "WordCount"}));
    EXPECT_EQ(stored(), (QStringList{"Meta", "WordCount"}));
    // The type is checked apart from the contents, since the helper above would read a stored
    // string list just as well.
    EXPECT_EQ(defaults().objectForKey(project::kStatusBarEnabledModulesKey).typeId(), QMetaType::QVariantList);
}

// Tries a string, a number, a map and a boolean. Word Count is off by default here, so the
// expected set comes from the modules' defaults and differs from simply turning everything on.
TEST_F(StatusBarControllerTest, AStoredValueThatIsNoArrayCountsAsAbsent)
{
    wordCount.enabledByDefault = false;
    const QVariant values[] = {QStringLiteral("Meta"), 5, QVariantMap{{"Meta", true}}, true};
    for (const QVariant& value : values) {
        // Set anew in each round, because the bar of the round before has replaced the bad value
        // with a proper array.
        defaults().setObjectForKey(value, project::kStatusBarEnabledModulesKey);
        makeBar();
        EXPECT_EQ(bar->enabledStatusBarModuleIdentifiers(), QSet<QString>{"Meta"}) << value.typeName();
        EXPECT_EQ(stored(), QStringList{"Meta"}) << value.typeName();
        bar.reset();
    }
}

// The stored array has an unknown name and a number beside one real identifier. Meta is on by
// default but missing from the array, so it is off: a stored array outranks the defaults.
TEST_F(StatusBarControllerTest, AStoredArrayDecidesAndUnknownEntriesGoAtTheNextWrite)
{
    defaults().setObjectForKey(QVariantList{"Gone", "WordCount", 7}, project::kStatusBarEnabledModulesKey);
    makeBar();
    EXPECT_FALSE(bar->isModuleEnabled(QStringLiteral("Meta")));
    EXPECT_TRUE(bar->isModuleEnabled(QStringLiteral("WordCount")));
    EXPECT_FALSE(bar->isModuleEnabled(QStringLiteral("Gone")));
    EXPECT_EQ(defaults().arrayForKey(project::kStatusBarEnabledModulesKey).size(), 3) << "reading writes nothing";

    bar->toggleStatusBarModuleWithIdentifier(QStringLiteral("Meta"));
    // The write is built from the known modules in module order. That is why Meta comes first
    // although it was switched on last, and why the two foreign entries are gone.
    EXPECT_EQ(stored(), (QStringList{"Meta", "WordCount"}));
}

TEST_F(StatusBarControllerTest, AModuleTheUserCannotSwitchIsAlwaysOn)
{
    meta.userToggleable = false;
    // An empty array is a valid choice meaning nothing is on, unlike an absent value. Word Count
    // is therefore off, while Meta stays on because it cannot be switched.
    defaults().setObjectForKey(QVariantList{}, project::kStatusBarEnabledModulesKey);
    makeBar();
    EXPECT_TRUE(bar->isModuleEnabled(QStringLiteral("Meta")));
    EXPECT_FALSE(bar->isModuleEnabled(QStringLiteral("WordCount")));
    bar->toggleStatusBarModuleWithIdentifier(QStringLiteral("Meta"));
    EXPECT_TRUE(bar->isModuleEnabled(QStringLiteral("Meta")));
    EXPECT_TRUE(stored().isEmpty()) << "an ignored toggle writes nothing";
}

TEST_F(StatusBarControllerTest, TheTrailingModuleSitsAtTheRightAndTheLeadingOneTakesTheRest)
{
    makeBar();
    layOut(300);
    // The trailing module ends at the right edge, so it starts at 300 - 150 = 150. The 8 wide gap
    // leaves 150 - 8 = 142 for Meta, which fills it although it prefers only 100.
    EXPECT_EQ(host("WordCount")->geometry(), QRect(150, 0, 150, 21));
    EXPECT_EQ(host("Meta")->geometry(), QRect(0, 0, 142, 21));
    EXPECT_FALSE(host("Meta")->isHidden());
    EXPECT_FALSE(host("WordCount")->isHidden());
    EXPECT_EQ(bar->leadingContentWidth(), 142.0);
    EXPECT_EQ(bar->activeLeadingModuleIdentifiers(), QStringList{"Meta"});
    EXPECT_EQ(module("Meta")->view()->width(), 142) << "the module's view fills its slot";
}

TEST_F(StatusBarControllerTest, AModuleWithoutAWidthIsLaidOutAt120)
{
    for (double width : {0.0, -5.0}) {
        wordCount.preferredWidth = width;
        makeBar();
        EXPECT_EQ(bar->preferredWidthForModule(module("WordCount")), 120.0);
        layOut(300);
        // With 120 in place of the unusable width, the module starts at 300 - 120 = 180 and the
        // leading room is 180 - 8 = 172.
        EXPECT_EQ(host("WordCount")->geometry(), QRect(180, 0, 120, 21)) << width;
        EXPECT_EQ(host("Meta")->geometry(), QRect(0, 0, 172, 21)) << width;
        bar.reset();
    }
}

TEST_F(StatusBarControllerTest, TheWidthHelpersFollowTheirRules)
{
    makeBar();
    // An empty list needs no room, even when the leading gap is asked for; with one module the gap
    // is added, 150 + 8 = 158.
    EXPECT_EQ(bar->requiredWidthForTrailingModulesIncludeLeadingGap({}, true), 0.0);
    EXPECT_EQ(bar->requiredWidthForTrailingModulesIncludeLeadingGap({"WordCount"}, true), 158.0);
    EXPECT_EQ(bar->requiredWidthForTrailingModulesIncludeLeadingGap({"WordCount"}, false), 150.0);
    // Neighbours are 8 apart; an identifier without a module adds only its gap.
    EXPECT_EQ(bar->requiredWidthForTrailingModulesIncludeLeadingGap({"Meta", "WordCount", "Gone"}, false),
              100.0 + 150.0 + 16.0);
    // An unknown identifier takes the allocated width as it is. For a known module the result is
    // the larger of preferred and allocated: 90 is raised to 100, 130 stays.
    EXPECT_EQ(bar->preferredContentWidthForModuleIdentifierAllocatedWidth(QStringLiteral("Gone"), 42.0), 42.0);
    EXPECT_EQ(bar->preferredContentWidthForModuleIdentifierAllocatedWidth(QStringLiteral("Meta"), 0.0), 100.0);
    EXPECT_EQ(bar->preferredContentWidthForModuleIdentifierAllocatedWidth(QStringLiteral("Meta"), 90.0), 100.0);
    EXPECT_EQ(bar->preferredContentWidthForModuleIdentifierAllocatedWidth(QStringLiteral("Meta"), 130.0), 130.0);
    EXPECT_EQ(bar->lowestPriorityIdentifierInArray({}), QString());
    EXPECT_EQ(bar->lowestPriorityIdentifierInArray({"Gone"}), QString());
    // Meta wins with priority 0 against 100 although it comes last in the list, and the unknown
    // name is passed over.
    EXPECT_EQ(bar->lowestPriorityIdentifierInArray({"Gone", "WordCount", "Meta"}), QStringLiteral("Meta"));
}

// Meta changes role and priority from row to row while Word Count stays trailing at 100, so 0, 200
// and 100 stand for lower, higher and equal. Both prefer 150.
TEST_F(StatusBarControllerTest, WhenTheTrailingModulesDoNotFitTheLowestPriorityGoesFirst)
{
    struct Case {
        const char* name;
        int metaRole;
        int metaPriority;
        int width;
        bool metaShown;
        bool wordCountShown;
        // The place of one surviving module: Word Count where it is shown, otherwise Meta. In the
        // row where both fit, 150 + 8 + 150 = 308 fills the width exactly and Word Count starts at
        // 158.
        QRect kept;
    };
    const int trailing = StatusBarController::kLayoutRoleTrailing;
    const Case cases[] = {
        // 150 + 8 + 150 does not fit in 200: the lower priority goes.
        {"lower priority", trailing, 0, 200, false, true, QRect(50, 0, 150, 21)},
        {"higher priority", trailing, 200, 200, true, false, QRect(50, 0, 150, 21)},
        // A tie: the earlier in module order goes.
        {"tie", trailing, 100, 200, false, true, QRect(50, 0, 150, 21)},
        {"both fit", trailing, 0, 308, true, true, QRect(158, 0, 150, 21)},
        // The leading module gets the whole width once no trailing one fits.
        {"leading takes all", 0, 0, 100, true, false, QRect(0, 0, 100, 21)},
    };
    for (const Case& each : cases) {
        meta.layoutRole = each.metaRole;
        meta.layoutPriority = each.metaPriority;
        meta.preferredWidth = 150;
        makeBar();
        layOut(each.width);
        EXPECT_EQ(!host("Meta")->isHidden(), each.metaShown) << each.name;
        EXPECT_EQ(!host("WordCount")->isHidden(), each.wordCountShown) << each.name;
        const QString kept = each.wordCountShown ? QStringLiteral("WordCount") : QStringLiteral("Meta");
        EXPECT_EQ(host(kept)->geometry(), each.kept) << each.name;
        bar.reset();
    }
}

// Meta wants 300 but its slot is 142, so the view keeps its full width and the bar scrolls over
// 300 - 142 = 158.
TEST_F(StatusBarControllerTest, AModuleWiderThanItsSlotScrollsSidewaysAndKeepsAValidPosition)
{
    meta.preferredWidth = 300;
    makeBar();
    layOut(300);
    project::StatusBarModuleHostScrollView* metaHost = scrollHost("Meta");
    EXPECT_EQ(metaHost->width(), 142);
    EXPECT_EQ(module("Meta")->view()->width(), 300);
    QScrollBar* horizontal = metaHost->horizontalScrollBar();
    EXPECT_EQ(horizontal->maximum(), 158);
    EXPECT_EQ(horizontal->singleStep(), 8);
    EXPECT_EQ(horizontal->pageStep(), 40);
    EXPECT_TRUE(metaHost->ignoreVerticalScrolling());
    EXPECT_TRUE(metaHost->mapOldSchoolVerticalToHorizontalScrolling());

    // A classic wheel moved vertically scrolls it sideways.
    horizontal->setValue(79);
    const QPointF inside(10, 10);
    // An angle delta with no pixel delta and no scroll phase is what a wheel with notches sends.
    // The start value 79 is the middle of the range, so movement in either direction would show.
    QWheelEvent wheel(inside, metaHost->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Sent to the viewport, which is where a Qt scroll area receives its wheel events.
    QCoreApplication::sendEvent(metaHost->viewport(), &wheel);
    EXPECT_NE(horizontal->value(), 79);

    horizontal->setValue(150);
    // The slot grows to 400 - 150 - 8 = 242, so the old position 150 lies past the new end of 58
    // and is pulled back to it.
    layOut(400); // slot 242: 58 to scroll
    EXPECT_EQ(horizontal->maximum(), 58);
    EXPECT_EQ(horizontal->value(), 58);
    horizontal->setValue(20);
    // The slot is now 232 and the range 68, so 20 is still inside and must not be reset by the
    // layout.
    layOut(390);
    EXPECT_EQ(horizontal->value(), 20) << "a position still valid stays";
}

// QScrollArea works out a page step from its viewport when it updates its scroll bars, so the
// host's own steps are checked again once the window is really shown and its events have run.
TEST_F(StatusBarControllerTest, TheHostsKeepTheirStepsOnScreen)
{
    meta.preferredWidth = 300;
    makeBar();
    QWidget* view = bar->view();
    view->resize(400, 27);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    QCoreApplication::processEvents();
    QScrollBar* horizontal = scrollHost("Meta")->horizontalScrollBar();
    EXPECT_EQ(horizontal->pageStep(), 40);
    EXPECT_EQ(horizontal->singleStep(), 8);
    EXPECT_GT(horizontal->maximum(), 0);
    // The bar lays out again as it resizes: the container keeps its margins.
    const int before = static_cast<QWidget*>(bar->encapsulatingModulesView())->width();
    view->resize(500, 27);
    QCoreApplication::processEvents();
    EXPECT_EQ(static_cast<QWidget*>(bar->encapsulatingModulesView())->width(), before + 100);
    // QRect's right edge is left + width - 1, hence the extra 1. No explicit layout call is made
    // here: the resize event of the visible view has to cause it.
    EXPECT_EQ(host("WordCount")->geometry().right(), before + 100 - 1);
}

// Qt takes the focus away from a widget that is hidden, so a layout that briefly hid or rebuilt
// the hosts would interrupt someone typing in a module. Both ways to a new layout are tried, a
// direct refresh and a resize.
TEST_F(StatusBarControllerTest, LayingOutAgainLeavesTheKeyboardFocusInAModule)
{
    meta.lineView = true;
    makeBar();
    QWidget* view = bar->view();
    view->resize(400, 27);
    view->show();
    view->activateWindow();
    // Keyboard focus needs an active window, which some platforms do not grant; without it the
    // check would say nothing about the bar.
    if (!QTest::qWaitForWindowActive(view))
        GTEST_SKIP() << "this platform does not activate the window";
    QWidget* line = module("Meta")->view();
    line->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(line->hasFocus());
    bar->refreshNow();
    view->resize(500, 27);
    QCoreApplication::processEvents();
    EXPECT_TRUE(line->hasFocus());
}

// Ten requests leave the counters untouched until the clock moves. Advancing by 0 runs what is
// already due, and the further 1000 shows that no second run was left waiting.
TEST_F(StatusBarControllerTest, RefreshesInOneTurnFoldIntoOne)
{
    makeBar();
    const int before = bar->refreshCount();
    for (int i = 0; i < 10; ++i)
        bar->refresh();
    EXPECT_EQ(bar->refreshCount(), before);
    EXPECT_EQ(module("Meta")->refreshes, 0);
    clock.advance(0);
    EXPECT_EQ(bar->refreshCount(), before + 1);
    EXPECT_EQ(module("Meta")->refreshes, 1);
    EXPECT_EQ(module("WordCount")->refreshes, 1);
    clock.advance(1000);
    EXPECT_EQ(bar->refreshCount(), before + 1);
}

// Meta is switched off and Word Count is invisible, so neither is refreshed. The bar's own count
// still rises, since it counts runs rather than modules reached.
TEST_F(StatusBarControllerTest, OnlyEnabledVisibleModulesAreRefreshed)
{
    wordCount.visible = false;
    makeBar();
    bar->toggleStatusBarModuleWithIdentifier(QStringLiteral("Meta"));
    clock.advance(0);
    EXPECT_EQ(module("Meta")->refreshes, 0);
    EXPECT_EQ(module("WordCount")->refreshes, 0);
    EXPECT_EQ(bar->refreshCount(), 1) << "the toggle asked for one refresh";
}

// A refresh during a drag or click could change a view under the pointer. The request is kept
// rather than dropped: once the button is up it runs without another call to refresh.
TEST_F(StatusBarControllerTest, AHeldButtonPutsTheRefreshOffUntilItsRelease)
{
    makeBar();
    QWidget window;
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(5, 5));
    // The test needs Qt's global button state to show the press; where it does not, nothing would
    // hold the refresh off.
    if (QGuiApplication::mouseButtons() == Qt::NoButton)
        GTEST_SKIP() << "this platform does not report the held button";
    const int before = bar->refreshCount();
    bar->refresh();
    clock.advance(0);
    EXPECT_EQ(bar->refreshCount(), before);
    clock.advance(1000);
    EXPECT_EQ(bar->refreshCount(), before);
    EXPECT_EQ(module("Meta")->refreshes, 0);

    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(5, 5));
    clock.advance(0);
    EXPECT_EQ(bar->refreshCount(), before + 1);
    EXPECT_EQ(module("Meta")->refreshes, 1);
}

// Passes by not crashing. The clock outlives the bar, so a callback that still ran after the reset
// would touch a destroyed object.
TEST_F(StatusBarControllerTest, ARefreshStillPendingDiesWithTheBar)
{
    makeBar();
    bar->refresh();
    bar.reset();
    clock.advance(0);
    SUCCEED();
}

TEST_F(StatusBarControllerTest, AMessageHidesTheLeadingModulesOnly)
{
    makeBar();
    layOut(300);
    QLabel* label = bar->statusTextField();
    EXPECT_TRUE(label->isHidden());
    EXPECT_EQ(label->textFormat(), Qt::PlainText);

    bar->displayStatusBarMessage(QStringLiteral("3 figures"));
    EXPECT_EQ(bar->statusMessage(), QStringLiteral("3 figures"));
    EXPECT_TRUE(host("Meta")->isHidden());
    EXPECT_FALSE(host("WordCount")->isHidden());
    EXPECT_FALSE(label->isHidden());
    EXPECT_EQ(label->text(), QStringLiteral("3 figures"));
    const QRect base = bar->statusTextFieldBaseFrame();
    // The label keeps its base position and height but takes the leading room as its width, the
    // same 142 Meta had.
    EXPECT_EQ(label->geometry(), QRect(base.x(), base.y(), 142, base.height()));

    // Under 40 points of leading room: no message, the trailing module stays.
    layOut(190); // 190 - 150 - 8 = 32
    EXPECT_TRUE(label->isHidden());
    // Meta stays hidden although the label has no room either, because a message is still set and
    // it is the message that displaces the leading modules.
    EXPECT_TRUE(host("Meta")->isHidden());
    EXPECT_FALSE(host("WordCount")->isHidden());
    layOut(198); // exactly 40
    EXPECT_FALSE(label->isHidden());

    // Cleared: the leading module is back and every module refreshes.
    const int before = bar->refreshCount();
    bar->displayStatusBarMessage(QString());
    EXPECT_TRUE(bar->statusMessage().isEmpty());
    EXPECT_TRUE(label->isHidden());
    EXPECT_TRUE(label->text().isEmpty());
    EXPECT_FALSE(host("Meta")->isHidden());
    clock.advance(0);
    EXPECT_EQ(bar->refreshCount(), before + 1);

    // Clearing with nothing shown does nothing.
    bar->displayStatusBarMessage(QString());
    clock.advance(0);
    EXPECT_EQ(bar->refreshCount(), before + 1);
}

// A QLabel left at its automatic text format would recognise the tags and show a bold letter. The
// lookup by object name also proves that the label sits inside the bar's view.
TEST_F(StatusBarControllerTest, AMessageIsShownAsWrittenNeverAsMarkup)
{
    makeBar();
    layOut(300);
    bar->displayStatusBarMessage(QStringLiteral("<b>x</b>"));
    EXPECT_EQ(bar->view()->findChild<QLabel*>(QStringLiteral("StatusText")), bar->statusTextField());
    EXPECT_EQ(bar->statusTextField()->textFormat(), Qt::PlainText);
    EXPECT_EQ(bar->statusTextField()->text(), QStringLiteral("<b>x</b>"));
}

TEST_F(StatusBarControllerTest, SwitchingAModuleOffHidesItAtOnceAndWritesTheDefault)
{
    makeBar();
    layOut(300);
    bar->toggleStatusBarModuleWithIdentifier(QStringLiteral("WordCount"));
    EXPECT_TRUE(host("WordCount")->isHidden());
    // With the trailing module gone its gap goes too, so Meta gets the full 300. The clock is not
    // advanced, so the layout has to come from the toggle itself.
    EXPECT_EQ(host("Meta")->geometry(), QRect(0, 0, 300, 21));
    EXPECT_EQ(stored(), QStringList{"Meta"});
    EXPECT_TRUE(log->isEmpty()) << "no project: neither deactivated nor activated";
    bar->toggleStatusBarModuleWithIdentifier(QStringLiteral("WordCount"));
    EXPECT_FALSE(host("WordCount")->isHidden());
    EXPECT_EQ(stored(), (QStringList{"Meta", "WordCount"}));

    // Empty, blank and unknown identifiers leave the enabled set alone.
    for (const QString& ignored : {QString(), QStringLiteral("  "), QStringLiteral("Gone")}) {
        bar->toggleStatusBarModuleWithIdentifier(ignored);
        EXPECT_EQ(bar->enabledStatusBarModuleIdentifiers(), (QSet<QString>{"Meta", "WordCount"}));
    }
}

TEST_F(StatusBarControllerTest, TheModuleMenuListsVisibleToggleableModulesWithTheirState)
{
    meta.title.clear();
    makeBar();
    // Word Count is switched off but stays in the menu. Being listed depends on the module's own
    // visibility answer, not on whether its host is on screen; otherwise it could not be switched
    // on again.
    bar->toggleStatusBarModuleWithIdentifier(QStringLiteral("WordCount"));
    // The menu belongs to the caller, so it is held here until the end of the test.
    std::unique_ptr<QMenu> menu(bar->statusBarModulesMenu());
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->title(), QStringLiteral("Status Bar Modules"));
    ASSERT_EQ(menu->actions().size(), 2);
    auto* first = qobject_cast<platform::MenuItem*>(menu->actions().at(0));
    auto* second = qobject_cast<platform::MenuItem*>(menu->actions().at(1));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->text(), QStringLiteral("Meta")) << "the identifier stands in for a missing title";
    EXPECT_EQ(second->text(), QStringLiteral("Word Count"));
    EXPECT_EQ(first->representedObject().toString(), QStringLiteral("Meta"));
    EXPECT_EQ(first->state(), platform::ControlStateValueOn);
    EXPECT_EQ(second->state(), platform::ControlStateValueOff);
    EXPECT_EQ(first->target(), bar.get());
    EXPECT_EQ(first->action(), QStringLiteral("toggleStatusBarModuleFromMenu:"));
    EXPECT_TRUE(first->shortcut().isEmpty());

    // The item carries the module's identifier as its represented object, and that is what the bar
    // toggles.
    bar->toggleStatusBarModuleFromMenu(second);
    EXPECT_TRUE(bar->isModuleEnabled(QStringLiteral("WordCount")));

    // The window's own menu: its target and action.
    QMenu windowMenu;
    // Items are added to a menu the caller already has. The null target and the action name are
    // passed on unchanged, and the state is on because the toggle just above turned the module
    // back on.
    bar->addStatusBarModuleMenuItemsToMenuTargetAction(&windowMenu, nullptr, QStringLiteral("toggleStatusBarModule:"));
    ASSERT_EQ(windowMenu.actions().size(), 2);
    auto* item = qobject_cast<platform::MenuItem*>(windowMenu.actions().at(1));
    EXPECT_EQ(item->target(), nullptr);
    EXPECT_EQ(item->action(), QStringLiteral("toggleStatusBarModule:"));
    EXPECT_EQ(item->state(), platform::ControlStateValueOn);
    // A null menu is accepted and the call does nothing.
    bar->addStatusBarModuleMenuItemsToMenuTargetAction(nullptr, nullptr, QStringLiteral("toggleStatusBarModule:"));

    // The container and every host answer a context-menu request with it.
    std::unique_ptr<QMenu> fromContainer(bar->encapsulatingModulesView()->menuForEvent());
    std::unique_ptr<QMenu> fromHost(scrollHost("WordCount")->menuForEvent());
    ASSERT_TRUE(fromContainer && fromHost);
    EXPECT_EQ(fromContainer->actions().size(), 2);
    EXPECT_EQ(fromHost->title(), QStringLiteral("Status Bar Modules"));
}

TEST_F(StatusBarControllerTest, WithoutAToggleableVisibleModuleThereIsNoModuleMenu)
{
    struct Case {
        const char* name;
        bool metaVisible, metaToggleable, wordCountVisible, wordCountToggleable;
    };
    const Case cases[] = {
        {"none toggleable", true, false, true, false},
        {"none visible", false, true, false, true},
        {"one of each", false, true, true, false},
    };
    for (const Case& each : cases) {
        meta.visible = each.metaVisible;
        meta.userToggleable = each.metaToggleable;
        wordCount.visible = each.wordCountVisible;
        wordCount.userToggleable = each.wordCountToggleable;
        makeBar();
        EXPECT_FALSE(bar->hasToggleableStatusBarModules()) << each.name;
        EXPECT_EQ(bar->statusBarModulesMenu(), nullptr) << each.name;
        EXPECT_EQ(bar->encapsulatingModulesView()->menuForEvent(), nullptr) << each.name;
        bar.reset();
    }
    for (const QString& name : {kMetaClass, kWordCountClass})
        project::StatusBarModuleController::registerStatusBarModuleClass(name, {});
    bar = std::make_unique<StatusBarController>();
    EXPECT_EQ(bar->statusBarModulesMenu(), nullptr) << "no modules";
}

// The search goes in module order and stops at the first module that accepts, so Word Count is not
// asked while Meta takes the focus.
TEST_F(StatusBarControllerTest, FocusGoesToTheFirstEnabledVisibleModuleThatTakesIt)
{
    meta.takesFocus = true;
    wordCount.takesFocus = true;
    makeBar();
    layOut(300);
    // A message hides the leading modules, so taking the focus has to clear it first, or Meta
    // would be focused while out of sight.
    bar->displayStatusBarMessage(QStringLiteral("Moving"));
    EXPECT_TRUE(bar->becomeFirstResponder());
    EXPECT_TRUE(bar->statusMessage().isEmpty());
    EXPECT_EQ(*log, QStringList{"Meta becomeFirstResponder"});

    log->clear();
    bar->toggleStatusBarModuleWithIdentifier(QStringLiteral("Meta"));
    EXPECT_TRUE(bar->becomeFirstResponder());
    EXPECT_EQ(*log, QStringList{"WordCount becomeFirstResponder"});

    log->clear();
    // Changed on the live module, because the fixture's spec was copied when the bar was built and
    // no longer reaches it.
    module("WordCount")->spec.takesFocus = false;
    EXPECT_FALSE(bar->becomeFirstResponder());
    EXPECT_EQ(*log, QStringList{"WordCount becomeFirstResponder"});
}

TEST_F(StatusBarControllerTest, TheThemeGivesTheAppearanceAndTheFill)
{
    ThemeServices theme;
    theme.appearance = QStringLiteral("NSAppearanceNameDarkAqua");
    theme.fill = QColor(10, 20, 30);
    // Put in place before the bar is built, since the bar takes its colours and appearance during
    // construction.
    project::ProjectWindowServices::setShared(&theme);
    makeBar();
    EXPECT_EQ(bar->view()->property("appearance").toString(), theme.appearance);
    EXPECT_TRUE(bar->backgroundView()->autoFillBackground());
    EXPECT_EQ(bar->backgroundView()->palette().color(QPalette::Window), QColor(10, 20, 30));
    EXPECT_EQ(bar->backgroundView()->geometry(), bar->view()->rect());

    theme.appearance.clear();
    theme.fill.reset();
    // The bar reads the theme again on this notification. An empty appearance must remove the
    // property entirely, so validity is checked rather than an empty string.
    platform::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("Theme Changed"), nullptr);
    EXPECT_FALSE(bar->view()->property("appearance").isValid());
    EXPECT_FALSE(bar->backgroundView()->autoFillBackground());
    // The order counts: the theme object is local, so the bar that uses it goes first and the
    // fixture's services are put back before the local one is destroyed.
    bar.reset();
    project::ProjectWindowServices::setShared(&services);
}

TEST_F(StatusBarControllerTest, HelpOpensTheStatusBarPageOfTheDocumentation)
{
    makeBar();
    QUrl expected = tavlocore::TXGlobals::docsURL();
    expected.setPath(expected.path() + QStringLiteral("status-bar"));
    EXPECT_EQ(StatusBarController::helpURL(), expected);
    // Checks the leading slash too, which catches a documentation path that does not end in one,
    // where plain appending would run the names together.
    EXPECT_TRUE(StatusBarController::helpURL().path().endsWith(QStringLiteral("/status-bar")));
    // Has to be alive before the click, so that the address is recorded.
    tavlo::test::DesktopAddressRecorder desktop;
    bar->statusHelpButton()->click();
    EXPECT_EQ(desktop.opened, QList<QUrl>{expected});
}

// Uses the same modules and defaults, but the window builds the bar. The fixture's own bar pointer
// stays null, so helpers that go through it, such as those for modules, hosts and layout, cannot
// be used here.
class StatusBarInWindowTest : public StatusBarControllerTest {};

TEST_F(StatusBarInWindowTest, OpeningAndClosingReachTheModulesInOrder)
{
    wordCount.visible = false;
    defaults().setObjectForKey(QVariantList{"Meta", "WordCount"}, project::kStatusBarEnabledModulesKey);
    // Needed before the window opens, because the window's bar picks up its modules as it is
    // created.
    registerModules();
    window_test::RecordingController* controller = openWindow(openDocument());
    StatusBarController* windowBar = controller->statusBarController();
    ASSERT_EQ(windowBar->statusBarModuleNames(), (QStringList{"Meta", "WordCount"}));
    EXPECT_EQ(windowBar->projectController(), controller);
    EXPECT_EQ(windowBar->project(), controller->project());
    EXPECT_EQ(windowBar->projectDocument(), controller->projectDocument());
    // Each module gets its opening call before its activation, and one module is finished before
    // the next begins. Word Count is enabled but invisible, so it is opened without being
    // activated.
    EXPECT_EQ(*log, (QStringList{"Meta projectOpening", "Meta activate", "WordCount projectOpening"}))
        << "an invisible module is not activated";
    auto* windowMeta = static_cast<RecordingModule*>(windowBar->moduleWithIdentifier(QStringLiteral("Meta")));
    EXPECT_EQ(windowMeta->organizerItemManager(), controller->project()->organizerItemManager());
    EXPECT_EQ(windowMeta->assetLibrary(), controller->project()->assetLibrary());
    EXPECT_EQ(windowMeta->activeIdeaSpaceView(), controller->activeIdeaSpaceView());

    // Switching with a project open: off deactivates, on activates even an
    // invisible module.
    log->clear();
    windowBar->toggleStatusBarModuleWithIdentifier(QStringLiteral("Meta"));
    windowBar->toggleStatusBarModuleWithIdentifier(QStringLiteral("WordCount"));
    windowBar->toggleStatusBarModuleWithIdentifier(QStringLiteral("WordCount"));
    EXPECT_EQ(*log, (QStringList{"Meta deactivate", "WordCount deactivate", "WordCount activate"}));

    // The window's focus command lands in the bar.
    log->clear();
    windowMeta->spec.takesFocus = true;
    windowBar->toggleStatusBarModuleWithIdentifier(QStringLiteral("Meta"));
    // Switching Meta back on logged an activation, so the log is cleared once more to leave just
    // the focus call.
    log->clear();
    controller->focusOnStatusBar(nullptr);
    EXPECT_EQ(*log, QStringList{"Meta becomeFirstResponder"});

    log->clear();
    windowBar->projectClosing();
    // Deactivation comes before closing for each module, and Word Count is included because the
    // toggle above activated it. No entry has the suffix for a lost project, so the links are cut
    // only after the last hook.
    EXPECT_EQ(*log, (QStringList{"Meta deactivate", "Meta projectClosing", "WordCount deactivate",
                                 "WordCount projectClosing"}));
    EXPECT_FALSE(windowBar->projectController());
    EXPECT_FALSE(windowBar->project());
    EXPECT_FALSE(windowBar->projectDocument());
    EXPECT_FALSE(windowMeta->project());
    // Reopened as the window would, so its own closing finds it open.
    windowBar->projectOpening(controller);
}

// The item is built by hand with a title that differs from the identifier, Word Count against
// WordCount. The toggle can therefore succeed only if the window passes on the represented object
// and not the text.
TEST_F(StatusBarInWindowTest, TheWindowsModuleSubmenuTogglesThroughTheBar)
{
    registerModules();
    window_test::RecordingController* controller = openWindow(openDocument());
    StatusBarController* windowBar = controller->statusBarController();
    platform::MenuItem item(QStringLiteral("Word Count"), QStringLiteral("toggleStatusBarModule:"), QString());
    item.setRepresentedObject(QStringLiteral("WordCount"));
    controller->toggleStatusBarModule(&item);
    EXPECT_FALSE(windowBar->isStatusBarModuleEnabled(QStringLiteral("WordCount")));
    EXPECT_EQ(stored(), QStringList{"Meta"});
    EXPECT_TRUE(windowBar->hostScrollViewForModuleIdentifier(QStringLiteral("WordCount"))->isHidden());
}

} // namespace statusbar_test
