#!/usr/bin/env python3
"""Writes the interface's pictures as SVG files into resources/pictures/ (run again after changing a drawing).

Every button picture is drawn on a 24-unit grid: the normal face in dark ink, the active face in white on a
rounded teal tile. The logos, tabs, splash and standby pictures have sizes of their own."""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "pictures")
INK = "#333538"
TEAL = "#0B706C"
PUTTY = "#E2DFD6"
WHITE = "#F0F0EE"
DARK = "#242D24"

def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'{body}\n</svg>\n')

def stroke(color, width=1.8):
    return (f'fill="none" stroke="{color}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round"')

# Glyphs on a 24-unit grid; "C" stands for the ink colour, filled in per face.
G = {
    "Bold": '<path d="M7 4h6a4 4 0 0 1 0 8H7zM7 12h7a4 4 0 0 1 0 8H7z" {s}/>',
    "Italic": '<path d="M10 4h8M6 20h8M14 4l-4 16" {s}/>',
    "Underline": '<path d="M7 4v7a5 5 0 0 0 10 0V4M5 20h14" {s}/>',
    "Strikethrough": '<path d="M16.5 7.5C16 5.5 14 4.5 12 4.5c-2.5 0-4.5 1.3-4.5 3.5 0 4 9 3 9 8 0 2.2-2 3.5-4.5 3.5-2.2 0-4.2-1-4.8-3M4 12h16" {s}/>',
    "AlignLeft": '<path d="M4 6h16M4 10h10M4 14h16M4 18h10" {s}/>',
    "AlignCenter": '<path d="M4 6h16M7 10h10M4 14h16M7 18h10" {s}/>',
    "AlignRight": '<path d="M4 6h16M10 10h10M4 14h16M10 18h10" {s}/>',
    "ParagraphSpacing": '<path d="M10 6h10M10 10h10M10 14h10M10 18h10M5 5v14M3 7l2-2 2 2M3 17l2 2 2-2" {s}/>',
    "ChangeCase": '<path d="M3 18l4-12 4 12M4.3 14h5.4M16.5 11a3 3 0 1 1 0 6.5 3 3 0 0 1 0-6.5zM19.5 11v7" {s}/>',
    "Bookmark": '<path d="M7 4h10v16l-5-4-5 4z" {s}/>',
    "Cut": '<circle cx="7" cy="17" r="3" {s}/><circle cx="17" cy="17" r="3" {s}/><path d="M9 15l8-11M15 15L7 4" {s}/>',
    "Copy": '<rect x="8" y="8" width="11" height="12" rx="1.5" {s}/><path d="M5 16V5.5A1.5 1.5 0 0 1 6.5 4H15" {s}/>',
    "Paste": '<rect x="5" y="5" width="14" height="16" rx="1.5" {s}/><rect x="9" y="3" width="6" height="4" rx="1" {s}/><path d="M9 12h6M9 16h6" {s}/>',
    "Undo": '<path d="M9 8H15a5 5 0 0 1 0 10H8M9 8l3-3M9 8l3 3" {s}/>',
    "Redo": '<path d="M15 8H9a5 5 0 0 0 0 10h7M15 8l-3-3M15 8l-3 3" {s}/>',
    "Search": '<circle cx="10.5" cy="10.5" r="6" {s}/><path d="M15 15l5 5" {s}/>',
    "FindAndReplace": '<circle cx="9" cy="9" r="5" {s}/><path d="M12.6 12.6L16 16M13 19h7M17 16.5l3 2.5-3 2.5" {s}/>',
    "NewFile": '<path d="M6 3h8l5 5v13H6zM14 3v5h5M12.5 11v7M9 14.5h7" {s}/>',
    "Open": '<path d="M3 19V6h6l2 2h9v3M3 19l3-8h16l-3 8z" {s}/>',
    "Save": '<path d="M5 4h11l4 4v12H5zM8 4v5h7V4M8 20v-6h9v6" {s}/>',
    "SaveAs": '<path d="M5 4h11l4 4v5M5 4v16h7M8 4v5h7V4M14 20l1-3 5-5 2 2-5 5z" {s}/>',
    "Help": '<circle cx="12" cy="12" r="8.5" {s}/><path d="M9.5 9.5a2.5 2.5 0 1 1 3.5 2.3c-.7.4-1 1-1 1.7v.5M12 17v.2" {s}/>',
    "Info": '<circle cx="12" cy="12" r="8.5" {s}/><path d="M12 11v6M12 7.5v.2" {s}/>',
    "Prompt": '<rect x="3" y="5" width="18" height="14" rx="2" {s}/><path d="M10 9v6l5-3z" fill="C" stroke="C" stroke-width="1.2" stroke-linejoin="round"/>',
    "CursorFast": '<path d="M4 7l6 5-6 5zM12 7l6 5-6 5z" {s}/><path d="M20 6v12" {s}/>',
    "CursorSlow": '<path d="M20 7l-6 5 6 5zM12 7l-6 5 6 5z" {s}/><path d="M4 6v12" {s}/>',
    "FontSize_Increase": '<path d="M3 19l5-14 5 14M4.8 14h6.4M15 9h6M18 6v6" {s}/>',
    "FontSize_Decrease": '<path d="M3 19l5-14 5 14M4.8 14h6.4M15 9h6" {s}/>',
    "Fullscreen": '<path d="M4 9V4h5M15 4h5v5M20 15v5h-5M9 20H4v-5" {s}/>',
    "DualScreen_alt": '<rect x="2.5" y="6" width="9" height="7" rx="1" {s}/><rect x="12.5" y="6" width="9" height="7" rx="1" {s}/><path d="M5 18h4M15 18h4M7 13v5M17 13v5" {s}/>',
    "FlipHorizontal": '<path d="M12 3v18M9 6L3 18h6zM15 6l6 12h-6z" {s}/>',
    "FlipVertical": '<path d="M3 12h18M6 9L18 3v6zM6 15l12 6v-6z" {s}/>',
    "Looping": '<path d="M17 7H8a4 4 0 0 0-4 4v1M7 17h9a4 4 0 0 0 4-4v-1M15 4l3 3-3 3M9 14l-3 3 3 3" {s}/>',
    "TimerSettings": '<circle cx="12" cy="13" r="7.5" {s}/><path d="M12 9v4l3 2M10 3h4" {s}/>',
    "ControlSettings": '<path d="M4 7h9M17 7h3M4 17h3M11 17h9" {s}/><circle cx="15" cy="7" r="2" {s}/><circle cx="9" cy="17" r="2" {s}/>',
    "CueStyle": '<path d="M3 6l7 6-7 6zM13 10h8M13 14h8" {s}/>',
    "CueColor": '<path d="M3 6l7 6-7 6z" {s}/><circle cx="17" cy="12" r="4" fill="C"/>',
    "ChangeFontColor": '<path d="M6 16L11 4h2l5 12M8 12h8" {s}/><rect x="4" y="18.5" width="16" height="3" rx="1" fill="C"/>',
    "BackgroundColor": '<rect x="4" y="4" width="16" height="16" rx="2" {s}/><path d="M4 14l5-5 11 11M13 8.5v.2" {s}/>',
    "LineSpacing": '<path d="M11 6h9M11 12h9M11 18h9M5 4v16M3 6l2-2 2 2M3 18l2 2 2-2" {s}/>',
    "Margins": '<rect x="4" y="3" width="16" height="18" rx="1.5" {s}/><path d="M8 3v18M16 3v18" {s} stroke-dasharray="2 2"/>',
    "Dropdownarrow": '<path d="M4 6h8l-4 5z" fill="C"/>',
}

