/*
 * Runs the sheet in which an equation is typed, previewed and turned into a PDF and an image. A
 * caller first hands in the equation with editEquationAlignmentFontRenderForInline, then shows the
 * sheet with beginSheetModalForWindow and gets the answer through the completion. A change of text
 * leads to updatePreview, which picks the format from the source, has the web parts draw it and
 * keeps the measured size and baseline. insert asks for the PDF with these measures, stores the
 * result in the members and closes through endSheet, as cancelling does.
 */
#include "canvas/commands/EditEquationController.h"

#include "controls/SegmentedControl.h"
#include "hvcore/WebParts.h"
#include "platform/Localization.h"
#include "platform/Menus.h"
#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"
#include "tavlocore/render/TXPDFPages.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace canvas {

namespace {

const QString kHelpAnchor = QStringLiteral("figures/#equation-editor");
const QString kMathJaxWebsite = QStringLiteral("https://www.mathjax.org/");

// The segments from left to right and the alignment each stands for.
constexpr std::array<int, 3> kAlignmentOfSegment{0, 2, 1};

// Judgment: sharp on screens up to twice as dense as the page.
constexpr double kImagePixelsPerPoint = 2.0;

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

QFont sourceFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(11.0);
    font.setWeight(QFont::Normal);
    return font;
}

// A setting that holds text, else none.
std::optional<QString> textSetting(const QString& key)
{
    // An empty string counts as unset, so an emptied setting falls back like a missing one.
    const QString value = defaults().stringForKeyWithDefault(key, QString());
    return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}

struct Sample {
    const char* title;
    const char* source;
};

// The menu item hands over the text alone, so a sample has to carry the marks from which
// equationFormatOfSource tells the format: the math element for MathML, the doubled backquotes
// around AsciiMath, and neither of them for LaTeX. Signs outside ASCII are written as character
// references in the MathML, such as U+2212 for the minus.
const Sample kQuadraticFormula[] = {
    {"LaTeX", "x=\\frac{-b\\pm\\sqrt{b^2-4ac}}{2a}"},
    {"MathML",
     "<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\">\n"
     "  <mrow>\n"
     "    <mi>x</mi>\n"
     "    <mo>=</mo>\n"
     "    <mfrac>\n"
     "      <mrow>\n"
     "        <mo form=\"prefix\">&#x2212;</mo>\n"
     "        <mi>b</mi>\n"
     "        <mo>&#x00B1;</mo>\n"
     "        <msqrt>\n"
     "          <msup><mi>b</mi><mn>2</mn></msup>\n"
     "          <mo>&#x2212;</mo>\n"
     "          <mn>4</mn><mo>&#x2062;</mo><mi>a</mi><mo>&#x2062;</mo><mi>c</mi>\n"
     "        </msqrt>\n"
     "      </mrow>\n"
     "      <mrow><mn>2</mn><mo>&#x2062;</mo><mi>a</mi></mrow>\n"
     "    </mfrac>\n"
     "  </mrow>\n"
     "</math>"},
    {"AsciiMath", "``x = (-b +- sqrt(b^2-4ac))/(2a)``"},
};

// The colour names in the second sample come from its own definecolor lines, so these have to
// stand before their use.
const Sample kColoredEquations[] = {
    {"Standard Colors",
     "\\color{red}{X_k} = \\color{blue}{\\sum_{n=0}^{N-1}} \\color{green}{x_n} "
     "\\color{orange}{e^{\\color{gray}{-i} \\color{purple}{2\\pi} \\color{salmon}{k} "
     "\\color{yellowgreen}{n} / \\color{Bittersweet}{N}}}"},
    {"Custom Named Colors",
     "\\definecolor{energy}{RGB}{114,0,172}\n"
     "\\definecolor{freq}{RGB}{45,177,93}\n"
     "\\definecolor{spin}{RGB}{251,0,29}\n"
     "\\definecolor{signal}{RGB}{18,110,213}\n"
     "\\definecolor{circle}{RGB}{217,86,16}\n"
     "\\definecolor{average}{RGB}{203,23,206}\n"
     "\\color{energy} X_{\\color{freq} k} = \\color{average} \\frac{1}{N} \\sum_{n=0}^{N-1} "
     "\\color{signal} x_n \\color{circle} e^{\\color{spin} -i \\color{circle} 2\\pi \\color{freq} k "
     "\\color{average} \\frac{n}{N}}"},
};

