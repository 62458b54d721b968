#pragma once

#include <QByteArray>
#include <QDialog>
#include <QFont>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace controls {
class SegmentedControl;
}

namespace platform {
class MenuItem;
}

namespace canvas {

// How the equation sheet ends.
inline constexpr int kEditEquationResponseInsert = 1000;
inline constexpr int kEditEquationResponseCancel = 1002;

// User defaults of the sheet.
inline const QString kEquationAlignmentKey = QStringLiteral("Equation Alignment");
inline const QString kEquationEditorMathJaxFontKey = QStringLiteral("Equation Editor MathJax Font");
inline const QString kEquationEditorCSSFontFamilyKey = QStringLiteral("Equation Editor CSS Font Family");
inline const QString kEquationEditorCSSFontSizePxKey = QStringLiteral("Equation Editor CSS Font Size Px");
inline const QString kMathjaxSupportMathMLKey = QStringLiteral("Mathjax Support MathML");
inline const QString kMathjaxSupportAsciiMathKey = QStringLiteral("Mathjax Support AsciiMath");
inline const QString kMathjaxAsciiMathDelimiterKey = QStringLiteral("Mathjax AsciiMath Delimiter");
inline const QString kMathjaxDefaultAsciiMathDelimiter = QStringLiteral("``");

// The equation editor: a window-modal sheet in which one equation is typed
// or edited in TeX, MathML or AsciiMath with a live preview, its alignment
// chosen when it stands on its own, and rendered to PDF when confirmed.
// One per canvas, prepared afresh for every use.
class EditEquationController : public QDialog {
    Q_OBJECT
public:
    // A new sheet whose window is made at once; the parent owns it.
    static EditEquationController* defaultViewController(QWidget* parent);

    // Prepares the sheet for one use: the source (none for a new equation),
    // the alignment (0 left, 1 right, 2 centre), the font of the text the
    // equation goes into (none for an equation figure), and whether it sits
    // in a line of text.
    void editEquationAlignmentFontRenderForInline(const QString& equation, int alignment,
                                                  const std::optional<QFont>& font, bool renderForInline);
    // Shows the sheet on the window; the completion gets
    // kEditEquationResponseInsert or kEditEquationResponseCancel.
    void beginSheetModalForWindow(QWidget* window, std::function<void(int response)> completion);

    bool renderForInline() const { return m_renderForInline; }
    // Empty for none.
    QString equation() const { return m_equation; }
    int alignment() const { return m_alignment; }
    // The rendering: its picture, its PDF and how far it sits below the
    // baseline (points), valid after kEditEquationResponseInsert.
    QImage image() const { return m_image; }
    QByteArray imageData() const { return m_imageData; }
    double baselineOffset() const { return m_baselineOffset; }
    // The notation of the last preview (hvcore::Mathjax::EquationFormat).
    int equationFormat() const { return m_equationFormat; }

    QString mathjaxFontName() const { return m_mathjaxFontName; }
    QString cssFontFamily() const { return m_cssFontFamily; }
    double cssFontSizePx() const { return m_cssFontSizePx; }
    QSizeF contentPx() const { return m_contentPx; }

    QPushButton* insertButton() const { return m_insertButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    QLabel* headingField() const { return m_headingField; }
    QPlainTextEdit* equationTextView() const { return m_equationTextView; }
    QWidget* equationPreviewWebView() const { return m_equationPreviewWebView; }
    QToolButton* helpButton() const { return m_helpButton; }
    QPushButton* mathJaxButton() const { return m_mathJaxButton; }
    controls::SegmentedControl* alignmentSegments() const { return m_alignmentSegments; }
    // Built the first time the help button is used.
    QMenu* helpMenu() const { return m_helpMenu; }

    // The notation the source is previewed in, from the MathML and
    // AsciiMath settings.
    static int equationFormatOfSource(const QString& source);
    // The CSS font of a text font: its family, and its size in CSS pixels.
    static QString cssFontFamilyForFont(const QFont& font);
    static double cssFontPxForFont(const QFont& font);

    Q_INVOKABLE void insert(QObject* sender);
    Q_INVOKABLE void cancel(QObject* sender);
    Q_INVOKABLE void takeAlignmentFrom(QObject* sender);
    Q_INVOKABLE void showHelp(QObject* sender);
    Q_INVOKABLE void goToMathJax(QObject* sender);
    Q_INVOKABLE void insertSample(QObject* sender);
    Q_INVOKABLE void goToURLFrom(QObject* sender);
    Q_INVOKABLE bool validateMenuItem(platform::MenuItem* item);
    void textDidChange();
    void updatePreview();
    void updateInsertButton();

protected:
    // Escape and the window's close button cancel.
    void reject() override;

private:
    explicit EditEquationController(QWidget* parent);
    void windowDidLoad();
    void buildHelpMenu();
    void setSourceText(const QString& text);
    void endSheet(int response);

    bool m_renderForInline = false;
    QString m_equation;
    int m_alignment = 0;
    QImage m_image;
    QByteArray m_imageData;
    double m_baselineOffset = 0;
    int m_equationFormat = 0;
    QString m_mathjaxFontName;
    QString m_cssFontFamily;
    double m_cssFontSizePx = 24;
    QSizeF m_contentPx;

    QPushButton* m_insertButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QLabel* m_headingField = nullptr;
    QPlainTextEdit* m_equationTextView = nullptr;
    QWidget* m_equationPreviewWebView = nullptr;
    QToolButton* m_helpButton = nullptr;
    QPushButton* m_mathJaxButton = nullptr;
    controls::SegmentedControl* m_alignmentSegments = nullptr;
    QMenu* m_helpMenu = nullptr;
    std::function<void(int)> m_completion;
};

} // namespace canvas