def button(glyph, active, size=24):
    ink = "#FFFFFF" if active else INK
    s = stroke(ink)
    body = G[glyph].replace("{s}", s).replace('"C"', f'"{ink}"')
    back = f'<rect x="1" y="1" width="22" height="22" rx="4" fill="{TEAL}"/>\n' if active else ""
    if size != 24:  # drawn on the 24 grid, shown at another size
        return svg(size, size, f'<g transform="scale({size / 24})">{back}{body}</g>')
    return svg(24, 24, back + body)

def write(name, text):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)

def main():
    os.makedirs(OUT, exist_ok=True)
    for glyph in ["Bold", "Italic", "Underline", "Strikethrough", "AlignLeft", "AlignCenter", "AlignRight",
                  "ParagraphSpacing", "ChangeCase", "Bookmark", "Cut", "Copy", "Paste", "Undo", "Redo", "Search",
                  "FindAndReplace"]:
        write("EDIT_" + glyph, button(glyph, False))
        write("EDIT_" + glyph + "_Active", button(glyph, True))
    for glyph in ["NewFile", "Open", "Save", "SaveAs", "Help", "Info"]:
        write("HOME_" + glyph, button(glyph, False))
        write("HOME_" + glyph + "_Active", button(glyph, True))
    for glyph in ["Prompt", "CursorFast", "CursorSlow", "FontSize_Increase", "FontSize_Decrease", "Fullscreen",
                  "DualScreen_alt", "FlipHorizontal", "FlipVertical", "Looping", "TimerSettings", "ControlSettings",
                  "CueStyle", "CueColor", "ChangeFontColor", "BackgroundColor", "LineSpacing", "Margins"]:
        write("OPERATOR_" + glyph, button(glyph, False))
        write("OPERATOR_" + glyph + "_Active", button(glyph, True))
    # The drop-down arrow buttons are 16 units a side.
    write("OPERATOR_Dropdownarrow", svg(16, 16, G["Dropdownarrow"].replace('"C"', f'"{INK}"')))
    write("OPERATOR_Dropdownarrow_Active",
          svg(16, 16, f'<rect x="0.5" y="0.5" width="15" height="15" rx="3" fill="{TEAL}"/>'
                      + G["Dropdownarrow"].replace('"C"', '"#FFFFFF"')))
    # The colour-arrows strip under the markup swatches: 96 × 8, four small arrows, one under each swatch.
    arrows = "".join(f'<path d="M{x} 2h8l-4 4.5z" fill="{INK}"/>' for x in (7, 31, 55, 79))
    write("EDIT_ColorSliderBar", svg(96, 8, arrows))

    # Tabs of the editor's strip: 120 × 32, the selected tab white with a teal top edge, the others putty.
    for tab, label_path in [
        ("Home", '<path d="M52 19l8-7 8 7M54 17.5V24h12v-6.5" {s}/>'),
        ("Edit", '<path d="M53 23l1-4 9-9 3 3-9 9zM61 12l3 3" {s}/>'),
        ("Operator", '<rect x="50" y="10" width="20" height="14" rx="2" {s}/><path d="M57.5 13.5v7l6-3.5z" fill="C"/>'),
    ]:
        for inactive in (False, True):
            ink = "#77756F" if inactive else TEAL
            back = PUTTY if inactive else WHITE
            shape = (f'<path d="M2 32V6a5 5 0 0 1 5-5h106a5 5 0 0 1 5 5v26z" fill="{back}" stroke="#77756F" stroke-width="1"/>'
                     + ("" if inactive else f'<path d="M6 2.5h108" stroke="{TEAL}" stroke-width="3" stroke-linecap="round"/>'))
            glyph = label_path.replace("{s}", stroke(ink, 2)).replace('"C"', f'"{ink}"')
            write("TAB_" + tab + ("_Inactive" if inactive else ""), svg(120, 32, shape + glyph))
    # The script-list tab at the editor's right edge: 32 × 90, a vertical tab with list lines.
    for inactive in (False, True):
        ink = "#77756F" if inactive else TEAL
        back = PUTTY if inactive else WHITE
        lines = "".join(f'<path d="M11 {y}h12" {stroke(ink, 2)}/><circle cx="8" cy="{y}" r="1.3" fill="{ink}"/>'
                        for y in (33, 41, 49, 57))
        write("TAB_Scripts" + ("_Inactive" if inactive else ""),
              svg(32, 90, f'<path d="M0 1h26a5 5 0 0 1 5 5v78a5 5 0 0 1-5 5H0z" fill="{back}" stroke="#77756F"/>'
                          + lines))

    # The prompter toolbar's pictures, light on the toolbar's grey.
    light = "#F0F0EE"
    def prompt(body):
        return svg(24, 24, body.replace("{s}", stroke(light, 2)).replace('"C"', f'"{light}"'))
    write("PROMPT_Play", prompt('<path d="M8 5v14l11-7z" fill="C"/>'))
    write("PROMPT_Pause", prompt('<rect x="6" y="5" width="4" height="14" rx="1" fill="C"/><rect x="14" y="5" width="4" height="14" rx="1" fill="C"/>'))
    write("PROMPT_CueBeginning", prompt('<rect x="5" y="5" width="3" height="14" rx="1" fill="C"/><path d="M19 5v14L9 12z" fill="C"/>'))
    write("PROMPT_CueEnd", prompt('<rect x="16" y="5" width="3" height="14" rx="1" fill="C"/><path d="M5 5v14l10-7z" fill="C"/>'))
    write("PROMPT_CueOn", prompt('<path d="M4 5l9 7-9 7z" fill="C"/><path d="M15 12h6" {s}/>'))
    write("PROMPT_CueOff", prompt('<path d="M4 5l9 7-9 7z" {s}/><path d="M15 12h6" {s}/>'))
    write("PROMPT_Script_prev", prompt('<path d="M15 5l-7 7 7 7" {s}/>'))
    write("PROMPT_Script_next", prompt('<path d="M9 5l7 7-7 7" {s}/>'))
    write("PROMPT_ControlSettings", prompt(G["ControlSettings"].replace("{s}", stroke(light, 2))))
    write("PROMPT_FitTime", prompt('<circle cx="12" cy="12" r="8" {s}/><path d="M12 7v5h4" {s}/>'))
    write("PROMPT_Exit", prompt('<path d="M6 6l12 12M18 6L6 18" {s}/>'))
    write("PROMPT_Slider", svg(130, 16, f'<rect x="1" y="6" width="128" height="4" rx="2" fill="#3A3B3D" stroke="{light}" stroke-width="0.8"/>'))
    write("PROMPT_SliderWidget", svg(10, 16, f'<rect x="1" y="1" width="8" height="14" rx="2.5" fill="{light}" stroke="#3A3B3D"/>'))
    # The talent's standby screen: 640 × 360, the word mark on the dark green.
    write("PROMPT_StandbyScreen", svg(640, 360,
          f'<rect width="640" height="360" fill="{DARK}"/>'
          f'<path d="M250 150l-30 30 30 30" fill="none" stroke="{TEAL}" stroke-width="10" stroke-linecap="round"/>'
          f'<circle cx="320" cy="180" r="46" fill="none" stroke="{PUTTY}" stroke-width="10"/>'
          f'<path d="M390 150l30 30-30 30" fill="none" stroke="{TEAL}" stroke-width="10" stroke-linecap="round"/>'
          f'<rect x="200" y="268" width="240" height="6" rx="3" fill="#77756F"/>'))

    # Logos: an "O" ring with a teal scroll mark through it.
    def mark(cx, cy, r, w, ring=DARK):
        return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="{ring}" stroke-width="{w}"/>'
                f'<path d="M{cx - r * 0.45} {cy - r * 0.2}h{r * 0.9}M{cx - r * 0.45} {cy + r * 0.2}h{r * 0.6}" '
                f'stroke="{TEAL}" stroke-width="{w * 0.8}" stroke-linecap="round"/>')
    write("HOME_Logo", svg(62, 36, mark(18, 18, 13, 4) + f'<path d="M38 12h20M38 18h16M38 24h19" stroke="#77756F" stroke-width="3" stroke-linecap="round"/>'))
    write("HBD_Logo", svg(92, 64, f'<rect x="2" y="2" width="88" height="60" rx="10" fill="{PUTTY}"/>' + mark(46, 32, 20, 6)))
    write("AppIcon", svg(64, 64, f'<rect x="2" y="2" width="60" height="60" rx="13" fill="{DARK}"/>'
                                 f'<circle cx="32" cy="32" r="18" fill="none" stroke="{PUTTY}" stroke-width="6"/>'
                                 f'<path d="M23 28h18M23 36h12" stroke="{TEAL}" stroke-width="4.5" stroke-linecap="round"/>'
                                 f'<path d="M23 28h18M23 36h12" stroke="#7FC4BE" stroke-width="1.5" stroke-linecap="round"/>'))
    def banner(w, h):
        return (f'<rect width="{w}" height="{h}" fill="{DARK}"/>'
                f'<rect x="0" y="{h - 56}" width="{w}" height="56" fill="#1B2219"/>'
                + mark(w / 2, h * 0.38, h * 0.17, h * 0.045, PUTTY)
                + f'<path d="M{w * 0.3} {h * 0.68}h{w * 0.4}" stroke="#77756F" stroke-width="4" stroke-linecap="round"/>')
    write("HBD_Splash", svg(480, 300, banner(480, 300)))
    write("HBD_About", svg(400, 200, banner(400, 200)))

if __name__ == "__main__":
    main()
