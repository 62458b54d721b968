/*
 * Lets the inspector bar drive a web-link figure's live page and mirrors that page's state back
 * into the bar's controls. refresh() narrows the selection to web-link figures and stores the
 * result, and the button and Return handlers then look up figure, viewer widget and page from that
 * stored list on each call, so no pointer to a page is kept that could go stale. Starting or
 * stopping goes to the canvas, whose notifications lead back to refresh(), while load
 * notifications update the spinner, address and history buttons. The address field's modified flag
 * is shared state: it decides whether a load may overwrite the text.
 */
#include "inspector/viewers/FigureWebViewInspectorController.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/viewing/LiveViewers.h"
#include "controls/ProgressIndicator.h"
#include "controls/SegmentedControl.h"
#include "controls/text/HVTextField.h"
#include "hvcore/WebParts.h"
#include "inspector/InspectedObjects.h"
#include "inspector/InspectorController.h"
#include "inspector/InspectorModuleClasses.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/view/TXBaseDrawingView.h"

#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QWidget>

namespace inspector {

using tavlocore::TXAssetFigure;
using tavlocore::TXBaseFigure;

namespace {

// The segment numbers tie the images and tool tips set in loadView() to the switch in
// browserPreviousNext() and to enableHistorySegments(), so all three must agree.
constexpr int kBackSegment = 0;
constexpr int kForwardSegment = 1;
constexpr quint32 kAddressRestrictions = tavlocore::kTXRestrictionLocked | tavlocore::kTXRestrictionEditingLocked;
constexpr int kIndicatorSize = 16;
// The spinner keeps this far from the field's right edge while it spins.
constexpr int kIndicatorInset = 5;

const QString kSpecificDomainHint = QStringLiteral("SpecificDomainHint");

// A web-link figure that shows its page, as a preview or live.
std::shared_ptr<TXAssetFigure> webLinkFigureOf(const QVariant& object)
{
    auto figure = inspectedObjectAs<TXAssetFigure, TXBaseFigure>(object);
    if (!figure || !figure->isURLFigure())
        return nullptr;
    // Previews pass here as well, so inspectedFigure() can return a figure while the module is
    // hidden; refresh() makes the narrower test for a live page itself.
    const int shown = figure->displayingAs();
    return shown == tavlocore::kTXDisplayingAsPreview || shown == tavlocore::kTXDisplayingAsLiveWebPage ? figure
                                                                                                         : nullptr;
}

// The comparison is exact and case-sensitive, so a hint spelled "youtube" does not count. The
// answer only picks "Playing" or "Browsing" for the button's text.
bool isVideoSite(const TXAssetFigure& figure)
{
    const QString hint = figure.attributeForKey(kSpecificDomainHint).toString();
    return hint == QLatin1String("YouTube") || hint == QLatin1String("Vimeo");
}

// Both the active and the inactive group are set so that the colour stays when the window loses
// focus. The disabled group is left alone, and a greyed button keeps its usual text colour.
void setTextColor(QPushButton* button, const QColor& color)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::Active, QPalette::ButtonText, color);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, color);
    button->setPalette(palette);
}

} // namespace

FigureWebViewInspectorController::FigureWebViewInspectorController()
    : InspectorModuleController(QStringLiteral("FigureWebViewInspectorController"))
{
}

