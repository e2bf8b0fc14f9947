// The toolbar and menu command handlers of the editor window.
#include "winScriptEditor.h"

#include "FTParagraphStyle.h"

void winScriptEditor::tmrSpellCheck_Action()
{
}

void winScriptEditor::tmrFontSize_Action()
{
}

void winScriptEditor::cboFont_FontChanged()
{
}

void winScriptEditor::cboFontSize_FontSizeChanged()
{
}

void winScriptEditor::cvColorDefault_Action()
{
}

void winScriptEditor::cvColor1_Action()
{
}

void winScriptEditor::cvColor2_Action()
{
}

void winScriptEditor::cvColor3_Action()
{
}

void winScriptEditor::cvColor4_Action()
{
}

void winScriptEditor::btnColorArrows_Action(bool)
{
}

void winScriptEditor::btnBold_Action(bool)
{
}

void winScriptEditor::btnItalic_Action(bool)
{
}

void winScriptEditor::btnUnderline_Action(bool)
{
}

void winScriptEditor::btnChangeCase_Action(bool)
{
}

void winScriptEditor::btnChangeCaseArrow_Action(bool)
{
}

void winScriptEditor::btnAlignLeft_Action(bool)
{
}

void winScriptEditor::btnAlignCenter_Action(bool)
{
}

void winScriptEditor::btnAlignRight_Action(bool)
{
}

void winScriptEditor::btnIndent_Action(bool)
{
}

void winScriptEditor::btnCopy_Action(bool)
{
}

void winScriptEditor::btnCut_Action(bool)
{
}

void winScriptEditor::btnPaste_Action(bool)
{
}

void winScriptEditor::btnUndo_Action(bool)
{
}

void winScriptEditor::btnRedo_Action(bool)
{
}

void winScriptEditor::btnFind_Action(bool)
{
}

void winScriptEditor::btnReplace_Action(bool)
{
}

void winScriptEditor::btnCuePoint_Action(bool)
{
}

void winScriptEditor::btnPrompterBackColor_Action(bool)
{
}

void winScriptEditor::btnMargins_Action(bool)
{
}

void winScriptEditor::btnMarginArrow_Action(bool)
{
}

void winScriptEditor::btnLineSpacing_Action(bool)
{
}

void winScriptEditor::btnLineSpacingArrow_Action(bool)
{
}

void winScriptEditor::btnCueShape_Action(bool)
{
}

void winScriptEditor::btnCueColor_Action(bool)
{
}

void winScriptEditor::btnVertical_Action(bool)
{
}

void winScriptEditor::btnHorizontal_Action(bool)
{
}

void winScriptEditor::btnFullScreen_Action(bool)
{
}

void winScriptEditor::btnDualScreen_Action(bool)
{
}

void winScriptEditor::btnShowTimer_Action(bool)
{
}

void winScriptEditor::btnShowTimerArrow_Action(bool)
{
}

void winScriptEditor::btnLooping_Action(bool)
{
}

void winScriptEditor::btnFontScaleDecrease_Action(bool)
{
}

void winScriptEditor::btnFontScaleIncrease_Action(bool)
{
}

void winScriptEditor::btnDefaultFontColor_Action(bool)
{
}

void winScriptEditor::btnControlSettings_Action(bool)
{
}

void winScriptEditor::btnScrollSlower_Action(bool)
{
}

void winScriptEditor::btnScrollFaster_Action(bool)
{
}

void winScriptEditor::btnPrompt_Action(bool)
{
}

bool winScriptEditor::_EditSpellCheck_Action()
{
    return false;
}

bool winScriptEditor::_EditFind_Action()
{
    return false;
}

bool winScriptEditor::_EditFindAndReplace_Action()
{
    return false;
}

bool winScriptEditor::_Size9_Action()
{
    return false;
}

bool winScriptEditor::_Size10_Action()
{
    return false;
}

bool winScriptEditor::_Size12_Action()
{
    return false;
}

bool winScriptEditor::_Size14_Action()
{
    return false;
}

bool winScriptEditor::_Size18_Action()
{
    return false;
}

bool winScriptEditor::_Size24_Action()
{
    return false;
}

bool winScriptEditor::_Size32_Action()
{
    return false;
}

bool winScriptEditor::_Size48_Action()
{
    return false;
}

bool winScriptEditor::_Size72_Action()
{
    return false;
}

bool winScriptEditor::_StylePlain_Action()
{
    return false;
}

bool winScriptEditor::_StyleBold_Action()
{
    return false;
}

bool winScriptEditor::_StyleItalic_Action()
{
    return false;
}

bool winScriptEditor::_StyleUnderline_Action()
{
    return false;
}

bool winScriptEditor::_StyleStrikeThrough_Action()
{
    return false;
}

bool winScriptEditor::_AlignmentLeft_Action()
{
    return false;
}

bool winScriptEditor::_AlignmentCenter_Action()
{
    return false;
}

bool winScriptEditor::_AlignmentRight_Action()
{
    return false;
}

bool winScriptEditor::_LineSpacing_1_Action()
{
    return false;
}

bool winScriptEditor::_LineSpacing_15_Action()
{
    return false;
}

bool winScriptEditor::_LineSpacing_2_Action()
{
    return false;
}

bool winScriptEditor::_LineSpacing_25_Action()
{
    return false;
}

bool winScriptEditor::_LineSpacing_3_Action()
{
    return false;
}

std::shared_ptr<FTParagraphStyle> winScriptEditor::vuvScript_DefaultParagraphStyle()
{
    return nullptr;
}

void winScriptEditor::ApplyDefaultParagraphStyle(FTParagraphStyle&)
{
}
