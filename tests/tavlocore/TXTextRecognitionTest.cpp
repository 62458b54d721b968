// Text recognition of pictures and PDF pages, the recognised text of assets
// (stored, undone, searched) and its queue, which closing the library stops.
#include "LibraryTestSupport.h"

#include "tavlocore/library/TXLibraryCodec.h"
#include "tavlocore/query/TXQueryText.h"
#include "tavlocore/search/TXTextRecognizer.h"

#include "platform/RunLoop.h"
#include "platform/SerialQueue.h"

#include <QFont>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace tavlocore;
using librarytest::Project;

namespace {

// Capitals and single spaces, because recognised text is compared after simplified has collapsed
// its whitespace and raised its case.
const QString kWords = QStringLiteral("HELLO TAVLO");

// Large bold black letters on white, centred, so that recognition has an easy picture and a
// mismatch points at the code rather than at the image.
QImage pictureOfText(const QString& text, const QSize& size = QSize(1400, 300))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(96);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

// The painter is declared after the writer and so is destroyed first, which ends the painting and
// completes the PDF before the function returns. Callers can read the file at once.
void writePDF(const QString& path, const QString& text)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // Set before the painter starts, since the text rectangle below is in dots of this resolution:
    // at 300 to the inch it begins one inch down and is two inches high.
    writer.setResolution(300);
    QPainter painter(&writer);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(40);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 300, painter.device()->width(), 600), Qt::AlignCenter, text);
}

bool hasLanguageData()
{
    return !TXTextRecognizer::installedLanguageCodes().isEmpty();
}

// A macro and not a function because GTEST_SKIP returns from the function it stands in; inside a
// helper it would leave only the helper and the test would run on. The caller's semicolon ends the
// statement.
#define SKIP_WITHOUT_LANGUAGE_DATA()                                                                                   \
    if (!hasLanguageData())                                                                                            \
    GTEST_SKIP() << "no traineddata installed"

// Line breaks and runs of spaces become single spaces and the ends are trimmed, so how the
// recogniser splits its lines does not matter to a comparison.
QString simplified(const QString& text)
{
    return text.simplified().toUpper();
}

} // namespace

// A script suffix carries over into the identifier, as chi_sim gives zh-Hans. An empty identifier
// is the answer for codes that map to no language: osd, a suffix that is not a script as in
// eng_vert, and a code of three parts.
TEST(TXTextRecognizerTest, LanguageCodesBecomeIdentifiersTheLocaleNames)
{
    const struct {
        const char* code;
        const char* identifier;
    } cases[] = {
        {"eng", "en"}, {"deu", "de"}, {"fra", "fr"}, {"chi_sim", "zh-Hans"}, {"chi_tra", "zh-Hant"},
        {"srp_latn", "sr-Latn"}, {"osd", ""}, {"eng_vert", ""}, {"a_b_c", ""},
    };
    for (const auto& item : cases)
        EXPECT_EQ(TXTextRecognizer::identifierForLanguageCode(QString::fromLatin1(item.code)),
                  QString::fromLatin1(item.identifier))
            << item.code;
}

TEST(TXTextRecognizerTest, InstalledLanguagesIncludeEnglish)
{
    SKIP_WITHOUT_LANGUAGE_DATA();
    EXPECT_TRUE(TXTextRecognizer::installedLanguageCodes().contains(QStringLiteral("eng")));
    EXPECT_FALSE(TXTextRecognizer::installedLanguageCodes().contains(QStringLiteral("osd")));
    EXPECT_EQ(TXTextRecognizer::languageCodeForIdentifier(QStringLiteral("en")), QStringLiteral("eng"));

    QStringList supported;
    QStringList defaults;
    int answers = 0;
    // The lambda writes to locals of this test by reference and counts its calls, so that both a
    // missing answer and a repeated one show.
    TXAsset::loadOCRRecognitionLanguagesWithCompletion([&](const QStringList& all, const QStringList& preferred) {
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
        supported = all;
        defaults = preferred;
        ++answers;
    });
    // The answer is due on the main thread, which is still busy with this test, so nothing may
    // have arrived until the run loop turns below.
    EXPECT_EQ(answers, 0) << "answered on a later turn";
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return answers > 0; }, 5));
    // One more pass over pending events gives a second answer the chance to arrive before the
    // count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(supported.contains(QStringLiteral("en")));
    ASSERT_FALSE(defaults.isEmpty());
    // A default that is not among the supported identifiers could not be offered as a choice.
    for (const QString& identifier : std::as_const(defaults))
        EXPECT_TRUE(supported.contains(identifier)) << identifier.toStdString();
}

