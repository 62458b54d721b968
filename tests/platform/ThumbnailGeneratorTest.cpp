/*
 * Checks where ThumbnailGenerator finds a picture for a package: first QuickLook/Thumbnail.png
 * inside it, then the desktop's thumbnail cache, which it reads without writing. The fixture gives
 * the generator a cache folder of its own and a reader that records its calls, so a test can tell
 * a picture refused before decoding from one that failed to decode. Desktop thumbnails are forged
 * with the URI and modification time the generator compares with the package. The last tests cover
 * the cache's default location, generating on another thread and swapping the shared generator.
 */
#include "platform/ThumbnailGenerator.h"

#include "support/FolderFixture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QImage>
#include <QSemaphore>
#include <QThread>

#include <atomic>

#include <sys/stat.h>
#include <unistd.h>

using platform::ThumbnailGenerator;
using platform::ThumbnailRepresentation;
using platform::ThumbnailRequest;

namespace {

// What the generator asked of the reader. An empty list of these proves that no picture data got
// as far as decoding.
struct ReaderCall {
    QSize fitting;
    qint64 maximumPixels = 0;
};

// The package is a folder, so its modification time moves when an entry directly inside it is made
// or removed. Tests that forge a desktop thumbnail have to read the time after such changes.
class ThumbnailGeneratorTest : public tavlo::test::FolderFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_cache = path(QStringLiteral("cache/thumbnails"));
        // The reader notes the limits but returns the picture at full size, so a smaller result
        // was scaled by the generator. It uses the fixture through this and appends without a
        // lock; the test that generates on another thread therefore brings its own reader.
        m_generator = std::make_shared<ThumbnailGenerator>(
            [this](const QByteArray& data, const QSize& fitting, qint64 maximumPixels) {
                m_calls.push_back({fitting, maximumPixels});
                return QImage::fromData(data);
            },
            m_cache);
        m_package = path(QStringLiteral("Project.tavlo"));
        ASSERT_TRUE(QDir().mkpath(m_package));
    }

    static QByteArray png(const QSize& size, const QColor& color, const QMap<QString, QString>& texts = {})
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(color);
        // Qt stores these as PNG text entries and gives them back by key, which is how the URI and
        // time get into a forged thumbnail.
        for (auto it = texts.begin(); it != texts.end(); ++it)
            image.setText(it.key(), it.value());
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    // Whole seconds, the form writeDesktopThumbnail() puts into Thumb::MTime. A failed stat gives
    // -1, which no real case should see, so the caller checks for a positive value first.
    static qint64 mtimeOf(const QString& file)
    {
        struct stat info {};
        return ::stat(QFile::encodeName(file).constData(), &info) == 0 ? qint64(info.st_mtime) : -1;
    }

    // The size is in points and the scale turns it into pixels: 256 at scale 2.0 asks for 512.
    ThumbnailRequest request(qreal scale = 1.0) const { return {m_package, QSize(256, 256), scale}; }

    void writeDesktopThumbnail(const QString& sizeFolder, const QString& uri, qint64 mtime, const QColor& color)
    {
        // The file name is hashed from the package's real URI whatever uri is passed. A wrong uri
        // thus lands in the file the generator will open, and the text inside is what has to give
        // it away.
        const QString name =
            QString::fromLatin1(QCryptographicHash::hash(ThumbnailGenerator::fileURI(m_package).toUtf8(),
                                                         QCryptographicHash::Md5).toHex());
        write(m_cache + QLatin1Char('/') + sizeFolder + QLatin1Char('/') + name + QStringLiteral(".png"),
              png(QSize(64, 64), color,
                  {{QStringLiteral("Thumb::URI"), uri}, {QStringLiteral("Thumb::MTime"), QString::number(mtime)}}));
    }

    QString m_cache;
    QString m_package;
    std::vector<ReaderCall> m_calls;
    std::shared_ptr<ThumbnailGenerator> m_generator;
};

