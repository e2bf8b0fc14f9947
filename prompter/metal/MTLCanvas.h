// The control the GPU prompter windows show the prompter in: it makes the renderer and a view that fills
// it, makes the renderer the view's delegate, and keeps the view sized to itself.
#pragma once

#include <QWidget>
#include <memory>

class MTLRenderer;
class MTLViewZNT;

class MTLCanvas : public QWidget {
public:
    explicit MTLCanvas(QWidget* parent = nullptr);

    // Makes the renderer, then the view (NilObjectException without a device: the renderer stays), and
    // attaches them.
    void Open();
    // Cleans the renderer up and drops renderer and view; without a renderer raises NilObjectException.
    void Close();
    std::shared_ptr<MTLRenderer> Renderer() const { return pDel; }
    std::shared_ptr<MTLViewZNT> View() const { return pView; }
    // Resizes the view of every canvas among the window's controls, in their order.
    static void ResizeMetalViews(QWidget* window);
    // The prompter's tick: the view draws the frame that shows the tick's position, once the event loop is
    // free (nothing without a view).
    void RequestFrame();
    // A window's farewell to its canvas: the renderer lets go of its prompter and is cleaned up, then the
    // canvas is deleted and the pointer cleared; nothing without a canvas.
    static void Release(MTLCanvas*& canvas);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Resized();

    std::shared_ptr<MTLRenderer> pDel;
    std::shared_ptr<MTLViewZNT> pView;
};
