#include "canvas/transfer/CanvasTransferCommands.h"

#include "canvas/IdeaSpaceView.h"

#include "platform/MenuItem.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <QHash>

namespace canvas {

namespace {

constexpr int kHeadingTag = 999;

const QHash<QString, QString>& toggleKeys()
{
    static const QHash<QString, QString> keys = {
        {QStringLiteral("includeNotesWhenCopyingText:"), QStringLiteral("Copy Text Include Note")},
        {QStringLiteral("includeMetaWhenCopyingText:"), QStringLiteral("Copy Text Include Meta")},
        {QStringLiteral("includeImagesWhenCopyingRichText:"), QStringLiteral("Copy Rich Text Include Images")},
        {QStringLiteral("includeNotesWhenPrintingText:"), QStringLiteral("Print Text Include Note")},
    };
    return keys;
}

} // namespace

bool CanvasTransferCommands::validateMenuItem(platform::MenuItem* item)
{
    if (!item || item->tag() == kHeadingTag)
        return false;
    const QString action = item->action();
    if (const auto key = toggleKeys().constFind(action); key != toggleKeys().constEnd()) {
        const bool on = platform::UserDefaults::standardUserDefaults().boolForKey(key.value());
        item->setState(on ? platform::ControlStateValueOn : platform::ControlStateValueOff);
        return true;
    }
    const bool undoAction = action == QLatin1String("undo:");
    if (undoAction || action == QLatin1String("redo:")) {
        platform::UndoManager* undo = m_view ? m_view->undoManager() : nullptr;
        if (!undo || m_view->mouseIsBusy())
            return false;
        const bool enabled = undoAction ? undo->canUndo() : undo->canRedo();
        if (enabled)
            item->setTitle(undoAction ? undo->undoMenuItemTitle() : undo->redoMenuItemTitle());
        return enabled;
    }
    return true;
}

} // namespace canvas
