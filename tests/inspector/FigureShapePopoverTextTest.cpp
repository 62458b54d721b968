// The Text tab of the Figure popover on a real project window: the family
// menu with the user's recent and favourite families, what the font, kern
// and Markdown controls show for the selected texts, what the user's
// changes there do to them, each one named undo step, and how the tab
// follows a text being edited.
#include "FigurePopoverFixture.h"

#include "controls/text/FontManager.h"
#include "controls/text/HVTextView.h"
#include "inspector/FigureTextInspectorController.h"
#include "platform/NotificationCenter.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QToolButton>

namespace tavlo::journeys {
namespace {

using inspector::FigureShapePopoverController;
using tavlocore::TXFigureList;
using tavlocore::TXTextAttributes;
using tavlocore::TXTextFigure;

// Most tests here make texts with text(), show them with textTabFor, work a control, and compare
// the first character's attributes and the undo name. The menu tests also write font defaults,
// which a popover reads when its view loads, so those must be set before the view is asked for.
class FigureShapePopoverTextTest : public FigurePopoverFixture {
protected:
    void SetUp() override
    {
        FigurePopoverFixture::SetUp();
        // Created before the window launches and released only after the fixture has torn down, so
        // the holder for the automatic Markdown default spans the whole life of the window.
        keptMarkdown = std::make_unique<KeptDefaults>(QStringList{tavlocore::kTXPreferencesAutomaticMarkdown});
        launchWithProject();
    }

    void TearDown() override
    {
        // The fixture goes first and the holder last, the reverse of the order in SetUp.
        FigurePopoverFixture::TearDown();
        keptMarkdown.reset();
    }

    // Same row layout as a counter allows: 150 wide at steps of 160 leaves a gap of 10. Without
    // adjust the text keeps the attributes that addText gives it, among them a size of 12, on
    // which the size step test relies.
    std::shared_ptr<TXTextFigure> text(const std::function<void(TXTextAttributes&)>& adjust = {})
    {
        return addText(QRectF(100 + 160 * m_made++, 100, 150, 40), QStringLiteral("Some text"), adjust);
    }

    // Reads the first character only, which is enough because the texts made by text() have the
    // same attributes throughout. A text with mixed attributes needs its own indexes.
    static TXTextAttributes attributesOf(const TXTextFigure& figure) { return figure.activeText().attributesAtIndex(0); }

    // The first family of the desktop the menu lists.
    static QString someFamily()
    {
        // Families with a leading dot and private ones are passed over because the menu does not
        // list them. An empty result means there is no usable family, and callers assert against
        // it.
        for (const QString& family : QFontDatabase::families())
            if (!family.startsWith(QLatin1Char('.')) && !QFontDatabase::isPrivateFamily(family))
                return family;
        return QString();
    }

