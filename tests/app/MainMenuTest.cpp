// The main menu as the application delegate completes, validates and
// answers it: the set-up, the Alt-key "Advanced" submenu, the
// text-checking switches and the help commands.
#include "MainMenuFixture.h"

#include "app/AppDelegate.h"
#include "app/MainMenu.h"
#include "controls/text/CurrentEvent.h"
#include "hvcore/Constants.h"
#include "hvcore/Version.h"
#include "platform/ActionDispatch.h"
#include "platform/Clock.h"
#include "platform/MenuItem.h"
#include "platform/MenuUpdate.h"
#include "platform/MenuValidation.h"
#include "platform/Menus.h"
#include "platform/Responder.h"
#include "platform/UserDefaults.h"
#include "tavlocore/TXGlobals.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QMenu>
#include <QSet>
#include <QWidget>

#include <memory>

namespace {

// The desktop's browser: records what it is asked to open.
class Browser : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by its name, which is why showURL is invokable and the class needs the
    // generated moc code included at the end. Only https is caught here.
    Browser() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "showURL"); }
    // The registration is process-wide and points to this object, so it has to end with it. That
    // also lets a loop create a fresh Browser on every pass.
    ~Browser() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    Q_INVOKABLE void showURL(const QUrl& url) { opened << url; }
    QList<QUrl> opened;
};

// Adds a manual clock to the shared menu fixture, along with ways to find items by tag or by
// action name.
class MainMenuTest : public tavlo::test::MainMenuFixture {
protected:
    // The clock goes in before the base class builds the menu, so that work done there already
    // sees the manual time.
    void SetUp() override
    {
        platform::Clock::setCurrent(&clock);
        MainMenuFixture::SetUp();
    }

    // Undoes SetUp in reverse, so the menu is gone before the manual clock is withdrawn.
    void TearDown() override
    {
        MainMenuFixture::TearDown();
        platform::Clock::setCurrent(nullptr);
    }

    QMenu* submenu(int tag) const { return menu->submenuOfItemWithTag(tag); }

    // Every item of the main menu, submenus included.
    QList<platform::MenuItem*> allItems() const
    {
        QList<platform::MenuItem*> items;
        // A std::function because the lambda calls itself. It captures by reference, which is fine
        // as it does not leave this method.
        std::function<void(QMenu*)> collect = [&](QMenu* from) {
            for (QAction* action : from->actions())
                if (auto* item = qobject_cast<platform::MenuItem*>(action)) {
                    // An item comes before the contents of its own submenu, so the list follows
                    // the order in which a reader would walk the menu.
                    items << item;
                    if (item->submenu())
                        collect(item->submenu());
                }
        };
        // Collects from the submenus of the top-level entries. The entries themselves, such as the
        // one for Help, are not in the list.
        for (platform::MenuItem* top : menu->items())
            collect(top->submenu());
        return items;
    }

    // Gives the first item with this action in menu order. A missing one is recorded as a failure,
    // but the test goes on, so callers have to check for null before they use the result.
    platform::MenuItem* item(const QString& action) const
    {
        for (platform::MenuItem* candidate : allItems())
            if (candidate->action() == action)
                return candidate;
        ADD_FAILURE() << "no item for " << action.toStdString();
        return nullptr;
    }

    // Lists the tags in menu order. Plain actions that are not menu items are skipped, so a
    // position in this list need not be the index in the menu.
    static QList<int> tags(const QMenu* menu)
    {
        QList<int> result;
        for (QAction* action : menu->actions())
            if (auto* entry = qobject_cast<platform::MenuItem*>(action))
                result << entry->tag();
        return result;
    }

    // Destroyed before the base fixture's delegate and menu, since members of a derived class go
    // first. TearDown must therefore have withdrawn it by then.
    platform::ManualClock clock;
};

