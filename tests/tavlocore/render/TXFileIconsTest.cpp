// The icon a file figure shows for its file's kind: the icon theme's when it
// has one, else the generic icon shipped with Tavlo. The tests bring their
// own theme, so the machine's icons play no part.
#include "RenderTestSupport.h"

#include "tavlocore/render/TXFileIcons.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QTemporaryDir>

namespace rendertest {

namespace {

const QColor kThemeColour(200, 0, 200);

// A theme of one folder of 32-pixel type icons, in its own folder, with
// the theme settings given back afterwards.
class TestIconTheme {
public:
    explicit TestIconTheme(const QStringList& iconNames)
        : m_searchPaths(QIcon::themeSearchPaths())
        , m_fallbackSearchPaths(QIcon::fallbackSearchPaths())
        , m_name(QIcon::themeName())
    {
        const QString theme = m_folder.filePath(QStringLiteral("tavlotest"));
        QDir().mkpath(theme + QStringLiteral("/32x32/mimetypes"));
        QFile index(theme + QStringLiteral("/index.theme"));
        EXPECT_TRUE(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=tavlotest\nDirectories=32x32/mimetypes\n\n"
                    "[32x32/mimetypes]\nSize=32\nType=Fixed\n");
        index.close();
        for (const QString& name : iconNames)
            writeSolidPNG(theme + QStringLiteral("/32x32/mimetypes/") + name + QStringLiteral(".png"), kThemeColour);
        QIcon::setThemeSearchPaths({m_folder.path()});
        QIcon::setFallbackSearchPaths({});
        QIcon::setThemeName(QStringLiteral("tavlotest"));
        tavlocore::TXFileIcons::shared().clear();
    }
    ~TestIconTheme()
    {
        QIcon::setThemeName(m_name);
        QIcon::setThemeSearchPaths(m_searchPaths);
        QIcon::setFallbackSearchPaths(m_fallbackSearchPaths);
        tavlocore::TXFileIcons::shared().clear();
    }

private:
    QTemporaryDir m_folder;
    QStringList m_searchPaths;
    QStringList m_fallbackSearchPaths;
    QString m_name;
};

QColor centreOf(const QImage& image)
{
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

TEST(TXFileIcons, TheThemesIconOfTheFilesTypeIsShownAndTheGenericOneWithoutIt)
{
    const TestIconTheme theme({QStringLiteral("text-plain"), QStringLiteral("image-x-generic")});
    const QImage generic = tavlocore::TXFileIcons::shared().genericIcon(32);
    ASSERT_FALSE(generic.isNull()) << "the generic icon ships with the program";
    EXPECT_EQ(generic.size(), QSize(32, 32));
    EXPECT_FALSE(isClose(centreOf(generic), kThemeColour, 30));

    const struct {
        const char* name;
        bool themed;
    } cases[] = {
        {"notes.txt", true},
        {"holiday.tiff", true}, // only the type's generic icon is in the theme
        {"sheet.ods", false},
        {"no extension", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage icon = tavlocore::TXFileIcons::shared().iconForFileName(QString::fromUtf8(c.name), 30);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.width(), 32) << "sizes come in steps";
        EXPECT_EQ(isClose(centreOf(icon), kThemeColour, 30), c.themed);
        if (!c.themed)
            EXPECT_EQ(icon, generic);
    }
}

TEST(TXFileIcons, AFileFigureShowsTheGenericIconAboveItsName)
{
    const TestIconTheme theme({});
    auto file = TXAssetFigure::create();
    file->setBounds(QRectF(0, 0, 100, 80));
    file->setPenWidth(0);
    file->setActiveText(TXAttributedString(QStringLiteral("Notes.pdf")));
    file->setDisplayingAs(kTXDisplayingAsIcon);
    const QImage rendered = renderAlone(*file, QSize(100, 80));
    EXPECT_GT(paintedPixels(rendered, QRect(0, 0, 100, 36)), 100) << "the icon is drawn";
    EXPECT_GT(paintedPixels(rendered, QRect(0, 40, 100, 40)), 20) << "the name is drawn under it";
}

} // namespace rendertest
