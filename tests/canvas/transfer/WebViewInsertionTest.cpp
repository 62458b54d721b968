#include "CopyCommandsTestFixture.h"

#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"

#include <gtest/gtest.h>

using namespace tavlocore;
using transfertest::CanvasFixture;

namespace {

std::shared_ptr<TXAssetFigure> onlyWebFigure(const CanvasFixture& canvas)
{
    const auto figures = canvas.space.layer->figures();
    return figures.size() == 1 ? std::dynamic_pointer_cast<TXAssetFigure>(figures.front()) : nullptr;
}

} // namespace

TEST(WebViewInsertion, AWebLinkAssetAndOneSelectedFigureShowingItAsOneStep)
{
    CanvasFixture canvas;
    canvas.space.step([&] {
        canvas.view()->insertWebViewFigureForURLSizeSpecificDomainHint(QUrl(QStringLiteral("https://example.org/clip")),
                                                                      QSizeF(320, 180), QStringLiteral("Vimeo"));
    });
    const auto figure = onlyWebFigure(canvas);
    ASSERT_TRUE(figure);
    const auto asset = figure->asset();
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->type(), kTXAssetTypeFigureWebURL);
    EXPECT_EQ(asset->title(), QStringLiteral("Web View"));
    EXPECT_EQ(asset->URL(), QUrl(QStringLiteral("https://example.org/clip")));
    EXPECT_TRUE(figure->isDisplayingAsPreview());
    EXPECT_EQ(figure->bounds().size(), QSizeF(320, 180));
    EXPECT_EQ(figure->attributeForKey(canvas::kSpecificDomainHintAttribute).toString(), QStringLiteral("Vimeo"));
    EXPECT_EQ(canvas.view()->selectedFigures(), TXFigureList{figure});
    EXPECT_EQ(canvas.space.undo()->undoActionName(), QStringLiteral("Insert WebView"));

    canvas.space.undo()->undo();
    EXPECT_TRUE(canvas.space.layer->figures().empty());
    EXPECT_FALSE(canvas.space.library()->assetWithUUID(asset->uuid())) << "the asset goes with the step";
}

TEST(WebViewInsertion, TheCommandOpensTheSecureStartPageAtTheDefaultSize)
{
    struct Case {
        const char* what;
        QString stored;
        QString expected;
    };
    const Case cases[] = {
        {"unset", QString(), QStringLiteral("https://duckduckgo.com/")},
        {"a secure page", QStringLiteral("https://search.example.org/start"), QStringLiteral("https://search.example.org/start")},
        {"a plain page", QStringLiteral("http://search.example.org/"), QStringLiteral("https://duckduckgo.com/")},
        {"a local file", QStringLiteral("file:///etc/passwd"), QStringLiteral("https://duckduckgo.com/")},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
        if (row.stored.isEmpty())
            defaults.removeObjectForKey(canvas::kInsertWebViewStartPageKey);
        else
            defaults.setObjectForKey(row.stored, canvas::kInsertWebViewStartPageKey);
        CanvasFixture canvas(QStringLiteral("Web ") + QString::fromLatin1(row.what));
        canvas.space.step([&] { canvas.view()->insertWebView(nullptr); });
        const auto figure = onlyWebFigure(canvas);
        ASSERT_TRUE(figure);
        EXPECT_EQ(figure->asset()->URL(), QUrl(row.expected));
        EXPECT_FALSE(figure->bounds().size().isEmpty());
        EXPECT_FALSE(figure->attributes().contains(canvas::kSpecificDomainHintAttribute));
    }
}

TEST(WebViewInsertion, OnlyWebAddressesMakeAFigure)
{
    CanvasFixture canvas;
    for (const QString& address : {QStringLiteral("javascript:alert(1)"), QStringLiteral("file:///tmp/x.html"),
                                   QString()})
        EXPECT_FALSE(canvas.view()->insertWebViewFigureForURLSizeSpecificDomainHint(QUrl(address), QSizeF(), QString()));
    EXPECT_TRUE(canvas.space.layer->figures().empty());
}