// Backslashes are doubled for C++: the two that end a row in LaTeX are written as four here,
// followed by a newline that breaks the line in the editor too.
const Sample kMoreEquations[] = {
    {"Simple Fraction", "\\frac{1+\\sqrt{5}}{2}"},
    {"Lorenz Equations",
     "\\begin{align}\n"
     "\\dot{x} & = \\sigma(y-x) \\\\\n"
     "\\dot{y} & = \\rho x - y - xz \\\\\n"
     "\\dot{z} & = -\\beta z + xy\n"
     "\\end{align}"},
    {"Cauchy-Schwarz Inequality",
     "\\left( \\sum_{k=1}^n a_k b_k \\right)^2 \\leq \\left( \\sum_{k=1}^n a_k^2 \\right) "
     "\\left( \\sum_{k=1}^n b_k^2 \\right)"},
    {"Cross Product",
     "\\mathbf{V}_1 \\times \\mathbf{V}_2 = \\begin{vmatrix}\n"
     "\\mathbf{i} & \\mathbf{j} & \\mathbf{k} \\\\\n"
     "\\frac{\\partial X}{\\partial u} & \\frac{\\partial Y}{\\partial u} & 0 \\\\\n"
     "\\frac{\\partial X}{\\partial v} & \\frac{\\partial Y}{\\partial v} & 0\n"
     "\\end{vmatrix}"},
    {"Probability", "P(E)   = {n \\choose k} p^k (1-p)^{ n-k}"},
    {"Identity of Ramanujan",
     "\\frac{1}{\\Bigl(\\sqrt{\\phi \\sqrt{5}}-\\phi\\Bigr) e^{\\frac25 \\pi}} = "
     "1+\\frac{e^{-2\\pi}} {1+\\frac{e^{-4\\pi}} {1+\\frac{e^{-6\\pi}} {1+\\frac{e^{-8\\pi}} {1+\\ldots} } } }"},
    {"Rogers-Ramanujan Identity",
     "1 + \\frac{q^2}{(1-q)}+\\frac{q^6}{(1-q)(1-q^2)}+\\cdots = "
     "\\prod_{j=0}^{\\infty}\\frac{1}{(1-q^{5j+2})(1-q^{5j+3})}, \\quad\\quad \\text{for } |q|<1."},
    {"Maxwell's Equations",
     "\\begin{aligned}\n"
     "\\nabla \\times \\vec{\\mathbf{B}} -\\, \\frac1c\\, \\frac{\\partial\\vec{\\mathbf{E}}}{\\partial t} & = "
     "\\frac{4\\pi}{c}\\vec{\\mathbf{j}} \\\\\n"
     "\\nabla \\cdot \\vec{\\mathbf{E}} & = 4 \\pi \\rho \\\\\n"
     "\\nabla \\times \\vec{\\mathbf{E}}\\, +\\, \\frac1c\\, \\frac{\\partial\\vec{\\mathbf{B}}}{\\partial t} & = "
     "\\vec{\\mathbf{0}} \\\\\n"
     "\\nabla \\cdot \\vec{\\mathbf{B}} & = 0\n"
     "\\end{aligned}"},
};

// The address is opened through goToURLFrom, which wants a full URL with its scheme; an entry
// without one would do nothing when chosen.
struct Site {
    const char* title;
    const char* address;
};

const Site kOnlineLaTeXEditors[] = {
    {"HostMath", "https://www.hostmath.com/"},
    {"AtomURL", "https://atomurl.net/math/"},
    {"LaTeX Editor", "https://www.latex4technics.com/"},
    {"SciWeavers", "https://www.sciweavers.org/free-online-latex-equation-editor"},
    {"Lagrida", "https://latexeditor.lagrida.com/"},
    {"CodeCogs", "https://editor.codecogs.com/"},
};

