/*
 * Drives TXColorSwatchManager through real files: swatch files are written into the test's own
 * folder, imported, and then read back from the personal repository. Binary palettes are put
 * together by a small builder, so that a test can damage one chosen byte of a file that is
 * otherwise good. A counter on the notification center shows whether a call announced a change,
 * and a second manager on the same repositories shows what really reached the disk. Both
 * repositories lie below the test folder and not in the user's own.
 */
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/swatches/TXColorSwatchFiles.h"
#include "tavlocore/swatches/TXColorSwatchManager.h"

#include "OwnTestFolder.h"
#include "support/RegressionInputs.h"

#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

using namespace tavlocore;

namespace {

QString root()
{
    return tavlo::test::ownTestFolder();
}

// Writes the bytes under the given name and returns the full path, replacing a file of that name.
// The name matters to the tests, since the importer goes by the extension. The file is closed when
// the function returns, so all bytes are written before the importer opens it.
QString writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(root()).filePath(QStringLiteral("sources/") + name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// Adobe Swatch Exchange bytes, big-endian.
struct Exchange {
    // Blocks are collected apart from the header because the header holds their number, which is
    // known only at the end.
    QByteArray blocks;
    quint32 count = 0;
    // Can be changed before bytes() is called, to make a file of a newer version.
    quint16 major = 1;

    // High byte first, whatever the byte order of the machine: 0xC001 becomes C0 01.
    static void u16(QByteArray& out, quint16 value)
    {
        out.append(char(value >> 8));
        out.append(char(value & 0xff));
    }
    static void u32(QByteArray& out, quint32 value)
    {
        u16(out, quint16(value >> 16));
        u16(out, quint16(value & 0xffff));
    }
    // The length counts UTF-16 units and includes the closing zero, so "c" is written as 2, the
    // letter and 0. Units are copied one by one without any check, which lets a test write half of
    // a surrogate pair.
    static void name(QByteArray& out, const QString& text)
    {
        u16(out, quint16(text.size() + 1));
        for (const QChar c : text)
            u16(out, c.unicode());
        u16(out, 0);
    }
    // A block is its type in two bytes, the length of its body in four, and the body. Tests that
    // damage a length rely on this layout.
    void block(quint16 type, const QByteArray& body)
    {
        u16(blocks, type);
        u32(blocks, quint32(body.size()));
        blocks.append(body);
        ++count;
    }
    Exchange& group(const QString& title)
    {
        QByteArray body;
        name(body, title);
        block(0xC001, body);
        return *this;
    }
    // Exactly four bytes are read from model, so shorter names need a space at the end, as in "RGB
    // ". The number of values is not checked against the model.
    Exchange& color(const char* model, std::initializer_list<float> values)
    {
        QByteArray body;
        name(body, QStringLiteral("c"));
        body.append(model, 4);
        for (const float value : values) {
            quint32 bits = 0;
            // Copying the bytes gives the bits of the float as an integer without breaking C++
            // aliasing rules. The bits are then written high byte first like any other number.
            std::memcpy(&bits, &value, sizeof bits);
            u32(body, bits);
        }
        u16(body, 2);
        block(0x0001, body);
        return *this;
    }
    Exchange& endGroup()
    {
        block(0xC002, {});
        return *this;
    }
    // The header is twelve bytes: four of signature, two 16-bit numbers and the block count in
    // bytes 8 to 11. A test below changes byte 11, so a change of this layout would make it damage
    // something else.
    QByteArray bytes() const
    {
        QByteArray out("ASEF");
        u16(out, major);
        u16(out, 0);
        u32(out, count);
        return out + blocks;
    }
};

QStringList colorsOf(const QVariantMap& swatch)
{
    QStringList colors;
    for (const QVariant& color : swatch.value(kTXColorSwatchColorStringsKey).toList())
        colors.append(color.toString());
    return colors;
}

// The order of the members matters: the manager is built from the two paths, and members are
// initialised in the order they are declared. The bundled folder comes first, the personal one
// second. No folder is created here.
struct Repositories {
    QString bundled = QDir(root()).filePath(QStringLiteral("Bundled"));
    QString personal = QDir(root()).filePath(QStringLiteral("Personal"));
    TXRepositoryManager manager{bundled, personal};
};

// Counts change notifications from any manager for as long as it lives, also from managers made
// after it. The callback holds the address of this object, so the destructor has to unregister it,
// and an object of this type must not be copied or moved.
struct ChangeCount {
    int count = 0;
    ChangeCount()
    {
        platform::NotificationCenter::defaultCenter().addObserver(this, kTXColorSwatchManagerModified, nullptr,
                                                                  [this](const platform::Notification&) { ++count; });
    }
    ~ChangeCount() { platform::NotificationCenter::defaultCenter().removeObserver(this); }
};

} // namespace

TEST(TXColorSwatchManager, ImportsAdobeSwatchExchangeInRGBAndCMYK)
{
    Repositories repositories;
    TXColorSwatchManager manager(repositories.manager);
    Exchange file;
    // The name of the group becomes the name of the swatch. Parts are scaled to 255, so the RGB
    // entry with 0.2 of green gives 51, which is 33 in hexadecimal, and so #ff3300. Full cyan
    // alone gives #00ffff, full black gives #000000.
    file.group(QStringLiteral("Sunset"))
        .color("RGB ", {1.0f, 0.2f, 0.0f})
        .color("CMYK", {1.0f, 0.0f, 0.0f, 0.0f})
        .color("LAB ", {50.0f, 10.0f, 10.0f})
        .color("Gray", {0.5f})
        .color("CMYK", {0.0f, 0.0f, 0.0f, 1.0f})
        .endGroup();
    ChangeCount changes;
    QString error;
    ASSERT_TRUE(manager.importColorSwatchFromFile(writeFile(QStringLiteral("palette.ase"), file.bytes()), &error))
        << error.toStdString();
    // The whole import counts as one change, however many colours it brings.
    EXPECT_EQ(changes.count, 1);
    const QList<QVariantMap> personal = manager.personalSwatches();
    ASSERT_EQ(personal.size(), 1);
    EXPECT_EQ(personal.first().value(kTXColorSwatchNameKey).toString(), QStringLiteral("Sunset"));
    EXPECT_EQ(colorsOf(personal.first()),
              (QStringList{QStringLiteral("#ff3300"), QStringLiteral("#00ffff"), QStringLiteral("#000000")}))
        << "LAB and grey entries are passed over";
}

TEST(TXColorSwatchManager, ImportsHexadecimalLinesNamedByTheFile)
{
    Repositories repositories;
    TXColorSwatchManager manager(repositories.manager);
    // One text mixes the three kinds of line end, blank lines, spaces around a value, and values
    // with and without "#". Three digits are doubled, so "#0f0" becomes #00ff00, and eight digits
    // are kept as they are. The text holds no name, so the file name without its extension is
    // used.
    const QString path = writeFile(QStringLiteral("Forest Greens.tavloColorSwatch"),
                                   QByteArray("#228B22\r00ff00\r\r  #0f0 \r\n#11223344\n"));
    QString error;
    ASSERT_TRUE(manager.importColorSwatchFromFile(path, &error)) << error.toStdString();
    const QVariantMap swatch = manager.personalSwatches().value(0);
    EXPECT_EQ(swatch.value(kTXColorSwatchNameKey).toString(), QStringLiteral("Forest Greens"));
    EXPECT_EQ(colorsOf(swatch), (QStringList{QStringLiteral("#228b22"), QStringLiteral("#00ff00"),
                                             QStringLiteral("#00ff00"), QStringLiteral("#11223344")}));
}

TEST(TXColorSwatchManager, DamagedSwatchFilesAreRefusedAndChangeNothing)
{
    Repositories repositories;
    TXColorSwatchManager manager(repositories.manager);
    // One stored swatch gives the refused imports something they could spoil. It is saved before
    // the change counter exists, so its own notification is not counted.
    ASSERT_TRUE(manager.saveColorSwatchWithNameColors(QStringLiteral("Kept"), {QColor(Qt::red)}));
    const QList<QVariantMap> before = manager.personalSwatches();

    const QByteArray good = Exchange().color("RGB ", {1, 0, 0}).bytes();
    Exchange newer;
    newer.major = 2;
    newer.color("RGB ", {1, 0, 0});
    Exchange overrun = Exchange().color("RGB ", {1, 0, 0});
    // Bytes 2 to 5 of the block are its length, so byte 5 is the lowest of them. The body has 24
    // bytes and now claims 127, which runs past the end of the file.
    overrun.blocks[5] = char(0x7f);
    QByteArray tooManyBlocks = good;
    // The lowest byte of the block count. The header now promises two blocks, but the file ends
    // after one.
    tooManyBlocks[11] = char(0x02);
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // A file is taken whole or not at all: one bad line such as "purple" refuses the good one
    // before it. A file whose entries are all passed over has no colour left and is refused too.
    // Both files with a wrong extension hold good contents, and ".ASE" shows that upper and lower
    // case count.
    const Case cases[] = {
        {"signature.ase", QByteArray("ASEX") + good.mid(4)},
        {"newer.ase", newer.bytes()},
        {"truncated.ase", good.left(good.size() - 3)},
        {"overrun.ase", overrun.bytes()},
        {"missing block.ase", tooManyBlocks},
        {"not a number.ase", Exchange().color("RGB ", {std::nanf(""), 0, 0}).bytes()},
        {"only lab.ase", Exchange().color("LAB ", {50, 1, 1}).bytes()},
        {"unknown block.ase", [] {
             Exchange file;
             file.block(0x0042, QByteArray(4, 0));
             return file.bytes();
         }()},
        {"empty.ase", QByteArray()},
        {"word.tavloColorSwatch", QByteArray("#ff0000\rpurple\r")},
        {"short.tavloColorSwatch", QByteArray("#ff00\r")},
        {"nothing.tavloColorSwatch", QByteArray("\r\r")},
        {"binary.tavloColorSwatch", QByteArray("\xff\xfe\x00\x01", 4)},
        {"too large.tavloColorSwatch", QByteArray(TXColorSwatchFiles::kMaximumFileSize + 1, 'a')},
        {"wrong extension.ASE", good},
        {"wrong extension.txt", QByteArray("#ff0000")},
    };
    ChangeCount changes;
    for (const Case& c : cases) {
        QString error;
        EXPECT_FALSE(manager.importColorSwatchFromFile(writeFile(QString::fromUtf8(c.name), c.bytes), &error)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
    }
    // The error text is optional, so the call is also made without a place to put it.
    EXPECT_FALSE(manager.importColorSwatchFromFile(QDir(root()).filePath(QStringLiteral("missing.ase"))));
    EXPECT_EQ(changes.count, 0);
    EXPECT_EQ(manager.personalSwatches(), before);
}

// Palette names that no stored text can hold come in as what they can be,
// so that importing the file again replaces its swatch.
TEST(TXColorSwatchManager, APaletteNameComesInAsTextTheStoreKeeps)
{
    // One unit short of the longest name. A pair added to it needs two units but only its first
    // half fits, and cutting it there leaves half a pair.
    const QString longName = QString(TXColorSwatchFiles::kMaximumNameLength - 1, QLatin1Char('a'));
    // Half of a surrogate pair becomes a question mark, a whole pair stays as it is, and a NUL
    // ends the name.
    const struct {
        const char* what;
        QByteArray bytes;
        QString name;
    } cases[] = {
        {"a lone surrogate", tavlo::test::regressionInput("Swatches-lone-surrogate-name.ase"), QStringLiteral("P?")},
        {"a lone surrogate first", Exchange().group(QString(QChar(0xD83D)) + QStringLiteral("b")).color("RGB ", {1, 0, 0}).bytes(),
         QStringLiteral("?b")},
        {"a pair", Exchange().group(QStringLiteral("Smile 😀")).color("RGB ", {1, 0, 0}).bytes(), QStringLiteral("Smile 😀")},
        {"a pair cut by the bound", Exchange().group(longName + QStringLiteral("😀")).color("RGB ", {1, 0, 0}).bytes(),
         longName + QLatin1Char('?')},
        {"a NUL inside", Exchange().group(QStringLiteral("Before") + QChar(0) + QStringLiteral("after")).color("RGB ", {1, 0, 0}).bytes(),
         QStringLiteral("Before")},
    };
    for (const auto& row : cases) {
        QString error;
        // The reader is called directly first, so that a wrong name can be told apart from one
        // changed later by the manager or the store.
        const std::optional<TXColorSwatchFileContents> contents = TXColorSwatchFiles::readAdobeSwatchExchange(row.bytes, &error);
        ASSERT_TRUE(contents) << row.what << ": " << error.toStdString();
        EXPECT_EQ(contents->name, row.name) << row.what;

        Repositories repositories;
        TXColorSwatchManager manager(repositories.manager);
        const QString path = writeFile(QStringLiteral("palette.ase"), row.bytes);
        ASSERT_TRUE(manager.importColorSwatchFromFile(path, &error)) << row.what << ": " << error.toStdString();
        // The second import finds the first swatch by its name. That works only if the name read
        // from the file equals the stored one, otherwise there would be two swatches.
        ASSERT_TRUE(manager.importColorSwatchFromFile(path, &error)) << row.what << ": " << error.toStdString();
        // A new manager has nothing in memory and has to read the stored file, so the name
        // compared is the one that survived saving.
        const QList<QVariantMap> swatches = TXColorSwatchManager(repositories.manager).personalSwatches();
        ASSERT_EQ(swatches.size(), 1) << row.what;
        EXPECT_EQ(swatches.front().value(kTXColorSwatchNameKey).toString(), row.name) << row.what;
        // All rows share the same folders, so the stored file has to go before the next row, which
        // expects to find exactly one swatch.
        QFile::remove(QDir(repositories.personal).filePath(QStringLiteral("Color Swatches.plist")));
    }
}

TEST(TXColorSwatchManager, PersonalSwatchesAreSavedReplacedAndRemoved)
{
    Repositories repositories;
    ChangeCount changes;
    {
        TXColorSwatchManager manager(repositories.manager);
        EXPECT_TRUE(manager.personalSwatches().isEmpty());
        // Spaces around a name are cut off, so this is stored as "Warm" and the third save
        // replaces it. A name of spaces alone becomes "Untitled", and a swatch without colours is
        // refused.
        ASSERT_TRUE(manager.saveColorSwatchWithNameColors(QStringLiteral(" Warm "), {QColor(Qt::red), QColor(Qt::yellow)}));
        ASSERT_TRUE(manager.saveColorSwatchWithNameColors(QStringLiteral("  "), {QColor(Qt::blue)}));
        ASSERT_TRUE(manager.saveColorSwatchWithNameColors(QStringLiteral("Warm"), {QColor(Qt::darkRed)}));
        EXPECT_FALSE(manager.saveColorSwatchWithNameColors(QStringLiteral("None"), {}));
    }
    // Three saves succeeded, and the replacing one counts as well. The refused save announces
    // nothing.
    EXPECT_EQ(changes.count, 3);
    // The first manager is gone by now, so this one can know the swatches only from the file.
    TXColorSwatchManager manager(repositories.manager);
    const QList<QVariantMap> swatches = manager.personalSwatches();
    ASSERT_EQ(swatches.size(), 2);
    // "Untitled" comes first although "Warm" was first saved before it, so the list does not
    // follow the order of first saving.
    EXPECT_EQ(swatches[0].value(kTXColorSwatchNameKey).toString(), QStringLiteral("Untitled"));
    EXPECT_EQ(swatches[1].value(kTXColorSwatchNameKey).toString(), QStringLiteral("Warm"));
    // Qt's darkRed is #800000, so the colours are those of the third save and nothing of the first
    // is left.
    EXPECT_EQ(colorsOf(swatches[1]), QStringList{QStringLiteral("#800000")});
    EXPECT_TRUE(manager.removeColorSwatchWithName(QStringLiteral("Warm")));
    // Removing a name that is no longer there reports false.
    EXPECT_FALSE(manager.removeColorSwatchWithName(QStringLiteral("Warm")));
    EXPECT_EQ(TXColorSwatchManager(repositories.manager).personalSwatches().size(), 1);
}

TEST(TXColorSwatchManager, RepositoriesAreListedInSearchOrderAndOnlyThePersonalFileIsEverMoved)
{
    Repositories repositories;
    const QVariantMap bundledFile{
        {QStringLiteral("Format"), QStringLiteral("com.quenfar.tavlo.color-swatches")},
        {QStringLiteral("Version"), 1},
        {QStringLiteral("Swatches"),
         QVariantList{QVariantMap{{kTXColorSwatchNameKey, QStringLiteral("Built In")},
                                  {kTXColorSwatchColorStringsKey, QVariantList{QStringLiteral("#123456")}}}}}};
    const QString bundledPath = QDir(repositories.bundled).filePath(QStringLiteral("Color Swatches.plist"));
    QDir().mkpath(repositories.bundled);
    // Written before the manager is made, so that the manager finds it on its first read.
    ASSERT_TRUE(platform::writePropertyListFile(bundledPath, bundledFile));
    TXColorSwatchManager manager(repositories.manager);
    ASSERT_TRUE(manager.saveColorSwatchWithNameColors(QStringLiteral("Mine"), {QColor(Qt::green)}));
    const QList<TXRepositoryColorSwatches> listed = manager.colorSwatchesByRepository();
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0].repository, repositories.bundled);
    EXPECT_EQ(listed[0].swatches.first().value(kTXColorSwatchNameKey).toString(), QStringLiteral("Built In"));
    EXPECT_EQ(listed[1].repository, repositories.personal);

