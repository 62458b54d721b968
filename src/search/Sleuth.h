#pragma once

class QWidget;

namespace search {

class Sleuth {
public:
    // The shared Sleuth window, in front as key window.
    static QWidget* showWindow();
};

} // namespace search
