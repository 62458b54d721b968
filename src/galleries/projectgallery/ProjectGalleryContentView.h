#pragma once

#include <QWidget>

namespace galleries {

// The gallery window's content: dragging its background moves the window,
// dragging the grip at the lower right resizes it.
class ProjectGalleryContentView : public QWidget {
    Q_OBJECT
public:
    explicit ProjectGalleryContentView(QWidget* parent = nullptr);
    ~ProjectGalleryContentView() override;

    // --- gallery window ---
    // --- end of gallery window ---
};

} // namespace galleries
