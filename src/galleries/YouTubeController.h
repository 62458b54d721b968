#pragma once

#include "project/EmbeddedGalleryController.h"

#include <QLineEdit>
#include <QPointer>
#include <QString>

class QUrl;
class QWidget;

namespace galleries {

// The Insert popover's page for a video link: one field, whose link the
// window's canvas embeds as a player when it knows the video service.
// Main thread only.
class YouTubeController : public project::EmbeddedGalleryController {
    Q_OBJECT
public:
    explicit YouTubeController(project::EmbeddedGalleryControllerDelegate* delegate, QObject* parent = nullptr);
    ~YouTubeController() override;

    QWidget* view() override;
    void setupUI() override;
    // Return in the field does the same while the link can be inserted.
    Q_INVOKABLE void choose(QObject* sender) override;

    QLineEdit* videoURLField() const { return m_videoURLField; }

    // The text as typed (nothing trimmed or completed) when it is a whole
    // http or https address with a host; which hosts play is the canvas's
    // call.
    static bool isInsertableVideoLink(const QString& text);

private:
    void controlTextDidChange();

    QPointer<QWidget> m_view;
    QPointer<QLineEdit> m_videoURLField;
};

} // namespace galleries
