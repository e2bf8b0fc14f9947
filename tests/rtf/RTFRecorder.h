// A reader that records every event with the formatting in effect at that moment, for the reader tests.
#pragma once

#include "RTFReader.h"

#include <QString>
#include <memory>
#include <vector>

class RTFRecorder : public RTFReader {
public:
    struct Event {
        QString kind; // "start", "text", "escaped", "par", "nbsp", "nbhyphen", "hyphen", "picture", "end"
        QString text;
        RTFStyleAttributes style;
        RTFParagraphAttributes paragraph;
        std::shared_ptr<Picture> picture;
        RTFDocumentAttributes document;
    };

    std::vector<Event> events;

    // Every event in one string: text as it is, a paragraph end as "¶", a picture as "[W×H]",
    // non-breaking space "~", non-breaking hyphen "_", hyphenation point "-"; start and end left out.
    QString flat() const;
    // The first text event whose text is `text`; null when there is none.
    const Event* textEvent(const QString& text) const;
    std::vector<std::shared_ptr<Picture>> pictures() const;

    using RTFReader::bDiagnostics;
    using RTFReader::LogMissingCommands;
    using RTFReader::sLogFolder;

protected:
    void StartOfParsing() override { record("start"); }
    void TextSegment(const QString& text) override { record("text", text); }
    void EscapedCharacter(const QString& text) override { record("escaped", text); }
    void NewParagraph() override { record("par"); }
    void NonbreakingSpace() override { record("nbsp"); }
    void NonbreakingHyphen() override { record("nbhyphen"); }
    void HyphenationPoint() override { record("hyphen"); }
    void AddPicture(const std::shared_ptr<Picture>& picture) override;
    void EndOfParsing(const RTFDocumentAttributes& attributes) override;

private:
    Event& record(const QString& kind, const QString& text = QString());
};