FigureWebViewInspectorController::~FigureWebViewInspectorController()
{
    // The observers capture this, so they have to go even when the module is destroyed without
    // deactivate() having run.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

QString FigureWebViewInspectorController::title() const
{
    return platform::localizedString("WebView");
}

QWidget* FigureWebViewInspectorController::loadView()
{
    // The controls are children of this widget and die with it. The members are QPointers, which
    // then turn null, and that is why some methods test them before use.
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("FigureWebViewInspector"));
    view->resize(520, 27);
    QStyle* style = view->style();

    m_previousNext = new controls::SegmentedControl(view);
    m_previousNext->setObjectName(QStringLiteral("browserPreviousNext"));
    m_previousNext->setTrackingMode(controls::SegmentedControl::TrackingMode::Momentary);
    m_previousNext->setSegmentCount(2);
    m_previousNext->setImageForSegment(style->standardIcon(QStyle::SP_ArrowBack), kBackSegment);
    m_previousNext->setImageForSegment(style->standardIcon(QStyle::SP_ArrowForward), kForwardSegment);
    m_previousNext->setToolTipForSegment(platform::localizedString("Go back"), kBackSegment);
    m_previousNext->setToolTipForSegment(platform::localizedString("Go forward"), kForwardSegment);
    m_previousNext->setGeometry(0, 2, 52, 22);
    connect(m_previousNext, &controls::SegmentedControl::activated, this,
            [this] { browserPreviousNext(m_previousNext); });

    m_urlField = new controls::HVTextField(view);
    m_urlField->setObjectName(QStringLiteral("browserURLField"));
    m_urlField->setPlaceholderText(platform::localizedString("Address"));
    m_urlField->setToolTip(platform::localizedString("The page's address; Return loads it"));
    m_urlField->setGeometry(60, 2, 260, 22);
    connect(m_urlField, &QLineEdit::returnPressed, this, [this] { takeBrowserURLFrom(m_urlField); });

    // Inside the field, so the bar's packing leaves it where it spins.
    m_progressIndicator = new controls::ProgressIndicator(m_urlField);
    m_progressIndicator->setObjectName(QStringLiteral("browserProgressIndicator"));
    m_progressIndicator->setIndeterminate(true);
    m_progressIndicator->resize(kIndicatorSize, kIndicatorSize);
    m_progressIndicator->hide();

    m_saveButton = new QToolButton(view);
    m_saveButton->setObjectName(QStringLiteral("browserSaveURLButton"));
    m_saveButton->setIcon(style->standardIcon(QStyle::SP_DialogSaveButton));
    m_saveButton->setToolTip(platform::localizedString("Store the address in the figure"));
    m_saveButton->setGeometry(330, 2, 24, 22);
    connect(m_saveButton, &QToolButton::clicked, this, [this] { browserSaveURL(m_saveButton); });

    m_activateButton = new QPushButton(platform::localizedString("Start Browsing"), view);
    m_activateButton->setObjectName(QStringLiteral("browserActivateButton"));
    // With tab focus only, a click on this button does not take the keyboard focus away from the
    // address field.
    m_activateButton->setFocusPolicy(Qt::TabFocus);
    m_activateButton->setGeometry(360, 2, 110, 22);
    connect(m_activateButton, &QPushButton::clicked, this, [this] { browserActivate(m_activateButton); });

    m_refreshButton = new QToolButton(view);
    m_refreshButton->setObjectName(QStringLiteral("browserRefreshButton"));
    m_refreshButton->setIcon(style->standardIcon(QStyle::SP_BrowserReload));
    m_refreshButton->setToolTip(platform::localizedString("Reload the page"));
    m_refreshButton->setGeometry(476, 2, 24, 22);
    connect(m_refreshButton, &QToolButton::clicked, this, [this] { browserRefresh(m_refreshButton); });
    return view;
}

void FigureWebViewInspectorController::activate()
{
    // A second activate() without a deactivate() between would register each observer twice, and
    // every notification would then be handled twice.
    if (m_observing)
        return;
    m_observing = true;
    platform::NotificationCenter& centre = platform::NotificationCenter::defaultCenter();
    // Starting or stopping a figure's viewer changes nearly everything the bar shows, so both
    // notifications simply rebuild the state through refresh(). The two load notifications get
    // narrower handlers, which can spare text being typed.
    const auto refreshing = [this](const platform::Notification&) { refresh(); };
    centre.addObserver(this, tavlocore::kBaseDrawingViewStartViewingFigure, nullptr, refreshing);
    centre.addObserver(this, tavlocore::kBaseDrawingViewStopViewingFigure, nullptr, refreshing);
    centre.addObserver(this, tavlocore::kBaseDrawingViewWebViewDidStartProvisionalLoadForFrame, nullptr,
                       [this](const platform::Notification& notification) {
                           webViewDidStartProvisionalLoadForFrame(notification);
                       });
    centre.addObserver(this, tavlocore::kBaseDrawingViewWebViewDidFinishProvisionalLoadForFrame, nullptr,
                       [this](const platform::Notification& notification) {
                           webViewDidFinishProvisionalLoadForFrame(notification);
                       });
}

