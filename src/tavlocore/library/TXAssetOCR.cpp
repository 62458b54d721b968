/*
 * Reads the text in an asset's file in the background and stores it as the asset's OCR text. A
 * scan starts on the main thread, where the model is read, passes plain copies to the library's
 * serial queue, and returns to the main thread to store the result. One cancel flag is tested at
 * every stage, and weak pointers let the asset go meanwhile.
 */
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/search/TXTextRecognizer.h"

#include "platform/RunLoop.h"
#include "platform/SerialQueue.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QLocale>
#include <QThread>

#include <mutex>

namespace tavlocore {

namespace {

struct Languages {
    QStringList supported;
    QStringList defaults;
};

// The installed data does not change while the application runs: listed once.
const Languages& recognitionLanguages()
{
    static std::once_flag once;
    static Languages languages;
    std::call_once(once, [] {
        for (const QString& code : TXTextRecognizer::installedLanguageCodes())
            languages.supported << TXTextRecognizer::identifierForLanguageCode(code);
        // The user's own languages that are installed, else English.
        for (const QString& name : QLocale::system().uiLanguages()) {
            // Cut to the bare language: de-AT and de-DE both become de, which the test below adds
            // only once.
            const QString language = QLocale(name).name().section(QLatin1Char('_'), 0, 0);
            if (languages.supported.contains(language) && !languages.defaults.contains(language))
                languages.defaults << language;
        }
        // Defaults stay empty only if no language is installed.
        if (languages.defaults.isEmpty() && !languages.supported.isEmpty())
            languages.defaults << (languages.supported.contains(QStringLiteral("en")) ? QStringLiteral("en")
                                                                                     : languages.supported.first());
    });
    return languages;
}

QStringList preferredLanguageCodes()
{
    QStringList identifiers =
        platform::UserDefaults::standardUserDefaults().stringArrayForKey(kTXAssetOCRRecognitionLanguagesKey);
    // An empty stored list counts as no choice.
    if (identifiers.isEmpty())
        identifiers = recognitionLanguages().defaults;
    QStringList codes;
    for (const QString& identifier : std::as_const(identifiers)) {
        const QString code = TXTextRecognizer::languageCodeForIdentifier(identifier);
        // Identifiers without a code are skipped, so the result can be empty.
        if (!code.isEmpty())
            codes << code;
    }
    return codes;
}

} // namespace

QString TXAsset::ocr() const
{
    return m_record.ocrText;
}

void TXAsset::setOCR(const QString& text)
{
    change(&TXAssetRecord::ocrText, text, &TXAsset::setOCR, kTXAssetPropertyOCR);
}

void TXAsset::scanForExtractedText()
{
    const std::shared_ptr<TXAssetLibrary> library = m_library.lock();
    if (!library || library->textRecognitionCancelFlag()->load())
        return;
    const std::weak_ptr<TXAsset> weak = weak_from_this();
    // Asked on the queue itself: what the scan needs is read on the main
    // thread, which owns the model.
    const QCoreApplication* application = QCoreApplication::instance();
    if (application && QThread::currentThread() != application->thread()) {
        // The whole method runs again over there, so a cancel that comes in between is still
        // noticed.
        platform::RunLoop::main().performOnMainQueue([weak] {
            if (const TXAssetPointer asset = weak.lock())
                asset->scanForExtractedText();
        });
        return;
    }
    if (!canChange() || !hasFile())
        return;
    const QString path = fileURL();
    if (path.isEmpty())
        return;
    TXTextRecognizer::Options options;
    options.languages = preferredLanguageCodes();
    options.cancelled = library->textRecognitionCancelFlag();
    const QString name = fileName();
    // The queue holds neither the asset nor its library: either may go
    // while the page is read.
    library->ocrSerialQueue().async([weak, path, name, options] {
        // Lets scans still waiting in the queue end without opening their file once cancelled.
        if (options.cancelled->load())
            return;
        const std::optional<QString> text = TXTextRecognizer::textOfFileAtPath(path, name, options);
        // No value means no result and keeps the old text; an empty string is a result and
        // replaces it.
        if (!text || options.cancelled->load())
            return;
        platform::RunLoop::main().performOnMainQueue([weak, text = *text, cancelled = options.cancelled] {
            // Cancelling may also come between the worker's last test and this call.
            if (cancelled->load())
                return;
            if (const TXAssetPointer asset = weak.lock())
                asset->setOCR(text);
        });
    });
}

void TXAsset::loadOCRRecognitionLanguagesWithCompletion(
    std::function<void(const QStringList& supported, const QStringList& defaults)> completion)
{
    if (!completion)
        return;
    // The first call builds the lists on the calling thread; the completion gets its own copy, on
    // the main queue.
    const Languages& languages = recognitionLanguages();
    platform::RunLoop::main().performOnMainQueue(
        [completion = std::move(completion), languages] { completion(languages.supported, languages.defaults); });
}

// Created at first use without a lock, which holds as long as calls come from one thread;
// scanForExtractedText moves to the main thread first.
platform::SerialQueue& TXAssetLibrary::ocrSerialQueue()
{
    if (!m_ocrSerialQueue)
        m_ocrSerialQueue = std::make_unique<platform::SerialQueue>(QStringLiteral("Text recognition"));
    return *m_ocrSerialQueue;
}

// Waits for nothing: running scans notice the flag at their next test.
void TXAssetLibrary::cancelTextRecognition()
{
    m_ocrCancelled->store(true);
}

} // namespace tavlocore