const Site kLearnLaTeX[] = {
    {"Writing mathematical expressions on GitHub",
     "https://docs.github.com/en/get-started/writing-on-github/working-with-advanced-formatting/"
     "writing-mathematical-expressions"},
    {"Advanced LaTeX", "https://www.overleaf.com/learn/latex/Mathematical_expressions"},
    {"Equation Sheet", "https://www.equationsheet.com/"},
    {"LaTeX Math Symbols and Equations", "https://en.wikibooks.org/wiki/LaTeX/Mathematics"},
    {"LaTeX Greek letters and math symbols",
     "https://www.overleaf.com/learn/latex/List_of_Greek_letters_and_math_symbols"},
    {"LaTeX Math for Undergrads", "https://ctan.org/pkg/undergradmath"},
    {"MIT LaTeX Primer", "https://web.mit.edu/rsi/www/pdfs/new-latex.pdf"},
};

const Site kAsciiMathSites[] = {
    {"AsciiMath Reference", "https://asciimath.org/"},
};

const Site kMathMLSites[] = {
    {"MathML Examples", "https://developer.mozilla.org/en-US/docs/Web/MathML/Examples"},
    {"Mathematica to MathML", "https://reference.wolfram.com/language/ref/MathMLForm.html"},
};

} // namespace

// Builds the sheet in code, with the dialog as Qt parent of its widgets. windowDidLoad comes last
// because it connects to the text view made here. Until editEquationAlignmentFontRenderForInline
// has run, the heading is blank and there is no equation.
EditEquationController::EditEquationController(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("EditEquationController"));
    setWindowTitle(platform::localizedString("Equation"));
    setWindowModality(Qt::WindowModal);

    m_headingField = new QLabel(this);
    m_headingField->setObjectName(QStringLiteral("headingField"));
    m_equationTextView = new QPlainTextEdit(this);
    m_equationTextView->setObjectName(QStringLiteral("equationTextView"));
    m_equationTextView->setTabChangesFocus(true);
    m_equationTextView->setMinimumHeight(90);
    // Without the web parts the sheet still opens, with nothing to insert.
    hvcore::WebParts* web = hvcore::webParts();
    // The plain widget keeps the layout and the calls below working without web parts;
    // updatePreview then switches the Insert button off.
    m_equationPreviewWebView = web ? web->equationView(this) : new QWidget(this);
    m_equationPreviewWebView->setObjectName(QStringLiteral("equationPreviewWebView"));
    m_equationPreviewWebView->setMinimumSize(420, 160);
    m_equationPreviewWebView->setContextMenuPolicy(Qt::NoContextMenu);

    m_alignmentSegments = new controls::SegmentedControl(this);
    m_alignmentSegments->setObjectName(QStringLiteral("alignmentSegments"));
    m_alignmentSegments->setSegmentCount(int(kAlignmentOfSegment.size()));
    const char* segmentTitles[] = {"Left", "Center", "Right"};
    // The titles run side by side with kAlignmentOfSegment, so both need the same length and
    // order: Center is segment 1 but alignment 2.
    for (int segment = 0; segment < int(kAlignmentOfSegment.size()); ++segment)
        m_alignmentSegments->setLabelForSegment(platform::localizedString(segmentTitles[segment]), segment);
    connect(m_alignmentSegments, &controls::SegmentedControl::activated, this,
            [this] { takeAlignmentFrom(m_alignmentSegments); });

    m_helpButton = new QToolButton(this);
    m_helpButton->setObjectName(QStringLiteral("helpButton"));
    m_helpButton->setText(QStringLiteral("?"));
    m_helpButton->setToolTip(platform::localizedString("Help"));
    connect(m_helpButton, &QToolButton::clicked, this, [this] { showHelp(m_helpButton); });
    m_mathJaxButton = new QPushButton(QStringLiteral("MathJax"), this);
    m_mathJaxButton->setObjectName(QStringLiteral("mathJaxButton"));
    m_mathJaxButton->setFlat(true);
    // Push buttons in a dialog are auto-default in Qt and would take over the Return key once
    // focused; turning that off here and for Cancel leaves Insert as the default.
    m_mathJaxButton->setAutoDefault(false);
    connect(m_mathJaxButton, &QPushButton::clicked, this, [this] { goToMathJax(m_mathJaxButton); });
    m_cancelButton = new QPushButton(platform::localizedString("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setAutoDefault(false);
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancel(m_cancelButton); });
    m_insertButton = new QPushButton(platform::localizedString("Insert"), this);
    m_insertButton->setObjectName(QStringLiteral("insertButton"));
    m_insertButton->setDefault(true);
    connect(m_insertButton, &QPushButton::clicked, this, [this] { insert(m_insertButton); });

    auto* top = new QHBoxLayout;
    top->addWidget(m_headingField, 1);
    top->addWidget(m_alignmentSegments);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_helpButton);
    bottom->addWidget(m_mathJaxButton);
    bottom->addStretch(1);
    bottom->addWidget(m_cancelButton);
    bottom->addWidget(m_insertButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_equationTextView);
    layout->addWidget(m_equationPreviewWebView, 1);
    layout->addLayout(bottom);

    windowDidLoad();
}

