// A tab character of a paragraph: it spans from where it starts to its tab stop and paints a leader there.
#pragma once

#include "FTObject.h"

class FTTab : public FTObject {
public:
    // The leader painted in a tab's space; shared by tab stops and the RTF reader.
    enum class Tab_Leader_Type : int64_t { None = 0, Dots = 1, Underline = 2, Hyphens = 3, MiddleDots = 4 };

    FTTab() = default;
    FTTab(FTControl* control, bool newId);
    // A tab read from an item element: the common attributes only.
    FTTab(FTControl* control, const XmlAttributeList& attributes, bool newId);
    FTTab(FTControl* control, const XmlElement& element, bool newId);

    // A new tab with the same identifier and fields: no two paragraphs share an item.
    std::shared_ptr<FTBase> clone() override;
    int64_t getLength() override { return 1; }
    // The tab character, whatever the flag.
    std::u32string getText(bool flag) override;
    using FTObject::getText;
    int64_t seekEndPosition(int64_t start, int64_t width) override;
    using FTObject::getRTF;
    // One group holding the common character state and the tab character.
    void getRTF(RTFWriter* writer) override;

    // Where the tab ends, in inches from the left edge of the paragraph's text area; set by the layout.
    virtual void setTabPosition(double inches) { tabPosition = inches; }

    // "None", ten dots, seven low lines, six hyphens, ten middle dots; "" for any other value.
    static QString GetTabLeaderExample(Tab_Leader_Type leader);
    // The leader whose example equals `text` ignoring letter case; None for any other text.
    static Tab_Leader_Type GetTabLeaderFromText(const QString& text);

    Tab_Leader_Type Leader = Tab_Leader_Type::None;
    double tabPosition = 0;

protected:
    // The line metrics of the control's default font, never of the neighbouring text.
    double Ascent(double scale) override;
    double Height(double scale) override;
    // The selection colour while selected, else the own background; nothing otherwise.
    void PaintBackground(Graphics* g, int64_t x, int64_t top, int64_t left, int64_t right, double topD,
                         double lineHeight, bool printing, double scale) override;
    // Underline, mark and strike-through over the width, the arrow when invisibles are shown on screen,
    // then the leader.
    void PaintForeground(Graphics* g, int64_t x, int64_t y, int64_t left, int64_t right, double beforeSpace,
                         double afterSpace, bool printing, double scale) override;
    // From the start x to the tab stop: ceil(points per inch × tabPosition × scale − x), not clamped.
    double Width(double scale, double x) override;
    double PartialWidth(int64_t start, int64_t end, double scale, double x) override;

public:
    // Appends an "FTTab" element carrying the common attributes; the leader and position are the layout's.
    void getXML(XmlDocument* xmlDoc, XmlElement* parent) override;
};
