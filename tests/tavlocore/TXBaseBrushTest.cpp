// The six brushes. The application reads their settings once, at the first
// use, so the tests of that reading need a process of their own (as CTest
// runs every test); run together in one process, they are skipped.
#include "tavlocore/brushes/TXBaseBrush.h"

#include "hvcore/Folders.h"
#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

using namespace tavlocore;

namespace {

// The tests plant a file at this path before the brushes' first use and also read it back after
// saveAll(), so it has to name the very file that the brushes load and save.
QString storePath()
{
    return QDir(hvcore::applicationSupportFolder()).filePath(QStringLiteral("Brushes.plist"));
}

// Creates the folder first, since QFile::open() makes no missing folders. The ASSERT inside needs
// a function returning void; when it fails it leaves this helper but not the calling test. The
// file closes as the function returns, so the bytes are on disk before the caller loads a brush.
void writeStore(const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(storePath()).absolutePath());
    QFile file(storePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Counts brush notifications for as long as it lives. The callback holds this object's address, so
// the destructor has to unregister it, and the counter must stay where it was built: a copy would
// unregister under another address.
struct ChangeCount {
    int count = 0;
    ChangeCount()
    {
        platform::NotificationCenter::defaultCenter().addObserver(this, kTXBrushChanged, nullptr,
                                                                  [this](const platform::Notification&) { ++count; });
    }
    ~ChangeCount() { platform::NotificationCenter::defaultCenter().removeObserver(this); }
};

class Brushes : public testing::Test {
protected:
    // Increments before comparing: the first test in the process sees 1 and gets true, the second
    // sees 2 and gets false.
    void SetUp() override { m_firstInProcess = ++s_testsRun == 1; }

    // Whether the brushes have not been used yet in this process.
    bool firstInProcess() const { return m_firstInProcess; }

private:
    // Static because GoogleTest builds a new fixture object for every test; an ordinary member
    // would start from 0 each time and every test would look like the first.
    static inline int s_testsRun = 0;
    bool m_firstInProcess = false;
};

} // namespace

TEST_F(Brushes, ThereIsOneBrushOfEachOfTheSixNames)
{
    EXPECT_EQ(TXBaseBrush::internalNames(),
              (QStringList{QStringLiteral("Pencil"), QStringLiteral("Ballpoint"), QStringLiteral("FeltTip"),
                           QStringLiteral("Highlighter"), QStringLiteral("PaintBrush"), QStringLiteral("Eraser")}));
    for (const QString& name : TXBaseBrush::internalNames()) {
        const auto brush = TXBaseBrush::loadWithInternalName(name);
        ASSERT_TRUE(brush) << name.toStdString();
        EXPECT_EQ(brush->internalName(), name);
        // Loading a name twice gives the same object. Brushes are therefore shared by all tests of
        // a process, and what one test sets, a later one finds.
        EXPECT_EQ(TXBaseBrush::loadWithInternalName(name), brush);
        EXPECT_EQ(brush->isBrushAnEraser(), name == QStringLiteral("Eraser"));
    }
    EXPECT_FALSE(TXBaseBrush::loadWithInternalName(QStringLiteral("Crayon")));
    // Names match by exact case, so the lower-case form finds nothing.
    EXPECT_FALSE(TXBaseBrush::loadWithInternalName(QStringLiteral("pencil")));

    const auto pencil = TXBaseBrush::loadWithInternalName(QStringLiteral("Pencil"));
    pencil->setEraserTipIsBeingUsed(true);
    EXPECT_TRUE(pencil->isBrushAnEraser()) << "the pen turned round";
    // Has to be put back: the pencil is shared, and a tip left turned would make it an eraser for
    // later tests as well.
    pencil->setEraserTipIsBeingUsed(false);
    EXPECT_FALSE(pencil->isBrushAnEraser());
}

TEST_F(Brushes, PressureChangesSizeAndColourOnlyWhenTheBrushFollowsIt)
{
    const auto brush = TXBaseBrush::loadWithInternalName(QStringLiteral("Ballpoint"));
    brush->setSizeMax(10);
    brush->setOpacity(0.5f);
    brush->setColor(QColor(Qt::blue));
    // The expected sizes follow 10 × (0.2 + 0.8 × pressure): 0.2 gives 3.6 and 0.5 gives 6.
    // Pressure is held to 0..1 first, so 7.0 counts as 1 and gives 10, while -1.0 counts as 0 and
    // gives 2. A pressure that is not a number counts as full. At full pressure the colour stays
    // as it is, even for a colour-sensitive brush.
    struct Case {
        bool sizeSensitive;
        bool colorSensitive;
        double pressure;
        double size;
        bool paler;
    };
    // Light pressure thins the stroke to a fifth and pales its colour; the
    // opacity stays the brush's.
    const Case cases[] = {
        {false, false, 0.2, 10, false},
        {true, false, 0.2, 3.6, false},
        {true, true, 0.5, 6, true},
        {false, true, 1.0, 10, false},
        {true, true, 7.0, 10, false},
        {true, true, -1.0, 2, true},
        {true, true, std::nan(""), 10, false},
    };
    for (const Case& c : cases) {
        brush->setSizePressureSensitive(c.sizeSensitive);
        brush->setColorPressureSensitive(c.colorSensitive);
        EXPECT_DOUBLE_EQ(brush->sizeBasedOnPressure(c.pressure), c.size) << c.pressure;
        const QColor color = brush->colorBasedOnPressure(c.pressure);
        // QColor stores alpha as an integer, so 0.5 comes back slightly rounded; hence the
        // tolerance.
        EXPECT_NEAR(color.alphaF(), 0.5, 0.001) << c.pressure;
        // rgb() leaves alpha out, so this compares the colour alone and the half opacity cannot
        // pass for paleness.
        EXPECT_EQ(color.rgb() != QColor(Qt::blue).rgb(), c.paler) << c.pressure;
        // What is drawn is what the brush says.
        const TXScribblePen pen = brush->scribblePen();
        EXPECT_EQ(pen.widthAtPressure(c.pressure), brush->sizeBasedOnPressure(c.pressure)) << c.pressure;
    }
    const TXScribblePen pen = brush->scribblePen();
    EXPECT_EQ(pen.brushName, QStringLiteral("Ballpoint"));
    // The pen's colour is plain opaque blue; the opacity of 0.5 travels beside it in its own
    // field.
    EXPECT_EQ(pen.color, QColor(Qt::blue));
    EXPECT_DOUBLE_EQ(pen.opacity, 0.5);
    EXPECT_FALSE(pen.eraser);
    EXPECT_TRUE(TXBaseBrush::loadWithInternalName(QStringLiteral("Eraser"))->scribblePen().eraser);
}

TEST_F(Brushes, SettersStayInRangeTellOfChangesAndResetRestoresTheStandardLook)
{
    const auto brush = TXBaseBrush::loadWithInternalName(QStringLiteral("Highlighter"));
    // No other test here changes the Highlighter, so what it holds now is what reset() has to
    // bring back.
    const QColor standard = brush->color();
    const double standardSize = brush->sizeMax();
    ChangeCount changes;
    brush->setSizeMax(100000);
    EXPECT_EQ(brush->sizeMax(), TXBaseBrush::kMaximumSize);
    brush->setSizeMax(0);
    EXPECT_EQ(brush->sizeMax(), TXBaseBrush::kMinimumSize);
    brush->setOpacity(3);
    EXPECT_EQ(brush->opacity(), 1.0f);
    brush->setOpacity(1);
    brush->setColor(QColor());
    brush->setColor(QColor(Qt::magenta));
    // The four are: size to the maximum, size to the minimum, opacity to 1, and colour to magenta.
    // Setting opacity 1 again changes nothing, because 3 had already been cut to 1, and an invalid
    // colour is ignored. The count relies on the brush starting with another size and with an
    // opacity below 1.
    EXPECT_EQ(changes.count, 4) << "unchanged and invalid values tell nothing";
    brush->reset();
    // Resetting several settings posts one notification, not one for each setting.
    EXPECT_EQ(changes.count, 5);
    EXPECT_EQ(brush->color(), standard);
    EXPECT_EQ(brush->sizeMax(), standardSize);
    brush->reset();
    // A second reset finds the standard look in place and stays silent.
    EXPECT_EQ(changes.count, 5);
}

TEST_F(Brushes, SettingsAreKeptWhenAllAreSaved)
{
    const auto felt = TXBaseBrush::loadWithInternalName(QStringLiteral("FeltTip"));
    felt->setColor(QColor(0x12, 0x34, 0x56));
    felt->setSizeMax(12.5);
    felt->setOpacity(0.75f);
    felt->setSizePressureSensitive(true);
    ASSERT_TRUE(TXBaseBrush::saveAll());
    // Reads the file itself rather than the brush, which would still hold the values in memory
    // even if nothing had been written.
    const QVariantMap stored = platform::readPropertyListFile(storePath()).toMap();
    EXPECT_EQ(stored.value(QStringLiteral("Format")).toString(), QStringLiteral("com.quenfar.tavlo.brushes"));
    const QVariantMap settings = stored.value(QStringLiteral("Brushes")).toMap().value(QStringLiteral("FeltTip")).toMap();
    EXPECT_EQ(settings.value(QStringLiteral("Color")).toString(), QStringLiteral("#123456"));
    EXPECT_EQ(settings.value(QStringLiteral("Size Max")).toDouble(), 12.5);
    // 0.75, like 12.5 above, is exact in binary, so passing through float and text loses nothing
    // and exact comparison works.
    EXPECT_EQ(settings.value(QStringLiteral("Opacity")).toDouble(), 0.75);
    EXPECT_TRUE(settings.value(QStringLiteral("Size Pressure Sensitive")).toBool());
}

TEST_F(Brushes, SavedSettingsAreReadAtTheFirstUse)
{
    if (!firstInProcess())
        GTEST_SKIP() << "the brushes were read by an earlier test of this process";
    // Must come before the first brush is loaded, as the settings are read just once. The Pencil
    // entry is well formed but has a size beyond the maximum; the Ballpoint entry has an opacity
    // that is no number beside a usable size of 9.
    writeStore(platform::dataFromPropertyList(QVariantMap{
        {QStringLiteral("Format"), QStringLiteral("com.quenfar.tavlo.brushes")},
        {QStringLiteral("Version"), 1},
        {QStringLiteral("Later"), QStringLiteral("kept")},
        {QStringLiteral("Brushes"),
         QVariantMap{{QStringLiteral("Pencil"), QVariantMap{{QStringLiteral("Color"), QStringLiteral("#ff0000")},
                                                            {QStringLiteral("Size Max"), 4000},
                                                            {QStringLiteral("Opacity"), 0.5}}},
                     {QStringLiteral("Ballpoint"), QVariantMap{{QStringLiteral("Opacity"), QStringLiteral("lots")},
                                                               {QStringLiteral("Size Max"), 9}}}}}}));
    const auto pencil = TXBaseBrush::loadWithInternalName(QStringLiteral("Pencil"));
    EXPECT_EQ(pencil->color(), QColor(Qt::red));
    // A readable number out of range is brought into range: 4000 becomes the maximum, and the rest
    // of the entry still applies.
    EXPECT_EQ(pencil->sizeMax(), TXBaseBrush::kMaximumSize);
    EXPECT_EQ(pencil->opacity(), 0.5f);
    const auto ballpoint = TXBaseBrush::loadWithInternalName(QStringLiteral("Ballpoint"));
    // One unreadable value discards the brush's whole entry, so the usable 9 is dropped too.
    EXPECT_NE(ballpoint->sizeMax(), 9) << "damaged settings leave the standard ones";
    ASSERT_TRUE(TXBaseBrush::saveAll());
    // Saving carries over top-level keys the brushes do not know, so data put there by something
    // else survives.
    EXPECT_EQ(platform::readPropertyListFile(storePath()).toMap().value(QStringLiteral("Later")).toString(),
              QStringLiteral("kept"));
}

TEST_F(Brushes, ADamagedStoreIsSetAsideAndTheStandardSettingsApply)
{
    if (!firstInProcess())
        GTEST_SKIP() << "the brushes were read by an earlier test of this process";
    writeStore("not a property list");
    // This first load is what reads the store and finds it unreadable.
    const auto pencil = TXBaseBrush::loadWithInternalName(QStringLiteral("Pencil"));
    ASSERT_TRUE(pencil);
    // The damaged file is renamed with a suffix, not deleted, so its contents remain while the
    // original name is free for the next save.
    EXPECT_FALSE(QFile::exists(storePath()));
    EXPECT_EQ(QDir(hvcore::applicationSupportFolder())
                  .entryList({QStringLiteral("Brushes.plist.damaged-*")}, QDir::Files)
                  .size(),
              1);
    EXPECT_TRUE(TXBaseBrush::saveAll());
}
