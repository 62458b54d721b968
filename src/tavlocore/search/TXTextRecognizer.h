#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <optional>

namespace tavlocore {

// Text recognition of pictures and PDF pages with Tesseract. Pictures are
// read within the image readers' bounds, PDF pages rendered at kPageDPI, at
// most kMaximumPDFPages of them. Each page has kSecondsPerPage; a raised
// cancel flag ends the page being recognised and every later one. Safe on
// any thread (each call has its own engine); meant for a library's OCR queue.
class TXTextRecognizer {
public:
    static constexpr int kPageDPI = 300;
    static constexpr int kMaximumPDFPages = 50;
    static constexpr int kSecondsPerPage = 60;
    static constexpr qint64 kMaximumFileBytes = 256 * 1024 * 1024;

    using CancelFlag = std::shared_ptr<std::atomic<bool>>;

    struct Options {
        // Tesseract codes ("eng", "deu"); empty: English, else any installed.
        QStringList languages;
        CancelFlag cancelled;
        int secondsPerPage = kSecondsPerPage;
    };

    // The folder of the installed traineddata; empty when there is none.
    static QString dataFolder();
    // Tesseract codes of the installed languages, sorted ("osd" and other
    // non-languages left out).
    static QStringList installedLanguageCodes();
    // "eng" -> "en", "chi_sim" -> "zh-Hans"; empty for codes no locale names.
    static QString identifierForLanguageCode(const QString& code);
    // The installed code for an identifier ("en" -> "eng"); empty when none.
    static QString languageCodeForIdentifier(const QString& identifier);

    // Whether the file is a picture or a PDF that recognition reads.
    static bool canRecognizeFileAtPath(const QString& path, const QString& fileName = {});
    // The text of the picture or of the PDF's pages (empty when none is
    // found); nothing when the file cannot be read, no language is installed
    // or the work was cancelled.
    static std::optional<QString> textOfFileAtPath(const QString& path, const QString& fileName, const Options& options);
    static QString textOfImage(const QImage& image, const Options& options, int dotsPerInch = 0);
};

} // namespace tavlocore