void FigureWebViewInspectorController::deactivate()
{
    // This one call drops all four observers, and clearing the flag lets a later activate()
    // register them again.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    m_observing = false;
}

// Reads the list that refresh() last stored, so a changed selection counts only after the next
// refresh(). With two web-link figures selected the result is null, and the module hides.
std::shared_ptr<TXAssetFigure> FigureWebViewInspectorController::inspectedFigure() const
{
    const QVariantList& objects = filteredObjects();
    return objects.size() == 1 ? webLinkFigureOf(objects.front()) : nullptr;
}

QWidget* FigureWebViewInspectorController::liveWebView() const
{
    // Each step needs the one before: no single figure means no canvas is asked, and no canvas
    // means there is no viewer.
    const auto figure = inspectedFigure();
    canvas::IdeaSpaceView* canvasView = figure ? activeIdeaSpaceView() : nullptr;
    QWidget* viewer = canvasView ? canvasView->viewerForFigure(figure) : nullptr;
    // A figure's viewer is its web view only while it has a page on it.
    return canvas::LiveWebViewer::controllerOf(viewer) ? viewer : nullptr;
}

hvcore::LiveWebView* FigureWebViewInspectorController::liveWebViewController() const
{
    return canvas::LiveWebViewer::controllerOf(liveWebView());
}

QString FigureWebViewInspectorController::shownAddress() const
{
    // The live page wins over the stored address, since links and redirects may have moved it on.
    // Until its first address is known the page's URL is empty, and the figure's stored one is
    // shown instead.
    if (const hvcore::LiveWebView* page = liveWebViewController(); page && !page->url().isEmpty())
        return page->url().toString();
    const auto figure = inspectedFigure();
    const auto asset = figure ? figure->asset() : nullptr;
    return asset ? asset->URL().toString() : QString();
}

void FigureWebViewInspectorController::refresh()
{
    // The result is dropped; the call is here so that the controls made by loadView() exist before
    // the lines below use them without null checks.
    view();
    QVariantList figures;
    if (InspectorController* bar = inspectorController())
        for (const QVariant& object : bar->selectedObjects())
            if (webLinkFigureOf(object))
                figures.append(object);
    // Has to come before inspectedFigure(), which reads this list. Without a bar the list is empty
    // and the module hides.
    setFilteredObjects(figures);

    const auto figure = inspectedFigure();
    if (!figure || figure->displayingAs() != tavlocore::kTXDisplayingAsLiveWebPage) {
        view()->setHidden(true);
        return;
    }
    view()->setHidden(false);
    const hvcore::LiveWebView* page = liveWebViewController();

    const auto library = assetLibrary();
    // A lock blocks changing the address by typing or saving. Starting, stopping, reloading and
    // the history buttons do not look at it.
    const bool locked = figure->isRestrictionEnabledIncludeInherited(kAddressRestrictions, true);
    m_urlField->setReadOnly(locked);
    // Saving also needs an asset to hold the address and a library that is not read-only; having
    // no library does not block it. browserSaveURL() relies on this enabled state as its
    // permission check.
    m_saveButton->setEnabled(!locked && figure->asset() && !(library && library->isReadOnly()));

    m_activateButton->show();
    m_saveButton->show();
    const bool video = isVideoSite(*figure);
    if (page) {
        m_activateButton->setText(platform::localizedString(video ? "Stop Playing" : "Stop Browsing"));
        setTextColor(m_activateButton, QColor(200, 0, 0));
    } else {
        m_activateButton->setText(platform::localizedString(video ? "Start Playing" : "Start Browsing"));
        setTextColor(m_activateButton, QColor(6, 141, 16));
    }

    // Setting the text of a line edit clears its modified flag, so a refresh replaces even an
    // address that is half typed, unlike the load handlers.
    m_urlField->setText(shownAddress());
    placeProgressIndicator(false);
    enableHistorySegments(page);
    m_refreshButton->setEnabled(page != nullptr);
}