    // Damage in a repository that is not the user's stays where it is.
    QFile::remove(bundledPath);
    QFile bundled(bundledPath);
    ASSERT_TRUE(bundled.open(QIODevice::WriteOnly));
    bundled.write("damaged");
    bundled.close();
    const QString personalPath = QDir(repositories.personal).filePath(QStringLiteral("Color Swatches.plist"));
    // The save above has already created the personal folder. QFile makes no folders, so without
    // that save the open below would fail.
    QFile personal(personalPath);
    ASSERT_TRUE(personal.open(QIODevice::WriteOnly | QIODevice::Truncate));
    personal.write("damaged");
    // Closing writes out what is still buffered, so reload sees the damaged text and not an empty
    // file.
    personal.close();
    // Both files were changed behind the manager's back, so it has to be told to read them again.
    manager.reload();
    // Neither file can be read, and the swatches held from before must not be shown in their
    // place.
    EXPECT_TRUE(manager.colorSwatchesByRepository().isEmpty());
    EXPECT_TRUE(QFile::exists(bundledPath));
    EXPECT_FALSE(QFile::exists(personalPath)) << "moved aside";
    EXPECT_EQ(QDir(repositories.personal).entryList({QStringLiteral("Color Swatches.plist.damaged-*")}, QDir::Files).size(), 1);
    // Moving the damaged file aside frees its name, so the user can save again at once, and the
    // old contents stay in the renamed file.
    EXPECT_TRUE(manager.saveColorSwatchWithNameColors(QStringLiteral("Fresh"), {QColor(Qt::green)}));
}