TEST_F(MainMenuTest, TheSetUpPlacesTheStyleStencilAndEquationItemsOnceAtTheirAnchors)
{
    // Run twice on purpose: the second run must find the items in place and add nothing.
    delegate.setupMainMenuItems();
    delegate.setupMainMenuItems();

    // The five tags are expected side by side in this order, beginning with the anchor.
    const QList<int> groups = {app::kMainMenuGroupAnchorTag, app::kMainMenuBundledGroupTag,
                               app::kMainMenuPersonalGroupTag, app::kMainMenuMasterGroupTag,
                               app::kMainMenuGroupSeparatorTag};
    for (const int menuTag : {int(app::kMainMenuFormatTag), int(app::kMainMenuInsertTag)}) {
        const QList<int> found = tags(submenu(menuTag));
        const int anchor = int(found.indexOf(app::kMainMenuGroupAnchorTag));
        // A missing anchor gives -1, which would make the slice below meaningless.
        ASSERT_GE(anchor, 0) << menuTag;
        EXPECT_EQ(found.mid(anchor, groups.size()), groups) << menuTag;
        // The slice alone would miss a second copy further down the menu, so the tags are counted
        // as well.
        for (const int tag : groups)
            EXPECT_EQ(found.count(tag), 1) << menuTag << " " << tag;
        EXPECT_TRUE(platform::itemWithTag(submenu(menuTag), app::kMainMenuBundledGroupTag)->submenu());
        EXPECT_TRUE(menu->itemWithTag(menuTag)->isEnabled());
    }
    const QList<int> insert = tags(submenu(app::kMainMenuInsertTag));
    EXPECT_EQ(insert.count(app::kMainMenuEquationTag), 1);
    // The equation item has to stand directly in front of its anchor, not just somewhere above it.
    EXPECT_EQ(insert.indexOf(app::kMainMenuEquationTag) + 1, insert.indexOf(app::kMainMenuInsertAnchorTag));
    EXPECT_EQ(platform::itemWithTag(submenu(app::kMainMenuInsertTag), app::kMainMenuEquationTag)->action(),
              QStringLiteral("insertEquation:"));
    EXPECT_EQ(platform::itemWithTag(submenu(app::kMainMenuFormatTag), app::kMainMenuPersonalGroupTag)->title(),
              QStringLiteral("Apply Personal Style"));
    EXPECT_TRUE(menu->itemWithTag(app::kMainMenuArrangeTag)->isEnabled());
}

// Insert's stencil groups are rebuilt by the front window each time one
// opens; Format's style groups, which carry the same tags, are not asked.
TEST_F(MainMenuTest, EachStencilGroupOfInsertAsksForItsStencilsAsItOpens)
{
    delegate.setupMainMenuItems();
    // If a second set-up hooked the groups up again, one opening would send its action twice and
    // the comparison with a single entry would fail.
    delegate.setupMainMenuItems();
    QStringList sent;
    // The observer is process-wide and refers to the local list, so it is cleared at the end of
    // the test.
    platform::setActionObserver([&](const QString& action, QObject*, QObject*) { sent << action; });
    const std::pair<int, const char*> groups[] = {{app::kMainMenuBundledGroupTag, "fillInsertBundledStencilsMenu:"},
                                                  {app::kMainMenuPersonalGroupTag, "fillInsertPersonalStencilsMenu:"},
                                                  {app::kMainMenuMasterGroupTag, "fillInsertMastersStencilsMenu:"}};
    for (const auto& [tag, fill] : groups) {
        SCOPED_TRACE(fill);
        QMenu* stencils = platform::itemWithTag(submenu(app::kMainMenuInsertTag), tag)->submenu();
        ASSERT_TRUE(platform::hasMenuUpdate(stencils));
        // A leftover entry from an earlier opening. It has to vanish even though no window
        // answers, so the old contents are dropped whether or not new ones arrive.
        stencils->addAction(QStringLiteral("Stale"));
        // Forgets the previous group's action, so the check below sees only what this opening
        // sends.
        sent.clear();
        platform::updateMenuContents(stencils);
        EXPECT_EQ(sent, QStringList{QString::fromLatin1(fill)});
        EXPECT_TRUE(stencils->actions().isEmpty()) << "nothing answers without a project window";
        EXPECT_FALSE(platform::hasMenuUpdate(platform::itemWithTag(submenu(app::kMainMenuFormatTag), tag)->submenu()));
    }
    platform::setActionObserver({});
}

