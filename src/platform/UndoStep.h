#pragma once

#include "platform/Localization.h"
#include "platform/UndoManager.h"

namespace platform {

// Everything registered while it lives is one undo step, named when a name
// (an English text, localized) is given; the step closes on every way out.
// Without an undo manager it does nothing.
class UndoStep {
public:
    explicit UndoStep(UndoManager* undo, const char* name = nullptr)
        : m_undo(undo)
        , m_name(name)
    {
        if (m_undo)
            m_undo->beginUndoGrouping();
    }
    ~UndoStep()
    {
        if (!m_undo)
            return;
        if (m_name)
            m_undo->setActionName(localizedString(m_name));
        m_undo->endUndoGrouping();
    }
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;

private:
    UndoManager* m_undo;
    const char* m_name;
};

} // namespace platform
