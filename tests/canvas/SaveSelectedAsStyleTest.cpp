// Save as Style: the alert with its name and destination, the clashes with
// styles of the same name, and the style the figure adopts.
#include "FigureStylesFixture.h"

#include "tavlocore/figures/TXFigureStyleKeys.h"

#include "platform/Alert.h"

#include <QLineEdit>
#include <QRadioButton>

using namespace tavlocore;
using tavlo::test::AlertResponder;

namespace {

constexpr int kSave = platform::AlertFirstButtonReturn;
constexpr int kCancel = platform::AlertSecondButtonReturn;

// No width is among these values, which lets a test see that saving a figure as a style adds its
// size.
QVariantMap filled(const QString& colour)
{
    return {{kTXStyleFillColor, colour}, {kTXStyleFillStyle, 1}};
}

QLineEdit* nameField(QWidget* accessory)
{
    return accessory->findChild<QLineEdit*>(QStringLiteral("Required"));
}

QRadioButton* radio(QWidget* accessory, const char* destination)
{
    return accessory->findChild<QRadioButton*>(QString::fromLatin1(destination));
}

// The user types the name and picks the destination.
AlertResponder::AccessoryInput fillIn(const QString& name, const char* destination)
{
    // The name is copied, but of destination just the pointer is kept, so the string behind it
    // must outlive the queued answer.
    return [name, destination](QWidget* accessory) {
        nameField(accessory)->setText(name);
        radio(accessory, destination)->click();
    };
}

class SaveSelectedAsStyleTest : public FigureStylesFixture {
protected:
    std::shared_ptr<TXBaseShape> figureOfStyle(const QString& uuid, bool keepsIt = true) const
    {
        // An empty UUID gives a figure without a style. Otherwise it carries the style's UUID with
        // a fill of #010101, unlike the blue and green of the stored styles. With keepsIt false,
        // the fill changed afterwards makes the figure lose that UUID.
        const auto figure = shape(Qt::red);
        fixture.space.quietly([&] {
            if (!uuid.isEmpty())
                figure->setAttributesWithStyleStyleUUID(filled(QStringLiteral("#010101")), uuid);
            if (!keepsIt)
                figure->setFillColor(Qt::red);
        });
        return figure;
    }

    QString personalStyle(const QString& name) const
    {
        return styles().addPersonalStyleInGroupWithNameWithStyle(kTXStyleGroupFigure, name, filled(QStringLiteral("#0000ff")));
    }

    QString masterStyle(const QString& name) const
    {
        // The UUID is worked out from the name, so asking again for the same name gives the same
        // UUID. Tests can therefore foretell the UUID of a master style before it is saved.
        return styles().addMasterStyleToProjectInGroupWithNameWithStyleWithUUID(
            *project(), kTXStyleGroupFigure, name, filled(QStringLiteral("#00ff00")),
            TXStyleManager::masterStyleUUIDWithName(name));
    }

    // The alerts asked, by their message texts.
    static QStringList asked()
    {
        // The first message belongs to the save alert itself, so asked().mid(1) leaves the
        // questions that followed it.
        QStringList messages;
        for (const auto& alert : transfertest::alerts().alerts())
            messages << alert.request.messageText;
        return messages;
    }

