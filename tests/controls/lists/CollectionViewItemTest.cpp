/*
 * Renders list items and section headers into an image in memory and reads single pixels from it,
 * next to plain checks of the properties. An item's selection state drives its background and
 * border, while a header's greys depend on the palette's Window colour. The property checks show
 * what the setters store, and the pixel checks show what is painted from it.
 */
#include "controls/lists/CollectionViewHeaderView.h"
#include "controls/lists/CollectionViewItem.h"

#include <gtest/gtest.h>

#include <QImage>

using controls::CollectionViewHeaderView;
using controls::CollectionViewItem;

namespace {

// What the widget draws itself, on transparency.
QImage drawing(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out DrawWindowBackground, so the palette's background does not
    // fill the image. Otherwise an unselected item could not come out with an alpha of 0.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QColor pixel(QWidget& widget, int x, int y)
{
    return drawing(widget).pixelColor(x, y);
}

TEST(CollectionViewItemTest, SelectionShowsBackgroundAndOptionalBorder)
{
    CollectionViewItem item;
    EXPECT_EQ(item.borderColor(), CollectionViewItem::controlBlueColor());
    EXPECT_EQ(item.cornerRadius(), 4);

    item.setSelected(true);
    EXPECT_EQ(item.borderWidth(), 0) << "the border only shows when switched on";
    EXPECT_EQ(item.backgroundColor(), QColor::fromRgbF(0.8f, 0.8f, 0.8f, 0.5f));
    // The border needs both this switch and the selection. With the switch still on, deselecting
    // takes the width back to 0 and leaves an invalid background colour, which stands for none.
    item.setSelectedBorderVisible(true);
    item.setSelected(true);
    EXPECT_EQ(item.borderWidth(), 1);
    item.setSelected(false);
    EXPECT_EQ(item.borderWidth(), 0);
    EXPECT_FALSE(item.backgroundColor().isValid());
    EXPECT_FALSE(item.isSelected());
}

TEST(CollectionViewItemTest, DrawsTheSelectionLook)
{
    CollectionViewItem item;
    item.resize(40, 40);
    item.setSelectedBorderVisible(true);
    EXPECT_EQ(pixel(item, 20, 20).alpha(), 0) << "nothing drawn while unselected";

    item.setSelected(true);
    const QColor inside = pixel(item, 20, 20);
    // Half of 255 is 127.5 and 0.8 of it is 204. A premultiplied image rounds the colour when it
    // is stored and again when it is read back, hence the tolerances.
    EXPECT_NEAR(inside.alpha(), 128, 2);
    EXPECT_NEAR(inside.red(), 204, 3);
    const QColor edge = pixel(item, 20, 0);
    EXPECT_GT(edge.blue(), edge.red() + 60) << "the blue border along the top";
    EXPECT_LT(pixel(item, 0, 0).alpha(), edge.alpha()) << "rounded corners";
}

TEST(CollectionViewItemTest, TitledItemsHaveTheirFields)
{
    controls::CollectionViewSubtitledItem item;
    ASSERT_NE(item.textField(), nullptr);
    ASSERT_NE(item.subtitleTextField(), nullptr);
    ASSERT_NE(item.imageView(), nullptr);
    // An opaque label would hide the selection background behind it. One check reads the fill
    // flag, the other the alpha of the palette colour.
    EXPECT_FALSE(item.textField()->autoFillBackground());
    EXPECT_EQ(item.subtitleTextField()->palette().color(QPalette::Window).alpha(), 0);
    controls::CollectionViewImageItem image;
    EXPECT_NE(image.imageView(), nullptr);
    EXPECT_EQ(image.textField(), nullptr);
}

struct HeaderCase {
    const char* name;
    QColor window;
    // The band and line values are channel levels from 0 to 255, each compared with one channel of
    // the rendered pixel.
    int band;
    int line;

    friend void PrintTo(const HeaderCase& value, std::ostream* os) { *os << value.name; }
};

class CollectionViewHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(CollectionViewHeaderTest, DrawsABandBetweenTwoHairlines)
{
    CollectionViewHeaderView header;
    QPalette palette = header.palette();
    palette.setColor(QPalette::Window, GetParam().window);
    header.setPalette(palette);
    header.resize(200, 24);
    const QImage image = drawing(header);
    const QColor band = image.pixelColor(100, 12);
    EXPECT_NEAR(band.red(), GetParam().band, 2);
    EXPECT_NEAR(band.alpha(), 247, 2);
    // The hairlines are one pixel high, at rows 0 and 23 of the 24; row 1 already has the grey of
    // the band.
    EXPECT_NEAR(image.pixelColor(100, 0).green(), GetParam().line, 2);
    EXPECT_NEAR(image.pixelColor(100, 23).blue(), GetParam().line, 2);
    EXPECT_NEAR(image.pixelColor(100, 1).red(), GetParam().band, 2);
}

INSTANTIATE_TEST_SUITE_P(Appearances, CollectionViewHeaderTest,
                         ::testing::Values(HeaderCase{"Light", QColor(236, 236, 236), 242, 191},
                                           HeaderCase{"Dark", QColor(30, 30, 30), 13, 89}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