TEST_F(MainMenuTest, HoldingAltAsTheHelpMenuOpensShowsAdvancedAtTheTop)
{
    QMenu* help = submenu(app::kMainMenuHelpTag);
    const int plainCount = int(help->actions().size());
    // Taking an action out of a menu does not delete the submenu object behind it, so the objects
    // are counted too. A leftover would show up as a higher number after the last update.
    const qsizetype plainSubmenus = help->findChildren<QMenu*>().size();
    {
        // Alt counts as held until the closing brace. Help is updated twice to show that Advanced
        // is not inserted again, and File is updated to show that it gets no such entry.
        const controls::CurrentEventModifiersScope alt(Qt::AltModifier);
        delegate.menuNeedsUpdate(help);
        delegate.menuNeedsUpdate(help);
        delegate.menuNeedsUpdate(submenu(app::kMainMenuFileTag));
    }
    // Two more entries: the Advanced item at index 0 and its separator at index 1.
    ASSERT_EQ(help->actions().size(), plainCount + 2);
    auto* advanced = qobject_cast<platform::MenuItem*>(help->actions().at(0));
    ASSERT_TRUE(advanced && advanced->submenu());
    EXPECT_EQ(advanced->tag(), app::kMainMenuAdvancedTag);
    EXPECT_EQ(advanced->title(), QStringLiteral("Advanced"));
    // value(0) gives null for an empty submenu, which the next line reports, where at(0) would
    // stop the program.
    auto* deletePreviews = qobject_cast<platform::MenuItem*>(advanced->submenu()->actions().value(0));
    ASSERT_TRUE(deletePreviews);
    EXPECT_EQ(deletePreviews->title(), QStringLiteral("Delete All Idea Space Previews"));
    EXPECT_EQ(deletePreviews->action(), QStringLiteral("deleteAllIdeaSpacePreviews:"));
    EXPECT_EQ(qobject_cast<platform::MenuItem*>(help->actions().at(1))->tag(), app::kMainMenuAdvancedSeparatorTag);
    EXPECT_EQ(platform::indexOfItemWithTag(submenu(app::kMainMenuFileTag), app::kMainMenuAdvancedTag), -1);

    {
        const controls::CurrentEventModifiersScope none(Qt::NoModifier);
        // Opening the menu without Alt has to take both entries out again, so the menu returns to
        // its plain length.
        delegate.menuNeedsUpdate(help);
    }
    EXPECT_EQ(help->actions().size(), plainCount);
    EXPECT_EQ(platform::indexOfItemWithTag(help, app::kMainMenuAdvancedTag), -1);
    EXPECT_EQ(platform::indexOfItemWithTag(help, app::kMainMenuAdvancedSeparatorTag), -1);
    EXPECT_EQ(help->findChildren<QMenu*>().size(), plainSubmenus) << "the Advanced submenu goes with its item";
}

