#pragma once

#include "project/ProjectDocument.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPrintPreviewWidget;
class QToolButton;
class QVBoxLayout;

namespace platform {
class PrintableView;
struct PrintInfo;
} // namespace platform

namespace output {

// A margin's stepper: two arrow buttons that move a value by the increment.
class MarginStepper : public QWidget {
    Q_OBJECT
public:
    explicit MarginStepper(QWidget* parent = nullptr);
    double doubleValue() const { return m_value; }
    void setDoubleValue(double value) { m_value = value; }
    double increment() const { return m_increment; }
    void setIncrement(double increment) { m_increment = increment; }
    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

signals:
    void stepped();

private:
    double m_value = 0;
    double m_increment = 1;
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
};

// The print panel's tab of the idea-space print options: fitting, turning,
// expanding, background, grid, header and footer, and the project's
// margins. Settings are written as the user changes them; the summary and
// a preview of the job show beside them.
class PrintAccessoryController : public QWidget {
    Q_OBJECT
public:
    explicit PrintAccessoryController(project::ProjectDocument* document, QWidget* parent = nullptr);
    ~PrintAccessoryController() override;

    // A new controller with its view built; the caller owns it.
    static PrintAccessoryController* defaultViewControllerWithDocument(project::ProjectDocument* document);

    project::ProjectDocument* projectDocument() const { return m_projectDocument; }
    // The job's print info: the running print operation's. Null without one.
    platform::PrintInfo* representedObject() const;
    // The job's view, drawn again into the preview when a setting changes.
    void setPreviewedView(platform::PrintableView* view) { m_previewedView = view; }

    // Keyed values.
    bool fitToPage() const;
    void setFitToPage(bool on);
    bool autoRotate() const;
    void setAutoRotate(bool on);
    bool autoExpand() const;
    void setAutoExpand(bool on);
    bool printBackground() const;
    void setPrintBackground(bool on);
    bool printGrid() const;
    void setPrintGrid(bool on);
    bool printHeaderFooter() const;
    void setPrintHeaderFooter(bool on);
    QString printHeaderFormat() const;
    void setPrintHeaderFormat(const QString& format);
    QString printFooterFormat() const;
    void setPrintFooterFormat(const QString& format);
    double marginTop() const;
    void setMarginTop(double points);
    double marginBottom() const;
    void setMarginBottom(double points);
    double marginLeft() const;
    void setMarginLeft(double points);
    double marginRight() const;
    void setMarginRight(double points);
    bool marginSmallest() const;
    void setMarginSmallest(bool on);

    // Actions of the controls.
    Q_INVOKABLE void takeEnableFitToPrintFrom(QObject* sender);
    Q_INVOKABLE void takeEnableAutoRotateFrom(QObject* sender);
    Q_INVOKABLE void takeEnableAutoExpand(QObject* sender);
    Q_INVOKABLE void takeEnablePrintBackgroundFrom(QObject* sender);
    Q_INVOKABLE void takeEnablePrintGridFrom(QObject* sender);
    Q_INVOKABLE void takeEnablePrintHeaderFooterFrom(QObject* sender);
    Q_INVOKABLE void takePrintHeaderFormatFrom(QObject* sender);
    Q_INVOKABLE void takePrintFooterFormatFrom(QObject* sender);
    Q_INVOKABLE void takeMarginTopFrom(QObject* sender);
    Q_INVOKABLE void takeMarginBottomFrom(QObject* sender);
    Q_INVOKABLE void takeMarginLeftFrom(QObject* sender);
    Q_INVOKABLE void takeMarginRightFrom(QObject* sender);
    Q_INVOKABLE void takeUseSmallestMarginsFrom(QObject* sender);

    void refreshFit();
    void refreshMargins();
    void updateCurrentPrintSessionMarginsFromProject();
    // Points per unit shown: an inch in the US measurement system, else a centimetre.
    static double marginFactor();

    // The summary lines: name and description, in order.
    QList<QPair<QString, QString>> localizedSummaryItems() const;
    static QStringList keyPathsForValuesAffectingPreview();

    // The number a margin field starts with; 0 for none.
    static double leadingNumberOfText(const QString& text);

    // Outlets.
    QCheckBox* enablePrintFitToPageCheckbox = nullptr;
    QCheckBox* enablePrintAutoRotateCheckbox = nullptr;
    QCheckBox* enablePrintAutoExpandCheckbox = nullptr;
    QCheckBox* enablePrintBackgroundCheckbox = nullptr;
    QCheckBox* enablePrintGridCheckbox = nullptr;
    QCheckBox* enablePrintHeaderFooterCheckbox = nullptr;
    QCheckBox* useSmallestMarginsCheckbox = nullptr;
    QLineEdit* printHeaderFormatField = nullptr;
    QLineEdit* printFooterFormatField = nullptr;
    QLineEdit* marginTopField = nullptr;
    QLineEdit* marginBottomField = nullptr;
    QLineEdit* marginLeftField = nullptr;
    QLineEdit* marginRightField = nullptr;
    MarginStepper* marginTopStepper = nullptr;
    MarginStepper* marginBottomStepper = nullptr;
    MarginStepper* marginLeftStepper = nullptr;
    MarginStepper* marginRightStepper = nullptr;
    QLabel* summaryLabel = nullptr;
    QPrintPreviewWidget* previewWidget = nullptr;

    // The preview of the job, once the panel's printer is there.
    void preparePreview();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildView();
    void awakeFromNib();
    // After a setting the preview depends on changed through its setter.
    void valueAffectingPreviewChanged();
    void refreshSummary();
    void setMarginSide(int side, double points);

    QPointer<project::ProjectDocument> m_projectDocument;
    platform::PrintableView* m_previewedView = nullptr;
};

} // namespace output
