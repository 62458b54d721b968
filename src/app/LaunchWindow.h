#pragma once

#include <QMainWindow>

namespace app {

// The window that carries the main menu while no project is open.
class LaunchWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit LaunchWindow(QWidget* parent = nullptr);
};

} // namespace app