    void save(const std::shared_ptr<TXBaseFigure>& figure) const
    {
        // Alerts are answered from the queue during the command, so answers have to be queued, in
        // the order of the alerts, before this is called.
        select({figure});
        view()->saveSelectedAsStyle(nullptr);
    }
};

TEST_F(SaveSelectedAsStyleTest, TheStyleTheFigureCameFromUnderItsOwnNameIsUpdatedInPlace)
{
    const QString coral = personalStyle(QStringLiteral("Coral"));
    const auto figure = figureOfStyle(coral);
    // Yellow differs from the blue of the stored style and from the figure's first fill, so
    // finding it in the style later proves that the save wrote the figure's current look.
    fixture.space.quietly([&] { figure->setFillColor(Qt::yellow); });
    QString proposed;
    transfertest::alerts().queueAlertAnswer(kSave, std::nullopt, [&](QWidget* accessory) {
        proposed = nameField(accessory)->text();
        // CORAL still counts as the style Coral, because names are matched without regard to case.
        // As the figure came from that very style, the second question is about updating and not
        // replacing.
        fillIn(QStringLiteral("CORAL"), "Personal")(accessory);
    });
    transfertest::alerts().queueAlertAnswer(kSave);
    save(figure);
    EXPECT_EQ(proposed, QStringLiteral("Coral")) << "the prior style's name is proposed";
    EXPECT_EQ(asked(), (QStringList{platform::localizedFormat("Save As %@ Style", {figure->displayableKeyForStyleGroup()}),
                                    platform::localizedString("Update Personal Style")}));
    EXPECT_EQ(figure->styleUUID(), coral) << "the UUID stays";
    const auto saved = styles().styleWithUUIDInGroupIncludeMastersInProject(coral, kTXStyleGroupFigure, nullptr);
    ASSERT_TRUE(saved);
    // Comparing as QColor keeps the check independent of how the colour is spelled in the stored
    // string.
    EXPECT_EQ(QColor(saved->value(kTXStyleFillColor).toString()), QColor(Qt::yellow));
    EXPECT_TRUE(saved->contains(kTXStyleWidth)) << "saved with the figure's size";
    const auto& request = transfertest::alerts().alerts().front().request;
    EXPECT_TRUE(request.showsHelp);
    EXPECT_EQ(request.helpAnchor, QStringLiteral("figures/#figure-styles"));
}

TEST_F(SaveSelectedAsStyleTest, ClashesWithStylesOfTheNameAreAskedAbout)
{
    // The questions are those after the save alert, and the answers are given to them in the same
    // order.
    struct Case {
        const char* what;
        const char* destination;
        QStringList questions;
        QList<int> answers;
        // Whether the figure adopts the style that had the name.
        bool adoptsExisting;
    };
    // Azure exists and azure is typed on a figure without a style. Answering kSave gives the
    // figure the UUID of the existing Azure; kCancel leaves its UUID empty.
    const Case cases[] = {
        {"another personal style of the name is replaced", "Personal",
         {platform::localizedString("Replace Personal Style")}, {kSave}, true},
        {"another master style of the name is replaced", "Master",
         {platform::localizedString("Replace Master Style")}, {kSave}, true},
        {"a replacement declined saves nothing", "Personal", {platform::localizedString("Replace Personal Style")},
         {kCancel}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first and third cases both add a personal Azure, so without clearing, the count of 1
        // at the end would fail. The alerts are reset so that asked() starts with this case's save
        // alert.
        clearPersonalStyles();
        transfertest::alerts().reset();
        const bool master = QLatin1String(c.destination) == QLatin1String("Master");
        const QString existing = master ? masterStyle(QStringLiteral("Azure")) : personalStyle(QStringLiteral("Azure"));
        const auto figure = figureOfStyle(QString());
        transfertest::alerts().queueAlertAnswer(kSave, std::nullopt, fillIn(QStringLiteral("azure"), c.destination));
        for (int answer : c.answers)
            transfertest::alerts().queueAlertAnswer(answer);
        save(figure);
        EXPECT_EQ(asked().mid(1), c.questions);
        EXPECT_EQ(figure->styleUUID(), c.adoptsExisting ? existing : QString());
        // The count is 1 after a replacement as well as after a refusal: replacing reuses the
        // entry and declining adds none.
        const QString repository = master ? masterRepository() : personalRepository();
        EXPECT_EQ(styles().stylePackagesForRepositoryForGroup(repository, kTXStyleGroupFigure).size(), 1)
            << "no second style of the name";
    }
}

TEST_F(SaveSelectedAsStyleTest, CancelAtTheMasterQuestionKeepsThePersonalStyleSavedBefore)
{
    // Sea exists as a master style and not as a personal one, so the personal half of Both is
    // saved without a question.
    masterStyle(QStringLiteral("Sea"));
    const auto figure = figureOfStyle(QString());
    transfertest::alerts().queueAlertAnswer(kSave, std::nullopt, fillIn(QStringLiteral("Sea"), "Both"));
    transfertest::alerts().queueAlertAnswer(kCancel);
    save(figure);
    // A single question shows the order: the personal style was stored first, and the Cancel that
    // follows stops the master style and the adoption but does not take the personal one back.
    EXPECT_EQ(asked().mid(1), QStringList{platform::localizedString("Replace Master Style")});
    EXPECT_FALSE(styles().uuidOfStyleWithNameInRepositoryInGroup(QStringLiteral("Sea"), personalRepository(),
                                                                kTXStyleGroupFigure)
                     .isEmpty())
        << "the personal style stays";
    EXPECT_TRUE(figure->styleUUID().isEmpty()) << "the figure keeps its style";
}

TEST_F(SaveSelectedAsStyleTest, NewStylesTakeAMasterUUIDFromTheNameOrARandomOne)
{
    const auto figure = figureOfStyle(QString());
    // The name is new, so no question follows and one queued answer is enough.
    transfertest::alerts().queueAlertAnswer(kSave, std::nullopt, fillIn(QStringLiteral("Fresh"), "Master"));
    save(figure);
    EXPECT_EQ(figure->styleUUID(), TXStyleManager::masterStyleUUIDWithName(QStringLiteral("Fresh")));
    EXPECT_TRUE(styles().isMasterStyleWithUUIDInGroupInProject(figure->styleUUID(), kTXStyleGroupFigure, project().get()));

    const auto other = figureOfStyle(QString());
    transfertest::alerts().queueAlertAnswer(kSave, std::nullopt, fillIn(QStringLiteral("Own"), "Personal"));
    save(other);
    EXPECT_FALSE(other->styleUUID().isEmpty());
    // A personal UUID must not pass for a master one, so the two kinds can be told apart by the
    // UUID alone.
    EXPECT_FALSE(TXStyleManager::isValidMasterStyleUUID(other->styleUUID()));
    EXPECT_TRUE(styles().isPersonalStyleWithUUIDInGroup(other->styleUUID(), kTXStyleGroupFigure));

    // Both: the figure adopts the master style; the personal copy is its own.
    const auto both = figureOfStyle(QString());
    transfertest::alerts().queueAlertAnswer(kSave, std::nullopt, fillIn(QStringLiteral("Twin"), "Both"));
    save(both);
    EXPECT_EQ(both->styleUUID(), TXStyleManager::masterStyleUUIDWithName(QStringLiteral("Twin")));
    EXPECT_FALSE(styles().uuidOfStyleWithNameInRepositoryInGroup(QStringLiteral("Twin"), personalRepository(),
                                                                kTXStyleGroupFigure)
                     .isEmpty());
}

TEST_F(SaveSelectedAsStyleTest, AFigureThatLostItsMasterStyleStartsWithMasterChosen)
{
    // The lost style's name decides the choice the alert starts with: Master when just a master
    // Sea exists, Both when a personal Sea exists beside it.
    const struct {
        const char* what;
        bool personalToo;
        const char* chosen;
    } cases[] = {
        {"a master style of the name", false, "Master"},
        {"a master and a personal style of the name", true, "Both"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clearPersonalStyles();
        const QString sea = masterStyle(QStringLiteral("Sea"));
        if (c.personalToo)
            personalStyle(QStringLiteral("Sea"));
        const auto figure = figureOfStyle(sea, false);
        // The case depends on the fill change having cost the figure its style; with the UUID
        // still there, the alert would be asked about a different situation.
        ASSERT_TRUE(figure->styleUUID().isEmpty());
        QString chosen;
        // The callback reads which button is checked and changes nothing, and Cancel keeps the
        // case free of saved styles. If no button were checked, chosen would stay empty and the
        // comparison would fail.
        transfertest::alerts().queueAlertAnswer(kCancel, std::nullopt, [&](QWidget* accessory) {
            for (const char* destination : {"Both", "Master", "Personal"})
                if (radio(accessory, destination)->isChecked())
                    chosen = QString::fromLatin1(destination);
        });
        save(figure);
        EXPECT_EQ(chosen, QString::fromLatin1(c.chosen));
    }
}

TEST_F(SaveSelectedAsStyleTest, SaveIsEnabledOnlyWhileTheNameHoldsText)
{
    const auto figure = figureOfStyle(QString());
    // Both stay unset until the callback runs, so comparing cleared with false cannot succeed by
    // default.
    std::optional<bool> cleared;
    std::optional<bool> typed;
    transfertest::alerts().queueAlertAnswer(kCancel, std::nullopt, [&](QWidget* accessory) {
        QLineEdit* field = nameField(accessory);
        field->setText(QStringLiteral("x"));
        // The button is read inside the callback, while the alert is open. Text comes first and
        // blanks second, so Save has to switch on and then off again.
        typed = platform::firstButtonEnabledOfAlertHoldingWidget(field);
        field->setText(QStringLiteral("   "));
        cleared = platform::firstButtonEnabledOfAlertHoldingWidget(field);
    });
    save(figure);
    ASSERT_EQ(transfertest::alerts().alerts().size(), 1);
    EXPECT_FALSE(transfertest::alerts().alerts().front().request.firstButtonEnabled)
        << "no proposed name: Save starts disabled";
    EXPECT_EQ(typed, true);
    EXPECT_EQ(cleared, false) << "blanks are no name";
    EXPECT_TRUE(figure->styleUUID().isEmpty()) << "Cancel saves nothing";
    EXPECT_TRUE(styles().stylePackagesForRepositoryForGroup(personalRepository(), kTXStyleGroupFigure).isEmpty());
}

} // namespace
