#include "project/GalleryController.h"

#include "project/IdeaSpaceTemplateAdding.h"
#include "project/ProjectController.h"
#include "project/ProjectDocumentServices.h"

#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/styles/TXStyleGroups.h"

#include <QAbstractButton>
#include <QPixmap>

#include <algorithm>
#include <typeinfo>

namespace project {

namespace {

constexpr int kRepositoryRole = Qt::UserRole;
enum Repository { Bundled = 0, Personal = 1 };

// The idea-space page keeps its settings under the idea-space group's name.
QString repositoryHiddenKey()
{
    return tavlocore::kTXStyleGroupIdeaSpace + QStringLiteral(" Repository Hidden");
}

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

} // namespace

GalleryController* GalleryController::embeddedGalleryControllerWithDelegate(EmbeddedGalleryControllerDelegate* delegate,
                                                                           QObject* parent)
{
    return new GalleryController(delegate, parent);
}

tavlocore::TXAssetList GalleryController::ideaSpaceTemplatesInLibrary(
    const std::shared_ptr<tavlocore::TXAssetLibrary>& library)
{
    tavlocore::TXAssetList templates = library ? library->assetsOfType(tavlocore::kTXAssetTypeOrganizerIdeaSpace)
                                               : tavlocore::TXAssetList();
    std::stable_sort(templates.begin(), templates.end(), [](const auto& a, const auto& b) {
        return a->title().compare(b->title(), Qt::CaseInsensitive) < 0;
    });
    return templates;
}

GalleryController::~GalleryController()
{
    // The host's layout only lends the view its place; it goes with the page.
    delete m_view.data();
}

QWidget* GalleryController::view()
{
    if (m_view)
        return m_view;
    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->setObjectName(QStringLiteral("IdeaSpaceGallery"));
    splitter->setChildrenCollapsible(true);
    m_sourceList = new QListWidget;
    m_sourceList->setObjectName(QStringLiteral("Repositories"));
    m_templateList = new QListWidget;
    m_templateList->setObjectName(QStringLiteral("Templates"));
    m_templateList->setIconSize(QSize(48, 36));
    m_templateList->setSelectionMode(QAbstractItemView::SingleSelection);
    splitter->addWidget(m_sourceList);
    splitter->addWidget(m_templateList);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({120, 240});
    splitter->setMinimumSize(380, 280);
    connect(m_sourceList, &QListWidget::currentRowChanged, this, [this] { reloadTemplates(); });
    connect(m_templateList, &QListWidget::itemSelectionChanged, this, [this] { updateChooseButton(); });
    connect(m_templateList, &QListWidget::itemActivated, this, [this] { choose(m_templateList); });
    m_view = splitter;
    return splitter;
}

void GalleryController::setupUI()
{
    view();
    const tavlocore::TXRepositoryManager& repositories = ProjectDocumentServices::repositories();
    const QSignalBlocker blocker(m_sourceList);
    m_sourceList->clear();
    const std::pair<QString, int> rows[] = {{repositories.bundledPath(), Bundled},
                                            {repositories.personalPath(), Personal}};
    for (const auto& [path, repository] : rows) {
        auto* row = new QListWidgetItem(repositories.titleForRepository(path));
        row->setData(kRepositoryRole, repository);
        m_sourceList->addItem(row);
    }
}

void GalleryController::willShow()
{
    view();
    const bool hidden = defaults().boolForKeyWithDefault(repositoryHiddenKey(), false);
    if (QAbstractButton* button = embeddedGalleryDelegate() ? embeddedGalleryDelegate()->repositoryButton() : nullptr) {
        button->setCheckable(true);
        button->setChecked(!hidden);
        button->show();
    }
    m_sourceList->setVisible(!hidden);
    if (m_sourceList->currentRow() < 0 && m_sourceList->count() > 0)
        m_sourceList->setCurrentRow(0);
    else
        reloadTemplates();
    m_templateList->setFocus(Qt::OtherFocusReason);
}

void GalleryController::willClose()
{
    m_shownTemplates.clear();
    if (m_templateList)
        m_templateList->clear();
}

bool GalleryController::isRepositoryShown() const
{
    return m_sourceList && !m_sourceList->isHidden();
}

void GalleryController::toggleRepository(QObject*)
{
    QAbstractButton* button = embeddedGalleryDelegate() ? embeddedGalleryDelegate()->repositoryButton() : nullptr;
    if (!button || !m_sourceList)
        return;
    const bool show = m_sourceList->isHidden();
    m_sourceList->setVisible(show);
    button->setChecked(show);
    if (show)
        defaults().removeObjectForKey(repositoryHiddenKey());
    else
        defaults().setBoolForKey(true, repositoryHiddenKey());
}

std::shared_ptr<tavlocore::TXAssetLibrary> GalleryController::selectedLibrary() const
{
    const ProjectDocumentServices* services = ProjectDocumentServices::shared();
    const QListWidgetItem* row = m_sourceList ? m_sourceList->currentItem() : nullptr;
    if (!services || !row)
        return nullptr;
    return row->data(kRepositoryRole).toInt() == Personal ? services->personalIdeaSpaceTemplatesAssetLibrary()
                                                          : services->bundledIdeaSpaceTemplatesAssetLibrary();
}

void GalleryController::reloadTemplates()
{
    if (!m_templateList)
        return;
    m_templateList->clear();
    m_shownTemplates = m_showingIdeaSpaces ? ideaSpaceTemplatesInLibrary(selectedLibrary()) : tavlocore::TXAssetList();
    for (const tavlocore::TXAssetPointer& asset : std::as_const(m_shownTemplates)) {
        const QImage thumbnail = asset->thumbnailImage();
        m_templateList->addItem(new QListWidgetItem(thumbnail.isNull() ? QIcon() : QIcon(QPixmap::fromImage(thumbnail)),
                                                    asset->title()));
    }
    if (!m_shownTemplates.isEmpty())
        m_templateList->setCurrentRow(0);
    updateChooseButton();
}

void GalleryController::updateChooseButton()
{
    if (QAbstractButton* button = embeddedGalleryDelegate() ? embeddedGalleryDelegate()->chooseButton() : nullptr)
        button->setEnabled(m_templateList && m_templateList->currentRow() >= 0
                           && m_templateList->currentItem()->isSelected());
}

void GalleryController::choose(QObject*)
{
    EmbeddedGalleryControllerDelegate* host = embeddedGalleryDelegate();
    const int row = m_templateList ? m_templateList->currentRow() : -1;
    if (!host || row < 0 || row >= m_shownTemplates.size() || !m_templateList->currentItem()->isSelected())
        return;
    const tavlocore::TXAssetPointer chosen = m_shownTemplates.at(row);
    if (ProjectController* controller = host->projectController())
        addIdeaSpaceWithIdeaSpaceTemplateAssetInWindow(*controller, chosen);
    host->closeWindow();
}

// --- style previews ---

namespace {

// Names of this process's classes: previews are only cached while it runs.
template <class Object>
QString classNameOf(const Object& object)
{
    return QString::fromLatin1(typeid(object).name());
}

// What the preview is drawn from, made on this thread: it belongs to the
// rendering alone, so the inspected object is never read off this thread.
std::shared_ptr<const tavlocore::TXStyleable> sampleOfStyleableObject(const tavlocore::TXStyleable& object)
{
    if (dynamic_cast<const tavlocore::TXBaseDrawing*>(&object))
        return tavlocore::TXBaseDrawing::create();
    const auto* figure = dynamic_cast<const tavlocore::TXBaseFigure*>(&object);
    if (!figure)
        return nullptr;
    std::shared_ptr<tavlocore::TXBaseFigure> sample = figure->copy();
    if (!sample)
        return nullptr;
    sample->disableUndo(true);
    if (auto* collection = dynamic_cast<tavlocore::TXCollectionFigure*>(sample.get()); collection && collection->layout())
        if (auto layout = tavlocore::TXCollectionLayout::layoutForKind(collection->layout()->layoutKind()))
            collection->setLayout(layout);
    return sample;
}

} // namespace

QString GalleryController::stylePreviewIdentifierForStyleableObject(const tavlocore::TXStyleable* object)
{
    if (!object)
        return QString();
    QString layoutClass;
    if (const auto* collection = dynamic_cast<const tavlocore::TXCollectionFigure*>(object); collection && collection->layout())
        layoutClass = classNameOf(*collection->layout());
    QString specificStyleKey;
    qint64 displayingAs = -1;
    if (const auto* asset = dynamic_cast<const tavlocore::TXAssetFigure*>(object)) {
        specificStyleKey = asset->keyForSpecificStyle();
        displayingAs = asset->displayingAs();
    }
    return QStringLiteral("%1|%2|%3|%4").arg(classNameOf(*object), layoutClass, specificStyleKey).arg(displayingAs);
}

QImage GalleryController::cachedImageForStyleUUIDForStyleableObject(const QString& uuid,
                                                                   const tavlocore::TXStyleable* object)
{
    if (uuid.isEmpty() || !object)
        return QImage();
    return GalleryStylePreviewManager::sharedPreviewManager().cachedImageForKey(
        GalleryStylePreviewManager::cacheKeyForStyleUUIDPreviewIdentifier(
            uuid, stylePreviewIdentifierForStyleableObject(object)));
}

void GalleryController::requestImageForStyleUUIDForStyleForStyleableObjectCompletion(
    const QString& uuid, const QVariantMap& style, const tavlocore::TXStyleable* object, QObject* receiver,
    GalleryStylePreviewManager::Completion completion)
{
    GalleryStylePreviewManager& manager = GalleryStylePreviewManager::sharedPreviewManager();
    if (uuid.isEmpty() || style.isEmpty() || !object) {
        manager.completeLater(receiver, std::move(completion));
        return;
    }
    const QString key =
        GalleryStylePreviewManager::cacheKeyForStyleUUIDPreviewIdentifier(uuid, stylePreviewIdentifierForStyleableObject(object));
    // A cached or rendering key needs no sample.
    std::shared_ptr<const tavlocore::TXStyleable> sample;
    if (manager.needsSampleForKey(key))
        sample = sampleOfStyleableObject(*object);
    manager.requestImageForKey(key, uuid, style, std::move(sample), receiver, std::move(completion));
}

// --- end of style previews ---

} // namespace project