    // What the family menu lists: "-" for a separator, "[heading]" for a heading.
    static QStringList menuOf(const QComboBox* popUp)
    {
        // Without a standard item model the enabled state cannot be read, and a heading would then
        // come out as a plain name.
        const auto* model = qobject_cast<const QStandardItemModel*>(popUp->model());
        QStringList items;
        for (int index = 0; index < popUp->count(); ++index) {
            // Qt marks a combo box separator through its accessible description. This test must
            // come before the one for headings, because separators are disabled too and would
            // otherwise be written as "[]".
            if (popUp->itemData(index, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator"))
                items << QStringLiteral("-");
            else if (model && !model->item(index)->isEnabled())
                items << QLatin1Char('[') + popUp->itemText(index) + QLatin1Char(']');
            else
                items << popUp->itemText(index);
        }
        return items;
    }

    static QStringList userFamilies()
    {
        // Builds the last part of the menu independently of the popover: each visible family once,
        // sorted without regard to case. The filter matches someFamily, so a family found there is
        // also in this list.
        QStringList families;
        for (const QString& family : QFontDatabase::families())
            if (!family.startsWith(QLatin1Char('.')) && !QFontDatabase::isPrivateFamily(family)
                && !families.contains(family))
                families << family;
        std::sort(families.begin(), families.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        return families;
    }

    // Held by pointer so that TearDown can release it at a chosen moment, not whenever the test
    // object is destroyed.
    std::unique_ptr<KeptDefaults> keptMarkdown;
    int m_made = 0;
};

TEST_F(FigureShapePopoverTextTest, TheFamilyMenuShowsRecentThenFavouriteFamiliesThenTheUsersEachSorted)
{
    const QStringList rest = userFamilies();
    ASSERT_FALSE(rest.isEmpty());
    // In the first row the favourites hold "beta" twice and ".Hidden" once. The expected menu has
    // "beta" once, no dotted name, and "Alpha" ahead of it. In the second row the empty list must
    // drop the heading along with its separator.
    const struct {
        const char* name;
        QStringList favorites;
        QStringList expectedStart;
    } cases[] = {
        {"both groups",
         {QStringLiteral("beta"), QStringLiteral(".Hidden"), QStringLiteral("Alpha"), QStringLiteral("beta")},
         {QStringLiteral("[Recently Used]"), QStringLiteral("apple"), QStringLiteral("Zed"), QStringLiteral("-"),
          QStringLiteral("[Favorites]"), QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("-")}},
        {"no favourites",
         {},
         {QStringLiteral("[Recently Used]"), QStringLiteral("apple"), QStringLiteral("Zed"), QStringLiteral("-")}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        defaults().setObjectForKey(true, QStringLiteral("Fonts Show Recently Used"));
        // The recent families are stored as Zed, .Secret, apple but expected as apple, Zed. The
        // menu sorts them and does not keep the order of use.
        defaults().setObjectForKey(QStringList{QStringLiteral("Zed"), QStringLiteral(".Secret"), QStringLiteral("apple")},
                                   QLatin1String(controls::kRecentlyUsedFontFamiliesDefault));
        defaults().setObjectForKey(row.favorites, QLatin1String(controls::kFavoriteFontFamiliesDefault));
        // Each popover builds its menu when its view loads.
        FigureShapePopoverController fresh;
        fresh.view();
        EXPECT_EQ(menuOf(fresh.fontFamilyPopUp()), row.expectedStart + rest);
    }

    // Only the ends of the whole sizes list are trimmed.
    defaults().setObjectForKey(QStringLiteral(" 8, 9,10\n"), QLatin1String(inspector::kFontSizesDefault));
    // The list " 8, 9,10" with a trailing line feed is trimmed as a whole and then split at the
    // commas, giving "8", " 9" and "10". The blank before 9 stays because it lies inside the list.
    FigureShapePopoverController sized;
    sized.view();
    QStringList sizes;
    for (int index = 0; index < sized.fontSizeComboBox()->count(); ++index)
        sizes << sized.fontSizeComboBox()->itemText(index);
    EXPECT_EQ(sizes, (QStringList{QStringLiteral("8"), QStringLiteral(" 9"), QStringLiteral("10")}));

    // The bar's text controls list the same groups.
    const auto figure = text();
    inspect({figure});
    auto* bar = qobject_cast<inspector::FigureTextInspectorController*>(
        this->bar()->moduleControllerWithName(QStringLiteral("FigureTextInspectorController")));
    ASSERT_TRUE(bar);
    // The last pass of the loop left the favourites empty in the defaults, so the bar is held
    // against the second row. Adding or reordering rows changes which one belongs here.
    EXPECT_EQ(menuOf(bar->fontFamilyPopUp()), cases[1].expectedStart + rest);
}

TEST_F(FigureShapePopoverTextTest, AChosenFamilyGoesToEveryTextAndHeadsTheRecentlyUsedOnes)
{
    const QString family = someFamily();
    ASSERT_FALSE(family.isEmpty());
    const auto first = text();
    const auto second = text();
    FigureShapePopoverController* shown = textTabFor({first, second});
    ASSERT_TRUE(shown);
    QComboBox* families = shown->fontFamilyPopUp();
    // The choice is made by text, since the position of a family shifts with the recent and
    // favourite groups above it.
    choosePopUpItem(families, families->findText(family));
    EXPECT_EQ(attributesOf(*first).fontFamily(), family);
    EXPECT_EQ(attributesOf(*second).fontFamily(), family);
    EXPECT_EQ(undoName(), platform::localizedString("Set Font"));
    // Fatal, because the next line takes the front of the list.
    ASSERT_FALSE(controls::FontManager::recentlyUsedFontFamilies().isEmpty());
    EXPECT_EQ(controls::FontManager::recentlyUsedFontFamilies().front(), family);

    // So does one chosen in the bar.
    auto* bar = qobject_cast<inspector::FigureTextInspectorController*>(
        this->bar()->moduleControllerWithName(QStringLiteral("FigureTextInspectorController")));
    ASSERT_TRUE(bar);
    QComboBox* barFamilies = bar->fontFamilyPopUp();
    const QString other = userFamilies().back();
    // The last family in sorted order has to differ from the first choice, so this test needs at
    // least two visible families on the desktop.
    ASSERT_NE(other, family);
    // Setting the index from code does not count as a user's choice for a combo box: Qt sends no
    // activated signal. The handler is therefore called directly on the next line.
    barFamilies->setCurrentIndex(barFamilies->findText(other));
    bar->takeFontFamilyFrom(barFamilies);
    EXPECT_EQ(attributesOf(*first).fontFamily(), other);
    // The stored list runs from newest to oldest, so the second choice pushes the first to
    // position two. Only the menu sorts them by name.
    EXPECT_EQ(controls::FontManager::recentlyUsedFontFamilies().mid(0, 2), (QStringList{other, family}));
}

TEST_F(FigureShapePopoverTextTest, RegularAndBoldOfOneFamilyShowTheFamilyNoFaceAndStepEachSizeFromItsBase)
{
    const QString family = someFamily();
    ASSERT_FALSE(family.isEmpty());
    const auto regular = text([&](TXTextAttributes& attributes) { attributes.setFontFamily(family); });
    // Differs from the other text in both size and weight but not in family, so that each control
    // shows by itself whether it can find a common value.
    const auto bold = text([&](TXTextAttributes& attributes) {
        attributes.setFontFamily(family);
        attributes.setFontSize(14);
        attributes.setBold(true);
    });
    FigureShapePopoverController* shown = textTabFor({regular, bold});
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->fontFamilyPopUp()->currentText(), family);
    EXPECT_EQ(shown->fontFacePopUp()->count(), 0) << "no face while the fonts differ";
    // An empty size means the two sizes differ, and the bold segment stays off because only one of
    // the texts is bold.
    EXPECT_TRUE(shown->fontSizeComboBox()->currentText().isEmpty());
    EXPECT_FALSE(shown->textAttributesControl()->isSelectedForSegment(inspector::kFigureTextBoldSegment));

    // The face stepper has nothing to give them.
    const QString before = undoName();
    // With no faces listed there is nothing to step to. The unchanged undo name shows that the
    // click did not record an empty step, and the bold text keeps its weight.
    clickStepper(shown->fontFaceStepper());
    EXPECT_EQ(undoName(), before);
    EXPECT_TRUE(attributesOf(*bold).isBold());

    // Without a minimum line height each steps from 12.
    clickStepper(shown->fontSizeStepper());
    EXPECT_EQ(attributesOf(*regular).fontSize(), 13);
    // The bold text was 14 and goes to 13 although the step was up: the step counts from the base
    // of 12 and not from the text's own size.
    EXPECT_EQ(attributesOf(*bold).fontSize(), 13);
    EXPECT_EQ(undoName(), platform::localizedString("Set Font Size"));
    // While sizes differ the stepper holds only a direction, not a size. If it kept its value
    // after a click, the next one would start from there and not from zero.
    EXPECT_EQ(shown->fontSizeStepper()->value(), 0) << "the stepper is ready for the next step";
}

TEST_F(FigureShapePopoverTextTest, ASharedFontListsItsFamilysFacesAndAChosenOrSteppedFaceGoesToTheText)
{
    // The tests' own fonts give this family a book and a bold face.
    const QString family = QStringLiteral("DejaVu Sans");
    const QList<controls::FontMember> faces =
        controls::FontManager::sharedFontManager()->availableMembersOfFontFamily(family);
    // The test picks the faces at 0 and 1, so a family with a single face would index past the
    // end.
    ASSERT_GE(faces.size(), 2);
    const auto figure = text([&](TXTextAttributes& attributes) { attributes.setFontFamily(family); });
    // The figure is given its face by PostScript name, which the pop-up stores as item data, while
    // the item's text is the readable face name. The checks below compare each with its own
    // counterpart.
    quietly([&] { figure->setTextFontFace(faces.at(1).postScriptName); });
    FigureShapePopoverController* shown = textTabFor({figure});
    ASSERT_TRUE(shown);
    QComboBox* facePopUp = shown->fontFacePopUp();
    ASSERT_EQ(facePopUp->count(), faces.size());
    for (int index = 0; index < faces.size(); ++index)
        EXPECT_EQ(facePopUp->itemText(index), faces.at(index).faceName);
    EXPECT_EQ(facePopUp->itemData(facePopUp->currentIndex()).toString(), faces.at(1).postScriptName);

    // The figure starts on face 1, so choosing face 0 is a real change and has to be recorded.
    choosePopUpItem(facePopUp, 0);
    EXPECT_EQ(attributesOf(*figure).fontStyleName(), faces.at(0).faceName);
    EXPECT_EQ(undoName(), platform::localizedString("Set Font Typeface"));

    // Down the list is the face after; past the end it stays.
    clickStepper(shown->fontFaceStepper(), false);
    EXPECT_EQ(facePopUp->currentIndex(), 1);
    EXPECT_EQ(attributesOf(*figure).fontStyleName(), faces.at(1).faceName);
    // From face 0 this is the second click down. With two faces the index stays at 1, with three
    // it reaches 2, and both are the last index. The expectation holds for a family of two or
    // three faces.
    clickStepper(shown->fontFaceStepper(), false);
    EXPECT_EQ(facePopUp->currentIndex(), faces.size() - 1);
    EXPECT_EQ(attributesOf(*figure).fontStyleName(), faces.at(faces.size() - 1).faceName);
    clickStepper(shown->fontFaceStepper(), true);
    EXPECT_EQ(facePopUp->currentIndex(), faces.size() - 2) << "each click steps again";
    // Takes back only the last click upwards, so the text returns to the last face. This shows
    // that each click of the stepper is an undo step of its own.
    view->undoManager()->undo();
    EXPECT_EQ(attributesOf(*figure).fontStyleName(), faces.at(faces.size() - 1).faceName);
}

TEST_F(FigureShapePopoverTextTest, ASizeTypedWithReturnIsOneStepListedOrNot)
{
    const auto first = text();
    // The other size of 30 makes the typed value land on texts that differed before, so both have
    // to be written.
    const auto second = text([](TXTextAttributes& attributes) { attributes.setFontSize(30); });
    FigureShapePopoverController* shown = textTabFor({first, second});
    ASSERT_TRUE(shown);
    QLineEdit* typing = shown->fontSizeComboBox()->lineEdit();
    ASSERT_TRUE(typing);
    for (const char* typed : {"17", "18"}) {
        SCOPED_TRACE(typed);
        typing->setFocus();
        // The old entry is selected before typing. On the second pass the box holds 17, and the
        // digits could otherwise be added to it.
        QTest::keyClick(typing, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(typing, QLatin1String(typed));
        QTest::keyClick(typing, Qt::Key_Return);
        EXPECT_EQ(attributesOf(*first).fontSize(), QString::fromLatin1(typed).toDouble());
        EXPECT_EQ(attributesOf(*second).fontSize(), QString::fromLatin1(typed).toDouble());
        EXPECT_EQ(undoName(), platform::localizedString("Set Font Size"));
    }
    // Undoing 18 must bring back 17. Had Return recorded the size twice, once as a chosen item and
    // once as typed text, a single undo would still leave 18.
    view->undoManager()->undo();
    EXPECT_EQ(attributesOf(*first).fontSize(), 17) << "the listed size was one step";
}

TEST_F(FigureShapePopoverTextTest, ASizeStepStartsFromEachParagraphsMinimumLineHeight)
{
    // Returns an adjust function for text(). The height is captured by value because the function
    // runs after this call has ended.
    const auto withLineHeight = [](double height) {
        return [height](TXTextAttributes& attributes) {
            tavlocore::TXParagraphStyle paragraph;
            paragraph.minimumLineHeight = height;
            attributes.setParagraphStyle(paragraph);
        };
    };
    // A minimum line height of 0 counts as none, so the step down starts from 12 and gives 11.
    // From 20.7 a step up gives 21 and not 21.7, so the fraction is dropped. From 1 a step down
    // would give 0, and the text stays at 12.
    const struct {
        double minimumLineHeight;
        bool up;
        double expected;
    } cases[] = {{0, false, 11}, {20.7, true, 21}, {1, false, 12}};
    TXFigureList figures;
    std::vector<std::shared_ptr<TXTextFigure>> texts;
    for (const auto& row : cases) {
        texts.push_back(text(withLineHeight(row.minimumLineHeight)));
        figures.push_back(texts.back());
    }
    // A second size puts the stepper in step mode.
    figures.push_back(text([](TXTextAttributes& attributes) { attributes.setFontSize(30); }));
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        SCOPED_TRACE(index);
        // Each text is shown with the one of size 30, because only differing sizes bring up step
        // mode. That companion is stepped along too, from 12 each time: 30 becomes 11, then 13. It
        // thus still differs from the 12 with which each following text starts.
        FigureShapePopoverController* shown = textTabFor({texts[index], figures.back()});
        ASSERT_TRUE(shown);
        // Checked before each click, since in the ordinary mode the stepper would set one size
        // instead of stepping each text from its base.
        ASSERT_TRUE(inspector::figurepopover::isInStepMode(shown->fontSizeStepper()));
        clickStepper(shown->fontSizeStepper(), cases[index].up);
        // 1 − 1 is no size: that text keeps its own.
        EXPECT_EQ(attributesOf(*texts[index]).fontSize(), cases[index].expected);
    }
}

TEST_F(FigureShapePopoverTextTest, KernShowsMultipleDefaultOrItsValueAndTypedKernGoesToEveryText)
{
    const auto kerned = text([](TXTextAttributes& attributes) { attributes.setKern(1.5); });
    const auto plain = text();
    FigureShapePopoverController* shown = textTabFor({kerned, plain});
    ASSERT_TRUE(shown);
    // Fetched once and read again after later calls to textTabFor. This relies on those calls
    // showing the same popover with the same field.
    controls::HVTextField* field = shown->textKernField();
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(field->placeholderText(), platform::localizedString("Multiple"));
    // One text with a kern of its own is enough to enable the button, as there is something to
    // take away. With the plain text alone it is off.
    EXPECT_TRUE(shown->useDefaultTextKernButton()->isEnabled());

    shown = textTabFor({plain});
    EXPECT_EQ(field->placeholderText(), platform::localizedString("Default"));
    EXPECT_FALSE(shown->useDefaultTextKernButton()->isEnabled());

    shown = textTabFor({kerned});
    EXPECT_EQ(field->text(), QLatin1String("1.5"));
    EXPECT_DOUBLE_EQ(shown->textKernStepper()->value(), 1.5);

    shown = textTabFor({kerned, plain});
    // The field was empty because the kerns differed. Typing a value writes it to both texts,
    // including the one that had no kern before.
    typeIntoField(field, QStringLiteral("2.5"));
    EXPECT_DOUBLE_EQ(attributesOf(*kerned).kern(), 2.5);
    EXPECT_DOUBLE_EQ(attributesOf(*plain).kern(), 2.5);
    EXPECT_EQ(undoName(), platform::localizedString("Set Kern"));
    EXPECT_TRUE(shown->useDefaultTextKernButton()->isEnabled());

    // What is no number changes nothing.
    for (const char* typed : {"inf", "abc", ""}) {
        SCOPED_TRACE(typed);
        // With the undo stack emptied before each entry, canUndo answers directly whether the
        // entry recorded anything.
        view->undoManager()->removeAllActions();
        typeIntoField(field, QLatin1String(typed));
        EXPECT_FALSE(view->undoManager()->canUndo());
        EXPECT_DOUBLE_EQ(attributesOf(*plain).kern(), 2.5);
    }

    QTest::mouseClick(shown->useDefaultTextKernButton(), Qt::LeftButton);
    // The default means that the attribute is gone, not that it is zero. Comparing kern values
    // could not tell these apart, so the presence of the key is checked.
    EXPECT_FALSE(attributesOf(*kerned).has(tavlocore::TXTextAttributeKey::Kern));
    EXPECT_FALSE(attributesOf(*plain).has(tavlocore::TXTextAttributeKey::Kern));
    EXPECT_EQ(undoName(), platform::localizedString("Use Default Kern"));
    EXPECT_EQ(field->placeholderText(), platform::localizedString("Default"));
    EXPECT_FALSE(shown->useDefaultTextKernButton()->isEnabled());
}

// A figure without a setting of its own does not render Markdown, so the
// rows of such a figure with Markdown on cannot arise.
TEST_F(FigureShapePopoverTextTest, TheMarkdownToolTipAndTintFollowTheFiguresOwnSettingAndTheAutomaticDefault)
{
    // A figure's own setting decides whenever there is one, whatever the automatic default says.
    // The default matters only in the last two rows, where the setting is absent, and only there
    // can the tint appear.
    const struct {
        std::optional<bool> setting;
        bool automatic;
        const char* toolTip;
        bool tinted;
    } cases[] = {
        {true, false, "Markdown enabled", false},    {true, true, "Markdown enabled", false},
        {false, true, "Markdown disabled", false},   {false, false, "Markdown disabled", false},
        {std::nullopt, true, "Markdown autodetected", true}, {std::nullopt, false, "Markdown disabled", false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(QStringLiteral("%1, automatic %2").arg(QLatin1String(row.toolTip)).arg(row.automatic).toStdString());
        // Written before the figure is made and shown, so the tab comes up with the default of
        // this row.
        defaults().setObjectForKey(row.automatic, tavlocore::kTXPreferencesAutomaticMarkdown);
        const auto figure = text();
        if (row.setting)
            quietly([&] { figure->setRenderMarkdown(*row.setting); });
        FigureShapePopoverController* shown = textTabFor({figure});
        ASSERT_TRUE(shown);
        controls::SegmentedControl* markdown = shown->markdownControl();
        EXPECT_EQ(markdown->toolTipForSegment(0), platform::localizedString(row.toolTip));
        EXPECT_EQ(markdown->property("markdownImageTinted").toBool(), row.tinted);
        // The segment reflects the figure's own setting alone. An autodetected figure has none, so
        // its segment is tinted but not selected.
        EXPECT_EQ(markdown->isSelectedForSegment(0), row.setting.value_or(false));
    }
}

TEST_F(FigureShapePopoverTextTest, TheCentreSegmentWritesTheCentredCodeAndCapitalisationItsTag)
{
    const auto figure = text();
    FigureShapePopoverController* shown = textTabFor({figure});
    ASSERT_TRUE(shown);
    // The position of a segment and the stored alignment code are different numbers: segment 1 is
    // the centre, and the figure must hold 2. Writing the segment's index straight into the figure
    // would store another alignment.
    clickSegment(shown->horizontalAlignmentControl(), 1);
    EXPECT_EQ(shown->horizontalAlignmentControl()->selectedSegment(), 1);
    EXPECT_EQ(figure->textHorizontalAlignment(), 2);
    EXPECT_EQ(undoName(), platform::localizedString("Set Horizontal Alignment"));

    QComboBox* capitalization = shown->textCapitalizationPopUp();
    // The items carry the QFont capitalisation value as data, so the item is found by that value
    // and not by its position in the list.
    choosePopUpItem(capitalization, capitalization->findData(int(QFont::SmallCaps)));
    EXPECT_EQ(figure->textCapitalization(), int(QFont::SmallCaps));
    EXPECT_EQ(undoName(), platform::localizedString("Set Capitalization"));

    clickSegment(shown->textAttributesControl(), inspector::kFigureTextItalicSegment);
    EXPECT_TRUE(attributesOf(*figure).isItalic());
    EXPECT_EQ(undoName(), platform::localizedString("Set Italic"));
    // Only the italic is taken back, as the alignment and the capitalisation before it were
    // recorded as steps of their own.
    view->undoManager()->undo();
    EXPECT_FALSE(attributesOf(*figure).isItalic());
}

TEST_F(FigureShapePopoverTextTest, WithoutATextEveryControlIsDisabledAndKernReadsDefault)
{
    // A plain shape is selected, so the tab is on show but its filtered list of texts is empty.
    const auto shape = addShape(QRectF(100, 100, 80, 60));
    FigureShapePopoverController* shown = textTabFor({shape});
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->filteredTextObjects().empty());
    // The list type is spelled out because the controls are of different classes and have only
    // QWidget in common. Every control is checked, and the object name in the message tells which
    // one was left enabled.
    for (QWidget* control : std::initializer_list<QWidget*>{
             shown->fontFamilyPopUp(), shown->fontFacePopUp(), shown->fontSizeComboBox(), shown->fontSizeStepper(),
             shown->textKernField(), shown->textKernStepper(), shown->useDefaultTextKernButton(),
             shown->textCapitalizationPopUp(), shown->markdownControl(), shown->detectInlineMetaControl(),
             shown->horizontalAlignmentControl()})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    // With no text to read, the controls fall back to neutral values: the kern field to its
    // default placeholder, capitalisation to the first item and the size to nothing. Values of an
    // earlier selection must not remain.
    EXPECT_EQ(shown->textKernField()->placeholderText(), platform::localizedString("Default"));
    EXPECT_EQ(shown->textCapitalizationPopUp()->currentIndex(), 0);
    EXPECT_TRUE(shown->fontSizeComboBox()->currentText().isEmpty());
}

TEST_F(FigureShapePopoverTextTest, WhileATextIsEditedTheTabFollowsItsSelectionAndAnAttributesEditRefreshesTheStyles)
{
    const auto figure = text();
    quietly([&] {
        // "Plain " takes indexes 0 to 5 and "bold" 6 to 9. The range {7, 2} below therefore lies
        // wholly inside the bold word and {1, 2} wholly before it.
        TXTextAttributes plain = attributesOf(*figure);
        TXTextAttributes bold = plain;
        bold.setBold(true);
        tavlocore::TXAttributedString mixed(QStringLiteral("Plain "), plain);
        mixed.appendAttributedString(tavlocore::TXAttributedString(QStringLiteral("bold"), bold));
        figure->setActiveText(mixed);
    });
    // The text must be in editing before the tab opens, so that the entry in the filtered list is
    // built with the editor as its text view.
    view->addFiguresAsOnlySelection({figure});
    ASSERT_TRUE(view->startEditingFigureWithEvent(figure, tavlocore::TXEvent{}));
    settle();
    controls::HVTextView* editor = view->figureEditor();
    ASSERT_TRUE(editor);
    FigureShapePopoverController* shown = textTabFor({figure});
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->filteredTextObjects().size(), 1u);
    EXPECT_EQ(shown->filteredTextObjects().front().textView, editor);
    EXPECT_FALSE(shown->textCapitalizationPopUp()->isEnabled()) << "a figure setting, not the selection's";

    controls::SegmentedControl* traits = shown->textAttributesControl();
    // No settle() follows the new range, so the bold segment has to follow the selection at once
    // and not on a later pass of the event loop.
    editor->setSelectedRange({7, 2});
    EXPECT_TRUE(traits->isSelectedForSegment(inspector::kFigureTextBoldSegment)) << "inside the bold word";
    editor->setSelectedRange({1, 2});
    EXPECT_FALSE(traits->isSelectedForSegment(inspector::kFigureTextBoldSegment));

    // The mask is a set of bits. The last row has both bits set and still expects one refresh, so
    // the tab must test for the attributes bit and not compare the whole mask. A change of
    // characters alone refreshes nothing.
    const struct {
        int mask;
        int refreshes;
    } cases[] = {{controls::kTextStorageEditedAttributes, 1},
                 {controls::kTextStorageEditedCharacters, 0},
                 {controls::kTextStorageEditedAttributes | controls::kTextStorageEditedCharacters, 1}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.mask);
        const int before = shown->textStylesRefreshCount();
        // The notification is posted by hand with the editor as its sender, which lets each mask
        // be tried without making a matching edit. The count is compared with the value just
        // before, since earlier steps may have refreshed the styles already.
        platform::NotificationCenter::defaultCenter().postNotificationName(
            QLatin1String(controls::kTextStorageDidProcessEditingNotification), editor,
            {{QLatin1String(controls::kTextStorageEditedMaskKey), row.mask}});
        EXPECT_EQ(shown->textStylesRefreshCount() - before, row.refreshes);
    }

    view->stopEditingFigure();
    settle();
    // The tab is shown again after editing has ended, and its entry for the same figure must now
    // have no text view.
    shown = textTabFor({figure});
    EXPECT_EQ(shown->filteredTextObjects().front().textView, nullptr);
    const int before = shown->textStylesRefreshCount();
    // The same sender and the attributes mask that caused a refresh above are used again. The only
    // difference is that editing has stopped, so an unchanged count shows that the tab has let go
    // of the editor.
    platform::NotificationCenter::defaultCenter().postNotificationName(
        QLatin1String(controls::kTextStorageDidProcessEditingNotification), editor,
        {{QLatin1String(controls::kTextStorageEditedMaskKey), int(controls::kTextStorageEditedAttributes)}});
    EXPECT_EQ(shown->textStylesRefreshCount(), before) << "a text no longer edited is not followed";
}

} // namespace
} // namespace tavlo::journeys