QString FigureWebViewInspectorController::normalizedBrowserAddress(const QString& text)
{
    const QString address = text.trimmed();
    if (address.contains(QLatin1String("://")))
        return address;
    if (address.contains(QLatin1Char('.')))
        return QStringLiteral("https://%1").arg(address);
    return QStringLiteral("https://www.%1.com").arg(address);
}

std::optional<QUrl> FigureWebViewInspectorController::browserURLFromText(const QString& text)
{
    // Strict parsing refuses malformed text where the tolerant mode would repair it:
    // "example.org/a b" yields no URL because of the blank.
    const QUrl url(normalizedBrowserAddress(text), QUrl::StrictMode);
    if (!url.isValid() || !hvcore::LiveWebView::isLoadableURL(url))
        return std::nullopt;
    return url;
}

// Throws away what was typed and clears the field's modified flag, so later loads may update the
// text again.
void FigureWebViewInspectorController::showAddressAgain()
{
    if (m_urlField)
        m_urlField->setText(shownAddress());
}

void FigureWebViewInspectorController::takeBrowserURLFrom(QObject* sender)
{
    auto* field = qobject_cast<QLineEdit*>(sender);
    // Return needs a running page: without one the typed text simply stays in the field, from
    // where browserSaveURL() can still store it.
    hvcore::LiveWebView* page = liveWebViewController();
    if (!field || !page)
        return;
    const std::optional<QUrl> url = browserURLFromText(field->text());
    // Outside input: what is no web address loads nothing.
    if (!url || !page->load(*url))
        showAddressAgain();
    else
        field->setText(url->toString());
}

void FigureWebViewInspectorController::browserPreviousNext(QObject* sender)
{
    auto* segments = qobject_cast<controls::SegmentedControl*>(sender);
    hvcore::LiveWebView* page = liveWebViewController();
    if (!segments || !page)
        return;
    // What was typed and not loaded gives way to where the page goes.
    m_urlField->setModified(false);
    switch (segments->selectedSegment()) {
    case kBackSegment:
        page->goBack();
        break;
    case kForwardSegment:
        page->goForward();
        break;
    default:
        break;
    }
}

void FigureWebViewInspectorController::browserRefresh(QObject*)
{
    if (hvcore::LiveWebView* page = liveWebViewController()) {
        // Cleared before the reload so that isTypingAddress() is already false when the load
        // notifications arrive, even if the field still has the focus.
        m_urlField->setModified(false);
        page->reload();
    }
}

void FigureWebViewInspectorController::browserSaveURL(QObject*)
{
    const auto figure = inspectedFigure();
    const auto asset = figure ? figure->asset() : nullptr;
    // Because this can be invoked without a click, the button's enabled state is checked here too;
    // it carries the lock and read-only decision of the last refresh().
    if (!asset || !m_urlField || !m_saveButton || !m_saveButton->isEnabled())
        return;
    // A text that makes no web address would leave the figure without one.
    if (const std::optional<QUrl> url = browserURLFromText(m_urlField->text())) {
        asset->setURL(*url);
        const auto library = assetLibrary();
        if (platform::UndoManager* undo = library ? library->undoManager() : nullptr)
            undo->setActionName(platform::localizedString("Set URL"));
    }
    // While a page is live this shows the page's address, not the one just stored. With no page,
    // the newly stored address appears in its completed form.
    showAddressAgain();
}

