/*
 * Reads the text in images and PDF pages with Tesseract. A file is first checked for size and
 * type, then an engine is started with those requested languages that are installed. PDF pages are
 * rendered by Poppler and recognized one by one with the same engine, while an image is recognized
 * in one go. A shared flag can cancel the work between pages and within a page. For files, no
 * value means failure or cancellation, and an empty string means that no text was found.
 */
#include "tavlocore/search/TXTextRecognizer.h"

#include "tavlocore/render/TXImageFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <poppler-qt6.h>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace tavlocore {

namespace {

bool isCancelled(const TXTextRecognizer::CancelFlag& flag)
{
    // Without a flag the work cannot be cancelled.
    return flag && flag->load();
}

// Tesseract asks between words; a raised flag ends the page.
bool cancelRequested(void* flag, int /*words*/)
{
    return static_cast<std::atomic<bool>*>(flag)->load();
}

// Scripts named by the codes' suffixes.
QString scriptOfSuffix(const QString& suffix)
{
    if (suffix == QLatin1String("sim"))
        return QStringLiteral("Hans");
    if (suffix == QLatin1String("tra"))
        return QStringLiteral("Hant");
    if (suffix == QLatin1String("latn"))
        return QStringLiteral("Latn");
    if (suffix == QLatin1String("cyrl"))
        return QStringLiteral("Cyrl");
    return {};
}

bool isPDFAt(const QString& path, const QString& fileName)
{
    // The given name goes first, as the path itself may lack a telling extension. Failing that,
    // the first five bytes decide.
    const QString name = fileName.isEmpty() ? path : fileName;
    if (QFileInfo(name).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
        return true;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(5) == QByteArrayLiteral("%PDF-");
}

class Engine {
public:
    bool start(const TXTextRecognizer::Options& options)
    {
        const QString folder = TXTextRecognizer::dataFolder();
        if (folder.isEmpty())
            return false;
        const QStringList installed = TXTextRecognizer::installedLanguageCodes();
        QStringList languages;
        for (const QString& code : options.languages) {
            if (installed.contains(code) && !languages.contains(code))
                languages << code;
        }
        // If none of the wanted languages is installed, English is used, or else the first
        // installed one. With nothing installed, value(0) gives an empty string and the start
        // fails.
        if (languages.isEmpty())
            languages << (installed.contains(QStringLiteral("eng")) ? QStringLiteral("eng") : installed.value(0));
        if (languages.first().isEmpty())
            return false;
        return m_api.Init(QFile::encodeName(folder).constData(), languages.join(QLatin1Char('+')).toUtf8().constData(),
                          tesseract::OEM_DEFAULT)
            == 0;
    }

    QString recognize(const QImage& source, int dotsPerInch, const TXTextRecognizer::Options& options)
    {
        if (source.isNull() || isCancelled(options.cancelled))
            return {};
        const QImage image = source.convertToFormat(QImage::Format_Grayscale8);
        // One byte per pixel. The row length is passed separately because QImage pads rows to four
        // bytes: a width of 101 takes 104.
        m_api.SetImage(image.constBits(), image.width(), image.height(), 1, int(image.bytesPerLine()));
        m_api.SetSourceResolution(dotsPerInch > 0 ? dotsPerInch : 300);
        tesseract::ETEXT_DESC monitor;
        // cancelRequested dereferences its pointer unchecked, so without a flag it gets this one,
        // which stays false. It must live until Recognize returns.
        std::atomic<bool> never{false};
        monitor.cancel = &cancelRequested;
        monitor.cancel_this = options.cancelled ? static_cast<void*>(options.cancelled.get()) : &never;
        monitor.set_deadline_msecs(std::max(1, options.secondsPerPage) * 1000);
        QString text;
        if (m_api.Recognize(&monitor) == 0 && !isCancelled(options.cancelled)) {
            // Tesseract allocates the text with new[] and leaves it to the caller to free.
            const std::unique_ptr<char[]> utf8(m_api.GetUTF8Text());
            if (utf8)
                text = QString::fromUtf8(utf8.get()).trimmed();
        }
        // Drops the page's image and results but keeps the languages loaded, so the next page can
        // use the same engine.
        m_api.Clear();
        return text;
    }

    ~Engine() { m_api.End(); }

private:
    tesseract::TessBaseAPI m_api;
};

std::optional<QString> textOfPDF(const QString& path, Engine& engine, const TXTextRecognizer::Options& options)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > TXTextRecognizer::kMaximumFileBytes)
        return std::nullopt;
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(file.readAll());
    if (!document || document->isLocked())
        return std::nullopt;
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    QStringList pages;
    const int count = std::min(document->numPages(), TXTextRecognizer::kMaximumPDFPages);
    for (int index = 0; index < count && !isCancelled(options.cancelled); ++index) {
        const std::unique_ptr<Poppler::Page> page = document->page(index);
        if (!page)
            continue;
        // A page too large for the picture bounds is rendered coarser.
        const QSizeF points = page->pageSizeF();
        double dpi = TXTextRecognizer::kPageDPI;
        // Page sizes are in points, 72 to the inch. The pixel count grows with the square of the
        // resolution, hence the root: a page with four times the allowed pixels is rendered at
        // half the dpi.
        const double pixels = points.width() * points.height() * (dpi / 72.0) * (dpi / 72.0);
        if (pixels > double(kTXMaximumImagePixels / 4))
            dpi *= std::sqrt(double(kTXMaximumImagePixels / 4) / pixels);
        const QString text = engine.recognize(page->renderToImage(dpi, dpi), int(dpi), options);
        if (!text.isEmpty())
            pages << text;
    }
    // Pages read before a cancellation are discarded, so that part of a document is not taken for
    // its whole text.
    if (isCancelled(options.cancelled))
        return std::nullopt;
    return pages.join(QStringLiteral("\n\n"));
}

} // namespace

