#pragma once

#include "platform/PrintInfo.h"
#include "platform/PrintOperation.h"
#include "tavlocore/text/TXAttributedString.h"

#include <QTextDocument>

class QWidget;

namespace controls {

// Styled text as a print job: the text flows over as many pages of the
// printable area as it needs.
class AttributedStringPrintView : public platform::PrintableView {
public:
    AttributedStringPrintView(const tavlocore::TXAttributedString& text, const platform::PrintInfo& printInfo);

    bool knowsPageRange(qint64* first, qint64* count) override;
    QRectF rectForPage(qint64 page) override;
    void drawRect(QPainter& painter, const QRectF& rect) override;
    void drawPageBorderWithSize(QPainter&, const QSizeF&) override {}

private:
    // Laid out again for the paper of the running job.
    void layOutForCurrentJob();

    QTextDocument m_document;
    platform::PrintInfo m_printInfo;
};

// Prints the text on the shared print settings: through the print panel,
// or `silently` straight to the printer. True when pages were written.
bool printAttributedString(const tavlocore::TXAttributedString& text, bool silently, QWidget* window = nullptr);

} // namespace controls
