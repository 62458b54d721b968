/*
 * Offers a page with one link field and passes an accepted link to the active canvas. One parser,
 * videoLinkOfText, decides for the button, the Return key and the insertion, so the three cannot
 * disagree. The view is built on first demand, and setupUI relies on it to have the field before
 * it arranges the focus.
 */
#include "galleries/YouTubeController.h"

#include "canvas/IdeaSpaceView.h"
#include "platform/Localization.h"
#include "project/ProjectController.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace galleries {

namespace {

// Text such as "abc" parses as a relative URL but has no host, so it yields nothing. QUrl keeps
// schemes in lower case, so "HTTPS" passes the comparison too.
std::optional<QUrl> videoLinkOfText(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return std::nullopt;
    return url;
}

} // namespace

YouTubeController::YouTubeController(project::EmbeddedGalleryControllerDelegate* delegate, QObject* parent)
    : EmbeddedGalleryController(delegate, parent)
{
}

// The host's layout only lends the view its place; it goes with the page.
YouTubeController::~YouTubeController()
{
    // If a parent has already destroyed the view, the QPointer is null and the delete does
    // nothing.
    delete m_view;
}

bool YouTubeController::isInsertableVideoLink(const QString& text)
{
    return videoLinkOfText(text).has_value();
}

QWidget* YouTubeController::view()
{
    // Later calls return the same widget; if it was destroyed in between, the cleared pointer
    // leads to a new one.
    if (m_view)
        return m_view;
    m_view = new QWidget;
    m_view->setObjectName(QStringLiteral("YouTubeController"));
    m_view->setMinimumWidth(320);
    auto* layout = new QVBoxLayout(m_view);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(6);
    auto* label = new QLabel(platform::localizedString("Video link:"), m_view);
    layout->addWidget(label);
    m_videoURLField = new QLineEdit(m_view);
    m_videoURLField->setObjectName(QStringLiteral("videoURLField"));
    m_videoURLField->setPlaceholderText(QStringLiteral("https://"));
    m_videoURLField->setClearButtonEnabled(true);
    label->setBuddy(m_videoURLField);
    layout->addWidget(m_videoURLField);
    layout->addStretch(1);
    connect(m_videoURLField, &QLineEdit::textChanged, this, [this] { controlTextDidChange(); });
    connect(m_videoURLField, &QLineEdit::returnPressed, this, [this] {
        // The check is needed because choose closes the window even when there is no link to
        // insert.
        if (m_videoURLField && isInsertableVideoLink(m_videoURLField->text()))
            choose(m_videoURLField);
    });
    return m_view;
}

void YouTubeController::setupUI()
{
    view();
    if (QAbstractButton* button = embeddedGalleryDelegate()->chooseButton())
        button->setEnabled(false);
    // The host puts the view in place after this, and focus moves as it
    // hides its own list; the field takes it once that is done.
    QMetaObject::invokeMethod(
        this,
        [field = m_videoURLField] {
            // The lambda holds its own QPointer, so a field destroyed before the queued call runs
            // is noticed, and a hidden one is left alone.
            if (field && field->isVisible())
                field->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

void YouTubeController::controlTextDidChange()
{
    if (QAbstractButton* button = embeddedGalleryDelegate()->chooseButton())
        button->setEnabled(m_videoURLField && isInsertableVideoLink(m_videoURLField->text()));
}

void YouTubeController::choose(QObject*)
{
    const std::optional<QUrl> link = m_videoURLField ? videoLinkOfText(m_videoURLField->text()) : std::nullopt;
    if (link) {
        project::ProjectController* controller = embeddedGalleryDelegate()->projectController();
        // The cast gives null for a missing view or one of another class; then nothing is
        // inserted, yet the window still closes.
        if (auto* canvas = qobject_cast<canvas::IdeaSpaceView*>(controller ? controller->activeIdeaSpaceView() : nullptr))
            canvas->insertYouTubeWithURL(*link);
    }
    embeddedGalleryDelegate()->closeWindow();
}

} // namespace galleries
