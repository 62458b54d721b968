#include "inspector/collections/FigureMindmapInspectorController.h"

#include "canvas/IdeaSpaceView.h"
#include "hvcore/TintedImages.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "tavlocore/collections/TXCollectionFigure.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPalette>

namespace inspector {

namespace {

constexpr int kImageSide = 16;

QIcon templateIcon(const QString& name)
{
    // Drawn at twice the size, for sharp images on dense screens too.
    return hvcore::tintedImageWithColor(QIcon(QStringLiteral(":/inspector/%1.svg").arg(name)),
                                        QApplication::palette().color(QPalette::ButtonText),
                                        QSize(kImageSide * 2, kImageSide * 2));
}

QPushButton* makeImageButton(QWidget* view, const QString& objectName, int x)
{
    auto* button = new QPushButton(view);
    button->setObjectName(objectName);
    button->setIconSize(QSize(kImageSide, kImageSide));
    button->setGeometry(x, 2, 30, 22);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

// Alt as the modifier event leaves it: the key's own press or release
// decides, whatever the event's flags say before the change.
bool isOptionKeyDown(const QEvent* event)
{
    if (!event || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->key() == Qt::Key_Alt)
        return key->type() == QEvent::KeyPress;
    return key->modifiers().testFlag(Qt::AltModifier);
}

} // namespace

FigureMindmapInspectorController::FigureMindmapInspectorController()
    : FigureCollectionInspectorController(Kind::Mindmap, QStringLiteral("FigureMindmapInspectorController"))
{
}

FigureMindmapInspectorController::~FigureMindmapInspectorController()
{
    platform::NotificationCenter::defaultCenter().removeObserver(static_cast<const void*>(this));
}

void FigureMindmapInspectorController::insertChild(QObject* sender)
{
    if (canvas::IdeaSpaceView* view = activeIdeaSpaceView())
        view->createChildTextFigure(sender);
}

void FigureMindmapInspectorController::insertSibling(QObject* sender)
{
    canvas::IdeaSpaceView* view = activeIdeaSpaceView();
    if (!view)
        return;
    if (QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier))
        view->createPreviousTextFigure(sender);
    else
        view->createNextTextFigure(sender);
}

void FigureMindmapInspectorController::applicationKeyFlagsChanged(const QEvent* event)
{
    if (!m_insertSiblingButton)
        return;
    if (isOptionKeyDown(event)) {
        m_insertSiblingButton->setIcon(templateIcon(QStringLiteral("InspectorFigureMindmapInsertPreviousSiblingTemplate")));
        m_insertSiblingButton->setToolTip(platform::localizedString("Insert a previous sibling in the mind map"));
    } else {
        m_insertSiblingButton->setIcon(templateIcon(QStringLiteral("InspectorFigureMindmapInsertSiblingTemplate")));
        m_insertSiblingButton->setToolTip(platform::localizedString("Insert a sibling in the mind map"));
    }
    refreshOwnControls();
}

void FigureMindmapInspectorController::addOwnControls(QWidget* view, int x)
{
    m_insertChildButton = makeImageButton(view, QStringLiteral("insertChildButton"), x + 7);
    m_insertChildButton->setIcon(templateIcon(QStringLiteral("InspectorFigureMindmapInsertChildTemplate")));
    m_insertChildButton->setToolTip(platform::localizedString("Insert a child in the mind map"));
    connect(m_insertChildButton, &QPushButton::clicked, this, [this] { insertChild(m_insertChildButton); });

    m_insertSiblingButton =
        makeImageButton(view, QStringLiteral("insertSiblingButton"), m_insertChildButton->geometry().right() + 8);
    connect(m_insertSiblingButton, &QPushButton::clicked, this, [this] { insertSibling(m_insertSiblingButton); });

    applicationKeyFlagsChanged(nullptr);
    platform::NotificationCenter::defaultCenter().addObserver(
        this, QLatin1String(kMindmapFlagsChangedNotification), nullptr,
        [this](const platform::Notification& notification) {
            applicationKeyFlagsChanged(notification.objectAs<const QEvent>());
        });
}

void FigureMindmapInspectorController::refreshOwnControls()
{
    if (!m_insertChildButton || !m_insertSiblingButton)
        return;
    const auto& items = *filteredCollectionItems();
    const auto& collections = *filteredCollections();
    const bool single = items.size() == 1;
    m_insertChildButton->setEnabled(single);
    // A root has no siblings.
    m_insertSiblingButton->setEnabled(single && !collections.empty()
                                      && !collections.front()->isRootFigure(items.front()));
}

} // namespace inspector
