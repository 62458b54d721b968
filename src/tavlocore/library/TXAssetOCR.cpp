#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"

#include "platform/SerialQueue.h"

namespace tavlocore {

QString TXAsset::ocr() const
{
    return {};
}

void TXAsset::setOCR(const QString& /*text*/)
{
}

void TXAsset::scanForExtractedText()
{
}

void TXAsset::loadOCRRecognitionLanguagesWithCompletion(
    std::function<void(const QStringList& supported, const QStringList& defaults)> completion)
{
    if (completion)
        completion({}, {});
}

platform::SerialQueue& TXAssetLibrary::ocrSerialQueue()
{
    if (!m_ocrSerialQueue)
        m_ocrSerialQueue = std::make_unique<platform::SerialQueue>(QStringLiteral("Text recognition"));
    return *m_ocrSerialQueue;
}

} // namespace tavlocore
