/*
 * Checks how the registry maps class names to entries of modules, and then the static helpers that
 * find a common undo manager and pack controls and bar modules. No application is launched:
 * registries are loaded with a null inspector controller, and the layout helpers work on plain
 * widgets. Module registrations and standard user defaults are shared by the whole process, so the
 * tests undo their changes through scoped objects and TearDown.
 */
#include "InspectorTestModules.h"

#include "inspector/InspectedObjects.h"
#include "inspector/InspectorManager.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QSpinBox>

namespace tavlo::inspector_test {
namespace {

using inspector::InspectorManager;

struct Counts {
    int separators = 0;
    int controllers = 0;
};

// A separator is an empty string in the entry's list of module names, so counting empty names
// counts separators. A missing entry gives -1 for both, which cannot be mistaken for an entry that
// exists but is empty.
Counts countsOf(const InspectorManager& registry, const QString& className)
{
    const auto entry = registry.inspectorManagerItemForClassName(className);
    if (!entry)
        return {-1, -1};
    return {int(entry->moduleNames().count(QString())), int(entry->moduleControllers().size())};
}

class InspectorRegistryTest : public testing::Test {
protected:
    void TearDown() override
    {
        // Runs even after a failed assertion, so the setting cannot reach the next test.
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(inspector::kInspectorBarIncludeShapeMiniKey);
    }
};

TEST_F(InspectorRegistryTest, EntriesCountTheirSeparatorsAndControllersWithTheMiniModuleOnOrOff)
{
    const RecordingRegistration registered(allModuleNames());
    struct Case {
        std::optional<bool> includeMini;
        int figureControllers;
    };
    // With no stored value the mini module is on, just as with true: 21 controllers. Storing false
    // takes away one controller, giving 20, and leaves the 6 separators as they are.
    for (const Case& test : {Case{std::nullopt, 21}, Case{true, 21}, Case{false, 20}}) {
        platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
        if (test.includeMini)
            defaults.setBoolForKey(*test.includeMini, inspector::kInspectorBarIncludeShapeMiniKey);
        else
            defaults.removeObjectForKey(inspector::kInspectorBarIncludeShapeMiniKey);
        // The setting is written first and each round makes a new registry, since the modules are
        // chosen while it loads. The caller owns the manager it gets.
        std::unique_ptr<InspectorManager> registry(InspectorManager::manager());
        registry->loadModulesUsingInspectorController(nullptr);
        const Counts figure = countsOf(*registry, QStringLiteral("TXBaseFigure"));
        EXPECT_EQ(figure.separators, 6);
        EXPECT_EQ(figure.controllers, test.figureControllers);
        const Counts drawing = countsOf(*registry, QStringLiteral("TXBaseDrawing"));
        EXPECT_EQ(drawing.separators, 3);
        EXPECT_EQ(drawing.controllers, 7);
        EXPECT_EQ(bool(registry->moduleControllerForKey(QStringLiteral("TXBaseFigure-FigureShapeMini"))),
                  test.figureControllers == 21);
    }
}

TEST_F(InspectorRegistryTest, NotesIsOneControllerWhileOtherModulesAreOnePerEntry)
{
    const RecordingRegistration registered(allModuleNames());
    std::unique_ptr<InspectorManager> registry(InspectorManager::manager());
    registry->loadModulesUsingInspectorController(nullptr);
    // The shared module's key has no class prefix, unlike "TXBaseFigure-Style" and the other
    // per-entry keys.
    const auto notes = registry->moduleControllerForKey(QStringLiteral("Notes"));
    ASSERT_TRUE(notes);
    int entriesWithNotes = 0;
    for (const auto& entry : registry->inspectorManagerItems())
        entriesWithNotes += int(entry->moduleControllers().count(notes));
    EXPECT_EQ(entriesWithNotes, 3);
    // The full list goes entry by entry and keeps repeats, so the one Notes controller appears in
    // it three times.
    EXPECT_EQ(registry->allInspectorModuleControllers().count(notes), 3);
    for (const char* module : {"Style", "OrganizerItemMeta", "Info", "Project"}) {
        const QString name = QString::fromLatin1(module);
        auto* drawing = registry->moduleControllerForKey(QStringLiteral("TXBaseDrawing-") + name);
        // The second entry has to be one that lists the module: Style is compared with the figure
        // entry, Project with the folder entry, and the other two with the file organizer entry.
        auto* other = registry->moduleControllerForKey(
            name == QLatin1String("Style") ? QStringLiteral("TXBaseFigure-Style")
            : name == QLatin1String("Project") ? QStringLiteral("FolderContentController-Project")
                                                : QStringLiteral("OrganizerFileContentController-") + name);
        ASSERT_TRUE(drawing && other) << module;
        EXPECT_NE(drawing, other) << module;
    }
}

TEST_F(InspectorRegistryTest, UnknownModulesGetNoControllerAndLookupFollowsTheFirstObjectsClasses)
{
    // A listed module whose class nobody registered gets no controller.
    inspector::registerFrameworkInspectorClasses();
    const QString metaClass = QStringLiteral("FigureMetaInspectorController");
    // Puts the factory back when the scope ends, including after a failed ASSERT. Members are
    // initialized in order, so className is set before it is used to look up kept. The object must
    // exist before the class is unregistered, or it would have no factory to restore.
    struct Unregistered {
        QString className;
        inspector::InspectorModuleFactory kept = inspector::inspectorModuleFactory(className);
        ~Unregistered()
        {
            if (kept)
                inspector::registerInspectorModuleClass(className, kept);
        }
    } unregistered{metaClass};
    inspector::unregisterInspectorModuleClass(metaClass);
    std::unique_ptr<InspectorManager> registry(InspectorManager::manager());
    registry->loadModulesUsingInspectorController(nullptr);
    EXPECT_FALSE(registry->moduleControllerForKey(QStringLiteral("TXBaseFigure-FigureMeta")));
    const auto figureEntry = registry->inspectorManagerItemForClassName(QStringLiteral("TXBaseFigure"));
    ASSERT_TRUE(figureEntry);
    // The entry still lists the module's name; only the controller is missing. Code that walks the
    // names must therefore allow for a null controller.
    EXPECT_TRUE(figureEntry->moduleNames().contains(QStringLiteral("FigureMeta")));

    // Held as a pointer to the base figure, because QVariant remembers the exact type it was given
    // and not the class of the object behind it.
    const auto line = std::shared_ptr<tavlocore::TXBaseFigure>(tavlocore::TXLineFigure::create());
    const auto text = std::shared_ptr<tavlocore::TXBaseFigure>(tavlocore::TXTextFigure::create());
    const auto drawing = tavlocore::TXBaseDrawing::create();
    struct Case {
        QVariant object;
        QString entry;
    };
    // A line and a text figure have no entry of their own here and reach TXBaseFigure through
    // their class chain. A number and an invalid variant match nothing, and that null is turned
    // into an empty name for the comparison.
    for (const Case& test : {Case{QVariant::fromValue(line), QStringLiteral("TXBaseFigure")},
                             Case{QVariant::fromValue(text), QStringLiteral("TXBaseFigure")},
                             Case{QVariant::fromValue(drawing), QStringLiteral("TXBaseDrawing")},
                             Case{QVariant(42), QString()}, Case{QVariant(), QString()}}) {
        const auto found = registry->inspectorManagerItemForClassChain(inspector::classChainOfInspectedObject(test.object));
        EXPECT_EQ(found ? found->className() : QString(), test.entry) << test.object.typeName();
    }
    EXPECT_FALSE(registry->inspectorManagerItemForClassName(QString()));
}

TEST_F(InspectorRegistryTest, CommonUndoManagerIsTheOneManagerEveryObjectShares)
{
    // Declared before the drawings, so that the managers are destroyed after the variants that
    // refer to them.
    platform::UndoManager first;
    platform::UndoManager second;
    const auto drawingWith = [](platform::UndoManager* manager) {
        auto drawing = tavlocore::TXBaseDrawing::create();
        drawing->setUndoManager(manager);
        return QVariant::fromValue(drawing);
    };
    const QVariant a = drawingWith(&first);
    const QVariant a2 = drawingWith(&first);
    const QVariant b = drawingWith(&second);
    const QVariant none = drawingWith(nullptr);
    // A number has no undo manager to ask for and is skipped. That differs from a drawing whose
    // manager is null, which does take part.
    const QVariant answersNone = QVariant(7);
    struct Case {
        QVariantList objects;
        platform::UndoManager* expected;
        const char* label;
    };
    // The order matters for a null manager: before the first real one it is passed over, so "nil
    // A" gives the first manager, but after it the objects disagree and "A nil" gives null.
    for (const Case& test : {Case{{a, a2}, &first, "A A"}, Case{{a, b}, nullptr, "A B"}, Case{{none, a}, &first, "nil A"},
                             Case{{a, none}, nullptr, "A nil"}, Case{{answersNone, answersNone}, nullptr, "no managers"},
                             Case{{answersNone, a}, &first, "skipped, A"}})
        EXPECT_EQ(inspector::InspectorModuleController::commonUndoManagerOfObjects(test.objects), test.expected)
            << test.label;
}

TEST_F(InspectorRegistryTest, ModuleControlsPackByTheirKindsGaps)
{
    QWidget view;
    auto* popUp = new QComboBox(&view);
    popUp->setGeometry(50, 0, 80, 22);
    auto* stepper = new QSpinBox(&view);
    stepper->setGeometry(140, 0, 20, 22);
    auto* hidden = new QPushButton(&view);
    hidden->setGeometry(170, 0, 30, 22);
    // The parent is not shown in this test, so isVisible() is false for all the children. Only the
    // explicit hide() sets this one apart.
    hidden->hide();
    auto* button = new QPushButton(&view);
    button->setGeometry(210, 0, 30, 22);
    auto* leftmost = new QPushButton(&view);
    leftmost->setGeometry(10, 0, 20, 22);
    inspector::InspectorModuleController::tightenSubviewsOfView(&view);
    // The button placed first was the leftmost, not the first made.
    EXPECT_EQ(leftmost->x(), 0);
    // Worked through from the left: the first button takes 0 to 20, the combo box starts at 18 and
    // ends at 98, the spin box starts at 96 and ends at 116, and the last button starts at 123.
    // The view ends up 153 wide. The + 1 is there because QRect::right() is x + width - 1.
    EXPECT_EQ(popUp->x(), 20 - 2);
    EXPECT_EQ(stepper->x(), popUp->geometry().right() + 1 - 2);
    // The hidden one leaves no gap.
    EXPECT_EQ(button->x(), stepper->geometry().right() + 1 + 7);
    EXPECT_EQ(view.width(), button->geometry().right() + 1);
}

TEST_F(InspectorRegistryTest, TheBarDropsHiddenModulesAndDoubledSeparators)
{
    QWidget bar;
    bar.resize(400, 27);
    const auto module = [&bar](int x, bool visible) {
        auto* view = new QWidget(&bar);
        view->setGeometry(x, 0, 40, 27);
        view->setVisible(visible);
        return view;
    };
    const auto separator = [&bar](int x) {
        QWidget* line = inspector::makeInspectorBarSeparator(&bar);
        line->setGeometry(x, 0, 1, 27);
        return line;
    };
    QWidget* leading = separator(0);
    QWidget* a = module(10, true);
    QWidget* first = separator(60);
    // With this module hidden, the separators at 60 and 120 have nothing between them, and only
    // the first of the two may stay.
    module(70, false);
    QWidget* second = separator(120);
    QWidget* c = module(130, true);
    QWidget* trailing = separator(180);
    bar.show();
    inspector::InspectorController::tightenInspectorBarModuleViews(&bar);
    // The gap is 7 on both sides of a module or separator: the first module takes 7 to 47, the
    // separator sits at 54, the second module takes 62 to 102, and the bar becomes 109 wide.
    EXPECT_EQ(a->x(), 7);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    EXPECT_FALSE(leading->isVisible());
    EXPECT_FALSE(trailing->isVisible());
    EXPECT_EQ(first->x(), a->geometry().right() + 1 + 7);
    EXPECT_EQ(c->x(), first->geometry().right() + 1 + 7);
    EXPECT_EQ(bar.width(), c->geometry().right() + 1 + 7);

    a->hide();
    c->hide();
    inspector::InspectorController::tightenInspectorBarModuleViews(&bar);
    // With no visible module left the bar keeps a width of 6 and does not shrink to 0.
    EXPECT_EQ(bar.width(), 6);
}

} // namespace
} // namespace tavlo::inspector_test