TEST_F(ThumbnailGeneratorTest, readsThePackagesOwnPictureFittedToTheRequest)
{
    write(m_package + QStringLiteral("/QuickLook/Thumbnail.png"), png(QSize(1024, 512), Qt::red));

    const ThumbnailRepresentation representation = m_generator->bestRepresentation(request(2.0));

    ASSERT_FALSE(representation.image.isNull());
    // 1024x512 has to fit into 512x512, so both sides are halved to 512x256. With a pixel ratio of
    // 2.0 that shows as 256x128 points.
    EXPECT_EQ(representation.image.size(), QSize(512, 256));
    EXPECT_DOUBLE_EQ(representation.image.devicePixelRatio(), 2.0);
    EXPECT_EQ(QColor(representation.image.pixel(10, 10)), QColor(Qt::red));
    ASSERT_EQ(m_calls.size(), 1u);
    // The reader is given the bounds in pixels, not the 256x256 points of the request.
    EXPECT_EQ(m_calls[0].fitting, QSize(512, 512));
    EXPECT_EQ(m_calls[0].maximumPixels, platform::kThumbnailMaximumPixels);
}

TEST_F(ThumbnailGeneratorTest, refusesPackagePicturesThatAreNotSmallRegularFiles)
{
    const QString other = path(QStringLiteral("elsewhere.png"));
    write(other, png(QSize(8, 8), Qt::blue));
    const QString quickLook = m_package + QStringLiteral("/QuickLook");

    struct Case {
        const char* name;
        std::function<void()> make;
    };
    // Each entry builds one kind of bad picture in an empty package. The assertions in a lambda
    // leave just that lambda when they fail, and the loop goes on to its own checks.
    const std::vector<Case> cases{
        {"a link to a picture", [&] { ASSERT_TRUE(QDir().mkpath(quickLook));
             ASSERT_EQ(::symlink(QFile::encodeName(other).constData(),
                                 QFile::encodeName(quickLook + "/Thumbnail.png").constData()), 0); }},
        {"a linked folder", [&] { write(path("real/Thumbnail.png"), png(QSize(8, 8), Qt::blue));
             ASSERT_EQ(::symlink(QFile::encodeName(path("real")).constData(),
                                 QFile::encodeName(quickLook).constData()), 0); }},
        {"a pipe", [&] { ASSERT_TRUE(QDir().mkpath(quickLook));
             // Opening a pipe for reading waits for a writer. Code that opened it before looking
             // at its type would hang here rather than fail.
             ASSERT_EQ(::mkfifo(QFile::encodeName(quickLook + "/Thumbnail.png").constData(), 0600), 0); }},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkpath(quickLook + "/Thumbnail.png")); }},
        {"a file over 8 MiB", [&] { QByteArray big = png(QSize(8, 8), Qt::blue);
             // One byte over the limit. The valid PNG is still at the front and the padding
             // follows its end, so the size is what must rule it out, not the content.
             big.resize(platform::kThumbnailMaximumFileBytes + 1, '\0');
             write(quickLook + "/Thumbnail.png", big); }},
        {"an empty file", [&] { write(quickLook + "/Thumbnail.png", QByteArray()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilt for each case, since symlink and mkfifo fail on a name that is taken. Removing
        // the package takes a linked folder's link but not its target, so "real" is cleared by
        // itself.
        QDir(m_package).removeRecursively();
        QDir(path("real")).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(m_package));
        c.make();
        m_calls.clear();
        EXPECT_TRUE(m_generator->bestRepresentation(request()).image.isNull());
        // The picture must be turned down before its data is handed over, so an empty image alone
        // is not enough.
        EXPECT_TRUE(m_calls.empty());
    }
}

TEST_F(ThumbnailGeneratorTest, aDamagedPackagePictureIsAnErrorWithoutAnImage)
{
    // A small regular file passes the checks made before decoding, so here the reader is what
    // fails. Unlike a thumbnail that is not found, this leaves an error text.
    write(m_package + QStringLiteral("/QuickLook/Thumbnail.png"), QByteArrayLiteral("not a picture"));

    const ThumbnailRepresentation representation = m_generator->bestRepresentation(request());

    EXPECT_TRUE(representation.image.isNull());
    EXPECT_FALSE(representation.error.isEmpty());
}

