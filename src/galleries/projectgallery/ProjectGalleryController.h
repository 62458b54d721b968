#pragma once

#include "controls/lists/CollectionViewProtocols.h"
#include "controls/lists/HVCollectionView.h"
#include "controls/lists/HVOutlineView.h"
#include "controls/text/HVSlider.h"
#include "controls/lists/HVCollectionViewProtocols.h"
#include "controls/lists/HVOutlineViewProtocols.h"
#include "galleries/projectcenter/ProjectCenterProject.h"
#include "galleries/projectgallery/ProjectGalleryContentView.h"
#include "galleries/projectgallery/ProjectGalleryDataItem.h"

#include <QList>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QSplitter>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>

class QMenu;
class QWidget;

namespace galleries {

// The project gallery: start a project from a template (create mode) or open
// tracked projects by category (open mode). One controller per entry point,
// kept for the run; frame, source list, grid and item commands each live in
// their own file.
class ProjectGalleryController : public QObject,
                                 public controls::HVOutlineViewDataSource,
                                 public controls::HVOutlineViewDelegate,
                                 public controls::CollectionViewDataSource,
                                 public controls::HVCollectionViewDelegate {
    Q_OBJECT
public:
    static QWidget* newProjectViaProjectGallery();
    static QWidget* newProjectViaProjectGalleryWithSwitchOption();
    static QWidget* openProjectViaProjectGallery();
    static QWidget* openProjectViaProjectGalleryWithSwitchOption();
    // The controllers the entry points made so far (tests and the menus).
    static QList<ProjectGalleryController*> existingControllers();

    ~ProjectGalleryController() override;

    QWidget* window() const;

    // --- gallery window ---
    // --- end of gallery window ---

    // --- gallery source list ---
    // --- end of gallery source list ---

    // --- gallery grid ---
    // --- end of gallery grid ---

    // --- gallery operations ---
    // --- end of gallery operations ---

    bool projectGalleryIsCreatingProjects() const { return m_projectGalleryIsCreatingProjects; }
    bool projectGalleryAllowsCreateOpenSwitching() const { return m_projectGalleryAllowsCreateOpenSwitching; }
    quint64 searchLocationOptions() const { return m_searchLocationOptions; }
    quint64 sortGalleryBy() const { return m_sortGalleryBy; }
    quint64 subtitleGalleryBy() const { return m_subtitleGalleryBy; }
    const QList<ProjectGalleryDataItemPtr>& projectGalleryAllDataItems() const { return m_projectGalleryAllDataItems; }
    const QList<ProjectGalleryDataItemPtr>& projectGalleryDataItems() const { return m_projectGalleryDataItems; }

    QSplitter* projectGallerySplitView() const { return m_projectGallerySplitView; }
    controls::HVOutlineView* projectGalleryGroupOutlineView() const { return m_projectGalleryGroupOutlineView; }
    controls::HVCollectionView* projectGalleryCollectionView() const { return m_projectGalleryCollectionView; }
    controls::HVSlider* zoomSlider() const { return m_zoomSlider; }
    QPushButton* chooseButton() const { return m_chooseButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    QPushButton* otherButton() const { return m_otherButton; }
    QPushButton* addTagButton() const { return m_addTagButton; }
    QLineEdit* filterField() const { return m_filterField; }

private:
    ProjectGalleryController();

    // --- gallery window members ---
    // --- end of gallery window members ---

    // --- gallery source list members ---
    // --- end of gallery source list members ---

    // --- gallery grid members ---
    // --- end of gallery grid members ---

    // --- gallery operations members ---
    // --- end of gallery operations members ---

    bool m_projectGalleryIsCreatingProjects = false;
    bool m_projectGalleryAllowsCreateOpenSwitching = false;
    quint64 m_searchLocationOptions = 65535;
    quint64 m_sortGalleryBy = 0;
    quint64 m_subtitleGalleryBy = 1;
    quint32 m_groupCellViewHeight = 0;
    quint32 m_itemCellViewHeight = 0;
    QList<ProjectGalleryDataItemPtr> m_projectGalleryAllDataItems;
    QList<ProjectGalleryDataItemPtr> m_projectGalleryDataItems;

    QPointer<ProjectGalleryContentView> m_window;
    QPointer<QSplitter> m_projectGallerySplitView;
    QPointer<controls::HVOutlineView> m_projectGalleryGroupOutlineView;
    QPointer<controls::HVCollectionView> m_projectGalleryCollectionView;
    QPointer<controls::HVSlider> m_zoomSlider;
    QPointer<QPushButton> m_chooseButton;
    QPointer<QPushButton> m_cancelButton;
    QPointer<QPushButton> m_otherButton;
    QPointer<QPushButton> m_addTagButton;
    QPointer<QLineEdit> m_filterField;
};

} // namespace galleries
