/*
 * Lets the user choose page options, project margins and document information for a PDF export.
 * The controller refers to one project document and to one panel whose controls it reaches through
 * guarded pointers, so loadAccessoryView has to run before an outlet is used. The take... actions
 * receive the control that sent them, while the print-option and margin methods deal in plain
 * values. Margins pass through the interface in points and are shown in inches or centimetres,
 * with marginFactor as the ratio between the two.
 */
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "project/ProjectDocument.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QWidget>

namespace output {

// Whether the panel keeps each document information field in the user defaults.
inline const QString kDocumentMetaSaveTitleKey = QStringLiteral("Document Meta Save Title");
// These switches are separate from the keys that hold the texts: kDocumentMetaAuthorKey in
// PDFEnrichment.h names the author itself, this one only whether it is kept.
inline const QString kDocumentMetaSaveAuthorKey = QStringLiteral("Document Meta Save Author");
inline const QString kDocumentMetaSaveSubjectKey = QStringLiteral("Document Meta Save Subject");
inline const QString kDocumentMetaSaveKeywordsKey = QStringLiteral("Document Meta Save Keywords");

// Points per unit of the margins shown: inches, else centimetres.
inline constexpr double kPointsPerInch = 72.0;
inline constexpr double kPointsPerCentimetre = 72.0 / 2.54;

// The PDF exporter's option panel: the page options shared with printing,
// the project's page margins and the document information of the PDF.
// Every change is stored at once, whether or not the export goes ahead.
class PDFAccessoryController : public QObject {
    Q_OBJECT
public:
    // The document is referred to, not owned. Without a QObject parent the creator has to delete
    // the controller, as PDFProjectExporter does through a unique_ptr.
    explicit PDFAccessoryController(project::ProjectDocument* document, QObject* parent = nullptr);
    ~PDFAccessoryController() override;

    project::ProjectDocument* projectDocument() const { return m_projectDocument; }
    // Only swaps the pointer; controls already built keep the values they show until they are
    // refreshed.
    void setProjectDocument(project::ProjectDocument* document) { m_projectDocument = document; }
    // Null before a panel has been stored, and again once that widget is deleted.
    QWidget* accessoryView() const { return m_accessoryView; }
    // Builds the panel (parentless) and prepares it for display.
    QWidget* loadAccessoryView();
    void prepareForDisplay();

    // Q_INVOKABLE makes the actions callable by name through Qt's meta-object system, so a rename
    // can break such a caller without a compile error.
    Q_INVOKABLE void takeEnableFitToPrintFrom(QObject* sender);
    Q_INVOKABLE void takeEnableAutoRotateFrom(QObject* sender);
    Q_INVOKABLE void takeEnableAutoExpandFrom(QObject* sender);
    Q_INVOKABLE void takeEnablePrintBackgroundFrom(QObject* sender);
    Q_INVOKABLE void takeEnablePrintGridFrom(QObject* sender);
    Q_INVOKABLE void takeEnablePrintHeaderFooterFrom(QObject* sender);
    Q_INVOKABLE void takePrintHeaderFormatFrom(QObject* sender);
    Q_INVOKABLE void takePrintFooterFormatFrom(QObject* sender);
    Q_INVOKABLE void documentMetaChanged(QObject* sender);
    Q_INVOKABLE void takeMarginTopFrom(QObject* sender);
    Q_INVOKABLE void takeMarginBottomFrom(QObject* sender);
    Q_INVOKABLE void takeMarginLeftFrom(QObject* sender);
    Q_INVOKABLE void takeMarginRightFrom(QObject* sender);
    Q_INVOKABLE void takeUseSmallestMarginsFrom(QObject* sender);

    bool shouldPrintFitToPage() const;
    bool shouldPrintAutoRotate() const;
    bool shouldPrintAutoExpand() const;
    bool shouldPrintBackground() const;
    bool shouldPrintGrid() const;
    bool shouldPrintHeaderFooter() const;
    QString printHeaderFormat() const;
    QString printFooterFormat() const;

