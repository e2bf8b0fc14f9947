// The operator toolbar's icon button: the icon centred in its bounds, a darker copy while held, a grey
// silhouette while disabled; a press released inside reports the button's action.
#pragma once

#include "clsPrompterControl.h"

#include <memory>

class Graphics;
class Picture;

class clsPrompterButton : public clsPrompterControl {
public:
    using clsPrompterControl::Constructor;
    // The base constructor, then the icon (with its derived pictures), not pressed.
    virtual void Constructor(int64_t id, const std::shared_ptr<Picture>& icon);

    std::shared_ptr<Picture> Icon() const { return m_pictIcon; }
    // Derives the pressed and disabled pictures and marks the button dirty, even for the same icon.
    void setIcon(const std::shared_ptr<Picture>& icon);
    bool Pressed() const { return mPressed; }
    void setPressed(bool pressed);
    std::shared_ptr<Picture> PressedIcon() const { return m_pictPressed; }
    std::shared_ptr<Picture> DisabledIcon() const { return m_pictDisabled; }

    // The pressed look: MakeDarkerHiDPI at 70 %.
    static std::shared_ptr<Picture> MakePressedIcon(const Picture* p);
    // The disabled look: MakeDisabledHiDPI.
    static std::shared_ptr<Picture> MakeDisabledIcon(const Picture* p);
    // MakeDarker of a single bitmap, or of each representation in order, kept as the representations of a
    // picture of p's size. None for none.
    static std::shared_ptr<Picture> MakeDarkerHiDPI(const Picture* p, double factor);
    // MakeDisabled the same way.
    static std::shared_ptr<Picture> MakeDisabledHiDPI(const Picture* p);
    // Draws the picture's drawing made for the surface's scale at the picture's size in points: sharp at
    // pixel ratio 2, where its scale-1 bitmap would be stretched.
    static void DrawAtSurfaceScale(Graphics& g, const Picture& picture, double x, double y);
    // Every pixel's colour with its HSV value scaled by `factor`; transparency kept. None for none.
    static std::shared_ptr<Picture> MakeDarker(const Picture* p, double factor);
    // Every pixel grey 125, 125, 125 with its own transparency. None for none.
    static std::shared_ptr<Picture> MakeDisabled(const Picture* p);

protected:
    bool Event_MouseDown(int64_t x, int64_t y) override;
    void Event_MouseDrag(int64_t x, int64_t y) override;
    void Event_MouseUp(int64_t x, int64_t y) override;
    void Event_Render(Graphics& g) override;

private:
    bool mPressed = false;
    std::shared_ptr<Picture> m_pictIcon;
    std::shared_ptr<Picture> m_pictPressed;
    std::shared_ptr<Picture> m_pictDisabled;
};