TEST_F(ThumbnailGeneratorTest, takesTheDesktopsThumbnailOnlyWhenItNamesThisFileAsItIsNow)
{
    const QString uri = ThumbnailGenerator::fileURI(m_package);
    const qint64 mtime = mtimeOf(m_package);
    // A time of -1 or 0 would make the cases below compare nonsense.
    ASSERT_GT(mtime, 0);
    struct Case {
        const char* name;
        QString folder;
        QString uri;
        qint64 mtime;
        qreal scale;
        bool found;
    };
    // At scale 1 the "large" folder is read; at scale 2 "x-large" comes first and "large" stands
    // in for it. The last two cases have the right file name but a wrong time or URI inside: a
    // thumbnail made 5 seconds before the last change is already stale.
    const std::vector<Case> cases{
        {"large at scale 1", "large", uri, mtime, 1.0, true},
        {"x-large at scale 2", "x-large", uri, mtime, 2.0, true},
        {"large when scale 2 has no x-large", "large", uri, mtime, 2.0, true},
        {"x-large is not read at scale 1", "x-large", uri, mtime, 1.0, false},
        {"normal is not read", "normal", uri, mtime, 1.0, false},
        {"an older version of the file", "large", uri, mtime - 5, 1.0, false},
        {"another file's", "large", uri + QStringLiteral("x"), mtime, 1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, or a good thumbnail from an earlier one would answer for the
        // next.
        QDir(m_cache).removeRecursively();
        writeDesktopThumbnail(c.folder, c.uri, c.mtime, Qt::green);
        const ThumbnailRepresentation representation = m_generator->bestRepresentation(request(c.scale));
        EXPECT_EQ(!representation.image.isNull(), c.found);
        // Finding no usable thumbnail is an ordinary outcome, not an error.
        EXPECT_TRUE(representation.error.isEmpty());
    }
}

TEST_F(ThumbnailGeneratorTest, prefersThePackagesPictureAndNeverWritesTheDesktopsCache)
{
    write(m_package + QStringLiteral("/QuickLook/Thumbnail.png"), png(QSize(32, 32), Qt::red));
    // Comes after the package's picture is written, because making the QuickLook folder changes
    // the package's modification time. With the older time the green thumbnail would be stale, and
    // red would win without any preference being shown.
    writeDesktopThumbnail(QStringLiteral("large"), ThumbnailGenerator::fileURI(m_package), mtimeOf(m_package),
                          Qt::green);
    QStringList before;
    for (QDirIterator it(m_cache, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         it.hasNext();)
        before << it.next();

    const ThumbnailRepresentation representation = m_generator->bestRepresentation(request());

    ASSERT_FALSE(representation.image.isNull());
    EXPECT_EQ(QColor(representation.image.pixel(1, 1)), QColor(Qt::red));
    QStringList after;
    for (QDirIterator it(m_cache, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         it.hasNext();)
        after << it.next();
    // Paths are compared, not contents: no entry was added, removed or renamed.
    EXPECT_EQ(after, before);

    // A file the desktop never made a thumbnail of: none, and no folder made.
    QDir(m_cache).removeRecursively();
    QDir(m_package).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(m_package));
    EXPECT_TRUE(m_generator->bestRepresentation(request()).image.isNull());
    EXPECT_FALSE(QFileInfo::exists(m_cache));
}

TEST_F(ThumbnailGeneratorTest, namesTheDesktopsFileByTheEscapedURIsMD5)
{
    const QString spaced = path(QStringLiteral("My Project.tavlo"));
    const QString uri = ThumbnailGenerator::fileURI(spaced);
    EXPECT_TRUE(uri.startsWith(QStringLiteral("file:///")));
    // The space is escaped before hashing. Hashing the plain path would give another name, and the
    // desktop's file would not be found.
    EXPECT_TRUE(uri.endsWith(QStringLiteral("/My%20Project.tavlo")));
    const QString md5 = QString::fromLatin1(QCryptographicHash::hash(uri.toUtf8(), QCryptographicHash::Md5).toHex());
    // Neither the package nor a thumbnail is made here, as the path follows from the name and the
    // scale alone.
    EXPECT_EQ(m_generator->desktopThumbnailPath(spaced, 1.0), m_cache + QStringLiteral("/large/") + md5 + ".png");
    EXPECT_EQ(m_generator->desktopThumbnailPath(spaced, 2.0), m_cache + QStringLiteral("/x-large/") + md5 + ".png");
}

TEST_F(ThumbnailGeneratorTest, theDesktopCacheDefaultsToXDGCacheHome)
{
    // qgetenv gives an empty value both for an unset variable and for one set to nothing, so
    // whether it was set is kept apart for the restore below.
    const QByteArray saved = qgetenv("XDG_CACHE_HOME");
    const bool wasSet = qEnvironmentVariableIsSet("XDG_CACHE_HOME");
    // Made before the variable is changed, so the checks hold only if the location is looked up at
    // each call. An empty reader will do, as no picture is read.
    const ThumbnailGenerator desktop(ThumbnailGenerator::ImageDataReader{});

    qputenv("XDG_CACHE_HOME", QFile::encodeName(path(QStringLiteral("xdg"))));
    EXPECT_TRUE(desktop.desktopThumbnailPath(m_package, 1.0).startsWith(path(QStringLiteral("xdg/thumbnails/large/"))));
    // A relative value is ignored, as the base directory specification says.
    qputenv("XDG_CACHE_HOME", "relative/cache");
    EXPECT_TRUE(desktop.desktopThumbnailPath(m_package, 1.0)
                    .startsWith(QDir::homePath() + QStringLiteral("/.cache/thumbnails/large/")));

    // The environment belongs to the whole process and has to be put back for later tests. The
    // checks above are EXPECTs, which do not return early, so this is reached when they fail.
    if (wasSet)
        qputenv("XDG_CACHE_HOME", saved);
    else
        qunsetenv("XDG_CACHE_HOME");
}

TEST_F(ThumbnailGeneratorTest, generatesOffTheCallersThreadAndOutlivesTheCallersReference)
{
    write(m_package + QStringLiteral("/QuickLook/Thumbnail.png"), png(QSize(16, 16), Qt::red));
    QSemaphore done;
    std::atomic<bool> offThread{false};
    QImage result;
    const QThread* caller = QThread::currentThread();
    std::shared_ptr<ThumbnailGenerator> generator = std::make_shared<ThumbnailGenerator>(
        [](const QByteArray& data, const QSize&, qint64) { return QImage::fromData(data); }, m_cache);
    // The callback writes to locals of this test. Releasing the semaphore last makes both results
    // complete before the waiting thread reads them.
    generator->generateBestRepresentation(request(), [&](ThumbnailRepresentation representation) {
        offThread = QThread::currentThread() != caller;
        result = representation.image;
        done.release();
    });
    // Drops the caller's one reference, perhaps while the work is still waiting to run. The
    // generator has to stay alive by itself until the callback has been called.
    generator.reset();

    ASSERT_TRUE(done.tryAcquire(1, 10000));
    EXPECT_TRUE(offThread);
    EXPECT_FALSE(result.isNull());
}

TEST_F(ThumbnailGeneratorTest, theSharedGeneratorIsReplaceable)
{
    const std::shared_ptr<ThumbnailGenerator> before = ThumbnailGenerator::shared();
    ThumbnailGenerator::setShared(m_generator);
    EXPECT_EQ(ThumbnailGenerator::shared(), m_generator);
    // The shared generator outlasts this test, while the reader in m_generator points to the
    // fixture, so the earlier one must go back before the fixture is destroyed.
    ThumbnailGenerator::setShared(before);
    EXPECT_EQ(ThumbnailGenerator::shared(), before);
}

} // namespace
