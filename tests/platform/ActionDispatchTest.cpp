/*
 * Checks how an action name finds the object that handles it, either along a chain that starts at
 * the focused widget or at a target the caller names. The fixture links a window, its views, a
 * controller, a document and a delegate into that chain, and their methods write a word and the
 * sender into one shared CallLog. A test sends names through platform::sendAction or asks the
 * lookup functions, then compares the log to see who ran. The application delegate is global, so
 * it is set before a test and cleared after it.
 */
#include "platform/ActionDispatch.h"
#include "platform/Responder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace {

// Who was called, in order, with which sender.
struct CallLog {
    // Runs parallel to senders: add appends to both, so entry i of one belongs to entry i of the
    // other.
    QStringList calls;
    QList<QObject*> senders;
    void add(const QString& call, QObject* sender)
    {
        calls << call;
        senders << sender;
    }
};

class FocusView : public QWidget {
    Q_OBJECT
public:
    FocusView(CallLog& log, QWidget* parent) : QWidget(parent), m_log(log) { setFocusPolicy(Qt::StrongFocus); }
    Q_INVOKABLE void focusAction(QObject* sender) { m_log.add("focus", sender); }

private:
    CallLog& m_log;
};

class ParentView : public QWidget {
    Q_OBJECT
public:
    ParentView(CallLog& log, QWidget* parent) : QWidget(parent), m_log(log) {}
    Q_INVOKABLE void parentAction(QObject* sender) { m_log.add("parent", sender); }
    // Controller has an action of the same name that logs another word, so the log tells which of
    // the two ran.
    Q_INVOKABLE void sharedAction(QObject* sender) { m_log.add("parent shared", sender); }

private:
    CallLog& m_log;
};

class Window : public QWidget {
    Q_OBJECT
public:
    explicit Window(CallLog& log) : m_log(log) {}
    Q_INVOKABLE void windowAction(QObject* sender) { m_log.add("window", sender); }

private:
    CallLog& m_log;
};

class Controller : public QObject {
    Q_OBJECT
public:
    explicit Controller(CallLog& log) : m_log(log) {}
    Q_INVOKABLE void controllerAction(QObject* sender) { m_log.add("controller", sender); }
    Q_INVOKABLE void sharedAction(QObject* sender) { m_log.add("controller shared", sender); }
    // The selector "delete:" is a C++ keyword.
    Q_INVOKABLE void delete_(QObject* sender) { m_log.add("controller delete", sender); }

    // None of these is an action.
    Q_INVOKABLE void takesNumber(int) { m_log.add("takesNumber", nullptr); }
    Q_INVOKABLE void noArgument() { m_log.add("noArgument", nullptr); }
    // The signature fits an action, but a plain member function has no entry in the meta-object
    // and so cannot be looked up by name.
    void notInvokable(QObject* sender) { m_log.add("notInvokable", sender); }

signals:
    // A signal is in the meta-object with a fitting signature, so a lookup by name and argument
    // alone would take it for an action.
    void signalAction(QObject* sender);

private slots:
    void privateAction(QObject* sender) { m_log.add("privateAction", sender); }

private:
    CallLog& m_log;
};

class Document : public QObject {
    Q_OBJECT
public:
    explicit Document(CallLog& log) : m_log(log) {}
    Q_INVOKABLE void documentAction(QObject* sender) { m_log.add("document", sender); }

private:
    CallLog& m_log;
};

class Delegate : public QObject {
    Q_OBJECT
public:
    explicit Delegate(CallLog& log) : m_log(log) {}
    Q_INVOKABLE void delegateAction(QObject* sender) { m_log.add("delegate", sender); }

public slots:
    // A public slot counts as an action just like a Q_INVOKABLE method; the slotAction case relies
    // on it.
    void slotAction(QObject* sender) { m_log.add("slot", sender); }

private:
    CallLog& m_log;
};