void FigureWebViewInspectorController::browserActivate(QObject*)
{
    const auto figure = inspectedFigure();
    canvas::IdeaSpaceView* canvasView = figure ? activeIdeaSpaceView() : nullptr;
    if (!canvasView)
        return;
    // The canvas's start and stop notifications refresh the module.
    if (canvasView->viewerForFigure(figure))
        canvasView->stopViewingFigure(figure);
    else
        canvasView->startViewingFigure(figure);
}

// A null page disables both segments, which is how refresh() shows a figure that is not being
// viewed.
void FigureWebViewInspectorController::enableHistorySegments(const hvcore::LiveWebView* page)
{
    m_previousNext->setEnabledForSegment(page && page->canGoBack(), kBackSegment);
    m_previousNext->setEnabledForSegment(page && page->canGoForward(), kForwardSegment);
}

void FigureWebViewInspectorController::placeProgressIndicator(bool loading)
{
    if (!m_progressIndicator || !m_urlField)
        return;
    // For a field 260 wide and a spinner of 16, loading puts the spinner at x = 260 - 16 - 5 = 239
    // and reserves a right margin of 21. At rest it is parked at 244, hidden, with no margin. The
    // field's width is read on each call, so a resized field is taken into account the next time.
    const int inset = loading ? kIndicatorInset : 0;
    m_progressIndicator->move(m_urlField->width() - m_progressIndicator->width() - inset, loading ? 1 : 0);
    // The typed text stops short of the spinner.
    m_urlField->setTextMargins(0, 0, loading ? m_progressIndicator->width() + inset : 0, 0);
    if (loading) {
        m_progressIndicator->show();
        m_progressIndicator->startAnimation();
    } else {
        m_progressIndicator->stopAnimation();
        m_progressIndicator->hide();
    }
}

// Both conditions are needed: focus alone may be just a click into the field, and a leftover edit
// without focus may be overwritten. Line edits set the modified flag on user edits and clear it in
// setText().
bool FigureWebViewInspectorController::isTypingAddress() const
{
    // A page's own loads never take away what the user is typing.
    return m_urlField && m_urlField->hasFocus() && m_urlField->isModified();
}

void FigureWebViewInspectorController::webViewDidStartProvisionalLoadForFrame(
    const platform::Notification& notification)
{
    QWidget* web = liveWebView();
    // Notifications come for other figures' pages too, so the sender is compared by address with
    // the inspected figure's web view. The comparison uses the QWidget pointer, and a poster has
    // to pass that same pointer.
    if (!web || notification.object != static_cast<const void*>(web))
        return;
    placeProgressIndicator(true);
    // A first load has no address yet; the finish shows it.
    const hvcore::LiveWebView* page = canvas::LiveWebViewer::controllerOf(web);
    if (page && !page->url().isEmpty() && !isTypingAddress())
        m_urlField->setText(page->url().toString());
}

void FigureWebViewInspectorController::webViewDidFinishProvisionalLoadForFrame(
    const platform::Notification& notification)
{
    QWidget* web = liveWebView();
    if (!web || notification.object != static_cast<const void*>(web))
        return;
    // The spinner stops even while the user is typing; only the text is held back.
    placeProgressIndicator(false);
    const hvcore::LiveWebView* page = canvas::LiveWebViewer::controllerOf(web);
    // Where the load ended up (redirects, history steps).
    if (page && !page->url().isEmpty() && !isTypingAddress())
        m_urlField->setText(page->url().toString());
    // A finished load can change what lies behind and ahead in the history, so both segments are
    // worked out again.
    enableHistorySegments(page);
}

void registerFigureWebViewInspectorClasses()
{
    // The name matches the one the constructor passes to the base class, and each call of the
    // factory makes a new controller.
    registerInspectorModuleClass(QStringLiteral("FigureWebViewInspectorController"),
                                 [] { return new FigureWebViewInspectorController; });
}

} // namespace inspector