    // 72 with US units (inches), else 72 / 2.54 (centimetres).
    static double marginFactor();
    // Setters and getters use points whatever unit the panel shows; a shown value is multiplied by
    // marginFactor() first, so 0.5 inches go in as 36.
    void setMarginTop(double points);
    void setMarginBottom(double points);
    void setMarginLeft(double points);
    void setMarginRight(double points);
    double marginTop() const;
    double marginBottom() const;
    double marginLeft() const;
    double marginRight() const;
    void setMarginSmallest(bool smallest);
    bool marginSmallest() const;
    void refreshMargins();

    // Outlets.
    QCheckBox* enablePrintFitToPageCheckbox() const { return m_fitToPage; }
    QCheckBox* enablePrintAutoRotateCheckbox() const { return m_autoRotate; }
    QCheckBox* enablePrintAutoExpandCheckbox() const { return m_autoExpand; }
    QCheckBox* enablePrintBackgroundCheckbox() const { return m_background; }
    QCheckBox* enablePrintGridCheckbox() const { return m_grid; }
    QCheckBox* enablePrintHeaderFooterCheckbox() const { return m_headerFooter; }
    QLineEdit* printHeaderFormatField() const { return m_headerFormat; }
    QLineEdit* printFooterFormatField() const { return m_footerFormat; }
    QLineEdit* marginTopField() const { return m_marginFields[0]; }
    QLineEdit* marginLeftField() const { return m_marginFields[1]; }
    QLineEdit* marginBottomField() const { return m_marginFields[2]; }
    QLineEdit* marginRightField() const { return m_marginFields[3]; }
    QDoubleSpinBox* marginTopStepper() const { return m_marginSteppers[0]; }
    QDoubleSpinBox* marginLeftStepper() const { return m_marginSteppers[1]; }
    QDoubleSpinBox* marginBottomStepper() const { return m_marginSteppers[2]; }
    QDoubleSpinBox* marginRightStepper() const { return m_marginSteppers[3]; }
    QCheckBox* useSmallestMarginsCheckbox() const { return m_useSmallestMargins; }
    QLineEdit* docMetaTitle() const { return m_docMetaTitle; }
    QLineEdit* docMetaAuthor() const { return m_docMetaAuthor; }
    QLineEdit* docMetaSubject() const { return m_docMetaSubject; }
    QLineEdit* docMetaKeywords() const { return m_docMetaKeywords; }

private:
    // The values match the indexes 0 to 3 that the margin accessors hard-code, so a new order here
    // must be carried over there.
    enum Side { Top, Left, Bottom, Right };
    void setMargin(Side side, double points);
    double margin(Side side) const;
    void takeMarginFrom(Side side, QObject* sender);

    QPointer<project::ProjectDocument> m_projectDocument;
    // A QPointer becomes null when its object is destroyed. The panel has no parent of its own, so
    // a dialog that adopts it may delete it and its child controls before this controller goes.
    QPointer<QWidget> m_accessoryView;
    QPointer<QCheckBox> m_fitToPage;
    QPointer<QCheckBox> m_autoRotate;
    QPointer<QCheckBox> m_autoExpand;
    QPointer<QCheckBox> m_background;
    QPointer<QCheckBox> m_grid;
    QPointer<QCheckBox> m_headerFooter;
    QPointer<QLineEdit> m_headerFormat;
    QPointer<QLineEdit> m_footerFormat;
    QPointer<QLineEdit> m_marginFields[4];
    QPointer<QDoubleSpinBox> m_marginSteppers[4];
    QPointer<QCheckBox> m_useSmallestMargins;
    QPointer<QLineEdit> m_docMetaTitle;
    QPointer<QLineEdit> m_docMetaAuthor;
    QPointer<QLineEdit> m_docMetaSubject;
    QPointer<QLineEdit> m_docMetaKeywords;
    QString m_autoExpandTitleFormat;
};

} // namespace output
