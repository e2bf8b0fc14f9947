// The operator toolbar of a prompter window: its buttons and speed slider painted into one cached,
// versioned picture; pointer routing to the controls; and the controls' actions turned into commands.
#pragma once

#include "Color.h"
#include "IPrompterToolbar.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Graphics;
class IPrompterWindow;
class Picture;
class clsPrompter;
class clsPrompterButton;
class clsPrompterControl;
class clsPrompterSlider;

class clsPrompterToolbar : public IPrompterToolbar {
public:
    static constexpr Color kButtonColor = Color::fromRGB(0xC8C9CA);
    static constexpr Color kTooltipFill = Color::fromRGB(0xFFFED4);
    static constexpr Color kTooltipFrame = Color::fromRGB(0xBBBBBB);

    // `prompter` is the scroll model the controls drive; not owned, it must outlive the toolbar's use.
    clsPrompterToolbar(clsPrompter* prompter, bool mini);
    ~clsPrompterToolbar() override;
    clsPrompterToolbar(const clsPrompterToolbar&) = delete;
    clsPrompterToolbar& operator=(const clsPrompterToolbar&) = delete;

    // Detaches every control; their actions and tooltips then go nowhere.
    virtual void Close();
    virtual void ControlAction(int64_t id);
    virtual void ShowTooltip(clsPrompterControl* control);
    virtual void HideTooltip();
    virtual void SetCueMenuEnabled();

    // --- what the scroll model asks ---
    double CurrentSpeed() override;
    void setCurrentSpeed(double speed) override;
    void setPrompterSpeed(double speed) override;
    double PrompterSpeed();
    void setPlayButtonIcon(const QString& pictureName) override;
    void ToggleCueState() override;
    int64_t Width() override { return mWidth; }
    void setWidth(int64_t width) override;
    int64_t Height() override { return mHeight; }
    void setHeight(int64_t height);
    void setSettingsButtonEnabled(bool enabled) override;
    void setFitToTimeButtonEnabled(bool enabled) override;
    void setPreviousScriptButtonEnabled(bool enabled) override;
    void setNextScriptButtonEnabled(bool enabled) override;
    bool IsUpdateRequired() override;
    // Paints when required and a host window is known; the first painting gives Version 1.
    void Update() override;
    std::shared_ptr<Picture> DisplayOperatorPicture() override { return m_pictBuffer; }
    bool MouseDown(int64_t x, int64_t y) override;
    void MouseDrag(int64_t x, int64_t y) override;
    void MouseUp(int64_t x, int64_t y) override;
    void MouseMove(int64_t x, int64_t y) override;
    void MouseExit() override;
    int64_t Version() override { return m_iVersion; }

    clsPrompterButton* PlayButton() const { return m_oPlayButton; }
    clsPrompterButton* SettingsButton() const { return m_oSettings; }
    clsPrompterButton* FitToTimeButton() const { return m_oFitToTime; }
    clsPrompterButton* PrevScriptButton() const { return m_oPrevScript; }
    clsPrompterButton* NextScriptButton() const { return m_oNextScript; }
    clsPrompterButton* ToggleCueButton() const { return m_oToggleCue; }
    clsPrompterSlider* Slider() const { return m_oSlider; }
    const std::vector<std::unique_ptr<clsPrompterControl>>& Controls() const { return m_aroControl; }
    QString Tooltip() const { return m_sTooltip; }
    int64_t TooltipX() const { return m_iTooltipX; }

    // The window that shows this toolbar: it gives the backing scale and takes the settings and
    // fit-to-time commands. Until it is known nothing is painted. Not owned.
    void SetPrompterWindow(IPrompterWindow* window) { m_wHost = window; }
    // What the exit button asks; the pane wires it to its own exit. Unset, it does nothing.
    std::function<void()> onStopPrompting;
    // What the previous-script and next-script buttons ask once the prompter has started over. Unset, they
    // ask the scroll model's script to hand the prompter on to its neighbour.
    std::function<void()> onPromptPreviousScript;
    std::function<void()> onPromptNextScript;

    bool bMiniPrompter = false;
    bool Dirty = true;
    bool m_bCueState = true;
    std::shared_ptr<Picture> m_picLogo;

private:
    void AddControl(std::unique_ptr<clsPrompterControl> control);
    clsPrompterButton* CreateButton(int64_t id, int64_t left, int64_t top, int64_t width, int64_t height,
                                    const QString& pictureName, const QString& tooltip);
    void DrawTooltip(Graphics& g, const QString& text, int64_t x);
    clsPrompterControl* HitItem(int64_t x, int64_t y);
    void PromptNextScript();
    void PromptPreviousScript();

    int64_t mWidth = 0;
    int64_t mHeight = 0;
    std::vector<std::unique_ptr<clsPrompterControl>> m_aroControl;
    int64_t m_iTooltipX = 0;
    int64_t m_iVersion = 0;
    clsPrompterControl* m_oActiveControl = nullptr;
    clsPrompterButton* m_oPlayButton = nullptr;
    clsPrompterButton* m_oSettings = nullptr;
    clsPrompterButton* m_oFitToTime = nullptr;
    clsPrompterButton* m_oToggleCue = nullptr;
    clsPrompterButton* m_oPrevScript = nullptr;
    clsPrompterButton* m_oNextScript = nullptr;
    clsPrompterSlider* m_oSlider = nullptr;
    clsPrompter* m_oPrompter = nullptr;
    IPrompterWindow* m_wHost = nullptr;
    std::shared_ptr<Picture> m_pictBuffer;
    std::shared_ptr<Picture> m_pictCueOn;
    std::shared_ptr<Picture> m_pictCueOff;
    double m_pictScale = 0;
    int64_t m_iBufferWidth = 0; // the size in points the buffer was made for
    int64_t m_iBufferHeight = 0;
    QString m_sTooltip;
};
