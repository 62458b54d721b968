#pragma once

#include <QPointer>

#include <memory>
#include <optional>

class QLineEdit;
class QWidget;

namespace platform {
class Alert;
} // namespace platform

namespace canvas {

// What the spread dialog was answered with.
struct SpreadPDFChoice {
    int columns = 0;
    int rows = 0;
    int xGap = 0;
    int yGap = 0;
};

// The dialog of a PDF spread: how many columns across and rows down, and
// the gaps between them. Its button spreads only while the field typed in
// last holds text.
class SpreadPDFDialog {
public:
    // `limit` is the most pages a spread adds; the rows start at `maxPages` + 1.
    SpreadPDFDialog(unsigned limit, unsigned maxPages, int xGap, int yGap);
    ~SpreadPDFDialog();
    SpreadPDFDialog(const SpreadPDFDialog&) = delete;
    SpreadPDFDialog& operator=(const SpreadPDFDialog&) = delete;

    // None unless "Spread PDF" was chosen. Counts and gaps read as whole
    // numbers; what is not one counts as 0.
    std::optional<SpreadPDFChoice> run();

    platform::Alert& alert() const { return *m_alert; }
    int spreadButtonCode() const { return m_spreadCode; }

private:
    void fieldTextDidChange(QLineEdit* field);

    std::unique_ptr<platform::Alert> m_alert;
    int m_spreadCode = 0;
    QPointer<QLineEdit> m_columns;
    QPointer<QLineEdit> m_columnsGap;
    QPointer<QLineEdit> m_rows;
    QPointer<QLineEdit> m_rowsGap;
};

} // namespace canvas
