#pragma once

// A gallery page shown as the Insert popover shows it, for the benchmarks
// that time its opening: a host without a project window, and a shown
// window whose layout takes the page's view.
#include "project/EmbeddedGalleryController.h"

#include <QCoreApplication>
#include <QSize>
#include <QVBoxLayout>
#include <QWidget>

namespace tavlo::bench {

class GalleryPageBenchHost : public project::EmbeddedGalleryControllerDelegate {
public:
    project::ProjectController* projectController() const override { return nullptr; }
    void closeWindow() override {}
};

// Sizes and shows the window; the layout the page's view goes into.
inline QVBoxLayout* showPageWindow(QWidget& window, const QSize& size)
{
    window.resize(size);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    window.show();
    QCoreApplication::processEvents();
    return layout;
}

} // namespace tavlo::bench