TEST(TXTextRecognizerTest, RecognisesPicturesAndPDFPages)
{
    SKIP_WITHOUT_LANGUAGE_DATA();
    // The empty second field means no cancel flag, so this work can end only by finishing or by
    // its time limit.
    const TXTextRecognizer::Options options{{QStringLiteral("eng")}, {}, TXTextRecognizer::kSecondsPerPage};
    EXPECT_EQ(simplified(TXTextRecognizer::textOfImage(pictureOfText(kWords), options)), kWords);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("page.pdf"));
    writePDF(pdf, kWords);
    // Returns an optional: a value means the file could be read, even if its text were empty, and
    // no value means there was nothing to read. Hence the separate check before the text is
    // compared.
    const std::optional<QString> pdfText = TXTextRecognizer::textOfFileAtPath(pdf, QStringLiteral("page.pdf"), options);
    ASSERT_TRUE(pdfText);
    EXPECT_EQ(simplified(*pdfText), kWords);

    const QString png = folder.filePath(QStringLiteral("words.png"));
    ASSERT_TRUE(pictureOfText(kWords).save(png));
    const std::optional<QString> pngText = TXTextRecognizer::textOfFileAtPath(png, {}, options);
    ASSERT_TRUE(pngText);
    EXPECT_EQ(simplified(*pngText), kWords);

    // What is no picture, or not there, gives nothing rather than an empty text.
    const QString notes = folder.filePath(QStringLiteral("notes.txt"));
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("HELLO");
    file.close();
    EXPECT_FALSE(TXTextRecognizer::textOfFileAtPath(notes, {}, options));
    EXPECT_FALSE(TXTextRecognizer::textOfFileAtPath(folder.filePath(QStringLiteral("gone.png")), {}, options));
}

TEST(TXTextRecognizerTest, ARaisedCancelFlagEndsTheWork)
{
    SKIP_WITHOUT_LANGUAGE_DATA();
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("words.png"));
    ASSERT_TRUE(pictureOfText(kWords).save(png));
    // The flag is raised before any work begins. The file call then answers with no value, while
    // the image call, which returns a plain string, answers with an empty one.
    TXTextRecognizer::Options options{{QStringLiteral("eng")}, std::make_shared<std::atomic<bool>>(true), 60};
    EXPECT_FALSE(TXTextRecognizer::textOfFileAtPath(png, {}, options));
    EXPECT_TRUE(TXTextRecognizer::textOfImage(pictureOfText(kWords), options).isEmpty());

    // Raised while a large page is being read: the page ends early.
    options.cancelled->store(false);
    // Large enough to keep the recogniser busy when the flag goes up. The last of the 120 lines
    // has its baseline at 60 + 119 * 48 = 5772, still inside the height of 6000.
    QImage page(4000, 6000, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The inner block ends the painter before the page is handed to the recogniser.
        QPainter painter(&page);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(40);
        painter.setFont(font);
        for (int line = 0; line < 120; ++line)
            painter.drawText(40, 60 + line * 48, QStringLiteral("line %1 of words to read, more words, many more").arg(line));
    }
    const auto started = std::chrono::steady_clock::now();
    // The thread captures its own shared pointer to the flag, the same flag the options carry, so
    // its store is seen by the work on this thread.
    std::thread canceller([flag = options.cancelled] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        flag->store(true);
    });
    const QString text = TXTextRecognizer::textOfImage(page, options);
    // Joined before the checks, because destroying a std::thread that is still joinable terminates
    // the program.
    canceller.join();
    // Text read before the flag went up is dropped, not returned as a partial result.
    EXPECT_TRUE(text.isEmpty());
    // Well below the 60 set in the options, so a page that ran on to its time limit would not
    // pass.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

