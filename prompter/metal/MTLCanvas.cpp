// The GPU prompter's canvas control.
#include "MTLCanvas.h"

#include "MTLRenderer.h"
#include "MTLViewZNT.h"
#include "MetalRuntime.h"
#include "RuntimeException.h"

MTLCanvas::MTLCanvas(QWidget* parent) : QWidget(parent) {}

void MTLCanvas::Open()
{
    pDel = std::make_shared<MTLRenderer>();
    pView = std::make_shared<MTLViewZNT>(this);
    pDel->AttachView(pView);
}

void MTLCanvas::Close()
{
    requireObject(pDel, "renderer")->CleanUp();
    pDel.reset();
    // The native view, with its drawables, goes with the canvas's view: nothing else holds it.
    const int64_t native = pView ? pView->getHandle() : 0;
    pView.reset();
    MetalRuntime::release(native);
}

void MTLCanvas::Release(MTLCanvas*& canvas)
{
    if (!canvas)
        return;
    if (canvas->Renderer()) {
        canvas->Renderer()->setPrompter(nullptr);
        canvas->Close();
    }
    delete canvas;
    canvas = nullptr;
}

void MTLCanvas::Resized()
{
    if (pView)
        pView->resized(width(), height());
}

void MTLCanvas::RequestFrame()
{
    if (pView)
        pView->setNeedsDisplay();
}

void MTLCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Resized();
}

void MTLCanvas::ResizeMetalViews(QWidget* window)
{
    requireObject(window, "window");
    // The canvas declares no meta-object of its own, so it is told apart by its C++ type.
    for (QWidget* control : window->findChildren<QWidget*>())
        if (auto* canvas = dynamic_cast<MTLCanvas*>(control))
            canvas->Resized();
}