EditEquationController* EditEquationController::defaultViewController(QWidget* parent)
{
    // A parent owns the new dialog; without one the caller has to delete it.
    return new EditEquationController(parent);
}

void EditEquationController::windowDidLoad()
{
    // The preview is drawn on white, whatever the theme.
    setPalette(QApplication::style()->standardPalette());
    // From here on, setting the text in code runs textDidChange just as typing does, unless
    // signals are blocked.
    connect(m_equationTextView, &QPlainTextEdit::textChanged, this, &EditEquationController::textDidChange);
}

// Sets up a round of editing and belongs before the sheet is shown. An empty equation means a new
// one. The image and PDF of an earlier round are cleared first, so that a cancelled sheet does not
// leave them behind for the caller.
void EditEquationController::editEquationAlignmentFontRenderForInline(const QString& equation, int alignment,
                                                                      const std::optional<QFont>& font,
                                                                      bool renderForInline)
{
    m_equation = equation;
    m_alignment = alignment;
    m_renderForInline = renderForInline;
    m_baselineOffset = 0;
    m_image = QImage();
    m_imageData.clear();
    if (!equation.isEmpty()) {
        // This can already set off a preview through textChanged, with the font fields of the last
        // round; the updatePreview at the end draws with the final ones.
        setSourceText(equation);
        m_headingField->setText(platform::localizedString("Edit your equation:"));
        m_insertButton->setText(platform::localizedString("Update"));
    } else {
        // A new equation does not use the alignment passed in; it starts with the one in the
        // settings, or 0 when none is stored.
        m_alignment = int(defaults().integerForKeyWithDefault(kEquationAlignmentKey, 0));
        m_equation.clear();
        setSourceText(QString());
        m_headingField->setText(platform::localizedString("Enter your equation:"));
        m_insertButton->setText(platform::localizedString("Insert"));
    }
    updateInsertButton();

    if (renderForInline) {
        m_alignmentSegments->setVisible(false);
        // For an inline equation the choice is hidden and the alignment given to the renderer is
        // fixed at 0, whatever was passed in or stored.
        m_alignment = 0;
    } else {
        m_alignmentSegments->setVisible(true);
        int selected = 0;
        // Looks the alignment up backwards in the table: 1 selects segment 2, Right. An alignment
        // that is not in the table shows as segment 0.
        for (int segment = 0; segment < int(kAlignmentOfSegment.size()); ++segment)
            if (kAlignmentOfSegment[segment] == m_alignment)
                selected = segment;
        m_alignmentSegments->setSelectedSegment(selected);
        m_alignmentSegments->setEnabled(true);
    }

    // Without a font the general settings decide, with 24 px as the size when none is stored.
    if (!font) {
        m_mathjaxFontName = textSetting(kEquationEditorMathJaxFontKey).value_or(QString());
        m_cssFontFamily = textSetting(kEquationEditorCSSFontFamilyKey).value_or(QString());
        m_cssFontSizePx = defaults().doubleForKeyWithDefault(kEquationEditorCSSFontSizePxKey, 24.0);
    } else {
        m_mathjaxFontName.clear();
        // The given font supplies family and size first; a stored setting for Inline or Block then
        // replaces either. For an inline equation the first key read is "Equation Editor Inline
        // MathJax Font".
        m_cssFontFamily = cssFontFamilyForFont(*font);
        m_cssFontSizePx = cssFontPxForFont(*font);
        const QString kind = renderForInline ? QStringLiteral("Inline") : QStringLiteral("Block");
        if (const auto name = textSetting(QStringLiteral("Equation Editor %1 MathJax Font").arg(kind)))
            m_mathjaxFontName = *name;
        if (const auto family = textSetting(QStringLiteral("Equation Editor %1 CSS Font Family").arg(kind)))
            m_cssFontFamily = *family;
        const QString sizeKey = QStringLiteral("Equation Editor %1 CSS Font Size Px").arg(kind);
        const double size = defaults().doubleForKeyWithDefault(sizeKey, 0.0);
        // A size counts when it is really stored and above zero; a stored 0 keeps the size taken
        // from the font.
        if (defaults().objectForKey(sizeKey).isValid() && size > 0)
            m_cssFontSizePx = size;
    }
    updatePreview();
}

