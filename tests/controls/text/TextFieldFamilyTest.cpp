/*
 * Drives the text controls directly, sending events, handing them rectangles and reading back
 * state or painted pixels instead of waiting for a user. The cell tests work out the expected
 * rectangles from font metrics at run time, so they hold for whatever font the machine has. The
 * pop-up test goes through one cell in stages: the represented object, the font and the control
 * size set at one step stay in force for the next, so its steps cannot be reordered freely.
 */
#include "controls/text/HVHiddenScroller.h"
#include "controls/text/HVSearchField.h"
#include "controls/text/HVTextFieldCell.h"
#include "controls/text/HVTokenField.h"
#include "controls/text/TXPlainTitlePopUpButtonCell.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QScrollArea>

#include <cmath>

using namespace controls;

TEST(TextFieldFamilyTest, SearchAndTokenFieldsLeaveACaretAtTheEnd)
{
    HVSearchField search;
    HVTokenField token;
    for (QLineEdit* field : std::initializer_list<QLineEdit*>{&search, &token}) {
        field->setText("query");
        // Tab focus makes a plain QLineEdit select all its text, so this reason is the one that
        // shows the fields behave differently.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(field, &in);
        EXPECT_FALSE(field->hasSelectedText());
        EXPECT_EQ(field->cursorPosition(), 5);
        // The caret is moved away first; otherwise the 5 checked below could be left over from the
        // focus event.
        field->setCursorPosition(1);
        emit field->editingFinished();
        EXPECT_EQ(field->cursorPosition(), 5);
    }
}

TEST(TextFieldFamilyTest, CellsCentreTheirTextVertically)
{
    HVTextFieldCell cell;
    QFont font = QApplication::font();
    font.setPointSizeF(12);
    cell.setFont(font);
    cell.setStringValue("Title");
    const QRectF bounds(10, 20, 200, 60);
    const qreal textHeight = cell.attributedStringSize().height();
    const QRectF title = cell.titleRectForBounds(bounds);
    // With a text height of 16 the top is 20 + (60 - 16) * 0.5 = 42, and the title reaches from
    // there to the bottom of the bounds, 38 high.
    const qreal y = bounds.y() + (bounds.height() - textHeight) * 0.5;
    EXPECT_DOUBLE_EQ(title.y(), y);
    EXPECT_DOUBLE_EQ(title.height(), bounds.height() - (y - bounds.y()));
    EXPECT_DOUBLE_EQ(title.x(), bounds.x() + HVTextFieldCell::kTextPadding);

    // A wrapping cell measures the text at the width it has.
    cell.setStringValue("many words that need more than one line in a narrow cell");
    cell.setWraps(true);
    const QRectF narrow(0, 0, 80, 200);
    const qreal wrappedHeight = cell.cellSizeForBounds(narrow).height();
    // One and a half line heights lie between one line and two, so the check passes only if the
    // text really wrapped.
    EXPECT_GT(wrappedHeight, QFontMetricsF(font).height() * 1.5);
    EXPECT_DOUBLE_EQ(cell.titleRectForBounds(narrow).y(), (200 - wrappedHeight) * 0.5);

    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    cell.drawInteriorWithFrameInView(&painter, QRectF(0, 0, 200, 100), nullptr);
    painter.end();
    EXPECT_NE(image.pixelColor(0, 0), QColor()) << "drew without a control view";
}

TEST(TextFieldFamilyTest, HiddenScrollersTakeNoRoom)
{
    EXPECT_EQ(HVHiddenScroller::scrollerWidthForControlSizeScrollerStyle(0, 0), 0);
    EXPECT_EQ(HVHiddenScroller::scrollerWidthForControlSizeScrollerStyle(2, 1), 0);
    EXPECT_TRUE(HVHiddenScroller::isCompatibleWithOverlayScrollers());
    QScrollArea area;
    area.setFrameShape(QFrame::NoFrame);
    area.setVerticalScrollBar(new HVHiddenScroller(Qt::Vertical));
    // The bar is forced on, so a scroller with any width would take it from the viewport and the
    // 200 below would shrink.
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* content = new QWidget;
    content->resize(100, 1000);
    area.setWidget(content);
    area.resize(200, 100);
    area.show();
    EXPECT_EQ(area.viewport()->width(), 200);
    area.verticalScrollBar()->setValue(50);
    EXPECT_EQ(content->y(), -50) << "it still scrolls";
}

