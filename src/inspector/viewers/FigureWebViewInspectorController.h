#pragma once

#include "controls/ProgressIndicator.h"
#include "controls/SegmentedControl.h"
#include "controls/text/HVTextField.h"
#include "inspector/InspectorModuleController.h"

#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>

#include <memory>
#include <optional>

namespace hvcore {
class LiveWebView;
}

namespace platform {
struct Notification;
}

namespace tavlocore {
class TXAssetFigure;
}

namespace inspector {

// The bar's small browser for one web-link figure shown as a live page:
// back and forward, the address (Return loads it in the live page), storing
// the address in the figure, starting and stopping the live page, reload,
// and a spinner at the address's right end while a page loads. Hidden for
// anything else, organizer web panes included.
class FigureWebViewInspectorController : public InspectorModuleController {
    Q_OBJECT
public:
    FigureWebViewInspectorController();
    ~FigureWebViewInspectorController() override;

    QString title() const override;
    void activate() override;
    void deactivate() override;
    void refresh() override;

    // Without "://" a text gets "https://" in front, and a single word
    // also "www." and ".com" around it; surrounding blanks go.
    static QString normalizedBrowserAddress(const QString& text);
    // The normalised address as a URL a live page may load (http or https
    // with a host); none for anything else.
    static std::optional<QUrl> browserURLFromText(const QString& text);

    Q_INVOKABLE void takeBrowserURLFrom(QObject* sender);
    Q_INVOKABLE void browserPreviousNext(QObject* sender);
    Q_INVOKABLE void browserRefresh(QObject* sender);
    Q_INVOKABLE void browserSaveURL(QObject* sender);
    Q_INVOKABLE void browserActivate(QObject* sender);

    // The one inspected figure, while it shows its page live (or could).
    std::shared_ptr<tavlocore::TXAssetFigure> inspectedFigure() const;
    // The inspected figure's live web view, null while it is not viewed.
    QWidget* liveWebView() const;

    controls::SegmentedControl* browserPreviousNextControl() const { return m_previousNext; }
    controls::HVTextField* browserURLField() const { return m_urlField; }
    QToolButton* browserSaveURLButton() const { return m_saveButton; }
    QPushButton* browserActivateButton() const { return m_activateButton; }
    QToolButton* browserRefreshButton() const { return m_refreshButton; }
    controls::ProgressIndicator* browserProgressIndicator() const { return m_progressIndicator; }

protected:
    QWidget* loadView() override;

private:
    hvcore::LiveWebView* liveWebViewController() const;
    // What the field shows when nothing is being typed: the live page's
    // address, else the stored one.
    QString shownAddress() const;
    void showAddressAgain();
    void enableHistorySegments(const hvcore::LiveWebView* page);
    void placeProgressIndicator(bool loading);
    bool isTypingAddress() const;
    void webViewDidStartProvisionalLoadForFrame(const platform::Notification& notification);
    void webViewDidFinishProvisionalLoadForFrame(const platform::Notification& notification);

    QPointer<controls::SegmentedControl> m_previousNext;
    QPointer<controls::HVTextField> m_urlField;
    QPointer<QToolButton> m_saveButton;
    QPointer<QPushButton> m_activateButton;
    QPointer<QToolButton> m_refreshButton;
    QPointer<controls::ProgressIndicator> m_progressIndicator;
    bool m_observing = false;
};

void registerFigureWebViewInspectorClasses();

} // namespace inspector
