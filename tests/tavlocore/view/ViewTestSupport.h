/*
 * Supplies a tool that logs the calls a view makes on it, and a holder that shows a view inside a
 * scroll view. A test hands the tool to a view, sends events and compares the log, the points or
 * the event numbers. The holder runs the event loop after showing its window, so layout has been
 * processed before the test reads geometry.
 */
#pragma once

#include "tavlocore/FigureTestContext.h"

#include "tavlocore/view/TXBaseDrawingView.h"
#include "tavlocore/view/TXBaseTool.h"

#include "controls/HVZoomScrollView.h"

#include <QCoreApplication>
#include <QStringList>
#include <QVBoxLayout>

#include <memory>

// A tool that writes down every call it gets, with the points.
class RecordingTool : public tavlocore::TXBaseTool {
public:
    // Without a shared log the tool writes to its own, and m_log then points into this very
    // object. A shared log must outlive the tool.
    explicit RecordingTool(QString name = QStringLiteral("tool"), QStringList* sharedLog = nullptr)
        : m_name(std::move(name))
        , m_log(sharedLog ? sharedLog : &ownLog)
    {
    }

    void activate() override { m_log->append(m_name + QStringLiteral(" activate")); }
    void deactivate() override { m_log->append(m_name + QStringLiteral(" deactivate")); }
    void mouseDownEventAtLocalPoint(const tavlocore::TXEvent& event, const QPointF& point) override
    {
        record(QStringLiteral("down"), event, point);
    }
    void mouseDragEventAtLocalPoint(const tavlocore::TXEvent& event, const QPointF& point) override
    {
        record(QStringLiteral("drag"), event, point);
    }
    void mouseUpEventAtLocalPoint(const tavlocore::TXEvent& event, const QPointF& point) override
    {
        record(QStringLiteral("up"), event, point);
    }
    void mouseMoveEventAtLocalPoint(const tavlocore::TXEvent& event, const QPointF& point) override
    {
        record(QStringLiteral("move"), event, point);
    }
    bool keyDownEvent(const tavlocore::TXEvent& event) override
    {
        // Typing A gives "tool key a". The returned flag tells the view whether to pass the key on
        // to its parent.
        m_log->append(m_name + QStringLiteral(" key ") + event.characters);
        return consumeKeys;
    }
    void flagsChanged(const tavlocore::TXEvent&) override { m_log->append(m_name + QStringLiteral(" flags")); }
    bool isSelectionTool() const override { return selectionTool; }

    QStringList ownLog;
    QList<QPointF> points;
    QList<qint64> eventNumbers;
    bool consumeKeys = false;
    bool selectionTool = false;

private:
    // points and eventNumbers grow together, so one index names the same mouse call in both. The
    // log also holds activation and key entries, so its indexes differ.
    void record(const QString& what, const tavlocore::TXEvent& event, const QPointF& point)
    {
        m_log->append(m_name + QLatin1Char(' ') + what);
        points.append(point);
        eventNumbers.append(event.eventNumber);
    }

    QString m_name;
    QStringList* m_log;
};

// A window holding a zoom scroll view whose document is the view.
template <typename View>
struct ScrolledView {
    explicit ScrolledView(QSize windowSize = QSize(400, 300))
    {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        scrollView = new controls::HVZoomScrollView;
        scrollView->setFrameShape(QFrame::NoFrame);
        layout->addWidget(scrollView);
        view = new View;
        // The document is larger than the default 400 by 300 window, so there is room to scroll
        // both ways.
        scrollView->setDocumentView(view, QSizeF(1000, 800));
        window->resize(windowSize);
        window->show();
        settle();
    }

    static void settle()
    {
        // Handling one event can post others, such as layout requests, hence several passes.
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }

    // Owns the scroll view through Qt's parent chain, so the raw pointers below must not be used
    // after it is gone.
    std::unique_ptr<QWidget> window;
    controls::HVZoomScrollView* scrollView = nullptr;
    View* view = nullptr;
};