void EditEquationController::beginSheetModalForWindow(QWidget* window, std::function<void(int)> completion)
{
    m_completion = std::move(completion);
    // The sheet stays with its canvas; only another window takes it over.
    if (window && (!parentWidget() || parentWidget()->window() != window))
        setParent(window, windowFlags());
    // The reparenting above passes the window flags again, since Qt would otherwise make the
    // dialog an ordinary child widget. It also hides the dialog, and open shows it.
    setWindowModality(Qt::WindowModal);
    open();
    m_equationTextView->setFocus(Qt::OtherFocusReason);
}

// Tries MathML, then AsciiMath, and settles for TeX, so a source with both a math element and the
// AsciiMath delimiter is MathML. A kind switched off in the settings is not looked for, and its
// source falls through to the next test.
int EditEquationController::equationFormatOfSource(const QString& source)
{
    if (defaults().boolForKeyWithDefault(kMathjaxSupportMathMLKey, true) && source.contains(QLatin1String("<math")))
        return hvcore::Mathjax::kEquationFormatMathML;
    if (defaults().boolForKeyWithDefault(kMathjaxSupportAsciiMathKey, true)) {
        QString delimiter = defaults().stringForKeyWithDefault(kMathjaxAsciiMathDelimiterKey, QString());
        // An empty delimiter would be found in every string and turn each source into AsciiMath.
        if (delimiter.isEmpty())
            delimiter = kMathjaxDefaultAsciiMathDelimiter;
        return source.contains(delimiter) ? hvcore::Mathjax::kEquationFormatAsciiMath
                                          : hvcore::Mathjax::kEquationFormatTeX;
    }
    return hvcore::Mathjax::kEquationFormatTeX;
}

QString EditEquationController::cssFontFamilyForFont(const QFont& font)
{
    // QFontInfo names the family really used on this machine, which may differ from the one the
    // font asks for.
    return QFontInfo(font).family();
}

double EditEquationController::cssFontPxForFont(const QFont& font)
{
    // CSS pixels are 1/96 inch, points 1/72.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
    // 12 points give 16 px and 18 points give 24 px. A font set in pixels reports a point size of
    // -1, which is why QFontInfo is asked in that case.
    return points * 96.0 / 72.0;
}

