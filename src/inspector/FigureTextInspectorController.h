#pragma once

#include "controls/colour/HVColorWell.h"
#include "controls/SegmentedControl.h"
#include "controls/text/HVTextView.h"
#include "inspector/FigureTextObjects.h"
#include "inspector/InspectorModuleController.h"
#include "tavlocore/text/TXTextAttributes.h"

#include <QComboBox>
#include <QPointer>
#include <QSpinBox>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace tavlocore {
class TXAssetFigure;
}

namespace inspector {

// The alignment the text system resolves for the writing direction.
inline constexpr int kFigureTextNaturalAlignment = 4;

// The bar's text controls, for the texts of the selected figures or the
// rich text of an organizer document. While a text is being edited they
// follow its selection and what typing there would produce; otherwise they
// act on each figure's whole text. Each control shows the common value of
// all texts, or its mixed state, and each change is one named undo step.
class FigureTextInspectorController : public InspectorModuleController {
    Q_OBJECT
public:
    FigureTextInspectorController();
    ~FigureTextInspectorController() override;

    QString title() const override;
    void refresh() override;

    // Adds the families (each once, without hidden "." ones, sorted without
    // regard to case) to the family pop-up, after a separator when it has
    // items and under the heading when one is given.
    void addFontsInCollectionHeading(const QStringList& families, const QString& heading);

    Q_INVOKABLE void refreshDueToSelectionChange();
    Q_INVOKABLE void refreshDueToTypingAttributesChange();
    Q_INVOKABLE void takeTextColorFrom(QObject* sender);
    Q_INVOKABLE void takeBackgroundColorFrom(QObject* sender);
    Q_INVOKABLE void takeFontFamilyFrom(QObject* sender);
    // The combo box or the stepper; a stepper left relative by a mixed
    // refresh moves every text's size by its value.
    Q_INVOKABLE void takeFontSizeFrom(QObject* sender);
    Q_INVOKABLE void takeTextAttributeFrom(QObject* sender);
    Q_INVOKABLE void takeMarkdownFrom(QObject* sender);
    Q_INVOKABLE void takeDetectInlineMetaFrom(QObject* sender);
    Q_INVOKABLE void takeHorizontalAlignmentFrom(QObject* sender);
    Q_INVOKABLE void takeVerticalAlignmentFrom(QObject* sender);

    // Pop-up items left, centre, right, justified against the text
    // system's codes left 0, right 1, centre 2, justified 3.
    static int textAlignmentForHorizontalAlignmentItem(int item);
    // Natural (4) resolved first by the writing direction.
    static int horizontalAlignmentItemForTextAlignment(int alignment);

    QComboBox* fontFamilyPopUp() const { return m_fontFamilyPopUp; }
    QComboBox* fontSizeComboBox() const { return m_fontSizeComboBox; }
    QSpinBox* fontSizeStepper() const { return m_fontSizeStepper; }
    controls::HVColorWell* textColorWell() const { return m_textColorWell; }
    controls::HVColorWell* backgroundColorWell() const { return m_backgroundColorWell; }
    controls::SegmentedControl* textAttributesControl() const { return m_textAttributesControl; }
    controls::SegmentedControl* markdownControl() const { return m_markdownControl; }
    controls::SegmentedControl* detectInlineMetaControl() const { return m_detectInlineMetaControl; }
    QComboBox* horizontalAlignmentPopUp() const { return m_horizontalAlignmentPopUp; }
    QComboBox* verticalAlignmentPopUp() const { return m_verticalAlignmentPopUp; }
    // The text view whose selection the controls follow, none when they act
    // on whole texts.
    controls::HVTextView* observedTextView() const { return m_observedTextView; }
    bool isFontSizeStepperRelative() const;

protected:
    QWidget* loadView() override;

private:
    // One inspected text: a figure's, or a text view's (a document's, or
    // the editor of the one figure being edited, which shows its sizes
    // times `scale`).
    struct InspectedText {
        std::shared_ptr<tavlocore::TXAssetFigure> figure;
        QPointer<controls::HVTextView> textView;
        double scale = 1.0;
        tavlocore::TXTextAttributes attributes;
    };

    void buildFontMenu();
    void rebuildInspectedTexts();
    void observeTextView(controls::HVTextView* textView);
    void stopObservingTextView();
    // Every inspected text through `change` as one step named `actionName`.
    void changeEachText(const char* actionName, const std::function<void(const InspectedText&)>& change);
    void setFontSizeComboBoxToSize(int size);

    QPointer<QComboBox> m_fontFamilyPopUp;
    QPointer<QComboBox> m_fontSizeComboBox;
    QPointer<QSpinBox> m_fontSizeStepper;
    QPointer<controls::HVColorWell> m_textColorWell;
    QPointer<controls::HVColorWell> m_backgroundColorWell;
    QPointer<controls::SegmentedControl> m_textAttributesControl;
    QPointer<controls::SegmentedControl> m_markdownControl;
    QPointer<controls::SegmentedControl> m_detectInlineMetaControl;
    QPointer<QComboBox> m_horizontalAlignmentPopUp;
    QPointer<QComboBox> m_verticalAlignmentPopUp;

    std::vector<InspectedText> m_texts;
    QPointer<controls::HVTextView> m_observedTextView;
};

} // namespace inspector
