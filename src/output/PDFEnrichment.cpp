/*
 * Adds links, an outline and document information to a finished PDF. Both constructors load the
 * bytes and readPages finds the page boxes; each Page then gathers links in the shared additions,
 * and enrichedData combines them with the loaded bytes in one pass. The file is untouched until
 * write. documentInformationForJob stands apart and turns user defaults into title, author,
 * subject and keywords.
 */
#include "output/PDFEnrichment.h"

#include "hvcore/PathHelpers.h"

#include "platform/Log.h"
#include "platform/UserDefaults.h"

#include <QFile>
#include <QSaveFile>

namespace output {

namespace {

const QString kLogTag = QStringLiteral("PDF");

// A PDF larger than this is not read back.
constexpr qint64 kMaximumPDFBytes = qint64(1024) * 1024 * 1024;

// Keeps an unset key (nullopt) apart from a stored empty text, which comes back as an empty
// string.
std::optional<QString> setting(const QString& key)
{
    const QVariant value = platform::UserDefaults::standardUserDefaults().objectForKey(key);
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

} // namespace

PDFEnrichment::PDFEnrichment(const QString& path)
    : m_path(path)
{
    QFile file(path);
    // On either failure m_open stays false and the page list empty, so pageCount() is 0.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaximumPDFBytes) {
        platform::logLine(kLogTag, QStringLiteral("Cannot read %1").arg(path));
        return;
    }
    m_data = file.readAll();
    readPages();
}

PDFEnrichment::PDFEnrichment(const QByteArray& data, const QString& path)
    : m_path(path)
    , m_data(data)
{
    readPages();
}

void PDFEnrichment::readPages()
{
    QString error;
    m_mediaBoxes = hvcore::mediaBoxesOfPDFData(m_data, &error);
    // At least one media box is what counts as open.
    m_open = !m_mediaBoxes.isEmpty();
    if (!m_open)
        platform::logLine(kLogTag, QStringLiteral("Cannot open %1: %2").arg(m_path, error));
}

void PDFEnrichment::Page::addLink(const tavlocore::TXPDFLink& link)
{
    // The index tells the later write which page gets the link. Page holds a reference, so its
    // owner must outlive it.
    m_owner.m_additions.links.append({m_index, hvcore::PDFLinkAnnotation{link.rect, link.url.toString(QUrl::FullyEncoded),
                                                                         link.pageIndex}});
}

QByteArray PDFEnrichment::enrichedData() const
{
    if (!m_open)
        return {};
    QString error;
    // m_data stays as loaded, so a repeated call does not add the links twice.
    QByteArray enriched = hvcore::pdfDataWithAdditions(m_data, m_additions, &error);
    if (enriched.isEmpty())
        platform::logLine(kLogTag, QStringLiteral("Cannot add links, outline and information to %1: %2").arg(m_path, error));
    return enriched;
}

bool PDFEnrichment::write()
{
    const QByteArray enriched = enrichedData();
    if (enriched.isEmpty())
        return false;
    QSaveFile file(m_path);
    // QSaveFile writes to a temporary file and replaces the target only in commit(); an earlier
    // return discards it.
    if (!file.open(QIODevice::WriteOnly) || file.write(enriched) != enriched.size() || !file.commit()) {
        platform::logLine(kLogTag, QStringLiteral("Cannot write %1: %2").arg(m_path, file.errorString()));
        return false;
    }
    return true;
}

hvcore::PDFDocumentInformation documentInformationForJob(const QString& pdfPath,
                                                         const tavlocore::TXAssetList& ideaspaceAssets,
                                                         const QString& projectPath)
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    hvcore::PDFDocumentInformation information;
    // Each fallback runs only while the title is empty: two idea spaces with the project name
    // switched off give the PDF's file name.
    QString title = setting(kDocumentMetaTitleKey).value_or(QString());
    if (title.isEmpty() && ideaspaceAssets.size() == 1 && ideaspaceAssets.first()
        && defaults.boolForKeyWithDefault(kDocumentMetaTitleUseIdeaSpaceTitleKey, true))
        title = ideaspaceAssets.first()->title();
    if (title.isEmpty() && defaults.boolForKeyWithDefault(kDocumentMetaTitleUseProjectNameKey, false))
        title = hvcore::fileNameOnly(projectPath);
    if (title.isEmpty())
        title = hvcore::fileNameOnly(pdfPath);
    information.title = title;
    information.author = setting(kDocumentMetaAuthorKey);
    // Comes after the fallbacks, so a subject copied from the title gets the final one.
    information.subject = defaults.boolForKeyWithDefault(kDocumentMetaSubjectUseTitleKey, false)
                              ? std::optional<QString>(title)
                              : setting(kDocumentMetaSubjectKey);
    if (const std::optional<QString> keywords = setting(kDocumentMetaKeywordsKey))
        information.keywords = keywords->split(QLatin1Char(','));
    return information;
}

} // namespace output