TEST_F(MainMenuTest, EachTextCheckingSwitchFlipsItsSettingAndShowsIt)
{
    using namespace tavlocore;
    // Pairs each menu action with the setting it must flip. A wrong pairing in the delegate would
    // leave the expected key unchanged and fail the check.
    const std::pair<const char*, QString> switches[] = {
        {"toggleContinuousSpellChecking:", kTXPreferencesCheckSpellingAsYouType},
        {"toggleAutomaticSpellingCorrection:", kTXPreferencesCorrectSpellingAutomatically},
        {"toggleAutomaticQuoteSubstitution:", kTXPreferencesSmartQuotes},
        {"toggleAutomaticDashSubstitution:", kTXPreferencesSmartDashes},
        {"toggleAutomaticLinkDetection:", kTXPreferencesSmartLinks},
        {"toggleAutomaticTextReplacement:", kTXPreferencesTextReplacement},
        {"toggleAutomaticMarkdown:", kTXPreferencesAutomaticMarkdown},
        {"toggleAutomaticInlineMeta:", kTXPreferencesAutomaticInlineMeta},
    };
    for (const auto& [action, key] : switches) {
        platform::MenuItem* entry = item(QString::fromLatin1(action));
        ASSERT_TRUE(entry);
        // The start value is read and not assumed, so the check works for settings that are on by
        // default and for those that are off.
        const bool before = defaults().boolForKey(key);
        ASSERT_TRUE(platform::updateMenuItem(entry)) << action;
        EXPECT_EQ(entry->state() == platform::ControlStateValueOn, before) << action;

        entry->trigger();
        EXPECT_EQ(defaults().boolForKey(key), !before) << action;
        // The check mark is brought up to date by validation, so it is refreshed before the state
        // is read again.
        platform::updateMenuItem(entry);
        EXPECT_EQ(entry->state() == platform::ControlStateValueOn, !before) << action;

        // A second trigger shows that the switch works in both directions, and it puts the setting
        // back as it was.
        entry->trigger();
        EXPECT_EQ(defaults().boolForKey(key), before) << action;
    }
}

TEST_F(MainMenuTest, GrammarCheckingIsShownButCannotBeChosen)
{
    platform::MenuItem* grammar = item(QStringLiteral("toggleGrammarChecking:"));
    ASSERT_TRUE(grammar);
    EXPECT_TRUE(grammar->isVisible());
    // Starts from false, so a trigger that got through would show up as true.
    defaults().setBoolForKey(false, tavlocore::kTXPreferencesCheckGrammarWithSpelling);
    EXPECT_FALSE(platform::updateMenuItem(grammar));
    // Triggering a disabled action has no effect, so the setting must still be false afterwards.
    grammar->trigger();
    EXPECT_FALSE(defaults().boolForKey(tavlocore::kTXPreferencesCheckGrammarWithSpelling));
    defaults().removeObjectForKey(tavlocore::kTXPreferencesCheckGrammarWithSpelling);
}

TEST_F(MainMenuTest, PreferMarkdownFormattingWaitsForAutomaticMarkdown)
{
    platform::MenuItem* prefer = item(QStringLiteral("togglePreferMarkdownFormatting:"));
    ASSERT_TRUE(prefer);
    // The preference itself is on from the beginning. The missing check mark below is therefore
    // due to Automatic Markdown being off and not to this setting.
    defaults().setBoolForKey(true, tavlocore::kTXPreferencesPreferMarkdownFormatting);
    defaults().setBoolForKey(false, tavlocore::kTXPreferencesAutomaticMarkdown);
    EXPECT_FALSE(platform::updateMenuItem(prefer));
    EXPECT_EQ(prefer->state(), platform::ControlStateValueOff);

    // The preference was not written again, so the mark that returns shows that the user's choice
    // outlasted the time the item was disabled.
    defaults().setBoolForKey(true, tavlocore::kTXPreferencesAutomaticMarkdown);
    EXPECT_TRUE(platform::updateMenuItem(prefer));
    EXPECT_EQ(prefer->state(), platform::ControlStateValueOn);
}