QString TXTextRecognizer::dataFolder()
{
    QStringList candidates;
    const QString environment = qEnvironmentVariable("TESSDATA_PREFIX");
    // The variable may name the data folder itself or its parent, so both are tried, ahead of the
    // installed folders.
    if (!environment.isEmpty())
        candidates << environment << environment + QStringLiteral("/tessdata");
    const QString prefix = QStringLiteral(TAVLO_TESSERACT_PREFIX);
    const QDir versions(prefix + QStringLiteral("/share/tesseract-ocr"));
    // The newest engine's folder first.
    QStringList numbered = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed);
    for (const QString& version : std::as_const(numbered))
        candidates << versions.filePath(version + QStringLiteral("/tessdata"));
    candidates << prefix + QStringLiteral("/share/tessdata");
    for (const QString& candidate : std::as_const(candidates)) {
        // A folder counts only if it holds language data, so an empty one does not hide a later
        // candidate.
        if (!QDir(candidate).entryList({QStringLiteral("*.traineddata")}, QDir::Files).isEmpty())
            return QDir(candidate).absolutePath();
    }
    return {};
}

QStringList TXTextRecognizer::installedLanguageCodes()
{
    const QString folder = dataFolder();
    if (folder.isEmpty())
        return {};
    QStringList codes;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.traineddata")}, QDir::Files, QDir::Name)) {
        const QString code = name.chopped(int(qstrlen(".traineddata")));
        // Leaves out data that is not for a language, such as "osd", and codes that have no
        // identifier here.
        if (!identifierForLanguageCode(code).isEmpty())
            codes << code;
    }
    return codes;
}

// Turns "eng" into "en" and "chi_sim" into "zh-Hans". A language without a two-letter code keeps
// its three letters, as "fil" does. Codes with more than two parts or an unknown suffix give an
// empty string.
QString TXTextRecognizer::identifierForLanguageCode(const QString& code)
{
    const QStringList parts = code.split(QLatin1Char('_'));
    if (parts.size() > 2)
        return {};
    const QLocale::Language language = QLocale::codeToLanguage(parts.first(), QLocale::ISO639Part2);
    if (language == QLocale::AnyLanguage || language == QLocale::C)
        return {};
    QString identifier = QLocale::languageToCode(language, QLocale::ISO639Part1);
    if (identifier.isEmpty())
        identifier = QLocale::languageToCode(language, QLocale::ISO639Part2);
    if (parts.size() == 2) {
        const QString script = scriptOfSuffix(parts.at(1));
        if (script.isEmpty())
            return {};
        identifier += QLatin1Char('-') + script;
    }
    return identifier;
}

QString TXTextRecognizer::languageCodeForIdentifier(const QString& identifier)
{
    // "zh_hans" finds "chi_sim" if that is installed. The whole identifier must match, so "en-US"
    // does not find "eng".
    const QString wanted = QString(identifier).replace(QLatin1Char('_'), QLatin1Char('-'));
    for (const QString& code : installedLanguageCodes()) {
        if (identifierForLanguageCode(code).compare(wanted, Qt::CaseInsensitive) == 0)
            return code;
    }
    return {};
}

bool TXTextRecognizer::canRecognizeFileAtPath(const QString& path, const QString& fileName)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kMaximumFileBytes)
        return false;
    return isPDFAt(path, fileName) || canReadImageFile(path);
}

std::optional<QString> TXTextRecognizer::textOfFileAtPath(const QString& path, const QString& fileName,
                                                          const Options& options)
{
    // Checked before the engine starts, as loading language data is costly.
    if (isCancelled(options.cancelled) || !canRecognizeFileAtPath(path, fileName))
        return std::nullopt;
    Engine engine;
    if (!engine.start(options))
        return std::nullopt;
    if (isPDFAt(path, fileName))
        return textOfPDF(path, engine, options);
    const QImage image = readImageFile(path, TXImageReadOptions{true, kTXMaximumImagePixels / 4, {}});
    if (image.isNull())
        return std::nullopt;
    // 72 is what files that state nothing read as.
    const double dpi = imageFileDPI(path);
    // A resolution of 72 or less is passed as 0, which recognize replaces with 300.
    QString text = engine.recognize(image, dpi > 72 ? int(dpi) : 0, options);
    // A cancelled run also gives an empty string, which would otherwise pass for an image without
    // text.
    if (isCancelled(options.cancelled))
        return std::nullopt;
    return text;
}

QString TXTextRecognizer::textOfImage(const QImage& image, const Options& options, int dotsPerInch)
{
    // Failure, cancellation and an image without text all give an empty string here.
    if (image.isNull() || isCancelled(options.cancelled))
        return {};
    Engine engine;
    if (!engine.start(options))
        return {};
    return engine.recognize(image, dotsPerInch, options);
}

} // namespace tavlocore