// A window with a focused view two levels down, its controller and document,
// and the application delegate.
class ActionDispatchTest : public testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<Window>(log);
        parentView = new ParentView(log, window.get());
        focusView = new FocusView(log, parentView);
        controller = std::make_unique<Controller>(log);
        document = std::make_unique<Document>(log);
        delegate = std::make_unique<Delegate>(log);
        platform::setWindowController(window.get(), controller.get());
        platform::setDocumentForWindowController(controller.get(), document.get());
        platform::setApplicationDelegate(delegate.get());

        // setFocus takes effect at once only in the active window, so showing and activating come
        // first. Otherwise the chain would not start at focusView when the test body runs.
        window->show();
        QApplication::setActiveWindow(window.get());
        focusView->setFocus();
    }

    // Runs before the fixture's members are destroyed, so the global delegate is unset while the
    // object still exists.
    void TearDown() override { platform::setApplicationDelegate(nullptr); }

    // Declared first and so destroyed last, because the objects below keep references to it.
    CallLog log;
    std::unique_ptr<Window> window;
    // Owned by window through Qt's parent links, as focusView is by parentView; both raw pointers
    // die with window.
    ParentView* parentView = nullptr;
    FocusView* focusView = nullptr;
    std::unique_ptr<Controller> controller;
    std::unique_ptr<Document> document;
    std::unique_ptr<Delegate> delegate;
    QObject sender;
};

TEST_F(ActionDispatchTest, ChainRunsFromFirstResponderToApplicationDelegate)
{
    ASSERT_EQ(platform::firstResponder(), focusView);
    const QList<QObject*> expected{focusView, parentView, window.get(), controller.get(),
                                   document.get(), qApp, delegate.get()};
    QList<QObject*> chain;
    // The expected chain has seven entries. The bound of 20 turns a cycle into a failed comparison
    // instead of an endless loop.
    for (QObject* responder = platform::firstResponder(); responder && chain.size() < 20;
         responder = platform::nextResponder(responder))
        chain << responder;
    EXPECT_EQ(chain, expected);
}

TEST_F(ActionDispatchTest, NilTargetReachesTheFirstResponderThatAnswers)
{
    const struct {
        const char* action;
        QObject* handler;
        const char* call;
    } cases[] = {
        {"focusAction:", focusView, "focus"},
        {"parentAction:", parentView, "parent"},
        {"windowAction:", window.get(), "window"},
        {"controllerAction:", controller.get(), "controller"},
        {"documentAction:", document.get(), "document"},
        {"delegateAction:", delegate.get(), "delegate"},
        {"slotAction", delegate.get(), "slot"},
        // The parent view is nearer than the controller.
        {"sharedAction:", parentView, "parent shared"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // Emptied for each case, so the single entry expected below also proves that
        // targetForAction looks the handler up without calling it.
        log = {};
        EXPECT_EQ(platform::targetForAction(c.action, nullptr, &sender), c.handler);
        EXPECT_TRUE(platform::sendAction(c.action, nullptr, &sender));
        EXPECT_EQ(log.calls, QStringList{c.call});
        EXPECT_EQ(log.senders, QList<QObject*>{&sender});
    }
}

TEST_F(ActionDispatchTest, ExplicitTargetIsCalledOnlyThere)
{
    // From the chain this name would reach parentView first; naming the controller skips the
    // nearer view.
    EXPECT_TRUE(platform::sendAction("sharedAction:", controller.get(), &sender));
    EXPECT_EQ(log.calls, QStringList{"controller shared"});

    // A target that does not answer does not fall back to the chain.
    log = {};
    EXPECT_EQ(platform::targetForAction("parentAction:", controller.get(), &sender), nullptr);
    EXPECT_FALSE(platform::sendAction("parentAction:", controller.get(), &sender));
    EXPECT_TRUE(log.calls.isEmpty());
}

TEST_F(ActionDispatchTest, NobodyAnswersAnUnknownAction)
{
    EXPECT_EQ(platform::targetForAction("print:", nullptr, &sender), nullptr);
    EXPECT_FALSE(platform::sendAction("print:", nullptr, &sender));
    EXPECT_TRUE(log.calls.isEmpty());
}

TEST_F(ActionDispatchTest, NamesFromDataReachOnlyDeclaredActions)
{
    // Mixes inherited Qt slots and signals, methods of the wrong shape or access, and malformed
    // names. Each is tried on the controller directly and then along the whole chain.
    const char* notActions[] = {
        "deleteLater", "deleteLater:", "destroyed:", "close", "hide:", "takesNumber:", "noArgument",
        "notInvokable:", "signalAction:", "privateAction:", "controllerAction(QObject*)",
        "controllerAction:x:", "controller Action", "", ":",
    };
    // Turns null if the controller is deleted, which is how a deleteLater that got through would
    // show.
    QPointer<Controller> alive(controller.get());
    for (const char* name : notActions) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(platform::respondsToAction(controller.get(), name));
        EXPECT_FALSE(platform::sendAction(name, controller.get(), &sender));
        EXPECT_FALSE(platform::sendAction(name, nullptr, &sender));
    }
    // deleteLater merely posts an event and no event loop runs here, so deferred deletions are
    // carried out by hand before alive is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive);
    // Still visible, so neither "close" nor "hide:" reached the window through the chain.
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(log.calls.isEmpty());

    EXPECT_TRUE(platform::respondsToAction(controller.get(), "controllerAction:"));
    EXPECT_TRUE(platform::respondsToAction(controller.get(), "controllerAction"));
}

