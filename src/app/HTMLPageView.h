#pragma once

#include <QTextBrowser>

namespace app {

// A page of our own or of the maker's site shown as rich text: no scripts,
// nothing fetched or read for it (images, style sheets), and a link click
// only reports the link; where it goes is its owner's decision.
class HTMLPageView : public QTextBrowser {
    Q_OBJECT
public:
    explicit HTMLPageView(QWidget* parent = nullptr);

    QVariant loadResource(int type, const QUrl& name) override;
};

} // namespace app
