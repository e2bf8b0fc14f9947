// A reader that records every event with the formatting in effect at that moment, for the reader tests.
#include "RTFRecorder.h"

// Snapshots the style and paragraph attributes in effect, with no picture and default document
// attributes. A reference to the new event is returned so the caller can fill one more field. The
// reference holds only until the next push_back, which may reallocate the vector.
RTFRecorder::Event& RTFRecorder::record(const QString& kind, const QString& text)
{
    events.push_back({kind, text, getCurrentStyle(), getCurrentParagraphAttributes(), nullptr, {}});
    return events.back();
}

void RTFRecorder::AddPicture(const std::shared_ptr<Picture>& picture)
{
    record("picture").picture = picture;
}

void RTFRecorder::EndOfParsing(const RTFDocumentAttributes& attributes)
{
    record("end").document = attributes;
}

// Turns events into text: paragraph ends become ¶ and pictures become [w×h]. Non-breaking spaces,
// non-breaking hyphens and optional hyphens become ~, _ and -. Start, end and any other kinds add
// nothing.
QString RTFRecorder::flat() const
{
    QString out;
    for (const Event& e : events) {
        if (e.kind == "text" || e.kind == "escaped")
            out += e.text;
        else if (e.kind == "par")
            out += QStringLiteral("¶");
        else if (e.kind == "picture")
            out += QStringLiteral("[%1×%2]").arg(e.picture->width()).arg(e.picture->height());
        else if (e.kind == "nbsp")
            out += "~";
        else if (e.kind == "nbhyphen")
            out += "_";
        else if (e.kind == "hyphen")
            out += "-";
    }
    return out;
}

// Finds the first text event whose whole text equals the argument. The pointer points into events,
// so it is invalidated when more events are recorded.
const RTFRecorder::Event* RTFRecorder::textEvent(const QString& text) const
{
    for (const Event& e : events)
        if (e.kind == "text" && e.text == text)
            return &e;
    return nullptr;
}

// Gives the pictures in the order they were raised.
std::vector<std::shared_ptr<Picture>> RTFRecorder::pictures() const
{
    std::vector<std::shared_ptr<Picture>> out;
    for (const Event& e : events)
        if (e.kind == "picture")
            out.push_back(e.picture);
    return out;
}