// Draws the current text and lets the outcome decide over the Insert button. Empty text or missing
// web parts switch it off at once; otherwise the answer comes through the callback.
void EditEquationController::updatePreview()
{
    const QString source = m_equationTextView->toPlainText();
    if (source.isEmpty()) {
        m_insertButton->setEnabled(false);
        return;
    }
    m_equationFormat = equationFormatOfSource(source);
    hvcore::WebParts* web = hvcore::webParts();
    if (!web) {
        m_insertButton->setEnabled(false);
        return;
    }
    // The callback may come after the dialog is deleted; the guarded pointer is then null and the
    // callback does nothing.
    QPointer<EditEquationController> self(this);
    web->renderEquation(
        m_equationPreviewWebView, source, m_equationFormat, m_mathjaxFontName, m_cssFontFamily, m_cssFontSizePx,
        m_renderForInline, m_alignment,
        [self](const QString& error, const QSizeF& contentPx, double baselineOffset) {
            if (!self)
                return;
            // An error leaves the size and baseline of the last good drawing as they were and
            // switches Insert off.
            if (error.isEmpty()) {
                self->m_contentPx = contentPx;
                self->m_baselineOffset = baselineOffset;
            }
            self->m_insertButton->setEnabled(error.isEmpty());
        });
}

void EditEquationController::updateInsertButton()
{
    m_insertButton->setEnabled(!m_equationTextView->toPlainText().isEmpty());
}

void EditEquationController::textDidChange()
{
    // Sets the button at once from the text alone, where even a space counts; updatePreview
    // follows and has the last word when the drawing is done.
    updateInsertButton();
    updatePreview();
}

// Takes the text, drops earlier results and asks for the PDF of what the preview has drawn,
// passing the size and baseline kept by updatePreview. On failure it beeps, and the sheet stays
// open with the text in place.
void EditEquationController::insert(QObject*)
{
    m_equation = m_equationTextView->toPlainText();
    m_image = QImage();
    m_imageData.clear();
    hvcore::WebParts* web = hvcore::webParts();
    if (!web) {
        QApplication::beep();
        return;
    }
    QPointer<EditEquationController> self(this);
    web->pdfOfRenderedEquation(
        m_equationPreviewWebView, m_equation, m_contentPx, m_baselineOffset, m_renderForInline,
        [self](const QByteArray& pdf, const QString& error, double baselineOffset) {
            if (!self)
                return;
            if (!error.isEmpty() || pdf.isEmpty()) {
                QApplication::beep();
                return;
            }
            self->m_imageData = pdf;
            self->m_image = tavlocore::imageOfFirstPDFPage(pdf, kImagePixelsPerPoint);
            // A page of 100 by 40 points becomes 200 by 80 pixels; the ratio of 2 makes Qt draw it
            // at 100 by 40 again, only sharper.
            self->m_image.setDevicePixelRatio(kImagePixelsPerPoint);
            self->m_baselineOffset = baselineOffset;
            // Comes last, because the completion it runs may read the equation, image and
            // baseline.
            self->endSheet(kEditEquationResponseInsert);
        });
}

void EditEquationController::cancel(QObject*)
{
    endSheet(kEditEquationResponseCancel);
}

void EditEquationController::reject()
{
    // QDialog calls this for Escape and for the window's close button, so these also tell the
    // completion of a cancel.
    cancel(this);
}

void EditEquationController::endSheet(int response)
{
    // An answer that finds the sheet hidden is dropped: if the user cancels while the PDF is being
    // made, the insert that follows does not answer a second time.
    if (!isVisible())
        return;
    done(response);
    // The completion is taken out before it is called, so it can begin a new sheet with a
    // completion of its own without that being wiped afterwards.
    if (auto completion = std::exchange(m_completion, {}))
        completion(response);
}

void EditEquationController::takeAlignmentFrom(QObject*)
{
    const int segment = m_alignmentSegments->selectedSegment();
    if (segment < 0 || segment >= int(kAlignmentOfSegment.size()))
        return;
    m_alignment = kAlignmentOfSegment[segment];
    updatePreview();
}

void EditEquationController::showHelp(QObject*)
{
    // The menu is built on first use and kept; popup returns without waiting for a choice.
    if (!m_helpMenu)
        buildHelpMenu();
    m_helpMenu->popup(m_helpButton->mapToGlobal(QPoint(0, m_helpButton->height())));
}

