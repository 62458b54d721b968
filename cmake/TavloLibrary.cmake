# The standard and Qt headers most files include, parsed once for each
# library and test program instead of once for each file. Every target can
# reach them: each layer links Qt's Core, Gui and Widgets through the
# platform layer. The project's own headers stay out, so that a change to
# one rebuilds only what includes it.
set(TAVLO_PRECOMPILED_HEADERS
    <algorithm> <array> <chrono> <cmath> <cstdint> <functional> <limits> <map> <memory> <mutex>
    <optional> <set> <string> <unordered_map> <utility> <vector>
    <QBuffer> <QByteArray> <QCborArray> <QCborMap> <QCborValue> <QCoreApplication> <QDateTime> <QDebug>
    <QDir> <QFile> <QFileInfo> <QHash> <QList> <QLocale> <QMap> <QMimeData> <QObject> <QPointF>
    <QPointer> <QRectF> <QRegularExpression> <QSet> <QSizeF> <QString> <QStringList> <QTimer> <QUrl>
    <QUuid> <QVariant> <QVariantMap>
    <QAction> <QColor> <QFont> <QFontMetrics> <QGuiApplication> <QIcon> <QImage> <QKeyEvent>
    <QMouseEvent> <QPainter> <QPainterPath> <QPixmap>
    <QApplication> <QCheckBox> <QComboBox> <QHBoxLayout> <QLabel> <QLineEdit> <QMenu> <QPushButton>
    <QToolButton> <QVBoxLayout> <QWidget>)
# QtTest's headers stay out: they read definitions Qt gives each test
# program its own value of (its folders), which no shared header can match.
set(TAVLO_TEST_PRECOMPILED_HEADERS <gtest/gtest.h> <QTemporaryDir>)

# The headers are compiled once for the libraries and once for the test
# programs (those that name the test headers), in a target of their own
# that the others reuse: a copy for each target would take some 180 MB of
# disk, gigabytes over the build. The host links what every layer links,
# so that its flags and definitions are theirs.
function(tavlo_precompile_headers target)
    if(NOT TAVLO_PRECOMPILE_HEADERS)
        return()
    endif()
    if(ARGN)
        set(host tavlo_test_precompiled_headers)
    else()
        set(host tavlo_precompiled_headers)
    endif()
    if(NOT TARGET ${host})
        set(host_source "${PROJECT_BINARY_DIR}/${host}.cpp")
        file(WRITE "${host_source}" "// Only the precompiled headers are built here.\n")
        add_library(${host} STATIC "${host_source}")
        if(ARGN)
            target_link_libraries(${host} PRIVATE tavlo_platform GTest::gtest GTest::gmock)
        else()
            target_link_libraries(${host} PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Concurrent Qt6::PrintSupport)
        endif()
        target_precompile_headers(${host} PRIVATE ${TAVLO_PRECOMPILED_HEADERS} ${ARGN})
    endif()
    target_precompile_headers(${target} REUSE_FROM ${host})
endfunction()

# One static library per layer: every .cpp under the folder, public headers
# included as "<layer>/Header.h" from src/.
function(tavlo_add_layer name)
    cmake_parse_arguments(LAYER "" "" "SOURCES;EXCLUDE;EXCLUDE_FOLDERS;LINKS" ${ARGN})
    file(GLOB_RECURSE layer_sources CONFIGURE_DEPENDS
        "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    # A subfolder that is a library of its own.
    foreach(folder IN LISTS LAYER_EXCLUDE_FOLDERS)
        list(FILTER layer_sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/")
    endforeach()
    foreach(excluded IN LISTS LAYER_EXCLUDE)
        list(REMOVE_ITEM layer_sources "${CMAKE_CURRENT_SOURCE_DIR}/${excluded}")
    endforeach()
    set(compiled_sources ${layer_sources})
    list(FILTER compiled_sources INCLUDE REGEX "\\.cpp$")
    if(NOT compiled_sources)
        # A layer that is only being started still links.
        set(empty_source "${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp")
        file(WRITE "${empty_source}" "// Nothing is built here yet.\n")
        list(APPEND layer_sources "${empty_source}")
    endif()
    add_library(${name} STATIC ${layer_sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${LAYER_LINKS})
    tavlo_precompile_headers(${name})
endfunction()

# One GoogleTest binary per library; each test case runs as its own CTest
# test, so each gets its own temporary HOME (see tests/support/TestMain.cpp).
function(tavlo_add_test_binary name)
    cmake_parse_arguments(TEST "" "" "LINKS;EXCLUDE_FOLDERS" ${ARGN})
    file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS
        "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    foreach(folder IN LISTS TEST_EXCLUDE_FOLDERS)
        list(FILTER test_sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/")
    endforeach()
    if(NOT test_sources)
        return()
    endif()
    add_executable(${name} ${test_sources} "${PROJECT_SOURCE_DIR}/tests/support/SanitizerOptions.cpp")
    target_link_libraries(${name} PRIVATE tavlo_test_support ${TEST_LINKS})
    tavlo_precompile_headers(${name} ${TAVLO_TEST_PRECOMPILED_HEADERS})
    # The time-outs catch hangs, not slowness: on a machine busy with other
    # builds a test may take several times as long as on a quiet one.
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 300
        PROPERTIES TIMEOUT 600 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# Programs and files a test starts or reads, built before the test program
# links. A target dependency would hold back compiling the test's files too.
function(tavlo_test_uses test)
    foreach(used IN LISTS ARGN)
        if(TARGET ${used})
            set_property(TARGET ${test} APPEND PROPERTY LINK_DEPENDS "$<TARGET_FILE:${used}>")
        else()
            set_property(TARGET ${test} APPEND PROPERTY LINK_DEPENDS "${used}")
        endif()
    endforeach()
endfunction()
