// Format › Font on the canvas: whole figure styles through the font
// pasteboard, style export, the font panel's changes and the trait toggles.
#include "FigureStylesFixture.h"

#include "controls/text/TextFontConverter.h"
#include "tavlocore/figures/TXFigureStyleKeys.h"
#include "tavlocore/figures/TXGroupFigure.h"
#include "tavlocore/styles/TXStyleDictionary.h"
#include "tavlocore/styles/TXStyleFile.h"

#include "platform/NamedPasteboard.h"
#include "platform/PropertyList.h"

#include <QObject>

using namespace tavlocore;

namespace {

// The pasteboard that copyFont fills and pasteFont reads. Tests also reach it directly, to look at
// the declared types or to put foreign contents on it.
platform::NamedPasteboard& fontPasteboard()
{
    return platform::NamedPasteboard::pasteboardWithName(platform::kPasteboardNameFont);
}

// The font panel's part: every font becomes the size.
class SizeChange : public QObject, public controls::TextFontConverter {
public:
    // Both bases matter: changeFont is handed a QObject and finds the conversion through the
    // second base, which the plain QObject in the font panel test lacks.
    explicit SizeChange(double size) : m_size(size) {}
    std::optional<QFont> convertFont(const QFont& font) const override
    {
        // Works on a copy so that family, weight and the rest survive and only the size changes.
        // Qt refuses point sizes of zero or less, so the size has to be positive.
        QFont converted = font;
        converted.setPointSizeF(m_size);
        return converted;
    }

private:
    double m_size;
};

class FontCommandsTest : public FigureStylesFixture {};

TEST_F(FontCommandsTest, PasteStyleGivesTheCopiedLookAndItsStyleUUIDToTheUnlockedFigures)
{
    const QString master = TXStyleManager::masterStyleUUIDWithName(QStringLiteral("Warm"));
    // The second pass copies a figure with no saved style, to show that the absence of a UUID is
    // pasted too.
    for (const QString& uuid : {master, QString()}) {
        SCOPED_TRACE(uuid.isEmpty() ? "a figure of no saved style" : "a figure of a saved style");
        const auto source = shape(Qt::red);
        fixture.space.quietly([&] { source->setStyleUUID(uuid); });
        const auto target = shape(Qt::blue, 100);
        const auto locked = shape(Qt::green, 200);
        // The target starts out with another style's UUID. Without it, the second pass could not
        // tell a UUID cleared by the paste from one that was never there.
        fixture.space.quietly([&] {
            target->setStyleUUID(TXStyleManager::masterStyleUUIDWithName(QStringLiteral("Cold")));
            locked->setRestriction(kTXRestrictionLocked);
        });

        select({source});
        view()->copyFont(nullptr);
        EXPECT_EQ(fontPasteboard().types().contains(canvas::kFigureStyleUUIDPasteboardType), !uuid.isEmpty())
            << "the UUID goes only with a style that has one";
        // The locked figure is selected along with the target, so it is the paste that has to skip
        // it.
        select({target, locked});
        view()->pasteFont(nullptr);
        EXPECT_EQ(target->fillColor(), QColor(Qt::red));
        EXPECT_EQ(target->styleUUID(), uuid) << "the copied figure's UUID, none included";
        EXPECT_EQ(locked->fillColor(), QColor(Qt::green)) << "a locked figure stays";
        EXPECT_EQ(undoName(), platform::localizedString("Paste Style"));
        undo()->undo();
        EXPECT_EQ(target->fillColor(), QColor(Qt::blue));
    }
}

TEST_F(FontCommandsTest, APasteboardWithoutAStyleDictionaryPastesNothing)
{
    // The pen colour is a proper style key and only $class is foreign. One unknown key is enough
    // to turn the whole dictionary down, not just that entry.
    QVariantMap foreign{{kTXStylePenColor, QStringLiteral("#ff0000")}, {QStringLiteral("$class"), 7}};
    const struct {
        const char* what;
        QStringList types;
        QByteArray data;
    } cases[] = {
        {"no style type", {QStringLiteral("public.utf8-plain-text")}, QByteArrayLiteral("words")},
        {"a style type without data", {canvas::kFigureStyleUUIDPasteboardType}, QByteArray()},
        {"bytes that are no property list", {canvas::kFigureStylePasteboardType}, QByteArrayLiteral("\x01\x02\x03")},
        {"a dictionary with a foreign key", {canvas::kFigureStylePasteboardType},
         platform::dataFromPropertyList(foreign, platform::PropertyListFormat::Binary)},
    };
    // One figure serves all rows, since none of them may change it.
    const auto target = shape(Qt::blue);
    select({target});
    for (const auto& c : cases) {
        fontPasteboard().declareTypes(c.types);
        // For the row without data the type is declared but nothing is stored under it, so
        // pasteFont meets an announced type that yields no bytes.
        if (!c.data.isEmpty())
            fontPasteboard().setDataForType(c.data, c.types.front());
        view()->pasteFont(nullptr);
        EXPECT_EQ(target->fillColor(), QColor(Qt::blue)) << c.what;
        EXPECT_FALSE(undo()->canUndo()) << c.what;
    }
}

TEST_F(FontCommandsTest, TheTraitTogglesTurnTheMenuMarkRoundForEveryTextInsideTheSelection)
{
    const auto first = text(QStringLiteral("first"));
    const auto second = text(QStringLiteral("second"), 60);
    const auto loose = shape(Qt::gray, 200);
    std::shared_ptr<TXGroupFigure> group = TXGroupFigure::create();
    // The second text sits inside a group and only the group is selected, so the toggles have to
    // go down into members to reach it. The plain shape in the selection has no text to change.
    fixture.space.quietly([&] {
        group->addMember(second);
        fixture.space.layer->addFigure(group);
    });
    select({first, group, loose});
    // The rows build on each other. The first makes the texts bold, which gives the second
    // something to take away; the third starts from texts that are not bold and shows that a mixed
    // mark does not turn them on.
    const struct {
        const char* what;
        int state;
        bool bold;
    } cases[] = {
        {"no mark: bold", platform::ControlStateValueOff, true},
        {"the mark: bold goes", platform::ControlStateValueOn, false},
        {"a mixed mark: bold goes", platform::ControlStateValueMixed, false},
    };
    for (const auto& c : cases) {
        // The tag names the trait: bold is sent with 2 and italic further down with 1, the same
        // numbers doesTextHaveTrait is asked about.
        const auto item = itemInState(c.state, 2);
        view()->bold(item.get());
        EXPECT_EQ(first->doesTextHaveTrait(2), c.bold) << c.what;
        EXPECT_EQ(second->doesTextHaveTrait(2), c.bold) << c.what << ", inside the group too";
        EXPECT_EQ(undoName(), platform::localizedString("Toggle Bold"));
    }
    // Without a menu item there is no mark to turn round, so the command acts as if the mark were
    // off.
    view()->underline(nullptr);
    EXPECT_TRUE(first->isTextUnderline() && second->isTextUnderline()) << "any other sender turns it on";
    EXPECT_EQ(undoName(), platform::localizedString("Toggle Underline"));
    const auto on = itemInState(platform::ControlStateValueOn);
    view()->strikethrough(on.get());
    // The temporary item lives until the end of the whole statement, so the raw pointer holds for
    // the length of the call.
    view()->italic(itemInState(platform::ControlStateValueOff, 1).get());
    EXPECT_FALSE(first->isTextStrikethrough());
    EXPECT_TRUE(second->doesTextHaveTrait(1));
    EXPECT_EQ(undoName(), platform::localizedString("Toggle Italics"));
}

TEST_F(FontCommandsTest, TheFontPanelsChangeReachesTheTextsAsOneStep)
{
    const auto first = text(QStringLiteral("first"));
    const auto second = text(QStringLiteral("second"), 60);
    select({first, second});
    // The new texts must not already have size 31, or the checks after the undo would fail.
    SizeChange panel(31);
    view()->changeFont(&panel);
    EXPECT_EQ(first->activeTextAttributes().fontSize(), 31);
    EXPECT_EQ(second->activeTextAttributes().fontSize(), 31);
    EXPECT_EQ(undoName(), platform::localizedString("Change Font"));
    // A single undo has to bring both texts back, which shows that the change was recorded as one
    // step and not one for each text.
    undo()->undo();
    EXPECT_NE(first->activeTextAttributes().fontSize(), 31);
    EXPECT_NE(second->activeTextAttributes().fontSize(), 31);
    // The undo above emptied the stack, so any step found after this call would come from it.
    QObject notAPanel;
    view()->changeFont(&notAPanel);
    EXPECT_FALSE(undo()->canUndo()) << "a sender that converts nothing changes nothing";
}

TEST_F(FontCommandsTest, ExportWritesTheSavedStyleOrElseTheLook)
{
    const QString path = transfertest::filesFolder() + QStringLiteral("/Exported.tavloStyle");
    // Reads the exported file and gives nothing unless it holds exactly one style. The file is
    // removed even when reading fails, so the next export cannot pass on an old file.
    const auto exported = [&]() -> std::optional<TXStylePackage> {
        TXError error;
        const auto contents = TXStyleFile::readFile(path, false, &error);
        QFile::remove(path);
        if (!contents || contents->styles.size() != 1)
            return std::nullopt;
        return contents->styles.front();
    };
    const auto figure = shape(Qt::red);
    // The saved look is blue while the figure is red, so the colour in the file tells which of the
    // two was exported.
    const QVariantMap savedLook{{kTXStyleFillColor, QStringLiteral("#0000ff")}, {kTXStyleFillStyle, 1}};
    const QString saved = styles().addMasterStyleToProjectInGroupWithNameWithStyleWithUUID(
        *project(), kTXStyleGroupFigure, QStringLiteral("Sea"), savedLook,
        TXStyleManager::masterStyleUUIDWithName(QStringLiteral("Sea")));
    fixture.space.quietly([&] { figure->setStyleUUID(saved); });

    select({figure});
    // The path is queued first because the save panel is answered while exportStyle runs.
    transfertest::alerts().queueChosenPath(path);
    view()->exportStyle(nullptr);
    const auto& panel = transfertest::alerts().panels().last().request;
    EXPECT_EQ(panel.nameFieldStringValue, QStringLiteral("Sea"));
    EXPECT_EQ(panel.title, platform::localizedFormat("Export %@ Style", {figure->displayableKeyForStyleGroup()}));
    auto package = exported();
    ASSERT_TRUE(package);
    EXPECT_EQ(package->name, QStringLiteral("Sea"));
    EXPECT_EQ(package->style.value(kTXStyleFillColor).toString(), QStringLiteral("#0000ff"))
        << "the saved style, not the red the figure shows";

    // The saved style is gone: the figure's own look goes out, named for the group.
    styles().removeMasterStyleFromProjectInGroupWithUUID(*project(), kTXStyleGroupFigure, saved);
    // The figure still carries the UUID of the removed style. The lookup now finds nothing, and
    // the export falls back to the figure's own red.
    transfertest::alerts().queueChosenPath(path);
    view()->exportStyle(nullptr);
    package = exported();
    ASSERT_TRUE(package);
    // Compared as colours, so the way red is spelled in the file does not matter.
    EXPECT_EQ(QColor(package->style.value(kTXStyleFillColor).toString()), QColor(Qt::red));
    EXPECT_EQ(package->name, figure->displayableKeyForStyleGroup());

    // Nothing selected: the idea space's style, under its group.
    select({});
    transfertest::alerts().queueChosenPath(path);
    view()->exportStyle(nullptr);
    EXPECT_EQ(transfertest::alerts().panels().last().request.nameFieldStringValue,
              view()->drawing()->displayableKeyForStyleGroup());
    TXError error;
    // Read without the helper, because the group is wanted here and the helper hands back only the
    // style. The file therefore stays on disk for the check after Cancel.
    const auto idea = TXStyleFile::readFile(path, false, &error);
    ASSERT_TRUE(idea);
    EXPECT_EQ(idea->group, kTXStyleGroupIdeaSpace);

    transfertest::alerts().queuePanelCancel();
    view()->exportStyle(nullptr);
    EXPECT_TRUE(QFile::exists(path)) << "Cancel writes nothing";
    select({figure, shape(Qt::white, 100)});
    // The log holds the panels of all the exports above, so the count is taken just before the
    // call and compared with the one after it.
    const auto asked = transfertest::alerts().panels().size();
    view()->exportStyle(nullptr);
    EXPECT_EQ(transfertest::alerts().panels().size(), asked) << "two figures export nothing";
}

} // namespace