void EditEquationController::goToMathJax(QObject*)
{
    QDesktopServices::openUrl(QUrl(kMathJaxWebsite));
}

void EditEquationController::insertSample(QObject* sender)
{
    auto* item = qobject_cast<platform::MenuItem*>(sender);
    // The menu item carries the sample as its represented object. Another sender, or an item
    // without text, gives an empty string and changes nothing.
    const QString sample = item ? item->representedObject().toString() : QString();
    if (sample.isEmpty())
        return;
    // One change, one preview.
    const QSignalBlocker blocker(m_equationTextView);
    setSourceText(sample);
    // With textChanged blocked textDidChange does not run, so its two calls are made here.
    updateInsertButton();
    updatePreview();
}

void EditEquationController::goToURLFrom(QObject* sender)
{
    auto* item = qobject_cast<platform::MenuItem*>(sender);
    const QString address = item ? item->representedObject().toString() : QString();
    const QUrl url(address, QUrl::StrictMode);
    // Needs a scheme such as https: a bare host name parses as a relative URL and is not opened.
    if (!address.isEmpty() && url.isValid() && !url.scheme().isEmpty())
        QDesktopServices::openUrl(url);
}

bool EditEquationController::validateMenuItem(platform::MenuItem*)
{
    return true;
}

void EditEquationController::setSourceText(const QString& text)
{
    // Replaces the whole document, which also clears the field's undo history.
    m_equationTextView->setPlainText(text);
    m_equationTextView->setFont(sourceFont());
}

// Samples and sites name their action as a string with a colon, with this controller as target.
// insertSample and goToURLFrom then read the text or address back from the item's represented
// object, so it has to be set as a string.
void EditEquationController::buildHelpMenu()
{
    m_helpMenu = new QMenu(this);
    m_helpMenu->setObjectName(QStringLiteral("helpMenu"));
    platform::MenuItem* documentation = platform::addItemWithTitleActionKeyEquivalent(
        m_helpMenu, QStringLiteral("Show Documentation..."), QStringLiteral("showDocumentation:"), QString());
    documentation->setRepresentedObject(kHelpAnchor);
    platform::addSeparatorItem(m_helpMenu);

    // The arrays are taken by reference to keep their length, which the range loop needs; by value
    // they would decay to pointers.
    const auto addSamples = [this](QMenu* menu, const char* title, const auto& samples) {
        QMenu* submenu = menu->addMenu(platform::localizedString(title));
        for (const Sample& sample : samples)
            platform::addItemWithTitleActionTargetRepresentedObject(submenu, QString::fromUtf8(sample.title),
                                                                    QStringLiteral("insertSample:"), this,
                                                                    QString::fromUtf8(sample.source));
    };
    const auto addSites = [this](QMenu* menu, const auto& sites) {
        for (const Site& site : sites)
            platform::addItemWithTitleActionTargetRepresentedObject(menu, QString::fromUtf8(site.title),
                                                                    QStringLiteral("goToURLFrom:"), this,
                                                                    QString::fromUtf8(site.address));
    };
    m_helpMenu->addSection(platform::localizedString("Examples"));
    addSamples(m_helpMenu, "Quadratic Formula", kQuadraticFormula);
    addSamples(m_helpMenu, "Colored Equations", kColoredEquations);
    addSamples(m_helpMenu, "More Equations", kMoreEquations);
    platform::addSeparatorItem(m_helpMenu);
    m_helpMenu->addSection(platform::localizedString("Resources"));
    QMenu* latex = m_helpMenu->addMenu(platform::localizedString("LaTeX"));
    latex->addSection(platform::localizedString("Online LaTeX Editors"));
    addSites(latex, kOnlineLaTeXEditors);
    platform::addSeparatorItem(latex);
    latex->addSection(platform::localizedString("Learn LaTeX"));
    addSites(latex, kLearnLaTeX);
    addSites(m_helpMenu->addMenu(platform::localizedString("AsciiMath")), kAsciiMathSites);
    addSites(m_helpMenu->addMenu(platform::localizedString("MathML")), kMathMLSites);
}

} // namespace canvas
