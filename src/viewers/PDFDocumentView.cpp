#include "viewers/PDFDocumentView.h"

#include <QScrollArea>

namespace viewers {

struct PDFDocumentView::State {
    QString path;
    QScrollArea* scrollArea = nullptr;
};

PDFDocumentView::PDFDocumentView(QWidget* parent)
    : QWidget(parent)
    , m_state(new State)
{
    m_state->scrollArea = new QScrollArea(this);
}

PDFDocumentView::~PDFDocumentView()
{
    delete m_state;
}

bool PDFDocumentView::openFile(const QString& path, QString* error)
{
    m_state->path = path;
    if (error)
        *error = QString();
    return false;
}

QString PDFDocumentView::filePath() const { return m_state->path; }
int PDFDocumentView::pageCount() const { return 0; }
int PDFDocumentView::currentPageIndex() const { return 0; }
void PDFDocumentView::goToPage(int) {}
void PDFDocumentView::setDisplayMode(int) {}
int PDFDocumentView::displayMode() const { return 1; }
QString PDFDocumentView::selectedText() const { return {}; }
bool PDFDocumentView::isDirty() const { return false; }
bool PDFDocumentView::save(QString*) { return true; }
QScrollArea* PDFDocumentView::scrollArea() const { return m_state->scrollArea; }

} // namespace viewers
