/*
 * Changes defaults while a view shows a drawing and reads from the tile cache's render count
 * whether the kept squares were rendered again. An unrelated key must leave the count as it is,
 * and each tag display key must raise it. The defaults are shared, so every key set here is
 * removed again.
 */
#include "ViewTestSupport.h"

#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/view/TXTileCache.h"

#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

using namespace tavlocore;

// The tag display options change how flags and texts are drawn, so every
// view draws anew when one changes, whoever changes it; other defaults
// leave what it keeps.
TEST(TXBaseDrawingViewTagDisplay, AChangedTagDisplayOptionRendersTheViewAnew)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    DrawingFixture fixture;
    auto shape = TXBaseShape::create();
    shape->setBounds(QRectF(40, 40, 120, 60));
    fixture.add(shape);
    ScrolledView<TXBaseDrawingView> shown;
    shown.view->setDrawing(fixture.drawing);
    shown.settle();
    // The count only moves when something is painted, so the viewport is grabbed before reading
    // it.
    const auto renderNow = [&] {
        shown.scrollView->viewport()->grab();
        return shown.view->drawingTiles().renderCount();
    };
    int rendered = renderNow();
    ASSERT_GT(rendered, 0);

    const QString unrelated = QStringLiteral("Tag Display Test Unrelated Key");
    defaults.setBoolForKey(true, unrelated);
    shown.settle();
    EXPECT_EQ(renderNow(), rendered);

    for (const QString& key : {kTXPreferencesShowTagCapsulesIfNoColor, kTXPreferencesUppercaseTagCapsules,
                               kTXPreferencesFlagsShowInlineTags, kTXPreferencesHideInlineMeta}) {
        // This option is stored as a number, the other three as booleans.
        if (key == kTXPreferencesFlagsShowInlineTags)
            defaults.setIntegerForKey(2, key);
        else
            defaults.setBoolForKey(true, key);
        shown.settle();
        const int now = renderNow();
        EXPECT_GT(now, rendered) << key.toStdString();
        rendered = now;
        defaults.removeObjectForKey(key);
        shown.settle();
        // Removing the key changes the option back and may render again, so the next key is
        // measured from a new count.
        rendered = renderNow();
    }
    defaults.removeObjectForKey(unrelated);
    shown.view->setDrawing(nullptr);
}