TEST(TextFieldFamilyTest, PlainTitlesDropTheDefaultSuffix)
{
    QComboBox popUp;
    popUp.addItem("Rectangle (default)", "rect");
    popUp.addItem("Oval", "oval");
    popUp.addItem("Star (default)", "star");
    popUp.resize(160, 24);
    TXPlainTitlePopUpButtonCell cell;
    cell.setRepresentedObject(QString("rect"));
    cell.installInPopUpButton(&popUp);

    popUp.setCurrentIndex(0);
    EXPECT_EQ(cell.titleForDrawingInView(popUp.currentText(), &popUp), "Rectangle");
    popUp.setCurrentIndex(1);
    EXPECT_EQ(cell.titleForDrawingInView(popUp.currentText(), &popUp), "Oval");
    popUp.setCurrentIndex(2);
    EXPECT_EQ(cell.titleForDrawingInView(popUp.currentText(), &popUp), "Star (default)")
        << "only the default item loses the suffix";
    // An invalid variant matches no item, so even the first item keeps its suffix.
    cell.setRepresentedObject(QVariant());
    popUp.setCurrentIndex(0);
    EXPECT_EQ(cell.titleForDrawingInView(popUp.currentText(), &popUp), "Rectangle (default)");
    EXPECT_EQ(cell.titleForDrawingInView("Rectangle (default)", nullptr), "Rectangle (default)");

    QFont font = QApplication::font();
    font.setPointSizeF(10);
    cell.setFont(font);
    const QFontMetricsF metrics(font);
    const qreal height = std::ceil(metrics.ascent() + metrics.descent());
    const QRectF rect = cell.titleRectWithFrameInView(QRectF(8, 0, 120, 24), &popUp);
    // With a height of 13 the top is floor(12 - 6.5) - 1 = 4, where 12 is half the pop-up's height
    // of 24.
    EXPECT_EQ(rect, QRectF(8, std::floor(12 - height * 0.5) - 1, 120, height));
    // Without a view the middle counts as 0, which shows that the height comes from the pop-up and
    // not from the frame passed in.
    EXPECT_EQ(cell.titleRectWithFrameInView(QRectF(8, 0, 120, 24), nullptr).y(), std::floor(-height * 0.5) - 1);

    // The explicit font has to go first, so that the control size decides the point size.
    cell.setFont(std::nullopt);
    cell.setControlSize(TXPlainTitlePopUpButtonCell::ControlSize::Small);
    EXPECT_EQ(cell.titleFont().pointSizeF(), 11);
    // The installed cell paints the pop-up's title: the default item's
    // title without its suffix ends further left than with it.
    popUp.resize(220, 24);
    popUp.setCurrentIndex(0);
    // Returns the x of the rightmost dark pixel, or -1 when nothing dark was found, which the
    // check against 6 below would catch.
    const auto inkEnd = [&popUp] {
        const QImage image = popUp.grab().toImage();
        int last = -1;
        // Left of the arrow, inside the frame.
        for (int y = 6; y < image.height() - 6; ++y)
            for (int x = 6; x < image.width() - 30; ++x)
                if (image.pixelColor(x, y).lightness() < 110)
                    last = std::max(last, x);
        return last;
    };
    cell.setRepresentedObject(QVariant());
    const int withSuffix = inkEnd();
    cell.setRepresentedObject(QString("rect"));
    const int plain = inkEnd();
    EXPECT_GT(plain, 6) << "the title is drawn";
    EXPECT_LT(plain + 20, withSuffix) << "the suffix is left out where the title is drawn";
}
