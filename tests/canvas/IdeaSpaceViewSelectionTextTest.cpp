/*
 * Checks the text a canvas hands out for export, both for its selection and for a given list of
 * figures. Figures with known text are placed in the model, then the view is asked for plain or
 * rich text and the result is compared by string and by attributes. A shared user default decides
 * whether line separators are converted.
 */
#include "tools/ToolTestSupport.h"

#include "tavlocore/export/TXTextExportInfo.h"
#include "tavlocore/figures/TXTextFigure.h"

#include "platform/UserDefaults.h"

using namespace tavlocore;

namespace {

class IdeaSpaceViewSelectionTextTest : public CanvasToolTest {
protected:
    // Each figure is 120 by 30, so those placed at y 20 and y 200 don't overlap and have a clear
    // order from top to bottom.
    std::shared_ptr<TXTextFigure> addText(const QPointF& origin, const TXAttributedString& text)
    {
        auto figure = TXTextFigure::create();
        figure->setBounds(QRectF(origin, QSizeF(120, 30)));
        model.add(figure);
        model.context->quietly([&] { figure->setActiveText(text); });
        return figure;
    }

    void TearDown() override
    {
        // The defaults outlive the test, so remove the key instead of storing a value; the next
        // test then finds nothing set.
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(QStringLiteral("Filter ECMAScriptEOL"));
        CanvasToolTest::TearDown();
    }
};

} // namespace

TEST_F(IdeaSpaceViewSelectionTextTest, TheSelectionReadsInReadingOrderNotSelectionOrder)
{
    EXPECT_FALSE(view->textForSelectionWithExportInfo(TXTextExportInfo::exportAsPlainText()))
        << "nothing selected gives no text";
    const auto lower = addText(QPointF(20, 200), TXAttributedString(QStringLiteral("second")));
    const auto upper = addText(QPointF(20, 20), TXAttributedString(QStringLiteral("first")));
    // The lower figure comes first both in creation and in selection, so only sorting by position
    // can give "first" before "second".
    view->addFiguresAsOnlySelection({lower, upper});
    const auto text = view->textForSelectionWithExportInfo(TXTextExportInfo::exportAsPlainText());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->string(), QStringLiteral("first\nsecond"));
}

TEST_F(IdeaSpaceViewSelectionTextTest, LineSeparatorsBecomeLineFeedsUnlessTheSettingIsOff)
{
    TXTextAttributes bold;
    bold.setBold(true);
    // One separator stands between the words and one at the end, so a trailing separator must be
    // converted too, not trimmed.
    const QString written = QStringLiteral("one") + QChar(0x2028) + QStringLiteral("two") + QChar(0x2028);
    const auto figure = addText(QPointF(20, 20), TXAttributedString(written, bold));
    view->addFiguresAsOnlySelection({figure});
    struct Case {
        const char* name;
        bool filter;
        bool rich;
        QString expected;
    };
    const Case cases[] = {
        {"plain, filtered", true, false, QStringLiteral("one\ntwo\n")},
        {"rich, filtered", true, true, QStringLiteral("one\ntwo\n")},
        {"plain, kept", false, false, written},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::UserDefaults::standardUserDefaults().setBoolForKey(c.filter, QStringLiteral("Filter ECMAScriptEOL"));
        const auto text = view->textForFiguresWithExportInfo(
            {figure}, c.rich ? TXTextExportInfo::exportAsRichText() : TXTextExportInfo::exportAsPlainText());
        ASSERT_TRUE(text);
        EXPECT_EQ(text->string(), c.expected);
        // Bold serves as the probe: it must survive in rich text and be gone from plain text.
        EXPECT_EQ(text->attributesAtIndex(0).isBold(), c.rich) << "plain text carries no attributes";
    }
}