TEST_F(MainMenuTest, HelpCommandsOpenTheirPagesInTheBrowser)
{
    defaults().setObjectForKey(QStringLiteral("https://docs.example.org/tavlo/"),
                               tavlocore::kTXGlobalsDocumentationURLKey);
    const QString site = hvcore::quenfarSecureHomeURL();
    QWidget control;
    platform::MenuItem anchored;
    anchored.setAction(QStringLiteral("showDocumentation:"));
    // The page name comes from the sender's represented object. Slashes around it are evened out,
    // and a fragment stays behind the closing slash: "projects#project-id" becomes
    // "projects/#project-id". With no page name the start page opens. The commands with a fixed
    // page take no name.
    const struct {
        const char* action;
        QVariant anchor;
        QString address;
    } cases[] = {
        {"showDocumentation:", QStringLiteral("projects#project-id"),
         QStringLiteral("https://docs.example.org/tavlo/projects/#project-id")},
        {"showDocumentation:", QStringLiteral("/projects/"), QStringLiteral("https://docs.example.org/tavlo/projects/")},
        {"showDocumentation:", QStringLiteral("projects"), QStringLiteral("https://docs.example.org/tavlo/projects/")},
        {"showDocumentation:", QVariant(), QStringLiteral("https://docs.example.org/tavlo/")},
        {"showKeyboardShortcuts:", QVariant(), QStringLiteral("https://docs.example.org/tavlo/keyboard-shortcuts")},
        {"showAdvancedPreferences:", QVariant(), QStringLiteral("https://docs.example.org/tavlo/advanced-settings")},
        {"showFeatures:", QVariant(), QStringLiteral("https://docs.example.org/tavlo/features")},
        {"showVideoTutorials:", QVariant(), site + QStringLiteral("videos")},
        {"showCommunityCenter:", QVariant(), site + QStringLiteral("tavlo/community/")},
        {"learnAboutSnipora:", QVariant(), site + QStringLiteral("snipora")},
    };
    for (const auto& test : cases) {
        // A new recorder for every case, so a size of 1 means that this command opened exactly one
        // page.
        Browser browser;
        // An invalid QVariant also clears the page name left over from the case before.
        anchored.setRepresentedObject(test.anchor);
        ASSERT_TRUE(platform::sendAction(QString::fromLatin1(test.action), &delegate, &anchored));
        ASSERT_EQ(browser.opened.size(), 1) << test.action;
        EXPECT_EQ(browser.opened.first().toString(), test.address) << test.action;
    }

    // Another control names its page by its identifier, with escapes removed.
    control.setObjectName(QStringLiteral("organizer%2Dfilter#search"));
    Browser browser;
    // "%2D" is decoded to a dash and the slash goes in before the fragment, so the name leads to
    // organizer-filter/#search.
    delegate.showDocumentation(&control);
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened.first().toString(), QStringLiteral("https://docs.example.org/tavlo/organizer-filter/#search"));
}

TEST_F(MainMenuTest, TheDocumentationSettingTakesOnlyAWebAddress)
{
    // The fallback address holds the major version, so it is built from the running version
    // instead of being written out.
    const QString ownPages =
        hvcore::quenfarSecureHomeURL() + QStringLiteral("tavlo/docs/%1/").arg(hvcore::majorVersion());
    // An https address is accepted and gets its closing slash if that is missing. Plain http, a
    // local file and an address with a query fall back to the built-in pages.
    const struct {
        QVariant setting;
        QString base;
    } cases[] = {
        {QVariant(), ownPages},
        {QStringLiteral("https://mirror.example.org/docs"), QStringLiteral("https://mirror.example.org/docs/")},
        {QStringLiteral("http://mirror.example.org/docs/"), ownPages},
        {QStringLiteral("file:///usr/share/doc/tavlo/"), ownPages},
        {QStringLiteral("https://mirror.example.org/docs/?page=1"), ownPages},
    };
    for (const auto& test : cases) {
        defaults().setObjectForKey(test.setting, tavlocore::kTXGlobalsDocumentationURLKey);
        // The address is asked for again after each change, so a new setting has to take effect
        // without a restart.
        EXPECT_EQ(tavlocore::TXGlobals::docsURL().toString(), test.base) << test.setting.toString().toStdString();
    }
}