TEST_F(ActionDispatchTest, ASelectorThatIsAKeywordReachesItsMethodWithAnUnderscore)
{
    // The colon is dropped and a keyword gains an underscore. "deleteLater:" merely begins with a
    // keyword, so it loses just the colon.
    EXPECT_EQ(platform::actionName("delete:"), QStringLiteral("delete_"));
    EXPECT_EQ(platform::actionName("deleteLater:"), QStringLiteral("deleteLater"));
    ASSERT_TRUE(platform::sendAction("delete:", controller.get(), &sender));
    EXPECT_EQ(log.calls, QStringList{"controller delete"});
}

TEST_F(ActionDispatchTest, ExplicitNextResponderReroutesTheChain)
{
    Delegate detour(log);
    // The override replaces the window as next responder. The detour has none of its own, so the
    // chain ends there and windowAction finds nobody.
    platform::setNextResponder(parentView, &detour);
    EXPECT_EQ(platform::nextResponder(parentView), &detour);
    EXPECT_EQ(platform::nextResponder(&detour), nullptr);
    EXPECT_FALSE(platform::sendAction("windowAction:", nullptr, &sender));

    // An explicit null is an override too: it ends the chain at focusView and does not bring the
    // parent back.
    platform::setNextResponder(focusView, nullptr);
    EXPECT_EQ(platform::nextResponder(focusView), nullptr);
    EXPECT_FALSE(platform::sendAction("parentAction:", nullptr, &sender));
}

TEST_F(ActionDispatchTest, OverrideLapsesWhenTheNextResponderGoes)
{
    {
        Delegate detour(log);
        platform::setNextResponder(parentView, &detour);
    }
    // Once the detour is destroyed the natural order returns; the stale override does not end the
    // chain.
    EXPECT_EQ(platform::nextResponder(parentView), window.get());
}

TEST_F(ActionDispatchTest, RelationsGoWithTheirObjects)
{
    // Removed from the far end inwards: without a document the controller leads to qApp, and
    // without a controller the window does.
    document.reset();
    EXPECT_EQ(platform::nextResponder(controller.get()), qApp);

    controller.reset();
    EXPECT_EQ(platform::windowController(window.get()), nullptr);
    EXPECT_EQ(platform::nextResponder(window.get()), qApp);
}

TEST_F(ActionDispatchTest, WindowMayBeItsOwnController)
{
    // The controller step would lead from the window back to itself. The chain has to go on to the
    // document, and reaching the delegate shows that it does not circle.
    platform::setWindowController(window.get(), window.get());
    platform::setDocumentForWindowController(window.get(), document.get());
    EXPECT_EQ(platform::nextResponder(window.get()), document.get());
    EXPECT_TRUE(platform::sendAction("delegateAction:", nullptr, &sender));
    EXPECT_EQ(log.calls, QStringList{"delegate"});
}

TEST(ActionDispatch, WithoutActiveWindowTheApplicationIsFirst)
{
    CallLog log;
    Delegate delegate(log);
    platform::setApplicationDelegate(&delegate);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    EXPECT_EQ(platform::firstResponder(), qApp);
    EXPECT_TRUE(platform::sendAction("delegateAction:", nullptr, nullptr));
    EXPECT_EQ(log.calls, QStringList{"delegate"});
    // The delegate lives on the stack, so it is unset before the test returns; the same action
    // then finds nobody.
    platform::setApplicationDelegate(nullptr);
    EXPECT_FALSE(platform::sendAction("delegateAction:", nullptr, nullptr));
}

} // namespace

#include "ActionDispatchTest.moc"
