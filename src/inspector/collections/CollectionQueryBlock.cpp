#include "inspector/collections/CollectionQueryBlock.h"

#include "inspector/InspectorPopoverController.h"

#include "controls/text/HVTextField.h"
#include "project/TavloQueryAutocompleteController.h"
#include "tavlocore/collections/TXCollectionFigure.h"

#include <QMenu>
#include <QPushButton>

namespace inspector {

CollectionQueryBlock::CollectionQueryBlock(Member member, InspectorPopoverController* popover)
    : QObject(popover)
    , m_member(member)
    , m_popover(popover)
{
}

CollectionQueryBlock::~CollectionQueryBlock() = default;

void CollectionQueryBlock::createControls(QWidget* parent)
{
    m_queryField = new controls::HVTextField(parent);
    m_queryField->setObjectName(QStringLiteral("queryField"));
    m_queryRefreshButton = new QPushButton(parent);
    m_queryRefreshButton->setObjectName(QStringLiteral("queryRefreshButton"));
    m_typingMenuButton = new QPushButton(parent);
    m_typingMenuButton->setObjectName(QStringLiteral("typingMenuButton"));
}

SharedCollectionFigureList CollectionQueryBlock::collections() const
{
    if (FigureCollectionInspectorController* module = collectionInspectorModuleOf(m_popover))
        return module->filteredCollections();
    return std::make_shared<const CollectionFigureList>();
}

bool CollectionQueryBlock::isCollectionQueryEligible(const std::shared_ptr<tavlocore::TXCollectionFigure>&) const
{
    return false;
}

QString CollectionQueryBlock::queryStringOfCollection(const std::shared_ptr<tavlocore::TXCollectionFigure>&) const
{
    return {};
}

bool CollectionQueryBlock::queriesAllowed() const { return false; }
void CollectionQueryBlock::checkTypingMenu() {}
QString CollectionQueryBlock::gatheredQuery() const { return {}; }
void CollectionQueryBlock::refreshEnabledState(bool) {}
void CollectionQueryBlock::showQuery(const QString&) {}
void CollectionQueryBlock::refresh() {}
void CollectionQueryBlock::invalidateTypingMenu() {}
void CollectionQueryBlock::takeQueryFrom(QObject*) {}
void CollectionQueryBlock::refreshQuery(QObject*) {}
void CollectionQueryBlock::showTypingPopupMenu(QObject*) {}
void CollectionQueryBlock::takeTypingFrom(QObject*) {}
void CollectionQueryBlock::takeSavedSearchFrom(QObject*) {}

QObject* CollectionQueryBlock::fieldEditorForObject(QObject*) const { return nullptr; }
void CollectionQueryBlock::controlTextDidChange(QObject*) {}

QStringList CollectionQueryBlock::controlTextViewCompletionsForPartialWordRangeIndexOfSelectedItem(
    QObject*, QObject*, const QStringList&, tavlocore::TXTextRange, int*) const
{
    return {};
}

bool CollectionQueryBlock::textFieldShouldChangeTextInRangeReplacementString(controls::HVTextField*,
                                                                            tavlocore::TXTextRange, const QString&)
{
    return true;
}

} // namespace inspector
