// Figures on the clipboard (the figure archive), decoded and pasted into
// the canvas of a project's idea space. Oracles: a decoded archive encodes
// to bytes that decode and encode to the same bytes (but for the identifier of the
// layer that wraps the figures, new in every encode); a project holding what
// was pasted saves, and its idea space loads again.
#include "../support/FuzzProcess.h"

#include "support/AlertResponder.h"
#include "tavlocore/view/ViewTestSupport.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/transfer/FigureArchive.h"
#include "canvas/transfer/FigureArchivePaste.h"
#include "canvas/transfer/FigureArchiveTypes.h"
#include "canvas/transfer/IdeaSpaceViewPasteDestination.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include "platform/PanelPresenter.h"
#include "platform/UndoManager.h"

#include <QCborMap>
#include <QCborValue>
#include <QMimeData>
#include <QTemporaryDir>

namespace {

using namespace tavlocore;
using tavlo::fuzz::fuzzCheck;

// The canvas, shown in its scroll view; one for the process.
ScrolledView<canvas::IdeaSpaceView>& canvasView()
{
    static auto* shown = new ScrolledView<canvas::IdeaSpaceView>;
    return *shown;
}

// The archive carries its figures in a drawing whose one layer every encode
// makes afresh; that layer's identifier is the one part two encodings may differ in.
QByteArray withWrapperLayerUUIDMasked(const QByteArray& archive)
{
    const QCborMap envelope = QCborValue::fromCbor(archive).taggedValue().toMap();
    TXError error;
    const auto drawing =
        TXDrawingCodec::decodeDrawing(envelope.value(QLatin1String("figures")).toByteArray(), &error);
    if (!drawing || drawing->layers().empty())
        return archive;
    QByteArray masked = archive;
    const QByteArray uuid = drawing->layers().front()->identifier().toUtf8();
    return masked.replace(uuid, QByteArray(uuid.size(), '-'));
}

void roundTrip(const QByteArray& input)
{
    TXError error;
    const std::optional<canvas::FigureArchive> archive = canvas::FigureArchiveCodec::decode(input, &error);
    if (!archive)
        return;
    const QByteArray first = canvas::FigureArchiveCodec::encode(*archive);
    const std::optional<canvas::FigureArchive> again = canvas::FigureArchiveCodec::decode(first, &error);
    fuzzCheck(again.has_value(), "the archive written from a decoded archive cannot be decoded");
    fuzzCheck(withWrapperLayerUUIDMasked(canvas::FigureArchiveCodec::encode(*again)) == withWrapperLayerUUIDMasked(first),
              "the archive changes in a second round trip");
}

void pasteIntoProject(const QByteArray& input)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Paste.tavlo"));
    QString drawingUUID;
    {
        TXError error;
        const std::shared_ptr<TXProject> project = TXProject::projectAtPathWithPassword(path, {}, &error);
        fuzzCheck(project != nullptr, "a new project cannot be made");
        project->undoManager()->setGroupsByEvent(false);
        project->undoManager()->disableUndoRegistration();
        const auto drawing =
            project->organizerItemManager()->createDrawingWithTitleParentAtIndex(QStringLiteral("Ideas"), nullptr, -1);
        drawing->addLayer(TXBaseLayer::defaultLayer());
        project->undoManager()->enableUndoRegistration();
        drawingUUID = drawing->assetUUID();

        ScrolledView<canvas::IdeaSpaceView>& shown = canvasView();
        shown.view->setDrawing(drawing);
        bool pasted = false;
        {
            canvas::IdeaSpaceViewPasteDestination destination(*shown.view);
            QMimeData pasteboard;
            canvas::setPasteboardDataForType(pasteboard, input, canvas::kFigureArchivePasteboardType);
            // A paste of figures whose assets cannot come along warns once.
            tavlo::test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
            pasted = canvas::FigureArchivePaste(destination).pasteFigureArchiveFromPasteboard(&pasteboard, &error);
            tavlo::test::AlertResponder::shared().reset();
        }
        shown.view->setDrawing(nullptr);
        if (!pasted) {
            project->close();
            return;
        }
        const bool saved = project->saveOnSuccessClearEdits(true, &error);
        project->close();
        if (!saved)
            return;
    }
    TXError error;
    const std::shared_ptr<TXProject> reopened = TXProject::projectAtPathWithPasswordReadOnly(path, {}, true, &error);
    fuzzCheck(reopened != nullptr, "a project saved after a paste cannot be opened");
    const TXAssetPointer asset = reopened->assetLibrary()->assetWithUUID(drawingUUID);
    fuzzCheck(asset && reopened->organizerItemManager()->loadDrawingWithAsset(asset),
              "an idea space saved after a paste cannot be loaded");
    reopened->close();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tavlo::fuzz::prepareFuzzProcess();
    tavlo::test::AlertResponder::shared().install();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = tavlo::fuzz::fuzzInput(data, size);
    roundTrip(input);
    // Only what decodes reaches the canvas; the paste decodes it again.
    TXError error;
    if (canvas::FigureArchiveCodec::decode(input, &error))
        pasteIntoProject(input);
    tavlo::fuzz::finishFuzzInput();
    return 0;
}
