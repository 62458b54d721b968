#pragma once

// A project window's canvas driven by mouse and keys, as a user works on it.
#include "JourneyFixture.h"

#include "support/PDFTestFiles.h"

#include "canvas/IdeaSpaceView.h"
#include "controls/IdeaSpaceOverlayView.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/render/TXPDFDocuments.h"

#include "platform/Localization.h"
#include "platform/UndoManager.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

namespace tavlo::journeys {
using tavlocore::TXFigureList;

// What a figure is, as far as the user sees it.
struct FigureLook {
    QString uuid;
    QRectF bounds;
    QString text;
    bool operator==(const FigureLook&) const = default;
};

class CanvasJourney : public JourneyFixture {
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
        // The built-in shapes unless a test chooses others.
        defaults().removeObjectForKey(QStringLiteral("Shapes"));
    }

    // File › New, with the new window in front and its canvas in focus.
    canvas::IdeaSpaceView* newProject()
    {
        if (!choose(QStringLiteral("newDocument:")))
            return nullptr;
        project::ProjectController* controller = frontController();
        if (!controller)
            return nullptr;
        activate(controller->window());
        auto* view = qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView());
        if (view)
            view->setFocus(Qt::OtherFocusReason);
        settle();
        return view;
    }

    static QPoint at(canvas::IdeaSpaceView* view, const QPointF& point)
    {
        return view->convertPointToWidget(point).toPoint();
    }

    // The menu a right click at the canvas point opens.
    QMenu* rightClick(canvas::IdeaSpaceView* view, const QPointF& point)
    {
        QTest::mouseClick(view, Qt::RightButton, {}, at(view, point));
        settle();
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    // Chooses the item of the open menu as the user does: validated, then
    // triggered, the menu closing.
    bool chooseInMenu(QMenu* menu, const char* title)
    {
        platform::MenuItem* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            auto* item = qobject_cast<platform::MenuItem*>(action);
            if (item && item->title() == platform::localizedString(title))
                chosen = item;
        }
        if (!chosen)
            return false;
        platform::updateMenuItem(chosen);
        const bool enabled = chosen->isEnabled();
        if (enabled)
            chosen->trigger();
        menu->close();
        settle();
        return enabled;
    }

    // The item of that title in the menu or its submenus.
    static platform::MenuItem* titled(const QMenu* menu, const QString& title)
    {
        for (QAction* action : menu->actions()) {
            auto* item = qobject_cast<platform::MenuItem*>(action);
            if (item && item->title() == title)
                return item;
            if (action->menu())
                if (platform::MenuItem* inner = titled(action->menu(), title))
                    return inner;
        }
        return nullptr;
    }

    // Chooses the item as a user does: only when validation enables it.
    bool chooseItem(platform::MenuItem* item)
    {
        if (!item || !platform::updateMenuItem(item))
            return false;
        item->trigger();
        settle();
        return true;
    }

    // The jump highlights shown over the window's canvases.
    static int shownOverlays(const QWidget* window)
    {
        int shown = 0;
        for (auto* overlay : window->findChildren<controls::IdeaSpaceOverlayView*>())
            shown += overlay->isVisible() ? 1 : 0;
        return shown;
    }

    // A press, a few moves and a release, as a hand would drag.
    void drag(canvas::IdeaSpaceView* view, const QPointF& from, const QPointF& to)
    {
        QTest::mousePress(view, Qt::LeftButton, {}, at(view, from));
        for (int step = 1; step <= 5; ++step)
            QTest::mouseMove(view, at(view, from + (to - from) * (step / 5.0)));
        QTest::mouseRelease(view, Qt::LeftButton, {}, at(view, to));
        settle();
    }

    void click(canvas::IdeaSpaceView* view, const QPointF& point)
    {
        QTest::mouseClick(view, Qt::LeftButton, {}, at(view, point));
        settle();
    }

    // A click, then the second press that makes it a double-click, and its release.
    void doubleClick(canvas::IdeaSpaceView* view, const QPointF& point)
    {
        QTest::mouseClick(view, Qt::LeftButton, {}, at(view, point));
        QTest::mouseDClick(view, Qt::LeftButton, {}, at(view, point));
        QTest::mouseRelease(view, Qt::LeftButton, {}, at(view, point));
        settle();
    }

    // A tool key typed on the canvas; it travels up to the window.
    void pressKey(canvas::IdeaSpaceView* view, const QString& key)
    {
        QTest::keyClick(view, key.at(0).toLatin1());
        settle();
    }

    // A list of items on the canvas; the canvas has no command that makes one yet.
    std::shared_ptr<tavlocore::TXCollectionFigure> addList(canvas::IdeaSpaceView* view, const QStringList& names)
    {
        auto list = tavlocore::TXCollectionFigure::create();
        platform::UndoManager* undo = view->undoManager();
        undo->disableUndoRegistration();
        list->setupWithDefaultStyle();
        view->activeLayer()->addFigure(list);
        list->moveToPoint(QPointF(120, 80));
        for (const QString& name : names) {
            auto item = tavlocore::TXTextFigure::create();
            item->setupWithDefaultStyle();
            // The size an item made from an outline line gets.
            item->setBounds(QRectF(0, 0, 120, 20));
            item->setActiveText(tavlocore::TXAttributedString(name));
            list->addChildFigure(item, nullptr);
        }
        undo->enableUndoRegistration();
        settle();
        return list;
    }

    // Another application's file, copied to the clipboard there and pasted
    // here: a file figure with the file in the project.
    std::shared_ptr<tavlocore::TXAssetFigure> pasteFile(canvas::IdeaSpaceView* view, const QString& name,
                                                        const QByteArray& bytes)
    {
        const QString source = folder.filePath(name);
        QFile out(source);
        if (!out.open(QIODevice::WriteOnly))
            return nullptr;
        out.write(bytes);
        out.close();
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(source)});
        QGuiApplication::clipboard()->setMimeData(data);
        settle();
        if (!choose(QStringLiteral("paste:")))
            return nullptr;
        const TXFigureList selected = view->selectedFigures();
        return selected.size() == 1 ? std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(selected.front()) : nullptr;
    }

    static TXFigureList figures(const canvas::IdeaSpaceView* view)
    {
        return view->drawing() ? view->drawing()->figures() : TXFigureList();
    }

    static QList<FigureLook> looks(const TXFigureList& figures)
    {
        QList<FigureLook> result;
        for (const auto& figure : figures)
            result.append({figure->uuid(), figure->bounds(), figure->activeText().string()});
        return result;
    }

    // A shape drawn with the figure tool, which then gives way to the select tool.
    std::shared_ptr<tavlocore::TXBaseFigure> drawShape(canvas::IdeaSpaceView* view, const QRectF& frame)
    {
        pressKey(view, QStringLiteral("f"));
        const std::size_t before = figures(view).size();
        drag(view, frame.topLeft(), frame.bottomRight());
        pressKey(view, QStringLiteral("v"));
        return figures(view).size() == before + 1 ? figures(view).back() : nullptr;
    }

    static QString undoName(const canvas::IdeaSpaceView* view)
    {
        return view->undoManager() ? view->undoManager()->undoActionName() : QString();
    }

    QTemporaryDir folder;
};

// A canvas journey with PDFs of its own: written into its folder, and the
// shared documents closed afterwards so no journey sees another's.
class PDFCanvasJourney : public CanvasJourney {
protected:
    void TearDown() override
    {
        CanvasJourney::TearDown();
        tavlocore::TXPDFDocuments::shared().closeAll();
    }

    QByteArray pdfBytes(int pages)
    {
        const QString path = folder.filePath(QStringLiteral("written.pdf"));
        EXPECT_TRUE(test::writePDFFile(path, pages, QSizeF(120, 160)));
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace tavlo::journeys
