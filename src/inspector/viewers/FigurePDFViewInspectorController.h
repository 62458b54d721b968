#pragma once

#include "controls/SegmentedControl.h"
#include "controls/text/HVTextField.h"
#include "inspector/InspectorModuleController.h"
#include "viewers/PDFMarkup.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QToolButton>

#include <memory>

namespace platform {
struct Notification;
}

namespace tavlocore {
class TXAssetFigure;
}

namespace viewers {
class PDFDocumentView;
}

namespace inspector {

// The bar's pages and markup for one PDF: a figure showing a PDF page (live
// while it is annotated on the canvas) or an organizer pane showing a PDF.
// Previous and next (Ctrl: first and last), the page number, starting and
// stopping annotating, and highlights in five colours, strike-outs,
// underlines and clearing highlights in the viewer's selection. A figure's
// marked-up document is written back when the module pages it or annotating
// stops; a pane's is left to the pane, which the markup marks edited.
class FigurePDFViewInspectorController : public InspectorModuleController {
    Q_OBJECT
public:
    FigurePDFViewInspectorController();
    ~FigurePDFViewInspectorController() override;

    QString title() const override;
    void activate() override;
    void deactivate() override;
    void refresh() override;

    Q_INVOKABLE void viewerPreviousNext(QObject* sender);
    Q_INVOKABLE void takePageFrom(QObject* sender);
    Q_INVOKABLE void viewerActivate(QObject* sender);
    Q_INVOKABLE void markupAnnotation(QObject* sender);
    // 0 previous, 1 next; with Ctrl held the first or the last page.
    void goPreviousOrNext(int direction);

    // The one inspected figure; none for a pane or anything else.
    std::shared_ptr<tavlocore::TXAssetFigure> inspectedFigure() const;
    // The pane's PDF view, or the inspected figure's live one; null when
    // the figure is not being annotated.
    viewers::PDFDocumentView* viewer() const;
    // Changed by markup and not yet written by the module.
    bool isDocumentModified(const viewers::PDFDocumentView* document) const;

    controls::SegmentedControl* viewerPreviousNextControl() const { return m_previousNext; }
    controls::HVTextField* viewerPageField() const { return m_pageField; }
    QPushButton* viewerActivateButton() const { return m_activateButton; }
    QToolButton* markupButton(viewers::PDFMarkupButton button) const;

protected:
    QWidget* loadView() override;

private:
    // The inspected figure's live PDF view, annotated from a working copy
    // when the figure's file is embedded.
    viewers::PDFDocumentView* liveViewerOfFigure(const std::shared_ptr<tavlocore::TXAssetFigure>& figure) const;
    void startViewingFigure(const platform::Notification& notification);
    void willStopViewingFigure(const platform::Notification& notification);
    void writeViewerOfClosingCanvas(const void* object);
    void pdfPageDidChange();
    void handlePage(const platform::Notification& notification, int direction);
    // Gives an embedded figure's new viewer a working copy to mark up.
    void moveViewerToWorkingCopy(const std::shared_ptr<tavlocore::TXAssetFigure>& figure,
                                 viewers::PDFDocumentView* pdf);
    bool canWriteFigureDocument(const std::shared_ptr<tavlocore::TXAssetFigure>& figure,
                                viewers::PDFDocumentView* pdf) const;
    // Writes a modified document to the figure's file; a refusal is shown
    // and leaves it modified, to be written at the next try.
    void writeDocumentOfFigure(const std::shared_ptr<tavlocore::TXAssetFigure>& figure,
                               viewers::PDFDocumentView* pdf);
    void followViewer(viewers::PDFDocumentView* pdf);
    bool isProjectReadOnly() const;

    QPointer<controls::SegmentedControl> m_previousNext;
    QPointer<controls::HVTextField> m_pageField;
    QPointer<QPushButton> m_activateButton;
    QList<QPointer<QToolButton>> m_markupButtons;
    QSet<const viewers::PDFDocumentView*> m_modifiedDocuments;
    QPointer<viewers::PDFDocumentView> m_followedViewer;
    QList<QMetaObject::Connection> m_viewerConnections;
    bool m_observing = false;
    bool m_movingViewer = false;
};

void registerFigurePDFViewInspectorClasses();

} // namespace inspector
