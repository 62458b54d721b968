#pragma once

#include "hvcore/Renderers.h"
#include "hvcore/web/HVWebPage.h"

#include <QList>
#include <QTimer>

#include <optional>

namespace hvcore {

// The page a view renders equations in. Renderings and printings run one
// at a time in the order asked for; a rendering still waiting when a newer
// one is asked for gives way to it, without an answer.
class MathjaxPage : public HVWebPage {
    Q_OBJECT
public:
    struct Rendering {
        QString source;
        int format = Mathjax::kEquationFormatTeX;
        QString fontName;
        QString cssFontFamily;
        double cssFontSizePx = 0;
        bool inlineRendering = false;
        int alignment = 0;
        Mathjax::RenderCompletion completion;
    };
    struct Printing {
        QString equation;
        QSizeF measuredContent;
        double baselineOffset = 0;
        Mathjax::PDFCompletion completion;
    };

    explicit MathjaxPage(QObject* parent = nullptr);

    void render(Rendering rendering);
    void print(Printing printing);

    // How long MathJax may take to load or to render before it counts as failed.
    static constexpr int kAnswerTimeoutMilliseconds = 30000;

private:
    struct Operation {
        std::optional<Rendering> rendering;
        std::optional<Printing> printing;
    };

    void runNext();
    void load(const QString& fontName);
    void start(Rendering rendering);
    void startPrint(Printing printing);
    void consoleMessage(const QString& message);
    void rendered(const QVariantMap& answer);
    void finishPrint(const Printing& printing, const QByteArray& pdf, const QString& error);
    void fail(const QString& error);

    QString m_loadedFont;
    bool m_loading = false;
    bool m_ready = false;
    QList<Operation> m_queue;
    // The operation under way, if any.
    std::optional<Rendering> m_rendering;
    bool m_printing = false;
    quint64 m_nextIdentifier = 1;
    quint64 m_renderingIdentifier = 0;
    bool m_lastRenderingSucceeded = false;
    QTimer m_timeout;
};

} // namespace hvcore