TEST_F(MainMenuTest, TheMakersPagesWaitForAnAddressAndTakeOnlyWebPages)
{
    platform::MenuItem* blog = item(QStringLiteral("gotoQuenfarBlog:"));
    ASSERT_TRUE(blog);
    // The item is enabled only by an https address in this table; an absent setting, a file and an
    // ftp address leave it disabled.
    const struct {
        QVariant setting;
        bool enabled;
    } cases[] = {
        {QVariant(), false},
        {QStringLiteral("file:///etc/passwd"), false},
        {QStringLiteral("ftp://blog.example.org/"), false},
        {QStringLiteral("https://blog.example.org/"), true},
    };
    for (const auto& test : cases) {
        defaults().setObjectForKey(test.setting, QStringLiteral("Quenfar Blog URL"));
        EXPECT_EQ(platform::updateMenuItem(blog), test.enabled) << test.setting.toString().toStdString();
    }
    Browser browser;
    // The last case of the loop is still stored, so the item is enabled and opens that address.
    blog->trigger();
    EXPECT_EQ(browser.opened, QList<QUrl>{QUrl(QStringLiteral("https://blog.example.org/"))});
}

TEST_F(MainMenuTest, TheHelpSearchLooksTheTextUpInTheDocumentation)
{
    defaults().setObjectForKey(QStringLiteral("https://docs.example.org/"), tavlocore::kTXGlobalsDocumentationURLKey);
    Browser browser;
    // The ampersand and the question mark have to be escaped. Left as it is, "&" would end the q
    // parameter and cut the search down to "pens ".
    delegate.performActionForItem(QStringLiteral("pens & pencils?"));
    // An empty search opens the start page, with no empty q parameter attached.
    delegate.performActionForItem(QString());
    ASSERT_EQ(browser.opened.size(), 2);
    // Compared fully encoded, because the default form of toString would show the escaped spaces
    // as plain ones.
    EXPECT_EQ(browser.opened.at(0).toString(QUrl::FullyEncoded),
              QStringLiteral("https://docs.example.org/?q=pens%20%26%20pencils%3F"));
    EXPECT_EQ(browser.opened.at(1).toString(), QStringLiteral("https://docs.example.org/"));
}

// Alt and a letter opens a menu, or an item in an open menu: two entries of
// one menu with the same letter would take turns instead.
TEST_F(MainMenuTest, NoTwoEntriesOfAMenuShareTheirAltLetter)
{
    // Gives the letter after the first "&" in lower case, so that "&F" and "&f" count as the same.
    // Without an "&", or with one at the very end, the result is a null character.
    const auto mnemonic = [](const QString& title) {
        const qsizetype at = title.indexOf(QLatin1Char('&'));
        return at >= 0 && at + 1 < title.size() ? title.at(at + 1).toLower() : QChar();
    };
    std::function<void(const QString&, const QList<QAction*>&)> check = [&](const QString& where,
                                                                           const QList<QAction*>& entries) {
        // A fresh set for every menu, since the same letter may be used again in a different one.
        QSet<QChar> letters;
        for (QAction* entry : entries) {
            const QChar letter = mnemonic(entry->text());
            // An entry without a letter cannot clash and is passed over.
            if (!letter.isNull()) {
                EXPECT_FALSE(letters.contains(letter)) << where.toStdString() << ": " << entry->text().toStdString();
                letters.insert(letter);
            }
            // Goes down into submenus and passes the entry's title along, so that a failure names
            // the menu it was found in.
            if (entry->menu())
                check(entry->text(), entry->menu()->actions());
        }
    };
    QList<QAction*> topLevel;
    for (platform::MenuItem* top : menu->items()) {
        // Stricter than for the entries further down: a top-level menu must have a letter, or Alt
        // could not open it.
        EXPECT_FALSE(mnemonic(top->title()).isNull()) << top->title().toStdString();
        topLevel << top;
    }
    check(QStringLiteral("menu bar"), topLevel);
}

} // namespace

#include "MainMenuTest.moc"