TEST(TXAssetOCRTest, TheTextIsStoredUndoneKeptByTheCodecAndSearched)
{
    Project project;
    const TXAssetPointer asset = project.library->addAssetOfTypeWithTitle(kTXAssetTypeFigureImage, QStringLiteral("Scan"));
    ASSERT_TRUE(asset);
    // Drops what adding the asset registered, so the stack holds just the setOCR step that the
    // undo and redo below walk over.
    project.context->undo.removeAllActions();

    project.step([&] { asset->setOCR(kWords); });
    EXPECT_EQ(asset->ocr(), kWords);
    // The searchable text is folded, so the query has to go through the same fold; lower-case
    // "tavlo" then finds "HELLO TAVLO".
    EXPECT_TRUE(TXQueryText::searchableText(*asset).contains(TXQueryText::fold(QStringLiteral("tavlo"))));
    project.context->undo.undo();
    EXPECT_TRUE(asset->ocr().isEmpty());
    project.context->undo.redo();
    EXPECT_EQ(asset->ocr(), kWords);

    const QByteArray encoded = TXLibraryCodec::encodeAsset(asset->record());
    const std::optional<TXAssetRecord> decoded = TXLibraryCodec::decodeAsset(encoded);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->ocrText, kWords);
    // The text has to come back in ocrText with nothing left over in codecExtras.
    EXPECT_TRUE(decoded->codecExtras.isEmpty());

    // A record written before assets kept recognised text reads as none.
    TXAssetRecord older = asset->record();
    older.ocrText.clear();
    const std::optional<TXAssetRecord> olderDecoded = TXLibraryCodec::decodeAsset(TXLibraryCodec::encodeAsset(older));
    ASSERT_TRUE(olderDecoded);
    EXPECT_TRUE(olderDecoded->ocrText.isEmpty());
}

TEST(TXAssetOCRTest, ScanningStoresTheTextOnTheMainThread)
{
    SKIP_WITHOUT_LANGUAGE_DATA();
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("words.png"));
    ASSERT_TRUE(pictureOfText(kWords).save(png));
    Project project;
    const TXAssetPointer asset =
        project.library->addAssetFromPathFileTransferOperation(png, kTXFileTransferOperationAlias);
    ASSERT_TRUE(asset);
    // As the info popover asks it: from the library's queue.
    project.library->ocrSerialQueue().async([asset] { asset->scanForExtractedText(); });
    // Waiting has to turn the main run loop, since the text is stored there. Blocking this thread
    // instead would keep the result from ever arriving.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return !asset->ocr().isEmpty(); }, 60));
    EXPECT_EQ(simplified(asset->ocr()), kWords);
}

TEST(TXAssetOCRTest, ClosingTheLibraryCancelsQueuedScansWithoutWaiting)
{
    SKIP_WITHOUT_LANGUAGE_DATA();
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("words.png"));
    ASSERT_TRUE(pictureOfText(kWords).save(png));
    // Held by pointer so that the test can destroy the project, and the library with it, at a
    // chosen moment.
    auto project = std::make_unique<Project>();
    TXAssetList assets;
    for (int index = 0; index < 20; ++index)
        assets << project->library->addAssetFromPathFileTransferOperation(png, kTXFileTransferOperationAlias);
    // Fetched while the library still exists, and held weakly so that the test does not itself
    // keep the flag alive.
    std::weak_ptr<std::atomic<bool>> flag = project->library->textRecognitionCancelFlag();
    for (const TXAssetPointer& asset : std::as_const(assets))
        asset->scanForExtractedText();
    const auto started = std::chrono::steady_clock::now();
    // The list lets go of its assets first, so that the test holds none of them while the project
    // is torn down.
    assets.clear();
    project.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10))
        << "twenty scans were not run to the end";
    // What was on its way to the main thread stores nothing.
    QCoreApplication::processEvents();
    EXPECT_TRUE(flag.expired() || flag.lock()->load());
}
