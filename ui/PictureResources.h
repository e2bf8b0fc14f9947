// The interface's named pictures: each read from the compiled-in resources the first time it is asked
// for, then kept and shared for the rest of the run.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class Picture;

// A picture resource is an SVG drawing; it is rendered once at scale 1 (the picture's own pixels, one per
// point) and once at scale 2, kept as the picture's two representations, so buttons draw sharply on
// high-resolution screens.
class PictureResources {
public:
    // The picture of exactly that name, the same object on every call; none when no resource has the name,
    // and then looked up again on the next call.
    static std::shared_ptr<Picture> named(const QString& name);
    // The 112 names of the interface's pictures.
    static const QStringList& names();
    // How many times a resource has been read from the compiled-in files (each name counts once when found).
    static int64_t readCount();
};

// One accessor per picture, named after it (TAB_Home() returns the picture "TAB_Home").
#define ORVELA_PICTURES(X)                                                                                        \
    X(TAB_Home) X(TAB_Home_Inactive) X(TAB_Edit) X(TAB_Edit_Inactive) X(TAB_Operator) X(TAB_Operator_Inactive)   \
    X(TAB_Scripts) X(TAB_Scripts_Inactive)                                                                        \
    X(HOME_NewFile) X(HOME_NewFile_Active) X(HOME_Open) X(HOME_Open_Active) X(HOME_Save) X(HOME_Save_Active)      \
    X(HOME_SaveAs) X(HOME_SaveAs_Active) X(HOME_Help) X(HOME_Help_Active) X(HOME_Info) X(HOME_Info_Active)        \
    X(HOME_Logo)                                                                                                  \
    X(EDIT_Bold) X(EDIT_Bold_Active) X(EDIT_Italic) X(EDIT_Italic_Active) X(EDIT_Underline)                       \
    X(EDIT_Underline_Active) X(EDIT_Strikethrough) X(EDIT_Strikethrough_Active) X(EDIT_AlignLeft)                 \
    X(EDIT_AlignLeft_Active) X(EDIT_AlignCenter) X(EDIT_AlignCenter_Active) X(EDIT_AlignRight)                    \
    X(EDIT_AlignRight_Active) X(EDIT_ParagraphSpacing) X(EDIT_ParagraphSpacing_Active) X(EDIT_ChangeCase)         \
    X(EDIT_ChangeCase_Active) X(EDIT_Bookmark) X(EDIT_Bookmark_Active) X(EDIT_Cut) X(EDIT_Cut_Active)             \
    X(EDIT_Copy) X(EDIT_Copy_Active) X(EDIT_Paste) X(EDIT_Paste_Active) X(EDIT_Undo) X(EDIT_Undo_Active)          \
    X(EDIT_Redo) X(EDIT_Redo_Active) X(EDIT_Search) X(EDIT_Search_Active) X(EDIT_FindAndReplace)                  \
    X(EDIT_FindAndReplace_Active) X(EDIT_ColorSliderBar)                                                          \
    X(OPERATOR_Prompt) X(OPERATOR_Prompt_Active) X(OPERATOR_CursorFast) X(OPERATOR_CursorFast_Active)             \
    X(OPERATOR_CursorSlow) X(OPERATOR_CursorSlow_Active) X(OPERATOR_FontSize_Increase)                            \
    X(OPERATOR_FontSize_Increase_Active) X(OPERATOR_FontSize_Decrease) X(OPERATOR_FontSize_Decrease_Active)       \
    X(OPERATOR_Fullscreen) X(OPERATOR_Fullscreen_Active) X(OPERATOR_DualScreen_alt)                               \
    X(OPERATOR_DualScreen_alt_Active) X(OPERATOR_FlipHorizontal) X(OPERATOR_FlipHorizontal_Active)                \
    X(OPERATOR_FlipVertical) X(OPERATOR_FlipVertical_Active) X(OPERATOR_Looping) X(OPERATOR_Looping_Active)       \
    X(OPERATOR_TimerSettings) X(OPERATOR_TimerSettings_Active) X(OPERATOR_ControlSettings)                        \
    X(OPERATOR_ControlSettings_Active) X(OPERATOR_CueStyle) X(OPERATOR_CueStyle_Active) X(OPERATOR_CueColor)      \
    X(OPERATOR_CueColor_Active) X(OPERATOR_ChangeFontColor) X(OPERATOR_ChangeFontColor_Active)                    \
    X(OPERATOR_BackgroundColor) X(OPERATOR_BackgroundColor_Active) X(OPERATOR_LineSpacing)                        \
    X(OPERATOR_LineSpacing_Active) X(OPERATOR_Margins) X(OPERATOR_Margins_Active) X(OPERATOR_Dropdownarrow)       \
    X(OPERATOR_Dropdownarrow_Active)                                                                              \
    X(PROMPT_Play) X(PROMPT_Pause) X(PROMPT_CueBeginning) X(PROMPT_CueEnd) X(PROMPT_CueOn) X(PROMPT_CueOff)       \
    X(PROMPT_Script_prev) X(PROMPT_Script_next) X(PROMPT_ControlSettings) X(PROMPT_FitTime) X(PROMPT_Exit)        \
    X(PROMPT_Slider) X(PROMPT_SliderWidget) X(PROMPT_StandbyScreen)                                               \
    X(AppIcon) X(HBD_About) X(HBD_Splash) X(HBD_Logo)

#define ORVELA_PICTURE_ACCESSOR(name)                                                                             \
    inline std::shared_ptr<Picture> name() { return PictureResources::named(QStringLiteral(#name)); }
ORVELA_PICTURES(ORVELA_PICTURE_ACCESSOR)
#undef ORVELA_PICTURE_ACCESSOR
